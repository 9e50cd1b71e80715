#pragma once
// Where an opened pack puts its cards: the row of fish cards that waits above the tank.
#include "UI/PackDraw.h"

namespace game {

class CardRow {
public:
    virtual ~CardRow() = default;
    // Makes the fish card of `card` and puts it at the end of the row at once, so that it
    // enters the scene and records its fish as seen before the next card is drawn.
    virtual void deal_card(const PackDraw::Card& card) = 0;
};

}  // namespace game
