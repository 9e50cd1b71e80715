// One frame of the engine's update without rendering: 200 processing nodes,
// 100 sprites and 50 widgets in a laid-out interface.
#include <benchmark/benchmark.h>

#include "engine/scene/Area2D.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

namespace {

// A node with a little work of its own every frame, like a swimming fish.
class Wanderer : public gf::Node2D {
    GF_CLASS(Wanderer, gf::Node2D)
public:
    gf::Vec2 velocity{30, 10};
    // Moves first, then slows down, then checks the edges, so a new direction takes effect in the
    // next frame.
    void _process(double delta) override {
        set_position(position() + velocity * delta);
        // Drag that depends on the step: at delta 1/60 the factor is 1 / 1.00833, about 0.992, so
        // 30 drops to roughly 18 after a second.
        velocity *= 1.0 / (1.0 + 0.5 * delta);
        if (position().x > 1900) velocity.x = -30;
        // Nodes starting at x 0, 9 and 18 get the full 30 again each frame until they pass 20.
        if (position().x < 20) velocity.x = 30;
    }
};

void build(gf::SceneTree& tree) {
    // Set before any sprite is built, because textures are named by paths relative to this root.
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::install_gui(tree);
    gf::Area2D::install(tree);
    auto* world = tree.root()->make_child<gf::Node2D>("World");
    for (int i = 0; i < 200; ++i) {
        auto* w = world->make_child<Wanderer>("Wanderer");
        // Spreads the nodes without randomness, so each run starts alike: node 30 lands at (270,
        // 110), as 1110 wraps at 1000.
        w->set_position({double(i * 9 % 1900), double(i * 37 % 1000)});
        if (i < 100) {
            auto* s = w->make_child<gf::Sprite2D>("Sprite");
            s->set_texture("Sprites/Fish/Goldfish/Adult.png");
        }
        // Ten of the 200 nodes, 0, 20 and so on up to 180, also carry a running timer.
        if (i % 20 == 0) w->make_child<gf::Timer>("Timer")->start(1.0);
    }
    auto* layer = tree.root()->make_child<gf::CanvasLayer>("UI");
    auto* box = layer->make_child<gf::VBoxContainer>("Box");
    box->set_size({400, 1000});
    for (int i = 0; i < 25; ++i) {
        auto* row = box->make_child<gf::HBoxContainer>("Row");
        auto* b = row->make_child<gf::Button>("Button");
        b->set_auto_translate(false);
        b->set_text("Button");
        row->make_child<gf::Label>("Label")->set_text("Label");
    }
}

void BM_EngineFrame(benchmark::State& state) {
    gf::SceneTree tree;
    build(tree);
    for (int i = 0; i < 3; ++i) tree.step(1.0 / 60);  // layout and caches settle
    // The same tree keeps running through all iterations, so wanderers and timers carry their
    // state from one measured frame to the next.
    for (auto _ : state) tree.step(1.0 / 60);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
