/*
 * Names the current tank by its water and its number within that water. Each frame _process
 * compares water, id and locale with the remembered ones and rebuilds the text only on a
 * difference; without a tank the last text stays.
 */
#include "interface/bar/TankIDLabel.h"

#include "world/Tank.h"
#include "engine/text/Translation.h"

namespace game {

TankIDLabel::TankIDLabel() {
    set_name("TankIDLabel");
    set_auto_translate(false);  // built from translated pieces and a number
    set_process(true);
}

std::string TankIDLabel::text_for(bool saltwater, int tank_id) {
    // Ids count in threes, so id 4 gives 4 % 3 + 1 = 2.
    return gf::tr(saltwater ? "Saltwater Tank" : "Freshwater Tank") + " " + std::to_string(tank_id % 3 + 1);
}

void TankIDLabel::_process(double delta) {
    gf::Label::_process(delta);
    Tank* t = Tank::instance();
    if (!t) return;
    const bool saltwater = t->water_type == WaterType::SALTWATER;
    const std::string& locale = gf::TranslationServer::instance().locale();
    if (saltwater == shown_saltwater_ && t->tank_id() == shown_id_ && locale == shown_locale_) return;
    shown_saltwater_ = saltwater;
    shown_id_ = t->tank_id();
    shown_locale_ = locale;
    set_text(text_for(saltwater, shown_id_));
}

}  // namespace game
