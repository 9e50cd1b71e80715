// The species' swimming values and drawn lengths ("Data/Fish_Tuning.json"): the prefabs are made
// again from the input, and fish of the species it names swim in the tank for a second, as
// babies and as adults. Whatever the values, the fish stay at real positions near the tank.
#include <cmath>
#include <filesystem>

#include "world/FishPrefabs.h"
#include "world/Fish.h"
#include "world/Tank.h"
#include "state/FishCosts.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "engine/scene/Prefab.h"
#include "FuzzGame.h"

namespace fs = std::filesystem;

namespace {
fs::path g_tuning;
// Kept until the process ends: the game's objects outlive the engine's servers otherwise.
gf::SceneTree* g_tree = nullptr;

// The built game's resource folder with a tuning file of its own.
fs::path private_res_folder() {
    const fs::path built = fuzz::res_dir(), own = fuzz::scratch_dir("tuning_res");
    for (const auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "Data") fs::create_directory_symlink(e.path(), own / e.path().filename());
    fs::create_directories(own / "Data");
    for (const auto& e : fs::directory_iterator(built / "Data"))
        if (e.path().filename() != "Fish_Tuning.json") fs::create_symlink(e.path(), own / "Data" / e.path().filename());
    return own;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path res = private_res_folder();
    g_tuning = res / game::FISH_TUNING_PATH;
    fs::copy_file(fs::path(fuzz::res_dir()) / game::FISH_TUNING_PATH, g_tuning);
    fuzz::prepare_game(res.string());
    g_tree = fuzz::new_game().release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text_of(data, size);
    fuzz::write_file(g_tuning, text);
    game::register_fish_prefabs();
    auto* globals = game::Globals::instance();
    auto* tank = game::Tank::instance();
    auto* costs = game::FishCosts::instance();
    globals->clear_fish();
    g_tree->step(fuzz::kFrame);

    // The species the input names (a few), and always one plain one.
    std::vector<std::string> species{"Goldfish"};
    for (const std::string& name : costs->fish_in_file_order()) {
        if (species.size() >= 5) break;
        if (name != "Goldfish" && text.find("\"" + name + "\"") != std::string::npos) species.push_back(name);
    }
    int n = 0;
    for (const std::string& name : species)
        for (int level : {int(game::Fish::BABY), int(game::Fish::ADULT_ONE_STAR)}) {
            auto fish = gf::instantiate_as<game::Fish>("Fish/" + name);
            fuzz::check(fish != nullptr, "a species of the catalogue without its prefab", name);
            fish->set_position({200.0 + 300.0 * (n++ % 5), 500.0});
            fish->set_level(level);
            tank->fishes()->add_child(std::move(fish));
        }
    for (int frame = 0; frame < 60; ++frame) g_tree->step(fuzz::kFrame);
    game::GlobalClock::instance()->second_elapsed.emit();
    for (auto& c : tank->fishes()->children()) {
        auto* fish = dynamic_cast<game::Fish*>(c.get());
        if (!fish) continue;
        const gf::Vec2 p = fish->position();
        fuzz::check(std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < 1e5 && std::abs(p.y) < 1e5,
                    "a fish swam far out of the tank", fish->fish_name);
    }
    return 0;
}
