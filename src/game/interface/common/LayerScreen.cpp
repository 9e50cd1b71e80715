/*
 * Keeps two independent flags, open and shown, and makes the layer visible only while both hold; a
 * freed layer is skipped.
 */
#include "interface/common/LayerScreen.h"

namespace game {

void LayerScreen::open_screen() {
    open_ = true;
    apply();
}

void LayerScreen::close_screen() {
    open_ = false;
    apply();
}

void LayerScreen::set_screen_shown(bool shown) {
    shown_ = shown;
    apply();
}

void LayerScreen::apply() {
    if (gf::CanvasLayer* l = layer_.get()) l->set_visible(open_ && shown_);
}

}  // namespace game
