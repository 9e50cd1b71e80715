/*
 * Works out where canvas items stand, what tint and drawing order they get, and whether they show,
 * by combining each item with the nodes above it. Moving an item marks its cached global transform
 * and those below it as dirty; the next read rebuilds the cache from the nearest canvas item or
 * layer above. The one rule behind this is that everything canvas below a dirty item, up to a
 * layer, is dirty too, so marking can stop early. Visibility, modulate and z are not cached here
 * but walked upwards on each call.
 */
#include "engine/scene/CanvasItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Binder.h"

namespace gf {

Transform2D Transform2D::make_turned(Vec2 pos, double rotation, Vec2 scale) {
    double cr = std::cos(rotation), sr = std::sin(rotation);
    // The first two numbers are where the x axis lands, the next two the y axis. A quarter turn
    // with scale (2, 3) sends (1, 0) to (0, 2) and (0, 1) to (-3, 0).
    return {cr * scale.x, sr * scale.x, -sr * scale.y, cr * scale.y, pos.x, pos.y};
}

Rect2 Transform2D::apply_box(const Rect2& r) const {
    if (b == 0 && c == 0) {  // no rotation: two corners say it all
        double x0 = a * r.pos.x + tx, x1 = a * (r.pos.x + r.size.x) + tx;
        double y0 = d * r.pos.y + ty, y1 = d * (r.pos.y + r.size.y) + ty;
        // A negative scale swaps the corners, hence min and abs: a = -2 over x from 0 to 5 gives 0
        // and -10, so the box starts at -10 and is 10 wide.
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    const Vec2 p[4] = {apply(r.pos), apply({r.end().x, r.pos.y}), apply(r.end()), apply({r.pos.x, r.end().y})};
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo, hi - lo};
}

Transform2D Transform2D::inverse() const {
    double det = a * d - b * c;
    // A zero scale flattens the plane and cannot be undone; the identity comes back instead of a
    // division by zero.
    if (det == 0) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

double Transform2D::rotation() const { return std::atan2(b, a); }
Vec2 Transform2D::scale() const {
    double det = a * d - b * c;
    double sx = std::sqrt(a * a + b * b);
    // The sign of a mirror always ends up in y, because sx is a length. An unrotated scale of (-1,
    // 1) reads back as a half turn with scale (1, -1), which is the same transform.
    return {sx, sx > 0 ? det / sx : 0};
}

bool Material::flag(const std::string& n) const {
    auto it = params.find(n);
    if (it == params.end()) return false;
    if (it->second.is_boolean()) return it->second.get<bool>();
    if (it->second.is_number()) return it->second.get<double>() != 0;
    // A parameter that is neither boolean nor number, such as a string, counts as off.
    return false;
}

void CanvasItem::bind(Binder<CanvasItem>& b) {
    b.prop("visible", &CanvasItem::visible, &CanvasItem::set_visible);
    b.prop("modulate", &CanvasItem::modulate, &CanvasItem::set_modulate);
    b.prop("self_modulate", &CanvasItem::self_modulate, &CanvasItem::set_self_modulate);
    b.prop("z_index", &CanvasItem::z_index, &CanvasItem::set_z_index);
    b.getter("visible_in_tree", &CanvasItem::is_visible_in_tree);
    // Alpha of modulate alone, for fades.
    b.prop("modulate_a", [](const CanvasItem& c) { return c.modulate().a; },
           [](CanvasItem& c, double a) { Color m = c.modulate(); m.a = static_cast<float>(a); c.set_modulate(m); });
}

void CanvasItem::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    canvas_changed();
    if (v) ++g_canvas_shown_generation;
    _visibility_changed();
    // Only a direct canvas parent hears of it; a plain node in between does not pass it on.
    if (CanvasItem* p = canvas_item_cast(parent())) p->_canvas_child_changed();
}

void CanvasItem::count_control_above(int change) {
    // The walk runs to the root, past plain nodes and layers. Enter and exit must pair up, or
    // subtrees holding controls could be skipped by walks that rely on the count.
    for (Node* n = parent(); n; n = n->parent())
        if (CanvasItem* ci = canvas_item_cast(n)) {
            if (change > 0) ++ci->controls_below_;
            else if (ci->controls_below_ > 0) --ci->controls_below_;
        }
}

void CanvasItem::_enter_tree() {
    Node::_enter_tree();
    if (as_control()) count_control_above(+1);
    canvas_changed();
    if (CanvasItem* p = canvas_item_cast(parent())) p->_canvas_child_changed();
}

void CanvasItem::_exit_tree() {
    Node::_exit_tree();
    // The parent link still stands while exit handlers run, so this takes the control out of the
    // same ancestors that counted it on entering.
    if (as_control()) count_control_above(-1);
    canvas_changed();
    if (CanvasItem* p = canvas_item_cast(parent())) p->_canvas_child_changed();
}

bool CanvasItem::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* ci = canvas_item_cast(n)) {
            if (!ci->visible()) return false;
        } else if (auto* layer = canvas_layer_cast(n)) {
            // The layer has the last word: nothing above it can hide the item.
            return layer->visible();
        }
    }
    return true;
}

Color CanvasItem::final_modulate() const {
    // self_modulate counts for this item alone; ancestors contribute only their modulate.
    Color m = self_modulate_ * modulate_;
    for (const Node* n = parent(); n; n = n->parent()) {
        auto* ci = canvas_item_cast(n);
        if (!ci) break;
        m = m * ci->modulate();
    }
    return m;
}

