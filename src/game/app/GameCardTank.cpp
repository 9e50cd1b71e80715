/*
 * Answers the cards' questions from the current tank and passes new fish on to Globals, looking
 * both singletons up on each call.
 */
#include "app/GameCardTank.h"

#include "state/Globals.h"
#include "world/Fish.h"
#include "world/Tank.h"

namespace game {

bool GameCardTank::has_water(WaterType water) const {
    const Tank* tank = Tank::instance();
    return tank && tank->water_type == water;
}

bool GameCardTank::is_full() const {
    const Tank* tank = Tank::instance();
    // No tank counts as full, so a caller that checks first adds nothing.
    return !tank || tank->is_full();
}

gf::Node2D* GameCardTank::add_fish_from_game(const PackDraw::Card& card) {
    Globals* g = Globals::instance();
    if (!g) return nullptr;
    return g->add_fish_from_game(card.fish, card.tint, card.rarity, card.pack_type, card.alt_painted_color);
}

}  // namespace game
