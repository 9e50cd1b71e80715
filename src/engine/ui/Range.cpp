/*
 * Keeps a number inside a range and draws it as a filling bar or a draggable grabber. Each change
 * to the value is first snapped and limited, and the derived widgets read it back as a ratio when
 * they draw. The slider closes the loop: a mouse position becomes a ratio, the ratio a value, and
 * the stored value gives the grabber's position at the next draw. Sizes, colours and icons are
 * looked up in the theme whenever they are needed.
 */
#include "engine/ui/Range.h"

#include <cmath>
#include <string>

#include "engine/core/Binder.h"
#include "engine/text/Text.h"
#include "engine/render/Texture.h"

namespace gf {

// ---------------------------------------------------------------- Range

Range::Range() = default;

void Range::bind(Binder<Range>& b) {
    b.prop("min_value", &Range::min_value, &Range::set_min);
    b.prop("max_value", &Range::max_value, &Range::set_max);
    b.prop("step", &Range::step, &Range::set_step);
    b.prop("value", &Range::value, &Range::set_value);
    b.prop("ratio", &Range::ratio, &Range::set_ratio);
}

// Steps are counted from the minimum, not from zero. The limit comes after the snap because
// rounding can overshoot: with 0 to 100 and step 15, 50 becomes 45, while 100 rounds to 105 and is
// cut back to 100. A NaN or infinite input becomes the minimum.
double Range::clamp_value(double v) const {
    if (!std::isfinite(v)) v = min_;
    if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
    return std::clamp(v, min_, std::max(min_, max_));
}

// A minimum above the maximum pulls the maximum up with it, so the range never turns inside out.
// The value then goes through set_value again and signals only if the new limits moved it.
void Range::set_min(double v) {
    min_ = v;
    if (max_ < min_) max_ = min_;
    set_value(value_);
}
void Range::set_max(double v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    set_value(value_);
}
void Range::set_step(double s) {
    // A negative step becomes 0, which turns snapping off.
    step_ = std::max(0.0, s);
    set_value(value_);
}

// Skips the _value_changed hook as well as the signal.
void Range::set_value_no_signal(double v) { value_ = clamp_value(v); }

void Range::set_value(double v) {
    double nv = clamp_value(v);
    // Compares after snapping, so a drag that stays within one step emits nothing. It also ends
    // the recursion when a listener sets the same value again.
    if (nv == value_) return;
    // Stored before the hook and the signal, so both already read the new value.
    value_ = nv;
    _value_changed(nv);
    value_changed.emit(nv);
}

double Range::ratio() const {
    // An empty range would divide by zero below; it counts as ratio 0.
    if (max_ <= min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar() {
    // No snapping, so the bar can show fractional progress.
    set_step(0);
    set_mouse_filter(MouseFilter::PASS);
}

void ProgressBar::bind(Binder<ProgressBar>& b) {
    b.prop("show_percentage", &ProgressBar::show_percentage, &ProgressBar::set_show_percentage);
}

void ProgressBar::set_fill_color(Color c) {
    auto base = get_theme_stylebox("fill");
    // Changes a copy, so the override leaves the box found through the theme as it was. Dropping
    // the texture also makes draw_control take the minimum fill width from the corner radius.
    auto s = base ? base->copy() : StyleBox::flat(c, 10);
    s->texture.reset();
    s->bg = c;
    add_theme_stylebox_override("fill", s);
}

Vec2 ProgressBar::_get_minimum_size() const {
    Vec2 m;
    if (auto bg = get_theme_stylebox("background")) m = bg->minimum_size();
    if (auto fg = get_theme_stylebox("fill")) {
        Vec2 f = fg->minimum_size();
        m = {std::max(m.x, f.x), std::max(m.y, f.y)};
    }
    if (show_percentage_) {
        TextStyle st;
        st.size = get_theme_font_size("font_size");
        // Measures the widest label, so the minimum size does not shift as the number changes.
        Vec2 t = measure_text("100%", st);
        m = {std::max(m.x, t.x), std::max(m.y, t.y)};
    }
    return {std::max(m.x, 16.0), std::max(m.y, 16.0)};
}

void ProgressBar::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    Rect2 r({0, 0}, size());
    auto bg = get_theme_stylebox("background");
    if (bg) bg->draw(rc, r, xf, modulate);
    Rect2 inner = bg ? bg->content_rect(r) : r;
    double k = ratio();
    if (k > 0) {
        auto fill = get_theme_stylebox("fill");
        double w = inner.size.x * k;
        if (fill) {
            // A rounded fill cannot be narrower than its corners; below that it is clipped instead.
            double min_w = fill->texture ? fill->patch_left + fill->patch_right : fill->corner_radius * 2;
            // With an inner width of 200, a corner radius of 10 and ratio 0.05, w is 10 but min_w
            // is 20: the fill is drawn 20 wide and clipped to 10. END_TO_BEGIN anchors both
            // rectangles at the right edge.
            Rect2 fr = fill_mode_ == FillMode::BEGIN_TO_END ? Rect2(inner.pos, {std::max(w, min_w), inner.size.y})
                                                              : Rect2(inner.pos.x + inner.size.x - std::max(w, min_w), inner.pos.y,
                                                                      std::max(w, min_w), inner.size.y);
            bool clip = w < min_w;
            if (clip) {
                Rect2 cr = fill_mode_ == FillMode::BEGIN_TO_END ? Rect2(inner.pos, {w, inner.size.y})
                                                                  : Rect2(inner.pos.x + inner.size.x - w, inner.pos.y, w, inner.size.y);
                rc.push_clip_rect(cr, xf);
            }
            fill->draw(rc, fr, xf, modulate);
            if (clip) rc.pop_clip_rect();
        }
    }
    if (show_percentage_) {
        TextStyle st;
        st.size = get_theme_font_size("font_size");
        st.color = get_theme_color("font_color") * modulate;
        st.outline = 3;
        st.outline_color = get_theme_color("font_outline_color", st.outline_color) * modulate;
        rc.draw_text(std::to_string(int(std::round(k * 100))) + "%", r, xf, st, HAlign::CENTER, VAlign::CENTER);
    }
}

// ---------------------------------------------------------------- HSlider

HSlider::HSlider() {
    set_mouse_filter(MouseFilter::STOP);
    set_focus_mode(FocusMode::NONE);
}

void HSlider::bind(Binder<HSlider>& b) {
    b.prop("scrollable", &HSlider::scrollable, &HSlider::set_scrollable);
    b.prop("editable", &HSlider::editable, &HSlider::set_editable);
    b.getter("dragging", &HSlider::is_dragging);
}

double HSlider::grabber_radius() const {
    if (auto icon = get_theme_icon("grabber")) return icon->size().x * 0.5;
    return get_theme_constant("grabber_radius", 18);
}

// The centre travels from one radius inside the left edge to one radius inside the right, so the
// grabber never sticks out. Width 236 and radius 18 leave 200 of travel, so ratio 0.25 lies at x =
// 68.
double HSlider::x_for_ratio(double r) const {
    double rad = grabber_radius();
    return rad + r * std::max(0.0, size().x - 2 * rad);
}

// Inverse of x_for_ratio; positions beyond the ends give 0 or 1, and a slider with no room to
// travel gives 0.
double HSlider::ratio_for_x(double x) const {
    double rad = grabber_radius();
    double span = size().x - 2 * rad;
    if (span <= 0) return 0;
    return std::clamp((x - rad) / span, 0.0, 1.0);
}

double HSlider::wheel_step() const {
    if (step() > 0) return step();
    return (max_value() - min_value()) / 20.0;
}

Vec2 HSlider::_get_minimum_size() const {
    double rad = grabber_radius();
    double h = std::max(2 * rad, get_theme_constant("track_height", 16));
    if (auto icon = get_theme_icon("grabber")) h = std::max(h, icon->size().y);
    // Four radii leave the grabber two radii of travel at the smallest width.
    return {4 * rad, h};
}

void HSlider::_gui_input(InputEvent& ev) {
    if (!editable_) return;
    if (ev.is_mouse_button()) {
        if (ev.pressed && (ev.button == MouseButton::WHEEL_UP || ev.button == MouseButton::WHEEL_RIGHT)) {
            // When scrolling is off the wheel event is left unaccepted.
            if (scrollable_) { set_value(value() + wheel_step()); accept_event(); }
            return;
        }
        if (ev.pressed && (ev.button == MouseButton::WHEEL_DOWN || ev.button == MouseButton::WHEEL_LEFT)) {
            if (scrollable_) { set_value(value() - wheel_step()); accept_event(); }
            return;
        }
        if (ev.button != MouseButton::LEFT) return;
        if (ev.pressed) {
            // On the grabber: drag from where it was taken. Elsewhere: jump there, then drag.
            double gx = x_for_ratio(ratio());
            // Taken at x = 74 with the centre at 68, the offset is 6, and subtracting it gives 68
            // again, so the press itself does not move the value.
            grab_offset_ = std::abs(ev.position.x - gx) <= grabber_radius() ? ev.position.x - gx : 0;
            // Saved before the press can jump the value, so drag_ended reports such a jump as a
            // change too.
            drag_start_value_ = value();
            dragging_ = true;
            drag_started.emit();
            set_ratio(ratio_for_x(ev.position.x - grab_offset_));
        } else if (dragging_) {
            // Cleared before the signal, so listeners already see is_dragging() as false.
            dragging_ = false;
            drag_ended.emit(value() != drag_start_value_);
        }
        accept_event();
        return;
    }
    if (ev.is_mouse_motion() && dragging_) {
        set_ratio(ratio_for_x(ev.position.x - grab_offset_));
        accept_event();
    }
}

void HSlider::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    const double rad = grabber_radius();
    const double th = get_theme_constant("track_height", 16);
    Rect2 track(rad * 0.5, std::floor((size().y - th) * 0.5), std::max(0.0, size().x - rad), th);
    if (auto s = get_theme_stylebox("slider")) s->draw(rc, track, xf, modulate);
    double gx = x_for_ratio(ratio());
    bool hot = is_hovered() || dragging_;
    if (auto fill = get_theme_stylebox(hot ? "grabber_area_highlight" : "grabber_area")) {
        // The filled part ends under the grabber's centre, which hides its edge.
        Rect2 fr(track.pos.x, track.pos.y, std::max(0.0, gx - track.pos.x), th);
        if (fr.size.x > 0) fill->draw(rc, fr, xf, modulate);
    }
    Vec2 c(gx, size().y * 0.5);
    if (auto icon = get_theme_icon(hot ? "grabber_highlight" : "grabber")) {
        Vec2 is = icon->size();
        rc.draw_texture(icon, {}, Rect2(c - is * 0.5, is), xf, modulate);
        return;
    } else if (auto plain = get_theme_icon("grabber")) {
        // With no highlight icon, the plain one is drawn a tenth brighter while hovered or
        // dragged.
        Vec2 is = plain->size();
        rc.draw_texture(plain, {}, Rect2(c - is * 0.5, is), xf, hot ? modulate * Color{1.1f, 1.1f, 1.1f, 1} : modulate);
        return;
    }
    Color edge = get_theme_color("grabber_border", {0.6f, 0.3f, 0, 1});
    Color face = get_theme_color(hot ? "grabber_highlight" : "grabber", {1, 0.75f, 0.2f, 1});
    // Without icons the grabber is built from discs, back to front: a shadow 3 units lower, the
    // border, a face 4 units smaller, and a gloss spot near the top.
    rc.draw_circle(c + Vec2(0, 3), rad, xf, Color{0, 0, 0, 0.3f} * modulate);
    rc.draw_circle(c, rad, xf, edge * modulate);
    rc.draw_circle(c, rad - 4, xf, face * modulate);
    rc.draw_circle(c + Vec2(0, -rad * 0.35), rad * 0.45, xf, Color{1, 1, 1, 0.35f} * modulate);
}

}  // namespace gf
