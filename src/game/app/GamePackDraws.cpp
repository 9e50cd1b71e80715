#include "app/GamePackDraws.h"

#include "state/FishCosts.h"
#include "state/GameRandom.h"
#include "state/Globals.h"
#include "state/GlobalsDrawOdds.h"
#include "state/PlayerStats.h"

namespace game {

namespace {
// The odds of whichever Globals is in the tree when the draw asks (draws outlive no scene,
// but one adapter serves every scene a run builds).
class CurrentGlobalsOdds : public DrawOdds {
public:
    int chance_of(FishColor tint) const override { return with([&](GlobalsDrawOdds& o) { return o.chance_of(tint); }); }
    int cards_per_pack() const override { return with([](GlobalsDrawOdds& o) { return o.cards_per_pack(); }); }
    int pity(FishColor tint) const override { return with([&](GlobalsDrawOdds& o) { return o.pity(tint); }); }
    void set_pity(FishColor tint, int cards) override {
        with([&](GlobalsDrawOdds& o) { o.set_pity(tint, cards); return 0; });
    }

private:
    template <class F>
    static int with(F f) {
        Globals* g = Globals::instance();
        if (!g) return 0;
        GlobalsDrawOdds odds(*g);
        return f(odds);
    }
};
}  // namespace

int GamePackDraws::fish_per_pack() const {
    const Globals* g = Globals::instance();
    return g ? g->fish_per_pack : 4;
}

std::unique_ptr<PackDraw> GamePackDraws::make_draw(PackSet pack_type) {
    static CurrentGlobalsOdds odds;
    FishCosts* costs = FishCosts::instance();
    PlayerStats* stats = PlayerStats::instance();
    if (!Globals::instance() || !costs || !stats) return nullptr;
    return std::make_unique<PackDraw>(pack_type, odds, costs->catalogue(), *stats, GameRandom::shared());
}

}  // namespace game
