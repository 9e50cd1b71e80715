// Decorations in the game scene: one frame with none, with three standing, with one of
// them selected (its panel shown) and with one following the pointer.
#include <benchmark/benchmark.h>

#include "world/Decoration.h"
#include "app/GameScene.h"
#include "world/Tank.h"
#include "engine/audio/AudioServer.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Gui.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// 0: no decorations; 1: three standing; 2: one of them selected; 3: one moving.
void BM_GameFrameWithDecorations(benchmark::State& state) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    gf::SceneTree tree;
    gf::install_gui(tree);
    game::build_game_scene(tree);
    for (int i = 0; i < 60; ++i) tree.step(kFrame);
    game::Tank* tank = game::Tank::instance();
    std::vector<game::Decoration*> all;
    if (state.range(0) > 0) {
        for (const char* name : {"Castle", "Kelp", "Shipwreck"}) {
            auto d = gf::instantiate_as<game::Decoration>(game::Decoration::PREFAB);
            d->set_display_name(name);
            all.push_back(tank->decorations()->add_child(std::move(d)));
            all.back()->set_position({400.0 + 500.0 * double(all.size() - 1), 890});
        }
    }
    if (state.range(0) == 2) all[1]->set_selected(true);
    if (state.range(0) == 3) all[1]->moving = true;
    for (int i = 0; i < 30; ++i) tree.step(kFrame);
    for (auto _ : state) tree.step(kFrame);
}
BENCHMARK(BM_GameFrameWithDecorations)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
