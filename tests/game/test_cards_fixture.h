#pragma once
// Cards and packs on a canvas layer of a bare scene with stand-in services, or in the game
// scene; stand-in pack stacks for the five sets; pointer helpers that go through the real
// input path (events, overlap areas).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "interface/packs/FishCard.h"
#include "interface/packs/PackHolder.h"
#include "state/Helpers.h"
#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "test_card_fakes.h"
#include "test_fish_fixture.h"

namespace cards_test {

constexpr double kFrame = 1.0 / 60.0;

// A stack of unopened packs as far as the holder sees one.
class FakePack : public gf::Node2D, public game::PackStack {
public:
    explicit FakePack(game::PackSet set) : set_(set) {}
    game::PackSet stack_pack_type() const override { return set_; }
    int num_packs() const override { return count_; }
    void set_num_packs(int n) override { count_ = n; }
    void set_card_receiver(game::CardReceiver* r) override { receiver = r; }
    void set_pack_services(const game::PackServices& s) override { services_given = &s.draws; }

    game::CardReceiver* receiver = nullptr;
    // The draws of the services the holder handed over.
    const game::PackDraws* services_given = nullptr;

private:
    game::PackSet set_;
    int count_ = 1;
};

// The prefabs of the five sets make stand-in stacks.
inline void register_fake_packs() {
    for (int n = 0; n < 5; ++n) {
        auto set = game::PackSet(n);
        gf::register_prefab(game::Helpers::pack_prefab_path(set), [set] { return std::make_unique<FakePack>(set); });
    }
}

// What a drawn card gives its fish card.
inline game::PackDraw::Card drawn(const std::string& fish, int rarity = 0, int tint = game::FishColor::COMMON,
                                  int set = 0, int alt = -1) {
    return {game::PackSet(set), game::Rarity(rarity), fish, game::FishColor(tint), alt};
}

// Pointer helpers over a scene tree.
class PointerScene {
protected:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->step(kFrame);
    }
    void mouse_button(bool pressed, gf::Vec2 at) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
        ev.button = gf::MouseButton::LEFT;
        ev.pressed = pressed;
        ev.position = at;
        scene->push_input(ev);
    }
    void move_to(gf::Vec2 p) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_MOTION;
        ev.position = p;
        scene->push_input(ev);
        step();
    }
    void press(gf::Vec2 p) {
        mouse_button(true, p);
        step();
    }
    void release(gf::Vec2 p) {
        mouse_button(false, p);
        step();
    }
    static gf::Vec2 at(const game::FishCard* c) { return c->global_position(); }
    void click(game::FishCard* c) {
        move_to(at(c));
        press(at(c));
        release(at(c));
    }
    // Long enough for every "Clicked" under way to end and its card to leave the row.
    void settle() { step(int(game::FishCard::CLICKED_SECONDS * 60) + 6); }

    gf::SceneTree* scene = nullptr;
    // Where the pointer rests between cards: below the row.
    static constexpr gf::Vec2 kAway{960, 800};
};

// A bare scene with the holder's canvas layer and stand-in services; nothing of the game.
class CardSceneTest : public ::testing::Test, protected PointerScene {
protected:
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        gf::rng().pin_seed(1234);
        gf::AudioServer::get().init(false);
        gf::Input::instance().release_all();
        game::register_game();
        gf::TranslationServer::get().set_locale("en");
        tree = std::make_unique<gf::SceneTree>();
        scene = tree.get();
        layer = tree->root()->make_child<gf::CanvasLayer>("Pack_Layer", game::PackHolder::CANVAS_LAYER);
        move_to(kAway);
    }
    void TearDown() override {
        tree.reset();
        gf::rng().pin_seed(std::nullopt);
        gf::Input::instance().release_all();
        gf::TranslationServer::get().set_locale("en");
    }

    // Declared before the tree, so that they outlive everything made with them.
    CardFakes fakes;
    std::unique_ptr<gf::SceneTree> tree;
    gf::CanvasLayer* layer = nullptr;
};

// The game scene with the pack holder and stand-in stacks: the whole path from the tank's
// input and room to the cards.
class CardsInGameTest : public aquarium_test::AquariumTest, protected PointerScene {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        scene = AquariumTest::tree.get();
        register_fake_packs();
        holder = dynamic_cast<game::PackHolder*>(tank->pack_holder());
        ASSERT_TRUE(holder);
        move_to(kAway);
    }
    game::FishCard* deal(const std::string& fish, int rarity = 0, int tint = game::FishColor::COMMON, int set = 0,
                         int alt = -1) {
        holder->deal_card(drawn(fish, rarity, tint, set, alt));
        return holder->cards().back();
    }
    using PointerScene::step;

    game::PackHolder* holder = nullptr;
};

}  // namespace cards_test
