#pragma once
// What the game-wide objects ask of the tank on show: its number and income, to empty it or
// make it new, and to put a drawn fish into it. The tank offers itself as Seam<TankOnShow>;
// without one there is no tank to ask.
#include <string>

#include "state/DrawnFish.h"

namespace game {

class Fish;

class TankOnShow {
public:
    virtual ~TankOnShow() = default;
    virtual int tank_id() const = 0;
    // The income of its fish, leaving out sold fish and fish being removed.
    virtual double fish_income() const = 0;
    // Every fish, or every decoration, leaves at the end of the frame.
    virtual void clear_fish() = 0;
    virtual void clear_decorations() = 0;
    // Empties it and gives it the cosmetics and capacity of a new tank; with reset_cards,
    // the cards waiting in the pack holder go too.
    virtual void reset_to_new(bool reset_cards) = 0;
    // A new baby of the card, at a random spot near the bottom; null when the species has no prefab.
    virtual Fish* add_baby(const DrawnFish& card) = 0;
    // The node path of one of its fish, for scripts.
    virtual std::string fish_path(const Fish& fish) const = 0;
};

}  // namespace game
