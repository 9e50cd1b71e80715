#pragma once
// The room around the tank follows the player's local clock: light by day, dark at night,
// with a dawn from 07:00 and a dusk from 19:00. The darkness tints the tank towards the
// night colour, takes the colour out of its gravel (through percent_dark_changed) and,
// from half darkness on, switches the tank's lamp on, until the player switches the lamp
// by hand; from then on the lamp stays as the player left it for the rest of the run.
#include "world/Tank.h"
#include "state/Singleton.h"
#include "engine/core/Signal.h"
#include "engine/scene/ScreenTint.h"

namespace game {

class Lamp;

class DayNightDarkness : public Singleton<DayNightDarkness, gf::ScreenTint>, public DarknessSource {
    GF_CLASS(DayNightDarkness, gf::ScreenTint)
public:
    // Full night: a moonlit blue that keeps the fish's colours readable under the lamp.
    static constexpr gf::Color NIGHT_COLOR{0.42f, 0.47f, 0.78f, 1.0f};
    // From this darkness on the automatic lamp is on.
    static constexpr double LAMP_ON_FROM = 0.5;

    DayNightDarkness();
    static void bind(gf::Binder<DayNightDarkness>& b);

    // 0 full day .. 1 full night at `hour`:`minute`, with the dawn in hour `sunrise` and the dusk in
    // hour `sunset` (each one hour long, darkness moving by the square of the minutes).
    static double darkness_at(int hour, int minute, int sunrise = 7, int sunset = 19);

    double percent_dark() const { return percent_dark_; }
    // Stores the value, tints the screen by it, switches the lamp when it is automatic and
    // emits percent_dark_changed (also when the value stayed the same).
    void set_percent_dark(double value);
    // The darkness from the platform's local clock.
    void set_darkness();

    // The lamp follows the darkness; false once the player has switched the lamp by hand.
    bool lamp_auto = true;
    int sunrise_hour = 7;
    int sunset_hour = 19;
    gf::Color darkness_color = NIGHT_COLOR;

    // The tank menu's light button was used: the darkness leaves the lamp alone from now on.
    void _on_TankMenu_light_button_pressed() { lamp_auto = false; }
    void _on_second_elapsed() { set_darkness(); }

    // percent_dark_changed(new_value)
    gf::Signal<double> percent_dark_changed;
    gf::Signal<double>& percent_dark_changed_signal() override { return percent_dark_changed; }

    void _ready() override;

private:
    // The lamp the darkness switches: the tank's.
    Lamp* lamp() const;
    double percent_dark_ = 0.0;
};

// Puts the darkness into the scene root, over the tank and under the interface layers.
DayNightDarkness* build_day_night(gf::Node& scene_root);

}  // namespace game
