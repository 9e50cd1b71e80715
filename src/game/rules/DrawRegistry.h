#pragma once
// What the draw asks of the collection registry: which species the player has raised in
// which tint, and whether mythic fish and alternative painted pictures may be drawn yet.
#include <string>

#include "rules/Vocabulary.h"

namespace game {

class DrawRegistry {
public:
    virtual ~DrawRegistry() = default;
    virtual bool owns(const std::string& fish, FishColor tint) const = 0;
    // Every species of the set and rarity raised in that tint.
    virtual bool owns_all(PackSet set, Rarity rarity, FishColor tint) const = 0;
    virtual bool draws_mythics() const = 0;
    virtual bool draws_alt_paints() const = 0;
};

}  // namespace game
