#pragma once
// The rules by which a pack item of the shop sells packs into the tank on screen:
// room for every fish of a pack, the water of its set, how many packs "buy max"
// takes and the message of a refused purchase.
#include <string>

#include "rules/Vocabulary.h"

namespace game {

class PackPurchase {
public:
    // What a pack item reads from the tank on screen.
    struct TankRoom {
        int num_fishes = 0;  // fish in the tank plus those waiting in the pack holder
        int max_num_fishes = 0;
        WaterType water_type = WaterType::FRESHWATER;
    };

    // Room for all fish of one more pack, and the pack's water.
    static bool conditions_met(const TankRoom& tank, WaterType pack_water, int fish_per_pack);
    // The text shown when the conditions fail ("Requires a saltwater tank!", "Tank is full!");
    // empty when they hold.
    static std::string failure_message(const TankRoom& tank, WaterType pack_water, int fish_per_pack);
    // The packs that both the money pays for and the room holds; never below 0.
    static Money buy_max_count(Money money, Money cost, const TankRoom& tank, int fish_per_pack);
};

}  // namespace game
