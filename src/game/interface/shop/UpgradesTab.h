#pragma once
// The shop's tab of upgrades: the six tanks (three freshwater, three saltwater) and the food.
#include <array>

#include "rules/Vocabulary.h"

namespace gf {
class GridContainer;
}

namespace game {

class Shop;

struct UpgradesTab {
    static constexpr const char* NAME = "Upgrades";
    // The base price of each tank, in cents: buying; upgrades cost twice and four times it.
    static constexpr std::array<Money, 6> TANK_COSTS = {25'000, 250'000, 10'000'000,
                                                        50'000'000, 5'000'000'000, 500'000'000'000};
    // The first food upgrade, in cents; the later ones are 100, 25 000, ... times it.
    static constexpr Money FOOD_COST = 500;

    // Puts the tab, after the others, into the shop.
    static gf::GridContainer* build(Shop& shop);
};

}  // namespace game
