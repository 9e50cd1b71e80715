#pragma once
// The adapters that answer the cards' and packs' services from today's game-wide objects.
// They hold nothing and look those objects up on each call, so one set serves every scene.
#include "app/CostsFishCatalogue.h"
#include "app/GameCardTank.h"
#include "app/GamePackDraws.h"
#include "app/InputPointerFlags.h"
#include "app/SfxHoverSounds.h"
#include "app/StatsFishRegistry.h"
#include "interface/packs/CardServices.h"
#include "interface/packs/PackServices.h"

namespace game {

class GameServices {
public:
    // The one set of adapters, alive for the whole run.
    static GameServices& get();

    CardServices cards() { return {tank_, pointer_, registry_, catalogue_}; }
    PackServices packs() { return {draws_, pointer_, sounds_}; }

private:
    GameCardTank tank_;
    InputPointerFlags pointer_;
    StatsFishRegistry registry_;
    CostsFishCatalogue catalogue_;
    GamePackDraws draws_;
    SfxHoverSounds sounds_;
};

}  // namespace game
