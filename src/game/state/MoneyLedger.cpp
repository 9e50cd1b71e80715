/*
 * Keeps the player's money as whole cents between 0 and MAX_MONEY while income arrives as real
 * numbers. Each frame's income gathers in small_order_changes, and only its whole cents go through
 * money_plus and set_money into the money. Pay for time away takes the same last two steps in one
 * sum, after the report and the signal. Amounts from scripts are checked by money_from_json first,
 * which throws where set_money would log and refuse or cap.
 */
#include "state/MoneyLedger.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "state/Helpers.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/text/Translation.h"

namespace game {

// Unsigned numbers are tested first because the JSON library counts them as integers too, and one
// beyond the signed range would come out wrong if read as int64_t. Negative reals are refused
// before the cut, so -0.5 throws instead of becoming 0, while 12.9 gives 12.
Money MoneyLedger::money_from_json(const nlohmann::json& v) {
    const std::string most = " (the most is " + std::to_string(MAX_MONEY) + " cents)";
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(MAX_MONEY)) throw std::out_of_range(v.dump() + " cents is too much money" + most);
        return static_cast<Money>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < 0) throw std::out_of_range("money cannot be negative: " + v.dump());
        if (n > MAX_MONEY) throw std::out_of_range(v.dump() + " cents is too much money" + most);
        return n;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d)) throw std::out_of_range("money must be a finite number, not " + v.dump());
        if (d < 0) throw std::out_of_range("money cannot be negative: " + v.dump());
        if (d > double(MAX_MONEY)) throw std::out_of_range(v.dump() + " cents is too much money" + most);
        return static_cast<Money>(std::trunc(d));
    }
    throw std::invalid_argument("money must be a number of cents, not " + v.dump());
}

// Must run while `money` still holds the old amount: the line is logged only if that was below the
// cap, so income arriving at a full ledger does not log every frame.
Money MoneyLedger::capped(Money v, const char* who) const {
    if (v <= MAX_MONEY) return v;
    if (money < MAX_MONEY)
        gf::log_line(std::string(who) + ": money held at the most a player can have, " + std::to_string(MAX_MONEY) +
                     " cents");
    return MAX_MONEY;
}

// A sum past the cap comes back as MAX_MONEY + 1, which makes set_money go through capped() and
// log. NaN leaves the money unchanged, and a loss larger than the money gives 0.
Money MoneyLedger::money_plus(double cents) const {
    if (std::isnan(cents)) return money;
    const double sum = std::trunc(static_cast<double>(money) + std::trunc(cents));
    if (sum <= 0) return 0;
    // Past the cap as a real number: no conversion to a whole number that could overflow.
    if (sum > static_cast<double>(MAX_MONEY)) return MAX_MONEY + 1;
    // Below 2^53 whole cents are exact, so the integer sum is the real one.
    return money + static_cast<Money>(std::trunc(cents));
}

void MoneyLedger::set_money(double new_value, bool play_effect) {
    assert(new_value >= 0 && "money must not become negative");
    // Written as a negated comparison so that NaN is refused along with negative amounts.
    if (!(new_value >= 0) || std::isinf(new_value)) {
        gf::log_line("Globals.set_money: amount " + std::to_string(new_value) + " refused");
        return;
    }
    const Money v = new_value > static_cast<double>(MAX_MONEY) ? capped(MAX_MONEY + 1, "Globals.set_money")
                                                               : static_cast<Money>(std::trunc(new_value));
    // Sent before the assignment, so a listener that reads `money` still sees the old amount.
    // Going from 5000 to 5100.75 emits 100.75, while the money becomes 5100.
    if (play_effect) money_changed.emit(std::min(new_value, static_cast<double>(MAX_MONEY)) - static_cast<double>(money));
    money = v;
}

void MoneyLedger::set_money(Money new_value, bool play_effect) {
    assert(new_value >= 0 && "money must not become negative");
    if (new_value < 0) {
        gf::log_line("Globals.set_money: negative amount " + std::to_string(new_value) + " refused");
        return;
    }
    const Money v = capped(new_value, "Globals.set_money");
    if (play_effect) money_changed.emit(static_cast<double>(v - money));
    money = v;
}

