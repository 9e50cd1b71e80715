/*
 * Decides from the tank's room and water whether packs may be bought, why not, and how many at
 * most.
 */
#include "rules/PackPurchase.h"

#include <algorithm>

namespace game {

bool PackPurchase::conditions_met(const TankRoom& tank, WaterType pack_water, int fish_per_pack) {
    return tank.num_fishes <= tank.max_num_fishes - fish_per_pack && tank.water_type == pack_water;
}

std::string PackPurchase::failure_message(const TankRoom& tank, WaterType pack_water, int fish_per_pack) {
    // Water is tested first, so a full tank of the wrong water reports the water.
    if (tank.water_type != pack_water)
        return pack_water == WaterType::FRESHWATER ? "Requires a freshwater tank!" : "Requires a saltwater tank!";
    if (tank.num_fishes > tank.max_num_fishes - fish_per_pack) return "Tank is full!";
    return {};
}

Money PackPurchase::buy_max_count(Money money, Money cost, const TankRoom& tank, int fish_per_pack) {
    if (fish_per_pack <= 0) return 0;
    // With 23 free places and 4 fish per pack, room is 5; money 3,500 at cost 1,000 then limits
    // the count to 3.
    Money room = std::max(tank.max_num_fishes - tank.num_fishes, 0) / fish_per_pack;
    if (cost <= 0) return room;
    return std::max<Money>(std::min(money / cost, room), 0);
}

}  // namespace game
