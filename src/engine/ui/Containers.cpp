/*
 * Containers that place their child controls in rows, grids, margins, panels, scrolled views and
 * tabs. The work has two halves that must agree: _get_minimum_size() reports the room the children
 * need, and layout_children() divides the size actually given, which may be larger or smaller.
 * ScrollContainer keeps the view, content and bar state from its last layout, and its input and
 * drawing depend on it. TabContainer works out its tab rectangles afresh for sizing, clicks and
 * drawing, so all three use the same geometry. Setters that change sizes call queue_layout()
 * instead of laying out at once.
 */
#include "engine/ui/Containers.h"

#include <cmath>
#include <numeric>

#include "engine/core/Binder.h"
#include "engine/text/Text.h"
#include "engine/ui/Translate.h"

namespace gf {

namespace {
// Returns null for nodes that are not canvas items and for canvas items that are not controls, so
// tabs() can pass over them.
Control* control_of(Node* n) {
    CanvasItem* ci = canvas_item_cast(n);
    return ci ? ci->as_control() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- Container

Container::Container() { set_mouse_filter(MouseFilter::PASS); }

// Gathers the children into a list for layouts that need their number or index, or go over them
// more than once.
std::vector<Control*> Container::layout_children_list() const {
    std::vector<Control*> out;
    for_each_layout_child([&out](Control* c) { out.push_back(c); });
    return out;
}

// Takes the maximum of each axis separately, for containers whose children share one area:
// minimums of 100x20 and 40x60 give 100x60. Without children it is zero.
Vec2 Container::largest_child_minimum() const {
    Vec2 m;
    for_each_layout_child([&m](const Control* c) {
        Vec2 cm = c->combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    });
    return m;
}

// ---------------------------------------------------------------- BoxContainer

BoxContainer::BoxContainer(bool vertical) : vertical_(vertical) {}

void BoxContainer::bind(Binder<BoxContainer>& b) {
    b.prop("separation", &BoxContainer::separation, &BoxContainer::set_separation);
    // Scripts see the alignment as an integer; clamping it first keeps the cast within the three
    // values, so 7 becomes 2.
    b.prop("alignment", [](const BoxContainer& c) { return int(c.alignment()); },
           [](BoxContainer& c, int a) { c.set_alignment(Alignment(std::clamp(a, 0, 2))); });
}

Vec2 BoxContainer::_get_minimum_size() const {
    double along = 0, across = 0;
    size_t count = 0;
    for_each_layout_child([&](const Control* c) {
        Vec2 m = c->combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
        ++count;
    });
    // Gaps lie only between children: heights of 20 and 30 with a separation of 4 need 54. The
    // test also keeps the unsigned count - 1 from wrapping when there are no children.
    if (count > 1) along += separation() * double(count - 1);
    return vertical_ ? Vec2{across, along} : Vec2{along, across};
}

// Works along one axis, the height when vertical and the width otherwise, and hands each child the
// full cross size. Slots start at the minimum sizes, expanding children then share what is left,
// and the final loop turns lengths into rectangles.
void BoxContainer::layout_children() {
    auto kids = layout_children_list();
    if (kids.empty()) return;
    const double sep = separation();
    const double total = vertical_ ? size().y : size().x;
    const double cross = vertical_ ? size().x : size().y;
    const size_t n = kids.size();
    struct Slot {
        double min = 0, size = 0;
        bool expand = false, fixed = false;
    };
    std::vector<Slot> slots(n);
    double min_sum = 0, stretch_total = 0;
    bool any_expand = false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 m = kids[i]->combined_minimum_size();
        Slot& sl = slots[i];
        sl.min = sl.size = vertical_ ? m.y : m.x;
        min_sum += sl.min;
        int flags = vertical_ ? kids[i]->size_flags_vertical() : kids[i]->size_flags_horizontal();
        sl.expand = (flags & SIZE_EXPAND) != 0;
        if (sl.expand) { stretch_total += kids[i]->stretch_ratio(); any_expand = true; }
    }
    const double avail = total - sep * double(n - 1);
    double offset = 0;
    // With less room than the minimums need, neither branch runs: the children keep their minimums
    // and run past the end. Alignment matters only when no child expands.
    if (any_expand && avail > min_sum) {
        // Share the room by stretch ratio; a child whose share is below its minimum keeps
        // the minimum and leaves the sharing, and the rest share again.
        double stretch_room = avail;
        for (const Slot& sl : slots)
            if (!sl.expand) stretch_room -= sl.min;
        bool again = true;
        // Example with 300 to share, a plain child of 50 and two expanding ones of ratio 1 with
        // minimums 200 and 20: the room is 250 and a share 125, below 200, so that child is fixed
        // at 200. The other then gets the remaining 50, and the three fill exactly 300.
        while (again) {
            again = false;
            for (size_t i = 0; i < n; ++i) {
                Slot& sl = slots[i];
                if (!sl.expand || sl.fixed) continue;
                // A stretch total of zero would divide by zero; the share is then taken as 0, so a
                // child with a positive minimum keeps it.
                double share = stretch_total > 0 ? stretch_room * kids[i]->stretch_ratio() / stretch_total : 0;
                if (share < sl.min) {
                    sl.fixed = true;
                    sl.size = sl.min;
                    stretch_room -= sl.min;
                    stretch_total -= kids[i]->stretch_ratio();
                    again = true;
                    // Fixing one child changes the shares of all the rest, including those already
                    // checked, so the scan starts over. Each restart has fixed one more child, so
                    // the loop ends.
                    break;
                }
            }
        }
        for (size_t i = 0; i < n; ++i)
            if (slots[i].expand && !slots[i].fixed)
                slots[i].size = stretch_total > 0 ? stretch_room * kids[i]->stretch_ratio() / stretch_total : slots[i].min;
    } else if (avail > min_sum) {
        double spare = avail - min_sum;
        if (alignment_ == Alignment::CENTER) offset = std::floor(spare * 0.5);
        else if (alignment_ == Alignment::END) offset = spare;
    }
    // Whole pixels: each child starts where the rounded running sum says.
    double pos = offset;
    for (size_t i = 0; i < n; ++i) {
        double start = std::round(pos);
        // The end is rounded, not the length, so neighbours meet without gaps or overlaps when the
        // separation is zero. Three children sharing 100 start at 0, 33 and 67 and get widths of
        // 33, 34 and 33.
        double end = std::round(pos + slots[i].size);
        Rect2 slot = vertical_ ? Rect2(0, start, cross, end - start) : Rect2(start, 0, end - start, cross);
        fit_child_in_rect(kids[i], slot);
        // The unrounded size is added, so rounding errors do not build up along the row.
        pos += slots[i].size + sep;
    }
}

// ---------------------------------------------------------------- GridContainer

GridContainer::GridContainer() = default;

void GridContainer::bind(Binder<GridContainer>& b) {
    b.prop("columns", &GridContainer::columns, &GridContainer::set_columns);
    b.prop("h_separation", &GridContainer::h_separation, &GridContainer::set_h_separation);
    b.prop("v_separation", &GridContainer::v_separation, &GridContainer::set_v_separation);
}

// Finds the width of each column and the height of each row from the largest minimum in it. It
// divides by columns_, which therefore has to be at least 1.
GridContainer::Grid GridContainer::measure(const std::vector<Control*>& kids) const {
    Grid g;
    // Columns that no child reaches are left out, so they add no separation: two children in a
    // grid of four columns make two columns.
    const size_t cols = std::min<size_t>(size_t(columns_), std::max<size_t>(1, kids.size()));
    // Rounds up so that a partly filled last row counts: seven children in three columns give (7 +
    // 2) / 3 = 3 rows.
    const size_t rows = kids.empty() ? 0 : (kids.size() + size_t(columns_) - 1) / size_t(columns_);
    g.col_w.assign(cols, 0);
    g.col_expand.assign(cols, false);
    g.row_h.assign(rows, 0);
    g.row_expand.assign(rows, false);
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % size_t(columns_), r = i / size_t(columns_);
        Vec2 m = kids[i]->combined_minimum_size();
        g.col_w[c] = std::max(g.col_w[c], m.x);
        g.row_h[r] = std::max(g.row_h[r], m.y);
        // One expanding child is enough to make its whole column or row expand.
        if (kids[i]->size_flags_horizontal() & SIZE_EXPAND) g.col_expand[c] = true;
        if (kids[i]->size_flags_vertical() & SIZE_EXPAND) g.row_expand[r] = true;
    }
    return g;
}

Vec2 GridContainer::_get_minimum_size() const {
    auto kids = layout_children_list();
    // An empty grid has no rows, and the unsigned size() - 1 below would wrap.
    if (kids.empty()) return {};
    Grid g = measure(kids);
    double w = std::accumulate(g.col_w.begin(), g.col_w.end(), 0.0) + h_separation() * double(g.col_w.size() - 1);
    double h = std::accumulate(g.row_h.begin(), g.row_h.end(), 0.0) + v_separation() * double(g.row_h.size() - 1);
    return {w, h};
}

void GridContainer::layout_children() {
    auto kids = layout_children_list();
    if (kids.empty()) return;
    Grid g = measure(kids);
    const double hs = h_separation(), vs = v_separation();
    // Works on columns and rows alike; room is the length without the separations. Expanding lines
    // get equal shares whatever the stretch ratios of their children, unlike in BoxContainer.
    auto spread = [](std::vector<double>& lens, const std::vector<bool>& exp, double room) {
        double used = std::accumulate(lens.begin(), lens.end(), 0.0);
        size_t n = size_t(std::count(exp.begin(), exp.end(), true));
        if (n == 0 || room <= used) return;
        // Expanding lines grow to an equal size where they can; wide ones keep their width.
        std::vector<bool> fixed(lens.size(), false);
        double share_room = room;
        for (size_t i = 0; i < lens.size(); ++i)
            if (!exp[i]) share_room -= lens[i];
        bool again = true;
        // Example with a room of 300, a plain column of 50 and expanding ones of 150 and 20: the
        // first share is 125, so the 150 is fixed and leaves 100 for the last column. The widths
        // become 50, 150 and 100.
        while (again) {
            again = false;
            double share = share_room / double(n);
            for (size_t i = 0; i < lens.size(); ++i) {
                if (!exp[i] || fixed[i]) continue;
                // Each restart takes one line out of the sharing, and the test on n stops the loop
                // before a share would be divided by zero.
                if (lens[i] > share) { fixed[i] = true; share_room -= lens[i]; --n; again = n > 0; break; }
            }
        }
        if (n == 0) return;
        double share = share_room / double(n);
        for (size_t i = 0; i < lens.size(); ++i)
            if (exp[i] && !fixed[i]) lens[i] = share;
    };
    spread(g.col_w, g.col_expand, size().x - hs * double(g.col_w.size() - 1));
    spread(g.row_h, g.row_expand, size().y - vs * double(g.row_h.size() - 1));
    std::vector<double> col_x(g.col_w.size()), row_y(g.row_h.size());
    double x = 0;
    // The positions add up the spread widths, so they can only be computed after both calls to
    // spread().
    for (size_t c = 0; c < g.col_w.size(); ++c) { col_x[c] = x; x += g.col_w[c] + hs; }
    double y = 0;
    for (size_t r = 0; r < g.row_h.size(); ++r) { row_y[r] = y; y += g.row_h[r] + vs; }
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % size_t(columns_), r = i / size_t(columns_);
        fit_child_in_rect(kids[i], Rect2(std::round(col_x[c]), std::round(row_y[r]), std::round(g.col_w[c]), std::round(g.row_h[r])));
    }
}

