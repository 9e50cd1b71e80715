#pragma once
// The game-wide state every object reaches by name: the money and the passive
// income that feeds it, the chances and pity counters of the draw, tank capacity
// steps, rarity text colours and a few input flags shared by several objects.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/core/Signal.h"
#include "rules/Vocabulary.h"
#include "state/Persistent.h"
#include "state/Singleton.h"

namespace game {

class Main;
class Fish;
class Tank;

class Globals : public Singleton<Globals>, public Persistent {
    GF_CLASS(Globals, gf::Node)
public:
    static constexpr const char* PREFAB = "Singletons/Globals";
    // The most time away that earns offline income: one week.
    static constexpr int64_t MAX_OFFLINE_SECONDS = 604800;
    // The most money a player can hold, in cents ($90 trillion): far past what play reaches,
    // and every whole amount up to it is exact as a real number too.
    static constexpr Money MAX_MONEY = 9'000'000'000'000'000;

    Globals();
    static void bind(gf::Binder<Globals>& b);

    int initial_money = 5000;
    Money money = 5000;
    double foreground_passive_income = 0.0;  // cents per second, the tank on screen
    double background_passive_income = 0.0;  // cents per second, every other tank
    // Cents earned but not yet moved into `money`; below 1 in magnitude after every frame.
    double small_order_changes = 0.0;
    int xp_per_food = 5;
    bool mouse_held = false;
    bool card_mouse_toggle = false;
    bool rsi_mode = false;
    int rainbow_mercy_timer = 0;
    int rare_chance = 8;
    int gold_chance = 512;
    int void_chance = 8192;
    int max_num_tanks = 6;
    int fish_per_pack = 4;
    bool sell_all_warning_flag = true;
    std::vector<int> tank_capacity_progress = {0, 60, 80, 100};

    static constexpr gf::Color rare_text_color{0x53 / 255.f, 0xac / 255.f, 0xf0 / 255.f};
    static constexpr gf::Color epic_text_color{1.f, 0.f, 1.f};
    static constexpr gf::Color legendary_text_color{0xff / 255.f, 0xd5 / 255.f, 0x41 / 255.f};
    static constexpr gf::Color mythic_text_color{0xdf / 255.f, 0x3e / 255.f, 0x23 / 255.f};
    // The text colour of a rarity; commons are white.
    static gf::Color rarity_text_color(Rarity rarity);

    // The new amount minus the old one, before the new amount is cut to whole cents.
    gf::Signal<double> money_changed;
    // A fish from a card went into the tank.
    gf::Signal<Fish*> fish_added;
    // Income earned while the game was closed was paid: the amount in cents, and whether the
    // time away reached the one-week limit. The player is told of it in a popup.
    gf::Signal<Money, bool> offline_income_paid;

    // Sets the money. With play_effect, money_changed(new - old) goes out first.
    // A real amount is cut toward zero to whole cents. Negative amounts are a programming error;
    // an amount above MAX_MONEY is held at it (one console line when the cap is reached).
    void set_money(double new_value, bool play_effect);
    void set_money(Money new_value, bool play_effect);
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, Money> && !std::is_same_v<I, bool>)
    void set_money(I new_value, bool play_effect) { set_money(static_cast<Money>(new_value), play_effect); }

    // An amount from a save or a script as money: whole numbers exactly, real ones cut toward
    // zero. Anything but a number from 0 to MAX_MONEY is refused (std::invalid_argument or
    // std::out_of_range, with the reason).
    static Money money_from_json(const nlohmann::json& value);

    // The gold pity counter. Setting it from outside also updates the developer readout.
    int mercy_timer() const { return mercy_timer_; }
    void set_mercy_timer(int v);
    // Puts the first gold card of a new player at the 30th, 31st or 32nd card.
    void guarantee_early_gold();
    // A new game has no save: the early gold is set up (the save handler's new_game_detected).
    void _on_new_game_detected();
    // Pays the income of the time since start_time (Unix seconds, at most one week) at
    // total_passive_income cents per second, with the money effect when something was earned.
    void add_offline_passive_money(int64_t start_time, double total_passive_income);
    // The first line of the offline-income notice in the current language, with the amount.
    static std::string offline_income_text(Money interest);

    // The scene root, once it is in the tree.
    Main* main() const;
    // The tank on screen and its fish container, once they are in the tree.
    Tank* tank() const;
    gf::Node* fishes() const;
    int tank_id() const;

    // The sum of the income of the fish on screen, leaving out sold fish and fish being removed.
    void update_foreground_passive_income();
    // The stored income of the adults of every other tank that exists, from the save handler's copies.
    void update_background_passive_income();
    // A new baby from a card, at a random spot near the bottom of the tank on screen.
    Fish* add_fish_from_game(const std::string& type, FishColor color, Rarity rarity, PackSet pack_type,
                             int alt_color = -1);
    // Every fish, or every decoration, of the tank on screen leaves at the end of the frame.
    void clear_fish();
    void clear_decorations();
    // Empties the tank on screen and gives it the cosmetics and capacity of a new tank.
    void reset_tank(bool reset_cards = true);
    // Only the first lamp ("Bright White") and gravel ("Ocean Floor") stay bought.
    void clear_unlocks();
    // Removes the game-wide file and every tank file from the folder of the data directory,
    // and unless it is the backup folder, from the backup folder too. The folders stay.
    void delete_files(const std::string& directory_path);
    // Starts the game over; the settings, the rainbow pity counter and the sell-all warning stay.
    void reset();

    // The record of the globals file.
    nlohmann::ordered_json save() override;
    std::string prefab_path() const override { return PREFAB; }

    void _enter_tree() override;
    void _process(double delta) override;
    void _input(gf::InputEvent& ev) override;

private:
    void set_money_field(Money v);
    // The amount `v` held within 0..MAX_MONEY, with a console line when it had to be capped.
    Money capped(Money v, const char* who) const;
    // The money plus a number of cents that may be huge, negative or not finite.
    Money money_plus(double cents) const;
    void script_set_money(const nlohmann::json& value, bool play_effect);
    std::string script_add_fish(std::string type, FishColor color, Rarity rarity, PackSet pack_type, int alt_color);
    int mercy_timer_ = 0;
};

}  // namespace game
