#include "app/GamePackDraws.h"

#include "state/FishCosts.h"
#include "state/GameRandom.h"
#include "state/PackOdds.h"
#include "state/PlayerStats.h"

namespace game {

namespace {
// The odds of whichever game is in the tree when the draw asks: one adapter serves every
// scene a run builds, and a draw never holds odds that died with another scene.
class CurrentOdds : public DrawOdds {
public:
    int chance_of(FishColor tint) const override { return odds() ? odds()->chance_of(tint) : 0; }
    int cards_per_pack() const override { return odds() ? odds()->cards_per_pack() : 0; }
    int pity(FishColor tint) const override { return odds() ? odds()->pity(tint) : 0; }
    void set_pity(FishColor tint, int cards) override {
        if (PackOdds* o = odds()) o->set_pity(tint, cards);
    }

private:
    static PackOdds* odds() { return PackOdds::instance(); }
};
}  // namespace

int GamePackDraws::fish_per_pack() const {
    const PackOdds* o = PackOdds::instance();
    return o ? o->fish_per_pack : 4;
}

std::unique_ptr<PackDraw> GamePackDraws::make_draw(PackSet pack_type) {
    static CurrentOdds odds;
    FishCosts* costs = FishCosts::instance();
    PlayerStats* stats = PlayerStats::instance();
    if (!PackOdds::instance() || !costs || !stats) return nullptr;
    return std::make_unique<PackDraw>(pack_type, odds, costs->catalogue(), *stats, GameRandom::shared());
}

}  // namespace game