void MoneyLedger::set_money_from_json(const nlohmann::json& value, bool play_effect) {
    if (value.is_number_float()) {
        // A real amount keeps its fraction for the effect, as from the game.
        money_from_json(value);
        // The result of the check above is not needed; it throws on a bad amount, so this line
        // sees only valid ones.
        set_money(value.get<double>(), play_effect);
    } else {
        set_money(money_from_json(value), play_effect);
    }
}

// With a carry of 0.6, an income of 30 cents per second and a delta of 0.05, the carry reaches
// 2.1: 2 cents move to the money and 0.1 stays. Without the carry, income below one cent per frame
// would be lost.
void MoneyLedger::earn(double delta) {
    small_order_changes += total_passive_income() * delta;
    // A carry that is infinite or NaN would stay so in every later frame, so it is reset.
    if (!std::isfinite(small_order_changes)) {
        gf::log_line("Globals: income is not a finite number, this frame's income dropped");
        small_order_changes = 0.0;
        return;
    }
    if (std::abs(small_order_changes) >= 1.0) {
        double whole = std::trunc(small_order_changes);
        // Income is never negative; a negative carry (from a hand-edited save) stops at zero.
        set_money(money_plus(whole), false);
        small_order_changes -= whole;
        // A carry too large to move (the money is at its cap) is not kept growing.
        if (std::abs(small_order_changes) >= 1.0) small_order_changes = 0.0;
    }
}

// Currency signs are removed from the sentence because money_to_string adds the locale's own. In
// the dollar format, 12345 cents turns "earned $x.yz!" into "earned $123.45!".
std::string MoneyLedger::offline_income_text(Money interest) {
    std::string text = gf::tr("While you were gone, your fish earned $x.yz!");
    std::string clean;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$') continue;
        if (text.compare(i, 3, "\xe2\x82\xac") == 0) {  // the euro sign
            // Two bytes here and one from the loop skip the three-byte sign.
            i += 2;
            continue;
        }
        clean += text[i];
    }
    size_t at = clean.find("x.yz");
    if (at == std::string::npos) at = clean.find("x,yz");
    std::string amount = Helpers::money_to_string(interest, true);
    // A translation without the placeholder gets the amount after it.
    if (at == std::string::npos) return clean + " " + amount;
    std::string after = clean.substr(at + 4);
    size_t next = after.find("x.yz");
    if (next == std::string::npos) next = after.find("x,yz");
    // If a second placeholder follows, the text ends just before it.
    if (next != std::string::npos) after.resize(next);
    return clean.substr(0, at) + amount + after;
}

void MoneyLedger::add_offline_passive_money(int64_t start_time, double total_passive_income) {
    int64_t now = gf::wall_clock().unix_time();
    // The time away, held to 0 for a clock set back and to the longest time for a far past.
    int64_t away = 0;
    // On overflow the sign of start_time tells the direction: a negative start means a huge time
    // away, otherwise the clock reads far before the start and nothing is due.
    if (__builtin_sub_overflow(now, start_time, &away)) away = start_time < 0 ? INT64_MAX : 0;
    away = std::max<int64_t>(0, away);
    int64_t time_passed = std::min<int64_t>(away, MAX_OFFLINE_SECONDS);
    double rate = std::isfinite(total_passive_income) && total_passive_income > 0 ? total_passive_income : 0.0;
    const double earned = std::trunc(static_cast<double>(time_passed) * rate);
    // Compared as a real number before the cast, which could not hold a huge product. Two days at
    // 0.5 cents per second are 172800 * 0.5 = 86400 cents.
    Money interest = earned >= static_cast<double>(MAX_MONEY) ? MAX_MONEY : static_cast<Money>(earned);
    // Filled in even when nothing was earned, and before the signal, so its listeners can already
    // read it.
    offline_report = {interest, time_passed == MAX_OFFLINE_SECONDS, away, 0};
    if (interest > 0) {
        gf::log_line(gf::tr("While you were gone, your fish earned $x.yz!") + " " +
                     gf::TranslationServer::get().locale());
        offline_income_paid.emit(interest, time_passed == MAX_OFFLINE_SECONDS);
    }
    // The money is added after offline_income_paid has gone out. With no interest it is set to its
    // present amount without the effect.
    set_money(money_plus(static_cast<double>(interest)), interest > 0);
}

}  // namespace game
