// The fish catalogue: the rows the catalogue keeps and the species prefabs registered from the
// same file must agree, and every species kept must answer the getters and samplers sanely.
#include <cmath>
#include <memory>

#include "world/FishPrefabs.h"
#include "world/Fish.h"
#include "state/FishCosts.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "FuzzSupport.h"

namespace {
std::filesystem::path g_res;
gf::SceneTree* g_tree = nullptr;
game::FishCosts* g_costs = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    // A resource folder of its own whose catalogue is the input; the rest is the built game's.
    g_res = fuzz::scratch_dir("catalogue");
    std::filesystem::create_directory_symlink(std::filesystem::path(fuzz::res_dir()) / "Sprites", g_res / "Sprites");
    std::filesystem::create_directories(g_res / "Data");
    std::filesystem::copy_file(std::filesystem::path(fuzz::res_dir()) / game::FISH_TUNING_PATH, g_res / game::FISH_TUNING_PATH);
    gf::set_res_root(g_res.string());
    g_tree = new gf::SceneTree();
    g_costs = g_tree->root()->add_child(std::make_unique<game::FishCosts>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::FishCosts;
    using game::Globals;
    const std::string text = fuzz::text_of(data, size);
    g_costs->load_catalogue(text);
    for (const std::string& name : g_costs->fish_in_file_order()) {
        fuzz::check(g_costs->has_fish(name), "a species in file order is not in the table", name);
        const double hours = g_costs->get_lifetime(name);
        fuzz::check(std::isfinite(hours) && hours >= 0, "a lifetime is not a finite number of hours", name);
        const auto set = g_costs->get_fish_set(name);
        const auto rarity = g_costs->get_rarity(name);
        fuzz::check(set >= 0 && set < game::enum_size<game::PackSet>, "a set out of range", name);
        fuzz::check(int(rarity) >= 0 && int(rarity) < game::enum_size<game::Rarity>, "a rarity out of range", name);
        (void)game::Helpers::get_fish_time_string(name);
        (void)g_costs->get_cost(set);
    }
    for (int s = 0; s < game::enum_size<game::PackSet>; ++s)
        for (int r = 0; r < game::enum_size<game::Rarity>; ++r) {
            const auto set = game::PackSet(s);
            const auto rarity = game::Rarity(r);
            const std::string one = g_costs->sample_fish_from_set_rarity(set, rarity);
            fuzz::check(one.empty() == g_costs->get_all_fish_from_set_rarity(set, rarity).empty(),
                        "a sample from an empty list, or none from a full one");
            (void)g_costs->sample_new_rainbow_from_set_rarity(set, rarity);
        }

    // The prefabs come from the same file: each one must be a species of the catalogue.
    fuzz::write_file(g_res / FishCosts::CATALOGUE_PATH, text);
    for (const std::string& path : gf::prefabs_in_folder("Fish")) gf::unregister_prefab(path);
    game::register_fish_prefabs();
    for (const std::string& path : gf::prefabs_in_folder("Fish")) {
        const std::string name = path.substr(5);
        fuzz::check(g_costs->has_fish(name), "a fish prefab for a row the catalogue refused", name);
        auto fish = gf::instantiate_as<game::Fish>(path);
        fuzz::check(fish != nullptr, "a fish prefab that makes no fish", name);
    }
    return 0;
}
