// One frame of the running game scene, without drawing: input, processing, tweens,
// frame hooks and the end-of-frame work of a tree built the way the game starts.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameScene.h"
#include "state/FishCosts.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/audio/AudioServer.h"
#include "engine/ui/Gui.h"

namespace {

// The build's resource folder: build/res next to build/bench.
std::string res_dir() {
#ifdef GF_BENCH_RES_DIR
    return GF_BENCH_RES_DIR;
#else
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string("res") : (exe.parent_path().parent_path() / "res").string();
#endif
}

// A game scene as it starts; with `fish` fish of the first set swimming in the tank.
void run_frames(benchmark::State& state, int fish) {
    gf::set_res_root(res_dir());
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    gf::SceneTree tree;
    gf::install_gui(tree);
    game::build_game_scene(tree);
    auto* g = game::Globals::instance();
    const auto& species = game::FishCosts::instance()->fish_in_file_order();
    for (int i = 0; i < fish && !species.empty(); ++i)
        g->add_fish_from_game(species[i % 26], i % 9 == 0 ? game::FishColor::PAINTED : game::FishColor::COMMON,
                              game::FishCosts::instance()->get_rarity(species[i % 26]), game::PackSet::FRESHWATER_FRIENDS);
    // Income flowing, so the ledger and the counter move every frame.
    g->ledger().background_passive_income = 1234.5;
    for (int i = 0; i < 120; ++i) tree.step(1.0 / 60.0);  // past the start-up work of the first frames
    int64_t frame = 0;
    for (auto _ : state) {
        // Now and then an announced change, as purchases and sales make them.
        if (++frame % 120 == 0) g->ledger().set_money(g->ledger().money + 2500, true);
        tree.step(1.0 / 60.0);
    }
}

void BM_GameFrame(benchmark::State& state) { run_frames(state, 0); }
// A full small tank: 60 fish.
void BM_GameFrameFullTank(benchmark::State& state) { run_frames(state, 60); }
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameFullTank)->Unit(benchmark::kMicrosecond);

}  // namespace
