/*
 * Turns a fish's experience into a bar that covers only the current level, while the label shows
 * totals. Fish from the first adult star on get a full bar instead.
 */
#include "interface/inspector/XpBar.h"

#include "interface/common/Palette.h"

#include <cmath>

#include "world/Fish.h"
#include "interface/common/ControlBuilder.h"
#include "state/Helpers.h"
#include "engine/text/Translation.h"

namespace game {
namespace {
std::string number(double v) {
    // Converting a non-finite double to an integer is undefined, so it is caught first; other
    // values lose their fraction.
    if (!std::isfinite(v)) return "?";
    return Helpers::add_commas(std::to_string(static_cast<long long>(v)));
}
}  // namespace

XpBar::XpBar() {
    set_name("Xp_Bar");
    set_custom_minimum_size({0, 40});
    set_fill_color({0.37f, 0.83f, 0.42f, 1});
    set_step(0);
    set_mouse_filter(gf::MouseFilter::IGNORE);
    label_ = build<gf::Label>(*this, "Label").untranslated().fill_parent().font(22).bold().outline(4, kTextOutline).click_through();
    label_->set_horizontal_alignment(gf::HAlign::CENTER);
    label_->set_vertical_alignment(gf::VAlign::CENTER);
}

std::string XpBar::label_text(double xp, double threshold) {
    return gf::tr("XP") + ": " + number(xp) + "/" + number(threshold);
}

void XpBar::Update(const Fish& fish) {
    const double prev = fish.previous_level_threshold(), next = fish.next_level_threshold();
    if (fish.level() < Fish::ADULT_ONE_STAR) {
        // A fish not yet in the scene has no thresholds: an empty bar.
        const bool known = std::isfinite(prev) && std::isfinite(next);
        set_min(0);
        // With thresholds 100 and 300 and 150 xp, the bar stands at 50 of 200 and the label reads
        // 150/300. The minimum of 1 keeps the range from being empty.
        set_max(known ? std::max(next - prev, 1.0) : 1.0);
        set_value(known ? double(fish.xp()) - prev : 0.0);
        label_->set_text(label_text(double(fish.xp()), next));
    } else {
        set_min(0);
        set_max(1);
        set_value(1);
        // Shows the last threshold reached on both sides, not the fish's own xp.
        label_->set_text(label_text(prev, prev));
    }
}

}  // namespace game
