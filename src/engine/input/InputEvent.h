#pragma once
// Input events as the game sees them, in canvas coordinates.
#include <string>

#include "engine/core/Math.h"

namespace gf {

enum class MouseButton { NONE = 0, LEFT = 1, RIGHT = 2, MIDDLE = 3, WHEEL_UP = 4, WHEEL_DOWN = 5, WHEEL_LEFT = 6, WHEEL_RIGHT = 7 };

inline bool is_wheel(MouseButton b) {
    return b == MouseButton::WHEEL_UP || b == MouseButton::WHEEL_DOWN || b == MouseButton::WHEEL_LEFT || b == MouseButton::WHEEL_RIGHT;
}

struct InputEvent {
    // TEXT_EDITING: the input method's text still being composed (not yet typed).
    enum class Type { MOUSE_BUTTON, MOUSE_MOTION, KEY, TEXT, TEXT_EDITING };
    Type type = Type::MOUSE_MOTION;
    Vec2 position;            // pointer position on the canvas (mouse events)
    Vec2 relative;            // motion since the last event (motion)
    Vec2 velocity;            // pointer speed in canvas pixels per second (motion)
    MouseButton button = MouseButton::NONE;
    bool pressed = false;     // button or key down
    bool echo = false;        // key repeat
    int key = 0;              // SDL keycode
    int mods = 0;             // SDL key modifiers
    std::string text;         // typed text (TEXT), the composition (TEXT_EDITING; empty: composing ended)
    int edit_start = 0;       // TEXT_EDITING: the input method's cursor, in characters into `text`
    int edit_length = 0;      // TEXT_EDITING: characters from the cursor that the input method marks as selected

    bool is_mouse_button() const { return type == Type::MOUSE_BUTTON; }
    bool is_mouse_motion() const { return type == Type::MOUSE_MOTION; }
    bool is_key() const { return type == Type::KEY; }
    bool is_text_editing() const { return type == Type::TEXT_EDITING; }
    bool is_left_button() const { return type == Type::MOUSE_BUTTON && button == MouseButton::LEFT; }
    bool is_mouse() const { return type == Type::MOUSE_BUTTON || type == Type::MOUSE_MOTION; }
};

}  // namespace gf
