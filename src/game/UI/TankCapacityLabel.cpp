/*
 * Rebuilds the label each frame from the current tank, so a change in the fish count, limit or
 * language needs no signal.
 */
#include "UI/TankCapacityLabel.h"

#include "Objects/Tank.h"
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

void TankCapacityLabel::_process(double delta) {
    gf::Label::_process(delta);
    // Without a tank the last text stays.
    if (Tank* t = Tank::instance()) set_text(text_for(*t));
}

}  // namespace game
