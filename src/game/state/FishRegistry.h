#pragma once
// The player's record of species as a card asks it: seen on a card before, raised in a tint.
#include <string>

#include "rules/Vocabulary.h"

namespace game {

class FishRegistry {
public:
    virtual ~FishRegistry() = default;
    virtual bool is_fish_seen(const std::string& fish) const = 0;
    // Records the species as seen from now on.
    virtual void new_fish_seen(const std::string& fish) = 0;
    // Raised in any tint.
    virtual bool is_fish_unlocked(const std::string& fish) const = 0;
    virtual bool is_fish_unlocked(const std::string& fish, FishColor tint) const = 0;
};

}  // namespace game