// ---------------------------------------------------------------- MarginContainer

MarginContainer::MarginContainer() = default;

void MarginContainer::bind(Binder<MarginContainer>& b) {
    // The margins have no fields of their own. Reading goes through the theme constants and
    // writing sets an override on this control, so a margin that was never set can still come from
    // the theme.
    b.prop("margin_left", [](const MarginContainer& m) { return m.margin(SIDE_LEFT); },
           [](MarginContainer& m, double v) { m.add_theme_constant_override("margin_left", v); });
    b.prop("margin_top", [](const MarginContainer& m) { return m.margin(SIDE_TOP); },
           [](MarginContainer& m, double v) { m.add_theme_constant_override("margin_top", v); });
    b.prop("margin_right", [](const MarginContainer& m) { return m.margin(SIDE_RIGHT); },
           [](MarginContainer& m, double v) { m.add_theme_constant_override("margin_right", v); });
    b.prop("margin_bottom", [](const MarginContainer& m) { return m.margin(SIDE_BOTTOM); },
           [](MarginContainer& m, double v) { m.add_theme_constant_override("margin_bottom", v); });
}

void MarginContainer::set_margins(double l, double t, double r, double b) {
    add_theme_constant_override("margin_left", l);
    add_theme_constant_override("margin_top", t);
    add_theme_constant_override("margin_right", r);
    add_theme_constant_override("margin_bottom", b);
}

