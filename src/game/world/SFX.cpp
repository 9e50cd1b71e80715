/*
 * Builds one child sound player per interface sound and plays them on request. Callers either ask
 * for a sound directly or pass buttons to connect_button, whose signals then lead to the click and
 * entry sounds. Two sounds depend on state kept between calls: the evolve player stays at -80 dB
 * until the startup timer fires, and the hover hum loops without pause while fade_hover moves its
 * volume. The small random pitch and the pointer's speed vary the repeated sounds just before or
 * just after they are played.
 */
#include "world/SFX.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Timer.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Button.h"

namespace game {

SFX::SFX() {
    set_name("SFX");
    evolve_ = make_child<gf::SoundPlayer>("SFXEvolve", EVOLVE_SOUND, "Effects", EVOLVE_START_VOLUME_DB);
    flick_folder_ = make_child<gf::Node>("MouthFlicks");
    // The files are numbered from 1, so the loop counts 1 to 4 while flicks_ is indexed from 0.
    for (int i = 1; i <= NUM_MOUTH_FLICKS; ++i) {
        auto* p = flick_folder_->add_child(std::make_unique<gf::SoundPlayer>(
            "Sounds/UI/mouth_flick_" + std::to_string(i) + ".wav", "Effects", -4.0));
        p->set_name("MouthFlick" + std::to_string(i));
        flicks_.push_back(p);
    }
    startup_ = make_child<gf::Timer>("StartupTimer");
    startup_->set_wait_time(STARTUP_SECONDS);
    startup_->set_one_shot(true);
    // The timer starts by itself and fires once; its handler lifts the evolve player from -80 dB
    // to 0 dB.
    startup_->set_autostart(true);
    startup_->timeout.connect(this, &SFX::_on_startup_timer_timeout);
    bump_ = make_child<gf::SoundPlayer>("SFXBump", BUMP_SOUND, "Effects");
    // Created at the lower fade limit, so the loop can run unheard before the first fade_in_hover.
    hover_ = make_child<gf::SoundPlayer>("SFXHover", HOVER_SOUND, "Effects", min_hover_volume);
    hover_->set_loop(true);
    auto player = [this](const char* path, const char* name) {
        gf::SoundPlayer* p = add_child(std::make_unique<gf::SoundPlayer>(path, "Effects"));
        p->set_name(name);
        return p;
    };
    pressed_ = player(PRESSED_SOUND, "SFXPressed");
    mouse_entered_ = player(MOUSE_ENTERED_SOUND, "SFXMouseEntered");
    open_ = player(OPEN_SOUND, "SFXOpen");
    close_ = player(CLOSE_SOUND, "SFXClose");
}

void SFX::bind(gf::Binder<SFX>& b) {
    b.method("play_evolve", &SFX::play_evolve);
    b.method("play_mouth_flick", &SFX::play_mouth_flick);
    b.method("play_bump_sfx", &SFX::play_bump_sfx);
    b.method("fade_in_hover", &SFX::fade_in_hover);
    b.method("fade_out_hover", &SFX::fade_out_hover);
    b.method("play_pressed", &SFX::play_pressed);
    b.method("play_open", &SFX::play_open);
    b.method("play_close", &SFX::play_close);
    b.method("connect_buttons", &SFX::connect_buttons);
}

void SFX::_ready() {
    gf::Node::_ready();
    // The hum runs from the start, out of hearing until a pack fades it in.
    call_deferred([this] {
        // A hum that already plays is left alone, since another play would start it again from 0.
        if (!hover_->is_playing()) hover_->play(0.0);
    });
}

void SFX::_on_startup_timer_timeout() { evolve_->set_volume_db(0.0); }

void SFX::play_evolve() { evolve_->play(0.0); }

void SFX::play_pressed() { pressed_->play(0.0); }
void SFX::play_open() { open_->play(0.15); }
void SFX::play_close() { close_->play(0.0); }

void SFX::connect_button(gf::BaseButton* button) {
    if (!button) return;
    button->pressed.connect(this, &SFX::_on_button_pressed);
    // The key names the button, so a second call finds the connection made.
    button->mouse_entered.connect(this, "entered", [this, w = gf::Weak<gf::BaseButton>(button)] {
        _on_mouse_entered(w.get());
    });
}

void SFX::connect_buttons() {
    // A node tagged "Buttons" that is no BaseButton casts to null, which connect_button ignores.
    if (gf::SceneTree* t = tree())
        for (gf::Node* n : t->nodes_in_group("Buttons")) connect_button(dynamic_cast<gf::BaseButton*>(n));
}

void SFX::_on_button_pressed() {
    pressed_->play(BUTTON_SOUND_START);
    _randomize_pitch(pressed_, 0.1);
}

void SFX::_on_mouse_entered(gf::BaseButton* button) {
    if (!button || button->disabled()) return;
    mouse_entered_->play(BUTTON_SOUND_START);
    // Centred on 1.25 with a spread of 0.1, so the pitch lies between 1.20 and 1.30.
    _randomize_pitch(mouse_entered_, 0.1, 1.25);
}

void SFX::play_mouth_flick() {
    // An empty list has no index to draw.
    if (flicks_.empty()) return;
    gf::SoundPlayer* p = flicks_[gf::rng().below(uint32_t(flicks_.size()))];
    _randomize_pitch(p, 0.1);
    p->play(0.0);
}

void SFX::_randomize_pitch(gf::SoundPlayer* player, double r, double base) {
    if (player) player->set_pitch_scale(base - r / 2 + gf::rng().randf() * r);
}

void SFX::play_bump_sfx() {
    _randomize_pitch(bump_);
    _set_volume_to_mouse_speed(bump_, BUMP_MIN_DB, BUMP_MAX_DB);
    bump_->play(0.0);
}

void SFX::_set_volume_to_mouse_speed(gf::SoundPlayer* player, double min_db, double max_db) {
    if (!player) return;
    gf::Vec2 v = gf::Input::instance().last_mouse_velocity();
    // Horizontal and vertical speed are added, not combined as a length. A velocity of (1000,
    // -1000) gives 2000 / 4000 = 0.5, which for the bump's limits is -9 dB; from 4000 on, t stays
    // at 1.
    double t = std::min(1.0, (std::abs(v.x) + std::abs(v.y)) / BUMP_FULL_SPEED);
    player->set_volume_db((1 - t) * min_db + t * max_db);
}

void SFX::fade_in_hover() { fade_hover(max_hover_volume, HOVER_FADE_IN_SECONDS); }

void SFX::fade_out_hover() { fade_hover(min_hover_volume, HOVER_FADE_OUT_SECONDS); }

void SFX::fade_hover(double to_db, double seconds) {
    // The earlier fade is stopped first, or two tweens would write volume_db at once when the
    // pointer leaves a pack during the fade in.
    if (gf::Tween* old = hover_fade_.get()) old->kill();
    hover_fade_.reset();
    gf::SceneTree* t = tree();
    // Tweens come from the scene tree, so outside it the volume jumps straight to its goal.
    if (!t) {
        hover_->set_volume_db(to_db);
        return;
    }
    gf::Tween* fade = t->create_tween(this);
    fade->tween_property(hover_, "volume_db", to_db, seconds);
    hover_fade_.reset(fade);
}

}  // namespace game
