/*
 * Sends a band of light across the control at random intervals. The timer starts when the node is
 * ready, and each timeout brings the sweep up to date with the control's size, plays it and starts
 * the next wait. The sweep is kept between shines and made again only when the width has changed.
 */
#include "world/GoldTint.h"

#include "engine/core/Binder.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Timer.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {
constexpr double kShineWidth = 90;
}

GoldTint::GoldTint() {
    set_name("Gold_Tint");
    set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    set_mouse_filter(gf::MouseFilter::IGNORE);
    // The band rests and ends its sweep outside the control, so it has to be clipped at the edges.
    set_clip_contents(true);
    shine_ = make_child<gf::TextureRect>("Shine");
    shine_->set_texture_path(TEXTURE);
    shine_->set_ignore_texture_size(true);
    shine_->set_stretch_mode(gf::StretchMode::SCALE);
    shine_->set_mouse_filter(gf::MouseFilter::IGNORE);
    shine_->set_anchor(gf::SIDE_TOP, 0);
    shine_->set_anchor(gf::SIDE_BOTTOM, 1);
    shine_->set_offset(gf::SIDE_LEFT, -kShineWidth);
    shine_->set_offset(gf::SIDE_RIGHT, 0);
    shine_->set_modulate({1, 1, 1, 0});
    timer_ = make_child<gf::Timer>("Timer");
    // One-shot, because each wait gets a new random length when the timer is started again.
    timer_->set_one_shot(true);
    timer_->timeout.connect(this, &GoldTint::_on_timer_timeout);
    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
}

void GoldTint::bind(gf::Binder<GoldTint>& b) {
    b.getter("time_left", [](const GoldTint& g) { return g.timer_->time_left(); });
    b.getter("shining", [](const GoldTint& g) { return g.anim_->is_playing(); });
}

void GoldTint::build_animation() {
    // Across the control from left to right, brightest in the middle; its width is known by now.
    const double w = std::max(size().x, 1.0);
    // Set before the early return, so a change of height alone still reaches the band without a
    // new sweep.
    shine_->set_size({kShineWidth, size().y});
    if (anim_->has_animation("Shine") && built_width_ == w) return;  // the same sweep as last time
    // Starts at -1, which no width can equal since w is at least 1, so the first call builds the
    // sweep.
    built_width_ = w;
    gf::Animation shine;
    shine.length = SHINE_SECONDS;
    // The band travels its own width more than the control: on a button 200 wide it goes from -90
    // to 200.
    shine.track("Shine", "position", {{0.0, gf::json::array({-kShineWidth, 0.0})}, {SHINE_SECONDS, gf::json::array({w, 0.0})}},
                gf::Trans::SINE, gf::Ease::IN_OUT);
    shine.track("Shine", "modulate", {{0.0, gf::Color{1, 1, 1, 0}}, {SHINE_SECONDS * 0.5, gf::Color{1, 0.97f, 0.8f, 0.85f}},
                                      {SHINE_SECONDS, gf::Color{1, 1, 1, 0}}});
    anim_->add_animation("Shine", std::move(shine));
}

void GoldTint::_ready() {
    gf::Control::_ready();
    timer_->start(MIN_WAIT + gf::rng().randf());
}

void GoldTint::_on_timer_timeout() {
    build_animation();
    anim_->play("Shine");
    // The wait counts from the start of the sweep; as 0.8 seconds is far less than five, one shine
    // ends before the next begins.
    timer_->start(MIN_WAIT + gf::rng().randf());
}

}  // namespace game
