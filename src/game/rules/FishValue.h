#pragma once
// What a fish is worth: its sale value and, as an adult, its passive income, from its set,
// tint, rarity and growth time. Values are in cents, incomes in cents per second.
#include "rules/Vocabulary.h"

namespace game {

class FishValue {
public:
    // A baby or egg sells for a tenth of the price of one fish of its set (`fish_cost`, whole
    // cents); an adult for that price times its set, tint, rarity and growth-time factors.
    static double sale_value(Money fish_cost, PackSet set, FishColor tint, Rarity rarity, double lifetime_hours,
                             bool adult);
    // An adult of value `value` pays it back in its growth time counted in seconds as days,
    // less by 0.7 per set; nothing when it grows in no time.
    static double passive_income(double value, PackSet set, double lifetime_hours);

    static double tint_factor(FishColor tint);
    static double rarity_factor(Rarity rarity);
};

}  // namespace game
