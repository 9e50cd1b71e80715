#pragma once
// The text colours of the rarities, shared by the cards, the inspector and the popups.
#include "engine/core/Math.h"
#include "rules/Vocabulary.h"

namespace game {

class RarityColors {
public:
    static constexpr gf::Color rare{0x53 / 255.f, 0xac / 255.f, 0xf0 / 255.f};
    static constexpr gf::Color epic{1.f, 0.f, 1.f};
    static constexpr gf::Color legendary{0xff / 255.f, 0xd5 / 255.f, 0x41 / 255.f};
    static constexpr gf::Color mythic{0xdf / 255.f, 0x3e / 255.f, 0x23 / 255.f};

    // The text colour of a rarity; commons are white.
    static constexpr gf::Color of(Rarity rarity) {
        switch (rarity) {
            case Rarity::RARE: return rare;
            case Rarity::EPIC: return epic;
            case Rarity::LEGENDARY: return legendary;
            case Rarity::MYTHIC: return mythic;
            case Rarity::COMMON: break;
        }
        return {1, 1, 1, 1};
    }
};

}  // namespace game
