#pragma once
// Containers place their child controls; children's own positions and anchors are
// ignored. They pass the pointer on by default (PASS), except the ones with a
// visible surface (panels, tabs), which stop it.
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace gf {

class Container : public Control {
    GF_CLASS(Container, Control)
public:
    Container();
    bool is_container() const override { return true; }
    // The visible child controls, in order: what the container lays out.
    std::vector<Control*> layout_children_list() const;
    // Calls fn(Control*) for each of them, without making the list.
    template <class F>
    void for_each_layout_child(F&& fn) const {
        for (auto& ch : children()) {
            CanvasItem* ci = canvas_item_cast(ch.get());
            Control* c = ci ? ci->as_control() : nullptr;
            if (c && c->visible() && !c->is_queued_for_deletion()) fn(c);
        }
    }
    // The largest minimum size among them, per axis.
    Vec2 largest_child_minimum() const;
};

class BoxContainer : public Container {
    GF_CLASS(BoxContainer, Container)
public:
    enum class Alignment { BEGIN = 0, CENTER = 1, END = 2 };
    explicit BoxContainer(bool vertical = false);
    static void bind(Binder<BoxContainer>& b);

    void set_vertical(bool v) { vertical_ = v; queue_layout(); }
    // Where children sit when none expands and there is room left.
    Alignment alignment() const { return alignment_; }
    void set_alignment(Alignment a) { alignment_ = a; queue_layout(); }
    // Gap between children (theme constant "separation").
    double separation() const { return get_theme_constant("separation", 8); }
    void set_separation(double s) { add_theme_constant_override("separation", s); }

    Vec2 _get_minimum_size() const override;
    void layout_children() override;

private:
    bool vertical_;
    Alignment alignment_ = Alignment::BEGIN;
};

class HBoxContainer : public BoxContainer {
    GF_CLASS(HBoxContainer, BoxContainer)
public:
    HBoxContainer() : BoxContainer(false) {}
};

class VBoxContainer : public BoxContainer {
    GF_CLASS(VBoxContainer, BoxContainer)
public:
    VBoxContainer() : BoxContainer(true) {}
};

class GridContainer : public Container {
    GF_CLASS(GridContainer, Container)
public:
    GridContainer();
    static void bind(Binder<GridContainer>& b);

    int columns() const { return columns_; }
    void set_columns(int c) { columns_ = std::max(1, c); queue_layout(); }
    double h_separation() const { return get_theme_constant("h_separation", 8); }
    double v_separation() const { return get_theme_constant("v_separation", 8); }
    void set_h_separation(double s) { add_theme_constant_override("h_separation", s); }
    void set_v_separation(double s) { add_theme_constant_override("v_separation", s); }

    Vec2 _get_minimum_size() const override;
    void layout_children() override;

private:
    struct Grid { std::vector<double> col_w, row_h; std::vector<bool> col_expand, row_expand; };
    Grid measure(const std::vector<Control*>& kids) const;
    int columns_ = 1;
};

class MarginContainer : public Container {
    GF_CLASS(MarginContainer, Container)
public:
    MarginContainer();
    static void bind(Binder<MarginContainer>& b);
    // Theme constants margin_left / _top / _right / _bottom.
    void set_margins(double l, double t, double r, double b);
    void set_margins(double all) { set_margins(all, all, all, all); }
    double margin(Side s) const;

    Vec2 _get_minimum_size() const override;
    void layout_children() override;
};

class CenterContainer : public Container {
    GF_CLASS(CenterContainer, Container)
public:
    CenterContainer();
    Vec2 _get_minimum_size() const override;
    void layout_children() override;
};

// A box drawn with the "panel" style; children are placed freely (anchors).
class Panel : public Control {
    GF_CLASS(Panel, Control)
public:
    Panel();
    // Shortcut for a style of its own.
    void set_style(std::shared_ptr<StyleBox> s) { add_theme_stylebox_override("panel", std::move(s)); }
    std::shared_ptr<StyleBox> style() const { return get_theme_stylebox("panel"); }
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;
};

// A box drawn with the "panel" style whose children fill its content area.
class PanelContainer : public Container {
    GF_CLASS(PanelContainer, Container)
public:
    PanelContainer();
    void set_style(std::shared_ptr<StyleBox> s) { add_theme_stylebox_override("panel", std::move(s)); }
    std::shared_ptr<StyleBox> style() const { return get_theme_stylebox("panel"); }
    Vec2 _get_minimum_size() const override;
    void layout_children() override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;
};

// Shows a part of a larger child and scrolls it with the wheel and draggable bars.
class ScrollContainer : public Container {
    GF_CLASS(ScrollContainer, Container)
public:
    enum class ScrollMode { DISABLED = 0, AUTO = 1, ALWAYS = 2, NEVER = 3 };  // NEVER: scrolls, no bar
    ScrollContainer();
    static void bind(Binder<ScrollContainer>& b);

    void set_vertical_scroll_mode(ScrollMode m) { v_mode_ = m; queue_layout(); }
    void set_horizontal_scroll_mode(ScrollMode m) { h_mode_ = m; queue_layout(); }
    double scroll_vertical() const { return scroll_.y; }
    void set_scroll_vertical(double v);
    double scroll_horizontal() const { return scroll_.x; }
    void set_scroll_horizontal(double h);
    double max_scroll_vertical() const { return std::max(0.0, content_.y - view_.y); }
    double max_scroll_horizontal() const { return std::max(0.0, content_.x - view_.x); }
    // Scrolls so that `c` (a descendant) is in view.
    void ensure_control_visible(Control* c);
    // The visible part, in the container's units (without the bars).
    Rect2 view_rect() const { return {{0, 0}, view_}; }
    Rect2 clip_rect() const override { return view_rect(); }
    // The bars' grooves and grabbers in the container's units.
    Rect2 v_bar_rect() const;
    Rect2 v_grabber_rect() const;
    Rect2 h_bar_rect() const;
    Rect2 h_grabber_rect() const;

    Signal<> scroll_changed;

    Vec2 _get_minimum_size() const override;
    void layout_children() override;
    void _gui_input(InputEvent& ev) override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;

private:
    void set_scroll(Vec2 s);
    double bar_width() const { return get_theme_constant("bar_width", 16); }
    double bar_margin() const { return get_theme_constant("bar_margin", 4); }
    ScrollMode v_mode_ = ScrollMode::AUTO, h_mode_ = ScrollMode::AUTO;
    Vec2 scroll_;
    Vec2 view_, content_;
    bool v_bar_ = false, h_bar_ = false;
    int drag_axis_ = -1;  // 0 horizontal, 1 vertical, -1 none
    double drag_offset_ = 0;
};

// Shows one child at a time; the tabs above name the children.
class TabContainer : public Container {
    GF_CLASS(TabContainer, Container)
public:
    TabContainer();
    static void bind(Binder<TabContainer>& b);

    int tab_count() const;
    int current_tab() const { return current_; }
    // Shows tab i (clamped); emits tab_changed when it changed and tab_selected always.
    void set_current_tab(int i);
    Control* current_tab_control() const;
    Control* tab_control(int i) const;
    // A title of its own; by default the child's name. Titles are translated.
    void set_tab_title(int i, const std::string& title);
    std::string tab_title(int i) const;
    // The title as the bar shows it (translated unless translation is off).
    std::string shown_title(int i) const;
    void set_tab_hidden(int i, bool hidden);
    bool is_tab_hidden(int i) const;
    void set_tab_disabled(int i, bool disabled);
    bool is_tab_disabled(int i) const;
    bool auto_translate() const { return translate_; }
    void set_auto_translate(bool on) { translate_ = on; queue_layout(); }
    // The tab's button on the bar, in the container's units (empty when hidden).
    Rect2 tab_rect(int i) const;
    double tab_bar_height() const;

    Signal<int> tab_changed;
    Signal<int> tab_selected;
    Signal<int> tab_clicked;

    Vec2 _get_minimum_size() const override;
    bool measures_hidden_children() const override { return true; }
    void layout_children() override;
    void _gui_input(InputEvent& ev) override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;
    // The translated titles may take other widths.
    void _locale_changed() override {
        Container::_locale_changed();
        if (translate_) queue_layout();
    }

private:
    std::vector<Control*> tabs() const;
    TextStyle tab_text_style(bool selected) const;
    std::vector<Rect2> tab_rects() const;
    int current_ = 0;
    bool translate_ = true;
    std::map<const Node*, std::string> titles_;
    std::map<const Node*, bool> hidden_, disabled_;
};

}  // namespace gf
