#pragma once
// The collection registry: which species the player has seen on a card and which
// species and tints were raised to adulthood, plus the food quality bought in the shop.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/Vocabulary.h"
#include "state/Persistent.h"
#include "state/Singleton.h"
#include "engine/scene/Node.h"
#include "engine/core/Signal.h"

namespace game {

class Fish;

class PlayerStats : public Singleton<PlayerStats>, public Persistent {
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
    // Stores the level and gives it to every pellet (tag "Food").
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

    // A fish's `evolved`: adults are recorded.
    void _on_fish_evolved(Fish* which);

    // Forgets everything, silently; the food level drops to 0 without touching the pellets.
    void reset();
    // The registry's record: seen species first, then raised ones; every list starts with -1.
    nlohmann::ordered_json save() override;
    std::string prefab_path() const override { return PREFAB; }

    gf::Signal<const std::string&, FishColor> fish_unlocked_signal;  // "fish_unlocked(fish, color)"
    gf::Signal<const std::string&> new_fish_seen_signal;        // "new_fish_seen(fish)"
    gf::Signal<> gold_unlocked;
    gf::Signal<> rainbow_unlocked;

    void _enter_tree() override;
    void _exit_tree() override;

private:
    // The script runner's view: color -1 asks for any tint.
    bool script_is_fish_unlocked(std::string fish_name, int color) const;
    int food_level_ = 0;
};

}  // namespace game
