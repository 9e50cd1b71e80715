#pragma once
// The interface sounds every part of the game asks for by name. This holds the
// sounds of the aquarium (growing up, feeding), of the pack stacks (bump, hover hum),
// the open and close swishes and the click and entry sounds of buttons.
#include <vector>

#include "state/Singleton.h"
#include "engine/scene/Node.h"

namespace gf {
class BaseButton;
class SoundPlayer;
class Timer;
class Tween;
}  // namespace gf

namespace game {

class SFX : public Singleton<SFX> {
    GF_CLASS(SFX, gf::Node)
public:
    static constexpr const char* EVOLVE_SOUND = "Sounds/UI/evolve.wav";
    static constexpr int NUM_MOUTH_FLICKS = 4;  // Sounds/UI/mouth_flick_{1..4}.wav
    // The evolve sound is quiet while the game loads (every stored adult calls it), full after.
    static constexpr double EVOLVE_START_VOLUME_DB = -80.0;
    static constexpr double STARTUP_SECONDS = 3.0;
    static constexpr const char* BUMP_SOUND = "Sounds/UI/bump.wav";
    // The hum under a pointer that rests on a pack: started once, looping, faded in and out.
    static constexpr const char* HOVER_SOUND = "Sounds/UI/hover_hum.wav";
    static constexpr double max_hover_volume = -27.0;
    static constexpr double min_hover_volume = -80.0;
    static constexpr double HOVER_FADE_IN_SECONDS = 0.6, HOVER_FADE_OUT_SECONDS = 0.3;
    // The bump is this loud for a still pointer and full for one that sweeps in this fast.
    static constexpr double BUMP_MIN_DB = -18.0, BUMP_MAX_DB = 0.0, BUMP_FULL_SPEED = 4000.0;
    static constexpr const char* PRESSED_SOUND = "Sounds/UI/pressed.wav";
    static constexpr const char* MOUSE_ENTERED_SOUND = "Sounds/UI/mouse_entered.wav";
    static constexpr const char* OPEN_SOUND = "Sounds/UI/open.wav";
    static constexpr const char* CLOSE_SOUND = "Sounds/UI/close.wav";
    // Button sounds start this far in, where their files begin to sound.
    static constexpr double BUTTON_SOUND_START = 0.061;

    SFX();
    static void bind(gf::Binder<SFX>& b);

    void play_evolve();
    // One of the mouth flicks, uniformly, with a pitch of 0.95 to 1.05.
    void play_mouth_flick();
    // The bump of a pack under the pointer: pitch 0.9 to 1.1, louder the faster the pointer came.
    void play_bump_sfx();
    // Moves the hover hum linearly to max_hover_volume in 0.6 s, stopping any fade under way.
    void fade_in_hover();
    // The same to min_hover_volume in 0.3 s.
    void fade_out_hover();
    // The click of a button, from its start, at the pitch it last had.
    void play_pressed();
    // The swish of something opening (from 0.15 s) and closing.
    void play_open();
    void play_close();
    // Gives a button the click on its press and the entry sound (when enabled); once per button.
    void connect_button(gf::BaseButton* button);
    // connect_button for every button tagged "Buttons".
    void connect_buttons();
    void _on_button_pressed();
    void _on_mouse_entered(gf::BaseButton* button);

    // volume = (1 - t) * min + t * max, t = min(1, (|vx| + |vy|) / 4000) of the pointer's latest speed.
    static void _set_volume_to_mouse_speed(gf::SoundPlayer* player, double min_db, double max_db);
    // pitch = base - r/2 + u * r
    static void _randomize_pitch(gf::SoundPlayer* player, double r = 0.2, double base = 1.0);

    gf::SoundPlayer* sfx_evolve() const { return evolve_; }
    gf::SoundPlayer* sfx_bump() const { return bump_; }
    gf::SoundPlayer* sfx_hover() const { return hover_; }

    void _on_startup_timer_timeout();
    void _ready() override;

private:
    void fade_hover(double to_db, double seconds);
    gf::SoundPlayer* evolve_ = nullptr;
    gf::Node* flick_folder_ = nullptr;
    std::vector<gf::SoundPlayer*> flicks_;
    gf::Timer* startup_ = nullptr;
    gf::SoundPlayer* bump_ = nullptr;
    gf::SoundPlayer* hover_ = nullptr;
    gf::SoundPlayer* pressed_ = nullptr;
    gf::SoundPlayer* mouse_entered_ = nullptr;
    gf::SoundPlayer* open_ = nullptr;
    gf::SoundPlayer* close_ = nullptr;
    gf::Weak<gf::Tween> hover_fade_;
};

}  // namespace game
