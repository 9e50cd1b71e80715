#include "interface/shop/UpgradeElem.h"

#include "interface/common/Palette.h"

#include "state/Seam.h"
#include "state/TankStore.h"

#include <algorithm>

#include "state/Globals.h"
#include "world/Tank.h"
#include "interface/common/ControlBuilder.h"
#include "state/Globals.h"
#include "engine/core/Binder.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"

namespace game {
namespace {
const std::vector<int>& capacities() {
    static const std::vector<int> fallback = {0, 60, 80, 100};
    Globals* g = Globals::instance();
    return g && g->tank_capacity_progress.size() >= 4 ? g->tank_capacity_progress : fallback;
}
}  // namespace

UpgradeElem::UpgradeElem(int id, Money cost) : base_cost_(cost) {
    tank_id = id;
    first_tank = id == 0;
    tank_water_type = id >= 3 ? WaterType::SALTWATER : WaterType::FRESHWATER;
    set_name(id == 0 ? "Upgrade_Elem" : "Upgrade_Elem" + std::to_string(id + 1));
    set_display_name(std::string(id >= 3 ? "Saltwater Tank" : "Freshwater Tank") + " " + std::to_string(id % 3 + 1));
    thumbnail_ = build<gf::TextureRect>(*picture_slot(), "Thumbnail").fill_parent().click_through();
    thumbnail_->set_ignore_texture_size(true);
    thumbnail_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    capacity_label_ = build<gf::Label>(*body(), "Capacity_Label").untranslated().font(22).click_through();
    capacity_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    capacity_label_->set_font_color(kInk);
    capacity_label_->add_theme_constant_override("outline_size", 0);
    body()->move_child(capacity_label_, name_label()->index_in_parent() + 1);
    cost_vec = {cost, cost * 2, cost * 4};
    show_name();
    set_progress_level(PR_UNOWNED);
}

void UpgradeElem::bind(gf::Binder<UpgradeElem>& b) {
    b.field("first_tank", &UpgradeElem::first_tank);
}

std::string UpgradeElem::thumbnail_path(int level, WaterType water) {
    const char* size = level <= PR_UNOWNED ? "Small" : level == PR_SMALL ? "Medium" : "Large";
    return std::string("Sprites/Tank_Thumbnails/") + (water == WaterType::SALTWATER ? "Salt_Thumbnail_" : "Tank_Thumbnail_") +
           size + ".png";
}

void UpgradeElem::set_progress_level(int level) {
    progress_level_ = std::clamp(level, int(PR_UNOWNED), int(PR_LARGE));
    const int L = progress_level_;
    buy_button()->set_text(L == PR_UNOWNED ? "Buy" : L == PR_LARGE ? "Equip" : "Upgrade");
    // The capacity the next step brings (the largest tank's once it is reached).
    const int next_capacity = capacities()[size_t(std::min(L + 1, int(PR_LARGE)))];
    capacity_label_->set_text(gf::tr("Capacity") + " " + std::to_string(next_capacity));
    // A price until the largest tank is owned.
    if (L < PR_LARGE) {
        set_cost(cost_vec[size_t(L)]);
        show_price(true);
    } else {
        set_cost(0);
        show_price(false);
    }
    thumbnail_->set_texture_path(thumbnail_path(L, tank_water_type));
}

void UpgradeElem::_ready() {
    ProgressiveElem::_ready();
    progressive = true;
    cost_vec = {base_cost_, base_cost_ * 2, base_cost_ * 4};
    show_name();
    set_progress_level(first_tank ? std::max(progress_level_, int(PR_SMALL)) : progress_level_);
}

void UpgradeElem::equip() {
    Tank* tank = Tank::instance();
    if (!tank) return;
    // A purchase always shows its tank; a tank never bought before comes empty.
    if (tank->tank_id() != tank_id) tank->change_tank(tank_id, false);
    // The tank takes this element's water and size, and the purchase is saved with them, once:
    // a save before would hold the tank paid for and owned but not yet made.
    tank->water_type = tank_water_type;
    tank->set_max_num_fishes(capacities()[size_t(progress_level_)]);
    if (TankStore* store = Seam<TankStore>::get()) store->save_game();
}

void UpgradeElem::show_name() {
    const std::string& n = display_name();
    // The number suffix (a blank and a digit) is not translated.
    const size_t cut = n.size() >= 2 ? n.size() - 2 : 0;
    name_label()->set_auto_translate(false);
    name_label()->set_text(gf::tr(n.substr(0, cut)) + n.substr(cut));
}

void UpgradeElem::update_language() {
    show_name();
    set_progress_level(progress_level_);
}

}  // namespace game
