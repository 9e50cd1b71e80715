#pragma once
// The game scene as the benchmarks start it: the generated resources, no audio device,
// the whole game built into `tree` and run for `frames` frames.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameScene.h"
#include "engine/audio/AudioServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Area2D.h"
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

// A fresh data folder for one benchmark's games, so that a tank saved by an earlier run never
// comes back in this one; removed afterwards.
class DataFolder {
public:
    explicit DataFolder(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("gf_bench_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        gf::userdata::set_root_override(dir_.string());
    }
    ~DataFolder() {
        gf::userdata::set_root_override("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The game scene of the aquarium benchmarks, after its first frame: a fake wall clock, the
// random generator pinned, overlap areas installed and no interface layer. The caller
// gives the clock and the generator back (end_aquarium_scene) when done.
inline std::unique_ptr<gf::SceneTree> start_aquarium_scene() {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(1'700'000'000.0));
    gf::rng().pin_seed(7);
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    auto tree = std::make_unique<gf::SceneTree>();
    gf::Area2D::install(*tree);
    game::build_game_scene(*tree);
    tree->step(kFrame);
    return tree;
}

inline void end_aquarium_scene(std::unique_ptr<gf::SceneTree>& tree) {
    tree.reset();
    gf::set_wall_clock(nullptr);
    gf::rng().pin_seed(std::nullopt);
}

}  // namespace bench
