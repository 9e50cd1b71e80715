#include "engine/scene/Area2D.h"

#include <algorithm>
#include <map>

#include "engine/core/Binder.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneTree.h"

namespace gf {

// The areas of one tree, in registration order (an area leaves the list when it leaves the
// tree), and the working lists of the overlap pass, kept from frame to frame for their capacity.
struct AreaWorld {
    std::vector<Area2D*> areas;
    Vec2 last_pointer{-1e9, -1e9};
    // An area that takes part in the pair tests: its box and what it watches and shows.
    struct Entry {
        Area2D* area;
        Rect2 box;
        uint32_t watches;  // its mask while monitoring
        uint32_t shows;    // its layer while monitorable
    };
    std::vector<Area2D*> live;     // the areas in the tree and not being removed, in order
    std::vector<Entry> sweep;      // those with shapes that may meet another, by kind and left edge
    std::vector<Entry> placed;     // working lists of the pass: the entries at last frame's places,
    std::vector<Entry> fresh;      // and those that had none
    // A run of sweep entries that watch and show the same layers.
    struct Group {
        uint32_t watches, shows;
        size_t begin, end;
        double widest;  // the widest box of the group
    };
    std::vector<Group> groups;
    struct Change { Weak<Area2D> watcher, other; bool entered; };
    std::vector<Change> changes;
    std::vector<std::pair<Weak<Area2D>, bool>> hovers;
};

namespace {
std::map<SceneTree*, AreaWorld>& worlds() {
    static std::map<SceneTree*, AreaWorld> w;
    return w;
}

using GlobalShape = WorldShape;

int layer_of(const Node* n) {
    for (const Node* p = n; p; p = p->parent())
        if (auto* l = canvas_layer_cast(p)) return l->layer();
    return 0;
}

// Puts the enabled shape children of a into out, reusing its entries.
void fill_shapes(const std::vector<CollisionShape2D*>& shapes, std::vector<WorldShape>& out) {
    size_t n = 0;
    for (CollisionShape2D* cs : shapes) {
        if (cs->disabled()) continue;
        const Shape2D& s = cs->shape();
        if (s.kind == Shape2D::Kind::POLYGON && s.points.empty()) continue;
        if (n == out.size()) out.emplace_back();
        WorldShape& g = out[n++];
        const Transform2D xf = cs->global_transform();
        if (s.kind == Shape2D::Kind::CIRCLE) {
            g.pts.clear();
            g.circle = true;
            g.center = xf.origin();
            Vec2 sc = xf.scale();
            g.radius = s.radius * (std::abs(sc.x) + std::abs(sc.y)) * 0.5;
            g.aabb = {g.center.x - g.radius, g.center.y - g.radius, 2 * g.radius, 2 * g.radius};
            continue;
        }
        g.circle = false;
        g.center = {};
        g.radius = 0;
        Vec2* q;
        size_t count;
        if (s.kind == Shape2D::Kind::RECT) {
            g.pts.resize(4);
            q = g.pts.data();
            const Vec2 e = s.extents;
            q[0] = xf.apply({-e.x, -e.y});
            q[1] = xf.apply({e.x, -e.y});
            q[2] = xf.apply({e.x, e.y});
            q[3] = xf.apply({-e.x, e.y});
            count = 4;
        } else {
            count = s.points.size();
            g.pts.resize(count);
            q = g.pts.data();
            for (size_t i = 0; i < count; ++i) q[i] = xf.apply(s.points[i]);
        }
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (size_t i = 0; i < count; ++i) {
            x0 = std::min(x0, q[i].x); y0 = std::min(y0, q[i].y); x1 = std::max(x1, q[i].x); y1 = std::max(y1, q[i].y);
        }
        g.aabb = {x0, y0, x1 - x0, y1 - y0};
    }
    out.resize(n);
}

// The shape children of an area outside the tree (in the tree the area keeps the list itself).
std::vector<CollisionShape2D*> shape_children(const Area2D& a) {
    std::vector<CollisionShape2D*> out;
    for (auto& c : a.children())
        if (auto* cs = dynamic_cast<CollisionShape2D*>(c.get())) out.push_back(cs);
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

constexpr uint32_t NO_SLOT = ~0u;

bool sweep_before(const AreaWorld::Entry& x, const AreaWorld::Entry& y) {
    if (x.watches != y.watches) return x.watches < y.watches;
    if (x.shows != y.shows) return x.shows < y.shows;
    return x.box.pos.x < y.box.pos.x;
}

// Sorts the pass's list by kind and left edge: by insertion, as the list is nearly sorted
// already, unless that turns out to take many steps (many areas new or moved far).
void sort_sweep(std::vector<AreaWorld::Entry>& v) {
    const size_t n = v.size();
    size_t budget = 8 * n + 64;
    for (size_t i = 1; i < n; ++i) {
        if (!sweep_before(v[i], v[i - 1])) continue;
        const AreaWorld::Entry e = v[i];
        size_t j = i;
        for (; j > 0 && sweep_before(e, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = e;
        const size_t moved = i - j;
        if (moved > budget) {
            std::sort(v.begin(), v.end(), sweep_before);
            return;
        }
        budget -= moved;
    }
}

}  // namespace

Area2D::Area2D() = default;
Area2D::~Area2D() = default;

void CollisionShape2D::set_shape(Shape2D s) {
    shape_ = std::move(s);
    if (area_) area_->world_dirty_ = true;
}

void CollisionShape2D::set_disabled(bool d) {
    disabled_ = d;
    if (area_) area_->world_dirty_ = true;
}

void CollisionShape2D::_enter_tree() {
    Node2D::_enter_tree();
    area_ = dynamic_cast<Area2D*>(parent());
    if (area_) {
        area_->shapes_.push_back(this);
        area_->world_dirty_ = true;
    }
}

void CollisionShape2D::_exit_tree() {
    if (area_) {
        std::erase(area_->shapes_, this);
        area_->world_dirty_ = true;
        area_ = nullptr;
    }
    Node2D::_exit_tree();
}

void CollisionShape2D::_global_transform_dirtied() {
    Node2D::_global_transform_dirtied();
    if (area_) area_->world_dirty_ = true;
}

void Area2D::bind(Binder<Area2D>& b) {
    b.prop("monitoring", &Area2D::monitoring, &Area2D::set_monitoring);
    b.prop("monitorable", &Area2D::monitorable, &Area2D::set_monitorable);
    b.prop("input_pickable", &Area2D::input_pickable, &Area2D::set_input_pickable);
}

void Area2D::set_monitoring(bool v) {
    if (monitoring_ == v) return;
    monitoring_ = v;
    if (!v) {
        std::vector<Area2D*> was;
        was.swap(current_);
        for (Area2D* o : was) {
            if (o->is_body()) body_exited.emit(o);
            else area_exited.emit(o);
        }
        // The list keeps its room for when it watches again.
        if (current_.empty() && current_.capacity() < was.capacity()) {
            was.clear();
            current_.swap(was);
        }
    }
}

CollisionShape2D* Area2D::add_shape(const Shape2D& s, Vec2 offset) {
    auto cs = std::make_unique<CollisionShape2D>(s);
    cs->set_name("CollisionShape2D");
    cs->set_position(offset);
    return add_child(std::move(cs));
}

void Area2D::update_world_shapes() const {
    if (is_inside_tree()) {
        fill_shapes(shapes_, world_);
        world_dirty_ = false;
    } else {
        // Outside the tree nobody keeps the shape list: read the children every time.
        fill_shapes(shape_children(*this), world_);
        world_dirty_ = true;
    }
    if (world_.empty()) {
        box_ = {};
        return;
    }
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (auto& g : world_) {
        x0 = std::min(x0, g.aabb.pos.x); y0 = std::min(y0, g.aabb.pos.y);
        x1 = std::max(x1, g.aabb.end().x); y1 = std::max(y1, g.aabb.end().y);
    }
    box_ = {x0, y0, x1 - x0, y1 - y0};
}

const std::vector<WorldShape>& Area2D::world_shapes() const {
    if (world_dirty_) update_world_shapes();
    return world_;
}

bool Area2D::contains_point(Vec2 p) const {
    for (auto& g : world_shapes())
        if (point_in(g, p)) return true;
    return false;
}

bool Area2D::overlaps(const Area2D& other) const {
    // Copies: with both outside the tree the two lists could be one working buffer.
    const std::vector<WorldShape> mine = world_shapes();
    for (auto& a : mine)
        for (auto& b : other.world_shapes())
            if (shapes_overlap(a, b)) return true;
    return false;
}

bool Area2D::overlaps_area(const Area2D* other) const {
    return std::binary_search(current_.begin(), current_.end(), const_cast<Area2D*>(other));
}

std::vector<Area2D*> Area2D::overlapping() const { return current_; }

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
    worlds()[tree()].areas.push_back(this);
    world_dirty_ = true;
    // Room for a good many overlaps at once, so the frames after need not grow the lists.
    if (monitoring_ && current_.capacity() < 32) {
        current_.reserve(32);
        next_.reserve(32);
    }
}

void Area2D::_exit_tree() {
    auto it = worlds().find(tree());
    if (it != worlds().end()) {
        auto& list = it->second.areas;
        std::erase(list, this);
        // The watchers hear of it after the list is settled; a handler may remove more areas.
        std::vector<Weak<Area2D>> told;
        for (Area2D* o : list) {
            auto pos = std::lower_bound(o->current_.begin(), o->current_.end(), this);
            if (pos != o->current_.end() && *pos == this) {
                o->current_.erase(pos);
                told.emplace_back(o);
            }
        }
        for (auto& w : told) {
            Area2D* o = w.get();
            if (!o) continue;
            if (is_body_) o->body_exited.emit(this);
            else o->area_exited.emit(this);
        }
    }
    current_.clear();
    mouse_over_ = false;
    world_dirty_ = true;
    sweep_slot_ = NO_SLOT;
    Node2D::_exit_tree();
}

void Area2D::step_overlaps(SceneTree& tree) {
    auto it = worlds().find(&tree);
    if (it == worlds().end()) return;
    AreaWorld& w = it->second;

    w.live.clear();
    // The entries go where they stood in last frame's sorted list; the areas that took no part
    // then come after them. Areas move little from one frame to the next, so the list is then
    // nearly sorted and an insertion sort puts it right in a few steps.
    const size_t was = w.sweep.size();
    w.placed.assign(was, AreaWorld::Entry{nullptr, {}, 0, 0});
    w.fresh.clear();
    for (Area2D* a : w.areas) {
        const uint32_t slot = a->sweep_slot_;
        a->sweep_slot_ = NO_SLOT;
        if (!active(a)) continue;
        w.live.push_back(a);
        const uint32_t watches = a->monitoring_ ? a->mask_ : 0u;
        const uint32_t shows = a->monitorable_ ? a->layer_ : 0u;
        if (a->monitoring_) {
            a->next_.clear();
            // Room for a crowd from the start, so that lists rarely grow in the middle of play.
            if (a->next_.capacity() < 16) a->next_.reserve(16);
        }
        // An area that neither watches nor is seen by any layer takes no part in the pair tests.
        if (!watches && !shows) continue;
        if (a->world_shapes().empty()) continue;
        const AreaWorld::Entry e{a, a->box_, watches, shows};
        if (slot < was && !w.placed[slot].area) w.placed[slot] = e;
        else w.fresh.push_back(e);
    }
    w.sweep.clear();
    for (const AreaWorld::Entry& e : w.placed)
        if (e.area) w.sweep.push_back(e);
    w.sweep.insert(w.sweep.end(), w.fresh.begin(), w.fresh.end());
    // Broad phase. The entries are grouped by the layers they watch and show, so that only the
    // groups that see each other are paired up (a fish's food awareness meets the pellets, not
    // the other fish); within a pairing, boxes sorted by their left edge are tested only when
    // they meet in x.
    sort_sweep(w.sweep);
    for (size_t i = 0; i < w.sweep.size(); ++i) w.sweep[i].area->sweep_slot_ = static_cast<uint32_t>(i);
    w.groups.clear();
    for (size_t i = 0; i < w.sweep.size(); ++i) {
        const AreaWorld::Entry& e = w.sweep[i];
        if (w.groups.empty() || w.groups.back().watches != e.watches || w.groups.back().shows != e.shows)
            w.groups.push_back({e.watches, e.shows, i, i, 0.0});
        AreaWorld::Group& g = w.groups.back();
        g.end = i + 1;
        g.widest = std::max(g.widest, e.box.size.x);
    }
    auto test_pair = [](const AreaWorld::Entry& ea, const AreaWorld::Entry& eb, bool ab, bool ba) {
        if (ea.box.pos.y > eb.box.end().y || eb.box.pos.y > ea.box.end().y) return;
        bool hit = false;
        for (auto& sa : ea.area->world_) {
            for (auto& sb : eb.area->world_)
                if (shapes_overlap(sa, sb)) { hit = true; break; }
            if (hit) break;
        }
        if (!hit) return;
        if (ab) ea.area->next_.push_back(eb.area);
        if (ba) eb.area->next_.push_back(ea.area);
    };
    for (size_t gi = 0; gi < w.groups.size(); ++gi) {
        const AreaWorld::Group& g = w.groups[gi];
        // Within the group.
        if (g.watches & g.shows) {
            for (size_t i = g.begin; i < g.end; ++i) {
                const AreaWorld::Entry& ea = w.sweep[i];
                const double right = ea.box.end().x;
                for (size_t j = i + 1; j < g.end && w.sweep[j].box.pos.x <= right; ++j)
                    test_pair(ea, w.sweep[j], true, true);
            }
        }
        // With each later group it sees or that sees it.
        for (size_t hi = gi + 1; hi < w.groups.size(); ++hi) {
            const AreaWorld::Group& h = w.groups[hi];
            const bool ab = (g.watches & h.shows) != 0, ba = (h.watches & g.shows) != 0;
            if (!ab && !ba) continue;
            for (size_t i = g.begin; i < g.end; ++i) {
                const AreaWorld::Entry& ea = w.sweep[i];
                // The boxes of h that may reach ea start no further left than its widest box.
                const double from = ea.box.pos.x - h.widest - 1.0, right = ea.box.end().x;
                auto first = std::lower_bound(w.sweep.begin() + h.begin, w.sweep.begin() + h.end, from,
                                              [](const AreaWorld::Entry& e, double x) { return e.box.pos.x < x; });
                for (auto jt = first; jt != w.sweep.begin() + h.end && jt->box.pos.x <= right; ++jt) {
                    if (jt->box.end().x < ea.box.pos.x) continue;
                    test_pair(ea, *jt, ab, ba);
                }
            }
        }
    }

    w.changes.clear();
    if (w.changes.capacity() < 64) w.changes.reserve(64);  // room from the first frame on
    for (Area2D* a : w.live) {
        if (!a->monitoring_) continue;
        std::vector<Area2D*>& cur = a->next_;
        std::sort(cur.begin(), cur.end());
        // The two lists trade places every frame: both grow at once.
        if (a->current_.capacity() < cur.capacity()) a->current_.reserve(cur.capacity());
        const std::vector<Area2D*>& old = a->current_;
        if (cur != old) {
            // Both lists are sorted: what is new in cur, in its order, then what left, in old's order.
            for (size_t i = 0, j = 0; i < cur.size(); ++i) {
                while (j < old.size() && old[j] < cur[i]) ++j;
                if (j == old.size() || old[j] != cur[i]) w.changes.push_back({a, cur[i], true});
            }
            for (size_t j = 0, i = 0; j < old.size(); ++j) {
                while (i < cur.size() && cur[i] < old[j]) ++i;
                if (i == cur.size() || cur[i] != old[j]) w.changes.push_back({a, old[j], false});
            }
        }
        a->current_.swap(cur);
    }
    // The pointer's hover state, also when the areas move under a still pointer.
    Vec2 p = Input::instance().mouse_position();
    w.hovers.clear();
    if (w.hovers.capacity() < 8) w.hovers.reserve(8);  // room from the first frame on
    for (Area2D* a : w.live) {
        bool over = false;
        if (a->pickable_) {
            const auto& shapes = a->world_shapes();
            if (!shapes.empty() && a->box_.has_point(p) && a->is_visible_in_tree())
                for (auto& g : shapes)
                    if (point_in(g, p)) { over = true; break; }
        }
        if (over != a->mouse_over_) {
            a->mouse_over_ = over;
            w.hovers.push_back({a, over});
        }
    }
    for (Area2D* a : w.areas) {
        if (a->mouse_over_ && !active(a)) {
            a->mouse_over_ = false;
            w.hovers.push_back({a, false});
        }
    }
    if (w.changes.empty() && w.hovers.empty()) return;
    // Signals go out after the whole pass, so handlers see a settled state. Local lists: a
    // handler may add areas or remove them, or the tree may go.
    auto changes = std::move(w.changes);
    auto hovers = std::move(w.hovers);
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
    for (auto& [h, over] : hovers) {
        if (Area2D* a = h.get()) {
            if (over) a->mouse_entered.emit();
            else a->mouse_exited.emit();
        }
    }
    // Hand the buffers back for the next frame, unless the world went meanwhile.
    auto again = worlds().find(&tree);
    if (again == worlds().end()) return;
    changes.clear();
    hovers.clear();
    if (again->second.changes.capacity() < changes.capacity()) again->second.changes.swap(changes);
    if (again->second.hovers.capacity() < hovers.capacity()) again->second.hovers.swap(hovers);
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
