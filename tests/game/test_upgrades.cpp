// The shop's tanks and food, bought level by level: prices, texts and pictures by level,
// what a purchase does to the tank, the language, the reset and the save.
#include "state/MoneyLedger.h"
#include "app/Main.h"
#include "interface/shop/FoodUpgradeElem.h"
#include "interface/shop/Shop.h"
#include "interface/shop/UpgradeElem.h"
#include "interface/shop/UpgradesTab.h"
#include "state/Helpers.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"
#include "test_tank_ui_fixture.h"

using game::FoodUpgradeElem;
using game::UpgradeElem;
using game::UpgradesTab;
using tank_ui_test::TankUiTest;

namespace {

class UpgradesTest : public TankUiTest {
protected:
    UpgradeElem* tank_item(int id) const {
        auto* tab = game::Main::instance()->get_node("Menus_Layer/Shop/Panel/Tabs/Upgrades");
        return tab ? tab->get_node_as<UpgradeElem>(id == 0 ? "Upgrade_Elem" : "Upgrade_Elem" + std::to_string(id + 1))
                   : nullptr;
    }
    FoodUpgradeElem* food_item() const {
        return game::Main::instance()->get_node_as<FoodUpgradeElem>("Menus_Layer/Shop/Panel/Tabs/Upgrades/FoodUpgradeElem");
    }
    static std::string price(game::Money m) { return game::Helpers::money_to_string(m, true); }
    static std::string thumb(const UpgradeElem& e) { return e.thumbnail()->texture()->name(); }
};

TEST_F(UpgradesTest, ANewGameShowsTheFirstTankOwnedAndEveryOtherForSale) {
    for (int id = 0; id < 6; ++id) {
        UpgradeElem* e = tank_item(id);
        ASSERT_TRUE(e) << id;
        const game::Money base = UpgradesTab::TANK_COSTS[size_t(id)];
        EXPECT_EQ(e->buy_button()->text(), id == 0 ? "Upgrade" : "Buy") << id;
        EXPECT_EQ(e->capacity_label()->text(), id == 0 ? "Capacity 80" : "Capacity 60") << id;
        EXPECT_EQ(e->cost(), id == 0 ? 2 * base : base) << id;
        EXPECT_TRUE(e->price_panel()->visible());
        EXPECT_EQ(e->name_label()->text(), std::string(id < 3 ? "Freshwater Tank " : "Saltwater Tank ") +
                                               std::to_string(id % 3 + 1));
    }
    EXPECT_EQ(thumb(*tank_item(0)), "Sprites/Tank_Thumbnails/Tank_Thumbnail_Medium.png");
    EXPECT_EQ(thumb(*tank_item(4)), "Sprites/Tank_Thumbnails/Salt_Thumbnail_Small.png");
    EXPECT_EQ(food_item()->cost(), UpgradesTab::FOOD_COST);
    EXPECT_EQ(food_item()->price_label()->text(), price(UpgradesTab::FOOD_COST));
}

TEST_F(UpgradesTest, BuyingASaltwaterTankOpensItEmptyWithTheCosmeticsShownBefore) {
    add("Goldfish");
    tank->set_pebbles("Pebble Beach");
    step();
    UpgradeElem* salt = tank_item(3);
    globals->ledger().set_money(salt->cost() - 1, false);
    salt->buy_button()->click();  // too little money: nothing
    EXPECT_EQ(salt->progress_level(), UpgradeElem::PR_UNOWNED);
    globals->ledger().set_money(salt->cost() * 10, false);
    const game::Money before = globals->ledger().money;
    salt->buy_button()->click();
    step(2);
    EXPECT_EQ(globals->ledger().money, before - UpgradesTab::TANK_COSTS[3]);
    EXPECT_EQ(tank->tank_id(), 3);
    EXPECT_EQ(tank->water_type, game::WaterType::SALTWATER);
    EXPECT_EQ(tank->max_num_fishes(), 60);
    EXPECT_EQ(tank->num_tank_fishes(), 0);
    EXPECT_EQ(tank->pebbles(), "Pebble Beach");
    EXPECT_EQ(salt->buy_button()->text(), "Upgrade");
    EXPECT_EQ(salt->capacity_label()->text(), "Capacity 80");
    EXPECT_EQ(salt->cost(), 2 * UpgradesTab::TANK_COSTS[3]);
    // Tank 0 was stored when the tank changed.
    EXPECT_TRUE(game::SaveLoadHandler::instance()->tank_exists(0));
}

TEST_F(UpgradesTest, TwoUpgradesGiveEightyAndAHundredThenEquipSwitchesForFree) {
    UpgradeElem* first = tank_item(0);
    UpgradeElem* second = tank_item(1);
    globals->ledger().set_money(game::Money(1'000'000'000), false);
    second->buy_button()->click();
    step(2);
    ASSERT_EQ(tank->tank_id(), 1);
    const struct {
        int capacity, next_capacity;
        const char* button;
        const char* thumbnail;
    } steps[] = {{80, 100, "Upgrade", "Tank_Thumbnail_Large"}, {100, 100, "Equip", "Tank_Thumbnail_Large"}};
    for (const auto& s : steps) {
        first->buy_button()->click();
        step(2);
        EXPECT_EQ(tank->tank_id(), 0);
        EXPECT_EQ(tank->max_num_fishes(), s.capacity);
        EXPECT_EQ(first->buy_button()->text(), s.button);
        EXPECT_EQ(first->capacity_label()->text(), "Capacity " + std::to_string(s.next_capacity));
        EXPECT_NE(thumb(*first).find(s.thumbnail), std::string::npos);
        tank->change_tank(1);
        step(2);
    }
    EXPECT_EQ(first->progress_level(), UpgradeElem::PR_LARGE);
    EXPECT_FALSE(first->price_panel()->visible());
    const game::Money before = globals->ledger().money;
    first->buy_button()->click();
    step(2);
    EXPECT_EQ(globals->ledger().money, before);
    EXPECT_EQ(tank->tank_id(), 0);
    EXPECT_EQ(tank->max_num_fishes(), 100);
}

TEST_F(UpgradesTest, FoodInFiveStepsThenNoMore) {
    FoodUpgradeElem probe(1);  // a base price of one cent
    EXPECT_EQ(probe.cost_vec, (std::array<game::Money, 5>{1, 100, 25'000, 10'000'000, 1'000'000'000}));
    FoodUpgradeElem* food = food_item();
    globals->ledger().set_money(game::Money(4'000'000'000'000), false);
    for (int level = 1; level <= 5; ++level) {
        const game::Money before = globals->ledger().money, paid = food->cost();
        food->buy_button()->click();
        EXPECT_EQ(globals->ledger().money, before - paid);
        EXPECT_EQ(food->progress_level(), level);
        EXPECT_EQ(stats->food_level(), level);
        EXPECT_EQ(food->thumbnail()->texture()->name(), FoodUpgradeElem::can_path(level));
    }
    EXPECT_EQ(FoodUpgradeElem::can_path(5), "Sprites/Food_Thumbnails/Food_Can5.png");
    EXPECT_EQ(FoodUpgradeElem::can_path(4), FoodUpgradeElem::can_path(5));
    EXPECT_TRUE(food->buy_button()->disabled());
    EXPECT_FALSE(food->price_panel()->visible());
}

TEST_F(UpgradesTest, NamesAndTextsFollowTheLanguageChosenLast) {
    UpgradeElem* e = tank_item(4);
    for (const char* locale : {"de_DE", "ja_JP"}) {
        gf::TranslationServer::get().set_locale(locale);
        step();
        EXPECT_EQ(e->name_label()->text(), gf::tr("Saltwater Tank") + " 2") << locale;
        EXPECT_EQ(e->buy_button()->text(), "Buy") << locale;  // the button translates its key
        EXPECT_EQ(e->capacity_label()->text(), gf::tr("Capacity") + " 60") << locale;
        EXPECT_EQ(e->price_label()->text(), game::Helpers::money_to_string(e->cost(), true)) << locale;
    }
    EXPECT_NE(e->name_label()->text(), "Saltwater Tank 2");
    gf::TranslationServer::get().set_locale("en");
}

TEST_F(UpgradesTest, LevelsAreSavedAndTheResetTakesThemBack) {
    globals->ledger().set_money(game::Money(1'000'000'000), false);
    tank_item(1)->buy_button()->click();
    food_item()->buy_button()->click();
    step(2);
    nlohmann::ordered_json r = tank_item(1)->save();
    EXPECT_EQ(r["progress_level"], 1);
    EXPECT_EQ(r.count("unlocked"), 0u);
    EXPECT_EQ(food_item()->save()["progress_level"], 1);
    // The loader sets the level back by name, through its setter.
    tank_item(2)->set("progress_level", 2);
    EXPECT_EQ(tank_item(2)->buy_button()->text(), "Upgrade");
    EXPECT_EQ(tank_item(2)->cost(), 4 * UpgradesTab::TANK_COSTS[2]);

    globals->clear_unlocks();
    EXPECT_EQ(tank_item(0)->progress_level(), UpgradeElem::PR_SMALL);
    for (int id = 1; id < 6; ++id) EXPECT_EQ(tank_item(id)->progress_level(), UpgradeElem::PR_UNOWNED) << id;
    EXPECT_EQ(food_item()->progress_level(), 0);
    EXPECT_EQ(stats->food_level(), 0);
}

}  // namespace
