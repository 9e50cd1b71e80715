#include "core/GlobalClock.h"

namespace game {
namespace {
GlobalClock* g_instance = nullptr;
}

GlobalClock::GlobalClock() {
    set_name("GlobalClock");
    auto t = std::make_unique<gf::Timer>(1.0, false, true);
    t->set_name("Timer");
    timer_ = add_child(std::move(t));
    timer_->timeout.connect(this, &GlobalClock::_on_timer_timeout);
}

GlobalClock::~GlobalClock() {
    if (g_instance == this) g_instance = nullptr;
}

GlobalClock* GlobalClock::instance() { return g_instance; }

void GlobalClock::_enter_tree() {
    gf::Node::_enter_tree();
    g_instance = this;
}

void GlobalClock::_exit_tree() {
    gf::Node::_exit_tree();
    if (g_instance == this) g_instance = nullptr;
}

void GlobalClock::_on_timer_timeout() { second_elapsed.emit(); }

}  // namespace game
