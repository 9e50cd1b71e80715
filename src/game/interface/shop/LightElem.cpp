/*
 * Shows a lamp light as a bulb over a glowing disc and sends its colour and energy out when
 * equipped. Buying, the price and the owned state come from CosmeticElem, whose `purchase` calls
 * `equip`; the result leaves through the `equipped` signal, which the tank side reaches as
 * `lamp_equipped_signal`.
 */
#include "interface/shop/LightElem.h"

#include "engine/core/Binder.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {
constexpr double kLightGlowSize = 120;
}

LightElem::LightElem() {
    // CosmeticElem's `_ready` looks for this group to connect the item to the reset, so it has to
    // be joined before then.
    add_to_group("unlockable");
    add_to_group("Shop_Lamps");
    add_to_group("Persistent_Globals");
    gf::Control* slot = picture_slot();
    glow_ = slot->make_child<gf::Panel>("Glow");
    glow_->set_anchors_and_offsets_preset(gf::LayoutPreset::CENTER);
    // Offsets count from the slot's centre: 60 to each side gives the 120 square.
    glow_->set_offset(gf::SIDE_LEFT, -kLightGlowSize / 2);
    glow_->set_offset(gf::SIDE_TOP, -kLightGlowSize / 2);
    glow_->set_offset(gf::SIDE_RIGHT, kLightGlowSize / 2);
    glow_->set_offset(gf::SIDE_BOTTOM, kLightGlowSize / 2);
    glow_->set_mouse_filter(gf::MouseFilter::IGNORE);
    bulb_ = slot->make_child<gf::TextureRect>("Bulb");
    bulb_->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT, 14);
    bulb_->set_texture_path(ICON);
    bulb_->set_ignore_texture_size(true);
    bulb_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    bulb_->set_mouse_filter(gf::MouseFilter::IGNORE);
    bulb_->set_shader_param("Highlight", true);  // a lit bulb
    // Writes to both the bulb and the glow, so it comes after they are made.
    set_color(color_);
}

void LightElem::bind(gf::Binder<LightElem>& b) {
    b.prop("color", &LightElem::color, &LightElem::set_color);
    b.field("energy", &LightElem::energy);
}

void LightElem::set_color(const gf::Color& c) {
    color_ = c;
    // A coloured light: the bulb in grey, painted in its colour; a white light keeps the warm lit
    // bulb. A soft disc of the light's colour glows behind it.
    bool white = c.r == 1.f && c.g == 1.f && c.b == 1.f;
    bulb_->set_shader_param("saturation", white ? 1.0 : 0.0);
    bulb_->set_self_modulate({c.r, c.g, c.b, 1});
    // A corner radius of half the side, 60 of 120, turns the square into a circle.
    auto disc = gf::StyleBox::flat({c.r, c.g, c.b, 0.45f}, kLightGlowSize / 2);
    disc->shadow_size = 18;
    disc->shadow_offset = {0, 0};
    disc->shadow = {c.r, c.g, c.b, 0.5f};
    glow_->set_style(disc);
}

// Call it after `set_color`, which writes the saturation too and would turn a coloured bulb grey
// again.
void LightElem::set_rainbow_look(bool on) {
    bulb_->set_shader_param("Rainbow", on);
    if (on) bulb_->set_shader_param("saturation", 1.0);
    glow_->set_visible(!on);
}

void LightElem::equip() { equipped.emit(color_, energy); }

}  // namespace game
