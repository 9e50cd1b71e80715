/*
 * Builds a short one-shot effect out of a light, four particle bursts and a sound, made as child
 * nodes in the constructor. Entering the scene plays the sound and starts two tweens: one fades
 * and widens the light, the other waits and then queues the whole node for removal. One colour
 * setter spreads a tint over the light and three of the bursts, while the glints keep their own
 * white.
 */
#include "interface/packs/PackOpenParticles.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/Particles2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Tween.h"

namespace game {
namespace {

// A burst thrown out all at once in every direction, slowed by the water and sinking.
gf::Particles2D* burst(gf::Node* parent, const std::string& name, const std::string& texture, int amount,
                       double lifetime, double speed_min, double speed_max) {
    auto* p = parent->make_child<gf::Particles2D>(name);
    p->set_texture(texture);
    p->amount = amount;
    p->lifetime = lifetime;
    p->one_shot = true;
    p->explosiveness = 1.0;
    // A spread of 180 degrees to either side covers the full circle, so the upward direction
    // favours no side.
    p->direction = {0, -1};
    p->spread = 180;
    p->initial_velocity_min = speed_min;
    p->initial_velocity_max = speed_max;
    p->emission_shape = gf::Particles2D::Shape::SPHERE;
    p->emission_radius = 26;
    p->angular_velocity_min = -360;
    p->angular_velocity_max = 360;
    return p;
}

}  // namespace

PackOpenParticles::PackOpenParticles() {
    set_name("Pack_Open_Particles");
    set_z_index(30);
    flash_ = make_child<gf::Light2D>("Flash");
    flash_->set_texture("Sprites/VFX/Light.png");
    flash_->set_texture_scale(0.45);
    // Dark until _ready starts the flash tween.
    flash_->set_energy(0);

    // A ring of light that runs out from the pack and stops.
    ring_ = burst(this, "Ring", "Sprites/VFX/Glow.png", 40, 0.5, 640, 640);
    // One shared speed from a single point keeps the particles on a circle, which is what makes
    // them read as a ring.
    ring_->emission_shape = gf::Particles2D::Shape::POINT;
    ring_->gravity = {0, 0};
    ring_->damping = 1150;
    ring_->scale_min = ring_->scale_max = 0.3;

    confetti_ = burst(this, "Confetti", "Sprites/VFX/Glow.png", 36, 1.2, 200, 820);
    confetti_->gravity = {0, 700};
    confetti_->damping = 520;
    confetti_->scale_min = 0.15;
    confetti_->scale_max = 0.36;

    sparkles_ = burst(this, "Sparkles", "Sprites/VFX/Sparkle.png", 24, 0.95, 300, 900);
    sparkles_->gravity = {0, 300};
    sparkles_->damping = 900;
    sparkles_->scale_min = 0.5;
    sparkles_->scale_max = 1.1;

    // A few white glints close by, over the coloured ones.
    glints_ = burst(this, "Glints", "Sprites/VFX/Sparkle.png", 9, 0.6, 50, 170);
    glints_->gravity = {0, -60};
    glints_->scale_min = 0.5;
    glints_->scale_max = 0.9;
    // Only the alpha runs from 1 to 0, so the glints fade out without changing hue.
    glints_->color_start = {1, 1, 1, 1};
    glints_->color_end = {1, 1, 1, 0};

    sound_ = make_child<gf::SoundPlayer>("OpenSound", "Sounds/Packs/pack_open.wav", "Effects", -3.0);
    // Comes last because set_color reaches into the flash, sparkles, confetti and ring, which must
    // exist by then.
    set_color(color_);
}

void PackOpenParticles::bind(gf::Binder<PackOpenParticles>& b) {
    b.prop("color", &PackOpenParticles::color, &PackOpenParticles::set_color);
}

void PackOpenParticles::register_prefab() {
    gf::register_prefab(PREFAB, [] { return std::make_unique<PackOpenParticles>(); });
}

// Both blend targets carry the alpha of c, so mixing shifts the hue and leaves the transparency
// alone. Pure red, for example, gives a ring of about (1, 0.4, 0.4) and confetti of about (0.82,
// 0.03, 0.06).
void PackOpenParticles::set_color(const gf::Color& c) {
    color_ = c;
    flash_->set_color(c);
    sparkles_->set_color(c);
    // Deeper confetti reads on a bright pouch, a paler ring on dark water.
    confetti_->set_color(c.lerp({0.1f, 0.15f, 0.3f, c.a}, 0.2f));
    ring_->set_color(c.lerp({1, 1, 1, c.a}, 0.4f));
}

void PackOpenParticles::_ready() {
    gf::Node2D::_ready();
    sound_->play();
    gf::SceneTree* tree = this->tree();
    // Without a tree there are no tweens, so neither the flash nor the timed removal runs.
    if (!tree) return;
    gf::Tween* flash = tree->create_tween(this);
    flash->set_parallel(true);
    flash->tween_property(flash_, "energy", 0.0, 0.35).from(0.8).set_trans(gf::Trans::CUBIC).set_ease(gf::Ease::OUT);
    flash->tween_property(flash_, "texture_scale", 0.9, 0.35).from(0.3).set_trans(gf::Trans::CUBIC).set_ease(
        gf::Ease::OUT);
    // A tween of its own, run in sequence: in the parallel flash tween the callback would not wait
    // for the interval.
    gf::Tween* life = tree->create_tween(this);
    life->tween_interval(LIFETIME);
    life->tween_callback(this, [this] { queue_free(); });
}

}  // namespace game
