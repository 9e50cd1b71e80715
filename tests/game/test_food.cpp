// Feeding: the pellet pool, dropping and holding, the easy-click toggle, falling and eating.
#include "world/Fish.h"
#include "world/Food.h"
#include "world/FoodParent.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"
#include "test_fish_fixture.h"

using aquarium_test::AquariumTest;
using game::Fish;
using game::Food;

namespace {

// The pool is a ring and idx names the pellet dropped last, so a difference of two indices counts
// drops only until idx starts over. Each time round adds pool_size: with 32 pellets, going from 30
// to 2 in one wrap is 2 - 30 + 32 = 4 drops.
class FeedingTest : public AquariumTest {
protected:
    // Pellets dropped so far, counted by the pool's index.
    int drops_since(int start_idx, int wraps = 0) const { return food->idx - start_idx + wraps * food->pool_size; }
};

TEST_F(FeedingTest, HoldingTheLeftButtonForASecondDropsEightPellets) {
    gf::Vec2 at{800, 500};
    mouse_motion(at);
    mouse_button(gf::MouseButton::LEFT, true, at);
    std::vector<gf::Vec2> spots;
    int start = food->idx;
    for (int i = 0; i < 60; ++i) {
        // Five pixels a frame carry the pointer 300 pixels in the 60 frames.
        at.x += 5;  // the pointer moves along
        mouse_motion(at);
        step();
    }
    EXPECT_EQ(drops_since(start), 8);
    EXPECT_TRUE(food->rc_held);
    // The later pellets follow the pointer.
    EXPECT_GT(food->food(food->idx)->position().x, food->food(start + 1)->position().x + 200);
    mouse_button(gf::MouseButton::LEFT, false, at);
    step(30);
    EXPECT_EQ(drops_since(start), 8);
    EXPECT_FALSE(food->rc_held);
    // Holding the left button feeds through rc_held alone; a toggle left on would keep feeding
    // after the release.
    EXPECT_FALSE(food->rc_toggled);
}

TEST_F(FeedingTest, ReleasingOverTheInterfaceAlsoStopsFeeding) {
    mouse_button(gf::MouseButton::LEFT, true, {800, 500});
    step(3);
    mouse_button(gf::MouseButton::LEFT, false, {800, 40});  // above the water
    step();
    int idx = food->idx;
    step(30);
    EXPECT_EQ(food->idx, idx);
}

TEST_F(FeedingTest, EasyClickRightPressFeedsUntilTheNextPressOrALeftClick) {
    struct Case { bool rsi; int drops_after_release; };
    // At the eight pellets a second of the held button, 24 frames (0.4 s) give 3. With the mode
    // off, nothing may drop once the button is up.
    for (Case c : {Case{true, 3}, Case{false, 0}}) {
        SCOPED_TRACE(c.rsi);
        globals->input().rsi_mode = c.rsi;
        mouse_button(gf::MouseButton::RIGHT, true, {800, 500});
        step();
        mouse_button(gf::MouseButton::RIGHT, false, {800, 500});
        step();
        int idx = food->idx;
        mouse_motion({100, 60});  // feeding follows the pointer, even out of the water
        step(24);
        // Adding 32 before the remainder keeps the count right when the ring starts over: from 31
        // to 2 it is (2 - 31 + 32) % 32 = 3.
        EXPECT_EQ((food->idx - idx + 32) % 32, c.drops_after_release);
        if (c.rsi) {
            EXPECT_NEAR(food->food(food->idx)->position().x, 100, 1e-9);
            // A left click anywhere stops it.
            mouse_button(gf::MouseButton::LEFT, true, {100, 40});
            step();
            mouse_button(gf::MouseButton::LEFT, false, {100, 40});
            step();
            idx = food->idx;
            step(24);
            EXPECT_EQ(food->idx, idx);
        }
    }
    // A second right press on the water stops it too.
    globals->input().rsi_mode = true;
    // Starts from a known state, so the first press in the loop turns feeding on and the second
    // turns it off.
    food->rc_toggled = false;
    for (int i = 0; i < 2; ++i) {
        mouse_button(gf::MouseButton::RIGHT, true, {800, 500});
        step();
        mouse_button(gf::MouseButton::RIGHT, false, {800, 500});
        step();
    }
    int idx = food->idx;
    step(24);
    EXPECT_EQ(food->idx, idx);
}

TEST_F(FeedingTest, TheThirtyThirdPelletIsTheFirstOneTakenOver) {
    for (int i = 0; i < 32; ++i) food->add_food({100.0 + i * 10, 300});
    EXPECT_EQ(food->num_active(), 32);
    Food* first = food->food(1);
    step(60);
    // One of the pellet's five seconds has passed. This makes the full 5.0 after the takeover
    // below proof that the timer was started again.
    EXPECT_NEAR(first->kill_timer()->time_left(), 4.0, 0.02);
    food->add_food({1500, 700});
    EXPECT_EQ(food->idx, 1);
    EXPECT_EQ(first->position(), (gf::Vec2{1500, 700}));
    EXPECT_NEAR(first->kill_timer()->time_left(), 5.0, 1e-9);
    // The extra drop reused a node; the pool did not grow.
    EXPECT_EQ(food->foods()->child_count(), 32u);
}

TEST_F(FeedingTest, APelletSinksTwentyFivePixelsAndGoesOutAfterFiveSeconds) {
    food->add_food({400, 300});
    Food* p = food->food(food->idx);
    EXPECT_TRUE(p->my_active());
    EXPECT_TRUE(p->visible());
    // Five seconds are 300 frames. Checking at 299 and 301 leaves a frame on each side for
    // rounding in the timer.
    step(299);
    EXPECT_TRUE(p->my_active());
    step(2);
    EXPECT_FALSE(p->my_active());
    EXPECT_FALSE(p->visible());
    // 300 + 25 = 325, that is five pixels a second over the five seconds.
    EXPECT_NEAR(p->position().y, 325, 0.2);
}

TEST_F(FeedingTest, BabiesEatAndAdultsDoNot) {
    Fish* baby = place("Goldfish", {600, 500});
    Fish* adult = place("Goldfish", {1200, 500}, Fish::ADULT_ONE_STAR);
    step();
    for (Fish* f : {baby, adult}) f->set_process(false);  // keep them still over the pellets
    int64_t adult_xp = adult->xp();
    food->add_food({1200, 500});
    Food* at_adult = food->food(food->idx);
    food->add_food({600, 500});
    Food* at_baby = food->food(food->idx);
    step(2);
    EXPECT_EQ(baby->xp(), 5);
    EXPECT_EQ(adult->xp(), adult_xp);
    // The baby stays over the pellet for both frames, yet the pellet counts a single meal, in line
    // with the 5 xp above.
    EXPECT_EQ(at_baby->meals(), 1);
    EXPECT_EQ(at_adult->meals(), 0);
    EXPECT_EQ(at_baby->animation_player()->current_animation(), "Get_Eaten");
    EXPECT_TRUE(at_baby->eat_sound()->is_playing());
    EXPECT_TRUE(at_adult->my_active());
    // Reactivating a pellet stops its eaten animation and gives its sprite back its size.
    gf::Vec2 full = at_adult->sprite()->scale();
    step(20);
    EXPECT_LT(at_baby->sprite()->scale().x, full.x);
    at_baby->set_my_active(true);
    EXPECT_FALSE(at_baby->animation_player()->is_playing());
    EXPECT_EQ(at_baby->sprite()->scale(), full);
}

TEST_F(FeedingTest, AFoodUpgradeChangesEveryPellet) {
    food->add_food({400, 300});
    stats->set_food_level(3);
    // Levels count from zero and pictures from one, so level 3 shows Food4. The whole pool is
    // checked, the pellets waiting in it as well as the one falling.
    for (Food* p : food->pool()) EXPECT_EQ(p->sprite()->texture_path(), "Sprites/Food/Food4.png");
    EXPECT_EQ(stats->food_level(), 3);
}

}  // namespace
