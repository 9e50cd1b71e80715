/*
 * Draws the underwater parts a picture is layered from: water gradients, light, bubbles, specks
 * and flat silhouettes. The caller sets the layering by its order of calls, and the functions that
 * take an Rng advance it, so moving a call also changes what later calls place. Drawing goes
 * through the cairo context and obeys its clip and transform, except in caustics, which edits the
 * surface pixels directly and ignores both. No state is kept here between calls.
 */
#include "scene.hpp"

#include <algorithm>

namespace uiart {

void water(cairo_t* cr, double x, double y, double w, double h, const Col& top, const Col& mid, const Col& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    stops(g, {{0, top}, {0.5, mid}, {1, bottom}});
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Fans n shafts out from a point 0.6 h above the picture. They are drawn on a temporary surface so
// that the blur softens the rays alone, then added to the picture, where they can brighten but not
// darken it.
void light_rays(cairo_t* cr, int w, int h, Rng& rng, int n, double alpha, const Col& c, double reach) {
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* t = cairo_create(tmp);
    const double ox = w * 0.5 + rng.range(-0.15, 0.15) * w, oy = -h * 0.6;
    for (int i = 0; i < n; ++i) {
        // One slot per shaft, with jitter inside it, keeps the fan evenly spread. The tops run
        // from -0.1 w to 1.1 w so the edges get light too.
        const double fx = (i + rng.range(0.2, 0.8)) / n;
        const double x_top = w * (-0.1 + 1.2 * fx);
        const double width = w * rng.range(0.02, 0.07);
        // direction from the far light source through the top point
        const double dx = (x_top - ox), dy = (0 - oy);
        const double len = h * rng.range(0.6, 1.0) * reach;
        // Extends the line from the source down to len. With h 1080, dy is 648, so a shaft 1080
        // long whose top lies 300 px right of the source drifts a further 500 px.
        const double k = len / dy;
        const double a = alpha * rng.range(0.4, 1.0);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, len);
        stops(g, {{0, c.with_alpha(a)}, {0.55, c.with_alpha(a * 0.45)}, {1, c.with_alpha(0)}});
        cairo_set_source(t, g);
        cairo_move_to(t, x_top - width / 2, 0);
        cairo_line_to(t, x_top + width / 2, 0);
        cairo_line_to(t, x_top + width / 2 + dx * k + width * 0.6, len);
        cairo_line_to(t, x_top - width / 2 + dx * k - width * 0.6, len);
        cairo_close_path(t);
        cairo_fill(t);
        cairo_pattern_destroy(g);
    }
    cairo_destroy(t);
    blur(tmp, std::max(2.0, w / 160.0));
    cairo_save(cr);
    cairo_set_source_surface(cr, tmp, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

void caustics(cairo_surface_t* s, int x0, int y0, int x1, int y1, double scale, double ta, double ba, const Col& c,
              double phase) {
    // Pending cairo drawing must reach memory before the pixels are read, and mark_dirty at the
    // end tells cairo they changed. The pattern uses absolute pixel coordinates, so adjoining
    // boxes with equal scale and phase join without a seam.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    x0 = std::clamp(x0, 0, w);
    x1 = std::clamp(x1, 0, w);
    y0 = std::clamp(y0, 0, h);
    y1 = std::clamp(y1, 0, h);
    for (int y = y0; y < y1; ++y) {
        // Strength is spread over the clamped rows; a box of one row takes ta.
        const double fy = (y1 - y0) > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0;
        const double a = ta + (ba - ta) * fy;
        if (a <= 0) continue;
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = x0; x < x1; ++x) {
            // Domain-warped sine lattice: thin bright ridges where the waves cross zero.
            double u = x / scale, v = y / (scale * 0.55);
            for (int i = 0; i < 3; ++i) {
                const double nu = u + 0.55 * std::sin(v * 1.3 + i * 1.7 + phase);
                const double nv = v + 0.55 * std::sin(u * 1.1 + i * 2.3 + phase * 0.7);
                u = nu;
                v = nv;
            }
            const double r1 = std::abs(std::sin(u + v)), r2 = std::abs(std::sin(u - v * 0.8));
            // The ridges fall off steeply: 1 at the crossing, about 0.41 at a distance of 0.1 and
            // 0.01 at 0.5.
            double val = std::exp(-r1 * 9.0) + std::exp(-r2 * 9.0);
            val = std::min(1.0, val) * a;
            if (val < 0.003) continue;
            uint32_t px = row[x];
            const uint32_t pa = px >> 24;
            auto ch = [&](int shift, double cc) {
                double cur = ((px >> shift) & 0xff) / 255.0;
                // The pixels are premultiplied, so the added light is scaled by the pixel's alpha
                // and capped at it; a transparent pixel stays empty.
                double nv = std::min(pa / 255.0, cur + cc * val * (pa / 255.0));
                return static_cast<uint32_t>(std::lround(nv * 255.0)) << shift;
            };
            row[x] = (pa << 24) | ch(16, c.r) | ch(8, c.g) | ch(0, c.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

void bubble(cairo_t* cr, double x, double y, double r, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = rgrad(x - r * 0.2, y - r * 0.2, r * 1.1, Col{0.85, 0.97, 1, 0.08 * alpha},
                               Col{0.75, 0.92, 1, 0.45 * alpha});
    cairo_set_source(cr, g);
    ellipse(cr, x, y, r, r);
    // The path is kept so that the rim is stroked on the same circle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, Col{0.9, 0.98, 1, 0.75 * alpha});
    cairo_set_line_width(cr, std::max(0.8, r * 0.12));
    cairo_stroke(cr);
    set(cr, Col{1, 1, 1, 0.9 * alpha});
    ellipse(cr, x - r * 0.38, y - r * 0.38, r * 0.28, r * 0.2);
    cairo_fill(cr);
    set(cr, Col{1, 1, 1, 0.5 * alpha});
    ellipse(cr, x + r * 0.42, y + r * 0.42, r * 0.1, r * 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void bubbles(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, double rmin, double rmax,
             double alpha) {
    // Bubbles rise in little trails.
    for (int i = 0; i < n; ++i) {
        double x = rng.range(x0, x1), y = rng.range(y0, y1);
        const int trail = rng.irange(1, 4);
        double r = rng.range(rmin, rmax);
        for (int k = 0; k < trail; ++k) {
            bubble(cr, x, y, r, alpha);
            // The step of at least 2.4 r exceeds the two radii together (at most 1.85 r), so
            // neighbours in a trail do not overlap. The start lies in the box, but a trail may
            // climb above y0.
            y -= r * rng.range(2.4, 3.6);
            x += rng.range(-r, r);
            r *= rng.range(0.6, 0.85);
            if (r < rmin * 0.5) break;
        }
    }
}

void motes(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, const Col& c, double rmax) {
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(0.3, 1.0) * rmax;
        set(cr, c.with_alpha(c.a * rng.range(0.3, 1.0)));
        ellipse(cr, x, y, r, r);
        cairo_fill(cr);
    }
}

void plant_silhouettes(cairo_t* cr, Rng& rng, double x0, double x1, double base, double hmin, double hmax, int n,
                       const Col& c, double bw) {
    set(cr, c);
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(x0, x1);
        const int blades = rng.irange(2, 5);
        for (int b = 0; b < blades; ++b) {
            const double hgt = rng.range(hmin, hmax);
            const double lean = rng.range(-0.35, 0.35) * hgt;
            const double bx = x + rng.range(-bw * 2, bw * 2);
            const double w = bw * rng.range(0.7, 1.3);
            const double sway = rng.range(-0.15, 0.15) * hgt;
            cairo_move_to(cr, bx - w, base + 2);
            cairo_curve_to(cr, bx - w + sway, base - hgt * 0.4, bx + lean * 0.6 - sway - w * 0.5, base - hgt * 0.75,
                           bx + lean, base - hgt);
            cairo_curve_to(cr, bx + lean * 0.6 - sway + w * 0.5, base - hgt * 0.75, bx + w + sway, base - hgt * 0.4,
                           bx + w, base + 2);
            cairo_close_path(cr);
        }
    }
    // One fill for all blades keeps a translucent colour even where they cross; a fill per blade
    // would darken the overlaps.
    cairo_fill(cr);
}

void rock_silhouettes(cairo_t* cr, Rng& rng, double x0, double x1, double base, double hmin, double hmax, int n,
                      const Col& c) {
    set(cr, c);
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(x0, x1), hgt = rng.range(hmin, hmax), w = hgt * rng.range(1.1, 2.2);
        std::vector<std::pair<double, double>> pts;
        const int k = 9;
        for (int j = 0; j < k; ++j) {
            // Nine angles from pi to 2 pi trace the upper half, as y grows downwards: j = 4 gives
            // the peak. The two points added after the loop sink the foot 0.2 hgt below the
            // baseline, the right one first so that the outline does not cross itself.
            const double a = kPi + kPi * j / (k - 1);
            const double rr = rng.range(0.85, 1.1);
            pts.emplace_back(x + std::cos(a) * w * 0.5 * rr, base - std::max(0.0, -std::sin(a)) * hgt * rr);
        }
        pts.emplace_back(x + w * 0.5, base + hgt * 0.2);
        pts.emplace_back(x - w * 0.5, base + hgt * 0.2);
        smooth_closed(cr, pts, 0.8);
        cairo_fill(cr);
    }
}

// Strokes one branch, then recurses from its tip with 2 or 3 shorter, thinner ones until depth
// reaches 0. Starting at depth 3 this makes 15 to 40 strokes. The caller sets the colour and the
// round caps that close the joints.
static void coral_branch(cairo_t* cr, Rng& rng, double x, double y, double len, double ang, double w, int depth) {
    const double ex = x + std::cos(ang) * len, ey = y + std::sin(ang) * len;
    cairo_set_line_width(cr, w);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + std::cos(ang) * len * 0.4, y + std::sin(ang) * len * 0.4,
                   ex - std::cos(ang) * len * 0.3 + rng.range(-0.1, 0.1) * len, ey - std::sin(ang) * len * 0.3, ex, ey);
    cairo_stroke(cr);
    if (depth <= 0) return;
    const int kids = rng.irange(2, 3);
    for (int i = 0; i < kids; ++i)
        coral_branch(cr, rng, ex, ey, len * rng.range(0.55, 0.8), ang + rng.range(-0.7, 0.7), w * 0.72, depth - 1);
}

void coral_silhouettes(cairo_t* cr, Rng& rng, double x0, double x1, double base, double hmin, double hmax, int n,
                       const Col& c) {
    cairo_save(cr);
    set(cr, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(x0, x1), hgt = rng.range(hmin, hmax);
        // hgt is a guide, not a limit: a straight chain of four branches reaches between 0.81 and
        // 1.18 of it.
        coral_branch(cr, rng, x, base + 4, hgt * 0.4, -kPi / 2 + rng.range(-0.2, 0.2), hgt * 0.16, 3);
    }
    cairo_restore(cr);
}

}  // namespace uiart
