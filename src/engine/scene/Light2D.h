#pragma once
// A 2D light: a soft glow added onto its canvas layer, in its colour and energy. Lights are drawn
// after everything else of their layer (and after its screen tint), so they light up what is there.
// One light can be the scene's lamp: pictures whose material asks for the lamp's tint take its colour.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/CanvasItem.h"

namespace gf {

class Texture;

class Light2D : public Node2D {
    GF_CLASS(Light2D, Node2D)
public:
    Light2D() = default;
    static void bind(Binder<Light2D>& b);

    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    // Brightness: 1 is the colour as it is; above 1 adds more light, 0 none.
    double energy() const { return energy_; }
    void set_energy(double e) { energy_ = std::max(0.0, e); }
    // The light's shape ("" for the default soft round light).
    void set_texture(const std::string& res_path);
    const std::string& texture_path() const { return texture_path_; }
    const std::shared_ptr<Texture>& texture() const;
    double texture_scale() const { return texture_scale_; }
    void set_texture_scale(double s) { texture_scale_ = s; }
    // A round light drawn from its falloff instead of a picture: the alpha at even steps from the
    // middle (first) to the rim (last), linear in between, at `radius` local units (times the
    // texture scale). Looks like a picture of that gradient and costs much less to draw, the more
    // so the larger it is. An empty list goes back to the picture.
    void set_radial_falloff(std::vector<float> alpha_steps, double radius);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; }
    // The light is drawn with its colour rounded to 1/n a channel (0: as it is). A colour that
    // changes a little every frame then draws the same light for many frames in a row, which
    // the renderer can keep instead of drawing it anew. What takes the lamp's tint is not rounded.
    int color_steps() const { return color_steps_; }
    void set_color_steps(int n) { color_steps_ = std::max(0, n); }
    Color drawn_color() const;
    bool is_scene_lamp() const { return scene_lamp_; }
    void set_scene_lamp(bool v) { scene_lamp_ = v; }
    // Shorthands for the visibility, as lights are usually switched.
    bool enabled() const { return visible(); }
    void set_enabled(bool e) { set_visible(e); }

    Rect2 local_bounds() const override;
    DrawPass draw_pass() const override { return DrawPass::LIGHTS; }
    void _draw(RenderContext& rc, const Transform2D& xf) override;

private:
    Color color_{1, 1, 1, 1};
    double energy_ = 1.0;
    std::string texture_path_;
    mutable std::shared_ptr<Texture> texture_;
    double texture_scale_ = 1.0;
    std::vector<float> falloff_;
    double falloff_radius_ = 0;
    Vec2 offset_;
    bool scene_lamp_ = false;
    int color_steps_ = 0;
};

}  // namespace gf
