/*
 * Turns pointer and key events into button presses and draws the buttons in the state that
 * results. _gui_input() and key_input() track what is down on the button, emit button_down and
 * button_up, and call act(), which flips the toggled state and emits pressed; click() goes
 * straight to act(). Drawing reads that state back through draw_mode(), which selects the theme
 * box, picture or tint. Because a signal handler may destroy the button, act() and the input
 * methods keep a Weak reference across their emits and test it before going on. Grouped buttons
 * release each other in set_pressed().
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Binder.h"
#include "engine/text/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Keys.h"
#include "engine/ui/Translate.h"
#include "engine/text/Utf8.h"

namespace gf {

// ---------------------------------------------------------------- ButtonGroup

BaseButton* ButtonGroup::pressed_button() const {
    // The entries are weak. A destroyed button leaves an empty reference in the list until
    // set_button_group() sweeps it out, so the null test is needed here and in set_pressed().
    for (auto& w : buttons)
        if (BaseButton* b = w.get(); b && b->button_pressed()) return b;
    return nullptr;
}

// ---------------------------------------------------------------- BaseButton

BaseButton::BaseButton() {
    set_focus_mode(FocusMode::ALL);
    // Losing the focus forgets the key that is down. key_input() ignores keys without the focus,
    // so the release would be missed, and a leftover key_held_ would keep the button drawn as
    // pressed and make it refuse mouse presses.
    focus_exited.connect(this, &BaseButton::cancel_key);
}

void BaseButton::bind(Binder<BaseButton>& b) {
    b.prop("disabled", &BaseButton::disabled, &BaseButton::set_disabled);
    b.prop("toggle_mode", &BaseButton::toggle_mode, &BaseButton::set_toggle_mode);
    // Goes through set_pressed(), so assigning the property emits toggled and releases the rest of
    // the group, as a user's press does.
    b.prop("button_pressed", &BaseButton::button_pressed, &BaseButton::set_pressed);
    b.getter("held", &BaseButton::is_held);
    b.method("click", &BaseButton::click);
}

void BaseButton::set_disabled(bool d) {
    if (d == disabled_) return;
    disabled_ = d;
    // A press in progress is dropped, so the release that follows does not count, even if the
    // button is enabled again before it. The toggled state is kept.
    if (d) {
        held_ = false;
        inside_ = false;
        key_held_ = 0;
    }
}

void BaseButton::set_pressed_no_signal(bool p) {
    if (!toggle_mode_) return;
    pressed_ = p;
}

// Only real changes pass the first test, which also ends the recursion between grouped buttons:
// the calls made on the others pass false and never walk the group again.
void BaseButton::set_pressed(bool p) {
    if (!toggle_mode_ || p == pressed_) return;
    pressed_ = p;
    // The others are released before this button announces itself, so handlers see toggled(false)
    // from the old choice before toggled(true) from the new one. The rule that a radio button
    // cannot be unpressed is not applied here but in act(); code may still clear the whole group
    // with set_pressed(false).
    if (p && group_) {
        for (auto& w : group_->buttons)
            if (BaseButton* o = w.get(); o && o != this) o->set_pressed(false);
    }
    _toggled(p);
    toggled.emit(p);
}

void BaseButton::set_button_group(std::shared_ptr<ButtonGroup> g) {
    // Leaves the old group first, so that a button is listed in one group at a time, and clears
    // out entries of destroyed buttons on the way.
    if (group_) std::erase_if(group_->buttons, [this](const Weak<BaseButton>& w) { return !w.get() || w.get() == this; });
    group_ = std::move(g);
    if (group_) {
        group_->buttons.emplace_back(this);
        // Radio behaviour rests on pressed_, which set_pressed() changes only in toggle mode.
        // Passing null merely leaves the group; toggle mode stays on.
        set_toggle_mode(true);
    }
}

// The order of the tests is the priority: disabled hides everything else, then a press in
// progress, then the toggled state, then hovering. A plain button held by the mouse with the
// pointer dragged off it shows NORMAL, which tells the user that letting go there will not count.
BaseButton::DrawMode BaseButton::draw_mode() const {
    if (disabled_) return DrawMode::DISABLED;
    if ((held_ && inside_) || key_held_ != 0) return DrawMode::PRESSED;
    if (toggle_mode_ && pressed_) return is_hovered() ? DrawMode::HOVER_PRESSED : DrawMode::PRESSED;
    if (is_hovered() && !held_) return DrawMode::HOVER;
    return DrawMode::NORMAL;
}

// Carries out one counted press for the mouse, the keys and click(). The toggle comes first, so
// handlers of pressed already read the new button_pressed(). A pressed radio button that may not
// be unpressed emits pressed without toggled.
void BaseButton::act() {
    Weak<BaseButton> self(this);
    if (toggle_mode_) {
        bool next = !pressed_;
        if (!next && group_ && !group_->allow_unpress) {
            // A radio button stays pressed; the press still counts.
        } else {
            set_pressed(next);
        }
    }
    // set_pressed() runs handlers of toggled, and one of them may have destroyed this button.
    if (!self.get()) return;
    _pressed();
    pressed.emit();
}

void BaseButton::click() {
    if (disabled_) return;
    act();
}

namespace {
// Enter, keypad Enter and Space, without the modifiers that make them shortcuts.
bool is_activation_key(const InputEvent& ev) {
    // Shift is not among the excluded modifiers, so Shift with Enter still activates the button.
    return (ev.key == keys::RETURN || ev.key == keys::KP_ENTER || ev.key == keys::SPACE) &&
           !(ev.mods & (keys::MOD_CTRL | keys::MOD_ALT | keys::MOD_GUI));
}
}  // namespace

void BaseButton::key_input(InputEvent& ev) {
    // Parents of the focused control see its keys too; only the focused button acts.
    if (!has_focus() || disabled_ || !is_activation_key(ev)) return;
    accept_event();
    if (!ev.pressed) {
        // Only the key that started the press ends it. With Enter down, pressing and releasing
        // Space changes nothing; the release of Enter then counts.
        if (key_held_ != ev.key) return;
        key_held_ = 0;
        Weak<BaseButton> self(this);
        button_up.emit();
        // disabled_ is read again because a handler of button_up may just have disabled the
        // button.
        if (self.get() && action_mode_ == ActionMode::RELEASE && !disabled_) act();
        return;
    }
    // One press at a time: repeats, a second activation key and a key struck while the mouse holds
    // the button are swallowed without effect.
    if (ev.echo || key_held_ != 0 || held_) return;
    key_held_ = ev.key;
    Weak<BaseButton> self(this);
    button_down.emit();
    if (self.get() && action_mode_ == ActionMode::PRESS) act();
}

void BaseButton::cancel_key() { key_held_ = 0; }

bool BaseButton::shows_focus() const {
    Gui* g = gui();
    return g && g->focus_owner() == this && g->focus_visible();
}

void BaseButton::_gui_input(InputEvent& ev) {
    if (ev.is_key()) {
        key_input(ev);
        return;
    }
    if (ev.is_mouse_motion()) {
        // The press survives leaving the button: dragging off and back on switches inside_ off and
        // on, and only the position at the release decides whether it counts.
        if (held_) inside_ = has_point(ev.position);
        return;
    }
    // Wheel events and buttons outside the mask return without accept_event(), unlike presses on a
    // disabled button, which are accepted and then ignored.
    if (!ev.is_mouse_button() || is_wheel(ev.button)) return;
    const unsigned bit = mask_of(ev.button);
    if (!(mask_ & bit)) return;
    if (disabled_) {
        accept_event();
        return;
    }
    Weak<BaseButton> self(this);
    if (ev.pressed) {
        // A second mouse button from the mask, or a click while a key is down, is taken but starts
        // nothing, so held_button_ keeps naming the button that began the press.
        if (held_ || key_held_ != 0) { accept_event(); return; }
        held_ = true;
        inside_ = true;
        held_button_ = bit;
        accept_event();
        button_down.emit();
        if (self.get() && action_mode_ == ActionMode::PRESS) act();
    } else if (held_ && held_button_ == bit) {
        // The state is cleared before button_up is emitted, so its handlers see is_held() as
        // false. The hit test is kept in a local for the decision after the emit.
        held_ = false;
        bool over = has_point(ev.position);
        inside_ = false;
        accept_event();
        button_up.emit();
        if (self.get() && action_mode_ == ActionMode::RELEASE && over && !disabled_) act();
    }
}

void BaseButton::_exit_tree() {
    Control::_exit_tree();
    // A button taken out in the middle of a press must not return as held when it is added again.
    // The toggled state is left alone.
    held_ = false;
    inside_ = false;
    key_held_ = 0;
}

// ---------------------------------------------------------------- Button

Button::Button() { set_mouse_filter(MouseFilter::STOP); }
Button::Button(const std::string& text) : Button() { set_text(text); }

void Button::bind(Binder<Button>& b) {
    b.prop("text", &Button::text, [](Button& x, const std::string& t) { x.set_text(t); });
    b.prop("auto_translate", &Button::auto_translate, &Button::set_auto_translate);
    b.getter("displayed_text", &Button::displayed_text);
    b.prop("flat", &Button::flat, &Button::set_flat);
}

void Button::set_text(const std::string& t) {
    // Cleaning comes before the comparison, so a text that differs only in dropped bytes counts as
    // unchanged and causes no new layout.
    std::string clean = utf8::sanitize(t);
    if (clean == text_) return;
    text_ = std::move(clean);
    queue_layout();
}

// text_ was cleaned on the way in; the translation comes from elsewhere and is cleaned here.
std::string Button::displayed_text() const { return translate_ ? utf8::sanitize(ui_translate(text_)) : text_; }

std::shared_ptr<StyleBox> Button::current_style() const {
    switch (draw_mode()) {
        case DrawMode::DISABLED: return get_theme_stylebox("disabled");
        case DrawMode::PRESSED:
            // A toggled button at rest uses "toggled" if the theme has it. While held it uses
            // "pressed" instead, so pressing an already toggled button can still be seen.
            if (!is_held() && toggle_mode() && button_pressed()) {
                if (auto s = get_theme_stylebox("toggled")) return s;
            }
            return get_theme_stylebox("pressed");
        case DrawMode::HOVER_PRESSED:
            if (auto s = get_theme_stylebox("toggled")) return s;
            return get_theme_stylebox("pressed");
        case DrawMode::HOVER: return get_theme_stylebox("hover");
        case DrawMode::NORMAL: break;
    }
    return get_theme_stylebox("normal");
}

TextStyle Button::text_style() const {
    TextStyle s;
    s.size = get_theme_font_size("font_size");
    bool off = disabled();
    // A theme without a disabled colour falls back to the normal one, and the outline colour below
    // does the same.
    s.color = get_theme_color(off ? "font_disabled_color" : "font_color", get_theme_color("font_color"));
    s.outline = int(get_theme_constant("outline_size", 0));
    s.outline_color = get_theme_color(off ? "font_disabled_outline_color" : "font_outline_color",
                                      get_theme_color("font_outline_color", s.outline_color));
    s.bold = true;
    return s;
}

Vec2 Button::icon_size() const {
    if (!icon_) return {};
    Vec2 s = icon_->size();
    // Scales both sides by the longer one, keeping the proportions: 96x48 with a limit of 32
    // becomes 32x16. Smaller pictures are not enlarged.
    if (icon_max_ > 0 && std::max(s.x, s.y) > icon_max_) s = s * (icon_max_ / std::max(s.x, s.y));
    return s;
}

Vec2 Button::_get_minimum_size() const {
    Vec2 content;
    std::string t = displayed_text();
    TextStyle st = text_style();
    if (!t.empty()) content = measure_text(t, st);
    else content.y = text_line_height(st);
    Vec2 is = icon_size();
    if (is.x > 0) {
        // The separation counts only between two things. A text of 100x24 with an icon of 32x32
        // and a separation of 8 needs 140x32, before the margins.
        content.x += is.x + (t.empty() ? 0 : get_theme_constant("icon_separation", 8));
        content.y = std::max(content.y, is.y);
    }
    Vec2 ex = extra_size();
    if (ex.x > 0) {
        content.x += ex.x + (t.empty() ? 0 : get_theme_constant("icon_separation", 8));
        content.y = std::max(content.y, ex.y);
    }
    Vec2 margins;
    // The largest box of all states, so the button does not change size when pressed.
    for (const char* n : {"normal", "hover", "pressed", "disabled"})
        if (auto s = get_theme_stylebox(n)) {
            Vec2 m = s->minimum_size();
            margins = {std::max(margins.x, m.x), std::max(margins.y, m.y)};
        }
    return content + margins;
}

void Button::draw_control(RenderContext& rc, const Transform2D& xf0, const Color& modulate) {
    Rect2 r({0, 0}, size());
    Transform2D xf = xf0;
    if (hover_motion_) {
        // Ease towards the state's swell over about a tenth of a second.
        double target = disabled() ? 0 : (is_held() && draw_mode() == DrawMode::PRESSED) ? -1 : is_hovered() ? 1 : 0;
        double now = rc.time();
        // The first draw has no earlier time; a step of 1 gives a k of nearly 1, so the button
        // starts at its target instead of easing in. The cap limits the step after a pause in
        // drawing.
        double dt = swell_time_ < 0 ? 1 : std::clamp(now - swell_time_, 0.0, 0.25);
        swell_time_ = now;
        // The exponential makes the easing independent of the frame rate: one step of 1/60 s
        // covers about 31% of the way left, and steps adding up to 0.1 s cover about 89% however
        // they are divided.
        double k = 1 - std::exp(-dt * 22);
        swell_ += (target - swell_) * k;
        // The easing alone would only creep closer; snapping lets the scale settle at exactly 1 at
        // rest, and the transform below is then skipped.
        if (std::abs(swell_ - target) < 0.002) swell_ = target;
        double sc = 1 + (swell_ > 0 ? 0.035 : 0.03) * swell_;
        if (sc != 1) {
            Vec2 c = r.center();
            Transform2D t = Transform2D::make(c, 0, {sc, sc});
            Transform2D back;
            back.tx = -c.x;
            back.ty = -c.y;
            // Scales about the middle: the centre is moved to the origin, scaled, and put back.
            // Only the drawing changes; size() and the hit area stay as they are.
            xf = xf0 * t * back;
        }
    }
    auto style = current_style();
    if (!flat_) {
        if (style) style->draw(rc, r, xf, modulate);
    } else if (draw_mode() == DrawMode::HOVER || draw_mode() == DrawMode::PRESSED) {
        rc.draw_rounded_rect(r, xf, 12, Color{1, 1, 1, 0.12f} * modulate);
    }
    if (shows_focus())
        if (auto f = get_theme_stylebox("focus")) f->draw(rc, r, xf, modulate);
    Rect2 content = style ? style->content_rect(r) : r;
    std::string t = displayed_text();
    TextStyle st = text_style();
    st.color = st.color * modulate;
    st.outline_color = st.outline_color * modulate;
    Vec2 is = icon_size();
    Vec2 ex = extra_size();
    if (ex.x > 0) {
        // The extra part takes the right end first, and the content is then narrowed, so icon and
        // text align within what remains.
        draw_extra(rc, content, xf, modulate);
        content.size.x = std::max(0.0, content.size.x - ex.x - get_theme_constant("icon_separation", 8));
    }
    double sep = t.empty() ? 0 : get_theme_constant("icon_separation", 8);
    double text_w = t.empty() ? 0 : measure_text(t, st).x;
    double total = (is.x > 0 ? is.x + sep : 0) + text_w;
    double x = content.pos.x;
    // Icon and text are aligned as one block: in a content 200 wide, an icon of 32, a separation
    // of 8 and a text of 100 make 140, so the block starts 30 in.
    if (align_ == HAlign::CENTER) x += std::floor((content.size.x - total) * 0.5);
    else if (align_ == HAlign::RIGHT) x += content.size.x - total;
    if (icon_) {
        Color ic = disabled() ? Color{0.7f, 0.7f, 0.7f, 0.8f} : Color{1, 1, 1, 1};
        rc.draw_texture(icon_, {}, Rect2(x, content.pos.y + std::floor((content.size.y - is.y) * 0.5), is.x, is.y), xf,
                        ic * modulate, &effective_material());
        x += is.x + sep;
    }
    if (!t.empty()) {
        rc.draw_text(t, Rect2(x, content.pos.y, text_w + 2, content.size.y), xf, st, HAlign::LEFT, VAlign::CENTER);
    }
}

// ---------------------------------------------------------------- CheckButton

CheckButton::CheckButton() {
    set_toggle_mode(true);
    set_alignment(HAlign::LEFT);
}
CheckButton::CheckButton(const std::string& text) : CheckButton() { set_text(text); }

Vec2 CheckButton::extra_size() const {
    if (auto icon = get_theme_icon(button_pressed() ? "checked" : "unchecked")) return icon->size();
    return {get_theme_constant("switch_width", 76), get_theme_constant("switch_height", 40)};
}

void CheckButton::draw_extra(RenderContext& rc, const Rect2& content, const Transform2D& xf, const Color& m) {
    Vec2 s = extra_size();
    Rect2 r(content.pos.x + content.size.x - s.x, content.pos.y + std::floor((content.size.y - s.y) * 0.5), s.x, s.y);
    if (auto icon = get_theme_icon(button_pressed() ? "checked" : "unchecked")) {
        rc.draw_texture(icon, {}, r, xf, m);
        return;
    }
    bool on = button_pressed();
    Color track = get_theme_color(on ? "switch_on" : "switch_off");
    if (disabled()) track = track.lerp({0.5f, 0.5f, 0.5f, 1}, 0.6f);
    rc.draw_rounded_rect(r, xf, s.y * 0.5, track * m, 3, Color{0.03f, 0.09f, 0.18f, 1} * m);
    // The knob sits in the round end of the track with a rim of 5. At the default 76x40 its radius
    // is 15, and its centre lies 20 from the left edge when off and 20 from the right edge when
    // on.
    double knob_r = s.y * 0.5 - 5;
    Vec2 c(on ? r.pos.x + r.size.x - s.y * 0.5 : r.pos.x + s.y * 0.5, r.pos.y + s.y * 0.5);
    rc.draw_circle(c + Vec2(0, 2), knob_r, xf, Color{0, 0, 0, 0.3f} * m);
    rc.draw_circle(c, knob_r, xf, get_theme_color("knob") * m);
}

// ---------------------------------------------------------------- TextureButton

TextureButton::TextureButton() = default;

void TextureButton::bind(Binder<TextureButton>& b) {
    // The getters give the name of the texture, or an empty string when there is none, while the
    // setters take a path to load.
    b.prop("texture_normal", [](const TextureButton& t) { return t.normal_ ? t.normal_->name() : std::string(); },
           [](TextureButton& t, const std::string& p) { t.set_texture_normal_path(p); });
    b.prop("texture_pressed", [](const TextureButton& t) { return t.pressed_tex_ ? t.pressed_tex_->name() : std::string(); },
           [](TextureButton& t, const std::string& p) { t.set_texture_pressed_path(p); });
    b.prop("texture_hover", [](const TextureButton& t) { return t.hover_ ? t.hover_->name() : std::string(); },
           [](TextureButton& t, const std::string& p) { t.set_texture_hover_path(p); });
    b.prop("texture_disabled", [](const TextureButton& t) { return t.disabled_tex_ ? t.disabled_tex_->name() : std::string(); },
           [](TextureButton& t, const std::string& p) { t.set_texture_disabled_path(p); });
    b.prop("flip_h", &TextureButton::flip_h, &TextureButton::set_flip_h);
    b.prop("ignore_texture_size", &TextureButton::ignore_texture_size, &TextureButton::set_ignore_texture_size);
}

// A state without a picture falls back to normal_, and a hovered toggled button tries the hover
// picture before that. The result is null when normal_ is missing too.
std::shared_ptr<Texture> TextureButton::current_texture() const {
    switch (draw_mode()) {
        case DrawMode::DISABLED:
            if (disabled_tex_) return disabled_tex_;
            break;
        case DrawMode::PRESSED:
            if (pressed_tex_) return pressed_tex_;
            break;
        case DrawMode::HOVER_PRESSED:
            if (pressed_tex_) return pressed_tex_;
            if (hover_) return hover_;
            break;
        case DrawMode::HOVER:
            if (hover_) return hover_;
            break;
        case DrawMode::NORMAL: break;
    }
    return normal_;
}

// The size comes from the first picture present in this fixed order, not from the current state,
// so it does not change while the button is hovered or pressed.
Vec2 TextureButton::_get_minimum_size() const {
    if (ignore_size_) return {};
    if (normal_) return normal_->size();
    if (pressed_tex_) return pressed_tex_->size();
    if (hover_) return hover_->size();
    return {};
}

void TextureButton::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    auto tex = current_texture();
    Color m = modulate;
    // Without a picture of their own, disabled buttons fade and hovered ones brighten a little.
    if (draw_mode() == DrawMode::DISABLED && !disabled_tex_) m = m * Color{0.6f, 0.6f, 0.65f, 0.85f};
    else if (draw_mode() == DrawMode::HOVER && !hover_) m = m * Color{1.08f, 1.08f, 1.08f, 1};
    draw_texture_stretched(rc, tex, Rect2({0, 0}, size()), xf, m, &effective_material(), stretch_, flip_h_, flip_v_);
    if (!shows_focus()) return;
    // The focus mark uses the plain modulate rather than m, so the hover and disabled tints do not
    // reach it.
    if (focused_) draw_texture_stretched(rc, focused_, Rect2({0, 0}, size()), xf, modulate, nullptr, stretch_, flip_h_, flip_v_);
    else if (auto f = get_theme_stylebox("focus")) f->draw(rc, Rect2({0, 0}, size()), xf, modulate);
}

}  // namespace gf
