#pragma once
// What drawing code may ask of the renderer. Canvas items draw through this in
// their _draw; the SDL renderer implements it, and tests may record calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/core/Math.h"

namespace gf {

class Texture;  // a loaded picture (size known; GPU upload on first draw)

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

struct TextStyle {
    int size = 28;                 // pixel size on the 1920 x 1080 canvas
    Color color{1, 1, 1, 1};
    bool bold = false;
    int outline = 0;               // outline width in pixels, 0 for none
    Color outline_color{0.05f, 0.12f, 0.22f, 1};
    bool shadow = false;           // a soft drop shadow
    std::string locale;            // the font of this locale ("ja_JP", ...); empty: the current locale's
};

enum class BlendMode { MIX, ADD, MULTIPLY };

class RenderContext {
public:
    virtual ~RenderContext() = default;

    // Draws `src` of the texture (pixel rectangle; empty = whole) into `dst` (local units) under xf.
    // The material's parameters are honoured; flip mirrors within dst.
    virtual void draw_texture(const std::shared_ptr<Texture>& tex, const Rect2& src, const Rect2& dst,
                              const Transform2D& xf, const Color& modulate, const Material* material = nullptr,
                              bool flip_h = false, bool flip_v = false, BlendMode blend = BlendMode::MIX) = 0;
    // A nine-slice stretch: the margins (left, top, right, bottom, in texture pixels) keep their size.
    virtual void draw_nine_patch(const std::shared_ptr<Texture>& tex, const Rect2& dst, const Transform2D& xf,
                                 int left, int top, int right, int bottom, const Color& modulate) = 0;
    virtual void draw_rect(const Rect2& r, const Transform2D& xf, const Color& c) = 0;
    // A filled rounded rectangle with an optional border (width 0 for none).
    virtual void draw_rounded_rect(const Rect2& r, const Transform2D& xf, double radius, const Color& fill,
                                   double border_width = 0, const Color& border = {}) = 0;
    virtual void draw_circle(Vec2 center, double radius, const Transform2D& xf, const Color& c) = 0;
    virtual void draw_line(Vec2 a, Vec2 b, const Transform2D& xf, const Color& c, double width = 1) = 0;
    // Text in `box` (local units), wrapped at the box width when wrap is true.
    virtual void draw_text(const std::string& text, const Rect2& box, const Transform2D& xf, const TextStyle& style,
                           HAlign h = HAlign::LEFT, VAlign v = VAlign::TOP, bool wrap = false,
                           int visible_chars = -1) = 0;
    // A round glow: `alpha_steps` are the alpha at even steps from the middle (first) to `radius`
    // (last, local units), linear in between, each times color.a; nothing beyond the rim. Cheaper
    // than a picture of the same glow (no texture to sample), and only the rings that show are drawn.
    // Contexts that cannot draw it leave it out.
    virtual void draw_radial_gradient(Vec2 center, double radius, const std::vector<float>& alpha_steps,
                                      const Transform2D& xf, const Color& color, BlendMode blend = BlendMode::ADD) {
        (void)center, (void)radius, (void)alpha_steps, (void)xf, (void)color, (void)blend;
    }
    // Limits drawing to `r` (local units under xf) until the matching pop_clip_rect; nested clips
    // intersect. Interface containers use it to keep scrolled content inside their box.
    virtual void push_clip_rect(const Rect2& r, const Transform2D& xf) = 0;
    virtual void pop_clip_rect() = 0;
    // Seconds of game time, for animated effects.
    virtual double time() const = 0;
};

}  // namespace gf
