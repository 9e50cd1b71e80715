/*
 * Turns the tank's fish count and capacity into one line of text and keeps it current. Each frame
 * _process hands the current tank to show(), which compares count, capacity and locale with those
 * the text was last built from and calls text_for only on a difference.
 */
#include "interface/bar/TankCapacityLabel.h"

#include "world/Tank.h"
#include "engine/text/Translation.h"

namespace game {

TankCapacityLabel::TankCapacityLabel() {
    set_name("TankCapacityLabel");
    set_auto_translate(false);
    set_process(true);
}

std::string TankCapacityLabel::text_for(const Tank& tank) {
    return gf::tr("Tank Capacity") + ": " + std::to_string(tank.num_tank_fishes()) + "/" +
           std::to_string(tank.max_num_fishes()) + " ";
}

void TankCapacityLabel::show(const Tank& t) {
    const std::string& locale = gf::TranslationServer::instance().locale();
    if (t.num_tank_fishes() == shown_count_ && t.max_num_fishes() == shown_capacity_ && locale == shown_locale_) return;
    shown_count_ = t.num_tank_fishes();
    shown_capacity_ = t.max_num_fishes();
    shown_locale_ = locale;
    set_text(text_for(t));
}

void TankCapacityLabel::_process(double delta) {
    gf::Label::_process(delta);
    if (const Tank* t = Tank::instance()) show(*t);
}

}  // namespace game
