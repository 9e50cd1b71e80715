#pragma once
// What the shop sells besides tanks and food: the lamp lights, gravels and
// decorations with their prices, and the rows in which the pack items stand; prices
// are in cents. Read once from its file by state/ShopCatalogueFile.
#include <string>
#include <vector>

#include "rules/Vocabulary.h"
#include "engine/core/Math.h"

namespace game {

struct ShopCatalogue {
    static constexpr const char* DEFAULT_LIGHT = "Bright White";
    static constexpr const char* DEFAULT_GRAVEL = "Ocean Floor";

    struct Light {
        std::string name;
        gf::Color color{1, 1, 1, 1};
        double energy = 1.0;
        Money cost = 0;
        bool rainbow = false;  // the light whose equipping switches the tank's lamp to its colour cycle
    };
    struct Gravel {
        std::string name;
        Money cost = 0;
    };
    // A kind of decoration; its picture is "Sprites/Decorations/{name}.png".
    struct Decoration {
        std::string name;
        Money cost = 0;
    };

    std::vector<Light> lights;
    std::vector<Gravel> gravels;
    // In shop order; kinds without a picture are left out.
    std::vector<Decoration> decorations;
    // Pack sets by row; the first item of the first row is the Freshwater Friends pack.
    std::vector<std::vector<PackSet>> pack_rows;

    // The two free defaults and the five packs in one row.
    static ShopCatalogue fallback();
    // Puts the free defaults first when they are missing (a reset unlocks and equips them), and the
    // Freshwater Friends pack first in the first row (the item the tutorial points at).
    void keep_defaults();
};

}  // namespace game
