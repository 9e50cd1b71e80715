#pragma once
// The node /root/Globals that scripts and saves know: it owns the game-wide pieces (the
// money ledger, the draw odds, the shared input flags and the reset announcement), offers
// each to the game while it is in the tree, and keeps their names callable from scripts
// and their part of the globals record. Besides them it holds a few game-wide settings
// (tanks, tank capacity steps, experience per pellet, the sell-all warning).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "rules/Vocabulary.h"
#include "state/PackOdds.h"
#include "state/FieldTable.h"
#include "state/GameReset.h"
#include "state/InputFlags.h"
#include "state/Persistent.h"
#include "state/Singleton.h"

namespace game {

class MoneyLedger;

class Fish;
class TankOnShow;

class Globals : public Singleton<Globals>, public Persistent {
    GF_CLASS(Globals, gf::Node)
public:
    static constexpr const char* PREFAB = "Singletons/Globals";
    // The ledger's cap, by the name the shop catalogue's check knows.

    Globals();
    ~Globals() override;
    static void bind(gf::Binder<Globals>& b);

    MoneyLedger& ledger() { return *ledger_; }
    const MoneyLedger& ledger() const { return *ledger_; }
    PackOdds& odds() { return odds_; }
    const PackOdds& odds() const { return odds_; }
    InputFlags& input() { return input_; }
    const InputFlags& input() const { return input_; }
    GameReset& game_reset() { return reset_; }

    int xp_per_food = 5;
    int max_num_tanks = 6;
    bool sell_all_warning_flag = true;
    // The capacity of a tank at each size: unowned, small, medium, large.
    std::vector<int> tank_capacity_progress = {0, 60, 80, 100};

    // The odds' early gold, by its script name.
    void guarantee_early_gold() { odds_.guarantee_early_gold(); }
    // A new game has no save: the early gold is set up (the save handler's new_game_detected).
    void _on_new_game_detected();
    // The ledger's offline income, then the income of the other tanks again.
    void add_offline_passive_money(int64_t start_time, double total_passive_income);

    // The number of the tank on show (0 without one).
    int tank_id() const;
    // The sum of the income of the fish on screen, leaving out sold fish and fish being removed.
    void update_foreground_passive_income();
    // The stored income of the adults of every other tank that exists, from the save handler's copies.
    void update_background_passive_income();
    // A new baby from a card, made by the tank on show.
    Fish* add_fish_from_game(const std::string& type, FishColor color, Rarity rarity, PackSet pack_type,
                             int alt_color = -1);
    // Every fish, or every decoration, of the tank on show leaves at the end of the frame.
    void clear_fish();
    void clear_decorations();
    // Empties the tank on show and gives it the cosmetics and capacity of a new tank.
    void reset_tank(bool reset_cards = true);
    // Only the first lamp ("Bright White") and gravel ("Ocean Floor") stay bought.
    void clear_unlocks();
    // Removes the game-wide file and every tank file from the folder of the data directory,
    // and unless it is the backup folder, from the backup folder too. The folders stay.
    void delete_files(const std::string& directory_path);
    // Starts the game over; the settings, the rainbow pity counter and the sell-all warning stay.
    void reset();

    // The fields of the globals record.
    static const FieldTable<Globals>& fields();
    nlohmann::ordered_json save() override { return fields().write(*this); }
    const SavedFields& saved_fields() const override { return fields(); }
    std::string prefab_path() const override { return PREFAB; }

    void _enter_tree() override;
    void _process(double delta) override;
    void _input(gf::InputEvent& ev) override;

private:
    static TankOnShow* tank_on_show();
    void script_set_money(const nlohmann::json& value, bool play_effect);
    std::string script_add_fish(std::string type, FishColor color, Rarity rarity, PackSet pack_type, int alt_color);

    std::unique_ptr<MoneyLedger> ledger_;
    PackOdds odds_;
    InputFlags input_;
    GameReset reset_;
};

}  // namespace game
