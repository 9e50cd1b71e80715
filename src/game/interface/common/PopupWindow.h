#pragma once
// The base of the larger windows over the tank (the tank menu, the language window): a
// panel with a title band and a close button that comes in with "Open" and the open
// sound and goes with "Close" and the close sound. The way back ("ui_end"), a left press
// on the window's own area or its close button closes it; opening an open window or
// closing a closed one does nothing, so neither animation nor sound repeats.
#include <string>

#include "interface/common/Screen.h"
#include "engine/ui/Containers.h"

namespace gf {
class AnimationPlayer;
class Label;
class SoundPlayer;
class TextureButton;
}  // namespace gf

namespace game {

class PopupWindow : public gf::Control, public Screen {
    GF_CLASS(PopupWindow, gf::Control)
public:
    static constexpr const char* OPEN_SOUND = "Sounds/UI/open.wav";
    static constexpr double OPEN_SOUND_FROM = 0.15;  // the file is silent until then
    static constexpr const char* CLOSE_SOUND = "Sounds/UI/close.wav";
    static constexpr double TITLE_BAND = 76;  // the height of the window picture's band

    // A window of `size` centred on the canvas, titled `title` (a catalogue key; may be empty).
    explicit PopupWindow(const std::string& title = "", gf::Vec2 size = {1200, 760});
    ~PopupWindow() override;
    static void bind(gf::Binder<PopupWindow>& b);

    bool is_open = false;

    // Marks it open, plays "Open" and the open sound; nothing when open.
    virtual void open();
    // Marks it closed, plays "Close" and the close sound; nothing when closed.
    virtual void close();

    // The window's panel, where derived windows put their content below the band.
    gf::Panel* window() const { return window_; }
    gf::Label* title() const { return title_; }
    gf::TextureButton* close_button() const { return close_button_; }
    gf::AnimationPlayer* animation_player() const { return anim_; }
    gf::SoundPlayer* open_sound() const { return open_sound_; }

    // Screen: the stack opens and closes it as a popup.
    bool is_screen_open() const override { return is_open; }
    void open_screen() override { open(); }
    void close_screen() override { close(); }
    void set_screen_shown(bool shown) override;

    void _process(double delta) override;
    void _gui_input(gf::InputEvent& ev) override;

protected:
    // Shown or hidden as open, closing and zen mode say.
    void apply_visibility();
    // Shown between open() and the end of "Close".
    bool showing_ = false;

private:
    void build_animations();
    void _on_close_button_pressed();
    void _on_closed();

    gf::Panel* window_ = nullptr;
    gf::Label* title_ = nullptr;
    gf::TextureButton* close_button_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    gf::SoundPlayer* open_sound_ = nullptr;
    gf::SoundPlayer* close_sound_ = nullptr;
    bool shown_ = true;  // not hidden by zen mode
};

}  // namespace game
