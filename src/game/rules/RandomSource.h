#pragma once
// Where the rules take their random numbers from: the game hands in its one generator
// (state/GameRandom.h), a test may hand in its own.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform over all 32-bit values.
    virtual uint32_t randi() = 0;
    // Uniform in [0, 1], both ends included.
    virtual double randf() = 0;
    // Uniform below n (n > 0), without bias.
    virtual uint32_t below(uint32_t n) = 0;

    // Fisher-Yates shuffle, drawing as the engine's generator does for the same list.
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = below(uint32_t(i));
            std::swap(v[i - 1], v[j]);
        }
    }
};

}  // namespace game
