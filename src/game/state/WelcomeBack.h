#pragma once
// What the player is told on coming back to the game: the money the fish earned while it
// was closed, how long that was, and how many fish grew up meanwhile.
#include <cstdint>

#include "rules/Vocabulary.h"

namespace game {

struct WelcomeBack {
    Money earned = 0;
    bool full_week = false;     // the time away reached the one-week limit of the income
    int64_t seconds_away = -1;  // -1 when the time of saving could not be read
    int fish_grown = 0;

    bool worth_telling() const { return earned > 0 || fish_grown > 0; }
};

}  // namespace game
