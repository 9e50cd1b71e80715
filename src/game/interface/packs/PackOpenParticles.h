#pragma once
// The burst where a pack was opened: a flash of light, a ring, sparkles and confetti in the
// pack's colour and the tearing sound, once; then it removes itself. The prefab
// "Objects/Pack_Open_Particles".
#include "engine/scene/CanvasItem.h"

namespace gf {
class Light2D;
class Particles2D;
class SoundPlayer;
}  // namespace gf

namespace game {

class PackOpenParticles : public gf::Node2D {
    GF_CLASS(PackOpenParticles, gf::Node2D)
public:
    static constexpr const char* PREFAB = "Objects/Pack_Open_Particles";
    // Long enough for the last confetti and the sound to end.
    static constexpr double LIFETIME = 1.6;

    PackOpenParticles();
    static void bind(gf::Binder<PackOpenParticles>& b);
    static void register_prefab();

    const gf::Color& color() const { return color_; }
    // Colours the flash and the sparkles; the confetti takes a paler shade of it.
    void set_color(const gf::Color& c);

    gf::Particles2D* sparkles() const { return sparkles_; }
    gf::SoundPlayer* open_sound() const { return sound_; }

    void _ready() override;

private:
    gf::Color color_{1, 1, 1, 1};
    gf::Light2D* flash_ = nullptr;
    gf::Particles2D* sparkles_ = nullptr;
    gf::Particles2D* confetti_ = nullptr;
    gf::Particles2D* glints_ = nullptr;
    gf::Particles2D* ring_ = nullptr;
    gf::SoundPlayer* sound_ = nullptr;
};

}  // namespace game
