#pragma once
// The draw's odds and pity counters as Globals keeps them: its rare (painted), gold and void
// chances, its fish per pack and its two mercy timers.
#include "rules/DrawOdds.h"

namespace game {

class Globals;

class GlobalsDrawOdds : public DrawOdds {
public:
    explicit GlobalsDrawOdds(Globals& globals) : globals_(globals) {}

    int chance_of(FishColor tint) const override;
    int cards_per_pack() const override;
    int pity(FishColor tint) const override;
    // The gold counter through Globals' setter, which also updates the developer readout.
    void set_pity(FishColor tint, int cards) override;

private:
    Globals& globals_;
};

}  // namespace game
