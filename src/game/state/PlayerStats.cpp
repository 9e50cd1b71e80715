/*
 * Keeps the collection in two maps, one of species seen and one of tints raised, and tells
 * listeners by signal when something new enters either. While in the tree it also answers the
 * catalogue's ownership query. Growth during absence is collected between start_noting_growth and
 * raise_grown_while_away, then passed through the same unlocking as ordinary play. Saving first
 * brings the two maps into line, because the record is built from the species seen.
 */
#include "state/PlayerStats.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "state/FishCosts.h"
#include "state/GameReset.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"

namespace game {

PlayerStats::PlayerStats() {
    set_name("PlayerStats");
    set_scene_file_path(PREFAB);
    add_to_group("Persistent_Globals");
}

void PlayerStats::bind(gf::Binder<PlayerStats>& b) {
    b.prop("food_level", &PlayerStats::food_level, &PlayerStats::set_food_level);
    b.field("alt_painted_colors_unlocked", &PlayerStats::alt_painted_colors_unlocked);
    b.field("mythic_fish_unlocked", &PlayerStats::mythic_fish_unlocked);
    b.getter("num_seen", [](const PlayerStats& p) { return p.fish_seen.size(); });
    b.getter("num_unlocked", [](const PlayerStats& p) { return p.fish_unlocked.size(); });
    b.method("is_fish_seen", &PlayerStats::is_fish_seen);
    b.method("new_fish_seen", &PlayerStats::new_fish_seen);
    b.method("is_fish_unlocked", &PlayerStats::script_is_fish_unlocked);
    b.method("unlock_fish_and_check_novelty", &PlayerStats::unlock_fish_and_check_novelty);
    b.method("check_if_all_fish_unlocked", &PlayerStats::check_if_all_fish_unlocked);
    b.method("reset", &PlayerStats::reset);
}

void PlayerStats::_enter_tree() {
    gf::Node::_enter_tree();
    if (GameReset* r = GameReset::instance()) r->progress_forgotten.connect(this, &PlayerStats::reset);
    // The draw asks the catalogue what the player owns; the answer lives here.
    if (FishCosts* fc = FishCosts::instance())
        fc->set_unlock_query([](const std::string& name, FishColor color) {
            // The instance is looked up at each call instead of being captured, so a query made
            // while there is no registry answers false.
            PlayerStats* ps = PlayerStats::instance();
            return ps && ps->is_fish_unlocked(name, color);
        });
}

void PlayerStats::_exit_tree() {
    if (FishCosts* fc = FishCosts::instance()) fc->set_unlock_query(nullptr);
    gf::Node::_exit_tree();
}

void PlayerStats::set_food_level(int level) {
    // A level of 9 is stored as 5 and -2 as 0. The signal carries the clamped value and goes out
    // even when the level did not change.
    food_level_ = std::clamp(level, 0, MAX_FOOD_LEVEL);
    food_level_changed.emit(food_level_);
}

void PlayerStats::new_fish_seen(const std::string& fish) {
    assert(!is_fish_seen(fish) && "species already seen");
    // Where assertions are compiled out, a repeated call ends here, so the signal is sent once per
    // species.
    if (is_fish_seen(fish)) {
        gf::log_line("PlayerStats: " + fish + " was already seen");
        return;
    }
    fish_seen[fish] = true;
    new_fish_seen_signal.emit(fish);
}

// A species without an entry gets one holding this tint, and a known species gets the tint
// appended if it lacks it. The return value and fish_unlocked_signal depend on novelty, but the
// gold and rainbow signals do not: a second gold of one species returns false and still emits
// gold_unlocked. The species is not marked as seen here; save() does that.
bool PlayerStats::unlock_fish_and_check_novelty(const std::string& fish, FishColor color) {
    bool fresh = false;
    auto it = fish_unlocked.find(fish);
    if (it == fish_unlocked.end()) {
        fish_unlocked[fish] = {color};
        fresh = true;
    } else if (std::find(it->second.begin(), it->second.end(), color) == it->second.end()) {
        it->second.push_back(color);
        fresh = true;
    }
    if (fresh) fish_unlocked_signal.emit(fish, color);
    if (color == FishColor::GOLD) gold_unlocked.emit();
    if (color == FishColor::VOID) rainbow_unlocked.emit();
    return fresh;
}

void PlayerStats::start_noting_growth() {
    noting_growth_ = true;
    grown_while_away_.clear();
}

void PlayerStats::note_grown_while_away(const std::string& fish, FishColor tint, int64_t grown_at) {
    if (noting_growth_) grown_while_away_.push_back({fish, tint, grown_at});
}

// The list is moved out before any unlocking, so signal handlers run with the notes already empty.
// The result counts fish, not novelties: three fish noted, two of them the same species and tint,
// give 3, while at most two pairs wait in raised_while_away_.
int PlayerStats::raise_grown_while_away() {
    noting_growth_ = false;
    std::vector<Grown> grown = std::exchange(grown_while_away_, {});
    std::stable_sort(grown.begin(), grown.end(), [](const Grown& a, const Grown& b) { return a.grown_at < b.grown_at; });
    for (const Grown& g : grown)
        if (unlock_fish_and_check_novelty(g.fish, g.tint)) raised_while_away_.emplace_back(g.fish, g.tint);
    return int(grown.size());
}

std::vector<std::pair<std::string, FishColor>> PlayerStats::take_raised_while_away() {
    return std::exchange(raised_while_away_, {});
}

bool PlayerStats::is_fish_seen(const std::string& fish_name) const {
    auto it = fish_seen.find(fish_name);
    // An entry holding false counts as not seen, the same as no entry.
    return it != fish_seen.end() && it->second;
}

bool PlayerStats::is_fish_unlocked(const std::string& fish_name, std::optional<FishColor> color) const {
    auto it = fish_unlocked.find(fish_name);
    if (it == fish_unlocked.end()) return false;
    if (!color) return true;
    return std::find(it->second.begin(), it->second.end(), *color) != it->second.end();
}

bool PlayerStats::script_is_fish_unlocked(std::string fish_name, int color) const {
    if (color == -1) return is_fish_unlocked(fish_name);
    return is_fish_unlocked(fish_name, enum_from_number<FishColor>(color));
}

bool PlayerStats::check_if_all_fish_unlocked(PackSet set, Rarity rarity, FishColor color) const {
    FishCosts* fc = FishCosts::instance();
    // Without a catalogue the answer is false, but a set and rarity with no species gives true, as
    // the loop finds nothing missing.
    if (!fc) return false;
    for (const std::string& name : fc->get_all_fish_from_set_rarity(set, rarity))
        if (!is_fish_unlocked(name, color)) return false;
    return true;
}

void PlayerStats::reset() {
    fish_unlocked.clear();
    fish_seen.clear();
    food_level_ = 0;
}

const FieldTable<PlayerStats>& PlayerStats::fields() {
    using F = FieldTable<PlayerStats>;
    using Record = nlohmann::ordered_json;
    using Load = SavedFields::Load;
    static const F table({
        F::written("filename", [](const PlayerStats&) { return Record(prefab_resource_path(PREFAB)); }, Load::OWN),
        F::written("parent", [](const PlayerStats&) { return Record("/root"); }, Load::OWN),
        F::written("path", [](const PlayerStats&) { return Record("/root/PlayerStats"); }, Load::OWN),
        // Not read back: the food level returns through the food upgrade's record.
        F::written("food_level", [](const PlayerStats& p) { return Record(p.food_level_); }, Load::NEVER,
                   FieldCheck::number(0, MAX_FOOD_LEVEL)),
    });
    return table;
}

nlohmann::ordered_json PlayerStats::save() {
    // Raised species that were never seen become seen now, with their signal.
    std::vector<std::string> unseen;
    // The names are gathered before any signal goes out, so a handler that changes fish_unlocked
    // cannot disturb this loop. Without this step a species raised but never seen would be left
    // out of the record, which walks fish_seen below.
    for (auto& [name, colors] : fish_unlocked)
        if (!is_fish_seen(name)) unseen.push_back(name);
    for (auto& name : unseen) new_fish_seen(name);

    nlohmann::ordered_json rec = fields().write(*this);
    for (auto& [name, seen] : fish_seen) {
        if (!seen) continue;
        // A species raised in the tints numbered 0 and then 2 is written as [-1, 0, 2], and one
        // only seen as [-1]. With -1 in front, the loader marks the species as seen before it
        // unlocks tints.
        nlohmann::ordered_json list = nlohmann::ordered_json::array({-1});
        auto it = fish_unlocked.find(name);
        if (it != fish_unlocked.end())
            for (FishColor c : it->second) list.push_back(static_cast<int>(c));
        rec[name] = std::move(list);
    }
    return rec;
}

}  // namespace game