double MarginContainer::margin(Side s) const {
    // Indexed by the Side value, so the names have to stay in the order of that enumeration.
    static const char* names[4] = {"margin_left", "margin_top", "margin_right", "margin_bottom"};
    return get_theme_constant(names[s], 0);
}

Vec2 MarginContainer::_get_minimum_size() const {
    return largest_child_minimum() + Vec2{margin(SIDE_LEFT) + margin(SIDE_RIGHT), margin(SIDE_TOP) + margin(SIDE_BOTTOM)};
}

void MarginContainer::layout_children() {
    // A container smaller than its margins gives the children an empty area rather than a negative
    // one: a width of 30 with margins of 20 on both sides becomes 0, not -10.
    Rect2 inner(margin(SIDE_LEFT), margin(SIDE_TOP), std::max(0.0, size().x - margin(SIDE_LEFT) - margin(SIDE_RIGHT)),
                std::max(0.0, size().y - margin(SIDE_TOP) - margin(SIDE_BOTTOM)));
    for_each_layout_child([&](Control* c) { fit_child_in_rect(c, inner); });
}

// ---------------------------------------------------------------- CenterContainer

CenterContainer::CenterContainer() = default;

Vec2 CenterContainer::_get_minimum_size() const { return largest_child_minimum(); }

void CenterContainer::layout_children() {
    for (Control* c : layout_children_list()) {
        Vec2 m = c->combined_minimum_size();
        // A child larger than the container gets a negative position and sticks out on both sides:
        // 140 wide in 100 starts at -20. The floor keeps positions on whole pixels.
        Vec2 pos{std::floor((size().x - m.x) * 0.5), std::floor((size().y - m.y) * 0.5)};
        // Each child gets exactly its minimum size here; its size flags are not consulted.
        c->place(pos, m);
    }
}

