// Day and night: the darkness from the local clock (dawn and dusk), the tint towards the
// night colour, the gravel's saturation, the automatic lamp from half darkness and the
// lamp switched by hand; the blinking lights, timed shines and the fish shine.
#include <cmath>

#include "world/BlinkingLight.h"
#include "world/DayNightDarkness.h"
#include "world/GoldTint.h"
#include "world/Lamp.h"
#include "world/ShineEffect.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"
#include "test_fish_fixture.h"

using aquarium_test::AquariumTest;
using game::DayNightDarkness;

namespace {

// Each channel is compared on its own within 1e-6, because a tint blended in floating point need
// not land on the exact value, and a failure then names the channel that is off.
void expect_color_near(const gf::Color& got, const gf::Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-6);
    EXPECT_NEAR(got.g, want.g, 1e-6);
    EXPECT_NEAR(got.b, want.b, 1e-6);
    EXPECT_NEAR(got.a, want.a, 1e-6);
}

class DayNightTest : public AquariumTest {
protected:
    // The base SetUp has to run first, since the tank and the darkness node are looked up in what
    // it builds. The ASSERT ends SetUp when there is no darkness node, and the test body is then
    // skipped instead of using a null pointer.
    void SetUp() override {
        AquariumTest::SetUp();
        darkness = DayNightDarkness::instance();
        ASSERT_NE(darkness, nullptr);
        lamp = tank->lamp();
    }
    // The player's clock shows hh:mm; the next tick of the one-second clock reads it.
    void at(int hour, int minute) {
        gf::fake_clock()->set_local_time(hour, minute);
        tick();
    }
    double saturation() const { return tank->background_sprite()->get_shader_param("saturation").get<double>(); }

    // Both are plain pointers to nodes of the scene; they are looked up anew for each test and
    // must not be deleted here.
    DayNightDarkness* darkness = nullptr;
    game::Lamp* lamp = nullptr;
};

