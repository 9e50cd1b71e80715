#pragma once
// What a stack of packs works with, handed to it by its holder right after it is made.
#include "rules/PackDraws.h"
#include "state/PointerFlags.h"
#include "world/HoverSounds.h"

namespace game {

struct PackServices {
    PackDraws& draws;
    PointerFlags& pointer;
    HoverSounds& sounds;
};

}  // namespace game
