#pragma once
// A simple CPU particle emitter: bursts or streams of small pictures that fly, fall
// under gravity, grow or shrink and fade from a start colour to an end colour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/platform/Platform.h"
#include "engine/core/Signal.h"

namespace gf {

class Texture;

class Particles2D : public Node2D {
    GF_CLASS(Particles2D, Node2D)
public:
    enum class Shape { POINT = 0, SPHERE = 1, BOX = 2 };

    Particles2D();
    static void bind(Binder<Particles2D>& b);

    // Particles per cycle; a cycle lasts `lifetime` seconds, the life of each particle.
    int amount = 16;
    double lifetime = 1.0;
    bool one_shot = false;
    // 0 spreads a cycle's particles evenly over it, 1 emits them all at once.
    double explosiveness = 0.0;
    // Direction of flight and the spread around it, in degrees either side.
    Vec2 direction{1, 0};
    double spread = 45.0;
    double initial_velocity_min = 0, initial_velocity_max = 0;
    Vec2 gravity{0, 98};
    // Velocity lost per second (0 none).
    double damping = 0;
    double scale_min = 1, scale_max = 1;
    // Spin in degrees per second.
    double angular_velocity_min = 0, angular_velocity_max = 0;
    Color color_start{1, 1, 1, 1};
    Color color_end{1, 1, 1, 0};
    Shape emission_shape = Shape::POINT;
    double emission_radius = 0;        // SPHERE
    Vec2 emission_box_extents;         // BOX, half sizes
    // Particles stay with the emitter when it moves (true) or stay where they were emitted (false).
    bool local_coords = true;
    // Without a picture each particle is a soft dot this many pixels across.
    double dot_size = 10;
    double speed_scale = 1.0;

    // Start colour c and end colour c with the end's alpha kept.
    void set_color(const Color& c) { color_start = c; color_end = Color(c.r, c.g, c.b, color_end.a); }

    bool emitting() const { return emitting_; }
    void set_emitting(bool e);
    // Clears every particle and starts emitting from the beginning of a cycle.
    void restart();
    void set_texture(const std::string& res_path);
    const std::string& texture_path() const { return texture_path_; }
    // Emitters draw from their own generator, so effects never shift the game's random numbers.
    void set_seed(uint64_t seed) { rng_.seed(seed); }
    size_t alive_count() const { return particles_.size(); }

    // Emitted once a one-shot emitter's last particle has died.
    Signal<> finished;

    void _process(double delta) final;
    void _draw(RenderContext& rc, const Transform2D& xf) override;
    Rect2 local_bounds() const override;
    // Particles carry pictures larger than their dots and scale them: never left out.
    bool cullable() const override { return false; }

    // Steps the simulation (what _process does); public for tools and tests.
    void advance(double delta);

private:
    struct Particle {
        Vec2 pos, vel;
        double age = 0, life = 1, scale = 1, rot = 0, spin = 0;
    };
    void emit_one();
    double uniform(double a, double b);

    bool emitting_ = true;
    std::string texture_path_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    double cycle_time_ = 0;
    int emitted_in_cycle_ = 0;
    bool cycle_done_ = false;
    Random rng_;
};

}  // namespace gf
