#pragma once
// The chances of the pack draw and its pity counters: one card in `rare_chance` is painted,
// one in `gold_chance` gold, one in `void_chance` rainbow, and a counter that reaches its
// chance forces the tint. No node: Globals owns the one of the game (its fields stay
// script-settable there) and offers it as Seam<PackOdds> while it is in the tree. The draw
// reads and moves them through the rules' DrawOdds.
#include "engine/core/Signal.h"
#include "rules/DrawOdds.h"
#include "state/Seam.h"

namespace game {

class PackOdds : public DrawOdds {
public:
    // The odds of the game, or null when there is none in the tree.
    static PackOdds* instance() { return Seam<PackOdds>::get(); }

    int rare_chance = 8;
    int gold_chance = 512;
    int void_chance = 8192;
    // Cards in a pack; the early gold is placed by it.
    int fish_per_pack = 4;
    // The rainbow pity counter.
    int rainbow_mercy_timer = 0;

    // The gold pity counter. Setting it from outside tells mercy_timer_set (the developer readout).
    int mercy_timer() const { return mercy_timer_; }
    void set_mercy_timer(int v);
    gf::Signal<int> mercy_timer_set;

    // The draw's view: PAINTED is the rare chance, GOLD and VOID have their own chance and counter.
    int chance_of(FishColor tint) const override;
    int cards_per_pack() const override { return fish_per_pack; }
    int pity(FishColor tint) const override;
    // The gold counter goes through set_mercy_timer, so the readout follows the draw too.
    void set_pity(FishColor tint, int cards) override;

    // Puts the first gold card of a new player at the 30th, 31st or 32nd card.
    void guarantee_early_gold();

private:
    int mercy_timer_ = 0;
};

}  // namespace game
