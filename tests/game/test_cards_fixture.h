#pragma once
// The game scene with the pack holder, stand-in pack stacks for the five sets, and
// pointer helpers that go through the real input path (events, overlap areas).
#include <memory>
#include <string>

#include "interface/packs/FishCard.h"
#include "interface/packs/PackHolder.h"
#include "state/FishCosts.h"
#include "state/Helpers.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Prefab.h"
#include "test_fish_fixture.h"

namespace cards_test {

// A stack of unopened packs as far as the holder sees one.
class FakePack : public gf::Node2D, public game::PackStack {
public:
    explicit FakePack(game::PackSet set) : set_(set) {}
    game::PackSet stack_pack_type() const override { return set_; }
    int num_packs() const override { return count_; }
    void set_num_packs(int n) override { count_ = n; }

private:
    game::PackSet set_;
    int count_ = 1;
};

class CardsTest : public aquarium_test::AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        for (int n = 0; n < 5; ++n) {
            auto set = game::PackSet(n);
            gf::register_prefab(game::Helpers::pack_prefab_path(set), [set] { return std::make_unique<FakePack>(set); });
        }
        holder = dynamic_cast<game::PackHolder*>(tank->pack_holder());
        ASSERT_TRUE(holder);
        // The pointer rests on the water below the row, wherever an earlier test left it.
        move_to({960, 800});
    }

    game::FishCard* deal(const std::string& fish, int rarity = 0, int tint = game::FishColor::COMMON, int set = 0,
                         int alt = -1) {
        auto card = gf::instantiate_as<game::FishCard>(game::FishCard::PREFAB);
        EXPECT_TRUE(card);
        card->fish = fish;
        card->rarity = game::Rarity(rarity);
        card->tint = game::FishColor(tint);
        card->pack_type = game::PackSet(set);
        card->alt_painted_color = alt;
        return holder->add_card(std::move(card));
    }

    gf::Vec2 at(game::FishCard* c) const { return c->global_position(); }
    void move_to(gf::Vec2 p) {
        mouse_motion(p);
        step();
    }
    void press(gf::Vec2 p) {
        mouse_button(gf::MouseButton::LEFT, true, p);
        step();
    }
    void release(gf::Vec2 p) {
        mouse_button(gf::MouseButton::LEFT, false, p);
        step();
    }
    void click(game::FishCard* c) {
        move_to(at(c));
        press(at(c));
        release(at(c));
    }
    // Long enough for every "Clicked" under way to end and its card to leave the row.
    void settle() { step(int(game::FishCard::CLICKED_SECONDS * 60) + 6); }

    game::PackHolder* holder = nullptr;
};

}  // namespace cards_test
