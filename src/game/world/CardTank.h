#pragma once
// What a fish card needs of the tank on show: its water, its room, and a baby of the
// card's kind put into it.
#include "rules/PackDraw.h"

namespace gf {
class Node2D;
}

namespace game {

class CardTank {
public:
    virtual ~CardTank() = default;
    // False while no tank is on show.
    virtual bool has_water(WaterType water) const = 0;
    // No room for another fish; also true while no tank is on show.
    virtual bool is_full() const = 0;
    // The new fish, for the card to dive towards; null when none was made.
    virtual gf::Node2D* add_fish_from_game(const PackDraw::Card& card) = 0;
};

}  // namespace game
