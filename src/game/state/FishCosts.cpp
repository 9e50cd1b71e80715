#include "state/FishCosts.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "state/Globals.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {
const std::vector<std::string> kNoFish;

// Whole-field number parsing that tolerates surrounding blanks; only finite numbers.
bool parse_double(const std::string& s, double& out) {
    const char* b = s.c_str();
    char* e = nullptr;
    errno = 0;
    out = std::strtod(b, &e);
    if (e == b || errno == ERANGE || !std::isfinite(out)) return false;
    while (*e == ' ' || *e == '\t' || *e == '\r') ++e;
    return *e == '\0' && s.find('\0') == std::string::npos;
}

// A catalogue number as a member of E; false when it is not a whole number naming one.
template <class E>
bool parse_member(const std::string& s, E& out) {
    double d = 0;
    if (!parse_double(s, d) || d != std::trunc(d) || !(d >= 0 && d < double(enum_size<E>))) return false;
    out = static_cast<E>(static_cast<int>(d));
    return true;
}

// A species name as it may stand in a picture path: one plain name, of a sane length.
bool plain_name(const std::string& name) { return name.size() <= 200 && gf::is_safe_name(name); }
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

std::vector<FishCosts::CatalogueRow> FishCosts::read_catalogue(std::string_view text, const std::string& file,
                                                               bool report) {
    std::vector<CatalogueRow> rows;
    std::set<std::string> seen;
    size_t pos = 0;
    read_csv_record(text, pos);  // header
    // The line a record starts on: one more than the line ends before it.
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + pos, '\n'));
    auto refuse = [&](size_t at, const std::string& why) {
        if (report) gf::log_line("Fish catalogue " + file + ":" + std::to_string(at) + ": " + why + ", row left out");
    };
    while (pos < text.size()) {
        const size_t start = pos, at = line;
        auto f = read_csv_record(text, pos);
        line += size_t(std::count(text.begin() + start, text.begin() + pos, '\n'));
        if (f.size() == 1 && f[0].find_first_not_of(" \t\r") == std::string::npos) continue;  // a blank line
        CatalogueRow row;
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
        if (!seen.insert(row.name).second) {
            refuse(at, "species '" + row.name + "' listed twice");
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void FishCosts::load_catalogue(const std::string& text) {
    fish_data.clear();
    fish_data_csv.clear();
    file_order_.clear();
    for (CatalogueRow& row : read_catalogue(text, CATALOGUE_PATH)) {
        fish_data[row.species.set][row.species.rarity].push_back(row.name);
        fish_data_csv[row.name] = row.species;
        file_order_.push_back(std::move(row.name));
    }
    if (file_order_.empty())
        gf::log_line(std::string("Fish catalogue ") + CATALOGUE_PATH + " lists no species: no fish can be drawn");
}

bool FishCosts::load_catalogue_file() {
    auto text = gf::read_res_file(CATALOGUE_PATH);
    if (!text) {
        gf::log_line(std::string("Fish catalogue missing: ") + gf::res_root() + "/" + CATALOGUE_PATH +
                     " cannot be read; no fish can be drawn");
        return false;
    }
    load_catalogue(*text);
    return true;
}

Money FishCosts::get_cost(PackSet fish_type) const {
    Globals* g = Globals::instance();
    Money per_pack = g && g->fish_per_pack > 0 ? g->fish_per_pack : 4;
    return PackCosts[fish_type] / per_pack;
}

const FishCosts::Species* FishCosts::find(const std::string& fish_name) const {
    auto it = fish_data_csv.find(fish_name);
    if (it == fish_data_csv.end()) {
        gf::log_line("Fish catalogue has no species '" + fish_name + "'");
        assert(!"species missing from the catalogue");
        return nullptr;
    }
    return &it->second;
}

double FishCosts::get_lifetime(const std::string& fish_name) const {
    const Species* s = find(fish_name);
    return s ? s->lifetime : 0.0;
}

PackSet FishCosts::get_fish_set(const std::string& fish_name) const {
    const Species* s = find(fish_name);
    return s ? s->set : PackSet::FRESHWATER_FRIENDS;
}

Rarity FishCosts::get_rarity(const std::string& fish_name) const {
    const Species* s = find(fish_name);
    return s ? s->rarity : Rarity::COMMON;
}

const std::vector<std::string>& FishCosts::get_all_fish_from_set_rarity(PackSet set, Rarity rarity) const {
    auto si = fish_data.find(set);
    if (si == fish_data.end()) return kNoFish;
    auto ri = si->second.find(rarity);
    return ri == si->second.end() ? kNoFish : ri->second;
}

std::string FishCosts::sample_fish_from_set_rarity(PackSet set, Rarity rarity) const {
    const auto& list = get_all_fish_from_set_rarity(set, rarity);
    if (list.empty()) return {};
    return list[gf::rng().randi() % list.size()];
}

std::pair<std::string, Rarity> FishCosts::sample_new_rainbow_from_set_rarity(PackSet set,
                                                                             Rarity rarity) const {
    for (long long i = 0; i < enum_size<Rarity>; ++i) {
        const auto r = static_cast<Rarity>(i);
        std::vector<std::string> order = get_all_fish_from_set_rarity(set, r);
        gf::rng().shuffle(order);
        for (const auto& name : order)
            if (!unlock_query_ || !unlock_query_(name, FishColor::VOID)) return {name, r};
    }
    return {sample_fish_from_set_rarity(set, rarity), rarity};
}

}  // namespace game
