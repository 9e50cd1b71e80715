// The overlap pass alone, on a tank-like table of moving areas: for each of N swimmers a wide
// circle that watches the food and a box that the food and the water watch; 32 pellets
// sinking; one area of water around them all.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/scene/Area2D.h"
#include "engine/scene/SceneTree.h"

namespace {

constexpr uint32_t BODY = 1u << 1, FOOD = 1u << 2;

// Moves along a slow wave, so boxes keep crossing each other from frame to frame.
class Drifter : public gf::Node2D {
    GF_CLASS(Drifter, gf::Node2D)
public:
    gf::Vec2 start, speed;
    double t = 0;
    void _process(double delta) override {
        t += delta;
        set_position({start.x + 300 * std::sin(t * speed.x), start.y + 200 * std::sin(t * speed.y)});
    }
};

void BM_OverlapPass(benchmark::State& state) {
    gf::SceneTree tree;
    gf::Area2D::install(tree);
    const int swimmers = int(state.range(0));
    auto place = [&](int i, double y0) {
        auto* d = tree.root()->make_child<Drifter>("Swimmer");
        d->start = {150.0 + (i * 97) % 1600, y0 + (i * 53) % 700};
        d->speed = {0.3 + (i % 7) * 0.11, 0.2 + (i % 5) * 0.13};
        return d;
    };
    for (int i = 0; i < swimmers; ++i) {
        auto* d = place(i, 150);
        auto* aware = d->make_child<gf::Area2D>("Aware");
        aware->set_monitorable(false);
        aware->set_collision_layer(0);
        aware->set_collision_mask(FOOD);
        aware->add_shape(gf::Shape2D::circle(280));
        auto* body = d->make_child<gf::Area2D>("Body");
        body->set_is_body(true);
        body->set_monitoring(false);
        body->set_collision_layer(BODY);
        body->set_collision_mask(0);
        body->add_shape(gf::Shape2D::rect({60, 30}));
    }
    for (int i = 0; i < 32; ++i) {
        auto* food = place(i * 3 + 1, 100)->make_child<gf::Area2D>("Food");
        food->set_collision_layer(FOOD);
        food->set_collision_mask(BODY);
        food->add_shape(gf::Shape2D::rect({12, 12}));
    }
    auto* water = tree.root()->make_child<gf::Area2D>("Water");
    water->set_collision_layer(0);
    water->set_collision_mask(BODY);
    water->set_position({960, 540});
    water->add_shape(gf::Shape2D::rect({1800, 1000}));
    for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);
    size_t pairs = 0;
    for (auto _ : state) {
        tree.step(1.0 / 60);
        pairs = water->overlapping().size();
    }
    state.counters["bodies_in_water"] = double(pairs);
}
BENCHMARK(BM_OverlapPass)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
