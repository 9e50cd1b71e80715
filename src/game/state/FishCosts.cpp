/*
 * Answers questions about species from a catalogue loaded when the node enters the tree with none
 * yet, and prices and draws fish. Loading runs from the packaged file through load_catalogue and
 * read_catalogue, which logs refused rows, into catalogue_. The lookups by name share find and
 * fall back to a default when it gives null. The draws take their numbers from the shared
 * GameRandom, so they advance the engine's generator.
 */
#include "state/FishCosts.h"

#include <cassert>

#include "state/GameRandom.h"
#include "state/PackOdds.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {

FishCosts::FishCosts() { set_name("FishCosts"); }

void FishCosts::bind(gf::Binder<FishCosts>& b) {
    b.method("get_cost", &FishCosts::get_cost);
    b.method("get_lifetime", &FishCosts::get_lifetime);
    b.method("get_fish_set", &FishCosts::get_fish_set);
    b.method("get_rarity", &FishCosts::get_rarity);
    b.method("get_all_fish_from_set_rarity", &FishCosts::get_all_fish_from_set_rarity);
    b.method("sample_fish_from_set_rarity", &FishCosts::sample_fish_from_set_rarity);
    b.getter("fish_count", [](const FishCosts& f) { return f.fish_in_file_order().size(); });
}

void FishCosts::_enter_tree() {
    gf::Node::_enter_tree();
    // Read before any scene object asks.
    if (catalogue_.fish_data_csv.empty()) load_catalogue_file();
}

std::vector<FishCosts::CatalogueRow> FishCosts::read_catalogue(std::string_view text, const std::string& file,
                                                               bool report) {
    std::vector<std::string> refusals;
    // A null list means that no refusals are collected, so with report false the loop below has
    // nothing to log.
    std::vector<CatalogueRow> rows = FishCatalogue::read_rows(text, file, report ? &refusals : nullptr);
    for (const std::string& line : refusals) gf::log_line(line);
    return rows;
}

void FishCosts::load_catalogue(const std::string& text) {
    catalogue_.assign(read_catalogue(text, CATALOGUE_PATH));
    if (catalogue_.fish_in_file_order().empty())
        gf::log_line(std::string("Fish catalogue ") + CATALOGUE_PATH + " lists no species: no fish can be drawn");
}

// A failed read returns before load_catalogue, so whatever the catalogue held stays in place.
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
    const PackOdds* odds = PackOdds::instance();
    // Without a PackOdds the count handed on is 0, so fish_cost has to cope with a pack of no
    // fish.
    return FishCatalogue::fish_cost(fish_type, odds ? odds->fish_per_pack : 0);
}

const FishCosts::Species* FishCosts::find(const std::string& fish_name) const {
    const Species* s = catalogue_.find(fish_name);
    if (!s) {
        gf::log_line("Fish catalogue has no species '" + fish_name + "'");
        // With asserts on, an unknown name stops the program here; with NDEBUG the caller gets
        // null and answers 0 hours, FRESHWATER_FRIENDS or COMMON.
        assert(!"species missing from the catalogue");
    }
    return s;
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

std::string FishCosts::sample_fish_from_set_rarity(PackSet set, Rarity rarity) const {
    return catalogue_.sample_fish_from_set_rarity(set, rarity, GameRandom::shared());
}

std::pair<std::string, Rarity> FishCosts::sample_new_rainbow_from_set_rarity(PackSet set, Rarity rarity) const {
    // Passes on unlock_query_, through which the catalogue learns which species are already owned.
    return catalogue_.sample_new_rainbow_from_set_rarity(set, rarity, GameRandom::shared(), unlock_query_);
}

}  // namespace game
