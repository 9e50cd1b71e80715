#pragma once
// The state of the pointer that several objects share: whether the left button is held, and
// the easy-click mode in which a click stands for a held button. No node: Globals owns the
// one of the game (its fields stay script-settable there), keeps `mouse_held` up to date
// and offers it as Seam<InputFlags> while it is in the tree.
#include "state/Seam.h"

namespace game {

class InputFlags {
public:
    // The flags of the game, or null when there is none in the tree.
    static InputFlags* instance() { return Seam<InputFlags>::get(); }

    // The left mouse button is down.
    bool mouse_held = false;
    // In easy-click mode: a card was clicked, and the cards the pointer then passes over are
    // taken as if the button were held.
    bool card_mouse_toggle = false;
    // Easy-click mode.
    bool rsi_mode = false;
};

}  // namespace game
