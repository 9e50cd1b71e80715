#pragma once
// Everything that draws: a 2D transform chain, visibility, colour modulation,
// drawing order (z) and a material of named parameters the renderer honours.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace gf {

class RenderContext;
class Control;
class Node;

// Forgets the cached global transforms of n and of the canvas items below it (called when it
// moved or changed parent).
void invalidate_canvas_transforms(Node* n);

// Grows whenever something on the canvas may have moved, appeared, vanished or changed order;
// what the pointer is over only needs finding again after it grew.
inline uint64_t g_canvas_generation = 1;
inline uint64_t canvas_generation() { return g_canvas_generation; }
inline void canvas_changed() { ++g_canvas_generation; }
// How far an item's drawing may reach beyond its local_bounds() (shadows, outlines, glow), in its own units.
inline constexpr double DRAW_MARGIN = 32;
// Grows whenever a canvas item or layer is shown.
inline uint64_t g_canvas_shown_generation = 1;
inline uint64_t canvas_shown_generation() { return g_canvas_shown_generation; }

// An affine 2D transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Transform2D make(Vec2 pos, double rotation, Vec2 scale) {
        // No turn: cos is 1 and sin is the (signed) zero itself, without calling them.
        if (rotation == 0) return {scale.x, rotation * scale.x, -rotation * scale.y, scale.y, pos.x, pos.y};
        return make_turned(pos, rotation, scale);
    }
    // this after o
    Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_basis(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The axis-aligned box around the transformed rectangle.
    Rect2 apply_box(const Rect2& r) const;
    Transform2D inverse() const;
    Vec2 origin() const { return {tx, ty}; }
    double rotation() const;
    Vec2 scale() const;

private:
    static Transform2D make_turned(Vec2 pos, double rotation, Vec2 scale);
};

// Named parameters read by the renderer when drawing textures. Which name asks for
// which drawing effect is registered by the application (MaterialTable in
// engine/render/MaterialPasses.h); names it did not register are ignored.
struct Material {
    std::map<std::string, json> params;
    bool flag(const std::string& n) const;
};

class CanvasItem : public Node {
    GF_CLASS(CanvasItem, Node)
public:
    CanvasItem();
    ~CanvasItem() override;
    static void bind(Binder<CanvasItem>& b);

