#pragma once
// What a decoration shows over itself while it is selected: a panel with its name and its
// four actions (flip, move, to another tank, delete) and, over the panel, the choice of a
// tank to move it to. The interface makes them for every decoration it builds and answers
// their buttons with the decoration's own methods; a decoration without them still stands,
// moves, flips and saves.
#include <string>

namespace game {

class SFX;

class DecorationControls {
public:
    virtual ~DecorationControls() = default;

    // The kind's name on the panel.
    virtual void set_title(const std::string& display_name) = 0;
    virtual void set_panel_visible(bool on) = 0;
    // Whether the panel offers the move to another tank (only once there is another tank).
    virtual void set_tank_move_offered(bool on) = 0;
    // Shows the choice of tank: every other bought tank, those full of decorations disabled.
    virtual void show_tank_choice() = 0;
    virtual void hide_tank_choice() = 0;
    // Keeps the panel over a picture `picture_height` tall standing at canvas x `x`, and the
    // tank choice (when shown) over the panel, both on the canvas.
    virtual void place(double x, double picture_height) = 0;
    // The buttons' sounds, once the decoration is in the scene.
    virtual void connect_sounds(SFX& sfx) = 0;
};

}  // namespace game