// ---------------------------------------------------------------- Panel, PanelContainer

Panel::Panel() { set_mouse_filter(MouseFilter::STOP); }

void Panel::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    if (auto s = style()) s->draw(rc, Rect2({0, 0}, size()), xf, modulate);
}

PanelContainer::PanelContainer() { set_mouse_filter(MouseFilter::STOP); }

Vec2 PanelContainer::_get_minimum_size() const {
    Vec2 m = largest_child_minimum();
    // Adds the room the box's margins take, which layout_children() removes again through
    // content_rect(). Without a style the children get the whole panel.
    if (auto s = style()) m += s->minimum_size();
    return m;
}

void PanelContainer::layout_children() {
    Rect2 r({0, 0}, size());
    if (auto s = style()) r = s->content_rect(r);
    for_each_layout_child([&](Control* c) { fit_child_in_rect(c, r); });
}

void PanelContainer::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    if (auto s = style()) s->draw(rc, Rect2({0, 0}, size()), xf, modulate);
}

// ---------------------------------------------------------------- ScrollContainer

ScrollContainer::ScrollContainer() { set_clip_contents(true); }

void ScrollContainer::bind(Binder<ScrollContainer>& b) {
    b.prop("scroll_vertical", &ScrollContainer::scroll_vertical, &ScrollContainer::set_scroll_vertical);
    b.prop("scroll_horizontal", &ScrollContainer::scroll_horizontal, &ScrollContainer::set_scroll_horizontal);
    b.getter("max_scroll_vertical", &ScrollContainer::max_scroll_vertical);
    b.getter("max_scroll_horizontal", &ScrollContainer::max_scroll_horizontal);
}

// An axis that can scroll asks for no room for its content, since the view may be smaller than the
// child; only a DISABLED axis passes on the child's minimum. A bar that is ALWAYS there reserves
// its thickness on the other axis, while one that AUTO may show is not counted.
Vec2 ScrollContainer::_get_minimum_size() const {
    Vec2 m = largest_child_minimum();
    Vec2 out;
    out.x = h_mode_ == ScrollMode::DISABLED ? m.x : 0;
    out.y = v_mode_ == ScrollMode::DISABLED ? m.y : 0;
    if (v_mode_ == ScrollMode::ALWAYS) out.x += bar_width() + bar_margin();
    if (h_mode_ == ScrollMode::ALWAYS) out.y += bar_width() + bar_margin();
    return out;
}

// The way scrolling happens once there is a layout: the bars, the wheel, dragging and
// ensure_control_visible() come through here. Rounding keeps the content on whole pixels, and a
// request that ends where it began moves nothing and emits nothing.
void ScrollContainer::set_scroll(Vec2 s) {
    s.x = std::clamp(std::round(s.x), 0.0, max_scroll_horizontal());
    s.y = std::clamp(std::round(s.y), 0.0, max_scroll_vertical());
    if (s == scroll_) return;
    scroll_ = s;
    // Only the content moves: nothing inside changes size, so nothing is laid out again.
    for (Control* c : layout_children_list()) c->place(-scroll_, c->size());
    scroll_changed.emit();
}

void ScrollContainer::set_scroll_vertical(double v) {
    // Before the first layout the extent is unknown; keep the wish and clamp at layout.
    if (content_ == Vec2{} && v > 0) { scroll_.y = v; queue_layout(); return; }
    set_scroll({scroll_.x, v});
}
void ScrollContainer::set_scroll_horizontal(double h) {
    if (content_ == Vec2{} && h > 0) { scroll_.x = h; queue_layout(); return; }
    set_scroll({h, scroll_.y});
}

