/*
 * Turns catalogue text into checked species rows and answers lookups and random picks from them.
 * The text passes through read_csv_record one record at a time, read_rows keeps or refuses each
 * record, and assign files the kept rows under three keys: set and rarity, name, and file order.
 * Those three containers must describe the same species, so a change to one has to be made in all.
 * The samplers draw from the set and rarity lists with the caller's generator, while pack prices
 * and alternative pictures are fixed tables that do not depend on the rows loaded.
 */
#include "rules/FishCatalogue.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace game {
namespace {
// get_all_fish_from_set_rarity returns a reference, so a miss needs an empty list that outlives
// the call.
const std::vector<std::string> kNoFish;

// Whole-field number parsing that tolerates surrounding blanks; only finite numbers.
bool parse_double(const std::string& s, double& out) {
    const char* b = s.c_str();
    char* e = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would refuse a
    // good number.
    errno = 0;
    out = std::strtod(b, &e);
    if (e == b || errno == ERANGE || !std::isfinite(out)) return false;
    while (*e == ' ' || *e == '\t' || *e == '\r') ++e;
    // strtod stops at the first NUL, so a field with one inside would look fully read; the search
    // over the whole string refuses it.
    return *e == '\0' && s.find('\0') == std::string::npos;
}

// A catalogue number as a member of E; false when it is not a whole number naming one.
template <class E>
bool parse_member(const std::string& s, E& out) {
    double d = 0;
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined. "2" and "2.0" both give member 2, while "2.5" and "-1" are refused.
    if (!parse_double(s, d) || d != std::trunc(d) || !(d >= 0 && d < double(enum_size<E>))) return false;
    out = static_cast<E>(static_cast<int>(d));
    return true;
}

// A species name as it may stand in a picture path: one plain file name, of a sane length.
bool plain_name(const std::string& name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    // The explicit length 3 makes the NUL part of the searched set; without it the view would end
    // before the NUL.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}
}  // namespace

// Scans with one flag, `quoted`, under which commas and line ends are plain text. The record a,"b
// ""c"", d",2 gives three fields: a, then b "c", d, then 2. The result holds at least one field,
// even for a blank line, and read_rows relies on that when it looks at f[0].
std::vector<std::string> FishCatalogue::read_csv_record(std::string_view text, size_t& pos) {
    std::vector<std::string> fields;
    std::string cur;
    bool quoted = false;
    while (pos < text.size()) {
        char c = text[pos];
        if (quoted) {
            if (c == '"') {
                if (pos + 1 < text.size() && text[pos + 1] == '"') {
                    cur += '"';
                    // Steps over the first quote of the pair; the shared increment below takes the
                    // second.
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
            // A moved-from string has unspecified contents, so it is emptied before the next field
            // is gathered.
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
    // Reached when the text ends without a line end, or inside an open quote; what was gathered so
    // far is still the last field.
    fields.push_back(std::move(cur));
    return fields;
}

std::vector<FishCatalogue::Row> FishCatalogue::read_rows(std::string_view text, const std::string& file,
                                                         std::vector<std::string>* refusals) {
    std::vector<Row> rows;
    std::set<std::string> seen;
    size_t pos = 0;
    read_csv_record(text, pos);  // header
    // The line a record starts on: one more than the line ends before it.
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + pos, '\n'));
    auto refuse = [&](size_t at, const std::string& why) {
        if (refusals) refusals->push_back("Fish catalogue " + file + ":" + std::to_string(at) + ": " + why + ", row left out");
    };
    while (pos < text.size()) {
        const size_t start = pos, at = line;
        auto f = read_csv_record(text, pos);
        line += size_t(std::count(text.begin() + start, text.begin() + pos, '\n'));
        if (f.size() == 1 && f[0].find_first_not_of(" \t\r") == std::string::npos) continue;  // a blank line
        Row row;
        Species& s = row.species;
        if (f.size() < 4) {  // columns after the fourth are notes
            refuse(at, "not name,lifetime,set,rarity (" + std::to_string(f.size()) + " fields)");
            continue;
        }
        row.name = f[0];
        if (!plain_name(row.name)) {
            refuse(at, "the name is empty or holds characters a file name cannot");
            continue;
        }
        if (!parse_double(f[1], s.lifetime) || s.lifetime < 0 || s.lifetime > MAX_LIFETIME_HOURS) {
            refuse(at, "the lifetime of " + row.name + " is not a number of hours from 0 to " +
                           std::to_string(int(MAX_LIFETIME_HOURS)));
            continue;
        }
        if (!parse_member(f[2], s.set)) {
            refuse(at, "the set of " + row.name + " is not a whole number from 0 to " + std::to_string(enum_size<PackSet> - 1));
            continue;
        }
        if (!parse_member(f[3], s.rarity)) {
            refuse(at, "the rarity of " + row.name + " is not a whole number from 0 to " + std::to_string(enum_size<Rarity> - 1));
            continue;
        }
        // Names are noted only once all other checks have passed, so a refused row does not block
        // a later sound row of the same name.
        if (!seen.insert(row.name).second) {
            refuse(at, "species '" + row.name + "' listed twice");
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Expects unique names, as read_rows delivers them: a repeated one would stand twice in the lists
// but keep only its last data. Clearing the containers ends the life of pointers from find and of
// list references handed out earlier.
void FishCatalogue::assign(std::vector<Row> rows) {
    fish_data.clear();
    fish_data_csv.clear();
    file_order_.clear();
    for (Row& row : rows) {
        fish_data[row.species.set][row.species.rarity].push_back(row.name);
        fish_data_csv[row.name] = row.species;
        // The name is moved only here, after both containers above have copied it.
        file_order_.push_back(std::move(row.name));
    }
}

const FishCatalogue::Species* FishCatalogue::find(const std::string& fish_name) const {
    auto it = fish_data_csv.find(fish_name);
    return it == fish_data_csv.end() ? nullptr : &it->second;
}

const std::vector<std::string>& FishCatalogue::get_all_fish_from_set_rarity(PackSet set, Rarity rarity) const {
    auto si = fish_data.find(set);
    if (si == fish_data.end()) return kNoFish;
    auto ri = si->second.find(rarity);
    return ri == si->second.end() ? kNoFish : ri->second;
}

// Takes one random number, or none when the list is empty.
std::string FishCatalogue::sample_fish_from_set_rarity(PackSet set, Rarity rarity, RandomSource& random) const {
    const auto& list = get_all_fish_from_set_rarity(set, rarity);
    if (list.empty()) return {};
    return list[random.randi() % list.size()];
}

// The requested rarity counts only in the fallback, so the returned rarity can differ from it and
// callers must take both values of the pair.
std::pair<std::string, Rarity> FishCatalogue::sample_new_rainbow_from_set_rarity(PackSet set, Rarity rarity,
                                                                                 RandomSource& random,
                                                                                 const Owned& owned) const {
    for (long long i = 0; i < enum_size<Rarity>; ++i) {
        const auto r = static_cast<Rarity>(i);
        // A copy, because the shuffle must not disturb the catalogue's file order.
        std::vector<std::string> order = get_all_fish_from_set_rarity(set, r);
        random.shuffle(order);
        for (const auto& name : order)
            if (!owned || !owned(name, FishColor::VOID)) return {name, r};
    }
    return {sample_fish_from_set_rarity(set, rarity, random), rarity};
}

// The division drops the remainder: 1,000 cents over 3 fish gives 333. Replacing a count below 1
// also keeps zero out of the divisor.
Money FishCatalogue::fish_cost(PackSet set, int fish_per_pack) {
    const Money per_pack = fish_per_pack > 0 ? fish_per_pack : DEFAULT_FISH_PER_PACK;
    return PackCosts[set] / per_pack;
}

// Built on the first call and kept until the program ends, so the reference stays valid. Keys must
// match the catalogue's spelling exactly.
const std::map<std::string, int>& FishCatalogue::alt_painteds() {
    static const std::map<std::string, int> table = {
        {"Arowana", 1},        {"Blue Grass Guppy", 3}, {"Betta", 3},           {"Angelfish", 1},
        {"Axolotl", 3},        {"Red Snapper", 3},      {"Firefish Goby", 1},   {"Bluefin Trevally", 1},
        {"Garibaldi", 3},      {"Hammerhead Shark", 3}, {"Blue Marlin", 1},     {"Discus", 1},
        {"Ornate Bichir", 1},  {"Frogfish", 4},         {"Wolf Eel", 1},        {"Clownfish", 1},
        {"Rainbow Trout", 1},  {"Sea Slug", 1},
    };
    return table;
}

int FishCatalogue::num_alt_painted_colors(const std::string& fish_name) {
    auto it = alt_painteds().find(fish_name);
    return it == alt_painteds().end() ? 0 : it->second;
}

}  // namespace game
