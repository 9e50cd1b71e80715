#pragma once
// The goldfish: a plain fish whose adults, after thirty days, show their ancient picture.
#include "world/Fish.h"

namespace game {

class Goldfish : public Fish {
    GF_CLASS(Goldfish, Fish)
public:
    static constexpr int64_t ANCIENT_XP = 2592000;  // 30 days of age
    std::string picture_path() const override;
};

// The viperfish has a class of its own and behaves as every other fish.
class Viperfish : public Fish {
    GF_CLASS(Viperfish, Fish)
};

}  // namespace game
