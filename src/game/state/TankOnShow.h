#pragma once
// What the game-wide objects ask of the tank on show: which tank it is and its income, how
// many decorations a tank holds, which of its objects are sold already, where loaded objects
// go and how a fish is made from its record, to empty it or make it new, and to put a drawn
// fish into it. The tank offers itself as Seam<TankOnShow>; without one no tank is on show,
// and nothing is written for it or rebuilt into it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "state/DrawnFish.h"

namespace gf {
class Node;
}

namespace game {

class Fish;

class TankOnShow {
public:
    virtual ~TankOnShow() = default;
    // 0 to 5.
    virtual int tank_id() const = 0;
    // The income of its fish, leaving out sold fish and fish being removed.
    virtual double fish_income() const = 0;
    // The most decorations a tank holds.
    virtual int decoration_capacity() const = 0;
    // An object of the tank sold and paid for already: it must not come back with the next
    // load, nor move to another tank.
    virtual bool is_sold(const gf::Node& object) const = 0;
    // Where loaded fish and decorations go unless their record names a place inside the tank.
    virtual gf::Node& fish_container() = 0;
    virtual gf::Node& decoration_container() = 0;
    // Whether a node lies inside the tank.
    virtual bool holds(const gf::Node& node) const = 0;
    // The fish of a tank record, of a species whose prefab exists: grown by its level and xp (the
    // time away added), placed as a loaded fish is, tinted as the record says and registered
    // when it is a new adult; not yet in the tank. Null when it cannot be made.
    virtual std::unique_ptr<gf::Node> make_fish(const nlohmann::ordered_json& record, const std::string& species) = 0;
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
