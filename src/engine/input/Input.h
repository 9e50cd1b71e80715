#pragma once
// Input state shared by the whole game: pointer position and speed, held keys and
// buttons, and named actions with their bindings and "just pressed this frame".
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace gf {

struct InputBinding {
    enum class Kind { KEY, MOUSE } kind = Kind::KEY;
    int key = 0;                            // SDL keycode
    MouseButton button = MouseButton::NONE;
    static InputBinding of_key(int keycode) { return {Kind::KEY, keycode, MouseButton::NONE}; }
    static InputBinding of_mouse(MouseButton b) { return {Kind::MOUSE, 0, b}; }
};

class Input {
public:
    static Input& instance();

    // Back to the engine's own actions ("ui_accept", "toggle_fullscreen"); the application
    // registers its actions at start with set_action.
    void reset_actions();
    void add_action(const std::string& action, InputBinding binding);
    // Gives the action exactly these bindings (registering it again changes nothing more).
    void set_action(const std::string& action, std::vector<InputBinding> bindings);
    void clear_action(const std::string& action);
    const std::vector<InputBinding>& bindings(const std::string& action) const;
    // The actions an event triggers.
    std::vector<std::string> actions_for(const InputEvent& ev) const;

    bool is_action_pressed(const std::string& action) const { return held_actions_.count(action) != 0; }
    bool is_action_just_pressed(const std::string& action) const { return just_pressed_.count(action) != 0; }
    bool is_action_just_released(const std::string& action) const { return just_released_.count(action) != 0; }
    bool is_key_pressed(int key) const { return held_keys_.count(key) != 0; }

    Vec2 mouse_position() const { return mouse_pos_; }
    // The pointer's latest speed in canvas pixels per second.
    Vec2 last_mouse_velocity() const { return mouse_velocity_; }

    // Called by the scene tree: once at the start of every frame, and for every event.
    void begin_frame();
    void feed(const InputEvent& ev);
    // Takes back the actions a key press just started: the interface used the key
    // (typing in an edit field), so no hotkey sees it. The key itself stays held.
    void forget_press(const InputEvent& ev);
    // Forgets everything held (focus lost, tests).
    void release_all();

private:
    Input();
    std::map<std::string, std::vector<InputBinding>> actions_;
    std::set<std::string> held_actions_, just_pressed_, just_released_;
    std::set<int> held_keys_;
    std::set<MouseButton> held_buttons_;
    Vec2 mouse_pos_{960, 540};
    Vec2 mouse_velocity_;
};

}  // namespace gf
