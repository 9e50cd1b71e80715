#pragma once
// Where stacks of packs get their draws, and how many cards a pack gives now.
#include <memory>

#include "rules/PackDraw.h"

namespace game {

class PackDraws {
public:
    virtual ~PackDraws() = default;
    virtual int fish_per_pack() const = 0;
    // The draw of a new stack of `pack_type`, no roll made yet; null when the game cannot draw.
    virtual std::unique_ptr<PackDraw> make_draw(PackSet pack_type) = 0;
};

}  // namespace game
