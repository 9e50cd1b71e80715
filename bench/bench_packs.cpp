// Opening one pack: the stack rolls and the draw of its four cards, with an empty collection
// and with every species owned in every tint (gold climbs, rainbow searches, painted colours).
#include <benchmark/benchmark.h>

#include <memory>

#include "UI/PackDraw.h"
#include "core/FishCosts.h"
#include "core/Globals.h"
#include "core/PlayerStats.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"

namespace {

void BM_OpenPack(benchmark::State& state) {
    const bool everything_owned = state.range(0) != 0;
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::rng().pin_seed(11);
    auto tree = std::make_unique<gf::SceneTree>();
    auto* costs = tree->root()->add_child(std::make_unique<game::FishCosts>());
    auto* globals = tree->root()->add_child(std::make_unique<game::Globals>());
    auto* stats = tree->root()->add_child(std::make_unique<game::PlayerStats>());
    if (everything_owned)
        for (const auto& name : costs->fish_in_file_order())
            for (int tint = game::Globals::COMMON; tint <= game::Globals::VOID; ++tint)
                stats->unlock_fish_and_check_novelty(name, game::Globals::FishColor(tint));
    game::PackDraw stack(game::Globals::TROPICAL, *globals, *costs, *stats);
    for (auto _ : state) {
        stack.roll_stack();
        benchmark::DoNotOptimize(stack.open());
    }
    state.SetItemsProcessed(state.iterations() * stack.fish_per_pack());
    tree.reset();
    gf::rng().pin_seed(std::nullopt);
}
BENCHMARK(BM_OpenPack)->Arg(0)->Arg(1)->ArgName("everything_owned")->Unit(benchmark::kNanosecond);

}  // namespace