int CanvasItem::absolute_z() const {
    int z = z_index_;
    if (!z_relative_) return z;
    for (const Node* n = parent(); n; n = n->parent()) {
        auto* ci = canvas_item_cast(n);
        if (!ci) break;
        z += ci->z_index();
        // An ancestor with absolute z still adds its own value but ends the sum: z 1 under an
        // absolute 5 under a 10 gives 6.
        if (!ci->z_as_relative()) break;
    }
    return z;
}

CanvasItem::CanvasItem() { canvas_kind_ = 1; }
CanvasItem::~CanvasItem() = default;

void CanvasItem::set_shader_param(const std::string& n, const json& v) { material_.params[n] = v; }

json CanvasItem::get_shader_param(const std::string& n) const {
    auto it = material_.params.find(n);
    return it == material_.params.end() ? json() : it->second;
}

const Material& CanvasItem::effective_material() const {
    const CanvasItem* c = this;
    // Climbs while each item defers to its parent. One that defers but has no canvas item directly
    // above falls back to its own material.
    while (c->use_parent_material_) {
        auto* p = canvas_item_cast(c->parent());
        if (!p) break;
        c = p;
    }
    return c->material_;
}

namespace {
// What the canvas items above `n` (up to its layer, through plain nodes) do to its local space.
Transform2D transform_above(const Node* n, Transform2D xf) {
    // Each ancestor is multiplied on the left, so the innermost transform applies first. The
    // caches are neither read nor filled here.
    for (n = n->parent(); n; n = n->parent()) {
        if (auto* ci = canvas_item_cast(n)) xf = ci->local_transform() * xf;
        else if (auto* layer = canvas_layer_cast(n)) {
            Transform2D off;
            off.tx = layer->offset().x;
            off.ty = layer->offset().y;
            return off * xf;
        }
    }
    return xf;
}
}  // namespace

Transform2D CanvasItem::update_global_transform() const {
    // The nearest canvas item above (through plain nodes) or the layer gives the rest of the chain.
    Transform2D xf = node2d_ ? static_cast<const Node2D*>(this)->Node2D::local_transform() : local_transform();
    for (const Node* n = parent(); n; n = n->parent()) {
        if (auto* ci = canvas_item_cast(n)) {
            // This may rebuild the ancestor's cache, and so on upwards. Everything above is
            // therefore clean before this item is marked clean, which keeps the dirty rule true.
            xf = ci->global_transform() * xf;
            break;
        }
        if (auto* layer = canvas_layer_cast(n)) {
            Transform2D off;
            off.tx = layer->offset().x;
            off.ty = layer->offset().y;
            xf = off * xf;
            break;
        }
    }
    global_xf_ = xf;
    xf_dirty_ = false;
    return global_xf_;
}

void invalidate_canvas_transforms(Node* n) {
    if (n->canvas_kind_ == 1) {
        // Dirty already: so is everything below it.
        if (n->xf_dirty_) return;
        // The flag goes up before the hook, so a hook asking for the transform gets a fresh one
        // and not the old cache.
        n->xf_dirty_ = true;
        static_cast<CanvasItem*>(n)->_global_transform_dirtied();
    } else if (n->canvas_kind_ == 2) {
        return;  // what is below a layer starts from the layer
    }
    for (auto& owned : n->children_) {
        Node* c = owned.get();
        // Left out without a call: an item dirty already, a layer, and a plain node without children.
        if (c->canvas_kind_ == 1 ? c->xf_dirty_ : c->canvas_kind_ == 2 || c->children_.empty()) continue;
        invalidate_canvas_transforms(c);
    }
}

void Node2D::bind(Binder<Node2D>& b) {
    b.prop("position", &Node2D::position, &Node2D::set_position);
    b.prop("rotation", &Node2D::rotation, &Node2D::set_rotation);
    b.prop("scale", &Node2D::scale, &Node2D::set_scale);
    b.prop("global_position", &Node2D::global_position, &Node2D::set_global_position);
    b.prop("x", [](const Node2D& n) { return n.position().x; }, [](Node2D& n, double x) { n.set_position({x, n.position().y}); });
    b.prop("y", [](const Node2D& n) { return n.position().y; }, [](Node2D& n, double y) { n.set_position({n.position().x, y}); });
}

// Undoes what lies above the node to find the local position. Under a parent at (100, 0) with
// scale 2, the point (120, 10) becomes position (10, 5).
void Node2D::set_global_position(Vec2 p) {
    // The same chain global_transform() reads: plain nodes in between and the layer's offset count.
    set_position(transform_above(this, Transform2D{}).inverse().apply(p));
}

void CanvasLayer::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    canvas_changed();
    if (v) ++g_canvas_shown_generation;
}

void CanvasLayer::set_offset(Vec2 o) {
    offset_ = o;
    canvas_changed();
    // The children are invalidated one by one because the call returns at once when given a layer.
    for (auto& c : children()) invalidate_canvas_transforms(c.get());
}

void CanvasLayer::bind(Binder<CanvasLayer>& b) {
    b.prop("layer", &CanvasLayer::layer, &CanvasLayer::set_layer);
    b.prop("visible", &CanvasLayer::visible, &CanvasLayer::set_visible);
}

}  // namespace gf
