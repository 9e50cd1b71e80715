#pragma once
// Where an opened pack puts its cards: the pack holder, which makes a fish card of each and
// adds it to its card row.
#include "rules/PackDraw.h"

namespace game {

class CardReceiver {
public:
    virtual ~CardReceiver() = default;
    // Makes the fish card of `card` and puts it at the end of the row at once, so that it
    // enters the scene and records its fish as seen before the next card is drawn.
    virtual void deal_card(const PackDraw::Card& card) = 0;
};

}  // namespace game
