#include "state/GlobalClock.h"

namespace game {

GlobalClock::GlobalClock() {
    set_name("GlobalClock");
    auto t = std::make_unique<gf::Timer>(1.0, false, true);
    t->set_name("Timer");
    t->set_keeps_clock(true);  // income and growth: never stepped over while the window is away
    timer_ = add_child(std::move(t));
    timer_->timeout.connect(this, &GlobalClock::_on_timer_timeout);
}

void GlobalClock::_on_timer_timeout() { second_elapsed.emit(); }

}  // namespace game
