/*
 * Connects a decoration with its panel and tank selector and places both above its picture.
 * `attach` creates the two controls, wires their buttons to the decoration and gives it the menu;
 * from then on the decoration drives them through the DecorationControls interface. The menu holds
 * plain pointers to controls the decoration owns, so it must not be used after they are gone.
 */
#include "interface/shop/DecorationMenu.h"

#include <algorithm>
#include <memory>

#include "world/Decoration.h"
#include "world/SFX.h"
#include "interface/bar/TankSelector.h"
#include "interface/shop/DecorationPanel.h"
#include "engine/ui/Button.h"

namespace game {
namespace {
constexpr double kCanvasWidth = 1920, kScreenMargin = 12;
constexpr double kPanelGap = 14;  // between the picture's top, the panel and the tank selector

// x of a control of `width` centred over a point at canvas x `at`, kept on the canvas; local to that point.
double centred_x(double at, double width) {
    // A control of width 400 over x 50 would start at -150; it is held at 12, and -38 is returned.
    // For a width above 1896 the right limit would fall below the left one, which `std::clamp`
    // does not allow, so the inner `max` raises it to 12 and the control starts at the left
    // margin.
    double left = std::clamp(at - width / 2, kScreenMargin, std::max(kScreenMargin, kCanvasWidth - kScreenMargin - width));
    return left - at;
}
}  // namespace

void DecorationMenu::attach(Decoration& decoration) {
    DecorationPanel* panel = decoration.add_child(std::make_unique<DecorationPanel>());
    panel->hide();
    panel->flip_button()->pressed.connect(&decoration, &Decoration::flip);
    panel->move_button()->pressed.connect(&decoration, &Decoration::toggle_moving);
    panel->swap_button()->pressed.connect(&decoration, &Decoration::show_tank_selector);
    panel->delete_button()->pressed.connect(&decoration, &Decoration::delete_decoration);
    // Every other bought tank, of either water; those full of decorations disabled.
    TankSelector* selector = decoration.add_child(std::make_unique<TankSelector>(true));
    selector->set_name("TankSwapSelector");
    selector->hide();
    selector->tank_selected.connect(&decoration, &Decoration::_on_TankSwapSelector_tank_selected);
    // The constructor is private, so `make_unique` can't reach it and the object is created with
    // `new` here.
    decoration.set_controls(std::unique_ptr<DecorationMenu>(new DecorationMenu(*panel, *selector)));
}

DecorationMenu* DecorationMenu::of(const Decoration& decoration) {
    return dynamic_cast<DecorationMenu*>(decoration.controls());
}

void DecorationMenu::set_title(const std::string& display_name) { panel_->set_title(display_name); }

void DecorationMenu::set_panel_visible(bool on) { panel_->set_visible(on); }

void DecorationMenu::set_tank_move_offered(bool on) { panel_->swap_button()->set_visible(on); }

void DecorationMenu::show_tank_choice() {
    selector_->show();
    selector_->set_buttons_disabled_dec();
}

void DecorationMenu::hide_tank_choice() { selector_->hide(); }

// `x` is the decoration's place on the canvas, while the positions set are local to it, with
// negative y upwards. For a picture 200 high and a panel 120 high, top is -200 - 14 - 120 = -334;
// a selector 80 high then goes to -334 - 14 - 80 = -428.
void DecorationMenu::place(double x, double picture_height) {
    gf::Vec2 size = panel_->combined_minimum_size();
    double top = -picture_height - kPanelGap - size.y;
    gf::Vec2 at{centred_x(x, size.x), top};
    // Positions are set only when they differ, so repeated calls with the same values leave the
    // controls alone.
    if (at != panel_->position()) panel_->set_position(at);
    // A hidden selector is not moved, so it needs another call to `place` once it is shown.
    if (!selector_->visible()) return;
    gf::Vec2 strip = selector_->combined_minimum_size();
    gf::Vec2 over{centred_x(x, strip.x), top - kPanelGap - strip.y};
    if (over != selector_->position()) selector_->set_position(over);
}

void DecorationMenu::connect_sounds(SFX& sfx) {
    sfx.connect_button(panel_->flip_button());
    sfx.connect_button(panel_->move_button());
    sfx.connect_button(panel_->swap_button());
    sfx.connect_button(panel_->delete_button());
    for (int id = 0; id < TankSelector::NUM_BUTTONS; ++id) sfx.connect_button(selector_->button(id));
}

}  // namespace game
