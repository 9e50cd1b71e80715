/*
 * Turns the catalogue file into prefabs, one factory for each named row. The tuning file is parsed
 * first into a JSON object that the factories share; a factory then picks the class by name, names
 * the fish and lays its tuning entry over the defaults. A species without an entry, or a tuning
 * file that can't be read, still gives a fish with default values.
 */
#include "Fish/FishPrefabs.h"

#include <memory>

#include "Fish/Goldfish.h"
#include "core/FishCosts.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {

// A missing or null key leaves `out` as it was, so a tuning entry needs to list only what differs
// from the defaults.
template <class T>
void read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

std::vector<std::string> catalogue_names() {
    std::vector<std::string> names;
    auto text = gf::read_res_file(FishCosts::CATALOGUE_PATH);
    if (!text) return names;
    size_t pos = 0;
    FishCosts::read_csv_record(*text, pos);  // header
    // The loop ends because each read moves `pos` past the record it took; rows with an empty
    // first field are skipped.
    while (pos < text->size()) {
        auto fields = FishCosts::read_csv_record(*text, pos);
        if (!fields.empty() && !fields[0].empty()) names.push_back(fields[0]);
    }
    return names;
}

}  // namespace

void apply_fish_tuning(Fish& f, const nlohmann::json& t) {
    if (!t.is_object()) return;
    read(t, "friction", f.friction);
    read(t, "horizontal_bias", f.horizontal_bias);
    read(t, "mean_swim_time", f.mean_swim_time);
    read(t, "var_swim_time", f.var_swim_time);
    read(t, "accel_speed", f.accel_speed);
    read(t, "accel_duration", f.accel_duration);
    read(t, "max_speed", f.max_speed);
    read(t, "snail", f.snail);
    read(t, "schooling", f.schooling);
    read(t, "top_dweller", f.top_dweller);
    read(t, "bottom_dweller", f.bottom_dweller);
    read(t, "display_length", f.display_length);
    // Comes after the reads so that it works with the new display_length.
    f.apply_display_length();
    // Snails keep behind the other fish.
    if (f.snail) f.set_z_index(-1);
}

int register_fish_prefabs() {
    auto shared = std::make_shared<nlohmann::json>(nlohmann::json::object());
    if (auto text = gf::read_res_file(FISH_TUNING_PATH)) {
        // With exceptions off, bad JSON gives a discarded value, which is not an object, so
        // `shared` stays empty.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_object()) *shared = std::move(parsed);
        else gf::log_line(std::string("Fish prefabs: ") + FISH_TUNING_PATH + " is not valid JSON");
    } else {
        gf::log_line(std::string("Fish prefabs: ") + FISH_TUNING_PATH + " is missing; species use the defaults");
    }
    std::vector<std::string> names = catalogue_names();
    for (const std::string& name : names) {
        // The factory can run after this function has returned, so it copies the name and shares
        // ownership of the JSON.
        gf::register_prefab("Fish/" + name, [shared, name]() -> std::unique_ptr<gf::Node> {
            std::unique_ptr<Fish> f;
            if (name == "Goldfish") f = std::make_unique<Goldfish>();
            else if (name == "Viperfish") f = std::make_unique<Viperfish>();
            else f = std::make_unique<Fish>();
            f->fish_name = name;
            f->set_name(name);
            auto it = shared->find(name);
            if (it != shared->end()) apply_fish_tuning(*f, *it);
            return f;
        });
    }
    return int(names.size());
}

}  // namespace game
