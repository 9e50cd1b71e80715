#pragma once
// The interface's controls of a decoration: its DecorationPanel ("UI") and, over it, the
// tank selector "TankSwapSelector" in all-water mode, both children of the decoration. Their
// buttons call the decoration's own flip, move, move-to-tank and delete.
#include "world/DecorationControls.h"

namespace game {

class Decoration;
class DecorationPanel;
class TankSelector;

class DecorationMenu : public DecorationControls {
public:
    // Puts the panel and the selector on `decoration`, hidden, and hands them to it.
    static void attach(Decoration& decoration);
    // The menu on a decoration, or null when it has none (or other controls).
    static DecorationMenu* of(const Decoration& decoration);

    DecorationPanel* panel() const { return panel_; }
    TankSelector* tank_selector() const { return selector_; }

    void set_title(const std::string& display_name) override;
    void set_panel_visible(bool on) override;
    void set_tank_move_offered(bool on) override;
    void show_tank_choice() override;
    void hide_tank_choice() override;
    void place(double x, double picture_height) override;
    void connect_sounds(SFX& sfx) override;

private:
    DecorationMenu(DecorationPanel& panel, TankSelector& selector) : panel_(&panel), selector_(&selector) {}

    // Both are the decoration's children and go with it.
    DecorationPanel* panel_;
    TankSelector* selector_;
};

}  // namespace game
