/*
 * Reads and writes the chances, pack size and pity counters directly in the Globals object given
 * at construction and keeps no copy, so each call sees the current values.
 */
#include "state/GlobalsDrawOdds.h"

#include <cassert>

#include "state/Globals.h"

namespace game {

int GlobalsDrawOdds::chance_of(FishColor tint) const {
    switch (tint) {
        case FishColor::PAINTED: return globals_.rare_chance;
        case FishColor::GOLD: return globals_.gold_chance;
        case FishColor::VOID: return globals_.void_chance;
        case FishColor::COMMON: break;
    }
    // The negated string literal is false, so the assert fires for a plain card; with asserts
    // compiled out the answer is 0.
    assert(!"a plain card has no chance of its own");
    return 0;
}

int GlobalsDrawOdds::cards_per_pack() const { return globals_.fish_per_pack; }

int GlobalsDrawOdds::pity(FishColor tint) const {
    assert((tint == FishColor::GOLD || tint == FishColor::VOID) && "only gold and rainbow cards have a pity counter");
    return tint == FishColor::VOID ? globals_.rainbow_mercy_timer : globals_.mercy_timer();
}

void GlobalsDrawOdds::set_pity(FishColor tint, int cards) {
    assert((tint == FishColor::GOLD || tint == FishColor::VOID) && "only gold and rainbow cards have a pity counter");
    // With asserts compiled out, every tint but VOID lands on the gold counter, as in pity().
    if (tint == FishColor::VOID) globals_.rainbow_mercy_timer = cards;
    else globals_.set_mercy_timer(cards);
}

}  // namespace game
