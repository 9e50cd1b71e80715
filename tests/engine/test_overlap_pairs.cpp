// The overlap pass against a plain all-pairs check: many areas of mixed layers, masks and
// shapes moving, turning, coming and going, frame after frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Area2D.h"
#include "engine/scene/SceneTree.h"

using namespace gf;

namespace {

struct Table {
    // Declared before the tree: the tree's destructor still emits exits into it.
    std::vector<std::string> log;   // what the signals said during the last step
    SceneTree tree;
    std::mt19937 rng{12345};
    Node2D* school = nullptr;       // a moving, turning parent of some of the areas
    std::vector<Area2D*> areas;     // in the order they entered the tree

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    Shape2D random_shape() {
        switch (pick(3)) {
            case 0: return Shape2D::circle(uniform(2, 60));
            case 1: return Shape2D::rect({uniform(2, 120), uniform(2, 80)});
            default: {
                const double r = uniform(5, 50);
                return Shape2D::polygon({{-r, -r}, {r, -r * 0.5}, {0, r}});
            }
        }
    }

    void randomize_flags(Area2D* a) {
        static const uint32_t layers[] = {0, 1, 2, 4, 3, 6};
        a->set_collision_layer(layers[pick(6)]);
        a->set_collision_mask(layers[pick(6)]);
        a->set_monitorable(pick(5) != 0);
        a->set_is_body(pick(3) == 0);
    }

    Area2D* add_area() {
        Node* parent = pick(3) == 0 ? static_cast<Node*>(school) : tree.root();
        auto* a = parent->make_child<Area2D>("A");
        a->set_position({uniform(0, 600), uniform(0, 400)});
        if (pick(4) == 0) a->set_rotation(uniform(-3, 3));
        const int shapes = pick(6) == 0 ? 0 : 1 + pick(2);
        for (int i = 0; i < shapes; ++i) {
            auto* cs = a->add_shape(random_shape(), {uniform(-30, 30), uniform(-30, 30)});
            if (pick(4) == 0) cs->set_scale({uniform(0.5, 2), uniform(0.5, 2)});
            if (pick(8) == 0) cs->set_disabled(true);
        }
        randomize_flags(a);
        a->set_monitoring(pick(4) != 0);
        const std::string tag = std::to_string(areas.size());
        a->set_name("A" + tag);
        a->area_entered.connect(a, "log", [this, a](Area2D* b) { log.push_back(a->name() + " area+ " + b->name()); });
        a->area_exited.connect(a, "log", [this, a](Area2D* b) { log.push_back(a->name() + " area- " + b->name()); });
        a->body_entered.connect(a, "log", [this, a](Area2D* b) { log.push_back(a->name() + " body+ " + b->name()); });
        a->body_exited.connect(a, "log", [this, a](Area2D* b) { log.push_back(a->name() + " body- " + b->name()); });
        areas.push_back(a);
        return a;
    }

    // What a watches now by the all-pairs rule, by address like overlapping().
    std::vector<Area2D*> expected(const Area2D* a) const {
        std::vector<Area2D*> out;
        if (!a->monitoring()) return out;
        for (Area2D* b : areas)
            if (b != a && b->monitorable() && (a->collision_mask() & b->collision_layer()) && a->overlaps(*b))
                out.push_back(b);
        std::sort(out.begin(), out.end());
        return out;
    }

    void change_something() {
        Area2D* a = areas[pick(int(areas.size()))];
        switch (pick(10)) {
            case 0: randomize_flags(a); break;
            case 1: a->set_monitoring(!a->monitoring()); break;
            case 2: a->set_position({uniform(0, 600), uniform(0, 400)}); break;  // jumps far
            case 3: {
                std::erase(areas, a);
                a->parent()->remove_child(a).reset();
                add_area();
                break;
            }
            case 4: if (a->child_count()) static_cast<Node2D*>(a->child(0))->set_scale({uniform(0.3, 3), 1}); break;
            default: a->set_position(a->position() + Vec2{uniform(-8, 8), uniform(-8, 8)}); break;  // drifts
        }
    }
};

TEST(OverlapPairs, SameAsAllPairsFrameAfterFrame) {
    Table t;
    t.school = t.tree.root()->make_child<Node2D>("School");
    for (int i = 0; i < 70; ++i) t.add_area();
    for (int frame = 0; frame < 400; ++frame) {
        for (int k = 0; k < 12; ++k) t.change_something();
        t.school->set_position(t.school->position() + Vec2{t.uniform(-5, 5), t.uniform(-5, 5)});
        if (frame % 7 == 0) t.school->set_rotation(t.uniform(-0.5, 0.5));

        // Before the step: what each watches; the signals must tell the difference, watcher by
        // watcher in the order they entered, what came (by address) before what went.
        std::vector<std::vector<Area2D*>> before;
        for (Area2D* a : t.areas) before.push_back(a->overlapping());
        t.log.clear();
        t.tree.step(1.0 / 60);

        std::vector<std::string> want;
        for (size_t i = 0; i < t.areas.size(); ++i) {
            Area2D* a = t.areas[i];
            const std::vector<Area2D*> now = t.expected(a);
            ASSERT_EQ(a->overlapping(), now) << "frame " << frame << ", " << a->name();
            for (Area2D* b : now)
                if (!std::binary_search(before[i].begin(), before[i].end(), b))
                    want.push_back(a->name() + (b->is_body() ? " body+ " : " area+ ") + b->name());
            for (Area2D* b : before[i])
                if (!std::binary_search(now.begin(), now.end(), b))
                    want.push_back(a->name() + (b->is_body() ? " body- " : " area- ") + b->name());
        }
        ASSERT_EQ(t.log, want) << "frame " << frame;
    }
}

}  // namespace
