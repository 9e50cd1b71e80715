/*
 * Gives a widget its rectangle, minimum size, drawn bounds, focus requests, theme lookups and
 * clipped drawing. A change to position or size drops what was cached about the old place,
 * rewrites the anchor offsets to match and queues the control with the Gui. While a layout pass is
 * active, minimum sizes are measured and kept, and containers write child rectangles through
 * place(), which queues nothing. Size changes inside a pass are handed to that pass; outside one,
 * the resized signal goes out at once. Entering a tree resets this bookkeeping, so results from an
 * earlier place are not reused.
 */
#include "engine/ui/Control.h"

#include <algorithm>

#include "engine/core/Binder.h"
#include "engine/core/ClassInfo.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Theme.h"

namespace gf {

Control::Control() = default;
Control::~Control() = default;

void Control::bind(Binder<Control>& b) {
    b.prop("position", &Control::position, &Control::set_position);
    b.prop("size", &Control::size, &Control::set_size);
    // The single-axis properties read the other axis back and go through the full setter, so
    // scripted writes get the same offset update and layout request as a whole vector.
    b.prop("x", [](const Control& c) { return c.position().x; }, [](Control& c, double x) { c.set_position({x, c.position().y}); });
    b.prop("y", [](const Control& c) { return c.position().y; }, [](Control& c, double y) { c.set_position({c.position().x, y}); });
    b.prop("width", [](const Control& c) { return c.size().x; }, [](Control& c, double w) { c.set_size({w, c.size().y}); });
    b.prop("height", [](const Control& c) { return c.size().y; }, [](Control& c, double h) { c.set_size({c.size().x, h}); });
    b.prop("global_position", &Control::global_position, &Control::set_global_position);
    b.prop("scale", &Control::scale, &Control::set_scale);
    b.prop("rotation", &Control::rotation, &Control::set_rotation);
    b.prop("pivot_offset", &Control::pivot_offset, &Control::set_pivot_offset);
    b.prop("custom_minimum_size", &Control::custom_minimum_size, &Control::set_custom_minimum_size);
    b.getter("minimum_size", &Control::combined_minimum_size);
    b.getter("global_rect", &Control::global_rect);
    b.prop("size_flags_horizontal", &Control::size_flags_horizontal, &Control::set_size_flags_horizontal);
    b.prop("size_flags_vertical", &Control::size_flags_vertical, &Control::set_size_flags_vertical);
    b.prop("size_flags_stretch_ratio", &Control::stretch_ratio, &Control::set_stretch_ratio);
    // Clamping keeps the cast inside the enum: 7 becomes IGNORE (2) and -1 becomes STOP (0).
    b.prop("mouse_filter", [](const Control& c) { return int(c.mouse_filter()); },
           [](Control& c, int f) { c.set_mouse_filter(MouseFilter(std::clamp(f, 0, 2))); });
    b.prop("tooltip_text", &Control::tooltip_text, &Control::set_tooltip_text);
    b.prop("clip_contents", &Control::clip_contents, &Control::set_clip_contents);
    b.getter("has_focus", &Control::has_focus);
    b.getter("hovered", &Control::is_hovered);
    b.method("grab_focus", &Control::grab_focus);
    b.method("release_focus", &Control::release_focus);
}

Transform2D Control::local_transform() const {
    // With unit scale and no rotation the two pivot shifts cancel out, so a plain translation
    // gives the same result.
    if (scale_ == Vec2{1, 1} && rotation_ == 0) {
        Transform2D t;
        t.tx = position_.x;
        t.ty = position_.y;
        return t;
    }
    Transform2D to_pivot;
    to_pivot.tx = -pivot_.x;
    to_pivot.ty = -pivot_.y;
    // Moves the pivot to the origin, scales and rotates, then moves it to position plus pivot, so
    // the pivot point itself stays put. With position (100, 50), pivot (10, 10) and scale 2, the
    // control's own corner (0, 0) lands at (90, 40).
    return Transform2D::make(position_ + pivot_, rotation_, scale_) * to_pivot;
}

// Looks at the direct parent only. A control under a plain node or a non-control canvas item gets
// null here, and parent_size() then falls back to the whole canvas.
Control* Control::parent_control() const {
    CanvasItem* ci = canvas_item_cast(parent());
    return ci ? ci->as_control() : nullptr;
}

Vec2 Control::parent_size() const {
    if (auto* p = parent_control()) return p->size_;
    return UI_CANVAS_SIZE;
}

// Solves edge = anchor * parent length + offset for each offset, so anchors and offsets again
// describe the present rectangle. In a parent 800 wide, a control at x 600 with width 150 and
// right anchor 1 gets a right offset of 750 - 800 = -50.
void Control::sync_offsets() {
    Vec2 ps = parent_size();
    offsets_[SIDE_LEFT] = position_.x - anchors_[SIDE_LEFT] * ps.x;
    offsets_[SIDE_TOP] = position_.y - anchors_[SIDE_TOP] * ps.y;
    offsets_[SIDE_RIGHT] = position_.x + size_.x - anchors_[SIDE_RIGHT] * ps.x;
    offsets_[SIDE_BOTTOM] = position_.y + size_.y - anchors_[SIDE_BOTTOM] * ps.y;
}

void Control::set_position(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    moved();
    sync_offsets();
    queue_placement();
}

void Control::set_size(Vec2 s) {
    // The layout grows it to the minimum size if needed.
    s = {std::max(s.x, 0.0), std::max(s.y, 0.0)};
    // An unchanged size still rewrites the offsets, because set_offset() may have changed them
    // without touching the rectangle.
    if (s == size_) { sync_offsets(); return; }
    size_ = s;
    moved();
    sync_offsets();
    // The hook runs before any signal, so a subclass has already adapted when resized listeners
    // run.
    _resized();
    queue_placement();
    // During a pass the control is only noted and last_size_ stays as it was. Outside a pass,
    // last_size_ holds the size last announced, so the same size is not announced twice in a row.
    if (LayoutPass* pass = LayoutPass::active()) pass->note(this);
    else if (size_ != last_size_) {
        last_size_ = size_;
        resized.emit();
    }
}

// Takes the rectangle as given, without clamping, and queues no layout: a request from here would
// make each arrangement ask for another one. Offsets are rewritten even when nothing moved, since
// the parent's size may have changed.
void Control::place(Vec2 pos, Vec2 s) {
    if (pos != position_ || s != size_) moved();
    position_ = pos;
    if (s != size_) {
        size_ = s;
        _resized();
    }
    sync_offsets();
    if (LayoutPass* pass = LayoutPass::active()) pass->note(this);
    else if (size_ != last_size_) {
        last_size_ = size_;
        resized.emit();
    }
}

void Control::set_global_position(Vec2 p) {
    Transform2D parent_xf;
    if (auto* ci = canvas_item_cast(parent())) parent_xf = ci->global_transform();
    // Brings the canvas point into the parent's units, which position_ is kept in. Without a
    // canvas parent the transform stays at its default and the point is used unchanged.
    set_position(parent_xf.inverse().apply(p));
}

Rect2 Control::global_rect() const { return global_transform().apply_box(Rect2({0, 0}, size_)); }

void Control::set_anchor(Side s, double a, bool keep_offset) {
    anchors_[s] = a;
    // By default the rectangle stays and all four offsets are worked out again around the new
    // anchor. With keep_offset the stored offset stands, so the edge is described from a different
    // point of the parent.
    if (!keep_offset) sync_offsets();
    queue_placement();
}

// Changes only the stored offset: position() and size() still give the old rectangle when this
// returns.
void Control::set_offset(Side s, double o) {
    offsets_[s] = o;
    queue_placement();
}

namespace {
struct PresetAnchors { double l, t, r, b; };
// Fractions of the parent in the order left, top, right, bottom. An equal pair on an axis pins the
// control to a point there, and a differing pair stretches it.
PresetAnchors preset_anchors(LayoutPreset p) {
    switch (p) {
        case LayoutPreset::TOP_LEFT: return {0, 0, 0, 0};
        case LayoutPreset::TOP_RIGHT: return {1, 0, 1, 0};
        case LayoutPreset::BOTTOM_LEFT: return {0, 1, 0, 1};
        case LayoutPreset::BOTTOM_RIGHT: return {1, 1, 1, 1};
        case LayoutPreset::CENTER_LEFT: return {0, 0.5, 0, 0.5};
        case LayoutPreset::CENTER_TOP: return {0.5, 0, 0.5, 0};
        case LayoutPreset::CENTER_RIGHT: return {1, 0.5, 1, 0.5};
        case LayoutPreset::CENTER_BOTTOM: return {0.5, 1, 0.5, 1};
        case LayoutPreset::CENTER: return {0.5, 0.5, 0.5, 0.5};
        case LayoutPreset::LEFT_WIDE: return {0, 0, 0, 1};
        case LayoutPreset::TOP_WIDE: return {0, 0, 1, 0};
        case LayoutPreset::RIGHT_WIDE: return {1, 0, 1, 1};
        case LayoutPreset::BOTTOM_WIDE: return {0, 1, 1, 1};
        case LayoutPreset::VCENTER_WIDE: return {0, 0.5, 1, 0.5};
        case LayoutPreset::HCENTER_WIDE: return {0.5, 0, 0.5, 1};
        case LayoutPreset::FULL_RECT: return {0, 0, 1, 1};
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it acts
    // as TOP_LEFT.
    return {0, 0, 0, 0};
}
}  // namespace

void Control::set_anchors_preset(LayoutPreset p) {
    auto a = preset_anchors(p);
    anchors_ = {a.l, a.t, a.r, a.b};
    sync_offsets();
    queue_placement();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset p, double margin) {
    auto a = preset_anchors(p);
    anchors_ = {a.l, a.t, a.r, a.b};
    Vec2 s = size_;
    Vec2 ps = parent_size();
    // Handles one axis. In a parent 800 long with length 200 and margin 10: a full stretch gives
    // position 10 and size 780, anchor 0 gives 10, anchor 1 gives 800 - 200 - 10 = 590, and anchor
    // 0.5 gives 400 - 100 = 300, where the margin plays no part. Exact comparison works because
    // the presets use only 0, 0.5 and 1.
    auto axis = [&](double lo, double hi, double len, double parent_len, double& pos, double& size) {
        if (lo != hi) {  // stretched along this axis
            pos = lo * parent_len + margin;
            size = (hi - lo) * parent_len - 2 * margin;
        } else if (lo == 0) {
            pos = margin;
            size = len;
        } else if (lo == 1) {
            pos = parent_len - len - margin;
            size = len;
        } else {
            pos = lo * parent_len - len * 0.5;
            size = len;
        }
    };
    axis(a.l, a.r, s.x, ps.x, position_.x, size_.x);
    axis(a.t, a.b, s.y, ps.y, position_.y, size_.y);
    sync_offsets();
    queue_placement();
}

void Control::set_custom_minimum_size(Vec2 s) {
    if (s == custom_min_) return;
    custom_min_ = s;
    // Queued before the signal, so a listener that asks for the minimum size gets a fresh measure
    // and not the old cached one.
    queue_layout();
    minimum_size_changed.emit();
}

Vec2 Control::combined_minimum_size() const {
    // Both tests are needed: min_valid_ drops when this control or something it measures announces
    // a change, while a new generation outdates the kept measures of all controls at once.
    if (min_valid_ && min_generation_ == LayoutPass::generation()) return min_cache_;
    Vec2 m = _get_minimum_size();
    // The larger value wins on each axis: content (120, 20) with a custom minimum of (100, 40)
    // gives (120, 40).
    m = {std::max(m.x, custom_min_.x), std::max(m.y, custom_min_.y)};
    // Only a layout keeps what it measured: the kept value is what the parent placed this control by.
    if (LayoutPass::active()) {
        min_cache_ = m;
        min_generation_ = LayoutPass::generation();
        min_measured_ = true;
        min_valid_ = true;
    }
    return m;
}

void Control::set_size_flags_horizontal(int f) { flags_h_ = f; queue_placement(); }
void Control::set_size_flags_vertical(int f) { flags_v_ = f; queue_placement(); }
void Control::set_stretch_ratio(double r) { stretch_ratio_ = std::max(0.0, r); queue_placement(); }

// Each axis is worked out from the child's own flags. The child never gets less than its minimum,
// so it can stick out of a rectangle that is too small.
void Control::fit_child_in_rect(Control* child, const Rect2& r) {
    Vec2 m = child->combined_minimum_size();
    Vec2 pos = r.pos, s = r.size;
    auto axis = [](int flags, double start, double avail, double min, double& p, double& len) {
        // Fill is tested first and wins over the shrink bits. SIZE_EXPAND alone lacks the fill
        // bit, so such a child keeps its minimum length at the start.
        if (flags & SIZE_FILL) {
            p = start;
            len = std::max(avail, min);
        } else {
            len = min;
            // With start 0, 100 available and a minimum of 41, the end flag gives 59 and the
            // center flag gives floor(29.5) = 29, which avoids a half-unit offset. A minimum of
            // 120 at the end starts at -20.
            if (flags & SIZE_SHRINK_END) p = start + avail - min;
            else if (flags & SIZE_SHRINK_CENTER) p = start + std::floor((avail - min) * 0.5);
            else p = start;
        }
    };
    axis(child->flags_h_, r.pos.x, r.size.x, m.x, pos.x, s.x);
    axis(child->flags_v_, r.pos.y, r.size.y, m.y, pos.y, s.y);
    child->place(pos, s);
}

void Control::queue_placement() {
    placement_changed_ = true;
    queue_layout();
}

void Control::queue_layout() {
    // Containers measure their children: their minimum sizes may change with this one's.
    for (Control* c = this; c;) {
        c->min_valid_ = false;
        Control* p = c->parent_control();
        c = p && p->is_container() ? p : nullptr;
    }
    // Set even when an entry is already queued or there is no Gui, so whoever looks at this
    // control later finds the newest change.
    layout_pending_ = true;
    change_pending_ = true;
    // Keeps it to one entry per control, however many setters run before the layout.
    if (!queued_)
        if (Gui* g = gui()) {
            queued_ = true;
            g->queue_control(this);
        }
}

void Control::accept_event() {
    if (Gui* g = gui()) g->accept_event();
}

Vec2 Control::global_mouse_position() const {
    if (Gui* g = gui()) return g->mouse_position();
    return {};
}

Gui* Control::gui() const { return Gui::of(tree()); }

void Control::grab_focus() {
    // CLICK and ALL are treated alike here; only NONE refuses the request.
    if (focus_mode_ == FocusMode::NONE) return;
    if (Gui* g = gui()) g->set_focus(this);
}

void Control::release_focus() {
    // The owner check keeps a control from taking the focus away from another one.
    if (Gui* g = gui(); g && g->focus_owner() == this) g->set_focus(nullptr);
}

bool Control::has_focus() const {
    Gui* g = gui();
    return g && g->focus_owner() == this;
}

void Control::set_hovered(bool h) {
    if (h == hovered_) return;
    // Stored before the signal, so a listener calling is_hovered() sees the new state.
    hovered_ = h;
    if (h) mouse_entered.emit();
    else mouse_exited.emit();
}

void Control::_enter_tree() {
    CanvasItem::_enter_tree();
    // A new place: nothing measured or arranged before counts.
    last_size_ = {-1, -1};
    arranged_size_ = {-1, -1};
    min_measured_ = false;
    // Must be cleared before queue_placement() below: a flag left over from an earlier tree would
    // stop the control from being queued with the present Gui.
    queued_ = false;
    parked_ = false;
    box_state_ = BoxState::STALE;
    queue_placement();
}

void Control::_exit_tree() {
    CanvasItem::_exit_tree();
    if (Gui* g = gui()) g->control_exiting(this);
    // Cleared directly, so this line sends no mouse_exited.
    hovered_ = false;
    // The container it leaves closes the gap.
    if (Control* p = parent_control(); p && p->is_container() && (visible() || p->measures_hidden_children()))
        p->queue_layout();
}

// Stopping early relies on drawn_box() measuring every shown child before it marks a parent as
// measured: a box still stale under a measured parent belongs to a child that was left out.
void Control::forget_drawn_box() {
    // A stale box has stale ancestors already: stop there.
    for (Control* c = this; c && c->box_state_ != BoxState::STALE; c = c->parent_control())
        c->box_state_ = BoxState::STALE;
}

std::optional<Rect2> Control::drawn_box() const {
    if (box_state_ == BoxState::STALE) {
        Rect2 own = local_bounds();
        // Written as a negated test so that NaN sizes, which fail every comparison, also fall back
        // to the plain rectangle.
        if (!(own.size.x >= 0 && own.size.y >= 0)) own = Rect2({0, 0}, size_);
        own = own.grown(DRAW_MARGIN);
        Vec2 lo = own.pos, hi = own.end();
        bool bounded = true;
        for (auto& ch : children()) {
            if (ch->is_queued_for_deletion()) continue;
            const CanvasItem* ci = canvas_item_cast(ch.get());
            if (ci && !ci->visible()) continue;
            const Control* c = ci ? ci->as_control() : nullptr;
            std::optional<Rect2> inner = c ? c->drawn_box() : std::nullopt;
            // A non-control canvas child, a plain node or a control with an unbounded box all end
            // up here, and the missing bound passes on to every control above.
            if (!inner) {
                bounded = false;  // keep measuring the others: every shown child ends up with a box
                continue;
            }
            // The child's box is in its own units and must be brought into this control's before
            // merging. An unscaled child at x 90 with a box from 0 to 30 covers 90 to 120 here.
            const Rect2 r = c->local_transform().apply_box(*inner);
            lo = {std::min(lo.x, r.pos.x), std::min(lo.y, r.pos.y)};
            hi = {std::max(hi.x, r.end().x), std::max(hi.y, r.end().y)};
        }
        box_ = {lo, hi - lo};
        box_state_ = bounded ? BoxState::KNOWN : BoxState::UNBOUNDED;
    }
    if (box_state_ == BoxState::UNBOUNDED) return std::nullopt;
    return box_;
}

void Control::_visibility_changed() {
    CanvasItem::_visibility_changed();
    if (visible()) {
        // A control that appears must itself be placed; one that disappears only matters to a
        // container, which arranges the remaining children again.
        queue_placement();
    } else if (Control* p = parent_control(); p && p->is_container()) {
        p->queue_layout();
    }
}

void Control::_child_order_changed() {
    CanvasItem::_child_order_changed();
    if (is_container()) queue_layout();
}

// A null style removes the override. Stored as null it would be found first by
// get_theme_stylebox() and hide the theme's own style.
void Control::add_theme_stylebox_override(const std::string& name, std::shared_ptr<StyleBox> s) {
    if (s) style_over_[name] = std::move(s);
    else style_over_.erase(name);
    queue_layout();
}
// Unlike the other overrides this asks for no layout, as a colour does not enter into any size.
void Control::add_theme_color_override(const std::string& name, Color c) { color_over_[name] = c; }
void Control::add_theme_constant_override(const std::string& name, double v) { const_over_[name] = v; queue_layout(); }
void Control::add_theme_font_size_override(const std::string& name, int v) { font_over_[name] = v; queue_layout(); }
void Control::remove_theme_overrides(const std::string& name) {
    style_over_.erase(name);
    color_over_.erase(name);
    const_over_.erase(name);
    font_over_.erase(name);
    queue_layout();
}

// The list runs from the most derived class to Control, so a derived class's theme entry wins over
// its base's. References handed out stay valid as the cache grows, because std::map does not move
// its elements.
const std::vector<std::string>& Control::theme_types() const {
    // One list per class: the class and its bases up to Control.
    static std::map<const ClassInfo*, std::vector<std::string>> cache;
    const ClassInfo* ci = &class_info();
    auto it = cache.find(ci);
    if (it != cache.end()) return it->second;
    std::vector<std::string> types;
    for (const ClassInfo* c = ci; c; c = c->base) {
        types.push_back(c->name);
        if (c->name == "Control") break;
    }
    return cache.emplace(ci, std::move(types)).first->second;
}

// Nothing found is remembered, so a change of the current theme shows at the next lookup.
std::shared_ptr<StyleBox> Control::get_theme_stylebox(std::string_view name) const {
    if (auto it = style_over_.find(name); it != style_over_.end()) return it->second;
    const Theme& th = Theme::current();
    if (!theme_variation_.empty())
        if (auto s = th.find_stylebox(theme_variation_, name)) return s;
    for (const auto& t : theme_types())
        if (auto s = th.find_stylebox(t, name)) return s;
    return nullptr;
}

Color Control::get_theme_color(std::string_view name, Color def) const {
    if (auto it = color_over_.find(name); it != color_over_.end()) return it->second;
    const Theme& th = Theme::current();
    if (!theme_variation_.empty())
        if (auto c = th.find_color(theme_variation_, name)) return *c;
    for (const auto& t : theme_types())
        if (auto c = th.find_color(t, name)) return *c;
    return def;
}

double Control::get_theme_constant(std::string_view name, double def) const {
    if (auto it = const_over_.find(name); it != const_over_.end()) return it->second;
    const Theme& th = Theme::current();
    // The test is whether an entry exists, not what it holds, so a themed constant of 0 is
    // returned and does not fall through to the default.
    if (!theme_variation_.empty())
        if (auto c = th.find_constant(theme_variation_, name)) return *c;
    for (const auto& t : theme_types())
        if (auto c = th.find_constant(t, name)) return *c;
    return def;
}

int Control::get_theme_font_size(std::string_view name) const {
    if (auto it = font_over_.find(name); it != font_over_.end()) return it->second;
    const Theme& th = Theme::current();
    if (!theme_variation_.empty())
        if (auto c = th.find_font_size(theme_variation_, name)) return *c;
    for (const auto& t : theme_types())
        if (auto c = th.find_font_size(t, name)) return *c;
    // There is no caller's default for font sizes; the theme's own default size ends the search.
    return th.default_font_size();
}

// Icons have no per-widget overrides, so the search begins at the theme variation.
std::shared_ptr<Texture> Control::get_theme_icon(std::string_view name) const {
    const Theme& th = Theme::current();
    if (!theme_variation_.empty())
        if (auto c = th.find_icon(theme_variation_, name)) return c;
    for (const auto& t : theme_types())
        if (auto c = th.find_icon(t, name)) return c;
    return nullptr;
}

void Control::_draw(RenderContext& rc, const Transform2D& xf0) {
    // The renderer gathered the transforms before this drawing; when the layout had to run
    // only now (changes made after the frame's own layout), take the fresh canvas transform.
    Transform2D xf = xf0;
    if (Gui* g = gui()) {
        g->ensure_layout();
        if (g->relaid_since_frame()) xf = global_transform();
    }
    // Clip to every clipping ancestor, outermost first. Each clip is given in that
    // ancestor's own units, under the transform the renderer would use for it.
    std::vector<const Control*> clips;
    for (const Node* n = parent(); n; n = n->parent()) {
        auto* ci = canvas_item_cast(n);
        // A node that is not a canvas item ends the search, so clips further up do not apply.
        if (!ci) break;
        if (const Control* c = ci->as_control(); c && c->clip_contents_) clips.push_back(c);
    }
    if (clips.empty()) {
        draw_control(rc, xf, draw_modulate());
        return;
    }
    Transform2D mine_inv = global_transform().inverse();
    // The list was gathered from the nearest ancestor outward, so it is walked backwards to push
    // the outermost first.
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) {
        const Control* c = *it;
        // Goes from the ancestor's units to the canvas, into this control's units, then through
        // xf. With plain shifts, a control at 300, its ancestor at 100 and xf at 310, the clip
        // lands at 310 - 300 + 100 = 110, moved by the same 10 as the control.
        rc.push_clip_rect(c->clip_rect(), xf * (mine_inv * c->global_transform()));
    }
    draw_control(rc, xf, draw_modulate());
    // One pop for each push, so the renderer's clip stack is left as it was found.
    for (size_t i = 0; i < clips.size(); ++i) rc.pop_clip_rect();
}

}  // namespace gf
