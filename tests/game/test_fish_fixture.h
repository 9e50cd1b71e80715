/*
 * Builds the whole game scene afresh for each test and lets the test drive it in fixed frames.
 * SetUp settles the process-wide state first (resource folder, wall clock, random seed, audio,
 * input, locale), then builds the tree and looks up the scene's singletons in it. A test acts by
 * adding fish or pushing mouse events and then calls step(), so that time in the scene passes only
 * when the test asks for it. TearDown drops the tree and resets the clock, the seed and the input
 * for the next test.
 */
#pragma once
// The game scene with a pinned clock and random generator, for the aquarium tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameScene.h"
#include "world/Fish.h"
#include "world/FoodParent.h"
#include "world/Tank.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/PlayerStats.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Prefab.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "engine/audio/AudioServer.h"
#include "engine/ui/Gui.h"

namespace aquarium_test {

// Sixty steps make one second of game time, so the tests write durations as frame counts: step(30)
// is half a second.
constexpr double kFrame = 1.0 / 60.0;

class AquariumTest : public ::testing::Test {
protected:
    // Whether the scene gets the interface's input and layout before it is built, as in the game.
    virtual bool with_gui() const { return false; }
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        gf::set_wall_clock(std::make_unique<gf::FakeClock>(1'700'000'000.0));
        gf::rng().pin_seed(1234);
        gf::AudioServer::get().init(false);
        gf::Input::instance().release_all();
        gf::TranslationServer::get().set_locale("en");
        game::register_game_scenes();
        tree = std::make_unique<gf::SceneTree>();
        if (with_gui()) gf::install_gui(*tree);
        game::build_game_scene(*tree);
        globals = game::Globals::instance();
        tank = game::Tank::instance();
        stats = game::PlayerStats::instance();
        food = game::FoodParent::instance();
        // A fatal failure here makes GoogleTest skip the test body, which is why the tests use
        // these pointers without checking them.
        ASSERT_TRUE(globals && tank && stats && food);
        step();
    }
    void TearDown() override {
        // The tree goes first, so its nodes are destroyed while the pinned clock is still in
        // place.
        tree.reset();
        gf::set_wall_clock(nullptr);
        gf::rng().pin_seed(std::nullopt);
        gf::Input::instance().release_all();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree->step(kFrame);
    }
    // One tick of the one-second clock, without waiting for it.
    void tick() { game::GlobalClock::instance()->second_elapsed.emit(); }

    game::Fish* add(const std::string& species, game::FishColor color = game::FishColor::COMMON,
                    game::Rarity rarity = game::Rarity::COMMON,
                    game::PackSet set = game::PackSet::FRESHWATER_FRIENDS) {
        return globals->add_fish_from_game(species, color, rarity, set, -1);
    }
    // A fish straight from its prefab, put into the tank at a spot, outside any card.
    game::Fish* place(const std::string& species, gf::Vec2 at, int level = game::Fish::BABY) {
        auto f = gf::instantiate_as<game::Fish>("Fish/" + species);
        EXPECT_TRUE(f) << species;
        // Position and level are set before the fish joins the tank, which then owns it; the
        // pointer returned is only for looking.
        f->set_position(at);
        f->set_level(level);
        return tank->fishes()->add_child(std::move(f));
    }
    void mouse_button(gf::MouseButton b, bool pressed, gf::Vec2 at) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
        ev.button = b;
        ev.pressed = pressed;
        ev.position = at;
        tree->push_input(ev);
    }
    void mouse_motion(gf::Vec2 at) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_MOTION;
        ev.position = at;
        tree->push_input(ev);
    }

    std::unique_ptr<gf::SceneTree> tree;
    game::Globals* globals = nullptr;
    game::Tank* tank = nullptr;
    game::PlayerStats* stats = nullptr;
    game::FoodParent* food = nullptr;
};

}  // namespace aquarium_test