    bool visible() const { return visible_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible and every canvas ancestor (up to the layer) visible too.
    bool is_visible_in_tree() const;

    const Color& modulate() const { return modulate_; }
    void set_modulate(const Color& c) { modulate_ = c; }
    const Color& self_modulate() const { return self_modulate_; }
    void set_self_modulate(const Color& c) { self_modulate_ = c; }
    // Product of the modulate colours from the layer down to this item (self_modulate included).
    Color final_modulate() const;

    int z_index() const { return z_index_; }
    void set_z_index(int z) { z_index_ = z; canvas_changed(); }
    bool z_as_relative() const { return z_relative_; }
    void set_z_as_relative(bool v) { z_relative_ = v; canvas_changed(); }
    int absolute_z() const;
    // Drawing order among siblings, lower first (an item without a key counts as 0); equal keys
    // keep the tree order. Layers and z still come first; the tree order itself is unchanged.
    double z_order_key() const { return z_key_; }
    bool has_z_order_key() const { return has_z_key_; }
    void set_z_order_key(double k) { z_key_ = k; has_z_key_ = true; canvas_changed(); }

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void set_shader_param(const std::string& n, const json& v);
    json get_shader_param(const std::string& n) const;
    // Children take the parent's material when they have none of their own.
    void set_use_parent_material(bool v) { use_parent_material_ = v; }
    const Material& effective_material() const;

    CanvasItem* as_canvas_item() override { return this; }
    const CanvasItem* as_canvas_item() const override { return this; }
    // Cheap checked casts for the interface's walks.
    virtual Control* as_control() { return nullptr; }
    virtual const Control* as_control() const { return nullptr; }

    // Transform relative to the parent canvas item.
    virtual Transform2D local_transform() const { return {}; }
    // Transform to the canvas (or the layer) through every canvas ancestor; kept until this item
    // or one above it moves.
    Transform2D global_transform() const { return xf_dirty_ ? update_global_transform() : global_xf_; }
    // To be called by a class whose local_transform() changed (Node2D and Control setters do).
    void transform_changed() { invalidate_canvas_transforms(this); }

    // Draws this item only (not its children), in local coordinates under `xf`.
    virtual void _draw(RenderContext& /*rc*/, const Transform2D& /*xf*/) {}
    // A bounding box in local coordinates for culling and picking; empty when unknown.
    virtual Rect2 local_bounds() const { return {}; }
    // Where the renderer puts the item within its layer: ordinary items, then screen tints, then lights.
    enum class DrawPass { ITEMS = 0, TINTS = 1, LIGHTS = 2 };
    virtual DrawPass draw_pass() const { return DrawPass::ITEMS; }
    // Whether the renderer may leave the item out when its bounds are off the canvas or outside its
    // clip; off for items whose drawing reaches beyond their bounds.
    virtual bool cullable() const { return draw_pass() == DrawPass::ITEMS; }
    // How many interface controls are in the tree below this item: walks that look only for
    // controls (pointer hits) skip the subtrees without any.
    uint32_t controls_below() const { return controls_below_; }

    void _enter_tree() override;
    void _exit_tree() override;
    void _child_order_changed() override { canvas_changed(); }

protected:
    // A Node2D: its local transform is read without a virtual call.
    bool node2d_ = false;
    // Called when the global transform stopped being known (this item or one above it moved).
    virtual void _global_transform_dirtied() {}
    // Called after the item was shown or hidden (its own flag, not an ancestor's).
    virtual void _visibility_changed() {}
    // Called when a child canvas item entered, left, or was shown or hidden.
    virtual void _canvas_child_changed() {}

private:
    // Works the global transform out again from the parent's and caches it.
    Transform2D update_global_transform() const;
    // Counts this control in (+1) or out (-1) of every canvas item above it.
    void count_control_above(int change);
    friend void invalidate_canvas_transforms(Node* n);
    // The cached global transform; while dirty (xf_dirty_), so is every canvas item below (up to a layer).
    mutable Transform2D global_xf_;
    bool visible_ = true;
    uint32_t controls_below_ = 0;
    Color modulate_{1, 1, 1, 1};
    Color self_modulate_{1, 1, 1, 1};
    int z_index_ = 0;
    bool z_relative_ = true;
    double z_key_ = 0;
    bool has_z_key_ = false;
    bool use_parent_material_ = false;
    Material material_;
};

// A canvas item with a position, rotation and scale.
class Node2D : public CanvasItem {
    GF_CLASS(Node2D, CanvasItem)
public:
    Node2D() { node2d_ = true; }
    static void bind(Binder<Node2D>& b);

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; canvas_changed(); transform_changed(); }
    double rotation() const { return rotation_; }
    void set_rotation(double r) { rotation_ = r; canvas_changed(); transform_changed(); }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; canvas_changed(); transform_changed(); }
    Vec2 global_position() const { return global_transform().origin(); }
    void set_global_position(Vec2 p);

    Transform2D local_transform() const final { return Transform2D::make(position_, rotation_, scale_); }

private:
    Vec2 position_;
    double rotation_ = 0;
    Vec2 scale_{1, 1};
};

// A layer drawn above the layers of lower number; its items ignore other layers' z.
class CanvasLayer : public Node {
    GF_CLASS(CanvasLayer, Node)
public:
    CanvasLayer() { canvas_kind_ = 2; }
    explicit CanvasLayer(int layer) : layer_(layer) { canvas_kind_ = 2; }
    static void bind(Binder<CanvasLayer>& b);
    CanvasLayer* as_canvas_layer() override { return this; }
    const CanvasLayer* as_canvas_layer() const override { return this; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; canvas_changed(); }
    bool visible() const { return visible_; }
    void set_visible(bool v);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o);
    void _child_order_changed() override { canvas_changed(); }

private:
    int layer_ = 1;
    bool visible_ = true;
    Vec2 offset_;
};

inline CanvasItem* canvas_item_cast(Node* n) { return n && n->is_canvas_item() ? static_cast<CanvasItem*>(n) : nullptr; }
inline const CanvasItem* canvas_item_cast(const Node* n) {
    return n && n->is_canvas_item() ? static_cast<const CanvasItem*>(n) : nullptr;
}
inline CanvasLayer* canvas_layer_cast(Node* n) { return n && n->is_canvas_layer() ? static_cast<CanvasLayer*>(n) : nullptr; }
inline const CanvasLayer* canvas_layer_cast(const Node* n) {
    return n && n->is_canvas_layer() ? static_cast<const CanvasLayer*>(n) : nullptr;
}

}  // namespace gf
