// Drawing one frame of the living tank (100 fish) through the SDL renderer into a 1920 x 1080
// picture in memory (SDL's software renderer: the CPU's share of the drawing), by day and at
// night with the lamp on, with the tints and lights folded into the cached background or each
// drawn as a pass of its own, and collecting the items to draw alone.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <SDL.h>

#include <memory>

#include "app/GameScene.h"
#include "world/Fish.h"
#include "world/Tank.h"
#include "world/DayNightDarkness.h"
#include "world/Lamp.h"
#include "state/Globals.h"
#include "engine/audio/AudioServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/SceneTree.h"

namespace {

// The tank of the aquarium benchmark: 100 fish, 20 of them schooling, two thirds adults.
std::unique_ptr<gf::SceneTree> living_tank() {
    auto tree = bench::start_aquarium_scene();
    const char* loners[] = {"Goldfish", "Betta", "Platy", "Swordtail", "Dwarf Gourami", "Blue Grass Guppy",
                            "Mystery Snail", "Angelfish"};
    for (int i = 0; i < 100; ++i) {
        std::string species = i < 20 ? (i % 2 ? "Neon Tetra" : "Zebra Danio") : loners[i % 8];
        game::Fish* f = game::Globals::instance()->add_fish_from_game(species, game::FishColor::COMMON, game::Rarity::COMMON,
                                                                      game::PackSet::FRESHWATER_FRIENDS, -1);
        if (i % 3) f->set_xp(10'000'000);
        f->set_position({100.0 + (i % 20) * 85.0, 200.0 + (i / 20) * 140.0});
    }
    for (int i = 0; i < 120; ++i) tree->step(1.0 / 60);
    return tree;
}

void BM_AquariumDraw(benchmark::State& state) {
    auto tree = living_tank();
    const bool night = state.range(0) != 0;
    if (auto* darkness = game::DayNightDarkness::instance()) darkness->set_percent_dark(night ? 1.0 : 0.0);
    game::Tank::instance()->lamp()->set_lamp_visible(night);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        gf::SdlRenderContext rc(r);
        gf::CanvasRenderer canvas;
        canvas.set_folding(state.range(1) != 0);
        auto frame = [&] {
            canvas.prepare(*tree);
            rc.begin_frame(tree->elapsed(), {0, 0, 0, 1}, canvas.canvas_covered());
            canvas.draw_prepared(rc);
            rc.end_frame();
        };
        frame();  // the pictures read and uploaded, the backdrop kept: not part of a frame's cost
        for (auto _ : state) frame();
        state.counters["items"] = double(canvas.collect(tree->root()).size());
        state.counters["bakes"] = double(rc.backdrop_bakes());
    }
    gf::Texture::forget_renderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    bench::end_aquarium_scene(tree);
}
BENCHMARK(BM_AquariumDraw)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"night", "folded"})->Unit(benchmark::kMillisecond);

void BM_AquariumCollect(benchmark::State& state) {
    auto tree = living_tank();
    gf::CanvasRenderer canvas;
    for (auto _ : state) benchmark::DoNotOptimize(canvas.collect(tree->root()).data());
    bench::end_aquarium_scene(tree);
}
BENCHMARK(BM_AquariumCollect)->Unit(benchmark::kMicrosecond);

}  // namespace
