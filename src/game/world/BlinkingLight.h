#pragma once
// A small warm light that blinks softly for ever; each starts at a random point of its
// blink, so that several lights never blink in step. It is a light, so it glows over
// the night's darkness.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Light2D.h"

namespace gf {
class AnimationPlayer;
class Node;
}  // namespace gf

namespace game {

class BlinkingLight : public gf::Light2D {
    GF_CLASS(BlinkingLight, gf::Light2D)
public:
    static constexpr const char* PREFAB = "VFX/Blinking_Light";
    static constexpr const char* TEXTURE = "Sprites/VFX/Blink_Light.png";
    static constexpr double BLINK_SECONDS = 2.4;  // one blink, looped
    static constexpr double MAX_SKIP = 2.0;       // how far into it a light may start

    BlinkingLight();
    static void bind(gf::Binder<BlinkingLight>& b);
    static void register_prefab();

    gf::AnimationPlayer* animation_player() const { return anim_; }

    void _enter_tree() override;

private:
    gf::AnimationPlayer* anim_ = nullptr;
};

// Where the tank's blinking lights stand: along the top rim of the glass, like the little
// lamps of an aquarium hood.
const std::vector<gf::Vec2>& blinking_light_spots();
// Puts them into the scene root, over the water and under the interface.
void build_blinking_lights(gf::Node& scene_root);

}  // namespace game
