#pragma once
// What is open over the tank, as the interface reaches it: a screen registers in its slot
// (its bar button works from then on) and a popup opens over everything and closes again.
// The scene root keeps the stack itself and hands it out through ScreenHost.
#include <concepts>
#include <cstddef>

#include "interface/common/Screen.h"
#include "engine/scene/Node.h"

namespace game {

enum class ScreenSlot { SHOP, COLLECTION, TANK_MENU, SETTINGS, INSPECTOR };
inline constexpr size_t SCREEN_SLOT_COUNT = 5;

class Screens {
public:
    virtual ~Screens() = default;

    // Registers the screen of a slot, replacing the one before; it counts until its node is freed.
    template <class T>
        requires(std::derived_from<T, gf::Node> && std::derived_from<T, Screen>)
    void set_screen(ScreenSlot slot, T* screen) {
        set_entry(slot, screen, screen);
    }
    // Opens a popup over everything (or brings an open one back on top); a modal popup
    // takes the input alone, and its cancel request or a press outside (as its options say) closes it.
    template <class T>
        requires(std::derived_from<T, gf::Node> && std::derived_from<T, Screen>)
    void open_popup(T* popup) {
        add_popup(popup, popup);
    }
    // Closes this popup wherever it is in the stack.
    virtual void close_popup(Screen* popup) = 0;

protected:
    // `node` is the screen's own node, to notice it freed.
    virtual void set_entry(ScreenSlot slot, Screen* screen, gf::Node* node) = 0;
    virtual void add_popup(Screen* popup, gf::Node* node) = 0;
};

}  // namespace game
