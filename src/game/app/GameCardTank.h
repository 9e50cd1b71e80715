#pragma once
// The tank on show for the cards: its water and room from the tank, the fish made by Globals.
#include "world/CardTank.h"

namespace game {

class GameCardTank : public CardTank {
public:
    bool has_water(WaterType water) const override;
    bool is_full() const override;
    gf::Node2D* add_fish_from_game(const PackDraw::Card& card) override;
};

}  // namespace game
