#pragma once
// A strip of six buttons, one per possible tank, from which the player picks a destination
// tank: to move a fish (same-water mode: only the tanks of the fish's water, full ones
// disabled), to switch the tank on show, or to move a decoration (all-water mode). Tanks
// never bought are hidden, and so is the tank on show. The selector does not hide itself;
// its owner does.
#include <array>
#include <functional>
#include <string>

#include "rules/Vocabulary.h"
#include "engine/core/Signal.h"
#include "engine/ui/Containers.h"

namespace gf {
class Button;
}

namespace game {

class TankSelector : public gf::PanelContainer {
    GF_CLASS(TankSelector, gf::PanelContainer)
public:
    static constexpr int NUM_BUTTONS = 6;

    // What the buttons' state is computed for when the selector opens.
    enum class Rules { FISH, DECORATION };

    explicit TankSelector(bool all_water_types = false);
    static void bind(gf::Binder<TankSelector>& b);

    // False: same-water mode (the inspectors); true: every water (the tank switch, decorations).
    bool all_water_types() const { return all_water_types_; }
    void set_all_water_types(bool on);
    // The water of the tanks a fish may move to (same-water mode).
    WaterType water_type = WaterType::FRESHWATER;

    // Makes the six buttons Button0 ... Button5 (done when it is made).
    void initialize_buttons();
    // The fish rules, then shown.
    void popup();
    // The fish rules: the tank on show, tanks never bought and (same-water mode) tanks of the
    // other water are hidden; in same-water mode full tanks are disabled.
    void set_buttons_disabled();
    // The decoration rules: every other bought tank shown; those full of decorations disabled.
    void set_buttons_disabled_dec();
    void hide_buttons_of_wrong_water_type();
    // "Freshwater 1" ... "Saltwater 3" in all-water mode, "Tank 1" ... in same-water mode.
    void update_language();

    // Opens under `rules` and hands the picked tank id to `on_pick` once; the selector then
    // hides. What a decoration (or anything else moved between tanks) uses; a second call
    // replaces a pick not yet made.
    void pick_tank(Rules rules, std::function<void(int)> on_pick);

    gf::Signal<int> tank_selected;

    gf::Button* button(int tank_id) const;
    // The text a button shows for its tank in a mode, in the current language.
    static std::string button_text(int tank_id, bool all_water_types);

    void _enter_tree() override;
    void _exit_tree() override;

private:
    void _on_button_pressed(int tank_id);
    void _on_locale_changed(const std::string&) { update_language(); }

    bool all_water_types_ = false;
    std::array<gf::Button*, NUM_BUTTONS> buttons_{};
    gf::HBoxContainer* row_ = nullptr;
    std::function<void(int)> pending_pick_;
};

}  // namespace game
