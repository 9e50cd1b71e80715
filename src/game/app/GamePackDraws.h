#pragma once
// The packs' draws over Globals' pack size and pity counters, the catalogue and the player's record.
#include "rules/PackDraws.h"

namespace game {

class GamePackDraws : public PackDraws {
public:
    int fish_per_pack() const override;
    std::unique_ptr<PackDraw> make_draw(PackSet pack_type) override;
};

}  // namespace game
