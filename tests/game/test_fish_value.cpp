// What a fish is worth, from the rules alone: the price of one fish of a set, a baby's value
// in whole cents, and an adult's income when its growth time gives it none.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules/FishCatalogue.h"
#include "rules/FishValue.h"

using game::FishCatalogue;
using game::FishColor;
using game::FishValue;
using game::PackSet;
using game::Rarity;

namespace {

// A count of fish per pack below one (a script may set anything) prices as four.
TEST(FishValue, PricePerFishOfEachSetAndCount) {
    const struct {
        PackSet set;
        int per_pack;
        game::Money cost;
    } cases[] = {
        {PackSet::FRESHWATER_FRIENDS, 4, 250}, {PackSet::FRESHWATER_FRIENDS, 0, 250},   {PackSet::FRESHWATER_FRIENDS, -3, 250},
        {PackSet::FRESHWATER_FRIENDS, 3, 333}, {PackSet::GIANT, 6, 250'000'000'000}, {PackSet::RIVER, 1, 100'000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FishCatalogue::fish_cost(c.set, c.per_pack), c.cost) << "set " << c.set << " per pack " << c.per_pack;
}

// A baby sells for a tenth of its price cut to whole cents, whatever its tint, rarity and growth.
TEST(FishValue, ABabySellsForATenthInWholeCents) {
    EXPECT_EQ(FishValue::sale_value(333, PackSet::FRESHWATER_FRIENDS, FishColor::COMMON, Rarity::COMMON, 1, false), 33.0);
    EXPECT_EQ(FishValue::sale_value(9, PackSet::OCEAN, FishColor::VOID, Rarity::MYTHIC, 500, false), 0.0);
    // The same fish grown up counts every factor: (2 - 0.45) x 25 x 5 x (1 + 2 x 1800 / 604800) x 9.
    EXPECT_DOUBLE_EQ(FishValue::sale_value(9, PackSet::OCEAN, FishColor::VOID, Rarity::MYTHIC, 0.5, true),
                     1.55 * 25 * 5 * (1 + 2 * 1800.0 / 604800) * 9);
}

TEST(FishValue, NoGrowthTimeNoIncome) {
    for (double hours : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(FishValue::passive_income(1000.0, PackSet::RIVER, hours), 0.0) << hours;
    // A day's growth pays the value back in one second counted as a day, less by 0.7 per set.
    EXPECT_DOUBLE_EQ(FishValue::passive_income(864.0, PackSet::RIVER, 24), 864.0 / 86400 * 0.7);
}

}  // namespace
