/*
 * Builds the rows along the top and the controls that go into them. A caller makes a row with
 * top_left() or top_right(), which share their layout in top_row(), then adds buttons, panels and
 * spacers from left to right. Each returned pointer refers to a control that its parent holds.
 */
#include "interface/bar/InterfaceBar.h"

#include "engine/ui/Button.h"

namespace game {
namespace {
// A row along the top between two anchors, inset from the canvas edge where it touches one.
ControlBuilder<gf::HBoxContainer> top_row(gf::Control& parent, const std::string& name, double from, double to,
                                          double inset_left, double inset_right) {
    // The right inset is negated because offsets count from their anchor: at anchor 1, an inset of
    // 28 ends the row 28 before the edge. Vertically it runs from 22 to 22 + 92 = 114.
    return build<gf::HBoxContainer>(parent, name)
        .anchors(from, 0, to, 0)
        .offsets(inset_left, InterfaceBar::TOP, -inset_right, InterfaceBar::TOP + InterfaceBar::HEIGHT)
        .separation(InterfaceBar::GAP)
        .click_through();
}
}  // namespace

gf::HBoxContainer* InterfaceBar::top_left(gf::Control& parent, const std::string& name, double to) {
    return top_row(parent, name, 0, to, MARGIN, 0);
}

gf::HBoxContainer* InterfaceBar::top_right(gf::Control& parent, const std::string& name, double from) {
    return top_row(parent, name, from, 1, 0, MARGIN).packed_at_end();
}

gf::Button* InterfaceBar::add_button(gf::Control& bar, const ButtonLook& look) {
    // Without a word the button is at least 92 by 92 with an icon up to 60; with one it is at
    // least 180 wide and the icon shrinks to 54.
    const bool square = look.text.empty();
    std::unique_ptr<gf::Button> b = look.toggle ? std::make_unique<gf::ToggleButton>() : std::make_unique<gf::Button>();
    b->set_name(look.name);
    b->set_text(look.text);
    b->set_icon_path(look.icon);
    b->set_icon_max_size(square ? 60 : 54);
    b->set_font_size(30);
    b->set_focus_mode(gf::FocusMode::NONE);
    b->set_custom_minimum_size({square ? HEIGHT : 180, HEIGHT});
    if (!look.tooltip.empty()) b->set_tooltip_text(look.tooltip);
    b->add_to_group("Buttons");
    return bar.add_child(std::move(b));
}

gf::HBoxContainer* InterfaceBar::add_icon_panel(gf::Control& bar, const PanelNames& names) {
    gf::PanelContainer* panel = build<gf::PanelContainer>(bar, names.panel).click_through();
    gf::HBoxContainer* row = build<gf::HBoxContainer>(*panel, names.row).separation(10).click_through();
    build<gf::TextureRect>(*row, names.icon).picture(names.icon_path).min_size(60, 60).center_vertically().click_through();
    return row;
}

gf::Control* InterfaceBar::add_spacer(gf::Control& bar, const std::string& name, double width) {
    return build<gf::Control>(bar, name).min_size(width, 0).click_through();
}

}  // namespace game
