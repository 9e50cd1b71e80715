#pragma once
// Overlap areas: shapes attached to the canvas that report the pointer entering,
// leaving and clicking them, and other areas and bodies entering and leaving them.
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/input/InputEvent.h"
#include "engine/core/Signal.h"

namespace gf {

class SceneTree;

// A shape in the local space of its CollisionShape2D node.
struct Shape2D {
    enum class Kind { RECT, CIRCLE, POLYGON } kind = Kind::RECT;
    Vec2 extents{10, 10};         // half size of a rectangle centred on the node
    double radius = 10;           // circle
    std::vector<Vec2> points;     // polygon, in order
    static Shape2D rect(Vec2 size) { Shape2D s; s.kind = Kind::RECT; s.extents = size * 0.5; return s; }
    static Shape2D circle(double r) { Shape2D s; s.kind = Kind::CIRCLE; s.radius = r; return s; }
    static Shape2D polygon(std::vector<Vec2> pts) { Shape2D s; s.kind = Kind::POLYGON; s.points = std::move(pts); return s; }
};

// A shape placed (and scaled) by its node's transform; a child of an Area2D.
class Area2D;

class CollisionShape2D : public Node2D {
    GF_CLASS(CollisionShape2D, Node2D)
public:
    CollisionShape2D() = default;
    explicit CollisionShape2D(Shape2D s) : shape_(std::move(s)) {}
    const Shape2D& shape() const { return shape_; }
    void set_shape(Shape2D s);
    bool disabled() const { return disabled_; }
    void set_disabled(bool d);

    void _enter_tree() override;
    void _exit_tree() override;

protected:
    void _global_transform_dirtied() override;

private:
    Shape2D shape_;
    bool disabled_ = false;
    Area2D* area_ = nullptr;  // the parent area while in the tree
};

// A shape in canvas coordinates: a circle or the corners of a polygon, and its box.
struct WorldShape {
    bool circle = false;
    Vec2 center;
    double radius = 0;
    std::vector<Vec2> pts;
    Rect2 aabb;
};

// An area (or, with is_body, a body that other areas detect).
class Area2D : public Node2D {
    GF_CLASS(Area2D, Node2D)
public:
    Area2D();
    ~Area2D() override;
    static void bind(Binder<Area2D>& b);

    // Watches other areas and bodies.
    bool monitoring() const { return monitoring_; }
    void set_monitoring(bool v);
    // Can be seen by other areas.
    bool monitorable() const { return monitorable_; }
    void set_monitorable(bool v) { monitorable_ = v; }
    // Reports the pointer.
    bool input_pickable() const { return pickable_; }
    void set_input_pickable(bool v) { pickable_ = v; }
    // A body is reported to others through body_entered / body_exited.
    bool is_body() const { return is_body_; }
    void set_is_body(bool v) { is_body_ = v; }
    uint32_t collision_layer() const { return layer_; }
    void set_collision_layer(uint32_t l) { layer_ = l; }
    uint32_t collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t m) { mask_ = m; }
    // For the pointer alone: watches no area, and no area sees it.
    void set_pointer_only() {
        set_monitoring(false);
        set_monitorable(false);
        set_collision_layer(0);
        set_collision_mask(0);
    }

    // Adds a CollisionShape2D child holding the shape.
    CollisionShape2D* add_shape(const Shape2D& s, Vec2 offset = {});
    // Whether the point (canvas coordinates) lies in any enabled shape.
    bool contains_point(Vec2 canvas_point) const;
    bool overlaps(const Area2D& other) const;
    bool overlaps_area(const Area2D* other) const;
    std::vector<Area2D*> overlapping() const;

    Signal<Area2D*> area_entered, area_exited;
    Signal<Area2D*> body_entered, body_exited;
    Signal<> mouse_entered, mouse_exited;
    // A pointer event over the area; call the tree's set_input_as_handled to stop it.
    Signal<InputEvent&> input_event;

    void _enter_tree() override;
    void _exit_tree() override;

    // Called by the physics step.
    static void step_overlaps(SceneTree& tree);
    // The world picking stage of input.
    static bool pick_input(SceneTree& tree, InputEvent& ev);
    // Makes sure a tree runs the overlap step and the picking (done once per tree).
    static void install(SceneTree& tree);

private:
    friend struct AreaWorld;
    friend class CollisionShape2D;
    // The enabled shapes in canvas coordinates and the box around them, made again only after a
    // shape moved, changed or came or went.
    const std::vector<WorldShape>& world_shapes() const;
    void update_world_shapes() const;
    bool monitoring_ = true, monitorable_ = true, pickable_ = true, is_body_ = false;
    uint32_t layer_ = 1, mask_ = 1;
    std::vector<Area2D*> current_;  // what it overlaps now, sorted by address
    std::vector<Area2D*> next_;     // what the running overlap pass found
    std::vector<CollisionShape2D*> shapes_;  // the shape children in the tree
    mutable std::vector<WorldShape> world_;
    mutable Rect2 box_;
    mutable bool world_dirty_ = true;
    bool mouse_over_ = false;
    // Where the overlap pass's sorted list held it last frame (none when it took no part), so
    // the next frame starts from nearly sorted order.
    uint32_t sweep_slot_ = ~0u;
};

}  // namespace gf
