#pragma once
// The collection registry: which species the player has seen on a card and which
// species and tints were raised to adulthood, plus the food quality bought in the shop.
#include <map>
#include <optional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/DrawRegistry.h"
#include "rules/Vocabulary.h"
#include "state/FieldTable.h"
#include "state/Persistent.h"
#include "state/Singleton.h"
#include "engine/scene/Node.h"
#include "engine/core/Signal.h"

namespace game {

class PlayerStats : public Singleton<PlayerStats>, public Persistent, public DrawRegistry {
    GF_CLASS(PlayerStats, gf::Node)
public:
    static constexpr const char* PREFAB = "Singletons/PlayerStats";
    static constexpr int MAX_FOOD_LEVEL = 5;

    PlayerStats();
    static void bind(gf::Binder<PlayerStats>& b);

    // species -> seen
    std::map<std::string, bool> fish_seen;
    // species -> tints raised, in the order first raised
    std::map<std::string, std::vector<FishColor>> fish_unlocked;
    bool alt_painted_colors_unlocked = true;
    bool mythic_fish_unlocked = true;

    int food_level() const { return food_level_; }
    // Stores the level and tells the pellets (food_level_changed).
    void set_food_level(int level);

    // Marks a species as seen; calling it twice for one species is a programming error.
    void new_fish_seen(const std::string& fish);
    // Records a tint raised; true when that tint of that species is new.
    bool unlock_fish_and_check_novelty(const std::string& fish, FishColor color);
    bool is_fish_seen(const std::string& fish_name) const;
    // Without a tint: any tint raised.
    bool is_fish_unlocked(const std::string& fish_name, std::optional<FishColor> color = std::nullopt) const;
    // Every species of that set and rarity raised in that tint.
    bool check_if_all_fish_unlocked(PackSet set, Rarity rarity, FishColor color) const;

    // What the draw asks of the registry: the four answers above.
    bool owns(const std::string& fish, FishColor tint) const override { return is_fish_unlocked(fish, tint); }
    bool owns_all(PackSet set, Rarity rarity, FishColor tint) const override {
        return check_if_all_fish_unlocked(set, rarity, tint);
    }
    bool draws_mythics() const override { return mythic_fish_unlocked; }
    bool draws_alt_paints() const override { return alt_painted_colors_unlocked; }

    // ---- the fish that grew up while the game was closed --------------------------------
    // The game's load begins: from now until raise_grown_while_away, the tank notes its fish
    // that the time away makes adults.
    void start_noting_growth();
    bool noting_growth() const { return noting_growth_; }
    // A fish of the save, not adult when saved, that the time away makes an adult at its first
    // tick; `grown_at` is when it grew up (Unix seconds). Ignored outside the load.
    void note_grown_while_away(const std::string& fish, FishColor tint, int64_t grown_at);
    // The load is over: the fish noted are raised in the order they grew up (ties in the order
    // noted); the species and tints so raised for the first time wait for the announcement.
    // Gives the number of fish that grew up.
    int raise_grown_while_away();
    // The species and tints raised for the first time by the growth while away, in order.
    std::vector<std::pair<std::string, FishColor>> take_raised_while_away();

    // Forgets everything, silently; the food level drops to 0 without touching the pellets.
    void reset();
    // The fields of the registry's record before the species.
    static const FieldTable<PlayerStats>& fields();
    // The registry's record: its fields, then one list per species seen; every list starts with -1.
    nlohmann::ordered_json save() override;
    const SavedFields& saved_fields() const override { return fields(); }
    std::string prefab_path() const override { return PREFAB; }

    gf::Signal<const std::string&, FishColor> fish_unlocked_signal;  // "fish_unlocked(fish, color)"
    gf::Signal<const std::string&> new_fish_seen_signal;        // "new_fish_seen(fish)"
    gf::Signal<> gold_unlocked;
    gf::Signal<> rainbow_unlocked;
    // The food level was set (the pellets show it).
    gf::Signal<int> food_level_changed;

    void _enter_tree() override;
    void _exit_tree() override;

private:
    // The script runner's view: color -1 asks for any tint.
    bool script_is_fish_unlocked(std::string fish_name, int color) const;
    int food_level_ = 0;
    struct Grown {
        std::string fish;
        FishColor tint;
        int64_t grown_at;
    };
    bool noting_growth_ = false;
    std::vector<Grown> grown_while_away_;
    std::vector<std::pair<std::string, FishColor>> raised_while_away_;
};

}  // namespace game
