#pragma once
// The interface sounds every part of the game asks for by name. This holds the
// sounds of the aquarium (growing up, feeding); the button sounds join it.
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Node.h"

namespace gf {
class SoundPlayer;
class Timer;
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

    SFX();
    static void bind(gf::Binder<SFX>& b);

    void play_evolve();
    // One of the mouth flicks, uniformly, with a pitch of 0.95 to 1.05.
    void play_mouth_flick();
    // pitch = base - r/2 + u * r
    static void _randomize_pitch(gf::SoundPlayer* player, double r = 0.2, double base = 1.0);

    gf::SoundPlayer* sfx_evolve() const { return evolve_; }
    const std::vector<gf::SoundPlayer*>& mouth_flicks() const { return flicks_; }
    gf::Timer* startup_timer() const { return startup_; }

    void _on_startup_timer_timeout();

private:
    gf::SoundPlayer* evolve_ = nullptr;
    gf::Node* flick_folder_ = nullptr;
    std::vector<gf::SoundPlayer*> flicks_;
    gf::Timer* startup_ = nullptr;
};

}  // namespace game
