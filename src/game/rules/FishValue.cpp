/*
 * Works out fish values by multiplying plain factors, and incomes by spreading a given value over
 * time. Nothing is stored, so results depend on the arguments alone.
 */
#include "rules/FishValue.h"

#include <cmath>

namespace game {
namespace {
constexpr double kWeek = 604800.0;
}  // namespace

double FishValue::tint_factor(FishColor tint) {
    switch (tint) {
        case FishColor::PAINTED: return 2.0;
        case FishColor::GOLD: return 10.0;
        case FishColor::VOID: return 25.0;
        case FishColor::COMMON: break;
    }
    return 1.0;
}

double FishValue::rarity_factor(Rarity rarity) {
    switch (rarity) {
        case Rarity::RARE: return 1.5;
        case Rarity::EPIC: return 2.0;
        case Rarity::LEGENDARY: return 3.0;
        case Rarity::MYTHIC: return 5.0;
        case Rarity::COMMON: break;
    }
    return 1.0;
}

double FishValue::sale_value(Money fish_cost, PackSet set, FishColor tint, Rarity rarity, double lifetime_hours,
                             bool adult) {
    // Divides before converting, so fractions of a cent are lost: 255 gives 25.
    if (!adult) return double(fish_cost / 10);
    const double s = lifetime_hours * 3600.0;
    // For set number 0, GOLD, RARE, one week of growth and a cost of 250: 2.0 * 15 * 3 * 250 =
    // 22,500.
    double m = 2.0 - 0.15 * static_cast<int>(set);
    m *= tint_factor(tint) * rarity_factor(rarity);
    m *= 1.0 + 2.0 * (s / kWeek);
    return m * double(fish_cost);
}

double FishValue::passive_income(double value, PackSet set, double lifetime_hours) {
    // The negated test also catches NaN, and zero must not reach the divisions below.
    if (!(lifetime_hours > 0)) return 0.0;
    const double payback = 86400.0 / (lifetime_hours / 24.0);
    return value / payback * std::pow(0.7, static_cast<int>(set));
}

}  // namespace game
