/*
 * Lays out a title above a row of four icon buttons. The constructor builds the whole tree, and
 * the accessors hand the buttons out so that their owner can connect the `pressed` signals;
 * nothing is connected here.
 */
#include "interface/shop/DecorationPanel.h"

#include "interface/common/ControlBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {
namespace {
constexpr double kButtonSide = 72;

// The row owns the new button; the pointer returned stays valid as long as the button is in it. An
// empty `variation` leaves the button's theme type as it is, which only the delete button changes.
gf::Button* icon_button(gf::Control& row, const std::string& name, const std::string& icon, const std::string& tooltip,
                        const std::string& variation = "") {
    auto* b = row.add_child(std::make_unique<gf::Button>());
    b->set_name(name);
    b->set_icon_path(icon);
    b->set_icon_max_size(44);
    // Keeps the icon at 44 within the 72 square, which leaves 14 free on each side.
    b->set_custom_minimum_size({kButtonSide, kButtonSide});
    b->set_focus_mode(gf::FocusMode::NONE);
    b->set_tooltip_text(tooltip);
    if (!variation.empty()) b->set_theme_type_variation(variation);
    b->add_to_group("Buttons");
    return b;
}
}  // namespace

DecorationPanel::DecorationPanel() {
    set_name("UI");
    set_theme_type_variation("PanelDark");
    // The column, the title and the row let clicks through, so of the parts built here only the
    // buttons take them.
    gf::VBoxContainer* column = build<gf::VBoxContainer>(*this, "Column").separation(8).click_through();
    name_ = build<gf::Label>(*column, "Name_Label").click_through();
    name_->set_horizontal_alignment(gf::HAlign::CENTER);
    name_->set_font_size(26);
    name_->set_bold(true);
    gf::HBoxContainer* row = build<gf::HBoxContainer>(*column, "Buttons").separation(10).click_through();
    flip_ = icon_button(*row, "Flip_Button", "Sprites/UI/Icon_Flip.png", "Flip");
    move_ = icon_button(*row, "Move_Button", "Sprites/UI/Icon_Move.png", "Move");
    swap_ = icon_button(*row, "Swap_Button", "Sprites/UI/Icon_Change_Tank.png", "Move to another tank");
    delete_ = icon_button(*row, "Delete_Button", "Sprites/UI/Icon_Delete.png", "Delete", "RedButton");
}

void DecorationPanel::set_title(const std::string& display_name) { name_->set_text(display_name); }

}  // namespace game
