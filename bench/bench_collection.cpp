// The collection screen of the game scene: opening it (enter, then the frame that lays out
// and collects its 130 stickers for drawing), switching a view (every sticker redrawn in
// another tint, then that frame), and a frame with the collection closed and open.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "interface/collection/Collection.h"
#include "state/FishCosts.h"
#include "state/PlayerStats.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneTree.h"

namespace {

using bench::kFrame;

// The game scene as it starts, past its first frames, with half the fish seen and a quarter
// raised plain (one golden, so that every view is there), so that all three looks of a sticker
// are on show.
// The frames that loading the pictures of the other views ahead took go to `warmup_frames`.
game::Collection* start_game(gf::SceneTree& tree, int* warmup_frames = nullptr) {
    bench::start_game_scene(tree);
    auto* stats = game::PlayerStats::instance();
    const auto& fish = game::FishCosts::instance()->fish_in_file_order();
    for (size_t i = 0; i < fish.size(); i += 2) {
        stats->new_fish_seen(fish[i]);
        if (i % 4 == 0) stats->unlock_fish_and_check_novelty(fish[i], game::FishColor::COMMON);
    }
    stats->unlock_fish_and_check_novelty(fish[0], game::FishColor::GOLD);
    game::Collection* c = game::Collection::instance();
    int frames = 0;
    for (; c->pictures_to_preload() > 0 && frames < 100000; ++frames) tree.step(kFrame);
    if (warmup_frames) *warmup_frames = frames;
    return c;
}

void BM_CollectionOpen(benchmark::State& state) {
    gf::SceneTree tree;
    game::Collection* c = start_game(tree);
    gf::CanvasRenderer renderer;
    for (auto _ : state) {
        c->enter();
        tree.step(kFrame);
        auto items = renderer.collect(tree.root());
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        c->leave();
        for (int i = 0; i < 20; ++i) tree.step(kFrame);  // faded out and hidden
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CollectionOpen)->Unit(benchmark::kMicrosecond);

// A press on a tint button's work: every sticker in the next tint, then the frame that shows it.
void BM_CollectionSwitchView(benchmark::State& state) {
    gf::SceneTree tree;
    game::Collection* c = start_game(tree);
    c->enter();
    for (int i = 0; i < 30; ++i) tree.step(kFrame);
    // Each view seen once, as a player who has looked at them all.
    for (int t = 0; t < 4; ++t) {
        c->show_view(static_cast<game::FishColor>(t));
        tree.step(kFrame);
    }
    gf::CanvasRenderer renderer;
    int tint = 0;
    for (auto _ : state) {
        tint = (tint + 1) % 4;
        c->show_view(static_cast<game::FishColor>(tint));
        tree.step(kFrame);
        auto items = renderer.collect(tree.root());
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_CollectionSwitchView)->Unit(benchmark::kMicrosecond);

// One frame of the quiet game scene with the collection closed (0) or open (1).
void BM_GameFrameWithCollection(benchmark::State& state) {
    gf::SceneTree tree;
    game::Collection* c = start_game(tree);
    if (state.range(0)) c->enter();
    for (int i = 0; i < 30; ++i) tree.step(kFrame);
    for (auto _ : state) tree.step(kFrame);
}
BENCHMARK(BM_GameFrameWithCollection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The first switch to each view of a run, once the collection has loaded the pictures of the
// fish seen ahead. The counter "warmup_frames" is how many frames of the running game that
// loading was spread over (run it alone: a benchmark before it may have loaded them already).
void BM_CollectionFirstSwitchOfTheRun(benchmark::State& state) {
    gf::SceneTree tree;
    int frames = 0;
    game::Collection* c = start_game(tree, &frames);
    c->enter();
    for (int i = 0; i < 30; ++i) tree.step(kFrame);
    int tint = 0;
    for (auto _ : state) {
        tint = tint % 3 + 1;
        c->show_view(static_cast<game::FishColor>(tint));
        tree.step(kFrame);
    }
    state.counters["warmup_frames"] = frames;
}
BENCHMARK(BM_CollectionFirstSwitchOfTheRun)->Iterations(3)->Unit(benchmark::kMicrosecond);
}  // namespace
