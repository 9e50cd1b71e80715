#include "engine/scene/Area2D.h"

#include <algorithm>
#include <map>

#include "engine/input/Input.h"
#include "engine/scene/SceneTree.h"

namespace gf {

// The areas of one tree, in registration order.
struct AreaWorld {
    std::vector<Weak<Area2D>> areas;
    Vec2 last_pointer{-1e9, -1e9};
};

namespace {
std::map<SceneTree*, AreaWorld>& worlds() {
    static std::map<SceneTree*, AreaWorld> w;
    return w;
}

struct GlobalShape {
    bool circle = false;
    Vec2 center;
    double radius = 0;
    std::vector<Vec2> pts;
    Rect2 aabb;
};

int layer_of(const Node* n) {
    for (const Node* p = n; p; p = p->parent())
        if (auto* l = canvas_layer_cast(p)) return l->layer();
    return 0;
}

std::vector<GlobalShape> global_shapes(const Area2D& a) {
    std::vector<GlobalShape> out;
    for (auto& c : a.children()) {
        auto* cs = dynamic_cast<CollisionShape2D*>(c.get());
        if (!cs || cs->disabled()) continue;
        Transform2D xf = cs->global_transform();
        const Shape2D& s = cs->shape();
        GlobalShape g;
        if (s.kind == Shape2D::Kind::CIRCLE) {
            g.circle = true;
            g.center = xf.origin();
            Vec2 sc = xf.scale();
            g.radius = s.radius * (std::abs(sc.x) + std::abs(sc.y)) * 0.5;
            g.aabb = {g.center.x - g.radius, g.center.y - g.radius, 2 * g.radius, 2 * g.radius};
        } else {
            std::vector<Vec2> local = s.points;
            if (s.kind == Shape2D::Kind::RECT)
                local = {{-s.extents.x, -s.extents.y}, {s.extents.x, -s.extents.y}, {s.extents.x, s.extents.y}, {-s.extents.x, s.extents.y}};
            if (local.empty()) continue;
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (auto& p : local) {
                Vec2 q = xf.apply(p);
                g.pts.push_back(q);
                x0 = std::min(x0, q.x); y0 = std::min(y0, q.y); x1 = std::max(x1, q.x); y1 = std::max(y1, q.y);
            }
            g.aabb = {x0, y0, x1 - x0, y1 - y0};
        }
        out.push_back(std::move(g));
    }
    return out;
}

bool point_in_poly(const std::vector<Vec2>& pts, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}

bool point_in(const GlobalShape& g, Vec2 p) {
    if (g.circle) return (p - g.center).length_squared() <= g.radius * g.radius;
    return point_in_poly(g.pts, p);
}

double seg_dist2(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    double l2 = ab.length_squared();
    double t = l2 > 0 ? std::clamp((p - a).dot(ab) / l2, 0.0, 1.0) : 0.0;
    return (a + ab * t - p).length_squared();
}

bool segs_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    auto cross = [](Vec2 o, Vec2 p, Vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool shapes_overlap(const GlobalShape& a, const GlobalShape& b) {
    Rect2 ea = a.aabb, eb = b.aabb;
    // Touching boxes count: closed intervals.
    if (ea.pos.x > eb.pos.x + eb.size.x || eb.pos.x > ea.pos.x + ea.size.x || ea.pos.y > eb.pos.y + eb.size.y ||
        eb.pos.y > ea.pos.y + ea.size.y)
        return false;
    if (a.circle && b.circle) {
        double r = a.radius + b.radius;
        return (a.center - b.center).length_squared() <= r * r;
    }
    if (a.circle || b.circle) {
        const GlobalShape& c = a.circle ? a : b;
        const GlobalShape& p = a.circle ? b : a;
        if (point_in_poly(p.pts, c.center)) return true;
        for (size_t i = 0; i < p.pts.size(); ++i)
            if (seg_dist2(c.center, p.pts[i], p.pts[(i + 1) % p.pts.size()]) <= c.radius * c.radius) return true;
        return false;
    }
    if (point_in_poly(a.pts, b.pts[0]) || point_in_poly(b.pts, a.pts[0])) return true;
    for (size_t i = 0; i < a.pts.size(); ++i)
        for (size_t j = 0; j < b.pts.size(); ++j)
            if (segs_cross(a.pts[i], a.pts[(i + 1) % a.pts.size()], b.pts[j], b.pts[(j + 1) % b.pts.size()])) return true;
    return false;
}

bool active(const Area2D* a) { return a && a->is_inside_tree() && !a->is_being_removed(); }

}  // namespace

Area2D::Area2D() = default;
Area2D::~Area2D() = default;

void Area2D::bind(Binder<Area2D>& b) {
    b.prop("monitoring", &Area2D::monitoring, &Area2D::set_monitoring);
    b.prop("monitorable", &Area2D::monitorable, &Area2D::set_monitorable);
    b.prop("input_pickable", &Area2D::input_pickable, &Area2D::set_input_pickable);
}

void Area2D::set_monitoring(bool v) {
    if (monitoring_ == v) return;
    monitoring_ = v;
    if (!v) {
        auto was = current_;
        current_.clear();
        for (Area2D* o : was) {
            if (o->is_body()) body_exited.emit(o);
            else area_exited.emit(o);
        }
    }
}

CollisionShape2D* Area2D::add_shape(const Shape2D& s, Vec2 offset) {
    auto cs = std::make_unique<CollisionShape2D>(s);
    cs->set_name("CollisionShape2D");
    cs->set_position(offset);
    return add_child(std::move(cs));
}

bool Area2D::contains_point(Vec2 p) const {
    for (auto& g : global_shapes(*this))
        if (point_in(g, p)) return true;
    return false;
}

bool Area2D::overlaps(const Area2D& other) const {
    auto mine = global_shapes(*this);
    auto theirs = global_shapes(other);
    for (auto& a : mine)
        for (auto& b : theirs)
            if (shapes_overlap(a, b)) return true;
    return false;
}

std::vector<Area2D*> Area2D::overlapping() const { return {current_.begin(), current_.end()}; }

void Area2D::install(SceneTree& tree) {
    if (worlds().count(&tree)) return;
    worlds()[&tree];
    SceneTree* t = &tree;
    tree.add_frame_hook([t](double) { Area2D::step_overlaps(*t); });
    tree.add_input_stage(200, [t](InputEvent& ev) { return Area2D::pick_input(*t, ev); });
    tree.add_teardown([t] { worlds().erase(t); });
}

void Area2D::_enter_tree() {
    Node2D::_enter_tree();
    install(*tree());
    worlds()[tree()].areas.emplace_back(this);
}

void Area2D::_exit_tree() {
    auto it = worlds().find(tree());
    if (it != worlds().end()) {
        auto& list = it->second.areas;
        std::erase_if(list, [this](const Weak<Area2D>& w) { return !w.alive() || w.get() == this; });
        for (auto& w : list) {
            Area2D* o = w.get();
            if (o && o->current_.erase(this)) {
                if (is_body_) o->body_exited.emit(this);
                else o->area_exited.emit(this);
            }
        }
    }
    current_.clear();
    mouse_over_ = false;
    Node2D::_exit_tree();
}

void Area2D::step_overlaps(SceneTree& tree) {
    auto it = worlds().find(&tree);
    if (it == worlds().end()) return;
    std::vector<Weak<Area2D>> list = it->second.areas;

    // Broad phase: boxes sorted by their left edge; only boxes that meet in x are tested.
    struct Entry { Area2D* area; std::vector<GlobalShape> shapes; Rect2 box; };
    std::vector<Entry> entries;
    entries.reserve(list.size());
    for (auto& w : list) {
        Area2D* a = w.get();
        if (!active(a)) continue;
        Entry e{a, global_shapes(*a), {}};
        if (!e.shapes.empty()) {
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (auto& g : e.shapes) {
                x0 = std::min(x0, g.aabb.pos.x); y0 = std::min(y0, g.aabb.pos.y);
                x1 = std::max(x1, g.aabb.end().x); y1 = std::max(y1, g.aabb.end().y);
            }
            e.box = {x0, y0, x1 - x0, y1 - y0};
        }
        entries.push_back(std::move(e));
    }
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return entries[x].box.pos.x < entries[y].box.pos.x; });

