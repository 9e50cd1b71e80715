/*
 * Parses the species catalogue from CSV text and answers lookups and random draws from it.
 * Entering the tree loads the resource file unless a catalogue is already in place. Loading
 * rebuilds the index by name, the lists by set and rarity, and the file order together, so an
 * accepted species is in all three. Single lookups go through find(), draws through the list of a
 * set and rarity.
 */
#include "core/FishCosts.h"

#include <cassert>
#include <cstdlib>

#include "core/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {
const std::vector<std::string> kNoFish;

// Whole-field number parsing that tolerates surrounding blanks.
bool parse_double(const std::string& s, double& out) {
    const char* b = s.c_str();
    char* e = nullptr;
    out = std::strtod(b, &e);
    // strtod() leaves e at the start when it reads no number, so an empty or blank field fails
    // here.
    if (e == b) return false;
    while (*e == ' ' || *e == '\t') ++e;
    // Anything left after the blanks fails the field: "12 " passes, "12x" does not.
    return *e == '\0';
}

// A catalogue number as a member of E; false when it names none.
template <class E>
bool parse_member(const std::string& s, E& out) {
    double d = 0;
    // Written so that NaN, which strtod() can return, fails too. The range check comes before the
    // cast to int, and a fraction is cut off: 1.9 counts as 1.
    if (!parse_double(s, d) || !(d >= 0 && d < double(enum_size<E>))) return false;
    out = static_cast<E>(static_cast<int>(d));
    return true;
}
}  // namespace

FishCosts::FishCosts() { set_name("FishCosts"); }

void FishCosts::bind(gf::Binder<FishCosts>& b) {
    b.method("get_cost", &FishCosts::get_cost);
    b.method("get_lifetime", &FishCosts::get_lifetime);
    b.method("get_fish_set", &FishCosts::get_fish_set);
    b.method("get_rarity", &FishCosts::get_rarity);
    b.method("get_all_fish_from_set_rarity", &FishCosts::get_all_fish_from_set_rarity);
    b.method("sample_fish_from_set_rarity", &FishCosts::sample_fish_from_set_rarity);
    b.getter("fish_count", [](const FishCosts& f) { return f.file_order_.size(); });
}

void FishCosts::_enter_tree() {
    gf::Node::_enter_tree();
    // Read before any scene object asks.
    if (fish_data_csv.empty()) load_catalogue_file();
}

