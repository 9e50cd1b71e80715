/*
 * Turns a stream of events into state that can be asked at any time: the pointer, held keys and
 * buttons, and named actions that are held, just pressed or just released. begin_frame empties the
 * one-frame sets before new events go to feed, which updates the held keys and buttons first and
 * then derives the actions from them through the bindings. forget_press undoes what feed made of a
 * key press, so it must come after feed and before the next begin_frame.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL_keycode.h>

#include <utility>

namespace gf {

Input& Input::instance() {
    static Input in;
    return in;
}

Input::Input() { reset_actions(); }

void Input::reset_actions() {
    actions_.clear();
    set_action("ui_accept", {InputBinding::of_key(SDLK_RETURN), InputBinding::of_key(SDLK_KP_ENTER)});
    set_action("toggle_fullscreen", {InputBinding::of_key(SDLK_F11)});
}

void Input::add_action(const std::string& action, InputBinding binding) { actions_[action].push_back(binding); }
void Input::set_action(const std::string& action, std::vector<InputBinding> bindings) {
    actions_[action] = std::move(bindings);
}
void Input::clear_action(const std::string& action) { actions_.erase(action); }

const std::vector<InputBinding>& Input::bindings(const std::string& action) const {
    // Shared empty list, so that the returned reference stays valid for an unknown action.
    static const std::vector<InputBinding> none;
    auto it = actions_.find(action);
    return it == actions_.end() ? none : it->second;
}

std::vector<std::string> Input::actions_for(const InputEvent& ev) const {
    std::vector<std::string> out;
    for (auto& [name, binds] : actions_) {
        for (auto& b : binds) {
            bool hit = (b.kind == InputBinding::Kind::KEY && ev.is_key() && ev.key == b.key) ||
                       (b.kind == InputBinding::Kind::MOUSE && ev.is_mouse_button() && ev.button == b.button);
            // One matching binding is enough; the break keeps an action from being listed twice.
            if (hit) { out.push_back(name); break; }
        }
    }
    return out;
}

void Input::begin_frame() {
    just_pressed_.clear();
    just_released_.clear();
}

void Input::feed(const InputEvent& ev) {
    if (ev.is_mouse()) {
        mouse_pos_ = ev.position;
        if (ev.is_mouse_motion()) mouse_velocity_ = ev.velocity;
    }
    if (ev.is_mouse_button() && !is_wheel(ev.button)) {
        if (ev.pressed) held_buttons_.insert(ev.button);
        else held_buttons_.erase(ev.button);
    }
    if (ev.is_key() && !ev.echo) {
        if (ev.pressed) held_keys_.insert(ev.key);
        else held_keys_.erase(ev.key);
    }
    if ((ev.is_key() && !ev.echo) || ev.is_mouse_button()) {
        for (auto& a : actions_for(ev)) {
            if (ev.pressed) {
                // With Return already down, pressing keypad Enter does not make ui_accept just
                // pressed again. Letting go of Return then changes nothing, and only the release
                // of Enter makes it just released.
                if (!held_actions_.count(a)) just_pressed_.insert(a);
                held_actions_.insert(a);
            } else {
                // An action bound to two keys stays held while the other one is down.
                bool other_held = false;
                for (auto& bnd : bindings(a))
                    other_held = other_held || (bnd.kind == InputBinding::Kind::KEY ? held_keys_.count(bnd.key) != 0
                                                                                    : held_buttons_.count(bnd.button) != 0);
                if (other_held) continue;
                if (held_actions_.count(a)) just_released_.insert(a);
                held_actions_.erase(a);
            }
        }
    }
}

void Input::forget_press(const InputEvent& ev) {
    if (!ev.is_key() || !ev.pressed) return;
    // An action already held before this frame was not just pressed, so it stays held.
    for (auto& a : actions_for(ev))
        if (just_pressed_.erase(a)) held_actions_.erase(a);
}

void Input::release_all() {
    held_actions_.clear();
    held_keys_.clear();
    held_buttons_.clear();
    just_pressed_.clear();
    just_released_.clear();
}

}  // namespace gf
