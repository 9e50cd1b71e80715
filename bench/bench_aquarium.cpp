// One frame of the living tank: 100 fish (20 of them schooling) and 32 pellets falling.
// Counters: heap allocations per frame over all frames, and over the steady frames: those in
// which no pellet was dropped, the autosave did not run, no node entered or left the tree (no
// pellet eaten, no label made or removed) and no fish grew up in the second before.
// With GF_BENCH_ALLOC_TRACE set, the call stacks of the allocations made in steady frames (=all:
// in every frame) are written to stderr (addresses in the binary: resolve them with addr2line -f -C -i -e).
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocCounter.h"

#include "app/GameScene.h"
#include "app/Main.h"
#include "world/Fish.h"
#include "world/FoodParent.h"
#include "state/Globals.h"
#include "state/SaveLoadHandler.h"
#include "engine/scene/Area2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneTree.h"
#include "engine/audio/AudioServer.h"

namespace {

void BM_AquariumFrame(benchmark::State& state) {
    bench::DataFolder data("aquarium");
    auto tree = bench::start_aquarium_scene();
    auto* globals = game::Globals::instance();
    const char* loners[] = {"Goldfish", "Betta", "Platy", "Swordtail", "Dwarf Gourami", "Blue Grass Guppy",
                            "Mystery Snail", "Angelfish"};
    // The last frame in which a fish grew up; its growing animation runs for a second after.
    uint64_t last_growth = 0;
    for (int i = 0; i < 100; ++i) {
        std::string species = i < 20 ? (i % 2 ? "Neon Tetra" : "Zebra Danio") : loners[i % 8];
        game::Fish* f = globals->add_fish_from_game(species, game::FishColor::COMMON, game::Rarity::COMMON,
                                                      game::PackSet::FRESHWATER_FRIENDS, -1);
        f->evolved.connect(nullptr, "bench", [&](game::Fish*) { last_growth = tree->frame_count(); });
        if (i % 3) f->set_xp(10'000'000);  // two thirds adults, the rest babies that eat
        f->set_position({100.0 + (i % 20) * 85.0, 200.0 + (i / 20) * 140.0});
    }
    // The game's own autosave, counted: a frame that saves the game is no steady frame.
    uint64_t saves = 0;
    game::Main::instance()->set_autosave_action([&saves] {
        ++saves;
        if (game::SaveLoadHandler* slh = game::SaveLoadHandler::instance()) slh->save_game();
    });
    auto* food = game::FoodParent::instance();
    int k = 0;
    // Keeps all 32 pellets in the water; true when one had to be dropped.
    auto top_up = [&] {
        bool dropped = false;
        while (food->num_active() < 32) {
            food->add_food({60.0 + (k % 30) * 60.0, 250.0 + (k % 5) * 120.0});
            ++k;
            dropped = true;
        }
        return dropped;
    };
    for (int i = 0; i < 120; ++i) tree->step(1.0 / 60);
    // Half a minute of feeding: every pellet dropped and eaten many times, every list at its working size.
    for (int i = 0; i < 1800; ++i) {
        top_up();
        tree->step(1.0 / 60);
    }
    uint64_t all_allocs = 0, steady_allocs = 0, steady_frames = 0;
    const char* trace_env = std::getenv("GF_BENCH_ALLOC_TRACE");
    const bool trace = trace_env != nullptr;
    const bool trace_all = trace && std::string(trace_env) == "all";  // the other frames too
    for (auto _ : state) {
        if (trace) bench::trace_allocations(true);
        const uint64_t before = bench::heap_allocations();
        const uint64_t nodes_before = tree->nodes_entered() + tree->nodes_exited();
        const uint64_t saves_before = saves;
        const bool dropped = top_up();
        tree->step(1.0 / 60);
        const uint64_t made = bench::heap_allocations() - before;
        all_allocs += made;
        // Steady: the player dropped no pellet and no node came or went (no pellet eaten, no label).
        const bool growing = tree->frame_count() <= last_growth + 61;
        if (!dropped && !growing && saves == saves_before &&
            tree->nodes_entered() + tree->nodes_exited() == nodes_before) {
            steady_allocs += made;
            ++steady_frames;
            if (trace && made) bench::print_traces();
        } else if (trace_all && made) {
            bench::print_traces();
        }
        if (trace) bench::trace_allocations(false);
    }
    state.counters["pellets"] = food->num_active();
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = frames > 0 ? double(all_allocs) / frames : 0.0;
    state.counters["steady_frames_pct"] = frames > 0 ? 100.0 * double(steady_frames) / frames : 0.0;
    state.counters["steady_allocs_per_frame"] = steady_frames ? double(steady_allocs) / double(steady_frames) : 0.0;
    bench::end_aquarium_scene(tree);
}
// GF_BENCH_FRAMES=N runs exactly N measured frames, once: two runs of different N under
// callgrind give the instructions of one frame without the set-up.
const auto* const aquarium_frame = [] {
    auto* b = benchmark::RegisterBenchmark("BM_AquariumFrame", BM_AquariumFrame)->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("GF_BENCH_FRAMES")) b->Iterations(std::max(1, std::atoi(n)));
    return b;
}();

// The drawing list of a full tank of mixed sizes: 100 fish that draw by their size (small in
// front), so the renderer orders the tank's swimmers on every frame.
void BM_TankDrawList(benchmark::State& state) {
    auto tree = bench::start_aquarium_scene();
    auto* globals = game::Globals::instance();
    const char* kinds[] = {"Neon Tetra", "Goldfish", "Koi", "Arowana", "Betta", "Angelfish", "Platy", "Discus"};
    for (int i = 0; i < 100; ++i) {
        game::Fish* f = globals->add_fish_from_game(kinds[i % 8], game::FishColor::COMMON, game::Rarity::COMMON,
                                                      game::PackSet::FRESHWATER_FRIENDS, -1);
        f->set_position({100.0 + (i % 20) * 85.0, 200.0 + (i / 20) * 140.0});
    }
    tree->step(1.0 / 60);
    gf::CanvasRenderer r;
    size_t items = 0;
    for (auto _ : state) {
        auto list = r.collect(tree->root());
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = double(items);
    bench::end_aquarium_scene(tree);
}
BENCHMARK(BM_TankDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
