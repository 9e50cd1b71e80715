// The shop of the game scene: opening it (enter, then the frame that lays out and
// collects its window for drawing), and a frame with the shop closed and open.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "interface/shop/Shop.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneTree.h"

namespace {

using bench::kFrame;

// The game scene as it starts, past its first frames.
game::Shop* start_game(gf::SceneTree& tree) {
    bench::start_game_scene(tree);
    return dynamic_cast<game::Shop*>(tree.find_first("Shop"));
}

void BM_ShopOpen(benchmark::State& state) {
    gf::SceneTree tree;
    game::Shop* shop = start_game(tree);
    gf::CanvasRenderer renderer;
    for (auto _ : state) {
        shop->enter();
        tree.step(kFrame);
        auto items = renderer.collect(tree.root());
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        shop->leave();
        for (int i = 0; i < 20; ++i) tree.step(kFrame);  // faded out and hidden
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMicrosecond);

// One frame of the quiet game scene with the shop closed (0) or open (1): a closed shop costs nothing.
void BM_GameFrameWithShop(benchmark::State& state) {
    gf::SceneTree tree;
    game::Shop* shop = start_game(tree);
    if (state.range(0)) shop->enter();
    for (int i = 0; i < 30; ++i) tree.step(kFrame);
    for (auto _ : state) tree.step(kFrame);
}
BENCHMARK(BM_GameFrameWithShop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
