#pragma once
// The game scene for the fuzz targets that need the running game: built once per process on a
// data folder of its own, with a fake clock, a pinned random generator and no sound device.
#include <memory>

#include "app/GameScene.h"
#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "FuzzSupport.h"

namespace fuzz {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartTime = 1'700'000'000.0;

// Everything the game needs before its scene is built; the resource folder is `res` (the built
// game's when empty).
inline void prepare_game(const std::string& res = {}) {
    quiet_log();
    headless_environment();
    gf::set_res_root(res.empty() ? res_dir() : res);
    gf::userdata::set_root_override(scratch_dir("data").string());
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(kStartTime));
    gf::rng().pin_seed(1234);
    gf::set_url_opener([](const std::string&) { return true; });
    gf::AudioServer::get().init(false);
    gf::Input::instance().release_all();
    game::register_game_scenes();
    gf::TranslationServer::get().set_locale("en");
}

// A new game scene in a new tree.
inline std::unique_ptr<gf::SceneTree> new_game() {
    auto tree = std::make_unique<gf::SceneTree>();
    game::build_game_scene(*tree);
    tree->step(kFrame);
    return tree;
}

}  // namespace fuzz
