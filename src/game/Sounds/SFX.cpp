/*
 * Builds the sound players and a one-shot timer as child nodes, then plays them on request; the
 * node tree owns them and the members are plain pointers. The timer's only work is to lift the
 * evolve player from its starting volume to 0 dB.
 */
#include "Sounds/SFX.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Timer.h"
#include "engine/audio/SoundPlayer.h"

namespace game {

SFX::SFX() {
    set_name("SFX");
    evolve_ = add_child(std::make_unique<gf::SoundPlayer>(EVOLVE_SOUND, "Effects", EVOLVE_START_VOLUME_DB));
    evolve_->set_name("SFXEvolve");
    flick_folder_ = make_child<gf::Node>("MouthFlicks");
    // Counts from 1 because the number goes into the file name.
    for (int i = 1; i <= NUM_MOUTH_FLICKS; ++i) {
        auto* p = flick_folder_->add_child(std::make_unique<gf::SoundPlayer>(
            "Sounds/UI/mouth_flick_" + std::to_string(i) + ".wav", "Effects", -4.0));
        p->set_name("MouthFlick" + std::to_string(i));
        flicks_.push_back(p);
    }
    startup_ = make_child<gf::Timer>("StartupTimer");
    startup_->set_wait_time(STARTUP_SECONDS);
    startup_->set_one_shot(true);
    startup_->set_autostart(true);
    startup_->timeout.connect(this, &SFX::_on_startup_timer_timeout);
}

void SFX::bind(gf::Binder<SFX>& b) {
    b.method("play_evolve", &SFX::play_evolve);
    b.method("play_mouth_flick", &SFX::play_mouth_flick);
}

void SFX::_on_startup_timer_timeout() { evolve_->set_volume_db(0.0); }

void SFX::play_evolve() { evolve_->play(0.0); }

void SFX::play_mouth_flick() {
    // An empty list would leave no valid index to draw.
    if (flicks_.empty()) return;
    gf::SoundPlayer* p = flicks_[gf::rng().below(uint32_t(flicks_.size()))];
    _randomize_pitch(p, 0.1);
    p->play(0.0);
}

void SFX::_randomize_pitch(gf::SoundPlayer* player, double r, double base) {
    // With r = 0.2, base = 1.0 and a draw of 0.25 the pitch is 1.0 - 0.1 + 0.05 = 0.95.
    if (player) player->set_pitch_scale(base - r / 2 + gf::rng().randf() * r);
}

}  // namespace game
