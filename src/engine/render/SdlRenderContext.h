#pragma once
// The RenderContext on an SDL renderer: the 1920 x 1080 canvas fitted (letterboxed) into the
// renderer's output, pictures and shapes as triangle geometry so every transform works.
#include <memory>
#include <vector>

#include "engine/render/Render.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MaterialPasses.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace gf {

class SdlRenderContext : public RenderContext {
public:
    // Draws on `renderer` (not owned; it must outlive this context).
    explicit SdlRenderContext(SDL_Renderer* renderer);
    ~SdlRenderContext() override;

    // Starts a frame: fits the canvas into the current output size, clears the output to black
    // and the canvas to `clear`, and clips drawing to the canvas. `time` is the game time for effects.
    // With `canvas_covered` (the first thing drawn hides the whole canvas) only the bars beside
    // the canvas are cleared.
    void begin_frame(double time, const Color& clear = {0, 0, 0, 1}, bool canvas_covered = false);
    // Ends the frame (flushes queued drawing; presenting is the caller's business).
    void end_frame();

    // The outline of a rectangle with rounded corners, clockwise from the top-left: 4 x (seg + 1)
    // points whatever the radius (clamped to half the shorter side), so that outlines with the
    // same `seg` pair up point by point (a border ring between an outer and an inner one).
    static std::vector<Vec2> rounded_outline(const Rect2& r, double radius, int seg);
    // The same into `pts` (cleared first), for drawing without a fresh list each time.
    static void rounded_outline(const Rect2& r, double radius, int seg, std::vector<Vec2>& pts);

    const Letterbox& letterbox() const { return lb_; }
    // The colour of the scene's lamp, taken on by pictures whose material asks for the lamp's tint.
    void set_lamp_color(const Color& c) { lamp_ = c; }
    SDL_Renderer* renderer() const { return r_; }

    void draw_texture(const std::shared_ptr<Texture>& tex, const Rect2& src, const Rect2& dst, const Transform2D& xf,
                      const Color& modulate, const Material* material = nullptr, bool flip_h = false,
                      bool flip_v = false, BlendMode blend = BlendMode::MIX) override;
    void draw_nine_patch(const std::shared_ptr<Texture>& tex, const Rect2& dst, const Transform2D& xf, int left,
                         int top, int right, int bottom, const Color& modulate) override;
    void draw_rect(const Rect2& r, const Transform2D& xf, const Color& c) override;
    void draw_rounded_rect(const Rect2& r, const Transform2D& xf, double radius, const Color& fill,
                           double border_width = 0, const Color& border = {}) override;
    void draw_circle(Vec2 center, double radius, const Transform2D& xf, const Color& c) override;
    void draw_line(Vec2 a, Vec2 b, const Transform2D& xf, const Color& c, double width = 1) override;
    void draw_text(const std::string& text, const Rect2& box, const Transform2D& xf, const TextStyle& style,
                   HAlign h = HAlign::LEFT, VAlign v = VAlign::TOP, bool wrap = false,
                   int visible_chars = -1) override;
    // Clips are axis-aligned on the output: a rotated clip uses its bounding box.
    void draw_radial_gradient(Vec2 center, double radius, const std::vector<float>& alpha_steps, const Transform2D& xf,
                              const Color& color, BlendMode blend = BlendMode::ADD) override;
    void push_clip_rect(const Rect2& r, const Transform2D& xf) override;
    void pop_clip_rect() override;
    double time() const override { return time_; }

private:
    struct Vert { float x, y; Color c; float u, v; };
    // Draws verts_ / idx_ (the scratch lists every shape is built in) and empties them; `plain`
    // writes the colours over what is there without blending (opaque pictures).
    void submit(void* sdl_texture, BlendMode blend, bool plain = false);
    void textured_grid(void* sdl_texture, int tw, int th, const Rect2& src, const Rect2& dst, const Transform2D& xf,
                       const Color& color, bool flip_h, bool flip_v, Vec2 px_offset, int shade, BlendMode blend,
                       bool plain = false);
    // A filled convex outline (local units) with a soft one-pixel edge.
    void fill_convex(const std::vector<Vec2>& outline, Vec2 center, const Transform2D& xf, const Color& c, bool feather);
    void quad(const Vec2 (&p)[4], const Color& c);
    Vec2 out(const Transform2D& xf, Vec2 local) const { return lb_.to_output(xf.apply(local)); }
    double px_per_unit(const Transform2D& xf) const;

    void apply_clip();

    SDL_Renderer* r_;
    struct Clip { int x, y, w, h; };
    std::vector<Clip> clips_;  // the canvas area first, then each pushed clip (already intersected)
    Letterbox lb_;
    double time_ = 0;
    Color lamp_{1, 1, 1, 1};
    std::shared_ptr<Texture> white_;
    // Scratch lists reused by every draw, so drawing allocates nothing once they have grown.
    std::vector<Vert> verts_;
    std::vector<int> idx_;
    std::vector<SDL_Vertex> sdl_verts_;
    std::vector<Vec2> outline_, outline2_, projected_;
    std::vector<TexturePass> passes_;
};

}  // namespace gf
