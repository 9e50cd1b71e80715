/*
 * Lays out one button per tank id and works out, from the save's tanks and the current tank, which
 * of them are visible and enabled. The rule methods compute that state when the selector opens. A
 * press then goes one of two ways: to the one-shot callback left by pick_tank or, when none is
 * pending, to the tank_selected signal. Tank ids double as indexes into the button array, and ids
 * from 3 up count as saltwater.
 */
#include "interface/bar/TankSelector.h"

#include "world/Tank.h"
#include "state/SaveLoadHandler.h"
#include "engine/core/Binder.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/StyleBox.h"

namespace game {
namespace {
const gf::Color kStrip{0.05f, 0.13f, 0.25f, 0.88f};

bool is_saltwater_id(int id) { return id >= 3; }
int current_tank_id() {
    Tank* t = Tank::instance();
    // Without a tank the answer is 0, so button 0 is then treated as the one on show and hidden.
    return t ? t->tank_id() : 0;
}
}  // namespace

TankSelector::TankSelector(bool all_water_types) : all_water_types_(all_water_types) {
    set_name("Fish_Swap_Tank_Selector");
    auto strip = gf::StyleBox::flat(kStrip, 18);
    strip->set_margins(10, 8, 10, 8);
    set_style(strip);
    row_ = make_child<gf::HBoxContainer>("Buttons");
    row_->set_separation(10);
    initialize_buttons();
    hide();
}

void TankSelector::bind(gf::Binder<TankSelector>& b) {
    b.prop("all_water_types", &TankSelector::all_water_types, &TankSelector::set_all_water_types);
    b.prop("water_type", [](const TankSelector& s) { return int(s.water_type); },
           [](TankSelector& s, int w) { s.water_type = enum_from_number<WaterType>(w); });
    b.method("popup", &TankSelector::popup);
    b.method("set_buttons_disabled", &TankSelector::set_buttons_disabled);
    b.method("set_buttons_disabled_dec", &TankSelector::set_buttons_disabled_dec);
    b.method("update_language", &TankSelector::update_language);
}

void TankSelector::set_all_water_types(bool on) {
    all_water_types_ = on;
    update_language();
}

void TankSelector::initialize_buttons() {
    for (int id = 0; id < NUM_BUTTONS; ++id) {
        // A slot already filled is skipped, so a repeated call adds neither a second button nor a
        // second connection.
        if (buttons_[size_t(id)]) continue;
        auto* b = row_->make_child<gf::Button>("Button" + std::to_string(id));
        b->set_auto_translate(false);
        b->set_font_size(26);
        b->set_custom_minimum_size({180, 64});
        b->set_focus_mode(gf::FocusMode::NONE);
        b->add_to_group("Buttons");
        b->pressed.connect(this, "pick " + std::to_string(id), [this, id] { _on_button_pressed(id); });
        buttons_[size_t(id)] = b;
    }
    update_language();
}

std::string TankSelector::button_text(int tank_id, bool all_water_types) {
    // Same-water mode leaves the water out: id 4 reads "Tank 2" there and "Saltwater 2" in
    // all-water mode.
    const char* word = !all_water_types ? "Tank" : is_saltwater_id(tank_id) ? "Saltwater" : "Freshwater";
    return gf::tr(word) + " " + std::to_string(tank_id % 3 + 1);
}

void TankSelector::update_language() {
    for (int id = 0; id < NUM_BUTTONS; ++id)
        if (gf::Button* b = buttons_[size_t(id)]) b->set_text(button_text(id, all_water_types_));
}

gf::Button* TankSelector::button(int tank_id) const {
    return tank_id >= 0 && tank_id < NUM_BUTTONS ? buttons_[size_t(tank_id)] : nullptr;
}

void TankSelector::popup() {
    set_buttons_disabled();
    show();
}

void TankSelector::set_buttons_disabled() {
    SaveLoadHandler* slh = SaveLoadHandler::instance();
    const int on_show = current_tank_id();
    // This has to come first: it makes every button but one visible again, and the steps after it
    // only hide. Run later, it would bring back tanks of the wrong water or tanks that do not
    // exist.
    for (int id = 0; id < NUM_BUTTONS; ++id) buttons_[size_t(id)]->set_visible(id != on_show);
    if (!all_water_types_) hide_buttons_of_wrong_water_type();
    for (int id = 0; id < NUM_BUTTONS; ++id) {
        gf::Button* b = buttons_[size_t(id)];
        if (!slh || !slh->tank_exists(id)) b->hide();
        if (!all_water_types_) b->set_disabled(slh && slh->is_tank_full(id));
    }
}

void TankSelector::hide_buttons_of_wrong_water_type() {
    // For FRESHWATER the right side is false, so ids 3, 4 and 5 differ from it and are hidden.
    for (int id = 0; id < NUM_BUTTONS; ++id)
        if (is_saltwater_id(id) != (water_type == WaterType::SALTWATER)) buttons_[size_t(id)]->hide();
}

void TankSelector::set_buttons_disabled_dec() {
    SaveLoadHandler* slh = SaveLoadHandler::instance();
    const int on_show = current_tank_id();
    for (int id = 0; id < NUM_BUTTONS; ++id) {
        gf::Button* b = buttons_[size_t(id)];
        // Visibility is settled in one assignment, so nothing has to be reset beforehand; without
        // a save handler every button is hidden.
        b->set_visible(id != on_show && slh && slh->tank_exists(id));
        b->set_disabled(slh && slh->is_tank_dec_full(id));
    }
}

void TankSelector::pick_tank(Rules rules, std::function<void(int)> on_pick) {
    pending_pick_ = std::move(on_pick);
    show();
    if (rules == Rules::FISH) set_buttons_disabled();
    else set_buttons_disabled_dec();
}

// The exchange empties pending_pick_ before the callback runs, so each callback fires once and may
// itself call pick_tank without its new callback being lost. The local copy also keeps the
// function alive if the selector is freed during the call, which is why hide() comes before it and
// no member is touched after it.
void TankSelector::_on_button_pressed(int tank_id) {
    // The pick goes first: it may move its object and free what owns the selector.
    if (auto pick = std::exchange(pending_pick_, nullptr)) {
        hide();
        pick(tank_id);
        return;
    }
    tank_selected.emit(tank_id);
}

void TankSelector::_enter_tree() {
    gf::PanelContainer::_enter_tree();
    update_language();
}

void TankSelector::_locale_changed() {
    gf::PanelContainer::_locale_changed();
    update_language();
}

}  // namespace game