// Decides which bars show, sets view_ (what is left for the content) and content_ (the area
// scrolled over), then fits scroll_ to them and places the children.
void ScrollContainer::layout_children() {
    Vec2 cm;
    auto kids = layout_children_list();
    for (Control* c : kids) {
        Vec2 m = c->combined_minimum_size();
        cm = {std::max(cm.x, m.x), std::max(cm.y, m.y)};
    }
    const double bw = bar_width() + bar_margin();
    view_ = size();
    auto shows = [](ScrollMode m, double need, double have) {
        // The half pixel of tolerance keeps a tiny overflow from bringing up a bar.
        return m == ScrollMode::ALWAYS || (m == ScrollMode::AUTO && need > have + 0.5);
    };
    v_bar_ = shows(v_mode_, cm.y, view_.y);
    if (v_bar_) view_.x -= bw;
    // Measured against the width already narrowed by the vertical bar. With a view of 200x100,
    // bars taking 12 and a child of 195x150, the vertical bar leaves 188, so the horizontal one is
    // needed too.
    h_bar_ = shows(h_mode_, cm.x, view_.x);
    if (h_bar_) {
        view_.y -= bw;
        // The horizontal bar lowers the view, which may make the vertical one necessary after all:
        // a child 95 high fits in 100 but not in 88. No further round is needed, since both bars
        // are then on.
        if (!v_bar_ && shows(v_mode_, cm.y, view_.y)) { v_bar_ = true; view_.x -= bw; }
    }
    view_ = {std::max(0.0, view_.x), std::max(0.0, view_.y)};
    // On a DISABLED axis the content is as large as the view, so there is nothing to scroll. On
    // the others it is never smaller than the view, which keeps the scroll limits from going
    // negative.
    content_.x = h_mode_ == ScrollMode::DISABLED ? view_.x : std::max(cm.x, view_.x);
    content_.y = v_mode_ == ScrollMode::DISABLED ? view_.y : std::max(cm.y, view_.y);
    // The content may have shrunk since the last layout, or scroll_ may hold an unchecked wish
    // stored before the first one.
    scroll_.x = std::clamp(std::round(scroll_.x), 0.0, max_scroll_horizontal());
    scroll_.y = std::clamp(std::round(scroll_.y), 0.0, max_scroll_vertical());
    for (Control* c : kids) {
        Vec2 m = c->combined_minimum_size();
        // Along a scrolling axis the child is at least as large as the view (fill) or its minimum.
        double w = (c->size_flags_horizontal() & SIZE_FILL) ? content_.x : m.x;
        double h = (c->size_flags_vertical() & SIZE_FILL) ? content_.y : m.y;
        c->place(-scroll_, {w, h});
    }
}

Rect2 ScrollContainer::v_bar_rect() const {
    double bw = bar_width();
    // The bar's length follows view_, which already leaves out the horizontal bar, so the two do
    // not cross in the corner.
    return {size().x - bw - bar_margin() * 0.5, bar_margin() * 0.5, bw, std::max(0.0, view_.y - bar_margin())};
}

Rect2 ScrollContainer::h_bar_rect() const {
    double bw = bar_width();
    return {bar_margin() * 0.5, size().y - bw - bar_margin() * 0.5, std::max(0.0, view_.x - bar_margin()), bw};
}

// The grabber's length is to the bar as the view is to the content, and its place within the free
// groove is scroll_ as a fraction of the maximum.
Rect2 ScrollContainer::v_grabber_rect() const {
    Rect2 bar = v_bar_rect();
    if (content_.y <= 0) return bar;
    // A bar of 200 with a view of 200 and a content of 800 gives 50; a content of 2000 would give
    // 20, raised to 48. The inner min keeps the lower bound from passing the upper one on bars
    // shorter than 48.
    double len = std::clamp(bar.size.y * view_.y / content_.y, std::min(bar.size.y, 48.0), bar.size.y);
    double max = max_scroll_vertical();
    double t = max > 0 ? scroll_.y / max : 0;
    return {bar.pos.x, bar.pos.y + t * (bar.size.y - len), bar.size.x, len};
}

Rect2 ScrollContainer::h_grabber_rect() const {
    Rect2 bar = h_bar_rect();
    if (content_.x <= 0) return bar;
    double len = std::clamp(bar.size.x * view_.x / content_.x, std::min(bar.size.x, 48.0), bar.size.x);
    double max = max_scroll_horizontal();
    double t = max > 0 ? scroll_.x / max : 0;
    return {bar.pos.x + t * (bar.size.x - len), bar.pos.y, len, bar.size.y};
}

// Scrolls by the least distance that brings the control into view: with a view 100 high, a control
// at 130 and 20 high moves the scroll by 50. Controls that are not inside this container are
// ignored.
void ScrollContainer::ensure_control_visible(Control* c) {
    if (!c || !is_ancestor_of(c)) return;
    Rect2 r = c->global_rect();
    Vec2 local = to_local(r.pos);
    Vec2 s = scroll_;
    // The start edge is tested first, so a control above the view is lined up at its top even when
    // it is too tall to fit.
    if (local.y < 0) s.y += local.y;
    else if (local.y + r.size.y > view_.y) s.y += local.y + r.size.y - view_.y;
    if (local.x < 0) s.x += local.x;
    else if (local.x + r.size.x > view_.x) s.x += local.x + r.size.x - view_.x;
    set_scroll(s);
}

