/*
 * Keeps the screens by slot, the order they were opened in, and the popups with the topmost last.
 * Slot calls go through entry(), which passes over entries whose node was freed; dead or closed
 * popups stay in the list until prune_popups() drops them. While hidden_ is set, hide_if_zen()
 * hides what opens and marks its entry, and set_hidden(false) shows the marked entries again.
 * Calls into a screen can come back into the stack, so entries are looked up again after them.
 */
#include "app/ScreenStack.h"

#include <algorithm>

#include "engine/ui/Gui.h"

namespace game {

namespace {
size_t index_of(ScreenSlot s) { return static_cast<size_t>(s); }
// The screens proper, which the way back closes before the settings and the inspector.
constexpr ScreenSlot kScreens[] = {ScreenSlot::SHOP, ScreenSlot::COLLECTION, ScreenSlot::TANK_MENU};
}  // namespace

ScreenStack::ScreenStack() = default;
ScreenStack::~ScreenStack() = default;

void ScreenStack::set_entry(ScreenSlot slot, Screen* screen, gf::Node* node) {
    Entry& e = slots_[index_of(slot)];
    e = Entry{};
    e.screen = screen;
    e.node.reset(node);
    changed.emit();
}

void ScreenStack::set_stand_in(ScreenSlot slot, std::unique_ptr<Screen> stand_in) {
    Entry& e = stand_ins_[index_of(slot)];
    e = Entry{};
    // The plain pointer has to be taken before the move below empties stand_in.
    e.screen = stand_in.get();
    e.owned = std::move(stand_in);
    changed.emit();
}

ScreenStack::Entry* ScreenStack::entry(ScreenSlot slot) {
    if (Entry& e = slots_[index_of(slot)]; e.live()) return &e;
    if (Entry& e = stand_ins_[index_of(slot)]; e.live()) return &e;
    return nullptr;
}

// The cast is sound because the other overload only reads.
const ScreenStack::Entry* ScreenStack::entry(ScreenSlot slot) const {
    return const_cast<ScreenStack*>(this)->entry(slot);
}

Screen* ScreenStack::screen(ScreenSlot slot) const {
    const Entry* e = entry(slot);
    return e ? e->screen : nullptr;
}

bool ScreenStack::has_screen(ScreenSlot slot) const { return slots_[index_of(slot)].live() != nullptr; }

// Asks the screen itself, since opened_ still lists a screen that closed on its own.
bool ScreenStack::is_open(ScreenSlot slot) const {
    Screen* s = screen(slot);
    return s && s->is_screen_open();
}

void ScreenStack::open(ScreenSlot slot) {
    // An empty slot returns before anything closes, so asking for a missing shop leaves the
    // collection open.
    if (!entry(slot)) return;
    if (slot == ScreenSlot::SHOP) {
        // The shop comes in alone: the collection leaves and the inspector lets go first.
        close(ScreenSlot::COLLECTION);
        close(ScreenSlot::INSPECTOR);
    }
    // Looked up again because the two closings run screen code that may change the slots.
    Entry* e = entry(slot);
    if (!e) return;
    // Keeps a slot in the list once: with SHOP, TANK_MENU open, opening SHOP again gives
    // TANK_MENU, SHOP.
    std::erase(opened_, slot);
    opened_.push_back(slot);
    if (!e->screen->is_screen_open()) e->screen->open_screen();
    if ((e = entry(slot))) hide_if_zen(*e);
    changed.emit();
}

void ScreenStack::close(ScreenSlot slot) {
    std::erase(opened_, slot);
    if (Entry* e = entry(slot); e && e->screen->is_screen_open()) e->screen->close_screen();
    changed.emit();
}

void ScreenStack::hide_if_zen(Entry& e) {
    if (!hidden_ || e.hidden || !e.live()) return;
    e.hidden = true;
    e.screen->set_screen_shown(false);
}

void ScreenStack::add_popup(Screen* popup, gf::Node* node) {
    if (popup == opening_) return;  // its open_screen() came back here
    prune_popups();
    bool was_hidden = false;
    // A popup added again moves to the top and keeps its hidden mark, so that zen mode still knows
    // to show it later.
    std::erase_if(popups_, [&](const Entry& e) {
        if (e.screen != popup) return false;
        was_hidden = e.hidden;
        return true;
    });
    Entry e;
    e.screen = popup;
    e.node.reset(node);
    e.hidden = was_hidden;
    popups_.push_back(std::move(e));
    if (!popup->is_screen_open()) {
        opening_ = popup;
        popup->open_screen();
        opening_ = nullptr;
    }
    // open_screen() may have closed this popup or added others, so its place is searched afresh.
    auto it = std::find_if(popups_.begin(), popups_.end(), [popup](const Entry& x) { return x.screen == popup; });
    if (it == popups_.end() || !it->live()) return;
    // A hidden popup must not hold the input; set_hidden(false) makes it modal later.
    if (hidden_) hide_if_zen(*it);
    else make_modal(popup, true);
    changed.emit();
}

Screen* ScreenStack::top_popup() const {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (Screen* s = it->live(); s && s->is_screen_open()) return s;
    return nullptr;
}

bool ScreenStack::close_top_popup() {
    Screen* p = top_popup();
    if (!p) return false;
    close_popup(p);
    return true;
}

void ScreenStack::close_popup(Screen* popup) {
    auto it = std::find_if(popups_.begin(), popups_.end(), [popup](const Entry& e) { return e.screen == popup; });
    if (it == popups_.end() || !it->live()) return;
    const bool was_hidden = it->hidden;
    // The entry goes before close_screen() runs, so a close that calls back here finds nothing and
    // returns.
    popups_.erase(it);
    make_modal(popup, false);
    if (popup->is_screen_open()) popup->close_screen();
    if (was_hidden) popup->set_screen_shown(true);  // closed during zen mode: nothing left to show again
    changed.emit();
}

void ScreenStack::make_modal(Screen* popup, bool on) {
    gf::Gui* gui = gui_.get();
    gf::Control* c = popup->modal_control();
    if (!gui || !c) return;
    if (on) gui->push_modal(c, popup->modal_options());
    else gui->pop_modal(c);
}

void ScreenStack::prune_popups() {
    // Popups that closed by themselves (or were freed) leave the stack.
    std::erase_if(popups_, [](const Entry& e) {
        Screen* s = e.live();
        if (s && s->is_screen_open()) return false;
        // The mark is lost with the entry, so the hiding is undone now.
        if (s && e.hidden) s->set_screen_shown(true);
        return true;
    });
}

bool ScreenStack::back() {
    if (close_top_popup()) return true;
    // With SHOP, then TANK_MENU opened, the order becomes TANK_MENU, SHOP, COLLECTION, SETTINGS,
    // INSPECTOR.
    std::vector<ScreenSlot> order;
    for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
        if (std::find(std::begin(kScreens), std::end(kScreens), *it) != std::end(kScreens)) order.push_back(*it);
    // Adds the screens missing from opened_, so one that opened without open() is closed too.
    for (ScreenSlot s : kScreens)
        if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    order.push_back(ScreenSlot::SETTINGS);
    order.push_back(ScreenSlot::INSPECTOR);
    bool any = false;
    for (ScreenSlot s : order) {
        any = any || is_open(s);
        close(s);
    }
    return any;
}

void ScreenStack::set_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    prune_popups();
    if (hidden) {
        for (size_t i = 0; i < SCREEN_SLOT_COUNT; ++i)
            if (Entry* e = entry(ScreenSlot(i)); e && e->screen->is_screen_open()) hide_if_zen(*e);
        // Walked by index, with the size checked again below, because releasing the input may run
        // code that changes popups_.
        for (size_t i = 0; i < popups_.size(); ++i) {
            if (!popups_[i].live() || popups_[i].hidden) continue;
            make_modal(popups_[i].screen, false);
            if (i < popups_.size()) hide_if_zen(popups_[i]);
        }
    } else {
        for (auto* group : {&slots_, &stand_ins_})
            for (Entry& e : *group)
                if (e.hidden && e.live()) {
                    e.hidden = false;
                    e.screen->set_screen_shown(true);
                }
        for (size_t i = 0; i < popups_.size(); ++i) {  // in order: the last one ends on top
            Entry& e = popups_[i];
            if (!e.hidden || !e.live()) continue;
            e.hidden = false;
            Screen* s = e.screen;
            s->set_screen_shown(true);
            if (s->is_screen_open()) make_modal(s, true);
        }
    }
    changed.emit();
}

void ScreenStack::attach_gui(gf::Gui* gui) {
    // The old interface is cut off first, so its signals no longer close popups here.
    if (gf::Gui* old = gui_.get()) {
        old->cancel_requested.disconnect(this, &ScreenStack::_on_cancel_requested);
        old->modal_outside_pressed.disconnect(this, &ScreenStack::_on_cancel_requested);
    }
    gui_.reset(gui);
    if (!gui) return;
    gui->cancel_requested.connect(this, &ScreenStack::_on_cancel_requested);
    gui->modal_outside_pressed.connect(this, &ScreenStack::_on_cancel_requested);
}

void ScreenStack::_on_cancel_requested(gf::Control* modal) {
    // Matches by control, so a cancel for a modal that belongs to no popup here closes nothing.
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
        if (Screen* s = it->live(); s && s->modal_control() == modal) {
            close_popup(s);
            return;
        }
    }
}

}  // namespace game