// Returns one record and leaves pos behind its line end, or at the end of the text. Within quotes,
// commas and line ends are plain text and a doubled quote stands for one: "a ""b"", c",5 gives the
// two fields a "b", c and 5.
std::vector<std::string> FishCosts::read_csv_record(std::string_view text, size_t& pos) {
    std::vector<std::string> fields;
    std::string cur;
    bool quoted = false;
    while (pos < text.size()) {
        char c = text[pos];
        if (quoted) {
            if (c == '"') {
                if (pos + 1 < text.size() && text[pos + 1] == '"') {
                    cur += '"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
            ++pos;
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(cur));
            // A moved-from string has no promised content, so it is cleared before the next field.
            cur.clear();
        } else if (c == '\n' || c == '\r') {
            // "\r\n" ends one record.
            if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            ++pos;
            fields.push_back(std::move(cur));
            return fields;
        } else {
            cur += c;
        }
        ++pos;
    }
    fields.push_back(std::move(cur));
    return fields;
}

void FishCosts::load_catalogue(const std::string& text) {
    fish_data.clear();
    fish_data_csv.clear();
    file_order_.clear();
    size_t pos = 0;
    read_csv_record(text, pos);  // header
    // Counts records, not text lines, so after a quoted line break the logged number lags behind
    // the file.
    int line = 1;
    while (pos < text.size()) {
        auto f = read_csv_record(text, pos);
        ++line;
        if (f.size() == 1 && f[0].empty()) continue;  // a trailing line end
        Species s;
        // The size is checked first, as the later tests index up to f[3]. Fields after the fourth
        // are ignored.
        if (f.size() < 4 || f[0].empty() || !parse_double(f[1], s.lifetime) || !parse_member(f[2], s.set) ||
            !parse_member(f[3], s.rarity)) {
            gf::log_line("Fish catalogue: line " + std::to_string(line) + " is not name,lifetime,set,rarity, skipped");
            continue;
        }
        const std::string& name = f[0];
        // A repeated name would stand twice in a list or under two rarities and distort the draws.
        if (fish_data_csv.count(name)) {
            gf::log_line("Fish catalogue: species '" + name + "' listed twice, later row skipped");
            continue;
        }
        fish_data[s.set][s.rarity].push_back(name);
        fish_data_csv[name] = s;
        file_order_.push_back(name);
    }
}

bool FishCosts::load_catalogue_file() {
    auto text = gf::read_res_file(CATALOGUE_PATH);
    if (!text) {
        gf::log_line(std::string("Fish catalogue missing: ") + CATALOGUE_PATH);
        return false;
    }
    load_catalogue(*text);
    return true;
}

Money FishCosts::get_cost(Globals::PackSet fish_type) const {
    Globals* g = Globals::instance();
    // Without Globals, or with a count of zero or less, 4 fish are assumed, so the division below
    // cannot be by zero. A pack costing 100 then gives 25 a fish.
    Money per_pack = g && g->fish_per_pack > 0 ? g->fish_per_pack : 4;
    return PackCosts[fish_type] / per_pack;
}

const FishCosts::Species* FishCosts::find(const std::string& fish_name) const {
    auto it = fish_data_csv.find(fish_name);
    if (it == fish_data_csv.end()) {
        gf::log_line("Fish catalogue has no species '" + fish_name + "'");
        // The negated literal is false, so this stops a build with asserts on; otherwise null is
        // returned and the callers use their fallback values.
        assert(!"species missing from the catalogue");
        return nullptr;
    }
    return &it->second;
}

double FishCosts::get_lifetime(const std::string& fish_name) const {
    const Species* s = find(fish_name);
    return s ? s->lifetime : 0.0;
}

Globals::PackSet FishCosts::get_fish_set(const std::string& fish_name) const {
    const Species* s = find(fish_name);
    return s ? s->set : Globals::FRESHWATER_FRIENDS;
}

Rarity FishCosts::get_rarity(const std::string& fish_name) const {
    const Species* s = find(fish_name);
    return s ? s->rarity : Rarity::COMMON;
}

// The reference stays good until the catalogue is loaded again. An absent set or rarity gives the
// shared empty list, and find() keeps the lookup from adding entries.
const std::vector<std::string>& FishCosts::get_all_fish_from_set_rarity(Globals::PackSet set, Rarity rarity) const {
    auto si = fish_data.find(set);
    if (si == fish_data.end()) return kNoFish;
    auto ri = si->second.find(rarity);
    return ri == si->second.end() ? kNoFish : ri->second;
}

std::string FishCosts::sample_fish_from_set_rarity(Globals::PackSet set, Rarity rarity) const {
    const auto& list = get_all_fish_from_set_rarity(set, rarity);
    // An empty list has to return here, as the remainder below would divide by zero.
    if (list.empty()) return {};
    return list[gf::rng().randi() % list.size()];
}

// Looks through the rarities from 0 upwards for a species not yet unlocked in VOID, whatever
// rarity was asked for. If rarity 0 is complete, the result comes from rarity 1, and so on. The
// rarity argument counts only in the final fallback.
std::pair<std::string, Rarity> FishCosts::sample_new_rainbow_from_set_rarity(Globals::PackSet set,
                                                                             Rarity rarity) const {
    for (long long i = 0; i < enum_size<Rarity>; ++i) {
        const auto r = static_cast<Rarity>(i);
        // A copy, because the shuffle reorders it in place.
        std::vector<std::string> order = get_all_fish_from_set_rarity(set, r);
        gf::rng().shuffle(order);
        for (const auto& name : order)
            if (!unlock_query_ || !unlock_query_(name, Globals::VOID)) return {name, r};
    }
    // Reached when the whole set is unlocked or empty; in an empty set the name is empty too.
    return {sample_fish_from_set_rarity(set, rarity), rarity};
}

}  // namespace game
