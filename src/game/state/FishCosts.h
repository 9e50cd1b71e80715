#pragma once
// The game-wide node of the fish catalogue: it reads "Data/Fish_Data_Updated.txt" once at
// start-up into the catalogue it owns, reports the rows left out, and answers the scene's
// and the scripts' questions about species, prices and samples from it.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/FishCatalogue.h"
#include "rules/Vocabulary.h"
#include "state/Singleton.h"
#include "engine/scene/Node.h"

namespace game {

class FishCosts : public Singleton<FishCosts> {
    GF_CLASS(FishCosts, gf::Node)
public:
    using Species = FishCatalogue::Species;
    using CatalogueRow = FishCatalogue::Row;

    static constexpr std::array<Money, 5> PackCosts = FishCatalogue::PackCosts;
    static constexpr const char* CATALOGUE_PATH = "Data/Fish_Data_Updated.txt";

    FishCosts();
    static void bind(gf::Binder<FishCosts>& b);

    // The sound rows of a catalogue text (see FishCatalogue::read_rows); every row left out
    // is one log line naming `file` and the row's line (when `report`). The one reader of the catalogue.
    static std::vector<CatalogueRow> read_catalogue(std::string_view text, const std::string& file, bool report = true);

    // Replaces the catalogue with the rows of `text` (header line first, skipped).
    void load_catalogue(const std::string& text);
    // Reads the packaged catalogue; false (and a log line) when it is missing.
    bool load_catalogue_file();

    // The catalogue in play, for the draw and whoever reads it whole.
    const FishCatalogue& catalogue() const { return catalogue_; }
    const std::vector<std::string>& fish_in_file_order() const { return catalogue_.fish_in_file_order(); }
    bool has_fish(const std::string& fish_name) const { return catalogue_.has_fish(fish_name); }

    // Price of one fish of a set at Globals' fish per pack, in whole cents.
    Money get_cost(PackSet fish_type) const;
    // A species the catalogue lacks is a programming error (a log line, then the defaults).
    double get_lifetime(const std::string& fish_name) const;
    PackSet get_fish_set(const std::string& fish_name) const;
    Rarity get_rarity(const std::string& fish_name) const;
    const std::vector<std::string>& get_all_fish_from_set_rarity(PackSet set, Rarity rarity) const {
        return catalogue_.get_all_fish_from_set_rarity(set, rarity);
    }
    // The catalogue's samplers, drawing from the game's generator.
    std::string sample_fish_from_set_rarity(PackSet set, Rarity rarity) const;
    std::pair<std::string, Rarity> sample_new_rainbow_from_set_rarity(PackSet set, Rarity rarity) const;

    // Whether the player owns a species in a tint, for the rainbow sampler above; the collection
    // registry installs itself here. Without it nothing counts as owned.
    using UnlockQuery = FishCatalogue::Owned;
    void set_unlock_query(UnlockQuery q) { unlock_query_ = std::move(q); }

    void _enter_tree() override;

private:
    const Species* find(const std::string& fish_name) const;
    FishCatalogue catalogue_;
    UnlockQuery unlock_query_;
};

}  // namespace game
