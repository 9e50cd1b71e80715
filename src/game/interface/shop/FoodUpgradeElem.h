#pragma once
// The food of the shop: five purchases improve the food of every tank from level 0 to 5
// (each bite grows babies more); at the top the item can no longer be pressed.
#include <array>
#include <string>

#include "interface/shop/ProgressiveElem.h"

namespace gf {
class TextureRect;
}

namespace game {

class FoodUpgradeElem : public ProgressiveElem {
    GF_CLASS(FoodUpgradeElem, ProgressiveElem)
public:
    enum Level : int { PR_UNOWNED = 0, PR_SMALL = 1, PR_SMALL_MED = 2, PR_MEDIUM = 3, PR_MED_LARGE = 4, PR_LARGE = 5 };
    // The price of level i + 1 is the base price times these.
    static constexpr std::array<Money, 5> COST_FACTORS = {1, 100, 25'000, 10'000'000, 1'000'000'000};

    explicit FoodUpgradeElem(Money cost);
    static void bind(gf::Binder<FoodUpgradeElem>& b);

    std::array<Money, 5> cost_vec{};

    // Sets the food level of the game; the can, price and button follow.
    void set_progress_level(int level) override;
    int top_level() const override { return PR_LARGE; }
    std::string prefab() const override { return "UI/FoodUpgradeElem"; }

    static std::string can_path(int level);
    gf::TextureRect* thumbnail() const { return thumbnail_; }

    void _ready() override;

private:
    Money base_cost_ = 0;
    gf::TextureRect* thumbnail_ = nullptr;
};

}  // namespace game
