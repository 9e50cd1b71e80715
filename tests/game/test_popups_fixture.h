/*
 * Builds the whole game scene in a fresh tree for each test and drives it with input events rather
 * than direct calls. Pointer and key helpers push an event into the tree and then step it, so its
 * effect can be checked as soon as they return. The input state, locale and translator are shared
 * by the whole process, so TearDown puts them back for the next test.
 */
#pragma once
// The game scene as it starts, with the pointer and the keys pushed through its interface.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/Main.h"
#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "engine/ui/Control.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Translate.h"

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        gf::AudioServer::get().init(false);
        gf::Input::instance().release_all();
        gf::TranslationServer::get().set_locale("en");
        // Labels and buttons translate as in the game.
        gf::set_translator([](const std::string& k) { return gf::TranslationServer::get().tr(k); });
        game::register_game_scenes();
        gf::install_gui(tree);
        game::build_game_scene(tree);
        main = game::Main::instance();
        // A failure here returns from this SetUp only; a derived SetUp still runs on, and then
        // gtest skips the test body.
        ASSERT_NE(main, nullptr);
        frame();
    }
    void TearDown() override {
        gf::Input::instance().release_all();
        gf::TranslationServer::get().set_locale("en");
        gf::set_translator({});
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) tree.step(1.0 / 60);
    }
    // The extra frame makes up for the fraction cut off by int: 0.5 s gives 31 frames, 0.51 s
    // gives 30 + 1.
    void seconds(double s) { frame(int(s * 60) + 1); }
    // Press and release are separate calls with a frame each, so a test can look at the state
    // while the button is still down.
    void mouse(gf::Vec2 at, gf::MouseButton b, bool pressed) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
        ev.button = b;
        ev.pressed = pressed;
        ev.position = at;
        tree.push_input(ev);
        frame();
    }
    void click(gf::Vec2 at, gf::MouseButton b = gf::MouseButton::LEFT) {
        mouse(at, b, true);
        mouse(at, b, false);
    }
    // The middle of a control on the canvas.
    static gf::Vec2 middle(const gf::Control* c) { return c->global_position() + c->size() * 0.5; }
    void key(int keycode) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::KEY;
        ev.key = keycode;
        ev.pressed = true;
        tree.push_input(ev);
        frame();
        ev.pressed = false;
        tree.push_input(ev);
        frame();
    }
    void escape() { key(gf::Input::instance().bindings("ui_end").at(0).key); }

    gf::SceneTree tree;
    game::Main* main = nullptr;
};
