#pragma once
// What a fish card works with, handed in by whoever makes the card (the pack holder).
#include "state/CatalogueLookup.h"
#include "state/FishRegistry.h"
#include "state/PointerFlags.h"
#include "world/CardTank.h"

namespace game {

struct CardServices {
    CardTank& tank;
    PointerFlags& pointer;
    FishRegistry& registry;
    const CatalogueLookup& catalogue;
};

}  // namespace game