void ScrollContainer::_gui_input(InputEvent& ev) {
    if (ev.is_mouse_button() && is_wheel(ev.button)) {
        if (!ev.pressed) return;
        const double step = get_theme_constant("wheel_step", 80);
        Vec2 before = scroll_;
        // Tests the mode and the distance, not the bar, so a NEVER axis, which shows no bar, still
        // scrolls with the wheel.
        const bool can_v = v_mode_ != ScrollMode::DISABLED && max_scroll_vertical() > 0;
        const bool can_h = h_mode_ != ScrollMode::DISABLED && max_scroll_horizontal() > 0;
        const bool shift = (ev.mods & 0x0003) != 0;
        double dir = (ev.button == MouseButton::WHEEL_UP || ev.button == MouseButton::WHEEL_LEFT) ? -1 : 1;
        bool sideways = ev.button == MouseButton::WHEEL_LEFT || ev.button == MouseButton::WHEEL_RIGHT || shift;
        // A list that only scrolls sideways takes the plain wheel too.
        if (!sideways && !can_v && can_h) sideways = true;
        if (sideways && can_h) set_scroll({scroll_.x + dir * step, scroll_.y});
        else if (!sideways && can_v) set_scroll({scroll_.x, scroll_.y + dir * step});
        // At the end of the range nothing moves and the event is left unaccepted.
        if (scroll_ != before) accept_event();
        return;
    }
    if (ev.is_mouse_button() && ev.button == MouseButton::LEFT) {
        if (!ev.pressed) {
            // drag_axis_ is -1 when no bar is dragged, 0 for the horizontal one and 1 for the
            // vertical one. The release ends the drag wherever the pointer is.
            if (drag_axis_ >= 0) { drag_axis_ = -1; accept_event(); }
            return;
        }
        Vec2 p = ev.position;
        // Presses up to 4 beside the bar count as well, which makes a thin bar easier to hit.
        if (v_bar_ && v_mode_ != ScrollMode::NEVER && v_bar_rect().grown(4).has_point(p)) {
            Rect2 g = v_grabber_rect();
            if (!g.has_point(p)) {
                // A press on the groove brings the grabber's middle there.
                Rect2 bar = v_bar_rect();
                // On a bar of 200 that starts at 0, with a grabber of 50, a press at 100 gives
                // (100 - 25) / 150 = 0.5, half the scroll range. The max avoids dividing by zero
                // when the grabber fills the bar.
                double t = std::clamp((p.y - bar.pos.y - g.size.y * 0.5) / std::max(1.0, bar.size.y - g.size.y), 0.0, 1.0);
                set_scroll({scroll_.x, t * max_scroll_vertical()});
                // The grabber has moved, so it has to be read again before the offset below is
                // taken from it.
                g = v_grabber_rect();
            }
            drag_axis_ = 1;
            // Remembers where on the grabber the press was, so that point stays under the pointer
            // and the first motion causes no jump.
            drag_offset_ = p.y - g.pos.y;
            accept_event();
            return;
        }
        if (h_bar_ && h_mode_ != ScrollMode::NEVER && h_bar_rect().grown(4).has_point(p)) {
            Rect2 g = h_grabber_rect();
            if (!g.has_point(p)) {
                Rect2 bar = h_bar_rect();
                double t = std::clamp((p.x - bar.pos.x - g.size.x * 0.5) / std::max(1.0, bar.size.x - g.size.x), 0.0, 1.0);
                set_scroll({t * max_scroll_horizontal(), scroll_.y});
                g = h_grabber_rect();
            }
            drag_axis_ = 0;
            drag_offset_ = p.x - g.pos.x;
            accept_event();
            return;
        }
        return;
    }
    if (ev.is_mouse_motion() && drag_axis_ >= 0) {
        Vec2 p = ev.position;
        if (drag_axis_ == 1) {
            Rect2 bar = v_bar_rect(), g = v_grabber_rect();
            // The reverse of the position formula in v_grabber_rect(): the free groove, bar length
            // minus grabber length, maps onto the scroll range.
            double t = std::clamp((p.y - drag_offset_ - bar.pos.y) / std::max(1.0, bar.size.y - g.size.y), 0.0, 1.0);
            set_scroll({scroll_.x, t * max_scroll_vertical()});
        } else {
            Rect2 bar = h_bar_rect(), g = h_grabber_rect();
            double t = std::clamp((p.x - drag_offset_ - bar.pos.x) / std::max(1.0, bar.size.x - g.size.x), 0.0, 1.0);
            set_scroll({t * max_scroll_horizontal(), scroll_.y});
        }
        accept_event();
    }
}

void ScrollContainer::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    Vec2 mouse = local_mouse_position();
    auto track = get_theme_stylebox("scroll");
    auto grab = get_theme_stylebox("grabber");
    auto grab_hi = get_theme_stylebox("grabber_highlight");
    if (v_bar_ && v_mode_ != ScrollMode::NEVER) {
        if (track) track->draw(rc, v_bar_rect(), xf, modulate);
        Rect2 g = v_grabber_rect();
        // A grabber being dragged stays highlighted even when the pointer slides off it. A theme
        // without the highlight box uses the plain one.
        bool hot = drag_axis_ == 1 || (is_hovered() && g.has_point(mouse));
        if (auto s = hot && grab_hi ? grab_hi : grab) s->draw(rc, g, xf, modulate);
    }
    if (h_bar_ && h_mode_ != ScrollMode::NEVER) {
        if (track) track->draw(rc, h_bar_rect(), xf, modulate);
        Rect2 g = h_grabber_rect();
        bool hot = drag_axis_ == 0 || (is_hovered() && g.has_point(mouse));
        if (auto s = hot && grab_hi ? grab_hi : grab) s->draw(rc, g, xf, modulate);
    }
}

// ---------------------------------------------------------------- TabContainer

