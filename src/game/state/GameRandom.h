#pragma once
// The engine's generator as the rules' random source: the game hands its one generator to
// the rules through this, so that they draw the very numbers the engine would.
#include <cstdint>

#include "rules/RandomSource.h"

namespace gf {
class Random;
}

namespace game {

class GameRandom : public RandomSource {
public:
    explicit GameRandom(gf::Random& random) : random_(random) {}

    // The game's one generator.
    static GameRandom& shared();

    uint32_t randi() override;
    double randf() override;
    uint32_t below(uint32_t n) override;

private:
    gf::Random& random_;
};

}  // namespace game
