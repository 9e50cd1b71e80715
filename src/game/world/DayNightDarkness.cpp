/*
 * Turns the local time into a darkness from 0 to 1 and spreads it to the screen tint, the lamp and
 * the listeners of percent_dark_changed. The clock's second_elapsed signal leads to set_darkness,
 * which asks darkness_at for the value and hands it to set_percent_dark, where all the effects
 * happen.
 */
#include "world/DayNightDarkness.h"

#include "world/Tank.h"
#include "world/Lamp.h"
#include "state/GlobalClock.h"
#include "engine/core/Binder.h"
#include "engine/platform/Platform.h"

namespace game {

DayNightDarkness::DayNightDarkness() {
    set_name("DayNightDarkness");
    Seam<DarknessSource>::offer_while_in_tree(*this, [this]() -> DarknessSource& { return *this; });
}

void DayNightDarkness::bind(gf::Binder<DayNightDarkness>& b) {
    b.prop("percent_dark", &DayNightDarkness::percent_dark, &DayNightDarkness::set_percent_dark);
    b.field("lamp_auto", &DayNightDarkness::lamp_auto);
    b.field("sunrise_hour", &DayNightDarkness::sunrise_hour);
    b.field("sunset_hour", &DayNightDarkness::sunset_hour);
    b.field("darkness_color", &DayNightDarkness::darkness_color);
    b.method("set_darkness", &DayNightDarkness::set_darkness);
    b.method("_on_TankMenu_light_button_pressed", &DayNightDarkness::_on_TankMenu_light_button_pressed);
}

// The minutes count as a fraction of the hour, squared: with the default hours 07:30 gives 1 -
// 0.25 = 0.75 and 19:30 gives 0.25. The sunset hour itself is still dusk; full night starts an
// hour later, at 20:00.
double DayNightDarkness::darkness_at(int hour, int minute, int sunrise, int sunset) {
    double m = minute / 60.0;
    if (hour < sunrise || hour > sunset) return 1.0;
    if (hour == sunrise) return 1.0 - m * m;
    if (hour == sunset) return m * m;
    return 0.0;
}

void DayNightDarkness::set_darkness() {
    gf::LocalTime now = gf::wall_clock().local_time();
    set_percent_dark(darkness_at(now.hour, now.minute, sunrise_hour, sunset_hour));
}

void DayNightDarkness::set_percent_dark(double value) {
    percent_dark_ = value;
    const gf::Color white{1, 1, 1, 1};
    auto mix = [value](float w, float d) { return float(w + (d - w) * value); };
    set_color({mix(white.r, darkness_color.r), mix(white.g, darkness_color.g), mix(white.b, darkness_color.b), 1.0f});
    // With the default hours the lamp goes off at 07:43 (darkness 0.49) and on at 19:43 (0.51).
    if (lamp_auto)
        if (Lamp* l = lamp()) l->set_lamp_visible(value >= LAMP_ON_FROM);
    // Emitted last, so a listener that reads percent_dark or the lamp finds the new state.
    percent_dark_changed.emit(value);
}

Lamp* DayNightDarkness::lamp() const {
    Tank* t = Tank::instance();
    return t ? t->lamp() : nullptr;
}

void DayNightDarkness::_ready() {
    gf::ScreenTint::_ready();
    if (GlobalClock* clock = GlobalClock::instance())
        clock->second_elapsed.connect(this, &DayNightDarkness::_on_second_elapsed);
    // Right from the first frame, after the tank has subscribed at the end of it.
    call_deferred([this] { set_darkness(); });
}

DayNightDarkness* build_day_night(gf::Node& scene_root) {
    // Drawn with the tank's canvas, after its pictures and before its lights (the lamp).
    return scene_root.add_child(std::make_unique<DayNightDarkness>());
}

}  // namespace game
