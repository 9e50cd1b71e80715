/*
 * Holds the shared game values, the money among them, in one node that instance() returns while it
 * is in the tree. set_money() can announce a change before it stores the amount, while the bound
 * "money" property stores without a signal. Each frame, _process() collects passive income as a
 * fraction and moves the whole units into the money.
 */
#include "core/Globals.h"

#include <cassert>
#include <cmath>

#include "Objects/Main.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace game {
namespace {
Globals* g_instance = nullptr;
}

Globals::Globals() { set_name("Globals"); }
Globals::~Globals() {
    // Cleared only if it still points here, so an instance that entered the tree later stays
    // reachable.
    if (g_instance == this) g_instance = nullptr;
}

Globals* Globals::instance() { return g_instance; }

void Globals::bind(gf::Binder<Globals>& b) {
    b.field("initial_money", &Globals::initial_money);
    // Set directly (the loader restores it this way); announced changes go through set_money.
    b.prop("money", [](const Globals& g) { return g.money; },
           [](Globals& g, double v) {
               // Clamped instead of refused, so that loading goes on: -3 becomes 0, and 12.7 is
               // cut to 12 below.
               if (v < 0) {
                   gf::log_line("Globals: negative money " + std::to_string(v) + " read as 0");
                   v = 0;
               }
               g.set_money_field(static_cast<Money>(std::trunc(v)));
           });
    b.field("foreground_passive_income", &Globals::foreground_passive_income);
    b.field("background_passive_income", &Globals::background_passive_income);
    b.field("small_order_changes", &Globals::small_order_changes);
    b.field("xp_per_food", &Globals::xp_per_food);
    b.field("mouse_held", &Globals::mouse_held);
    b.field("card_mouse_toggle", &Globals::card_mouse_toggle);
    b.field("rsi_mode", &Globals::rsi_mode);
    b.prop("mercy_timer", &Globals::mercy_timer, &Globals::set_mercy_timer);
    b.field("rainbow_mercy_timer", &Globals::rainbow_mercy_timer);
    b.field("rare_chance", &Globals::rare_chance);
    b.field("gold_chance", &Globals::gold_chance);
    b.field("void_chance", &Globals::void_chance);
    b.field("max_num_tanks", &Globals::max_num_tanks);
    b.field("fish_per_pack", &Globals::fish_per_pack);
    b.field("sell_all_warning_flag", &Globals::sell_all_warning_flag);
    b.field("tank_capacity_progress", &Globals::tank_capacity_progress);
    b.getter("rare_text_color", [](const Globals&) { return rare_text_color; });
    b.getter("epic_text_color", [](const Globals&) { return epic_text_color; });
    b.getter("legendary_text_color", [](const Globals&) { return legendary_text_color; });
    b.getter("mythic_text_color", [](const Globals&) { return mythic_text_color; });
    // The cast picks the overload taking a double out of the two set_money() methods.
    b.method("set_money", static_cast<void (Globals::*)(double, bool)>(&Globals::set_money));
    b.method("guarantee_early_gold", &Globals::guarantee_early_gold);
}

gf::Color Globals::rarity_text_color(int rarity) {
    switch (rarity) {
        case 1: return rare_text_color;
        case 2: return epic_text_color;
        case 3: return legendary_text_color;
        case 4: return mythic_text_color;
        // Rarity 0 and values outside 1 to 4 get plain white.
        default: return {1, 1, 1, 1};
    }
}

void Globals::_enter_tree() {
    gf::Node::_enter_tree();
    g_instance = this;
    // The answer to a missing save (_on_new_game_detected) is connected by the save handler's
    // new_game_detected when persistence is in place.
}

void Globals::_exit_tree() {
    gf::Node::_exit_tree();
    if (g_instance == this) g_instance = nullptr;
}

void Globals::set_money_field(Money v) { money = v; }

void Globals::set_money(double new_value, bool play_effect) {
    assert(new_value >= 0 && "money must not become negative");
    // The negated test also refuses NaN, which new_value < 0 would let through to the cast.
    if (!(new_value >= 0)) {
        gf::log_line("Globals.set_money: negative amount " + std::to_string(new_value) + " refused");
        return;
    }
    // Has to come before the store, while money still holds the old amount: going from 500 to 650
    // sends 150.
    if (play_effect) money_changed.emit(new_value - static_cast<double>(money));
    set_money_field(static_cast<Money>(std::trunc(new_value)));
}

void Globals::set_money(Money new_value, bool play_effect) {
    assert(new_value >= 0 && "money must not become negative");
    if (new_value < 0) {
        gf::log_line("Globals.set_money: negative amount " + std::to_string(new_value) + " refused");
        return;
    }
    if (play_effect) money_changed.emit(static_cast<double>(new_value - money));
    set_money_field(new_value);
}

void Globals::set_mercy_timer(int v) {
    mercy_timer_ = v;
    // The value is kept even without a Main to show it.
    if (Main* m = main()) m->show_mercy_timer(v);
}

void Globals::guarantee_early_gold() {
    int k = static_cast<int>(gf::rng().randi() % 3);
    // Sets the timer just short of twice gold_chance. With gold_chance 100 and fish_per_pack 4, k
    // = 0 gives 200 - 29 = 171 and k = 2 gives 169. The field is written directly, so Main is not
    // told here.
    mercy_timer_ = gold_chance * 2 - (fish_per_pack * 7 + 1 + k);
}

void Globals::_on_new_game_detected() { guarantee_early_gold(); }

Main* Globals::main() const { return Main::instance(); }

void Globals::_process(double delta) {
    gf::Node::_process(delta);
    small_order_changes += (foreground_passive_income + background_passive_income) * delta;
    // Only whole units move: a carry of 0.4 plus 0.7 gives 1.1, so 1 goes to the money and 0.1
    // waits. Without the carry, income below one unit a frame would be lost.
    if (std::abs(small_order_changes) >= 1.0) {
        double whole = std::trunc(small_order_changes);
        // Income is never negative; a negative carry (from a hand-edited save) stops at zero.
        Money next = money + static_cast<Money>(whole);
        // False keeps money_changed silent, so steady income does not set off its listeners.
        set_money(next < 0 ? Money{0} : next, false);
        small_order_changes -= whole;
    }
}

void Globals::_input(gf::InputEvent& ev) {
    gf::Node::_input(ev);
    if (ev.is_left_button()) mouse_held = ev.pressed;
}

}  // namespace game
