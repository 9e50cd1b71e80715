/*
 * Fills a four-column grid with one UpgradeElem per entry of TANK_COSTS, then the food upgrade,
 * and hands the grid over to the shop as a tab.
 */
#include "interface/shop/UpgradesTab.h"

#include <memory>

#include "interface/shop/FoodUpgradeElem.h"
#include "interface/shop/Shop.h"
#include "interface/shop/UpgradeElem.h"

namespace game {

gf::GridContainer* UpgradesTab::build(Shop& shop) {
    auto grid = std::make_unique<gf::GridContainer>();
    grid->set_name(NAME);
    grid->set_columns(4);
    grid->set_h_separation(18);
    grid->set_v_separation(14);
    // The index becomes the tank id, and UpgradeElem makes ids from 3 up saltwater, so the order
    // of TANK_COSTS matters.
    for (int id = 0; id < int(TANK_COSTS.size()); ++id) {
        auto* e = grid->add_child(std::make_unique<UpgradeElem>(id, TANK_COSTS[size_t(id)]));
        e->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    }
    grid->add_child(std::make_unique<FoodUpgradeElem>(FOOD_COST))->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    auto* tab = static_cast<gf::GridContainer*>(shop.add_tab(std::move(grid), "Upgrades"));
    return tab;
}

}  // namespace game
