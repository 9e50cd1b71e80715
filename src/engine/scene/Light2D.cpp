/*
 * Draws a light by adding colour onto the canvas, either from a picture or from a radial gradient.
 * A non-empty falloff list selects the gradient, for the bounds as well as the drawing. Colour,
 * energy and inherited modulate are combined anew on each draw, and strong lights are split into
 * several additive passes.
 */
#include "engine/scene/Light2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Binder.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace gf {

void Light2D::bind(Binder<Light2D>& b) {
    b.prop("color", &Light2D::color, &Light2D::set_color);
    b.prop("energy", &Light2D::energy, &Light2D::set_energy);
    b.prop("texture", &Light2D::texture_path, [](Light2D& l, std::string p) { l.set_texture(p); });
    b.prop("texture_scale", &Light2D::texture_scale, &Light2D::set_texture_scale);
    b.prop("offset", &Light2D::offset, &Light2D::set_offset);
    b.prop("is_scene_lamp", &Light2D::is_scene_lamp, &Light2D::set_scene_lamp);
    b.prop("color_steps", &Light2D::color_steps, &Light2D::set_color_steps);
    b.prop("enabled", &Light2D::enabled, &Light2D::set_enabled);
}

void Light2D::set_texture(const std::string& res_path) {
    texture_path_ = res_path;
    texture_ = res_path.empty() ? nullptr : load_texture(res_path);
}

const std::shared_ptr<Texture>& Light2D::texture() const {
    // Filled in on first need, also after set_texture was given an empty path.
    if (!texture_) texture_ = soft_spot_texture();
    return texture_;
}

void Light2D::set_radial_falloff(std::vector<float> alpha_steps, double radius) {
    // A gradient needs two steps and a positive radius; anything less clears both fields and
    // selects the picture.
    falloff_ = alpha_steps.size() >= 2 && radius > 0 ? std::move(alpha_steps) : std::vector<float>{};
    falloff_radius_ = falloff_.empty() ? 0.0 : radius;
}

Rect2 Light2D::local_bounds() const {
    if (!falloff_.empty()) {
        const double r = falloff_radius_ * texture_scale_;
        return {offset_ - Vec2(r, r), Vec2(2 * r, 2 * r)};
    }
    Vec2 s = texture()->size() * texture_scale_;
    return {offset_ - s * 0.5, s};
}

Color Light2D::drawn_color() const {
    if (color_steps_ <= 0) return color_;
    const float n = float(color_steps_);
    // With 4 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5. Alpha is left as it is.
    auto step = [n](float v) { return std::round(std::clamp(v, 0.f, 1.f) * n) / n; };
    return {step(color_.r), step(color_.g), step(color_.b), color_.a};
}

void Light2D::_draw(RenderContext& rc, const Transform2D& xf) {
    if (energy_ <= 0 || texture_scale_ <= 0) return;
    Color c = drawn_color() * final_modulate();
    // Energy above 1 stacks passes; each pass adds at most the full colour.
    int passes = std::max(1, int(std::ceil(energy_ - 1e-9)));
    // Energy 2.5 makes 3 passes of about 0.83 each. The 1e-9 keeps a rounding error just above a
    // whole number from costing another pass.
    float per = float(energy_ / passes);
    if (!falloff_.empty()) {
        // One pass carries the whole energy while it stays within full strength.
        const double total = c.a * energy_;
        // Alpha counts towards the limit here: alpha 0.5 at energy 2 is one pass at full strength,
        // where the picture takes two at 0.5.
        const int n = std::max(1, int(std::ceil(total - 1e-9)));
        for (int i = 0; i < n; ++i)
            rc.draw_radial_gradient(offset_, falloff_radius_ * texture_scale_, falloff_, xf,
                                    Color(c.r, c.g, c.b, float(total / n)), BlendMode::ADD);
        return;
    }
    Rect2 dst = local_bounds();
    for (int i = 0; i < passes; ++i)
        rc.draw_texture(texture(), {}, dst, xf, Color(c.r, c.g, c.b, c.a * per), nullptr, false, false, BlendMode::ADD);
}

}  // namespace gf
