#pragma once
// The game's one-second heartbeat: a repeating timer that runs from the start of the
// game and emits second_elapsed at every timeout, for the whole run.
#include "state/Singleton.h"
#include "engine/scene/Node.h"
#include "engine/core/Signal.h"
#include "engine/scene/Timer.h"

namespace game {

class GlobalClock : public Singleton<GlobalClock> {
    GF_CLASS(GlobalClock, gf::Node)
public:
    GlobalClock();

    gf::Signal<> second_elapsed;

    void _on_timer_timeout();

private:
    gf::Timer* timer_ = nullptr;
};

}  // namespace game
