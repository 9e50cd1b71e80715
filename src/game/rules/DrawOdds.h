#pragma once
// The chances and pity counters a draw reads and moves. The game-wide state keeps them;
// the draw of a stack holds one for as long as the stack lasts.
#include "rules/Vocabulary.h"

namespace game {

class DrawOdds {
public:
    virtual ~DrawOdds() = default;
    // A card is PAINTED, GOLD or VOID with a chance of one in this many; below 1 it never is.
    virtual int chance_of(FishColor tint) const = 0;
    // The cards of one pack.
    virtual int cards_per_pack() const = 0;
    // The pity counter of GOLD or VOID: the cards since the last card of that tint.
    virtual int pity(FishColor tint) const = 0;
    virtual void set_pity(FishColor tint, int cards) = 0;
};

}  // namespace game
