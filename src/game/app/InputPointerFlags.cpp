/*
 * Passes each pointer flag through to the current InputFlags instance and keeps no copy of its
 * own.
 */
#include "app/InputPointerFlags.h"

#include "state/InputFlags.h"

namespace game {

bool InputPointerFlags::mouse_held() const {
    const InputFlags* f = InputFlags::instance();
    // The null test comes first, so without an instance the flag reads false.
    return f && f->mouse_held;
}

bool InputPointerFlags::rsi_mode() const {
    const InputFlags* f = InputFlags::instance();
    return f && f->rsi_mode;
}

bool InputPointerFlags::card_mouse_toggle() const {
    const InputFlags* f = InputFlags::instance();
    return f && f->card_mouse_toggle;
}

void InputPointerFlags::set_card_mouse_toggle(bool on) {
    // A value set while there is no instance is lost, not held for a later one.
    if (InputFlags* f = InputFlags::instance()) f->card_mouse_toggle = on;
}

}  // namespace game
