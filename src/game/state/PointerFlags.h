#pragma once
// The pointer as the cards and packs above the tank see it: the left button held down,
// the easy-click setting, and whether easy-click hovering is on for the row of cards.
namespace game {

class PointerFlags {
public:
    virtual ~PointerFlags() = default;
    // The left button went down on the water and is still down.
    virtual bool mouse_held() const = 0;
    // The easy-click setting: hovering does what a press does, once a press started it.
    virtual bool rsi_mode() const = 0;
    // Easy-click hovering takes cards until the row empties.
    virtual bool card_mouse_toggle() const = 0;
    virtual void set_card_mouse_toggle(bool on) = 0;
};

}  // namespace game
