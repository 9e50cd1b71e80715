#pragma once
// Owns what is open over the tank: the screens (shop, collection, tank menu), the
// settings, the popups above them all and the inspector's fish. It keeps their rules:
// opening the shop closes the collection and lets the inspector go (the collection
// leaves the shop open); popups stack over everything, the last on top, and modal ones
// take the input alone through the interface; the way back closes the topmost popup
// alone, or else every open screen (the last opened first), then the settings, and lets
// the inspector go last; zen mode hides exactly what is open and shows it again. The
// interface registers and opens through Screens.
#include <array>
#include <memory>
#include <vector>

#include "interface/common/Screens.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Node.h"

namespace gf {
class Control;
class Gui;
}  // namespace gf

namespace game {

class ScreenStack : public gf::Object, public Screens {
    GF_CLASS(ScreenStack, gf::Object)
public:
    ScreenStack();
    ~ScreenStack() override;

    // What stands in for a slot while no screen is registered (the settings' bare layer).
    void set_stand_in(ScreenSlot slot, std::unique_ptr<Screen> stand_in);
    // The registered screen, else the stand-in, else null.
    Screen* screen(ScreenSlot slot) const;
    // True once a screen is registered (a stand-in does not count).
    bool has_screen(ScreenSlot slot) const;
    bool is_open(ScreenSlot slot) const;

    // Opens the slot's screen on top of the others (nothing when it has none or is open).
    void open(ScreenSlot slot);
    // Closes it when it is open.
    void close(ScreenSlot slot);
    void set_open(ScreenSlot slot, bool open) { open ? this->open(slot) : close(slot); }

    // The topmost open popup, or null.
    Screen* top_popup() const;
    // Closes the topmost open popup; false when none is open.
    bool close_top_popup();
    void close_popup(Screen* popup) override;

    // The way back (the cancel action, "ui_end"): see above. True when something closed.
    bool back();

    // Zen mode: true hides everything open, false shows exactly that again.
    void set_hidden(bool hidden);

    // The interface that modal popups take their input through (null: popups are not modal).
    void attach_gui(gf::Gui* gui);

    // Something was registered, opened or closed through the stack.
    gf::Signal<> changed;

private:
    struct Entry {
        Screen* screen = nullptr;
        gf::Weak<gf::Node> node;         // the screen's node, to notice it freed
        std::unique_ptr<Screen> owned;   // or a stand-in the stack keeps
        bool hidden = false;             // hidden by zen mode, to be shown again
        Screen* live() const { return owned || node.get() ? screen : nullptr; }
    };
    void set_entry(ScreenSlot slot, Screen* screen, gf::Node* node) override;
    void add_popup(Screen* popup, gf::Node* node) override;
    // The slot's registered screen when it is alive, else its stand-in; null when neither.
    Entry* entry(ScreenSlot slot);
    const Entry* entry(ScreenSlot slot) const;
    // Hides a screen opened during zen mode, like the rest.
    void hide_if_zen(Entry& e);
    void make_modal(Screen* popup, bool on);
    void prune_popups();
    void _on_cancel_requested(gf::Control* modal);

    std::array<Entry, SCREEN_SLOT_COUNT> slots_, stand_ins_;
    std::vector<ScreenSlot> opened_;  // screens in the order they opened, the last on top
    std::vector<Entry> popups_;       // the last on top
    gf::Weak<gf::Gui> gui_;
    Screen* opening_ = nullptr;  // the popup whose open_screen() runs now
    bool hidden_ = false;
};

}  // namespace game
