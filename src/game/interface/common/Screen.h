#pragma once
// What the screen stack needs of anything it opens over the tank and closes again: the
// shop, the collection, the tank menu, the settings, popups, the inspector. A screen
// registers with a one-liner where it is built:
//   host.screens().set_screen(ScreenSlot::SHOP, shop);
// and a popup opens through the stack:
//   host.screens().open_popup(this);
#include "engine/ui/Modal.h"

namespace gf {
class Control;
}

namespace game {

class Screen {
public:
    virtual ~Screen() = default;

    // True from open_screen() until it closes (through the stack or by itself); it stays
    // true while zen mode hides the screen.
    virtual bool is_screen_open() const = 0;
    virtual void open_screen() = 0;
    virtual void close_screen() = 0;
    // Zen mode hides the screen without closing it (false) and undoes that (true); showing
    // again never opens a closed screen.
    virtual void set_screen_shown(bool shown) = 0;

    // A popup's control that takes the pointer and the keys alone while it is open; null
    // when the screen leaves the rest of the interface usable.
    virtual gf::Control* modal_control() { return nullptr; }
    virtual gf::ModalOptions modal_options() const { return {}; }
};

}  // namespace game
