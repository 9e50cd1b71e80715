#pragma once
// The game scene as the benchmarks start it: the generated resources, no audio device,
// the whole game built into `tree` and run for `frames` frames.
#include "GameScene.h"
#include "engine/audio/AudioServer.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Gui.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

inline void start_game_scene(gf::SceneTree& tree, int frames = 120) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    gf::install_gui(tree);
    game::build_game_scene(tree);
    for (int i = 0; i < frames; ++i) tree.step(kFrame);
}

}  // namespace bench
