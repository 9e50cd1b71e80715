/*
 * Turns the catalogue's species into prefabs whose factories build a fish and write its tuning
 * onto it. Registration reads the names and the tuning file once, passes each species' entry
 * through checked_fish_tuning and keeps the accepted values in one JSON object that the factories
 * share. One table of fields drives both the checking and the writing, so a new tuning value needs
 * only a row there and a member on Fish. A missing or unreadable tuning file costs the species
 * only their tuning, whereas a missing catalogue leaves nothing to register.
 */
#include "world/FishPrefabs.h"

#include <cmath>
#include <memory>

#include "world/Goldfish.h"
#include "state/FishCosts.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {

// Every value a species' tuning may set, with what it takes.
struct TuningField {
    const char* name;
    bool flag;         // true or false; otherwise a number from lo to hi
    double lo, hi;
    // The flag decides which of the two member pointers is followed, so a row must set the one
    // that matches its flag; the other stays null and must not be dereferenced.
    double Fish::*number;
    bool Fish::*boolean;
};
const TuningField kFields[] = {
    {"friction", false, 0, 20, &Fish::friction, nullptr},
    {"horizontal_bias", false, 0, 20, &Fish::horizontal_bias, nullptr},
    {"mean_swim_time", false, 0.05, 120, &Fish::mean_swim_time, nullptr},
    {"var_swim_time", false, 0, 120, &Fish::var_swim_time, nullptr},
    {"accel_speed", false, 0, 5000, &Fish::accel_speed, nullptr},
    {"accel_duration", false, 0, 30, &Fish::accel_duration, nullptr},
    {"max_speed", false, 0, 5000, &Fish::max_speed, nullptr},
    {"display_length", false, 8, 1000, &Fish::display_length, nullptr},
    {"snail", true, 0, 0, nullptr, &Fish::snail},
    {"schooling", true, 0, 0, nullptr, &Fish::schooling},
    {"top_dweller", true, 0, 0, nullptr, &Fish::top_dweller},
    {"bottom_dweller", true, 0, 0, nullptr, &Fish::bottom_dweller},
};

std::string number_text(double v) {
    std::string s = std::to_string(v);
    // std::to_string writes six decimals, so 0.05 arrives as "0.050000" and leaves as "0.05". For
    // 120 the trimming stops at the point, which keeps the zero of the whole number, and the next
    // line drops the bare point.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Why a value does not fit its field; empty when it does.
std::string misfit(const TuningField& f, const nlohmann::json& v) {
    // Flags take JSON booleans only; 0 and 1 are refused as well.
    if (f.flag) return v.is_boolean() ? std::string() : v.dump() + " is not true or false";
    if (!v.is_number()) return v.dump() + " is not a number";
    const double d = v.get<double>();
    // Both bounds are allowed values. The finite test is needed because a NaN compares false with
    // either bound and would otherwise pass.
    if (!std::isfinite(d) || d < f.lo || d > f.hi)
        return v.dump() + " is outside " + number_text(f.lo) + ".." + number_text(f.hi);
    return {};
}

std::vector<std::string> catalogue_names() {
    std::vector<std::string> names;
    auto text = gf::read_res_file(FishCosts::CATALOGUE_PATH);
    if (!text) return names;
    // The catalogue itself reports its bad rows when it is read.
    for (auto& row : FishCosts::read_catalogue(*text, FishCosts::CATALOGUE_PATH, false)) names.push_back(std::move(row.name));
    return names;
}

}  // namespace

// Builds a fresh object from the accepted values and leaves the entry untouched. A refused value
// is simply absent from the result, which is how the fish comes to keep its default.
nlohmann::json checked_fish_tuning(const nlohmann::json& entry, const std::string& file, const std::string& species,
                                   bool report) {
    nlohmann::json out = nlohmann::json::object();
    const std::string where = "Fish tuning " + file + ": " + species;
    if (!entry.is_object()) {
        if (report) gf::log_line(where + " is not an object of values; the defaults are used");
        return out;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const TuningField* f = nullptr;
        for (const TuningField& k : kFields)
            if (it.key() == k.name) f = &k;
        if (!f) {
            if (report) gf::log_line(where + "." + it.key() + ": no such value, ignored");
            continue;
        }
        // A null counts as "not set": it is dropped without a log line, unlike a value of the
        // wrong type.
        if (it->is_null()) continue;
        if (std::string why = misfit(*f, *it); !why.empty()) {
            if (report) {
                // The default in the message is read from a newly built Fish, so it follows the
                // class when its initial values change.
                Fish defaults;
                const std::string def = f->flag ? (defaults.*(f->boolean) ? "true" : "false") : number_text(defaults.*(f->number));
                gf::log_line(where + "." + f->name + ": " + why + "; the default " + def + " is used");
            }
            continue;
        }
        out[f->name] = *it;
    }
    return out;
}

void apply_fish_tuning(Fish& f, const nlohmann::json& t) {
    if (!t.is_object()) return;
    // Values that do not fit keep the fish's default (checked_fish_tuning reports them).
    for (const TuningField& k : kFields) {
        auto it = t.find(k.name);
        // The fit is tested again here because callers may pass JSON that has not been through
        // checked_fish_tuning.
        if (it == t.end() || it->is_null() || !misfit(k, *it).empty()) continue;
        if (k.flag) f.*(k.boolean) = it->get<bool>();
        else f.*(k.number) = it->get<double>();
    }
    // Comes after the loop so that it works with the display_length just written. It also runs for
    // an empty object, but not when the tuning is no object at all.
    f.apply_display_length();
    // Snails keep behind the other fish.
    if (f.snail) f.set_z_index(-1);
}

int register_fish_prefabs() {
    // Each factory holds a share of this object, so the values outlive this function.
    auto shared = std::make_shared<nlohmann::json>(nlohmann::json::object());
    // Stays null when the file is missing; find on a null JSON value gives end(), so the loop
    // below then copies nothing.
    nlohmann::json parsed;
    if (auto text = gf::read_res_file(FISH_TUNING_PATH)) {
        std::string why;
        parsed = gf::parse_json(*text, &why);
        if (!parsed.is_object()) {
            gf::log_line(std::string("Fish prefabs: ") + FISH_TUNING_PATH + " is not a JSON object (" +
                         (why.empty() ? "another kind of value" : why) + "); species use the defaults");
            parsed = nlohmann::json::object();
        }
    } else {
        gf::log_line(std::string("Fish prefabs: ") + FISH_TUNING_PATH + " is missing; species use the defaults");
    }
    std::vector<std::string> names = catalogue_names();
    // Goes by the catalogue, not by the tuning file: an entry for a species the catalogue lacks is
    // passed over without a message.
    for (const std::string& name : names)
        if (auto it = parsed.find(name); it != parsed.end())
            (*shared)[name] = checked_fish_tuning(*it, FISH_TUNING_PATH, name, true);
    for (const std::string& name : names) {
        // The name is captured by value, since the list it comes from is gone by the time a prefab
        // is built.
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
