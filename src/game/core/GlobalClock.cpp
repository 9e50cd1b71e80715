/*
 * Passes each timeout of a child timer, created and connected in the constructor, on as the
 * second_elapsed signal.
 */
#include "core/GlobalClock.h"

namespace game {

GlobalClock::GlobalClock() {
    set_name("GlobalClock");
    auto t = std::make_unique<gf::Timer>(1.0, false, true);
    t->set_name("Timer");
    timer_ = add_child(std::move(t));
    timer_->timeout.connect(this, &GlobalClock::_on_timer_timeout);
}

void GlobalClock::_on_timer_timeout() { second_elapsed.emit(); }

}  // namespace game
