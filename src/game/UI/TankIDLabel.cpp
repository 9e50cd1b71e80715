/*
 * Keeps the label in step with the current tank by rebuilding its text each frame; without a tank
 * the last text stays.
 */
#include "UI/TankIDLabel.h"

#include "Objects/Tank.h"
#include "engine/text/Translation.h"

namespace game {

TankIDLabel::TankIDLabel() {
    set_name("TankIDLabel");
    set_auto_translate(false);  // built from translated pieces and a number
    set_process(true);
}

std::string TankIDLabel::text_for(bool saltwater, int tank_id) {
    // Numbers repeat in threes: ids 0, 1, 2 show 1, 2, 3, and id 3 shows 1 again.
    return gf::tr(saltwater ? "Saltwater Tank" : "Freshwater Tank") + " " + std::to_string(tank_id % 3 + 1);
}

void TankIDLabel::_process(double delta) {
    gf::Label::_process(delta);
    if (Tank* t = Tank::instance()) set_text(text_for(t->water_type == Globals::SALTWATER, t->tank_id()));
}

}  // namespace game
