#pragma once
// A timed shine: a band of light glides over whatever it is put on (a control: the
// collection's Golden and Rainbow buttons) every 5 to 6 seconds.
#include "engine/ui/Control.h"

namespace gf {
class AnimationPlayer;
class TextureRect;
class Timer;
}  // namespace gf

namespace game {

class GoldTint : public gf::Control {
    GF_CLASS(GoldTint, gf::Control)
public:
    static constexpr const char* TEXTURE = "Sprites/VFX/Shine.png";
    static constexpr double MIN_WAIT = 5.0;  // seconds between two shines, plus up to one more
    static constexpr double SHINE_SECONDS = 0.8;

    GoldTint();
    static void bind(gf::Binder<GoldTint>& b);

    // Plays "Shine" and starts the timer again with 5 + r seconds, r uniform in [0, 1].
    void _on_timer_timeout();

    gf::Timer* timer() const { return timer_; }
    gf::AnimationPlayer* animation_player() const { return anim_; }

    void _ready() override;

private:
    void build_animation();
    gf::TextureRect* shine_ = nullptr;
    double built_width_ = -1;  // the width the shine's sweep was made for
    gf::Timer* timer_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
};

}  // namespace game
