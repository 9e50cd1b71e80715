/*
 * Builds the tank controls of the main interface: a selector beneath the left bar, hidden until
 * opened, and a column of two labels at the bottom left. A picked id travels from the selector's
 * tank_selected signal to the current tank's change_tank. The labels need no wiring, since they
 * read the current tank themselves every frame.
 */
#include "interface/bar/TankSwitch.h"

#include <memory>

#include "world/Tank.h"
#include "interface/common/ControlBuilder.h"
#include "interface/bar/InterfaceBar.h"
#include "interface/bar/TankCapacityLabel.h"
#include "interface/bar/TankIDLabel.h"
#include "interface/bar/TankSelector.h"
#include "interface/common/ScreenHost.h"

namespace game {

TankSelector* build_tank_switch(ScreenHost& host) {
    using Bar = InterfaceBar;
    gf::Control& ui = *host.ui_container();
    // Under the left bar, where the change-tank button stands.
    TankSelector* switcher = build(ui, std::make_unique<TankSelector>(true))
                                 .at(Bar::MARGIN, Bar::TOP + Bar::HEIGHT + Bar::GAP);
    switcher->set_name("Tank_Swap_Selector");
    // The tank is looked up at the moment of the pick, not captured; without one the pick does
    // nothing.
    switcher->tank_selected.connect(&host.scene_root(), "change tank", [](int tank_id) {
        if (Tank* t = Tank::instance()) t->change_tank(tank_id);
    });

    // Bottom left: the tank's name over its fill.
    gf::VBoxContainer* labels = build<gf::VBoxContainer>(ui, "Tank_Labels")
                                    .anchors(0, 1, 0.5, 1)
                                    .offsets(Bar::MARGIN, -104, 0, -12)
                                    .separation(0)
                                    .click_through();
    // The box is 92 high (from -104 to -12); END packs the labels against its lower edge.
    labels->set_alignment(gf::BoxContainer::Alignment::END);
    build(*labels, std::make_unique<TankIDLabel>()).font(34).bold().outline(6, Bar::OUTLINE).click_through();
    build(*labels, std::make_unique<TankCapacityLabel>()).font(26).outline(5, Bar::OUTLINE).click_through();
    return switcher;
}

}  // namespace game
