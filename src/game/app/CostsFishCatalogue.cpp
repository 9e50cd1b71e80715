/*
 * Forwards each question to the FishCosts singleton, looked up anew on every call; without one, no
 * fish is known and lifetimes are 0.
 */
#include "app/CostsFishCatalogue.h"

#include "state/FishCosts.h"

namespace game {

bool CostsFishCatalogue::has_fish(const std::string& fish) const {
    const FishCosts* fc = FishCosts::instance();
    return fc && fc->has_fish(fish);
}

double CostsFishCatalogue::get_lifetime(const std::string& fish) const {
    const FishCosts* fc = FishCosts::instance();
    return fc ? fc->get_lifetime(fish) : 0.0;
}

}  // namespace game
