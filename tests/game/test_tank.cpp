// The tank: counts and capacity, gravel and lamp, the white-lamp flag and darkness, resets.
#include <nlohmann/json.hpp>

#include "state/MoneyLedger.h"
#include "world/CardRow.h"
#include "world/Fish.h"
#include "state/TankStore.h"
#include "world/Lamp.h"
#include "state/Seam.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/Sprite2D.h"
#include "engine/audio/SoundPlayer.h"
#include "test_fish_fixture.h"

using aquarium_test::AquariumTest;
using game::Fish;

namespace {

bool lamp_white(game::Tank* t) { return t->background_sprite()->get_shader_param("lamp_white").get<bool>(); }

TEST_F(AquariumTest, TankIsFullAtItsCapacity) {
    tank->set_max_num_fishes(3);
    for (int i = 0; i < 2; ++i) add("Goldfish");
    EXPECT_FALSE(tank->is_full());
    add("Goldfish");
    EXPECT_TRUE(tank->is_full());
    EXPECT_EQ(tank->num_tank_fishes(), 3);
    EXPECT_EQ(tank->num_fishes(), 3);  // no packs waiting
}

TEST_F(AquariumTest, NewFishStartNearTheBottomAsBabies) {
    int added = 0;
    game::Tank::instance()->fish_added.connect(nullptr, "count", [&](Fish*) { ++added; });
    for (int i = 0; i < 40; ++i) {
        Fish* f = add("Neon Tetra");
        EXPECT_EQ(f->level(), Fish::BABY);
        EXPECT_EQ(f->fish_name, "Neon Tetra");
        EXPECT_GE(f->position().x, 100);
        EXPECT_LE(f->position().x, 1820);
        EXPECT_GE(f->position().y, 840);
        EXPECT_LE(f->position().y, 890);
        EXPECT_EQ(f->birth_time, gf::wall_clock().unix_time());
    }
    EXPECT_EQ(added, 40);
}

// Among swimmers of the same drawing order the smaller species are drawn later (in front), whatever
// the order they came in; a raised drawing order still wins, and the tank's own order is unchanged.
TEST_F(AquariumTest, SmallFishAreDrawnInFrontOfLargeOnes) {
    Fish* tetra = add("Neon Tetra");
    Fish* megalodon = add("Megalodon");
    Fish* goldfish = add("Goldfish");
    Fish* whale = add("Whale Shark");
    step();
    auto drawn_order = [&] {
        std::vector<Fish*> order;
        gf::CanvasRenderer r;
        for (auto& it : r.collect(tree->root())) {
            if (it.item != tetra->sprite() && it.item != megalodon->sprite() && it.item != goldfish->sprite() &&
                it.item != whale->sprite())
                continue;
            for (gf::Node* n = it.item; n; n = n->parent())
                if (auto* f = dynamic_cast<Fish*>(n)) {
                    order.push_back(f);
                    break;
                }
        }
        return order;
    };
    EXPECT_EQ(drawn_order(), (std::vector<Fish*>{megalodon, whale, goldfish, tetra}));
    EXPECT_EQ(tank->fishes()->children()[0].get(), tetra);  // the tank keeps the order they came in
    megalodon->set_highlight(true);
    EXPECT_EQ(drawn_order(), (std::vector<Fish*>{whale, goldfish, tetra, megalodon}));
}

TEST_F(AquariumTest, ForegroundIncomeLeavesOutSoldAndRemovedFish) {
    Fish* a = add("Goldfish");
    Fish* b = add("Goldfish");
    Fish* c = add("Goldfish");
    for (Fish* f : {a, b, c}) f->set_xp(400);
    step();
    double one = a->passive_income;
    EXPECT_NEAR(globals->ledger().foreground_passive_income, 3 * one, 1e-15);
    b->set_sold(true);
    c->queue_free();
    globals->update_foreground_passive_income();
    EXPECT_NEAR(globals->ledger().foreground_passive_income, one, 1e-15);
}

TEST_F(AquariumTest, LampItemsRainbowAndTheWhiteLampFlag) {
    step();
    EXPECT_TRUE(lamp_white(tank));
    tank->_on_new_lamp_equipped({1, 0.4f, 0.4f, 1}, 1.5);
    EXPECT_FALSE(lamp_white(tank));
    EXPECT_DOUBLE_EQ(tank->lamp_energy(), 1.5);
    tank->_on_Shop_rainbow_light_proxy();
    EXPECT_TRUE(tank->lamp_rainbow());
    EXPECT_DOUBLE_EQ(tank->lamp_energy(), 1.0);
    step(60 * 10);
    gf::Color quarter = tank->lamp_color();
    EXPECT_FALSE(lamp_white(tank));
    step(60 * 40);  // a full turn of hue later
    gf::Color again = tank->lamp_color();
    EXPECT_NEAR(quarter.r, again.r, 0.01);
    EXPECT_NEAR(quarter.g, again.g, 0.01);
    EXPECT_NEAR(quarter.b, again.b, 0.01);
    tank->_on_new_lamp_equipped({1, 1, 1, 1}, 1.0);
    EXPECT_FALSE(tank->lamp_rainbow());
    EXPECT_TRUE(lamp_white(tank));
    step(120);
    EXPECT_EQ(tank->lamp_color(), (gf::Color{1, 1, 1, 1}));
}

// A lamp item of the shop, as far as the tank sees it.
class FakeLampItem : public gf::Node, public game::LampEquipSource {
public:
    gf::Signal<const gf::Color&, double> equipped;
    gf::Signal<const gf::Color&, double>& lamp_equipped_signal() override { return equipped; }
};

TEST_F(AquariumTest, RainbowLampItemEndsInRainbowModeWhenTheShopRelaysItAfterTheTankStarts) {
    // The game's start order: the item is in the scene, the tank starts, then the shop starts
    // and relays the rainbow item's equipped as its own signal.
    gf::Node* scene = tree->root()->make_child<gf::Node>("Scene");
    auto made = std::make_unique<FakeLampItem>();
    made->add_to_group("Shop_Lamps");
    FakeLampItem* item = scene->add_child(std::move(made));
    game::Tank* t = scene->add_child(std::make_unique<game::Tank>());
    item->equipped.connect(nullptr, "shop relay", [t](const gf::Color&, double) { t->_on_Shop_rainbow_light_proxy(); });
    step();
    item->equipped.emit({1, 0.2f, 0.8f, 1}, 0.6);
    EXPECT_TRUE(t->lamp_rainbow());
    EXPECT_DOUBLE_EQ(t->lamp_energy(), 1.0);
    EXPECT_FALSE(lamp_white(t));
}

TEST_F(AquariumTest, DarknessTakesTheColourOutOfTheGravel) {
    for (double dark : {1.0, 0.25, 0.0}) {
        tank->_on_percent_dark_changed(dark);
        EXPECT_DOUBLE_EQ(tank->background_sprite()->get_shader_param("saturation").get<double>(), 1.0 - dark);
    }
}

TEST_F(AquariumTest, LampHumsExactlyWhileVisible) {
    game::Lamp* lamp = tank->lamp();
    step();
    EXPECT_TRUE(lamp->hum()->is_playing());
    lamp->set_visible(false);  // switched by hand, as the tank menu does
    step();
    EXPECT_FALSE(lamp->hum()->is_playing());
    lamp->set_lamp_visible(true);
    EXPECT_TRUE(lamp->hum()->is_playing());
}

TEST_F(AquariumTest, ResetTankEmptiesItAtTheEndOfTheFrameWithNewCosmetics) {
    for (int i = 0; i < 3; ++i) add("Goldfish")->set_xp(400);
    tank->set_pebbles("Lava Rock");
    tank->_on_Shop_rainbow_light_proxy();
    step();
    int capacity_signals = 0;
    tank->max_num_fishes_changed.connect(nullptr, "count", [&] { ++capacity_signals; });
    globals->reset_tank(true);
    EXPECT_EQ(globals->ledger().foreground_passive_income, 0.0);
    EXPECT_EQ(tank->num_tank_fishes(), 3);  // still there until the frame ends
    step();
    EXPECT_EQ(tank->num_tank_fishes(), 0);
    EXPECT_EQ(tank->pebbles(), "Ocean Floor");
    EXPECT_EQ(tank->background_sprite()->texture_path(), "Sprites/Backgrounds/Ocean Floor.png");
    EXPECT_FALSE(tank->lamp_rainbow());
    EXPECT_EQ(tank->lamp_color(), (gf::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(tank->lamp_energy(), 1.0);
    EXPECT_TRUE(lamp_white(tank));
    EXPECT_EQ(tank->max_num_fishes(), 60);
    EXPECT_EQ(capacity_signals, 1);
}

TEST_F(AquariumTest, TankRecordWritesTheLampAsAlphaRedGreenBlue) {
    tank->_on_new_lamp_equipped({1, 0.5f, 0, 1}, 0.8);
    auto rec = tank->save();
    EXPECT_EQ(rec["lamp_color"], "ffff8000");
    EXPECT_EQ(rec["path"], "/root/Main/Tank");
    EXPECT_EQ(rec["pebbles"], "Ocean Floor");
    // Set back through the property, as a loader does.
    tank->set("lamp_color", "ff00ff00");
    EXPECT_EQ(tank->lamp_color(), (gf::Color{0, 1, 0, 1}));
}

TEST_F(AquariumTest, ChangingTankWithoutStoredTanksKeepsTheTankAndAnnounces) {
    std::vector<std::string> log;
    tank->tank_changed.connect(nullptr, "log", [&] { log.push_back("changed"); });
    tank->tank_change_complete.connect(nullptr, "log", [&] { log.push_back("complete"); });
    tank->set_tank_id(3);
    EXPECT_EQ(tank->tank_id(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "complete"}));
    EXPECT_EQ(globals->tank_id(), 3);
}

// The save handler as far as the tank sees it: it writes down what it is asked.
class FakeTankStore : public gf::Node, public game::TankStore {
public:
    std::vector<std::string>* log = nullptr;
    int next = 0;
    FakeTankStore() { game::Seam<game::TankStore>::offer_while_in_tree(*this, *this); }
    void keep_tank_on_show() override { log->push_back("keep"); }
    void save_game() override { log->push_back("save"); }
    void load_tank_from_memory(int tank_id) override { log->push_back("load " + std::to_string(tank_id)); }
    int get_next_extant_tank() override { return next; }
};

struct TankWithStore : AquariumTest {
    std::vector<std::string> log;
    FakeTankStore* store = nullptr;
    void SetUp() override {
        AquariumTest::SetUp();
        store = tree->root()->make_child<FakeTankStore>("Store");
        store->log = &log;
        tank->tank_changed.connect(nullptr, "log", [this] { log.push_back("changed"); });
        tank->tank_change_complete.connect(nullptr, "log", [this] { log.push_back("complete"); });
    }
};

// The tank left is kept in memory, the new one rebuilt from memory, and then the whole game
// is saved as it now is.
TEST_F(TankWithStore, ChangingTankKeepsTheOldOneRebuildsTheNewFromMemoryAndSavesTheGame) {
    tank->set_tank_id(4);
    EXPECT_EQ(log, (std::vector<std::string>{"keep", "changed", "load 4", "save", "complete"}));
    log.clear();
    tank->change_tank(4);  // the same id again is kept, rebuilt and saved too
    EXPECT_EQ(log, (std::vector<std::string>{"keep", "changed", "load 4", "save", "complete"}));
    // A store that has left the scene is not asked: the tank only changes its id.
    auto gone = tree->root()->remove_child(store);
    log.clear();
    tank->change_tank(2);
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "complete"}));
    EXPECT_EQ(tank->tank_id(), 2);
}

