#include "interface/shop/FoodUpgradeElem.h"

#include <algorithm>

#include "interface/common/ControlBuilder.h"
#include "state/PlayerStats.h"
#include "engine/core/Binder.h"
#include "engine/ui/Button.h"

namespace game {

FoodUpgradeElem::FoodUpgradeElem(Money cost) : base_cost_(cost) {
    tank_id = 1;  // not 0: the reset takes it back to the first food
    set_name("FoodUpgradeElem");
    set_display_name("Food");
    thumbnail_ = build<gf::TextureRect>(*picture_slot(), "Thumbnail").fill_parent().click_through();
    thumbnail_->set_ignore_texture_size(true);
    thumbnail_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    for (size_t i = 0; i < cost_vec.size(); ++i) cost_vec[i] = cost * COST_FACTORS[i];
    buy_button()->set_text("Upgrade");
    set_cost(cost_vec[0]);
    thumbnail_->set_texture_path(can_path(PR_UNOWNED));
}

// Nothing of its own to show to scripts beyond the progressive element's level.
void FoodUpgradeElem::bind(gf::Binder<FoodUpgradeElem>&) {}

std::string FoodUpgradeElem::can_path(int level) {
    return "Sprites/Food_Thumbnails/Food_Can" + std::to_string(std::min(level + 1, 5)) + ".png";
}

void FoodUpgradeElem::set_progress_level(int level) {
    progress_level_ = std::clamp(level, int(PR_UNOWNED), int(PR_LARGE));
    const int L = progress_level_;
    // The player's food is of this level from now on.
    if (PlayerStats* stats = PlayerStats::instance()) stats->set_food_level(L);
    thumbnail_->set_texture_path(can_path(L));
    // A price until the last food is owned; then there is nothing left to buy.
    if (L < PR_LARGE) {
        set_cost(cost_vec[size_t(L)]);
        show_price(true);
        buy_button()->set_disabled(false);
    } else {
        set_cost(0);
        show_price(false);
        buy_button()->set_disabled(true);
    }
}

void FoodUpgradeElem::_ready() {
    ProgressiveElem::_ready();
    progressive = true;
    for (size_t i = 0; i < cost_vec.size(); ++i) cost_vec[i] = base_cost_ * COST_FACTORS[i];
    show_price(progress_level_ < PR_LARGE);
}

}  // namespace game
