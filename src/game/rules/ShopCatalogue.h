#pragma once
// What the shop sells besides tanks and food: the lamp lights, gravels and
// decorations with their prices, and the rows in which the pack items stand. Read
// once from "Data/Shop_Items.json"; prices are in cents.
#include <string>
#include <vector>

#include "state/Globals.h"
#include "engine/core/Math.h"

namespace game {

struct ShopCatalogue {
    static constexpr const char* PATH = "Data/Shop_Items.json";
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

    // Reads the packaged file; a missing or unreadable one gives the free defaults and every pack (with a log line).
    static ShopCatalogue load(const std::string& path = PATH);
    // Reads the text of such a file. Entries without a name, with a negative price, a repeated name or
    // an unknown set are left out with a log line; the free defaults are put first when missing, and
    // set 0 first when the rows do not start with it.
    static ShopCatalogue parse(const std::string& text);
    // The two free defaults and the five packs in one row.
    static ShopCatalogue fallback();
};

}  // namespace game
