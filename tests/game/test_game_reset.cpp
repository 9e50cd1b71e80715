// Starting the game over: the rounds Globals announces, in order and with what it resets
// itself between them, and each part of the game answering them by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "interface/collection/Collection.h"
#include "interface/inspector/FishHighlight.h"
#include "interface/shop/CosmeticElem.h"
#include "interface/shop/ProgressiveElem.h"
#include "world/Decoration.h"
#include "world/Lamp.h"
#include "state/PackOdds.h"
#include "state/GameReset.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "test_save_fixture.h"

using game::Fish;
using game::FishColor;
using game::GameReset;
using game::Globals;

namespace {

// Globals alone: the rounds come in order, and what it keeps or resets itself lies between them.
TEST(GameResetTest, TheRoundsComeInOrderAroundWhatGlobalsResetsItself) {
    gf::SceneTree tree;
    Globals* g = tree.root()->add_child(std::make_unique<Globals>());
    ASSERT_EQ(GameReset::instance(), &g->game_reset());
    ASSERT_EQ(game::PackOdds::instance(), &g->odds());
    g->ledger().money = 123;
    g->ledger().foreground_passive_income = 4;
    g->ledger().small_order_changes = 0.5;
    g->odds().rainbow_mercy_timer = 77;
    g->sell_all_warning_flag = false;

    std::vector<std::string> heard;
    GameReset& r = g->game_reset();
    r.tank_cleared.connect(nullptr, "1", [&] { heard.push_back("tank"); });
    r.progress_forgotten.connect(nullptr, "2", [&] {
        // The income of the tank that was emptied is gone before the progress is forgotten.
        heard.push_back(g->ledger().foreground_passive_income == 0 && g->ledger().small_order_changes == 0
                            ? "progress, income gone"
                            : "progress, income kept");
    });
    r.unlocks_cleared.connect(nullptr, "3", [&] { heard.push_back("unlocks"); });
    r.new_game_shown.connect(nullptr, "4", [&] { heard.push_back("shown"); });
    g->reset();
    EXPECT_EQ(heard, (std::vector<std::string>{"tank", "progress, income gone", "unlocks", "shown"}));
    EXPECT_EQ(g->ledger().money, 123);  // not before the end of the frame
    tree.step(1.0 / 60.0);
    EXPECT_EQ(g->ledger().money, g->ledger().initial_money);
    // The early gold of a new player; the rainbow counter and the warning stay.
    EXPECT_GE(g->odds().mercy_timer(), 2 * 512 - 4 * 7 - 3);
    EXPECT_LE(g->odds().mercy_timer(), 2 * 512 - 4 * 7 - 1);
    EXPECT_EQ(g->odds().rainbow_mercy_timer, 77);
    EXPECT_FALSE(g->sell_all_warning_flag);

    heard.clear();
    g->clear_unlocks();  // the shop's round on its own
    EXPECT_EQ(heard, std::vector<std::string>{"unlocks"});
}

// The game scene: every part that holds progress answers the reset itself.
class GameResetSceneTest : public save_test::DataFolderTest {
protected:
    bool with_gui() const override { return true; }
    template <class T>
    std::vector<T*> items(const char* tag) {
        std::vector<T*> out;
        for (gf::Node* n : tree->nodes_in_group(tag))
            if (auto* e = dynamic_cast<T*>(n)) out.push_back(e);
        return out;
    }
};

TEST_F(GameResetSceneTest, EveryPartAnswersTheReset) {
    game::Main* main = game::Main::instance();
    ASSERT_TRUE(main);
    // Progress of every kind: a raised fish, a decoration, a lamp and gravel, bought items,
    // the golden view, an inspected fish.
    Fish* adult = add("Goldfish", FishColor::GOLD);
    adult->set_xp(10'000'000);
    step(2);
    ASSERT_TRUE(stats->is_fish_unlocked("Goldfish", FishColor::GOLD));
    auto deco = gf::instantiate_as<game::Decoration>(game::Decoration::PREFAB);
    ASSERT_TRUE(deco);
    tank->decorations()->add_child(std::move(deco));
    tank->set_pebbles("Black Sand");
    tank->set_lamp_color({1, 0, 0, 1});
    tank->set_max_num_fishes(100);
    for (auto* e : items<game::CosmeticElem>("unlockable")) e->set_unlocked(true);
    for (auto* e : items<game::ProgressiveElem>("Upgrade_Shop_Elems")) e->set_progress_level(3);
    auto* collection = game::Collection::instance();
    ASSERT_TRUE(collection);
    ASSERT_TRUE(collection->tint_button(FishColor::GOLD)->visible());
    main->fish_highlight()->set_fish(adult);
    ASSERT_TRUE(adult->highlight());
    main->tank_swap_button()->show();

    globals->reset();
    step(2);
    // The tank: empty, the cosmetics and capacity of a new tank.
    EXPECT_EQ(tank->tank_id(), 0);
    EXPECT_EQ(tank->num_tank_fishes(), 0);
    EXPECT_EQ(tank->num_decorations(), 0);
    EXPECT_EQ(tank->pebbles(), game::Tank::DEFAULT_PEBBLES);
    EXPECT_EQ(tank->lamp_color(), gf::Color(1, 1, 1, 1));
    EXPECT_EQ(tank->max_num_fishes(), 60);
    EXPECT_EQ(globals->ledger().foreground_passive_income, 0);
    // The inspector let go, the registry forgot, the shop took back, the views show a new game.
    EXPECT_FALSE(main->fish_highlight()->visible());
    EXPECT_FALSE(stats->is_fish_seen("Goldfish"));
    EXPECT_FALSE(stats->is_fish_unlocked("Goldfish"));
    for (auto* e : items<game::CosmeticElem>("unlockable"))
        EXPECT_EQ(e->unlocked(), e->display_name() == "Bright White" || e->display_name() == "Ocean Floor")
            << e->display_name();
    for (auto* e : items<game::ProgressiveElem>("Upgrade_Shop_Elems"))
        EXPECT_EQ(e->progress_level(), e->tank_id == 0 ? 1 : 0) << e->display_name();
    EXPECT_FALSE(collection->tint_button(FishColor::GOLD)->visible());
    EXPECT_FALSE(main->tank_swap_button()->visible());
    EXPECT_EQ(globals->ledger().money, globals->ledger().initial_money);
}

// The developer readout follows the gold pity counter when it is set from outside.
TEST_F(GameResetSceneTest, TheReadoutFollowsTheGoldCounter) {
    globals->odds().set_mercy_timer(41);
    EXPECT_EQ(game::Main::instance()->mercy_label()->text(), "Mercy Timer: 41");
    ASSERT_TRUE(globals->set("mercy_timer", 7));
    EXPECT_EQ(game::Main::instance()->mercy_label()->text(), "Mercy Timer: 7");
}

}  // namespace
