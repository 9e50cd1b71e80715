#pragma once
// Widgets showing a number between a minimum and a maximum: the progress bar and
// the horizontal slider.
#include "engine/ui/Control.h"

namespace gf {

class Range : public Control {
    GF_CLASS(Range, Control)
public:
    Range();
    static void bind(Binder<Range>& b);

    double min_value() const { return min_; }
    void set_min(double v);
    double max_value() const { return max_; }
    void set_max(double v);
    // Values snap to min + k * step; 0 for any value.
    double step() const { return step_; }
    void set_step(double s);
    double value() const { return value_; }
    // Clamps into [min, max] and snaps to the step; emits value_changed when it moved.
    void set_value(double v);
    void set_value_no_signal(double v);
    // Where the value sits between min (0) and max (1).
    double ratio() const;
    void set_ratio(double r) { set_value(min_ + r * (max_ - min_)); }

    Signal<double> value_changed;

protected:
    double clamp_value(double v) const;
    virtual void _value_changed(double /*v*/) {}

private:
    double min_ = 0, max_ = 100, step_ = 1, value_ = 0;
};

class ProgressBar : public Range {
    GF_CLASS(ProgressBar, Range)
public:
    enum class FillMode { BEGIN_TO_END, END_TO_BEGIN };
    ProgressBar();
    static void bind(Binder<ProgressBar>& b);

    bool show_percentage() const { return show_percentage_; }
    void set_show_percentage(bool s) { show_percentage_ = s; queue_layout(); }
    void set_fill_mode(FillMode m) { fill_mode_ = m; }
    // Shortcut: a fill in this colour with the theme's shape.
    void set_fill_color(Color c);

    Vec2 _get_minimum_size() const override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;

private:
    bool show_percentage_ = false;
    FillMode fill_mode_ = FillMode::BEGIN_TO_END;
};

class HSlider : public Range {
    GF_CLASS(HSlider, Range)
public:
    HSlider();
    static void bind(Binder<HSlider>& b);

    // The wheel moves the value by one step (or a twentieth of the range without a step).
    bool scrollable() const { return scrollable_; }
    void set_scrollable(bool s) { scrollable_ = s; }
    bool editable() const { return editable_; }
    void set_editable(bool e) { editable_ = e; if (!e) dragging_ = false; }
    bool is_dragging() const { return dragging_; }

    Signal<> drag_started;
    Signal<bool> drag_ended;  // true when the value changed during the drag

    Vec2 _get_minimum_size() const override;
    void _gui_input(InputEvent& ev) override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;

    // The grabber's centre x for a ratio, and the ratio for an x, in the slider's units.
    double x_for_ratio(double r) const;
    double ratio_for_x(double x) const;

private:
    double grabber_radius() const;
    double wheel_step() const;
    bool scrollable_ = true;
    bool editable_ = true;
    bool dragging_ = false;
    double drag_start_value_ = 0;
    double grab_offset_ = 0;
};

}  // namespace gf
