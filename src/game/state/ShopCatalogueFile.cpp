/*
 * Builds the shop's catalogue from JSON text, dropping or mending bad entries one at a time so
 * that one mistake does not cost the rest. Each light, gravel and decoration first passes a shared
 * check of name and price, then the checks of its own kind, and joins its list in file order. Pack
 * rows are read last and checked by set number instead. A missing file or a text that is no JSON
 * object gives the fallback catalogue, so the caller gets a catalogue either way.
 */
#include "state/ShopCatalogueFile.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "state/MoneyLedger.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {
constexpr int kNumSets = int(enum_size<PackSet>);
constexpr double kMaxLightEnergy = 1e6;

void say(const std::string& what) { gf::log_line("Shop items: " + what); }

// The name and price every entry has; false (with a log line) when the entry cannot be sold.
bool read_common(const nlohmann::json& e, std::set<std::string>& seen, std::string& name, Money& cost) {
    // The order matters: indexing a const object by a key it lacks is undefined, so contains must
    // come before e["name"].
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
        say("an entry without a name left out: " + e.dump());
        return false;
    }
    name = e["name"].get<std::string>();
    // An entry without a cost is free, while one whose cost is null or text fails the range test
    // and is left out.
    const nlohmann::json c = e.value("cost", nlohmann::json(0));
    // A price is whole cents from 0 to the most money a player can hold; a fraction is cut.
    const bool in_range = c.is_number_unsigned() ? c.get<uint64_t>() <= uint64_t(MoneyLedger::MAX_MONEY)
                          : c.is_number()        ? c.get<double>() >= 0 && c.get<double>() <= double(MoneyLedger::MAX_MONEY)
                                                 : false;
    if (!in_range) {
        say("\"" + name + "\" has no usable price (" + c.dump() + ", wanted cents from 0 to " + std::to_string(MoneyLedger::MAX_MONEY) +
            ") and is left out");
        return false;
    }
    // The range was tested before the cut, so 250.75 becomes 250 but -0.5 has already been refused
    // rather than cut to 0.
    cost = c.is_number_unsigned() ? Money(c.get<uint64_t>()) : c.is_number_integer() ? c.get<Money>() : static_cast<Money>(c.get<double>());
    // The name is taken only once the price has passed, so an entry refused for its price does not
    // block a later one of the same name.
    if (!seen.insert(name).second) {
        say("\"" + name + "\" is listed twice; the second is left out");
        return false;
    }
    return true;
}
}  // namespace

ShopCatalogue ShopCatalogueFile::parse(const std::string& text) {
    std::string why;
    nlohmann::json doc = gf::parse_json(text, &why);
    // Valid JSON of another kind, such as a bare list, is refused here as well.
    if (!doc.is_object()) {
        say("unreadable (" + (why.empty() ? std::string("not an object") : why) + "); only the free defaults are sold");
        return ShopCatalogue::fallback();
    }
    ShopCatalogue c;
    std::set<std::string> light_names, gravel_names;
    for (const auto& e : doc.value("lights", nlohmann::json::array())) {
        ShopCatalogue::Light l;
        if (!read_common(e, light_names, l.name, l.cost)) continue;
        if (auto col = e.find("color"); col != e.end() && col->is_string()) l.color = gf::Color::from_hex(col->get<std::string>());
        // A missing or refused energy leaves the value the Light was created with.
        if (auto en = e.find("energy"); en != e.end()) {
            // The range a saved tank accepts for its lamp.
            if (en->is_number() && en->get<double>() >= 0 && en->get<double>() <= kMaxLightEnergy) l.energy = en->get<double>();
            else say("\"" + l.name + "\" has an energy of " + en->dump() + ", not 0 to " + std::to_string(int(kMaxLightEnergy)) + "; 1 instead");
        }
        if (auto rb = e.find("rainbow"); rb != e.end()) {
            if (rb->is_boolean()) l.rainbow = rb->get<bool>();
            else say("\"" + l.name + "\" has a rainbow mark of " + rb->dump() + ", not true or false; not a rainbow light");
        }
        c.lights.push_back(std::move(l));
    }
    for (const auto& e : doc.value("gravels", nlohmann::json::array())) {
        ShopCatalogue::Gravel g;
        if (!read_common(e, gravel_names, g.name, g.cost)) continue;
        // A missing picture is only logged here and the gravel is still sold, unlike a decoration,
        // which is dropped.
        if (!gf::res_exists("Sprites/Pebble_Thumbnails/" + g.name + ".png") ||
            !gf::res_exists("Sprites/Backgrounds/" + g.name + ".png"))
            say("\"" + g.name + "\" lacks its thumbnail or floor picture");
        c.gravels.push_back(std::move(g));
    }
    std::set<std::string> decoration_names;
    for (const auto& e : doc.value("decorations", nlohmann::json::array())) {
        ShopCatalogue::Decoration d;
        if (!read_common(e, decoration_names, d.name, d.cost)) continue;
        // A decoration without its picture would stand in the tank as a placeholder.
        if (!gf::res_exists("Sprites/Decorations/" + d.name + ".png")) {
            say("\"" + d.name + "\" has no picture and is left out");
            continue;
        }
        c.decorations.push_back(std::move(d));
    }
    // Shared by all rows, so a set appears once in the whole catalogue: with at least three sets,
    // rows [0,1] and [1,2] become [0,1] and [2].
    std::set<int> sets;
    for (const auto& row : doc.value("pack_rows", nlohmann::json::array())) {
        std::vector<PackSet> r;
        // A row that is not a list counts as empty and is then dropped without a log line of its
        // own.
        for (const auto& s : row.is_array() ? row : nlohmann::json::array()) {
            const long long set = s.is_number_integer() ? s.get<long long>() : -1;
            // The range is tested before the insert, so -1, which also stands for anything but an
            // integer, never enters sets, and the cast to int cannot lose digits.
            if (set < 0 || set >= kNumSets || !sets.insert(int(set)).second) {
                say("pack entry " + s.dump() + " is not a set of its own; left out");
                continue;
            }
            r.push_back(PackSet(set));
        }
        if (!r.empty()) c.pack_rows.push_back(std::move(r));
    }
    c.keep_defaults();
    return c;
}

ShopCatalogue ShopCatalogueFile::load(const std::string& path) {
    auto text = gf::read_res_file(path);
    if (!text) {
        say(path + " is missing; only the free defaults are sold");
        return ShopCatalogue::fallback();
    }
    return parse(*text);
}

}  // namespace game
