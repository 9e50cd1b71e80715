/*
 * Counts down by the frame time and emits timeout at zero. A timer that is stopped or paused is
 * marked idle for processing, and start() lifts that mark unless it is paused. Timers that keep
 * the clock are also listed in a static list, from which next_clock_timeout() takes the shortest
 * time left.
 */
#include "engine/scene/Timer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Binder.h"

namespace gf {

namespace {
std::vector<Timer*>& clock_timers() {
    static std::vector<Timer*> t;
    return t;
}
}  // namespace

Timer::~Timer() { set_keeps_clock(false); }

void Timer::set_keeps_clock(bool on) {
    // Returning on no change keeps a timer from being listed twice; the destructor relies on this
    // call to take its pointer off the list.
    if (on == keeps_clock_) return;
    keeps_clock_ = on;
    auto& list = clock_timers();
    if (on) list.push_back(this);
    else std::erase(list, this);
}

double Timer::next_clock_timeout() {
    double next = std::numeric_limits<double>::infinity();
    for (const Timer* t : clock_timers())
        if (t->tree() && !t->stopped_ && !t->paused_) next = std::min(next, t->left_);
    return next;
}

void Timer::bind(Binder<Timer>& b) {
    b.prop("wait_time", &Timer::wait_time, &Timer::set_wait_time);
    b.getter("time_left", &Timer::time_left);
    b.getter("is_stopped", &Timer::is_stopped);
    b.method("start", &Timer::start);
    b.method("stop", &Timer::stop);
}

void Timer::start(double time) {
    if (time > 0) wait_time_ = time;
    left_ = wait_time_;
    stopped_ = false;
    set_process_idle(paused_);
}

void Timer::stop() {
    stopped_ = true;
    left_ = 0;
    set_process_idle(true);
}

void Timer::_ready() {
    Node::_ready();
    if (autostart_) start();
}

void Timer::_process(double delta) {
    if (stopped_ || paused_) return;
    left_ -= delta;
    if (left_ > 1e-9) return;
    if (one_shot_) {
        stopped_ = true;
        left_ = 0;
        set_process_idle(true);
    } else {
        // A repeating timer keeps its phase: the overshoot counts towards the next run.
        left_ += wait_time_;
        // An overshoot of a whole wait or more is dropped: with a wait of 1, -0.25 becomes 0.75,
        // but -2.5 restarts at 1 after a single timeout.
        if (left_ <= 0) left_ = wait_time_;
    }
    // Emitted last, so a handler that calls start() or stop() has the final word on the state.
    timeout.emit();
}

}  // namespace gf
