#include "state/DrawOdds.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/platform/Platform.h"

namespace game {

void DrawOdds::set_mercy_timer(int v) {
    mercy_timer_ = v;
    mercy_timer_set.emit(v);
}

void DrawOdds::guarantee_early_gold() {
    int k = static_cast<int>(gf::rng().randi() % 3);
    // In 64 bits: the chances are script-settable fields and may be anything.
    const int64_t t = int64_t(gold_chance) * 2 - (int64_t(fish_per_pack) * 7 + 1 + k);
    mercy_timer_ = int(std::clamp<int64_t>(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
