/*
 * Builds a focusless button with two stacked, click-through pictures and keeps exactly one of them
 * visible, according to the lock state.
 */
#include "interface/inspector/LockButton.h"

#include "engine/core/Binder.h"
#include "interface/common/ControlBuilder.h"

namespace game {

LockButton::LockButton() {
    set_name("LockButton");
    set_custom_minimum_size({64, 64});
    set_focus_mode(gf::FocusMode::NONE);
    set_tooltip_text("Lock");
    add_to_group("Buttons");
    closed_ = build<gf::TextureRect>(*this, "Closed").picture(CLOSED_PICTURE).fill_parent().click_through();
    open_ = build<gf::TextureRect>(*this, "Open").picture(OPEN_PICTURE).fill_parent().click_through();
    for (gf::TextureRect* t : {closed_, open_}) {
        // The sides run left, top, right, bottom: the first two offsets are +10, the others -10,
        // so a 64 by 64 button leaves 44 by 44 for the picture.
        for (int s = gf::SIDE_LEFT; s <= gf::SIDE_BOTTOM; ++s)
            t->set_offset(gf::Side(s), s < gf::SIDE_RIGHT ? 10 : -10);
    }
    set_locked(false);
}

void LockButton::bind(gf::Binder<LockButton>& b) {
    b.prop("locked", &LockButton::locked, &LockButton::set_locked);
}

void LockButton::set_locked(bool on) {
    locked_ = on;
    closed_->set_visible(on);
    open_->set_visible(!on);
}

}  // namespace game