TEST_F(TankWithStore, TheNextTankIsTheStoresAnswerWhenThatIsAnotherTank) {
    struct Case { int on_show, answer, after; };
    const Case cases[] = {{0, 3, 3}, {5, 0, 0}, {2, 2, 2}, {1, 6, 1}, {1, -1, 1}};
    for (const auto& c : cases) {
        tank->change_tank(c.on_show);
        log.clear();
        store->next = c.answer;
        tank->change_to_next_tank();
        EXPECT_EQ(tank->tank_id(), c.after) << c.on_show << " -> " << c.answer;
        EXPECT_EQ(log.empty(), c.after == c.on_show) << c.on_show << " -> " << c.answer;
    }
}

// The pack holder as far as the tank sees it.
class FakeCardRow : public gf::Node, public game::CardRow {
public:
    int waiting = 0;
    int clears = 0;
    FakeCardRow() { game::Seam<game::CardRow>::offer_while_in_tree(*this, *this); }
    int num_fish() const override { return waiting; }
    void clear_fish_cards() override { ++clears; }
};

TEST_F(AquariumTest, WaitingFishAndClearingTheCardsGoThroughTheCardRow) {
    add("Goldfish");
    auto* cards = tank->make_child<FakeCardRow>("Pack_Holder");
    cards->waiting = 9;  // two packs and a card
    EXPECT_EQ(tank->num_fishes(), 10);
    globals->reset_tank(false);
    EXPECT_EQ(cards->clears, 0);
    globals->reset_tank(true);
    EXPECT_EQ(cards->clears, 1);
    auto gone = tank->remove_child(cards);
    step();
    EXPECT_EQ(tank->num_fishes(), 0);
    globals->reset_tank(true);
    EXPECT_EQ(cards->clears, 1);
}

// The day-and-night tint as far as the tank sees it.
class FakeDarkness : public gf::Node, public game::DarknessSource {
public:
    gf::Signal<double> percent_dark_changed;
    FakeDarkness() { game::Seam<game::DarknessSource>::offer_while_in_tree(*this, *this); }
    gf::Signal<double>& percent_dark_changed_signal() override { return percent_dark_changed; }
};

TEST_F(AquariumTest, ATankFollowsTheDarknessOnOfferFromTheEndOfItsFirstFrame) {
    gf::Node* scene = tree->root()->make_child<gf::Node>("Scene");
    auto* darkness = scene->make_child<FakeDarkness>("DayNightDarkness");
    game::Tank* t = scene->add_child(std::make_unique<game::Tank>());
    auto saturation = [t] { return t->background_sprite()->get_shader_param("saturation").get<double>(); };
    darkness->percent_dark_changed.emit(0.5);
    EXPECT_DOUBLE_EQ(saturation(), 1.0);
    step();
    darkness->percent_dark_changed.emit(0.75);
    EXPECT_DOUBLE_EQ(saturation(), 0.25);
}

}  // namespace
