// One frame of the living tank: 100 fish (20 of them schooling) and 32 pellets falling.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameScene.h"
#include "Objects/Fish.h"
#include "Objects/FoodParent.h"
#include "core/Globals.h"
#include "engine/scene/Area2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneTree.h"
#include "engine/audio/AudioServer.h"

namespace {

void BM_AquariumFrame(benchmark::State& state) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(1'700'000'000.0));
    gf::rng().pin_seed(7);
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    auto tree = std::make_unique<gf::SceneTree>();
    gf::Area2D::install(*tree);
    game::build_game_scene(*tree);
    tree->step(1.0 / 60);
    auto* globals = game::Globals::instance();
    const char* loners[] = {"Goldfish", "Betta", "Platy", "Swordtail", "Dwarf Gourami", "Blue Grass Guppy",
                            "Mystery Snail", "Angelfish"};
    for (int i = 0; i < 100; ++i) {
        std::string species = i < 20 ? (i % 2 ? "Neon Tetra" : "Zebra Danio") : loners[i % 8];
        game::Fish* f = globals->add_fish_from_game(species, game::Globals::COMMON, game::Rarity::COMMON,
                                                      game::Globals::FRESHWATER_FRIENDS, -1);
        if (i % 3) f->set_xp(10'000'000);  // two thirds adults, the rest babies that eat
        f->set_position({100.0 + (i % 20) * 85.0, 200.0 + (i / 20) * 140.0});
    }
    auto* food = game::FoodParent::instance();
    for (int i = 0; i < 120; ++i) tree->step(1.0 / 60);
    int k = 0;
    for (auto _ : state) {
        // Keep all 32 pellets in the water.
        while (food->num_active() < 32) {
            food->add_food({60.0 + (k % 30) * 60.0, 250.0 + (k % 5) * 120.0});
            ++k;
        }
        tree->step(1.0 / 60);
    }
    state.counters["pellets"] = food->num_active();
    tree.reset();
    gf::set_wall_clock(nullptr);
    gf::rng().pin_seed(std::nullopt);
}
BENCHMARK(BM_AquariumFrame)->Unit(benchmark::kMicrosecond);

// The drawing list of a full tank of mixed sizes: 100 fish that draw by their size (small in
// front), so the renderer orders the tank's swimmers on every frame.
void BM_TankDrawList(benchmark::State& state) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(1'700'000'000.0));
    gf::rng().pin_seed(7);
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    auto tree = std::make_unique<gf::SceneTree>();
    gf::Area2D::install(*tree);
    game::build_game_scene(*tree);
    tree->step(1.0 / 60);
    auto* globals = game::Globals::instance();
    const char* kinds[] = {"Neon Tetra", "Goldfish", "Koi", "Arowana", "Betta", "Angelfish", "Platy", "Discus"};
    for (int i = 0; i < 100; ++i) {
        game::Fish* f = globals->add_fish_from_game(kinds[i % 8], game::Globals::COMMON, game::Rarity::COMMON,
                                                      game::Globals::FRESHWATER_FRIENDS, -1);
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
    tree.reset();
    gf::set_wall_clock(nullptr);
    gf::rng().pin_seed(std::nullopt);
}
BENCHMARK(BM_TankDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
