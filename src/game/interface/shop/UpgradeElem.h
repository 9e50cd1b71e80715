#pragma once
// A tank of the shop: "Buy" opens a new, empty tank of capacity 60, two "Upgrade"s enlarge
// it to 80 and 100 (at twice and four times the price), and at the top "Equip" only switches
// to it, for free. Every purchase switches to the tank.
#include <array>
#include <string>

#include "interface/shop/ProgressiveElem.h"

namespace gf {
class Label;
class TextureRect;
}  // namespace gf

namespace game {

class UpgradeElem : public ProgressiveElem {
    GF_CLASS(UpgradeElem, ProgressiveElem)
public:
    enum Level : int { PR_UNOWNED = 0, PR_SMALL = 1, PR_MEDIUM = 2, PR_LARGE = 3 };

    // The item of tank_id at base price `cost`; the first tank is owned from the start.
    UpgradeElem(int tank_id, Money cost);
    static void bind(gf::Binder<UpgradeElem>& b);

    bool first_tank = false;
    WaterType tank_water_type = WaterType::FRESHWATER;
    // The prices of the three purchases: the base price, twice and four times it.
    std::array<Money, 3> cost_vec{};

    void set_progress_level(int level) override;
    int top_level() const override { return PR_LARGE; }
    // Switches to the tank, gives it its water and the capacity of the level.
    void equip() override;
    // The name in the new language with its number kept, then the level's texts again.
    void update_language() override;
    std::string prefab() const override { return "UI/Upgrade_Elem"; }

    // The thumbnail for a level of a water type: the tank the next purchase gives.
    static std::string thumbnail_path(int level, WaterType water);

    gf::Label* capacity_label() const { return capacity_label_; }
    gf::TextureRect* thumbnail() const { return thumbnail_; }

    void _ready() override;

private:
    // The name label: the translated name and the tank's number.
    void show_name();
    Money base_cost_ = 0;
    gf::Label* capacity_label_ = nullptr;
    gf::TextureRect* thumbnail_ = nullptr;
};

}  // namespace game
