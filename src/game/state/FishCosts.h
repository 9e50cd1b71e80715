#pragma once
// The fish catalogue: every species with its growth time, set and rarity, read once
// at start-up from "Data/Fish_Data_Updated.txt", plus the pack prices and the two
// samplers the draw uses to pick a species.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/Vocabulary.h"
#include "state/Singleton.h"
#include "engine/scene/Node.h"

namespace game {

using Money = int64_t;

class FishCosts : public Singleton<FishCosts> {
    GF_CLASS(FishCosts, gf::Node)
public:
    struct Species {
        double lifetime = 0;  // hours a baby takes to grow up
        PackSet set = PackSet::FRESHWATER_FRIENDS;
        Rarity rarity = Rarity::COMMON;
    };

    // Pack prices in cents, by set. Each is the one before times 100, 200, 250 and 300.
    static constexpr std::array<Money, 5> PackCosts = {1'000, 100'000, 20'000'000, 5'000'000'000,
                                                       1'500'000'000'000};
    static constexpr const char* CATALOGUE_PATH = "Data/Fish_Data_Updated.txt";

    FishCosts();
    static void bind(gf::Binder<FishCosts>& b);

    // The longest growth time a row may give, in hours (over eleven years; the real ones are days).
    static constexpr double MAX_LIFETIME_HOURS = 100000;
    struct CatalogueRow {
        std::string name;
        Species species;
    };
    // The sound rows of a catalogue text (header line first, skipped), in file order: a plain
    // name, a finite lifetime from 0 to MAX_LIFETIME_HOURS, a whole set and a whole rarity that
    // name members. Every other row, and a name listed again, is left out with one line naming
    // `file` and the row's line (when `report`). The one reader of the catalogue.
    static std::vector<CatalogueRow> read_catalogue(std::string_view text, const std::string& file, bool report = true);

    // Replaces the catalogue with the rows of `text` (header line first, skipped).
    void load_catalogue(const std::string& text);
    // Reads the packaged catalogue; false (and a log line) when it is missing.
    bool load_catalogue_file();

    // set -> rarity -> species names, in file order.
    std::map<PackSet, std::map<Rarity, std::vector<std::string>>> fish_data;
    // species name -> (lifetime, set, rarity).
    std::unordered_map<std::string, Species> fish_data_csv;
    // Every species in file order (the order of the collection).
    const std::vector<std::string>& fish_in_file_order() const { return file_order_; }
    bool has_fish(const std::string& fish_name) const { return fish_data_csv.count(fish_name) != 0; }

    // Price of one fish of a set: the pack price over the fish per pack, in whole cents.
    Money get_cost(PackSet fish_type) const;
    double get_lifetime(const std::string& fish_name) const;
    PackSet get_fish_set(const std::string& fish_name) const;
    Rarity get_rarity(const std::string& fish_name) const;
    // Species of that set and rarity in file order (empty when there are none).
    const std::vector<std::string>& get_all_fish_from_set_rarity(PackSet set, Rarity rarity) const;
    // One species of that set and rarity, uniformly; empty when there are none.
    std::string sample_fish_from_set_rarity(PackSet set, Rarity rarity) const;
    // A species of the set not yet owned in rainbow, lowest rarity first, with its rarity;
    // when the set is complete in rainbow, a species of the requested rarity and that rarity.
    std::pair<std::string, Rarity> sample_new_rainbow_from_set_rarity(PackSet set, Rarity rarity) const;

    // Whether the player owns a species in a tint; the collection registry installs itself here.
    // Without it nothing counts as owned.
    using UnlockQuery = std::function<bool(const std::string& fish_name, FishColor color)>;
    void set_unlock_query(UnlockQuery q) { unlock_query_ = std::move(q); }

    // Splits one catalogue record into its fields: commas separate, double quotes quote,
    // a doubled quote inside quotes is a quote. `pos` moves past the record's line end;
    // quoted fields may span lines.
    static std::vector<std::string> read_csv_record(std::string_view text, size_t& pos);

    void _enter_tree() override;

private:
    const Species* find(const std::string& fish_name) const;
    std::vector<std::string> file_order_;
    UnlockQuery unlock_query_;
};

}  // namespace game
