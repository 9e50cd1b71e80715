// The game keeps its clock while nobody looks: ten minutes with the window minimized (the loop
// waking about once a second and catching up in steps) pay the same income and grow the fish as
// much as ten minutes at 60 frames a second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameScene.h"
#include "world/Fish.h"
#include "world/Tank.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Timer.h"
#include "engine/text/Translation.h"

namespace {

using gf::FramePacer;

struct Outcome {
    game::Money money = 0;
    double carry = 0;  // income not yet a whole cent
    std::vector<std::pair<int64_t, int>> fish;  // xp and level of each fish, in tank order
};

// Ten minutes and a half of the game with 18 fish (babies about to grow up, adults earning),
// stepped as the main loop steps it: `wakes` holds the real seconds between its passes. The
// game saves meanwhile, into a data folder of its own.
Outcome play(const std::vector<double>& wakes, FramePacer::Mode mode) {
    const auto dir = std::filesystem::temp_directory_path() / ("gf_idle_pace_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    gf::userdata::set_root_override(dir.string());
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(1'700'000'000.0));
    gf::rng().pin_seed(99);
    gf::AudioServer::get().init(false);
    gf::Input::instance().release_all();
    gf::TranslationServer::get().set_locale("en");
    game::register_game_scenes();
    Outcome out;
    {
        auto tree = std::make_unique<gf::SceneTree>();
        game::build_game_scene(*tree);
        tree->step(1.0 / 60);
        auto* globals = game::Globals::instance();
        const char* kinds[] = {"Goldfish", "Neon Tetra", "Betta", "Platy", "Angelfish", "Zebra Danio"};
        for (int i = 0; i < 18; ++i) {
            game::Fish* f = globals->add_fish_from_game(kinds[i % 6], game::FishColor::COMMON, game::Rarity::COMMON,
                                                        game::PackSet::FRESHWATER_FRIENDS, -1);
            // A third adults already, the rest babies that grow up at different times in the ten minutes.
            f->set_xp(i % 3 == 0 ? 10'000'000 : 0);
        }
        tree->step(1.0 / 60);
        // Each baby a different number of seconds short of growing up, all within the ten minutes.
        int k = 0;
        for (auto& n : game::Tank::instance()->fishes()->children())
            if (auto* f = dynamic_cast<game::Fish*>(n.get()); f && f->level() == game::Fish::BABY)
                f->set_xp(int64_t(f->next_level_threshold()) - 20 * (1 + k++ % 25));
        for (double real : wakes) {
            const double seconds = FramePacer::real_time(real, mode);
            for (double left = seconds; left > 1e-12;) {
                const double delta = FramePacer::next_step(left, seconds, gf::Timer::next_clock_timeout(), mode);
                static_cast<gf::FakeClock&>(gf::wall_clock()).advance(delta);
                tree->step(delta);
                left -= delta;
            }
        }
        out.money = globals->ledger().money;
        out.carry = globals->ledger().small_order_changes;
        for (auto& n : game::Tank::instance()->fishes()->children())
            if (auto* f = dynamic_cast<game::Fish*>(n.get())) out.fish.push_back({f->xp(), f->level()});
    }
    gf::set_wall_clock(nullptr);
    gf::rng().pin_seed(std::nullopt);
    gf::userdata::set_root_override("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return out;
}

TEST(IdlePace, TenMinutesMinimizedPayAndGrowAsTenMinutesLookedAt) {
    const double seconds = 630.5;
    std::vector<double> frames(size_t(seconds * 60), 1.0 / 60);
    // Minimized: a wake about once a second, a little early or late as a busy machine wakes.
    std::vector<double> wakes;
    double total = 0;
    for (int i = 0; total + 1.1 < seconds; ++i) {
        const double w = 1.0 + (i % 3 - 1) * 0.004;
        wakes.push_back(w);
        total += w;
    }
    wakes.push_back(seconds - total);

    const Outcome looked_at = play(frames, FramePacer::Mode::FOCUSED);
    const Outcome minimized = play(wakes, FramePacer::Mode::HIDDEN);
    ASSERT_GE(looked_at.fish.size(), 18u);
    EXPECT_EQ(minimized.fish, looked_at.fish);
    EXPECT_EQ(minimized.money, looked_at.money);
    EXPECT_NEAR(double(minimized.money) + minimized.carry, double(looked_at.money) + looked_at.carry, 1e-6);
    // The fish did grow and earn meanwhile.
    int adults = 0;
    for (auto& [xp, level] : looked_at.fish) adults += level == game::Fish::ADULT_ONE_STAR;
    EXPECT_GE(adults, 18);
    EXPECT_GT(looked_at.money, 5000);
}

TEST(IdlePace, OnlyAStallLongerThanThePaceIsCutShort) {
    struct Case { FramePacer::Mode mode; double elapsed, expected; };
    const Case cases[] = {
        {FramePacer::Mode::FOCUSED, 1.0 / 60, 1.0 / 60},
        {FramePacer::Mode::FOCUSED, 0.25, 0.25},
        {FramePacer::Mode::FOCUSED, 3.0, FramePacer::MAX_STEP},     // a stall is not a jump
        {FramePacer::Mode::UNFOCUSED, 0.2, 0.2},
        {FramePacer::Mode::UNFOCUSED, 0.5, 0.5},                     // a late wake still counts
        {FramePacer::Mode::UNFOCUSED, 2.0, FramePacer::MAX_STEP},
        {FramePacer::Mode::HIDDEN, 1.0, 1.0},
        {FramePacer::Mode::HIDDEN, 1.6, 1.6},
        {FramePacer::Mode::HIDDEN, 3600.0, FramePacer::MAX_STEP},  // a suspended machine
        {FramePacer::Mode::HIDDEN, -1.0, 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FramePacer::real_time(c.elapsed, c.mode), c.expected) << c.elapsed;
    // Steps: a frame's time whole; a long pass in quarter seconds, ending where the clock ticks.
    EXPECT_DOUBLE_EQ(FramePacer::next_step(1.0 / 60, 1.0 / 60, 0.001), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer::next_step(1.0, 1.0, 5.0), 0.25);
    EXPECT_DOUBLE_EQ(FramePacer::next_step(1.0, 1.0, 0.1), 0.1);
    EXPECT_DOUBLE_EQ(FramePacer::next_step(0.3, 1.0, 0.0), 0.25);  // a timer due now does not stall the loop
    EXPECT_DOUBLE_EQ(FramePacer::next_step(0.2, 1.0, 5.0), 0.2);
    EXPECT_DOUBLE_EQ(FramePacer::next_step(1.0, 1.0, 5.0, FramePacer::Mode::HIDDEN), 0.5);
    EXPECT_DOUBLE_EQ(FramePacer::next_step(1.0, 1.0, 0.3, FramePacer::Mode::HIDDEN), 0.3);
}

}  // namespace