    auto watches = [](const Area2D* a, const Area2D* b) {
        return a->monitoring_ && b->monitorable_ && (a->mask_ & b->layer_) != 0;
    };
    std::map<Area2D*, std::set<Area2D*>> now;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        Entry& ea = entries[order[oi]];
        if (ea.shapes.empty()) continue;
        for (size_t oj = oi + 1; oj < order.size(); ++oj) {
            Entry& eb = entries[order[oj]];
            if (eb.box.pos.x > ea.box.end().x) break;
            if (eb.shapes.empty()) continue;
            bool ab = watches(ea.area, eb.area), ba = watches(eb.area, ea.area);
            if (!ab && !ba) continue;
            if (ea.box.pos.y > eb.box.end().y || eb.box.pos.y > ea.box.end().y) continue;
            bool hit = false;
            for (auto& sa : ea.shapes) {
                for (auto& sb : eb.shapes)
                    if (shapes_overlap(sa, sb)) { hit = true; break; }
                if (hit) break;
            }
            if (!hit) continue;
            if (ab) now[ea.area].insert(eb.area);
            if (ba) now[eb.area].insert(ea.area);
        }
    }

    struct Change { Weak<Area2D> watcher, other; bool entered; };
    std::vector<Change> changes;
    for (auto& e : entries) {
        Area2D* a = e.area;
        if (!a->monitoring_) continue;
        std::set<Area2D*>& cur = now[a];
        for (Area2D* b : cur)
            if (!a->current_.count(b)) changes.push_back({a, b, true});
        for (Area2D* b : a->current_)
            if (!cur.count(b)) changes.push_back({a, b, false});
        a->current_ = std::move(cur);
    }
    // The pointer's hover state, also when the areas move under a still pointer.
    Vec2 p = Input::instance().mouse_position();
    std::vector<std::pair<Weak<Area2D>, bool>> hover_changes;
    for (auto& e : entries) {
        Area2D* a = e.area;
        bool over = false;
        if (a->pickable_ && e.box.has_point(p) && a->is_visible_in_tree())
            for (auto& g : e.shapes)
                if (point_in(g, p)) { over = true; break; }
        if (over != a->mouse_over_) {
            a->mouse_over_ = over;
            hover_changes.push_back({a, over});
        }
    }
    for (auto& w : list) {
        Area2D* a = w.get();
        if (a && a->mouse_over_ && !active(a)) {
            a->mouse_over_ = false;
            hover_changes.push_back({a, false});
        }
    }
    // Signals go out after the whole pass, so handlers see a settled state.
    for (auto& c : changes) {
        Area2D* a = c.watcher.get();
        Area2D* b = c.other.get();
        if (!a || !b) continue;
        if (c.entered) {
            if (b->is_body_) a->body_entered.emit(b);
            else a->area_entered.emit(b);
        } else {
            if (b->is_body_) a->body_exited.emit(b);
            else a->area_exited.emit(b);
        }
    }
    for (auto& [w, over] : hover_changes) {
        if (Area2D* a = w.get()) {
            if (over) a->mouse_entered.emit();
            else a->mouse_exited.emit();
        }
    }
}

bool Area2D::pick_input(SceneTree& tree, InputEvent& ev) {
    if (!ev.is_mouse_button()) return false;
    // Every pickable area under the pointer, topmost first.
    struct Hit { Weak<Area2D> area; int layer, z; size_t order; };
    std::vector<Hit> hits;
    size_t order = 0;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* a = dynamic_cast<Area2D*>(n)) {
            if (active(a) && a->pickable_ && a->is_visible_in_tree() && a->contains_point(ev.position))
                hits.push_back({a, layer_of(a), a->absolute_z(), order});
        }
        ++order;
        for (auto& c : n->children()) walk(c.get());
    };
    walk(tree.root());
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        if (x.layer != y.layer) return x.layer > y.layer;
        if (x.z != y.z) return x.z > y.z;
        return x.order > y.order;
    });
    for (auto& h : hits) {
        Area2D* a = h.area.get();
        if (!a) continue;
        a->input_event.emit(ev);
        if (tree.is_input_handled()) return true;
    }
    return false;
}

}  // namespace gf
