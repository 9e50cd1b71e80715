// What the frame keeps from one frame to the next must follow every change: cached global
// transforms, the shapes of overlap areas, the bound tracks of animations, the tree walk and
// signal emission without copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "engine/core/Binder.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/CanvasItem.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Control.h"

using namespace gf;

namespace {

// The global transform worked out from scratch, from the local transforms up the chain.
Transform2D reference_global(const CanvasItem* item) {
    Transform2D xf = item->local_transform();
    for (const Node* n = item->parent(); n; n = n->parent()) {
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

void expect_same(const Transform2D& a, const Transform2D& b, const std::string& what) {
    const double got[] = {a.a, a.b, a.c, a.d, a.tx, a.ty};
    const double want[] = {b.a, b.b, b.c, b.d, b.tx, b.ty};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " component " << i;
}

TEST(TransformCache, FollowsEveryChangeAboveTheItem) {
    SceneTree tree;
    auto* layer = tree.root()->make_child<CanvasLayer>("Layer");
    auto* world = layer->make_child<Node2D>("World");
    auto* plain = world->make_child<Node>("Plain");
    auto* fish = plain->make_child<Node2D>("Fish");
    auto* panel = fish->make_child<Control>("Panel");
    auto* leaf = panel->make_child<Node2D>("Leaf");
    auto* other = tree.root()->make_child<Node2D>("Other");
    other->set_position({-300, 20});
    other->set_rotation(0.3);
    leaf->set_position({3, 4});

    struct Step { const char* what; std::function<void()> change; };
    const Step steps[] = {
        {"at rest", [] {}},
        {"world moves", [&] { world->set_position({100, 50}); }},
        {"world turns", [&] { world->set_rotation(0.7); }},
        {"world scales", [&] { world->set_scale({2, 0.5}); }},
        {"fish moves", [&] { fish->set_position({10, -20}); }},
        {"control moves", [&] { panel->set_position({7, 9}); }},
        {"control turns about its pivot", [&] { panel->set_pivot_offset({5, 5}); panel->set_rotation(-0.4); }},
        {"control scales", [&] { panel->set_scale({1.5, 1.5}); }},
        {"layer offset", [&] { layer->set_offset({30, 40}); }},
        {"plain node moves to another parent",
         [&] { other->add_child(world->remove_child(plain)); }},
        {"back under the world", [&] { world->add_child(other->remove_child(plain)); }},
        {"moved again right after a read", [&] { auto owned = world->remove_child(plain); other->add_child(std::move(owned)); }},
    };
    for (const Step& s : steps) {
        // Read first, so that the change has a cache to invalidate.
        (void)leaf->global_transform();
        (void)panel->global_transform();
        s.change();
        for (const CanvasItem* item : {static_cast<const CanvasItem*>(fish), static_cast<const CanvasItem*>(panel),
                                       static_cast<const CanvasItem*>(leaf)})
            expect_same(item->global_transform(), reference_global(item), std::string(s.what) + ", " + item->name());
    }
}

TEST(ShapeCache, ShapesFollowTheirOwnMovesAndChanges) {
    SceneTree tree;
    auto* watcher = tree.root()->make_child<Area2D>("Watcher");
    watcher->add_shape(Shape2D::circle(10));
    auto* mover = tree.root()->make_child<Area2D>("Mover");
    auto* shape = mover->add_shape(Shape2D::rect({20, 20}), {200, 0});
    auto* spare = tree.root()->make_child<Area2D>("Spare");
    spare->set_position({500, 0});

    struct Step { const char* what; std::function<void()> change; bool overlaps; };
    const Step steps[] = {
        {"far away", [] {}, false},
        {"the shape alone moves in", [&] { shape->set_position({15, 0}); }, true},
        {"disabled", [&] { shape->set_disabled(true); }, false},
        {"enabled again", [&] { shape->set_disabled(false); }, true},
        {"made smaller", [&] { shape->set_shape(Shape2D::rect({2, 2})); }, false},
        {"made larger", [&] { shape->set_shape(Shape2D::rect({40, 40})); }, true},
        {"its area moves away", [&] { mover->set_position({300, 0}); }, false},
        {"the shape is taken to an area far away", [&] {
             mover->set_position({0, 0});
             spare->add_child(mover->remove_child(shape));
         }, false},
        {"and that area comes near", [&] { spare->set_position({-15, 0}); }, true},
    };
    for (const Step& s : steps) {
        s.change();
        tree.step(0.016);
        const bool any = watcher->overlaps_area(mover) || watcher->overlaps_area(spare);
        EXPECT_EQ(any, s.overlaps) << s.what;
    }
}

// A node that runs a piece of code when processed and counts its frames.
struct Doer : Node {
    GF_CLASS(Doer, Node)
public:
    std::function<void()> work;
    int frames = 0;
    void _process(double) override {
        ++frames;
        if (work) work();
    }
};

TEST(TreeWalk, ANodeFreedOrAddedDuringTheWalk) {
    SceneTree tree;
    auto* first = tree.root()->make_child<Doer>("First");
    auto* second = tree.root()->make_child<Doer>("Second");
    auto* third = tree.root()->make_child<Doer>("Third");
    auto* third_child = third->make_child<Doer>("Child");
    Doer* late = nullptr;
    first->work = [&] {
        // The third one and its child die now, before their turn; a newcomer waits for the next frame.
        auto gone = tree.root()->remove_child(third);
        gone.reset();
        late = tree.root()->make_child<Doer>("Late");
        first->work = nullptr;
    };
    (void)third_child;
    tree.step(0.016);
    EXPECT_EQ(first->frames, 1);
    EXPECT_EQ(second->frames, 1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->frames, 0);
    tree.step(0.016);
    EXPECT_EQ(late->frames, 1);
    // A node that takes its own parent out of the tree: its sibling is not processed.
    auto* parent = tree.root()->make_child<Doer>("Parent");
    auto* kid = parent->make_child<Doer>("Kid");
    auto* kid2 = parent->make_child<Doer>("Kid2");
    std::unique_ptr<Node> held;
    kid->work = [&] { held = tree.root()->remove_child(parent); };
    tree.step(0.016);
    EXPECT_EQ(kid->frames, 1);
    EXPECT_EQ(kid2->frames, 0);
    EXPECT_EQ(second->frames, 3);
    held.reset();
}

TEST(TreeWalk, NodesAddedOrMarkedDuringTheWalkFollowTheOrderOfTheWalk) {
    SceneTree tree;
    auto* a = tree.root()->make_child<Doer>("A");
    auto* b = tree.root()->make_child<Node>("B");
    auto* b1 = b->make_child<Doer>("B1");
    auto* c = tree.root()->make_child<Doer>("C");
    Doer *below_later = nullptr, *below_root = nullptr, *below_self = nullptr;
    a->work = [&] {
        // Below a node the walk has yet to reach: its turn comes in this frame.
        below_later = b->make_child<Doer>("X");
        // Below the root, whose children the walk took already: next frame.
        below_root = tree.root()->make_child<Doer>("Y");
        // Below the node being processed: its children are taken after it.
        below_self = a->make_child<Doer>("Z");
        c->queue_free();
        a->work = nullptr;
    };
    tree.step(0.016);
    EXPECT_EQ(b1->frames, 1);
    EXPECT_EQ(below_later->frames, 1);
    EXPECT_EQ(below_root->frames, 0);
    EXPECT_EQ(below_self->frames, 1);
    tree.step(0.016);
    EXPECT_EQ(a->frames, 2);
    EXPECT_EQ(below_root->frames, 1);
    EXPECT_EQ(below_self->frames, 2);
}

// A node that notes its turn in a shared log.
struct Logger : Node {
    GF_CLASS(Logger, Node)
public:
    std::vector<const Node*>* log = nullptr;
    void _process(double) override { log->push_back(this); }
};

void collect_nodes(Node* n, std::vector<Node*>& out) {
    out.push_back(n);
    for (auto& c : n->children()) collect_nodes(c.get(), out);
}

// The nodes a walk of the tree as it stands reaches, depth first, marked subtrees left out.
void walk_order(const Node* n, std::vector<const Node*>& out) {
    if (n->is_queued_for_deletion()) return;
    if (dynamic_cast<const Logger*>(n) && n->is_processing()) out.push_back(n);
    for (auto& c : n->children()) walk_order(c.get(), out);
}

TEST(TreeWalk, FollowsTheTreeThroughManyChangesBetweenFrames) {
    SceneTree tree;
    std::vector<const Node*> log;
    std::mt19937 rng(20261230);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    auto make = [&](bool processes) -> std::unique_ptr<Node> {
        if (!processes) return std::make_unique<Node>("Plain");
        auto l = std::make_unique<Logger>();
        l->log = &log;
        return l;
    };
    for (int frame = 0; frame < 600; ++frame) {
        const int changes = static_cast<int>(pick(4));
        for (int k = 0; k < changes; ++k) {
            std::vector<Node*> nodes;
            collect_nodes(tree.root(), nodes);
            Node* n = nodes[pick(nodes.size())];
            const bool is_root = n == tree.root();
            switch (pick(7)) {
                case 0:
                case 1: {  // a new node, sometimes with children of its own, anywhere among the children
                    auto fresh = make(pick(3) != 0);
                    for (size_t i = pick(3); i > 0; --i) fresh->add_child(make(pick(2) != 0));
                    n->add_child(std::move(fresh), static_cast<int>(pick(n->child_count() + 1)));
                    break;
                }
                case 2:  // a subtree removed and destroyed
                    if (!is_root && nodes.size() > 8) n->parent()->remove_child(n).reset();
                    break;
                case 3:  // children reordered
                    if (n->child_count() > 1) n->move_child(n->child(pick(n->child_count())), static_cast<int>(pick(n->child_count())));
                    break;
                case 4: {  // a subtree moved below another node
                    Node* to = nodes[pick(nodes.size())];
                    if (is_root || to == n || n->is_ancestor_of(to)) break;
                    auto owned = n->parent()->remove_child(n);
                    to->add_child(std::move(owned), static_cast<int>(pick(to->child_count() + 1)));
                    break;
                }
                case 5:  // marked for removal at the end of the next frame
                    if (!is_root && pick(3) == 0) n->queue_free();
                    break;
                case 6:
                    n->set_process(!n->is_processing());
                    break;
            }
        }
        std::vector<const Node*> want;
        walk_order(tree.root(), want);
        log.clear();
        tree.step(0.016);
        ASSERT_EQ(log, want) << "frame " << frame;
    }
}

TEST(Signals, ListenersAddedOrAllDroppedDuringAnEmission) {
    SceneTree tree;
    Signal<int> s;
    auto* a = tree.root()->make_child<Doer>("A");
    std::vector<std::string> heard;
    s.connect(a, "first", [&](int v) {
        heard.push_back("first " + std::to_string(v));
        if (v == 1) {
            s.disconnect_all();
            s.connect(a, "new", [&](int w) { heard.push_back("new " + std::to_string(w)); });
        }
    });
    s.connect(a, "second", [&](int v) { heard.push_back("second " + std::to_string(v)); });
    s.emit(1);
    s.emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "new 2"}));
    EXPECT_EQ(s.connection_count(), 1u);
}

