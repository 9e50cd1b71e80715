/*
 * Passes every draw to the engine's generator, wrapped once when shared is first called and reused
 * from then on.
 */
#include "state/GameRandom.h"

#include "engine/platform/Platform.h"

namespace game {

GameRandom& GameRandom::shared() {
    static GameRandom game(gf::rng());
    return game;
}

uint32_t GameRandom::randi() { return random_.randi(); }
double GameRandom::randf() { return random_.randf(); }
uint32_t GameRandom::below(uint32_t n) { return random_.below(n); }

}  // namespace game
