#pragma once
// What the cards ask of the catalogue of species.
#include <string>

namespace game {

class CatalogueLookup {
public:
    virtual ~CatalogueLookup() = default;
    virtual bool has_fish(const std::string& fish) const = 0;
    // Growth time of a species in hours; 0 for one the catalogue does not know.
    virtual double get_lifetime(const std::string& fish) const = 0;
};

}  // namespace game
