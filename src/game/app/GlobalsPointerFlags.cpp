/*
 * Answers the pointer flags from the Globals instance found at each call, so no pointer to it is
 * kept between calls.
 */
#include "app/GlobalsPointerFlags.h"

#include "state/Globals.h"

namespace game {

bool GlobalsPointerFlags::mouse_held() const {
    const Globals* g = Globals::instance();
    return g && g->mouse_held;
}

bool GlobalsPointerFlags::rsi_mode() const {
    const Globals* g = Globals::instance();
    return g && g->rsi_mode;
}

bool GlobalsPointerFlags::card_mouse_toggle() const {
    const Globals* g = Globals::instance();
    return g && g->card_mouse_toggle;
}

// Without a Globals the write is dropped, and the getter still answers false.
void GlobalsPointerFlags::set_card_mouse_toggle(bool on) {
    if (Globals* g = Globals::instance()) g->card_mouse_toggle = on;
}

}  // namespace game
