#pragma once
// The cards' questions about the catalogue, answered by FishCosts.
#include "state/CatalogueLookup.h"

namespace game {

class CostsFishCatalogue : public CatalogueLookup {
public:
    bool has_fish(const std::string& fish) const override;
    double get_lifetime(const std::string& fish) const override;
};

}  // namespace game