// From 7:00 to 8:00 the darkness is 1 - (m/60)^2, from 19:00 to 20:00 it is (m/60)^2, and outside
// those hours it is flat at 0 or 1. At 7:30 that gives 1 - 0.25 = 0.75, at 19:30 it gives 0.25.
TEST(DarknessTable, DawnAndDuskFollowTheSquareOfTheMinutes) {
    struct Case { int h, m; double dark; };
    // The rows stand on both sides of each change of rule: 6:59 and 7:00 are both 1, 18:59 and
    // 19:00 both 0, so neither curve starts with a jump.
    const Case cases[] = {
        {0, 0, 1.0},   {6, 59, 1.0},         {7, 0, 1.0},     {7, 30, 0.75},  {7, 42, 1 - 0.49},
        {7, 43, 1 - (43 / 60.0) * (43 / 60.0)}, {7, 59, 1 - (59 / 60.0) * (59 / 60.0)}, {8, 0, 0.0},
        {12, 0, 0.0},  {18, 59, 0.0},        {19, 0, 0.0},    {19, 30, 0.25}, {19, 42, 0.49},
        {19, 43, (43 / 60.0) * (43 / 60.0)}, {19, 59, (59 / 60.0) * (59 / 60.0)}, {20, 0, 1.0}, {23, 59, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DayNightDarkness::darkness_at(c.h, c.m), c.dark, 1e-12) << c.h << ":" << c.m;
    // Written-out decimals check the curve without repeating its formula: 43/60 squared is about
    // 0.514, which leaves 0.486 in the morning.
    EXPECT_NEAR(DayNightDarkness::darkness_at(7, 43), 0.486, 5e-4);
    EXPECT_NEAR(DayNightDarkness::darkness_at(19, 43), 0.514, 5e-4);
    EXPECT_NEAR(DayNightDarkness::darkness_at(19, 59), 0.967, 5e-4);
    EXPECT_NEAR(DayNightDarkness::darkness_at(7, 59), 0.033, 5e-4);
}

// The lamp changes between minute 42 and minute 43. In the morning the darkness falls from 0.51 to
// 0.486, in the evening it rises from 0.49 to 0.514. No whole minute gives exactly one half, so
// the table does not settle that case.
TEST_F(DayNightTest, TheAutomaticLampIsOnFromHalfDarkness) {
    struct Case { int h, m; bool lamp; };
    // The cases run in this order on one and the same lamp, so each also checks that the state
    // left by the one before is replaced.
    for (const Case& c : {Case{7, 0, true}, Case{7, 30, true}, Case{7, 42, true}, Case{7, 43, false}, Case{12, 0, false},
                          Case{19, 30, false}, Case{19, 42, false}, Case{19, 43, true}, Case{23, 0, true},
                          Case{3, 0, true}}) {
        at(c.h, c.m);
        EXPECT_EQ(lamp->lamp_visible(), c.lamp) << c.h << ":" << c.m;
        // The hum has to start and stop together with the light, also when the clock and not the
        // player switches it.
        EXPECT_EQ(lamp->hum()->is_playing(), c.lamp) << c.h << ":" << c.m;
        EXPECT_DOUBLE_EQ(darkness->percent_dark(), DayNightDarkness::darkness_at(c.h, c.m));
    }
}

TEST_F(DayNightTest, NightTakesTheColourOutOfTheGravelAndTintsTheTank) {
    at(23, 0);
    EXPECT_DOUBLE_EQ(saturation(), 0.0);
    expect_color_near(darkness->color(), DayNightDarkness::NIGHT_COLOR);
    at(12, 0);
    EXPECT_DOUBLE_EQ(saturation(), 1.0);
    expect_color_near(darkness->color(), gf::Color(1, 1, 1, 1));
    // Half way: every channel half way from white to the night colour.
    darkness->set_percent_dark(0.5);
    const gf::Color n = DayNightDarkness::NIGHT_COLOR;
    // The blend is 1 + (night - 1) * darkness, so a night channel of 0.4 would come out as 0.7 at
    // half darkness. No tick runs in between: setting the darkness must update tint and saturation
    // at once.
    EXPECT_FLOAT_EQ(darkness->color().r, 1 + (n.r - 1) * 0.5f);
    EXPECT_FLOAT_EQ(darkness->color().g, 1 + (n.g - 1) * 0.5f);
    EXPECT_FLOAT_EQ(darkness->color().b, 1 + (n.b - 1) * 0.5f);
    EXPECT_DOUBLE_EQ(saturation(), 0.5);
}

TEST_F(DayNightTest, EveryTickSendsTheDarknessAgainAlsoWhenItStayedTheSame) {
    // Noon is reached before the handler is connected, so the tick inside at() is not counted.
    at(12, 0);
    int sent = 0;
    darkness->percent_dark_changed.connect(nullptr, "count", [&](double v) {
        ++sent;
        EXPECT_DOUBLE_EQ(v, 0.0);
    });
    tick();
    tick();
    EXPECT_EQ(sent, 2);
    // The handler refers to the local counter, so it is cut off before the counter goes out of
    // scope. The same null owner and name as in connect find it again.
    darkness->percent_dark_changed.disconnect(nullptr, "count");
}

TEST_F(DayNightTest, TheLampSwitchedByHandAtNoonStaysOnThroughTheNightAndTheNextDay) {
    at(12, 0);
    ASSERT_FALSE(lamp->lamp_visible());
    EXPECT_TRUE(lamp->follows_darkness());
    // The return value is the lamp's new state, true for on. Switching by hand also clears
    // lamp_auto on the darkness node, which is what ends the following.
    EXPECT_TRUE(lamp->switch_by_hand());
    EXPECT_FALSE(darkness->lamp_auto);
    EXPECT_FALSE(lamp->follows_darkness());
    EXPECT_TRUE(lamp->hum()->is_playing());
    // The decisive step is 7:43, where an automatic lamp would go out; 19:43 and 23:00 would have
    // it on anyway.
    for (auto [h, m] : {std::pair{19, 43}, {23, 0}, {7, 43}, {12, 0}}) {
        at(h, m);
        EXPECT_TRUE(lamp->lamp_visible()) << h << ":" << m;
    }
    // The screen still darkens and lightens.
    at(23, 0);
    expect_color_near(darkness->color(), DayNightDarkness::NIGHT_COLOR);
    at(12, 0);
    expect_color_near(darkness->color(), gf::Color(1, 1, 1, 1));
}

TEST_F(DayNightTest, TheLampSwitchedOffByHandAtNightStaysOffAndSilent) {
    at(23, 0);
    ASSERT_TRUE(lamp->lamp_visible());
    EXPECT_FALSE(lamp->switch_by_hand());
    EXPECT_FALSE(lamp->hum()->is_playing());
    // This tick comes deep in the night, when the automatic lamp would be switched on again.
    at(23, 30);
    EXPECT_FALSE(lamp->lamp_visible());
    EXPECT_FALSE(lamp->hum()->is_playing());
    EXPECT_TRUE(lamp->switch_by_hand());
    EXPECT_TRUE(lamp->hum()->is_playing());
}

TEST_F(DayNightTest, TheTankMenusSignalAloneStopsTheAutomaticLamp) {
    at(12, 0);
    darkness->_on_TankMenu_light_button_pressed();
    lamp->set_visible(true);  // the menu turns the lamp over itself
    // One more tick at noon: if the lamp still followed the darkness, it would go out here.
    at(12, 1);
    EXPECT_TRUE(lamp->lamp_visible());
}

// A new start at night: the darkness is right after the first frame, before any tick.
TEST(DayNightStart, TheFirstFrameComputesTheDarkness) {
    gf::set_res_root(GF_TEST_RES_DIR);
    auto clock = std::make_unique<gf::FakeClock>(1'700'000'000.0);
    // The hour must be set before the tree is built and stepped, as the single frame below already
    // has to show the night.
    clock->set_local_time(23, 0);
    gf::set_wall_clock(std::move(clock));
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    {
        // The tree lives in an inner block so that it is destroyed before the fake clock is taken
        // away.
        gf::SceneTree tree;
        game::build_game_scene(tree);
        tree.step(aquarium_test::kFrame);
        ASSERT_NE(DayNightDarkness::instance(), nullptr);
        EXPECT_DOUBLE_EQ(DayNightDarkness::instance()->percent_dark(), 1.0);
        EXPECT_DOUBLE_EQ(game::Tank::instance()->background_sprite()->get_shader_param("saturation").get<double>(), 0.0);
        EXPECT_TRUE(game::Tank::instance()->lamp()->lamp_visible());
        EXPECT_TRUE(DayNightDarkness::instance()->lamp_auto);
    }
    gf::set_wall_clock(nullptr);
}

TEST_F(DayNightTest, BlinkingLightsStandInTheSceneAndDoNotBlinkInStep) {
    std::vector<game::BlinkingLight*> lights;
    gf::Node* holder = tree->root()->get_node("Main/Blinking_Lights");
    ASSERT_NE(holder, nullptr);
    for (auto& n : holder->children())
        if (auto* l = dynamic_cast<game::BlinkingLight*>(n.get())) lights.push_back(l);
    ASSERT_EQ(lights.size(), game::blinking_light_spots().size());
    bool differ = false;
    for (game::BlinkingLight* l : lights) {
        EXPECT_EQ(l->animation_player()->current_animation(), "blink");
        double pos = l->animation_player()->current_animation_position();
        EXPECT_GE(pos, 0.0);
        // The start is skipped ahead by at most MAX_SKIP; the extra 0.1 allows for the time played
        // since then.
        EXPECT_LE(pos, game::BlinkingLight::MAX_SKIP + 0.1);
        // Each light is measured against the first one. A single light at another position is
        // enough, and only a row wholly in step fails.
        if (std::abs(pos - lights.front()->animation_player()->current_animation_position()) > 1e-6) differ = true;
    }
    EXPECT_TRUE(differ);
}

TEST_F(DayNightTest, ATimedShineComesEveryFiveToSixSeconds) {
    auto* shine = tree->root()->add_child(std::make_unique<game::GoldTint>());
    shine->set_size({200, 60});
    step();
    // The timer has already run for a moment, so the lower limit has 0.1 of slack. The upper limit
    // needs none, as the time left only falls.
    EXPECT_GE(shine->timer()->time_left(), 5.0 - 0.1);
    EXPECT_LE(shine->timer()->time_left(), 6.0);
    for (int i = 0; i < 5; ++i) {
        // Shortening the wait to a millisecond makes the timer run out in the next frame;
        // afterwards it must have set itself a new wait of five to six seconds.
        shine->timer()->start(0.001);
        step();
        EXPECT_EQ(shine->animation_player()->current_animation(), "Shine");
        EXPECT_GE(shine->timer()->time_left(), 5.0 - 0.1);
        EXPECT_LE(shine->timer()->time_left(), 6.0);
    }
}

TEST_F(DayNightTest, AFishShinesAtItsHeadOnTheSideItFaces) {
    game::Fish* fish = place("Goldfish", {900, 500});
    step();
    auto* shine = dynamic_cast<game::ShineEffect*>(fish->find_child("Shine_Effect"));
    ASSERT_NE(shine, nullptr);
    // The sign of the horizontal velocity decides the side: leftwards the offset is used as it is,
    // rightwards with its x negated.
    fish->velocity = {-50, 0};
    shine->shine();
    EXPECT_DOUBLE_EQ(shine->position().x, shine->head_offset.x);
    EXPECT_EQ(shine->animation_player()->current_animation(), "Shine");
    fish->velocity = {50, 0};
    for (int i = 0; i < 2; ++i) {  // twice: it stays on the head, it does not flip back
        shine->shine();
        EXPECT_DOUBLE_EQ(shine->position().x, -shine->head_offset.x);
    }
    // Growing up tells it to shine.
    shine->animation_player()->stop();
    // The animation was stopped just before, so the change of level alone has to start it again.
    fish->set_level(game::Fish::ADULT_ONE_STAR);
    EXPECT_EQ(shine->animation_player()->current_animation(), "Shine");
}

}  // namespace
