#pragma once
// A gravel floor of the shop: bought once, then equipped for free; equipping puts
// the gravel (by name) into the tank. Shows its thumbnail.
#include "world/Tank.h"
#include "interface/shop/CosmeticElem.h"

namespace gf {
class TextureRect;
}

namespace game {

class PebbleElem : public CosmeticElem, public PebblesEquipSource {
    GF_CLASS(PebbleElem, CosmeticElem)
public:
    PebbleElem();

    // "Sprites/Pebble_Thumbnails/{name}.png"
    static std::string thumbnail_path(const std::string& name);

    // equipped(display_name)
    void equip() override;
    std::string prefab() const override { return "UI/Pebble_Elem"; }
    void _ready() override;

    // equipped(new_value)
    gf::Signal<const std::string&> equipped;
    gf::Signal<const std::string&>& pebbles_equipped_signal() override { return equipped; }

    gf::TextureRect* thumbnail() const { return thumbnail_; }

private:
    gf::TextureRect* thumbnail_ = nullptr;
};

}  // namespace game
