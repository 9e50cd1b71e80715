#pragma once
// A lamp light of the shop: bought once, then equipped for free; equipping sends
// its colour and energy to the tank's lamp.
#include "world/Tank.h"
#include "interface/shop/CosmeticElem.h"

namespace gf {
class Panel;
class TextureRect;
}  // namespace gf

namespace game {

class LightElem : public CosmeticElem, public LampEquipSource {
    GF_CLASS(LightElem, CosmeticElem)
public:
    static constexpr const char* ICON = "Sprites/UI/Icon_Light.png";

    LightElem();
    static void bind(gf::Binder<LightElem>& b);

    const gf::Color& color() const { return color_; }
    // The bulb and its glow take the colour.
    void set_color(const gf::Color& c);
    double energy = 1.0;
    // The bulb of the rainbow light runs through the colours.
    void set_rainbow_look(bool on);

    // equipped(color, energy)
    void equip() override;
    std::string prefab() const override { return "UI/Light_Elem"; }

    // equipped(color, power)
    gf::Signal<const gf::Color&, double> equipped;
    gf::Signal<const gf::Color&, double>& lamp_equipped_signal() override { return equipped; }

private:
    gf::Color color_{1, 1, 1, 1};
    gf::Panel* glow_ = nullptr;
    gf::TextureRect* bulb_ = nullptr;
};

}  // namespace game