TabContainer::TabContainer() { set_mouse_filter(MouseFilter::STOP); }

void TabContainer::bind(Binder<TabContainer>& b) {
    b.prop("current_tab", &TabContainer::current_tab, &TabContainer::set_current_tab);
    b.getter("tab_count", &TabContainer::tab_count);
    b.prop("auto_translate", &TabContainer::auto_translate, &TabContainer::set_auto_translate);
}

// Lists the pages in child order, counting those that are invisible, since set_current_tab() hides
// all but one. Tab indices are positions in this list, so they shift when a child is added,
// removed or queued for deletion.
std::vector<Control*> TabContainer::tabs() const {
    std::vector<Control*> out;
    for (auto& ch : children())
        if (Control* c = control_of(ch.get()); c && !c->is_queued_for_deletion()) out.push_back(c);
    return out;
}

int TabContainer::tab_count() const { return int(tabs().size()); }

// Returns null for an index out of range; the title, hidden and disabled methods rely on this for
// their own checks.
Control* TabContainer::tab_control(int i) const {
    auto t = tabs();
    return i >= 0 && i < int(t.size()) ? t[size_t(i)] : nullptr;
}

Control* TabContainer::current_tab_control() const { return tab_control(current_); }

// An index out of range is clamped rather than refused. Hidden and disabled tabs can be chosen
// from here, because only the mouse input checks those marks.
void TabContainer::set_current_tab(int i) {
    int n = tab_count();
    if (n == 0) { current_ = 0; return; }
    i = std::clamp(i, 0, n - 1);
    bool changed = i != current_;
    current_ = i;
    auto t = tabs();
    for (int k = 0; k < n; ++k) t[size_t(k)]->set_visible(k == current_);
    queue_layout();
    // tab_changed reports a new index only, while tab_selected follows each choice, even of the
    // tab already shown. Both come after the pages are switched.
    if (changed) tab_changed.emit(i);
    tab_selected.emit(i);
}

void TabContainer::set_tab_title(int i, const std::string& title) {
    // Titles and marks are stored by control, not by index, so they stay with their page when the
    // order changes.
    if (Control* c = tab_control(i)) { titles_[c] = title; queue_layout(); }
}

std::string TabContainer::tab_title(int i) const {
    Control* c = tab_control(i);
    if (!c) return {};
    auto it = titles_.find(c);
    return it != titles_.end() ? it->second : c->name();
}

std::string TabContainer::shown_title(int i) const {
    std::string t = tab_title(i);
    return translate_ ? ui_translate(t) : t;
}

// Hides only the tab in the bar, not its page. The bar gets narrower, so a layout is queued;
// disabling a tab changes no size and needs none.
void TabContainer::set_tab_hidden(int i, bool hidden) {
    if (Control* c = tab_control(i)) { hidden_[c] = hidden; queue_layout(); }
}
bool TabContainer::is_tab_hidden(int i) const {
    Control* c = tab_control(i);
    auto it = c ? hidden_.find(c) : hidden_.end();
    return it != hidden_.end() && it->second;
}
void TabContainer::set_tab_disabled(int i, bool disabled) {
    if (Control* c = tab_control(i)) disabled_[c] = disabled;
}
bool TabContainer::is_tab_disabled(int i) const {
    Control* c = tab_control(i);
    auto it = c ? disabled_.find(c) : disabled_.end();
    return it != disabled_.end() && it->second;
}

TextStyle TabContainer::tab_text_style(bool selected) const {
    TextStyle s;
    s.size = get_theme_font_size("font_size");
    s.color = get_theme_color(selected ? "font_selected_color" : "font_unselected_color");
    s.outline = int(get_theme_constant("outline_size", 0));
    s.outline_color = get_theme_color(selected ? "font_selected_outline_color" : "font_outline_color", s.outline_color);
    s.bold = true;
    return s;
}

double TabContainer::tab_bar_height() const {
    double h = text_line_height(tab_text_style(true));
    double m = 0;
    // Uses the tallest of these boxes, so the bar keeps its height whichever tab is selected or
    // hovered.
    for (const char* n : {"tab_selected", "tab_unselected", "tab_hovered"})
        if (auto s = get_theme_stylebox(n)) m = std::max(m, s->minimum_size().y);
    return h + m;
}

// Has one entry per tab, with an empty rectangle left in place for a hidden one, so the result can
// be indexed like tabs(). Hidden tabs take neither width nor separation.
std::vector<Rect2> TabContainer::tab_rects() const {
    int n = tab_count();
    std::vector<Rect2> out(static_cast<size_t>(n));
    double x = get_theme_constant("side_margin", 12);
    const double sep = get_theme_constant("tab_separation", 6);
    const double h = tab_bar_height();
    for (int i = 0; i < n; ++i) {
        if (is_tab_hidden(i)) continue;
        bool sel = i == current_;
        auto s = get_theme_stylebox(sel ? "tab_selected" : "tab_unselected");
        double w = measure_text(shown_title(i), tab_text_style(sel)).x + (s ? s->minimum_size().x : 24);
        out[size_t(i)] = Rect2(x, 0, std::ceil(w), h);
        // Widths are rounded up to whole pixels: a text of 50.3 with a box margin of 24 takes 75,
        // so with the default side margin and separation the next tab starts at 12 + 75 + 6 = 93.
        x += std::ceil(w) + sep;
    }
    return out;
}

