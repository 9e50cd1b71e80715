// The tank menu of the game scene with 100 fish in the tank: opening it (its rows rebuilt and
// sorted, then the frame that lays out and collects the window for drawing; the rows kept for
// their fish, or all made anew as after a change of tank), and the work of
// one tick of the one-second clock with the menu open (every row's growth bar and the income
// line rewritten, then laid out), against the same tick with the menu closed.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameScene.h"
#include "world/Fish.h"
#include "world/Tank.h"
#include "interface/inspector/HorizontalFishHighlight.h"
#include "interface/tankmenu/TankMenu.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "engine/audio/AudioServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Gui.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFish = 100;


// The game scene past its first frames, on a new game, with 100 fish of mixed species, tints and ages.
game::TankMenu* start_game(gf::SceneTree& tree) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::AudioServer::get().init(false);
    gf::rng().pin_seed(7);
    game::register_game_scenes();
    gf::install_gui(tree);
    game::build_game_scene(tree);
    for (int i = 0; i < 10; ++i) tree.step(kFrame);
    auto* g = game::Globals::instance();
    game::Tank::instance()->set_max_num_fishes(kFish);
    const char* species[] = {"Goldfish", "Neon Tetra", "Goldfish", "Neon Tetra"};
    for (int i = 0; i < kFish; ++i) {
        game::Fish* f = g->add_fish_from_game(species[i % 4], game::FishColor(i % 4), game::Rarity(i % 5),
                                              game::PackSet::FRESHWATER_FRIENDS);
        if (i % 2) f->set_xp(10'000'000);  // half of them adults
    }
    for (int i = 0; i < 70; ++i) tree.step(kFrame);
    return dynamic_cast<game::TankMenu*>(tree.find_first("TankMenu"));
}

// Opening the menu with 100 fish: the rows updated, sorted and filtered, the first frame laid out
// and collected. With `new_rows` every row is made anew (as after a change of tank, whose fish
// are all new): the old rows are gone before the rebuild.
void open_tank_menu(benchmark::State& state, bool new_rows) {
    bench::DataFolder data("tank_menu");
    gf::SceneTree tree;
    game::TankMenu* menu = start_game(tree);
    gf::CanvasRenderer renderer;
    for (auto _ : state) {
        if (new_rows) {
            state.PauseTiming();
            for (auto* r : menu->rows()) r->queue_free();
            tree.step(kFrame);
            state.ResumeTiming();
        }
        menu->update();
        menu->open();
        tree.step(kFrame);
        auto items = renderer.collect(tree.root());
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        menu->close();
        for (int i = 0; i < 20; ++i) tree.step(kFrame);  // the old rows gone, the window hidden
        state.ResumeTiming();
    }
    state.counters["rows"] = double(menu->rows().size());
}

void BM_TankMenuOpen100Fish(benchmark::State& state) { open_tank_menu(state, false); }
BENCHMARK(BM_TankMenuOpen100Fish)->Unit(benchmark::kMillisecond);

void BM_TankMenuOpen100FishNewRows(benchmark::State& state) { open_tank_menu(state, true); }
BENCHMARK(BM_TankMenuOpen100FishNewRows)->Unit(benchmark::kMillisecond);

// The parts of opening: building the rows alone (0), opening with the rows built (1), and for
// comparison the frame of the game with its 100 fish and the menu closed (2).
void BM_TankMenuOpenParts(benchmark::State& state) {
    bench::DataFolder data("tank_menu");
    gf::SceneTree tree;
    game::TankMenu* menu = start_game(tree);
    gf::CanvasRenderer renderer;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            menu->update();
        } else if (state.range(0) == 2) {
            tree.step(kFrame);
            auto items = renderer.collect(tree.root());
            benchmark::DoNotOptimize(items.data());
        } else {
            menu->open();
            tree.step(kFrame);
            auto items = renderer.collect(tree.root());
            benchmark::DoNotOptimize(items.data());
        }
        state.PauseTiming();
        menu->close();
        for (int i = 0; i < 20; ++i) tree.step(kFrame);
        if (state.range(0) == 1) menu->update();
        for (int i = 0; i < 2; ++i) tree.step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TankMenuOpenParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The rows' and the menu's part of one clock tick (the fish's own ageing left out): the menu
// open (1) or closed (0), then the layout of what changed.
void BM_TankMenuSecondRefresh100Rows(benchmark::State& state) {
    bench::DataFolder data("tank_menu");
    gf::SceneTree tree;
    game::TankMenu* menu = start_game(tree);
    if (state.range(0)) menu->open();
    for (int i = 0; i < 30; ++i) tree.step(kFrame);
    gf::Gui* gui = gf::Gui::of(&tree);
    std::vector<game::Fish*> fish;
    for (const auto& c : game::Tank::instance()->fishes()->children()) fish.push_back(dynamic_cast<game::Fish*>(c.get()));
    for (auto _ : state) {
        state.PauseTiming();
        for (game::Fish* f : fish) f->set_xp(f->xp() + 1);  // a second older: the babies' bars move
        state.ResumeTiming();
        menu->refresh_second();
        gui->layout();
    }
}
BENCHMARK(BM_TankMenuSecondRefresh100Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
