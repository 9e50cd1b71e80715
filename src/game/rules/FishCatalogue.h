#pragma once
// The fish catalogue's data: every species with its growth time, set and rarity, in file
// order, the pack prices, the species with alternative painted pictures and the two samplers
// the draw uses to pick a species. It reads the catalogue's text; the game-wide node
// (state/FishCosts) reads the file, reports the rows left out and owns the one in play.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/RandomSource.h"
#include "rules/Vocabulary.h"

namespace game {

class FishCatalogue {
public:
    struct Species {
        double lifetime = 0;  // hours a baby takes to grow up
        PackSet set = PackSet::FRESHWATER_FRIENDS;
        Rarity rarity = Rarity::COMMON;
    };
    struct Row {
        std::string name;
        Species species;
    };

    // Pack prices in cents, by set. Each is the one before times 100, 200, 250 and 300.
    static constexpr std::array<Money, 5> PackCosts = {1'000, 100'000, 20'000'000, 5'000'000'000,
                                                       1'500'000'000'000};
    // The longest growth time a row may give, in hours (over eleven years; the real ones are days).
    static constexpr double MAX_LIFETIME_HOURS = 100000;
    // The cards of a pack when the game-wide count is not a positive number.
    static constexpr int DEFAULT_FISH_PER_PACK = 4;

    // Splits one catalogue record into its fields: commas separate, double quotes quote,
    // a doubled quote inside quotes is a quote. `pos` moves past the record's line end;
    // quoted fields may span lines.
    static std::vector<std::string> read_csv_record(std::string_view text, size_t& pos);
    // The sound rows of a catalogue text (header line first, skipped), in file order: a plain
    // name, a finite lifetime from 0 to MAX_LIFETIME_HOURS, a whole set and a whole rarity that
    // name members. Every other row, and a name listed again, is left out with one line naming
    // `file` and the row's line added to `refusals` (when given).
    static std::vector<Row> read_rows(std::string_view text, const std::string& file,
                                      std::vector<std::string>* refusals = nullptr);

    // Replaces the catalogue with these rows, in their order.
    void assign(std::vector<Row> rows);

    // set -> rarity -> species names, in file order.
    std::map<PackSet, std::map<Rarity, std::vector<std::string>>> fish_data;
    // species name -> (lifetime, set, rarity).
    std::unordered_map<std::string, Species> fish_data_csv;
    // Every species in file order (the order of the collection).
    const std::vector<std::string>& fish_in_file_order() const { return file_order_; }
    bool has_fish(const std::string& fish_name) const { return fish_data_csv.count(fish_name) != 0; }
    // Null for a species the catalogue does not hold.
    const Species* find(const std::string& fish_name) const;

    // Species of that set and rarity in file order (empty when there are none).
    const std::vector<std::string>& get_all_fish_from_set_rarity(PackSet set, Rarity rarity) const;
    // One species of that set and rarity, uniformly; empty when there are none.
    std::string sample_fish_from_set_rarity(PackSet set, Rarity rarity, RandomSource& random) const;
    // Whether the player owns a species in a tint; without one nothing counts as owned.
    using Owned = std::function<bool(const std::string& fish_name, FishColor color)>;
    // A species of the set not owned in rainbow, lowest rarity first, with its rarity;
    // when the set is complete in rainbow, a species of the requested rarity and that rarity.
    std::pair<std::string, Rarity> sample_new_rainbow_from_set_rarity(PackSet set, Rarity rarity, RandomSource& random,
                                                                      const Owned& owned) const;

    // Price of one fish of a set: the pack price over the fish per pack (DEFAULT_FISH_PER_PACK
    // when that is below 1), in whole cents.
    static Money fish_cost(PackSet set, int fish_per_pack);

    // Species with alternative painted pictures, numbered from 1.
    static const std::map<std::string, int>& alt_painteds();
    // 0 for a species without alternative painted pictures.
    static int num_alt_painted_colors(const std::string& fish_name);

private:
    std::vector<std::string> file_order_;
};

}  // namespace game
