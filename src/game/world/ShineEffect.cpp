/*
 * Adds a sparkle child to a fish and plays a short grow, turn and shrink animation on it.
 * attach_to creates the effect and subscribes it to the fish's signals; each of them ends in
 * shine, which places the effect and starts the animation.
 */
#include "world/ShineEffect.h"

#include "world/Fish.h"
#include "engine/core/Binder.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Sprite2D.h"

namespace game {

ShineEffect::ShineEffect() {
    set_name("Shine_Effect");
    set_z_index(1);
    sparkle_ = make_child<gf::Sprite2D>("Sparkle");
    sparkle_->set_texture(TEXTURE);
    // Zero scale keeps the sparkle invisible until the first shine; the scale track also ends at
    // zero.
    sparkle_->set_scale({0, 0});
    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    gf::Animation a;
    a.length = SHINE_SECONDS;
    a.track("Sparkle", "scale", {{0.0, gf::json::array({0.0, 0.0})}, {0.25, gf::json::array({0.9, 0.9})},
                                 {SHINE_SECONDS, gf::json::array({0.0, 0.0})}},
            gf::Trans::CUBIC, gf::Ease::OUT);
    a.track("Sparkle", "rotation", {{0.0, 0.0}, {SHINE_SECONDS, 1.6}});
    anim_->add_animation("Shine", std::move(a));
}

void ShineEffect::bind(gf::Binder<ShineEffect>& b) {
    b.method("shine", &ShineEffect::shine);
    b.getter("shining", [](const ShineEffect& s) { return s.anim_->is_playing(); });
}

Fish* ShineEffect::fish() const { return dynamic_cast<Fish*>(parent()); }

void ShineEffect::shine() {
    // The side is chosen once per shine: x = -40 becomes 40 for a fish moving right, while a still
    // fish keeps -40.
    gf::Vec2 at = head_offset;
    // The picture is mirrored while the fish swims right, so its head is on the other side.
    if (const Fish* f = fish(); f && f->velocity.x > 0) at.x = -at.x;
    set_position(at);
    anim_->play("Shine");
}

ShineEffect* ShineEffect::attach_to(Fish& fish) {
    // Returning here keeps a second call from adding another sparkle.
    if (auto* existing = dynamic_cast<ShineEffect*>(fish.find_child("Shine_Effect"))) return existing;
    ShineEffect* s = fish.add_child(std::make_unique<ShineEffect>());
    // Growth to a level other than ADULT_ONE_STAR brings no shine.
    fish.evolved.connect(s, "grown up", [s](Fish* f) {
        if (f && f->level() == Fish::ADULT_ONE_STAR) s->shine();
    });
    fish.highlighted.connect(s, "picked", [s] { s->shine(); });
    return s;
}

}  // namespace game
