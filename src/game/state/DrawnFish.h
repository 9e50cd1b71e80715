#pragma once
// A fish as a card drew it, before it is in a tank.
#include <string>

#include "rules/Vocabulary.h"

namespace game {

struct DrawnFish {
    std::string type;  // the species ("Goldfish")
    FishColor color = FishColor::COMMON;
    Rarity rarity = Rarity::COMMON;
    PackSet pack_type = PackSet::FRESHWATER_FRIENDS;
    int alt_color = -1;  // the painted pattern, -1 for none
};

}  // namespace game
