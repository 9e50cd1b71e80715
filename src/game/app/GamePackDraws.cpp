#include "app/GamePackDraws.h"

#include "state/FishCosts.h"
#include "state/Globals.h"
#include "state/PlayerStats.h"

namespace game {

int GamePackDraws::fish_per_pack() const {
    const Globals* g = Globals::instance();
    return g ? g->fish_per_pack : 4;
}

std::unique_ptr<PackDraw> GamePackDraws::make_draw(PackSet pack_type) {
    Globals* g = Globals::instance();
    FishCosts* costs = FishCosts::instance();
    PlayerStats* stats = PlayerStats::instance();
    if (!g || !costs || !stats) return nullptr;
    return std::make_unique<PackDraw>(pack_type, *g, *costs, *stats);
}

}  // namespace game
