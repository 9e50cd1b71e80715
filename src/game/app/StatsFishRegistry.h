#pragma once
// The cards' questions about species, answered by the player statistics.
#include "state/FishRegistry.h"

namespace game {

class StatsFishRegistry : public FishRegistry {
public:
    bool is_fish_seen(const std::string& fish) const override;
    void new_fish_seen(const std::string& fish) override;
    bool is_fish_unlocked(const std::string& fish) const override;
    bool is_fish_unlocked(const std::string& fish, FishColor tint) const override;
};

}  // namespace game
