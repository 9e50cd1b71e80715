#pragma once
// How the main loop turns real time into update steps and how often it draws.
//
// A window that is looked at updates and draws every frame (at most at the display's rate);
// an unfocused one draws five frames a second; a minimized or hidden one draws nothing
// and wakes about once a second. Whatever the pace, the game's clock runs in real time: the
// time since the last pass is updated in steps of at most MAX_STEP that end where the game's
// clock ticks (Timer::set_keeps_clock), so no tick is missed or moved and income adds up as it
// would at 60 frames a second. Only a stall longer
// than the pace allows (a stopped process, a suspended machine) is cut short, to MAX_STEP.
namespace gf {

class FramePacer {
public:
    enum class Mode { FOCUSED, UNFOCUSED, HIDDEN };

    // The longest single update step (seconds); while hidden, when nothing is shown, steps may
    // be twice as long.
    static constexpr double MAX_STEP = 0.25;
    static constexpr double HIDDEN_MAX_STEP = 0.5;
    // Seconds between drawn frames while unfocused, and between wakes while hidden.
    static constexpr double UNFOCUSED_INTERVAL = 0.2;
    static constexpr double HIDDEN_INTERVAL = 1.0;

    // The seconds between passes of the loop that `mode` asks for (0: as often as the display shows).
    static double interval(Mode mode);
    // The real time that `elapsed` seconds since the last pass stand for in `mode`: all of it
    // while it is no more than the pace explains (plus a little lateness), else MAX_STEP.
    static double real_time(double elapsed, Mode mode);
    // The next update step while `left` of a pass's `seconds` remain: a pass of no more than
    // MAX_STEP is one step; a longer one goes in steps of at most MAX_STEP (HIDDEN_MAX_STEP in
    // a pass after a hidden one) that end exactly when
    // a timer that keeps the game's clock runs out (`clock_timeout` seconds from now), as the
    // frames of a window that is looked at would.
    static double next_step(double left, double seconds, double clock_timeout, Mode mode = Mode::FOCUSED);
};

}  // namespace gf
