/*
 * Builds a light whose energy is driven by a looping animation, and places four of them under one
 * holder node. The constructor prepares the animation, entering the tree starts it at a random
 * point, and register_prefab lets build_blinking_lights make the lights by prefab path.
 */
#include "world/BlinkingLight.h"

#include "engine/core/Binder.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Prefab.h"

namespace game {

BlinkingLight::BlinkingLight() {
    set_name("Blinking_Light");
    set_scene_file_path(PREFAB);
    set_texture(TEXTURE);
    set_texture_scale(0.75);
    set_color({1.0f, 0.86f, 0.55f, 1});
    set_energy(0.35);
    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    gf::Animation blink;
    blink.length = BLINK_SECONDS;
    blink.loop = true;
    // Resting low, a quick soft swell and a slower fade.
    blink.track(".", "energy", {{0.0, 0.35}, {1.4, 0.35}, {1.6, 1.1}, {2.1, 0.45}, {BLINK_SECONDS, 0.35}},
                gf::Trans::SINE, gf::Ease::IN_OUT);
    anim_->add_animation("blink", std::move(blink));
}

void BlinkingLight::bind(gf::Binder<BlinkingLight>& b) {
    b.getter("blink_position", [](const BlinkingLight& l) { return l.anim_->current_animation_position(); });
}

void BlinkingLight::register_prefab() {
    gf::register_prefab(PREFAB, [] { return std::make_unique<BlinkingLight>(); });
}

// play comes before seek, so the jump applies to the running blink. The skip is at most 2.0 s of
// the 2.4 s loop: a draw of 0.75 starts at 1.5 s, in the middle of the swell.
void BlinkingLight::_enter_tree() {
    gf::Light2D::_enter_tree();
    anim_->play("blink");
    anim_->seek(gf::rng().randf() * MAX_SKIP);
}

const std::vector<gf::Vec2>& blinking_light_spots() {
    static const std::vector<gf::Vec2> spots = {{236, 150}, {612, 132}, {1308, 132}, {1684, 150}};
    return spots;
}

void build_blinking_lights(gf::Node& scene_root) {
    auto* holder = scene_root.make_child<gf::Node2D>("Blinking_Lights");
    for (const gf::Vec2& at : blinking_light_spots()) {
        auto light = gf::instantiate_as<BlinkingLight>(BlinkingLight::PREFAB);
        // When the prefab gives no light, one is built directly, so no spot stays empty.
        if (!light) light = std::make_unique<BlinkingLight>();
        light->set_position(at);
        holder->add_child(std::move(light));
    }
}

}  // namespace game
