#pragma once
// The tank's lamp: the scene's lamp light (pictures that are not "lamp_white" take its
// colour), a hum that plays exactly while the lamp is on, and a rainbow colour cycle.
#include "engine/scene/Light2D.h"

namespace gf {
class SoundPlayer;
}

namespace game {

class Lamp : public gf::Light2D {
    GF_CLASS(Lamp, gf::Light2D)
public:
    static constexpr const char* HUM_SOUND = "Sounds/Tank/lamp_hum.wav";
    // Seconds for a full turn of hue.
    static constexpr double RAINBOW_PERIOD = 40.0;
    // The rainbow light's colour is drawn in steps of 1/32 a channel.
    static constexpr int RAINBOW_LIGHT_STEPS = 32;

    Lamp();
    static void bind(gf::Binder<Lamp>& b);

    bool rainbow = false;
    // Phase of the colour cycle; one unit is a full turn of hue.
    double h = 0.0;

    // Shows or hides the lamp; the hum follows.
    void set_lamp_visible(bool on);
    bool lamp_visible() const { return visible(); }
    // The tank menu's light button: from now on the day and night leave the lamp alone
    // for the rest of the run (not saved), and the lamp goes on when it was off and off
    // when it was on. Returns whether it is on now.
    bool switch_by_hand();
    // Whether the day and night still switch the lamp (false once it was switched by hand).
    bool follows_darkness() const;

    gf::SoundPlayer* hum() const { return hum_; }

    void _ready() override;
    void _process(double delta) override;

private:
    void sync_hum();
    gf::SoundPlayer* hum_ = nullptr;
    bool hum_for_visible_ = false;
    bool hum_synced_ = false;
};

}  // namespace game
