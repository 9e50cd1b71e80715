#include "world/Lamp.h"

#include <cmath>

#include "world/DayNightDarkness.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"

namespace game {

namespace {
// The light picture's gradient: close to a gaussian, fully clear at the rim, in 16 even steps.
std::vector<float> light_falloff() {
    std::vector<float> steps;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        steps.push_back(float(std::exp(-t * t * 4.0) * (1 - t * t)));
    }
    return steps;
}
}  // namespace

Lamp::Lamp() {
    set_name("Lamp");
    set_scene_lamp(true);
    set_color({1, 1, 1, 1});
    set_energy(1.0);
    // A soft wash from above the water, wider than the canvas; its strength is the
    // energy times this faint modulation, so energy 1 brightens without bleaching.
    // The glow of the light picture (Sprites/VFX/Light.png, 512 pixels across), drawn from
    // its falloff: the same look without sampling a picture over the whole screen.
    set_radial_falloff(light_falloff(), 256.0);
    set_position({960, 60});
    set_texture_scale(4.6);
    set_modulate({1, 1, 1, 0.16f});
    hum_ = make_child<gf::SoundPlayer>("Hum", HUM_SOUND, "Ambient", -16.0);
    hum_->set_loop(true);
}

void Lamp::bind(gf::Binder<Lamp>& b) {
    b.field("rainbow", &Lamp::rainbow);
    b.field("h", &Lamp::h);
    b.prop("lamp_visible", &Lamp::lamp_visible, &Lamp::set_lamp_visible);
    b.getter("hum_playing", [](const Lamp& l) { return l.hum()->is_playing(); });
    b.getter("follows_darkness", &Lamp::follows_darkness);
    b.method("switch_by_hand", &Lamp::switch_by_hand);
}

bool Lamp::switch_by_hand() {
    if (DayNightDarkness* d = DayNightDarkness::instance()) d->_on_TankMenu_light_button_pressed();
    set_lamp_visible(!visible());
    return visible();
}

bool Lamp::follows_darkness() const {
    const DayNightDarkness* d = DayNightDarkness::instance();
    return d && d->lamp_auto;
}

void Lamp::set_lamp_visible(bool on) {
    set_visible(on);
    sync_hum();
}

void Lamp::sync_hum() {
    bool on = visible();
    if (hum_synced_ && on == hum_for_visible_) return;
    hum_synced_ = true;
    hum_for_visible_ = on;
    if (on) {
        if (!hum_->is_playing()) hum_->play(0.0);
    } else {
        hum_->stop();
    }
}

void Lamp::_ready() {
    gf::Light2D::_ready();
    sync_hum();
}

void Lamp::_process(double delta) {
    gf::Light2D::_process(delta);
    h += delta / RAINBOW_PERIOD;
    if (rainbow) {
        double hue = h - std::floor(h);
        set_color(gf::Color::from_hsv(hue, 1.0, 1.0));
    }
    // The cycling light is drawn in steps of a level or so at its brightest, a few a second:
    // between them it keeps still and is drawn from the kept backdrop, not anew every frame.
    set_color_steps(rainbow ? RAINBOW_LIGHT_STEPS : 0);
    // Visibility may also be switched directly (the tank menu's light button, the darkness).
    if (!hum_synced_ || visible() != hum_for_visible_) sync_hum();
}

}  // namespace game
