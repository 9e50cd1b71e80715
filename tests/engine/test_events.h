#pragma once
// Input events as the window would deliver them, for the interface tests.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace test_events {

// A press (down) or release of a mouse button at p.
inline gf::InputEvent mouse_button(gf::Vec2 p, bool down, gf::MouseButton b = gf::MouseButton::LEFT) {
    gf::InputEvent ev;
    ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
    ev.position = p;
    ev.button = b;
    ev.pressed = down;
    return ev;
}
inline gf::InputEvent mouse_motion(gf::Vec2 p) {
    gf::InputEvent ev;
    ev.type = gf::InputEvent::Type::MOUSE_MOTION;
    ev.position = p;
    return ev;
}
// A key going down (or up); `echo` is the platform's auto-repeat.
inline gf::InputEvent key_event(int k, bool down = true, int mods = 0, bool echo = false) {
    gf::InputEvent ev;
    ev.type = gf::InputEvent::Type::KEY;
    ev.key = k;
    ev.pressed = down;
    ev.mods = mods;
    ev.echo = echo;
    return ev;
}
inline gf::InputEvent text_event(const std::string& t) {
    gf::InputEvent ev;
    ev.type = gf::InputEvent::Type::TEXT;
    ev.text = t;
    return ev;
}

}  // namespace test_events
