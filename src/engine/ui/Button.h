#pragma once
// Buttons. A press counts when the button is released over the button it went
// down on (or at once, in PRESS action mode); a disabled button does nothing but
// still takes the pointer. Toggle buttons flip `button_pressed` on each press.
// With the keyboard focus (Tab), Enter, keypad Enter and Space work as the mouse
// button does: down on the key, the press on its release (PRESS mode: at once); key
// repeats do nothing. A click does not give a button the focus (see focus_on_click),
// and the focus mark is drawn only while the interface shows the focus (Gui::focus_visible).
//
// Signals: button_down and button_up for the mouse (or key) going down and up on it,
// toggled(bool) (before pressed) for toggle buttons, pressed for every counted press;
// mouse_entered and mouse_exited come from Control.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Control.h"
#include "engine/ui/TextureRect.h"

namespace gf {

class BaseButton;

// Buttons of one group act as radio buttons: at most one is pressed.
struct ButtonGroup {
    std::vector<Weak<BaseButton>> buttons;
    // With false, pressing the pressed button keeps it pressed.
    bool allow_unpress = false;
    BaseButton* pressed_button() const;
};

class BaseButton : public Control {
    GF_CLASS(BaseButton, Control)
public:
    enum class DrawMode { NORMAL, PRESSED, HOVER, DISABLED, HOVER_PRESSED };
    enum class ActionMode { PRESS, RELEASE };

    BaseButton();
    static void bind(Binder<BaseButton>& b);

    bool disabled() const { return disabled_; }
    void set_disabled(bool d);
    bool toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool t) { toggle_mode_ = t; if (!t) pressed_ = false; }
    // The toggled state (toggle buttons).
    bool button_pressed() const { return pressed_; }
    // Changes the toggled state; emits toggled when it changes.
    void set_pressed(bool p);
    // Changes the toggled state without any signal.
    void set_pressed_no_signal(bool p);
    void set_action_mode(ActionMode m) { action_mode_ = m; }
    // Mouse buttons that press it (bits of 1 << MouseButton); the left one by default.
    void set_button_mask(unsigned m) { mask_ = m; }
    static constexpr unsigned mask_of(MouseButton b) { return 1u << static_cast<unsigned>(b); }
    void set_button_group(std::shared_ptr<ButtonGroup> g);

    // True between the mouse (or an activation key) going down on it and up again.
    bool is_held() const { return held_ || key_held_ != 0; }
    DrawMode draw_mode() const;
    // Runs a press as a click would (scripts, keyboard shortcuts); nothing when disabled.
    void click();

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;
    Signal<bool> toggled;

    // With true, a click gives the button the keyboard focus too (false by default).
    void set_focus_on_click(bool on) { focus_on_click_ = on; }
    bool focus_on_click() const override { return focus_on_click_; }
    bool can_take_keyboard_focus() const override { return !disabled_; }

    void _gui_input(InputEvent& ev) override;

protected:
    virtual void _pressed() {}
    virtual void _toggled(bool /*on*/) {}
    void _exit_tree() override;
    // True while the focus mark should be drawn on this button.
    bool shows_focus() const;

private:
    void act();
    void key_input(InputEvent& ev);
    void cancel_key();
    int key_held_ = 0;  // the activation key that is down on it, 0 for none
    bool focus_on_click_ = false;
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool pressed_ = false;
    bool held_ = false;
    bool inside_ = false;
    unsigned held_button_ = 0;
    ActionMode action_mode_ = ActionMode::RELEASE;
    unsigned mask_ = mask_of(MouseButton::LEFT);
    std::shared_ptr<ButtonGroup> group_;
};

// A button with a text (translated like a label's) and an optional icon.
class Button : public BaseButton {
    GF_CLASS(Button, BaseButton)
public:
    Button();
    explicit Button(const std::string& text);
    static void bind(Binder<Button>& b);

