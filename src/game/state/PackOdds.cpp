/*
 * Maps each tint the draw asks about to its chance and pity counter. Gold counts set through
 * set_pity emit mercy_timer_set, while the rainbow counter is a plain field that changes silently.
 */
#include "state/PackOdds.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "engine/platform/Platform.h"

namespace game {

void PackOdds::set_mercy_timer(int v) {
    mercy_timer_ = v;
    mercy_timer_set.emit(v);
}

int PackOdds::chance_of(FishColor tint) const {
    switch (tint) {
        case FishColor::PAINTED: return rare_chance;
        case FishColor::GOLD: return gold_chance;
        case FishColor::VOID: return void_chance;
        case FishColor::COMMON: break;
    }
    assert(!"a plain card has no chance of its own");
    return 0;
}

int PackOdds::pity(FishColor tint) const {
    assert((tint == FishColor::GOLD || tint == FishColor::VOID) && "only gold and rainbow cards have a pity counter");
    return tint == FishColor::VOID ? rainbow_mercy_timer : mercy_timer_;
}

void PackOdds::set_pity(FishColor tint, int cards) {
    assert((tint == FishColor::GOLD || tint == FishColor::VOID) && "only gold and rainbow cards have a pity counter");
    if (tint == FishColor::VOID) rainbow_mercy_timer = cards;
    else set_mercy_timer(cards);
}

void PackOdds::guarantee_early_gold() {
    int k = static_cast<int>(gf::rng().randi() % 3);
    // In 64 bits: the chances are script-settable fields and may be anything.
    const int64_t t = int64_t(gold_chance) * 2 - (int64_t(fish_per_pack) * 7 + 1 + k);
    // With the default fields, t is 1024 - 29 - k, so 995, 994 or 993. The clamp keeps the
    // narrowing to int in range for extreme field values. The member is written directly, so
    // mercy_timer_set stays quiet here.
    mercy_timer_ = int(std::clamp<int64_t>(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
