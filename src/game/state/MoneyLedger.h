#pragma once
// The player's money and the passive income that feeds it: the amount in cents, the income
// rates of the tank on show and of the others, the fraction of a cent carried between
// frames, and the income paid for the time the game was closed. No node: Globals owns the
// one of the game and offers it as Seam<MoneyLedger> while it is in the tree.
#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"
#include "rules/Vocabulary.h"
#include "state/Seam.h"
#include "state/WelcomeBack.h"

namespace game {

class MoneyLedger {
public:
    // The most time away that earns offline income: one week.
    static constexpr int64_t MAX_OFFLINE_SECONDS = 604800;
    // The most money a player can hold, in cents ($90 trillion): far past what play reaches,
    // and every whole amount up to it is exact as a real number too.
    static constexpr Money MAX_MONEY = 9'000'000'000'000'000;

    // The ledger of the game, or null when there is none in the tree.
    static MoneyLedger* instance() { return Seam<MoneyLedger>::get(); }

    // The money of a new game.
    int initial_money = 5000;
    Money money = 5000;
    double foreground_passive_income = 0.0;  // cents per second, the tank on screen
    double background_passive_income = 0.0;  // cents per second, every other tank
    // Cents earned but not yet moved into `money`; below 1 in magnitude after every frame.
    double small_order_changes = 0.0;

    // The new amount minus the old one, before the new amount is cut to whole cents.
    gf::Signal<double> money_changed;
    // Income earned while the game was closed was paid: the amount in cents, and whether the
    // time away reached the one-week limit. The player is told of it in a popup.
    gf::Signal<Money, bool> offline_income_paid;
    // The last pay for time away: the amount, the one-week limit and the whole time away
    // (not cut to a week); its fish_grown is the loader's to fill.
    WelcomeBack offline_report;

    // Sets the money. With play_effect, money_changed(new - old) goes out first.
    // A real amount is cut toward zero to whole cents. Negative amounts are a programming error;
    // an amount above MAX_MONEY is held at it (one console line when the cap is reached).
    void set_money(double new_value, bool play_effect);
    void set_money(Money new_value, bool play_effect);
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, Money> && !std::is_same_v<I, bool>)
    void set_money(I new_value, bool play_effect) { set_money(static_cast<Money>(new_value), play_effect); }
    // A script's amount: a real one keeps its fraction for the effect; anything money_from_json
    // refuses is refused the same way.
    void set_money_from_json(const nlohmann::json& value, bool play_effect);

    // An amount from a save or a script as money: whole numbers exactly, real ones cut toward
    // zero. Anything but a number from 0 to MAX_MONEY is refused (std::invalid_argument or
    // std::out_of_range, with the reason).
    static Money money_from_json(const nlohmann::json& value);

    // Both income rates together.
    double total_passive_income() const { return foreground_passive_income + background_passive_income; }
    // Moves delta seconds of income into the carry, and its whole cents into the money.
    void earn(double delta);
    // Pays the income of the time since start_time (Unix seconds, at most one week) at
    // total_passive_income cents per second, with the money effect when something was earned.
    void add_offline_passive_money(int64_t start_time, double total_passive_income);
    // The first line of the offline-income notice in the current language, with the amount.
    static std::string offline_income_text(Money interest);

private:
    // The amount `v` held within 0..MAX_MONEY, with a console line when it had to be capped.
    Money capped(Money v, const char* who) const;
    // The money plus a number of cents that may be huge, negative or not finite.
    Money money_plus(double cents) const;
};

}  // namespace game