// A node with a number, a vector, a colour and a flag to animate.
struct Target : Node2D {
    GF_CLASS(Target, Node2D)
public:
    double energy = 0;
    Color tint;
    bool lit = false;
    int sets = 0;
    static void bind(Binder<Target>& b) {
        b.prop("energy", [](const Target& t) { return t.energy; }, [](Target& t, double v) { t.energy = v; ++t.sets; });
        b.prop("tint", [](const Target& t) { return t.tint; }, [](Target& t, Color c) { t.tint = c; });
        b.field("lit", &Target::lit);
    }
};

// A target and a player beside it, under a holder.
struct Animated {
    SceneTree tree;
    Node2D* holder = tree.root()->make_child<Node2D>("Holder");
    Target* t = holder->make_child<Target>("T");
    AnimationPlayer* player = holder->make_child<AnimationPlayer>("P");
};

TEST(Animation, BoundTracksGiveWhatTheKeysSay) {
    Animated s;
    auto* holder = s.holder;
    auto* t = s.t;
    auto* player = s.player;
    SceneTree& tree = s.tree;
    Animation a;
    a.length = 1.0;
    a.track("T", "energy", {{0.0, 0.0}, {1.0, 2.0}}, Trans::QUAD, Ease::IN);
    a.track("T", "scale", {{0.0, json::array({1, 1})}, {1.0, json::array({3.0, 0.5})}});
    a.track("T", "tint", {{0.0, json::array({0.0, 0.0, 0.0, 1.0})}, {1.0, json::array({1.0, 0.5, 0.25, 0.5})}});
    a.track("T", "modulate", {{0.0, "000000"}, {1.0, "ffffff"}});  // hex colours blend too
    a.discrete_track("T", "lit", {{0.0, false}, {0.5, true}});
    a.track("Missing", "energy", {{0.0, 0.0}, {1.0, 1.0}});
    a.track("T", "no_such_property", {{0.0, 0.0}, {1.0, 1.0}});
    player->add_animation("Go", std::move(a));
    player->play("Go");
    player->seek(0.25);
    EXPECT_NEAR(t->energy, 2.0 * apply_easing(0.25, Trans::QUAD, Ease::IN), 1e-12);
    EXPECT_NEAR(t->scale().x, 1.5, 1e-12);
    EXPECT_NEAR(t->scale().y, 0.875, 1e-12);
    EXPECT_FLOAT_EQ(t->tint.r, 0.25f);
    EXPECT_FLOAT_EQ(t->tint.a, 0.875f);
    EXPECT_NEAR(t->modulate().r, 0.25, 0.01);
    EXPECT_FALSE(t->lit);
    player->seek(0.75);
    EXPECT_TRUE(t->lit);
    player->seek(1.0);
    EXPECT_DOUBLE_EQ(t->energy, 2.0);
    EXPECT_EQ(t->scale(), (Vec2{3.0, 0.5}));
    // The target dies while the animation runs: the other tracks go on, nothing breaks.
    player->play("Go");
    holder->remove_child(t).reset();
    tree.step(0.1);
    EXPECT_TRUE(player->is_playing());
}

