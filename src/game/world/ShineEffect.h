#pragma once
// A sparkle on a fish: told to shine, it twinkles at the fish's head, on whichever side
// the fish faces. A fish shines when it grows up and when the player picks it.
#include "engine/core/Math.h"
#include "engine/scene/CanvasItem.h"

namespace gf {
class AnimationPlayer;
class Sprite2D;
}  // namespace gf

namespace game {

class Fish;

class ShineEffect : public gf::Node2D {
    GF_CLASS(ShineEffect, gf::Node2D)
public:
    static constexpr const char* TEXTURE = "Sprites/VFX/Sparkle.png";
    static constexpr double SHINE_SECONDS = 0.7;

    ShineEffect();
    static void bind(gf::Binder<ShineEffect>& b);

    // Puts a shine on the fish (once) and lets the fish's growing up and picking tell it to shine.
    static ShineEffect* attach_to(Fish& fish);

    // Where it sparkles while the fish faces left (its pictures' own way); mirrored when it swims right.
    gf::Vec2 head_offset{-40, -12};
    // Turns to the fish's head, then plays "Shine".
    void shine();

    gf::AnimationPlayer* animation_player() const { return anim_; }

private:
    Fish* fish() const;
    gf::Sprite2D* sparkle_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
};

}  // namespace game