Rect2 TabContainer::tab_rect(int i) const {
    auto r = tab_rects();
    return i >= 0 && i < int(r.size()) ? r[size_t(i)] : Rect2{};
}

Vec2 TabContainer::_get_minimum_size() const {
    Vec2 m;
    // Goes over all the pages, not just the visible one, so changing tabs does not resize the
    // container.
    for (Control* c : tabs()) {
        Vec2 cm = c->combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    if (auto p = get_theme_stylebox("panel")) m += p->minimum_size();
    m.y += tab_bar_height();
    double bar_w = 0;
    // The furthest right edge already includes the left side margin; the right one is added below,
    // so the whole bar fits.
    for (auto& r : tab_rects()) bar_w = std::max(bar_w, r.pos.x + r.size.x);
    m.x = std::max(m.x, bar_w + get_theme_constant("side_margin", 12));
    return m;
}

void TabContainer::layout_children() {
    auto t = tabs();
    if (t.empty()) return;
    // Forget titles and marks of children that left.
    auto prune = [&](auto& m) {
        // The stored pointers are only compared, never followed, so entries of destroyed children
        // are harmless to look up. Erasing returns the next iterator, which keeps the walk valid.
        for (auto it = m.begin(); it != m.end();)
            it = std::find(t.begin(), t.end(), it->first) == t.end() ? m.erase(it) : std::next(it);
    };
    prune(titles_);
    prune(hidden_);
    prune(disabled_);
    // Pages may have left since the last layout, so the index is brought back into range before
    // visibility is set from it. This does not emit tab_changed.
    current_ = std::clamp(current_, 0, int(t.size()) - 1);
    double bar = tab_bar_height();
    Rect2 r(0, bar, size().x, std::max(0.0, size().y - bar));
    if (auto p = get_theme_stylebox("panel")) r = p->content_rect(r);
    for (size_t i = 0; i < t.size(); ++i) {
        // Applied again at each layout, so a page added later is hidden unless it is the current
        // one.
        t[i]->set_visible(int(i) == current_);
        fit_child_in_rect(t[i], r);
    }
}

void TabContainer::_gui_input(InputEvent& ev) {
    if (!ev.is_mouse_button() || !ev.pressed || ev.button != MouseButton::LEFT) return;
    auto rects = tab_rects();
    for (int i = 0; i < int(rects.size()); ++i) {
        if (is_tab_hidden(i) || !rects[size_t(i)].has_point(ev.position)) continue;
        accept_event();
        // A press on a disabled tab is accepted but emits nothing.
        if (is_tab_disabled(i)) return;
        // Comes before the switch, so a handler of tab_clicked still sees the old tab as current.
        tab_clicked.emit(i);
        set_current_tab(i);
        return;
    }
}

void TabContainer::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    double bar = tab_bar_height();
    // The panel is drawn before the tabs, so the lower end of the chosen tab covers its upper
    // edge.
    if (auto p = get_theme_stylebox("panel")) p->draw(rc, Rect2(0, bar, size().x, std::max(0.0, size().y - bar)), xf, modulate);
    auto rects = tab_rects();
    Vec2 mouse = local_mouse_position();
    for (int i = 0; i < int(rects.size()); ++i) {
        if (is_tab_hidden(i)) continue;
        bool sel = i == current_;
        bool hot = !sel && is_hovered() && rects[size_t(i)].has_point(mouse) && !is_tab_disabled(i);
        // Being selected outranks being disabled for the box; the fading of the text below applies
        // to a disabled tab either way.
        auto s = get_theme_stylebox(sel ? "tab_selected" : hot ? "tab_hovered" : is_tab_disabled(i) ? "tab_disabled" : "tab_unselected");
        Rect2 r = rects[size_t(i)];
        // The chosen tab reaches down onto the panel; the others sit a little lower.
        if (sel) r.size.y += 6;
        else { r.pos.y += 4; r.size.y -= 2; }
        if (s) s->draw(rc, r, xf, hot ? modulate * Color{1.12f, 1.12f, 1.12f, 1} : modulate);
        // Taken from the adjusted rectangle, so the title moves with its box. With a bar 40 high
        // the chosen tab spans 0 to 46 and the others 4 to 42.
        Rect2 content = s ? s->content_rect(r) : r;
        TextStyle st = tab_text_style(sel);
        st.color = st.color * modulate;
        st.outline_color = st.outline_color * modulate;
        if (is_tab_disabled(i)) st.color.a *= 0.5f;
        rc.draw_text(shown_title(i), content, xf, st, HAlign::CENTER, VAlign::CENTER);
    }
}

}  // namespace gf