    const std::string& text() const { return text_; }
    void set_text(const std::string& t);
    bool auto_translate() const { return translate_; }
    void set_auto_translate(bool on) { translate_ = on; queue_layout(); }
    std::string displayed_text() const;
    void set_icon(std::shared_ptr<Texture> t) { icon_ = std::move(t); queue_layout(); }
    void set_icon_path(const std::string& p) { set_icon(ui_load_texture(p)); }
    // Largest icon side; 0 keeps the picture's size.
    void set_icon_max_size(double s) { icon_max_ = s; queue_layout(); }
    void set_alignment(HAlign a) { align_ = a; }
    // A flat button draws no box, only its text and icon (with a light box on hover).
    bool flat() const { return flat_; }
    void set_flat(bool f) { flat_ = f; }
    void set_font_size(int px) { add_theme_font_size_override("font_size", px); }
    // The small swell on hover and squeeze on press (on by default).
    void set_hover_motion(bool on) { hover_motion_ = on; }

    Vec2 _get_minimum_size() const override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;
    // The translated text may take another size.
    void _locale_changed() override {
        BaseButton::_locale_changed();
        if (translate_) queue_layout();
    }

protected:
    // The box for the present state.
    std::shared_ptr<StyleBox> current_style() const;
    TextStyle text_style() const;
    Vec2 icon_size() const;
    // Extra room on the right for subclasses (the switch of a CheckButton).
    virtual Vec2 extra_size() const { return {}; }
    virtual void draw_extra(RenderContext& /*rc*/, const Rect2& /*content*/, const Transform2D& /*xf*/, const Color& /*m*/) {}

private:
    std::string text_;
    bool translate_ = true;
    std::shared_ptr<Texture> icon_;
    double icon_max_ = 0;
    HAlign align_ = HAlign::CENTER;
    bool flat_ = false;
    bool hover_motion_ = true;
    double swell_ = 0;       // eased towards 1 while hovered, -1 while held
    double swell_time_ = -1;  // drawing time of the last step
};

// A button that stays pressed until pressed again.
class ToggleButton : public Button {
    GF_CLASS(ToggleButton, Button)
public:
    ToggleButton() { set_toggle_mode(true); }
    explicit ToggleButton(const std::string& text) : Button(text) { set_toggle_mode(true); }
};

// A toggle button with an on/off switch at its right end.
class CheckButton : public Button {
    GF_CLASS(CheckButton, Button)
public:
    CheckButton();
    explicit CheckButton(const std::string& text);

protected:
    Vec2 extra_size() const override;
    void draw_extra(RenderContext& rc, const Rect2& content, const Transform2D& xf, const Color& m) override;
};

// A button drawn with pictures: normal, pressed, hover, disabled and focused.
class TextureButton : public BaseButton {
    GF_CLASS(TextureButton, BaseButton)
public:
    TextureButton();
    static void bind(Binder<TextureButton>& b);

    void set_texture_normal(std::shared_ptr<Texture> t) { normal_ = std::move(t); queue_layout(); }
    void set_texture_pressed(std::shared_ptr<Texture> t) { pressed_tex_ = std::move(t); }
    void set_texture_hover(std::shared_ptr<Texture> t) { hover_ = std::move(t); }
    void set_texture_disabled(std::shared_ptr<Texture> t) { disabled_tex_ = std::move(t); }
    void set_texture_focused(std::shared_ptr<Texture> t) { focused_ = std::move(t); }
    // The same by resource path.
    void set_texture_normal_path(const std::string& p) { set_texture_normal(ui_load_texture(p)); }
    void set_texture_pressed_path(const std::string& p) { set_texture_pressed(ui_load_texture(p)); }
    void set_texture_hover_path(const std::string& p) { set_texture_hover(ui_load_texture(p)); }
    void set_texture_disabled_path(const std::string& p) { set_texture_disabled(ui_load_texture(p)); }

    bool ignore_texture_size() const { return ignore_size_; }
    void set_ignore_texture_size(bool on) { ignore_size_ = on; queue_layout(); }
    void set_stretch_mode(StretchMode m) { stretch_ = m; }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool f) { flip_h_ = f; }
    void set_flip_v(bool f) { flip_v_ = f; }
    // The picture for the present state (falls back to the normal one).
    std::shared_ptr<Texture> current_texture() const;

    Vec2 _get_minimum_size() const override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;

private:
    std::shared_ptr<Texture> normal_, pressed_tex_, hover_, disabled_tex_, focused_;
    bool ignore_size_ = false;
    StretchMode stretch_ = StretchMode::SCALE;
    bool flip_h_ = false, flip_v_ = false;
};

}  // namespace gf
