#include "state/SaveRecord.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Json.h"

namespace game {

using Record = SaveRecord::Record;

Record SaveRecord::parse(const std::string& line) {
    Record r = gf::parse_json<Record>(line);
    return r.is_object() ? r : Record(Record::value_t::discarded);
}

bool SaveRecord::all_parse(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return !parse(l).is_discarded(); });
}

std::string SaveRecord::text(const Record& r) { return r.dump(-1, ' ', false, Record::error_handler_t::replace); }

const std::string* SaveRecord::string_at(const Record& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::optional<double> SaveRecord::number_at(const Record& r, const char* key) {
    auto it = r.find(key);
    if (it == r.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

bool SaveRecord::is_saved_field(const std::string& key) {
    // The fields records carry; anything else in a file (a hand-edited "tank_id" that would
    // change tank in the middle of the load, a "fish_name" outside the catalogue) is not set.
    static const std::set<std::string> saved_fields = {
        "small_order_changes", "mercy_timer", "rainbow_mercy_timer", "sell_all_warning_flag",  // Globals
        "master_volume", "music_volume", "ambient_volume", "effects_volume", "fullscreen",     // settings
        "sparse_music", "rsi_mode", "locale",
        "unlocked", "progress_level",                                                         // shop items
        "pebbles", "lamp_color", "lamp_energy", "lamp_rainbow", "water_type", "max_num_fishes",  // tank
        "xp", "nickname", "level", "birth_time", "passive_income", "color", "fish_set", "rarity",  // fish
        "locked", "alt_painted_color",
        "pos_x", "pos_y", "flipped", "display_name",  // decorations
    };
    return saved_fields.count(key) != 0;
}

std::optional<std::string> SaveRecord::impossible_value(const std::string& key, const Record& v) {
    static const std::map<std::string, std::pair<double, double>> ranges = {
        {"money", {0, 9e15}},          {"xp", {0, 9e15}},
        {"birth_time", {0, 9e15}},     {"current_time", {0, 9e15}},
        {"passive_income", {0, 1e12}}, {"small_order_changes", {-1e6, 1e6}},
        {"level", {0, 4}},             {"color", {0, 3}},
        {"fish_set", {0, 4}},          {"rarity", {0, 4}},
        {"alt_painted_color", {-1, 1e6}}, {"water_type", {0, 1}},
        {"max_num_fishes", {0, 1e6}},  {"mercy_timer", {0, 1e9}},
        {"rainbow_mercy_timer", {0, 1e9}}, {"food_level", {0, 5}},
        {"progress_level", {0, 5}},    {"lamp_energy", {0, 1e6}},
        {"pos_x", {-1e6, 1e6}},        {"pos_y", {-1e6, 1e6}},
    };
    if (auto it = ranges.find(key); it != ranges.end()) {
        if (!v.is_number()) return "not a number";
        double d = v.get<double>();
        if (!std::isfinite(d) || d < it->second.first || d > it->second.second) return "out of range";
        return std::nullopt;
    }
    if (key == "pebbles" || key == "display_name" || key == "locale") {
        if (!v.is_string()) return "not a text";
        if (!is_safe_resource_name(v.get<std::string>())) return "not a plain name";
    }
    return std::nullopt;
}

bool SaveRecord::is_safe_resource_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

}  // namespace game
