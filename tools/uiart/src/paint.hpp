// Drawing helpers shared by every picture of the interface art generator.
//
// The house style: soft rounded shapes, a vertical gradient from a lighter top to a
// slightly deeper bottom, a gentle glossy highlight in the upper part and a clean
// outline in a darker shade of the fill colour. Everything is vector drawing with
// cairo's anti-aliasing; the only raster operation is a box blur for soft shadows
// and glows.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uiart {

constexpr double kPi = 3.14159265358979323846;

struct Col {
    double r = 0, g = 0, b = 0, a = 1;

    Col with_alpha(double na) const { return {r, g, b, na}; }
    Col mix(const Col& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Towards black / white by the fraction f, alpha kept.
    Col dark(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
    Col light(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
    // Outline colour for a fill: darker and a little more saturated.
    Col ink() const;
};

Col hex(uint32_t rgb, double a = 1.0);
Col hsv(double h, double s, double v, double a = 1.0);
void set(cairo_t* cr, const Col& c);

// Deterministic generator (splitmix64): every picture seeds its own from its name,
// so the output does not depend on the order in which the workers take the jobs.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    explicit Rng(const std::string& name);
    uint64_t next();
    double uni();  // [0, 1)
    double range(double a, double b) { return a + (b - a) * uni(); }
    int irange(int a, int b) { return a + static_cast<int>(next() % static_cast<uint64_t>(b - a + 1)); }

private:
    uint64_t s_;
};

// An ARGB picture with its drawing context.
class Img {
public:
    Img(int w, int h);
    ~Img();
    Img(const Img&) = delete;
    Img& operator=(const Img&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return s_; }
    int w() const { return w_; }
    int h() const { return h_; }
    bool write_png(const std::string& path) const;

private:
    int w_, h_;
    cairo_surface_t* s_;
    cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;

// Paths.
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot = -kPi / 2);
// A four-pointed sparkle with concave sides.
void sparkle_path(cairo_t* cr, double cx, double cy, double r, double thin = 0.18);
// Smooth closed curve through the points (Catmull-Rom turned into Béziers).
void smooth_closed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension = 1.0);

struct Look {
    double outline = 3.0;       // outline width; 0 draws none
    double top_light = 0.30;    // how much lighter the top of the gradient is
    double bottom_dark = 0.12;  // how much deeper the bottom is
    double gloss = 0.38;        // alpha of the highlight; 0 draws none
    double gloss_height = 0.45; // fraction of the shape's height covered by the highlight
    bool inner_shade = true;    // a soft darker rim on the lower inside
    Col outline_col{-1, 0, 0, 1};  // r < 0: derive from the fill
};

// Fills the path in the house style: gradient, soft inner shade, gloss, outline.
void paint(cairo_t* cr, const PathFn& path, const Col& base, const Look& look = {});
// Same but with a caller-made pattern as the fill.
void paint_pattern(cairo_t* cr, const PathFn& path, cairo_pattern_t* fill, const Col& outline_col,
                   const Look& look = {});
// Only the gloss and inner shade on an already filled path.
void gloss(cairo_t* cr, const PathFn& path, double alpha, double height_frac);
void outline(cairo_t* cr, const PathFn& path, const Col& c, double w);

// Soft shadow/glow: the path filled with c, blurred by radius, offset by (dx, dy).
void soft_shape(cairo_t* cr, int w, int h, const PathFn& path, const Col& c, double radius, double dx = 0,
                double dy = 0);
// Box blur (three passes, close to a gaussian) of a premultiplied ARGB surface.
void blur(cairo_surface_t* s, double radius);

cairo_pattern_t* vgrad(double y0, double y1, const Col& top, const Col& bot);
cairo_pattern_t* rgrad(double cx, double cy, double r, const Col& in, const Col& out);
void stops(cairo_pattern_t* p, std::initializer_list<std::pair<double, Col>> s);

// Loaded from the system fonts through fontconfig (Noto Sans Bold).
cairo_font_face_t* bold_font();
void text_path_centered(cairo_t* cr, const std::string& text, double cx, double baseline, double size);

// Scales src onto cr into the box, keeping the aspect ratio, centred.
void draw_fit(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h);

}  // namespace uiart