TEST(Animation, HexColourTracksBlendAsTheirHexFormWould) {
    Animated s;
    auto* t = s.t;
    auto* player = s.player;
    Animation a;
    a.length = 1.0;
    a.track("T", "tint", {{0.0, "#102030"}, {0.4, "f0e0d080"}, {1.0, "00ff00"}});
    player->add_animation("Go", std::move(a));
    player->play("Go");
    const Color c0 = Color::from_hex("102030"), c1 = Color::from_hex("f0e0d080"), c2 = Color::from_hex("00ff00");
    for (double at : {0.0, 0.013, 0.1, 0.2, 0.333, 0.4, 0.41, 0.77, 0.999, 1.0}) {
        player->seek(at);
        // What blending the keys as colours and writing the blend as hex gives.
        const Color want = at <= 0.4 ? c0.lerp(c1, float(apply_easing(at / 0.4, Trans::LINEAR, Ease::IN_OUT)))
                                     : c1.lerp(c2, float(apply_easing((at - 0.4) / 0.6, Trans::LINEAR, Ease::IN_OUT)));
        const Color hex = Color::from_hex(want.to_hex());
        EXPECT_EQ(t->tint.r, hex.r) << at;
        EXPECT_EQ(t->tint.g, hex.g) << at;
        EXPECT_EQ(t->tint.b, hex.b) << at;
        EXPECT_EQ(t->tint.a, hex.a) << at;
    }
    // A key that is no colour: the track blends as JSON values, as before.
    Animation b;
    b.track("T", "tint", {{0.0, "102030"}, {1.0, "not a colour"}});
    player->add_animation("Odd", std::move(b));
    player->play("Odd");
    player->seek(0.5);
    EXPECT_EQ(t->tint.a8(), 255);
}

}  // namespace
