// The draw odds on their own: the gold pity counter tells its readout only when set from
// outside, and the early gold of a new player holds for any chances a script sets.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "state/PackOdds.h"
#include "engine/platform/Platform.h"

using game::PackOdds;

namespace {

TEST(DrawOddsTest, TheReadoutHearsOfCountersSetFromOutsideOnly) {
    PackOdds odds;
    std::vector<int> shown;
    odds.mercy_timer_set.connect(nullptr, "readout", [&](int v) { shown.push_back(v); });
    odds.set_mercy_timer(12);
    odds.guarantee_early_gold();
    odds.set_mercy_timer(0);
    EXPECT_EQ(shown, (std::vector<int>{12, 0}));
}

TEST(DrawOddsTest, EarlyGoldLandsOnThe30thTo32ndCardForAnyChances) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int gold_chance, fish_per_pack;
        int lowest, highest;  // of the counter
    };
    const Case cases[] = {
        {512, 4, 2 * 512 - 28 - 3, 2 * 512 - 28 - 1},  // 30 to 32 cards before the counter is due
        {512, 1, 2 * 512 - 7 - 3, 2 * 512 - 7 - 1},
        {kMax, 4, kMax, kMax},  // beyond an int: held at its ends
        {kMin, 4, kMin, kMin},
        {0, kMax, kMin, kMin},
    };
    gf::rng().pin_seed(7);
    for (const Case& c : cases) {
        PackOdds odds;
        odds.gold_chance = c.gold_chance;
        odds.fish_per_pack = c.fish_per_pack;
        for (int i = 0; i < 20; ++i) {
            odds.guarantee_early_gold();
            EXPECT_GE(odds.mercy_timer(), c.lowest) << c.gold_chance << "/" << c.fish_per_pack;
            EXPECT_LE(odds.mercy_timer(), c.highest) << c.gold_chance << "/" << c.fish_per_pack;
        }
    }
    gf::rng().pin_seed(std::nullopt);
}

}  // namespace
