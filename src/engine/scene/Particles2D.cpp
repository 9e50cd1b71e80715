/*
 * Simulates and draws a particle emitter on the CPU. Each frame _process passes the time to
 * advance, which ages and moves the living particles, drops the expired ones and then emits those
 * now due; _draw and local_bounds read the resulting list. The cycle clock, the count emitted and
 * the done flag describe one running cycle and are reset together, by restart or by switching
 * emission on. Whatever changes emission or empties the list must also refresh the idle flag,
 * since an idle node is not processed.
 */
#include "engine/scene/Particles2D.h"

#include <cmath>

#include "engine/core/Binder.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace gf {

namespace {
uint64_t next_seed() {
    static uint64_t n = 0;
    // The multiplier is odd, so different counts give different seeds even when the product wraps
    // at 64 bits. The seed depends on the order in which emitters are constructed.
    return 0x9E3779B97F4A7C15ULL * ++n;  // every emitter its own sequence, the same in every run
}
}  // namespace

Particles2D::Particles2D() : rng_(next_seed()) {}

void Particles2D::bind(Binder<Particles2D>& b) {
    b.field("amount", &Particles2D::amount);
    b.field("lifetime", &Particles2D::lifetime);
    b.field("one_shot", &Particles2D::one_shot);
    b.field("explosiveness", &Particles2D::explosiveness);
    b.field("direction", &Particles2D::direction);
    b.field("spread", &Particles2D::spread);
    b.field("initial_velocity_min", &Particles2D::initial_velocity_min);
    b.field("initial_velocity_max", &Particles2D::initial_velocity_max);
    b.field("gravity", &Particles2D::gravity);
    b.field("damping", &Particles2D::damping);
    b.field("scale_min", &Particles2D::scale_min);
    b.field("scale_max", &Particles2D::scale_max);
    b.field("angular_velocity_min", &Particles2D::angular_velocity_min);
    b.field("angular_velocity_max", &Particles2D::angular_velocity_max);
    b.field("color_start", &Particles2D::color_start);
    b.field("color_end", &Particles2D::color_end);
    // One colour for the whole life: the start colour, fading out to its transparent self.
    b.prop("color", [](const Particles2D& p) { return p.color_start; },
           [](Particles2D& p, Color c) { p.set_color(c); });
    // An out-of-range number is clamped before the cast, so 7 becomes BOX and -1 becomes POINT.
    b.prop("emission_shape", [](const Particles2D& p) { return int(p.emission_shape); },
           [](Particles2D& p, int s) { p.emission_shape = static_cast<Shape>(std::clamp(s, 0, 2)); });
    b.field("emission_radius", &Particles2D::emission_radius);
    b.field("emission_box_extents", &Particles2D::emission_box_extents);
    b.field("local_coords", &Particles2D::local_coords);
    b.field("dot_size", &Particles2D::dot_size);
    b.field("speed_scale", &Particles2D::speed_scale);
    b.prop("emitting", &Particles2D::emitting, &Particles2D::set_emitting);
    b.prop("texture", &Particles2D::texture_path, [](Particles2D& p, std::string s) { p.set_texture(s); });
    b.getter("alive_count", [](const Particles2D& p) { return p.alive_count(); });
    b.method("restart", &Particles2D::restart);
}

// Only a change from off to on starts a new cycle; living particles are kept, unlike in restart.
void Particles2D::set_emitting(bool e) {
    if (e && !emitting_) {
        cycle_time_ = 0;
        emitted_in_cycle_ = 0;
        cycle_done_ = false;
    }
    emitting_ = e;
    // Switched off, the emitter still needs processing until its last particle has died, or the
    // rest would hang in place.
    set_process_idle(!emitting_ && particles_.empty());
}

void Particles2D::restart() {
    particles_.clear();
    // A negative amount is raised to 0 first, as the cast would turn it into a huge size.
    particles_.reserve(static_cast<size_t>(std::max(amount, 0)));  // a cycle's worth, once
    cycle_time_ = 0;
    emitted_in_cycle_ = 0;
    cycle_done_ = false;
    emitting_ = true;
    set_process_idle(false);
}

void Particles2D::set_texture(const std::string& res_path) {
    texture_path_ = res_path;
    texture_ = res_path.empty() ? nullptr : load_texture(res_path);
}

// An empty or reversed range gives a and draws no random number, so equal limits leave the
// sequence untouched.
double Particles2D::uniform(double a, double b) {
    if (b <= a) return a;
    return rng_.randf_range(a, b);
}

