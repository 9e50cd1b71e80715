// The tank menu: its order and filter, selling everything listed with the one-time warning,
// its rows following their fish, the income line, and the lamp switch.
#include "state/MoneyLedger.h"
#include "world/Fish.h"
#include "app/Main.h"
#include "interface/popups/CustomPopup.h"
#include "interface/inspector/HorizontalFishHighlight.h"
#include "interface/inspector/NameRow.h"
#include "interface/tankmenu/TankMenu.h"
#include "world/Lamp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "test_tank_ui_fixture.h"

using game::Fish;
using game::Rarity;
using game::TankMenu;
using tank_ui_test::TankUiTest;
using G = game::Globals;

namespace {

class TankMenuTest : public TankUiTest {
protected:
    void SetUp() override {
        TankUiTest::SetUp();
        menu = game::Main::instance()->menus_layer()->get_node_as<TankMenu>("TankMenu");
        ASSERT_TRUE(menu);
    }
    // The listed fish by their nicknames, in list order (visible rows only when asked).
    std::string order(bool visible_only = false) const {
        std::string out;
        for (auto* r : menu->rows())
            if (Fish* f = r->fish(); f && (!visible_only || r->visible()))
                out += (out.empty() ? "" : " ") + f->nickname();
        return out;
    }
    Fish* named(const std::string& nick, Fish* f) {
        f->set_nickname(nick);
        return f;
    }
    TankMenu* menu = nullptr;
};

TEST(TankMenuOrder, ComparatorsBreakTiesByTheOtherOfRarityAndTint) {
    // Fish outside the scene: only the fields the comparators read.
    auto fish = [](Rarity r, game::FishColor c, int level = Fish::BABY) {
        auto f = std::make_unique<Fish>();
        f->rarity = r;
        f->set_color(c);
        f->set_level(level);
        return f;
    };
    auto epic_plain = fish(Rarity::EPIC, game::FishColor::COMMON), epic_gold = fish(Rarity::EPIC, game::FishColor::GOLD);
    auto rare_rainbow = fish(Rarity::RARE, game::FishColor::VOID), rare_plain = fish(Rarity::RARE, game::FishColor::COMMON);
    struct Case {
        TankMenu::SortKey key;
        bool descending;
        const Fish *a, *b;
        bool a_first;
    } cases[] = {
        {TankMenu::RARITY, true, epic_plain.get(), rare_rainbow.get(), true},   // rarity first
        {TankMenu::RARITY, true, epic_gold.get(), epic_plain.get(), true},      // tie: the higher tint
        {TankMenu::RARITY, true, epic_plain.get(), epic_gold.get(), false},
        {TankMenu::RARITY, false, epic_plain.get(), epic_gold.get(), true},     // ascending: the tie too
        {TankMenu::COLOR, true, rare_rainbow.get(), epic_gold.get(), true},     // tint first
        {TankMenu::COLOR, true, epic_plain.get(), rare_plain.get(), true},      // tie: the higher rarity
        {TankMenu::COLOR, false, rare_plain.get(), epic_plain.get(), true},
        {TankMenu::RARITY, true, epic_plain.get(), epic_plain.get(), false},    // equal: neither first
        {TankMenu::VALUE, true, rare_plain.get(), rare_plain.get(), false},
        {TankMenu::INCOME, true, epic_gold.get(), rare_plain.get(), false},     // babies earn nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(TankMenu::comes_before(c.key, c.descending, *c.a, *c.b), c.a_first)
            << "key " << c.key << (c.descending ? " desc" : " asc");
}

TEST_F(TankMenuTest, SortKeysTurnTheOrderOnASecondPressAndTheFilterCycles) {
    named("common", add_adult("Goldfish"));
    named("epic gold", add_adult("Goldfish", game::FishColor::GOLD, Rarity::EPIC));
    named("epic plain", add_adult("Goldfish", game::FishColor::COMMON, Rarity::EPIC));
    named("rare rainbow baby", add("Goldfish", game::FishColor::VOID, Rarity::RARE));
    tick();
    step(3);
    menu->update();
    step();
    EXPECT_EQ(order(), "epic gold epic plain rare rainbow baby common");
    // The first press on rarity (the key already used) turns the order round; another key starts descending.
    menu->sort_button(TankMenu::RARITY)->click();
    EXPECT_FALSE(menu->sort_descending);
    EXPECT_EQ(order(), "common rare rainbow baby epic plain epic gold");
    menu->sort_button(TankMenu::COLOR)->click();
    EXPECT_TRUE(menu->sort_descending);
    EXPECT_EQ(order(), "rare rainbow baby epic gold epic plain common");
    menu->sort_button(TankMenu::COLOR)->click();
    EXPECT_EQ(order(), "common epic plain epic gold rare rainbow baby");
    menu->sort_button(TankMenu::INCOME)->click();
    EXPECT_EQ(menu->sort_type, TankMenu::INCOME);
    EXPECT_TRUE(menu->sort_descending);
    EXPECT_EQ(order().substr(order().size() - 17), "rare rainbow baby");  // it earns nothing

    const char* words[] = {"Baby", "Adult", "Any Age", "Baby"};
    const char* shown[] = {"rare rainbow baby", "epic gold epic plain common", "", ""};
    for (int i = 0; i < 4; ++i) {
        menu->filter_button()->click();
        EXPECT_EQ(menu->filter_button()->text(), words[i]);
        if (*shown[i]) {
            std::string seen = order(true);
            for (const char* n : {"common", "epic gold", "epic plain", "rare rainbow baby"})
                EXPECT_EQ(seen.find(n) != std::string::npos, std::string(shown[i]).find(n) != std::string::npos)
                    << words[i] << ": " << n;
        }
    }
}

TEST_F(TankMenuTest, SellAllAsksOnceForGoodAndSellsOnlyVisibleUnlockedFish) {
    Fish* adult = named("adult", add_adult("Goldfish"));
    Fish* locked_baby = named("locked baby", add("Goldfish"));
    locked_baby->set_locked(true);
    Fish* baby = named("baby", add("Goldfish"));
    tick();
    step(3);
    menu->update();
    step();
    menu->open();
    ASSERT_TRUE(globals->sell_all_warning_flag);

    // With Adult no warning: the adult goes, and its row with it.
    menu->set_filter(TankMenu::FLTR_ADULT);
    menu->sell_all_button()->click();
    EXPECT_TRUE(adult->sold());
    EXPECT_EQ(menu->warning_popup(), nullptr);
    EXPECT_TRUE(globals->sell_all_warning_flag);
    step(30);
    EXPECT_EQ(menu->rows().size(), 2u);

    // Baby: the warning, once; cancelled, nothing is sold.
    menu->set_filter(TankMenu::FLTR_BABY);
    menu->sell_all_button()->click();
    ASSERT_TRUE(menu->warning_popup());
    EXPECT_TRUE(menu->warning_popup()->is_screen_open());
    EXPECT_FALSE(globals->sell_all_warning_flag);
    EXPECT_EQ(menu->warning_popup()->shown_lines(),
              (std::vector<std::string>{"Are you sure? This will sell baby fish as well!"}));
    menu->warning_popup()->cancel_button()->click();
    EXPECT_FALSE(baby->sold());
    // The next press sells at once; the locked baby stays.
    menu->sell_all_button()->click();
    EXPECT_FALSE(menu->warning_popup()->is_screen_open());
    EXPECT_TRUE(baby->sold());
    EXPECT_FALSE(locked_baby->sold());
    step(30);
    EXPECT_EQ(order(), "locked baby");
}

TEST_F(TankMenuTest, ConfirmingTheWarningSellsTheListedFish) {
    Fish* baby = add("Goldfish");
    step();
    menu->update();
    step();
    menu->sell_all_button()->click();
    EXPECT_FALSE(baby->sold());
    menu->warning_popup()->confirm_button()->click();
    EXPECT_TRUE(baby->sold());
}

TEST_F(TankMenuTest, RowsFollowTheirFishAndNewFishWaitAtTheEndUntilItOpens) {
    Fish* a = named("a", add("Goldfish"));
    named("b", add("Goldfish"));
    step();
    menu->update();
    step();
    EXPECT_EQ(order(), "a b");
    // A fish that leaves the scene takes its row; a move takes it too.
    a->queue_free();
    step();
    EXPECT_EQ(order(), "b");
    // Added while closed: at the end until the menu opens, then sorted.
    named("epic", add("Goldfish", game::FishColor::COMMON, Rarity::EPIC));
    EXPECT_TRUE(menu->queued_for_sort_on_open);
    EXPECT_EQ(order(), "b epic");
    menu->open();
    EXPECT_FALSE(menu->queued_for_sort_on_open);
    EXPECT_EQ(order(), "epic b");
    // Added while open: sorted at once.
    named("mythic", add("Goldfish", game::FishColor::COMMON, Rarity::MYTHIC));
    EXPECT_EQ(order(), "mythic epic b");
    // A change of tank rebuilds the list from the tank now on show.
    store_tank(1, 60, 2);
    tank->change_tank(1);
    step(2);
    EXPECT_EQ(menu->rows().size(), 2u);
    EXPECT_EQ(menu->tank_name_label()->text(), "Freshwater Tank 2");
}

TEST_F(TankMenuTest, IncomeLineByPeriodAndTheLampSwitch) {
    EXPECT_EQ(TankMenu::income_pieces(0.4, TankMenu::TIME_SECOND).first, "Earning $0.00 per ");
    EXPECT_EQ(TankMenu::income_pieces(0.4, TankMenu::TIME_DAY).first, "Earning $345.60 per ");
    EXPECT_EQ(TankMenu::income_pieces(0.4, TankMenu::TIME_HOUR).first, "Earning $14.40 per ");
    const char* words[] = {"Hour", "Minute", "Second", "Day"};
    for (const char* w : words) {
        menu->period_button()->click();
        EXPECT_EQ(menu->period_button()->text(), w);
    }
    EXPECT_EQ(menu->income_display_idx(), TankMenu::TIME_DAY);
    globals->ledger().foreground_passive_income = 0.4;
    tick();
    EXPECT_EQ(menu->income_label_1()->text(), "Earning $345.60 per ");
    EXPECT_EQ(menu->income_label_2()->text(), "");

    int pressed = 0;
    menu->light_button_pressed.connect(nullptr, "count", [&] { ++pressed; });
    const bool on = tank->lamp()->lamp_visible();
    menu->light_button()->click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tank->lamp()->lamp_visible(), !on);
    EXPECT_FALSE(tank->lamp()->follows_darkness());
    menu->light_button()->click();
    EXPECT_EQ(tank->lamp()->lamp_visible(), on);
}

}  // namespace
namespace {
TEST_F(TankMenuTest, RebuildsLeaveOneRowPerFish) {
    for (int i = 0; i < 5; ++i) add("Goldfish");
    step();
    for (int round = 0; round < 3; ++round) {
        menu->update();
        menu->open();
        step(2);
        menu->close();
        step(20);
        EXPECT_EQ(menu->rows().size(), 5u) << round;
        EXPECT_EQ(menu->list()->child_count(), 5) << round;
    }
}
}  // namespace
namespace {
TEST_F(TankMenuTest, ARebuildKeepsTheRowsOfFishStillThereAsIfNew) {
    Fish* a = add("Goldfish");
    add("Goldfish");
    step();
    menu->update();
    step();
    auto before = menu->rows();
    ASSERT_EQ(before.size(), 2u);
    // A rename under way ends with the rebuild, as a row made afresh has none; the name follows the fish.
    game::HorizontalFishHighlight* row_a = before[0]->fish() == a ? before[0] : before[1];
    row_a->name_row()->begin_rename();
    ASSERT_TRUE(row_a->name_row()->editing());
    a->set_nickname("Bubbles");
    menu->update();
    step();
    auto after = menu->rows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(menu->list()->child_count(), 2);
    EXPECT_FALSE(row_a->name_row()->editing());
    EXPECT_EQ(row_a->name_row()->name_label()->text(), "Bubbles");
    EXPECT_EQ(row_a->fish(), a);
}
}  // namespace
