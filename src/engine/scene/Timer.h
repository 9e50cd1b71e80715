#pragma once
// A countdown node: one-shot or repeating, emitting `timeout` when it runs out.
#include "engine/scene/Node.h"

namespace gf {

class Timer : public Node {
    GF_CLASS(Timer, Node)
public:
    Timer() { set_process_idle(true); }
    Timer(double wait_time, bool one_shot, bool autostart = false)
        : wait_time_(wait_time), one_shot_(one_shot), autostart_(autostart) {
        set_process_idle(true);
    }
    ~Timer() override;
    static void bind(Binder<Timer>& b);

    // Starts (or restarts) with `time`, or with the wait time when time is not positive.
    void start(double time = -1);
    void stop();
    bool is_stopped() const { return stopped_; }
    double time_left() const { return stopped_ ? 0.0 : left_; }
    double wait_time() const { return wait_time_; }
    void set_wait_time(double t) { wait_time_ = t; }
    void set_one_shot(bool v) { one_shot_ = v; }
    void set_autostart(bool v) { autostart_ = v; }
    void set_paused(bool v) { paused_ = v; set_process_idle(stopped_ || paused_); }
    // Marks a timer the game's clock runs on (income, growth): a main loop that catches up in
    // long steps (a minimized window) ends a step exactly when such a timer runs out.
    void set_keeps_clock(bool on);
    // Seconds until the first running timer in a tree that keeps the clock runs out (infinity: none).
    static double next_clock_timeout();

    Signal<> timeout;

    void _ready() override;
    void _process(double delta) final;

private:
    double wait_time_ = 1.0;
    double left_ = 0.0;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool stopped_ = true;
    bool paused_ = false;
    bool keeps_clock_ = false;
};

}  // namespace gf