void Particles2D::emit_one() {
    Particle p;
    switch (emission_shape) {
        case Shape::POINT: break;
        case Shape::SPHERE: {
            // The square root spreads points evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and that inner disc holds a quarter of the area.
            double ang = uniform(0, 2 * PI), r = emission_radius * std::sqrt(uniform(0, 1));
            p.pos = Vec2::from_angle(ang) * r;
            break;
        }
        case Shape::BOX:
            p.pos = {uniform(-emission_box_extents.x, emission_box_extents.x),
                     uniform(-emission_box_extents.y, emission_box_extents.y)};
            break;
    }
    // A zero direction cannot be normalized, so it falls back to the right.
    Vec2 dir = direction.length_squared() > 0 ? direction.normalized() : Vec2(1, 0);
    double half = spread * PI / 180.0;
    dir = dir.rotated(uniform(-half, half));
    p.vel = dir * uniform(initial_velocity_min, initial_velocity_max);
    // The floor keeps the age / life division in _draw away from zero and matches the cycle length
    // used in advance.
    p.life = std::max(0.001, lifetime);
    p.scale = uniform(scale_min, scale_max);
    p.spin = uniform(angular_velocity_min, angular_velocity_max) * PI / 180.0;
    if (!local_coords) {
        // Kept on the canvas: start from the emitter's place there.
        Transform2D g = global_transform();
        p.pos = g.apply(p.pos);
        // Velocity takes only the basis, because the emitter's position must not be added to a
        // speed.
        p.vel = g.apply_basis(p.vel);
    }
    particles_.push_back(p);
}

void Particles2D::advance(double delta) {
    delta *= speed_scale;
    if (delta <= 0) return;
    // Noted before ageing, so the step in which the last particle dies can be recognised below.
    bool had = !particles_.empty();
    for (auto& p : particles_) {
        p.age += delta;
        p.vel += gravity * delta;
        if (damping > 0) {
            double sp = p.vel.length();
            // Damping takes a fixed amount off the speed and stops at rest: speed 5 with damping
            // 100 over 0.1 s gives 0, not -5.
            double ns = std::max(0.0, sp - damping * delta);
            p.vel = sp > 0 ? p.vel * (ns / sp) : p.vel;
        }
        p.pos += p.vel * delta;
        p.rot += p.spin * delta;
    }
    // Removal comes before emission, so new particles start at age 0 and first move in the next
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (emitting_ && amount > 0) {
        double life = std::max(0.001, lifetime);
        // With a lifetime of 1, an amount of 4 and explosiveness 0.5 the window is 0.5, so
        // particles are due at 0, 0.125, 0.25 and 0.375. Explosiveness 1 makes it 0 and all are
        // due at once.
        double window = life * (1.0 - std::clamp(explosiveness, 0.0, 1.0));
        double t = cycle_time_ + delta;
        while (true) {
            // Particle i of a cycle is due at window * i / amount.
            while (emitted_in_cycle_ < amount &&
                   (window <= 0 ? true : window * emitted_in_cycle_ / amount <= std::min(t, life))) {
                emit_one();
                ++emitted_in_cycle_;
            }
            if (t < life) break;
            if (one_shot) {
                emitting_ = false;
                cycle_done_ = true;
                break;
            }
            // A long step can span several cycles: with a life of 1, t = 2.3 completes two cycles
            // and leaves 0.3 in the third.
            t -= life;
            emitted_in_cycle_ = 0;
        }
        cycle_time_ = t;
    }
    if (one_shot && !emitting_ && had && particles_.empty() && cycle_done_) {
        // Cleared before the signal, so it fires once per finished cycle and a handler may call
        // restart; the idle flag is worked out after the handler.
        cycle_done_ = false;
        finished.emit();
    }
    // Nothing alive and nothing to come: the walk need not call it until it emits again.
    set_process_idle(!emitting_ && particles_.empty());
}

void Particles2D::_process(double delta) {
    Node2D::_process(delta);
    advance(delta);
}

Rect2 Particles2D::local_bounds() const {
    if (particles_.empty()) return {};
    // Starts from a real particle, so the origin is not drawn into the box when all particles are
    // far from it.
    Vec2 lo = particles_[0].pos, hi = lo;
    for (auto& p : particles_) {
        lo = {std::min(lo.x, p.pos.x), std::min(lo.y, p.pos.y)};
        hi = {std::max(hi.x, p.pos.x), std::max(hi.y, p.pos.y)};
    }
    return Rect2(lo, hi - lo).grown(dot_size);
}

void Particles2D::_draw(RenderContext& rc, const Transform2D& xf) {
    if (particles_.empty()) return;
    std::shared_ptr<Texture> tex = texture_ ? texture_ : soft_spot_texture();
    // A loaded picture is drawn at its own size; dot_size applies only to the soft spot.
    Vec2 size = texture_ ? tex->size() : Vec2(dot_size, dot_size);
    Color m = final_modulate();
    const Material* mat = &effective_material();
    if (mat->params.empty()) mat = nullptr;
    // Free particles were stored in the emitter's parent-to-canvas frame at emission.
    Transform2D free_xf = xf * global_transform().inverse();
    for (auto& p : particles_) {
        float k = float(std::clamp(p.age / p.life, 0.0, 1.0));
        Color c = color_start.lerp(color_end, k) * m;
        Transform2D pxf = Transform2D::make(p.pos, p.rot, {p.scale, p.scale});
        Transform2D full = (local_coords ? xf : free_xf) * pxf;
        // The rectangle is centred on the origin, so spin and scale act about the particle's
        // middle.
        rc.draw_texture(tex, {}, Rect2(size * -0.5, size), full, c, mat);
    }
}

}  // namespace gf
