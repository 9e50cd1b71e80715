/*
 * Supplies the drawing layer on top of cairo: colours, repeatable random numbers, an image holder,
 * path builders and shading effects. Shapes travel as PathFn callbacks, because cairo's fill, clip
 * and stroke consume the current path and each effect has to trace it again. The two paint
 * functions stack a fill, an optional inner shade, a gloss and an outline, in that order. Path
 * builders only add to the current path and leave filling or stroking to the caller. The effects
 * restore the graphics state they change, but those that trace a shape on the caller's context
 * discard any path already there.
 */
#include "paint.hpp"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace uiart {

Col Col::ink() const {
    // Darken, and push the strongest channel a little so outlines stay colourful.
    Col d = dark(0.55);
    double mx = std::max({d.r, d.g, d.b});
    // Leaves the strongest channel unchanged and lowers the others by a quarter of their distance
    // from it. With mx = 0.4, a channel of 0.2 becomes 0.15, and one of 0 becomes -0.1, which is
    // why the results are clamped.
    auto sat = [mx](double v) { return v + (v - mx) * 0.25; };
    return {std::clamp(sat(d.r), 0.0, 1.0), std::clamp(sat(d.g), 0.0, 1.0), std::clamp(sat(d.b), 0.0, 1.0), a};
}

// Reads the value as 0xRRGGBB and ignores higher bits; alpha comes only from the second argument.
// For example, 0xff9a2e gives about (1.0, 0.604, 0.180).
Col hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Col hsv(double h, double s, double v, double a) {
    // Wraps the hue into one turn, so 1.25 and 0.25 give the same colour and -0.25 means 0.75.
    h = h - std::floor(h);
    double hh = h * 6.0;
    // Picks one of six hue sectors. For a tiny negative hue the wrap above can round to exactly
    // 1.0, making hh 6, and the modulo sends that back to sector 0. With h = 0.25 and s = v = 1,
    // hh is 1.5, the sector is 1 and the result is (0.5, 1, 0).
    int i = static_cast<int>(hh) % 6;
    double f = hh - std::floor(hh);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

void set(cairo_t* cr, const Col& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The seed depends only on the name, so equal names give equal sequences, whatever other
// generators have done.
Rng::Rng(const std::string& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // The unsigned type matters: a signed char of 0x80 or above would be sign-extended and flip
    // the upper bits of the hash, giving different seeds on different platforms.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    s_ = h;
}

// A SplitMix64 step: the state advances by a fixed odd constant and a mixed copy is returned.
// Unsigned overflow is intended. Changing any constant changes the random details of the images.
uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result can be
// 0 but never reaches 1.
double Rng::uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

Img::Img(int w, int h) : w_(w), h_(h) {
    s_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(s_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    // Round joins and caps are the starting state for everything drawn on an Img, so code that
    // needs other ends must set them itself.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Img::~Img() {
    cairo_destroy(cr_);
    cairo_surface_destroy(s_);
}

bool Img::write_png(const std::string& path) const {
    cairo_surface_flush(s_);
    return cairo_surface_write_to_png(s_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that the corner arcs can't overlap. A 20 by 10
    // box with r = 8 gets r = 5 and semicircular ends.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into a permanent error state and stop later
    // drawing. Nothing is added to the path in this case.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Restoring before the caller strokes keeps the pen unscaled, so the line has an even width.
    // The path survives because it is not part of the saved state.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        // Outer and inner vertices alternate every pi / n; n = 5 gives ten vertices 36 degrees
        // apart. With rot = 0 the first tip points right, and -pi / 2 turns it up.
        double a = rot + i * kPi / n;
        double r = (i % 2 == 0) ? ro : ri;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void sparkle_path(cairo_t* cr, double cx, double cy, double r, double thin) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // The control points lie close to the centre, which pulls the sides inwards between the four
    // tips. With r = 10 and thin = 0.2, t is 2, and a smaller thin gives a sharper star.
    double t = r * thin;
    cairo_curve_to(cr, cx + t * 0.3, cy - t, cx + t, cy - t * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + t, cy + t * 0.3, cx + t * 0.3, cy + t, cx, cy + r);
    cairo_curve_to(cr, cx - t * 0.3, cy + t, cx - t, cy + t * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - t, cy - t * 0.3, cx - t * 0.3, cy - t, cx, cy - r);
    cairo_close_path(cr);
}

// Runs a closed Catmull-Rom curve through all the points, converting each span to a cubic Bezier.
// Tension 1 gives the standard curve and 0 gives straight edges. Fewer than three points add
// nothing.
void smooth_closed(cairo_t* cr, const std::vector<std::pair<double, double>>& p, double tension) {
    const size_t n = p.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0, where the neighbour is the last point.
        const auto& p0 = p[(i + n - 1) % n];
        const auto& p1 = p[i];
        const auto& p2 = p[(i + 1) % n];
        const auto& p3 = p[(i + 2) % n];
        double k = tension / 6.0;
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) * k, p1.second + (p2.second - p0.second) * k,
                       p2.first - (p3.first - p1.first) * k, p2.second - (p3.second - p1.second) * k, p2.first,
                       p2.second);
    }
    cairo_close_path(cr);
}

// The caller owns the returned pattern and must destroy it. Setting it as a source takes a
// separate reference, so it can be released right after drawing.
cairo_pattern_t* vgrad(double y0, double y1, const Col& top, const Col& bot) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bot.r, bot.g, bot.b, bot.a);
    return p;
}

cairo_pattern_t* rgrad(double cx, double cy, double r, const Col& in, const Col& out) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, in.r, in.g, in.b, in.a);
    cairo_pattern_add_color_stop_rgba(p, 1, out.r, out.g, out.b, out.a);
    return p;
}

void stops(cairo_pattern_t* p, std::initializer_list<std::pair<double, Col>> s) {
    for (const auto& [o, c] : s) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
}

void gloss(cairo_t* cr, const PathFn& path, double alpha, double hf) {
    if (alpha <= 0) return;
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    // Has to be measured before cairo_clip, which consumes the path. An empty shape yields zero
    // sizes, and ellipse then adds nothing.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    double w = x1 - x0, h = y1 - y0;
    // A wide ellipse whose lower edge curves through the upper part of the shape.
    double ry = h * hf;
    cairo_pattern_t* g = vgrad(y0, y0 + ry * 1.1, Col{1, 1, 1, alpha}, Col{1, 1, 1, alpha * 0.08});
    cairo_set_source(cr, g);
    // For a shape 100 units high with hf = 0.4, ry is 40 and the ellipse runs from 12 above the
    // top to 48 below it. The clip removes the part above, leaving only its curved lower edge
    // visible.
    ellipse(cr, x0 + w * 0.5, y0 + ry * 0.45, w * 0.47, ry * 0.75);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

static void inner_shade(cairo_t* cr, const PathFn& path, const Col& base) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    double h = y1 - y0;
    // Both stops share one colour and differ only in alpha, from 0 at 60% of the height to 0.35 at
    // the bottom, so the shade has no visible start.
    cairo_pattern_t* g = vgrad(y0 + h * 0.6, y1, base.dark(0.35).with_alpha(0), base.dark(0.35).with_alpha(0.35));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The stroke is centred on the path, so half of w lies outside the shape. Callers should draw it
// without a clip to that same shape.
void outline(cairo_t* cr, const PathFn& path, const Col& c, double w) {
    if (w <= 0) return;
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paint_pattern(cairo_t* cr, const PathFn& path, cairo_pattern_t* fill, const Col& oc, const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    // A pattern has no single base colour to darken, so the shade is derived from the outline
    // colour instead.
    if (look.inner_shade) inner_shade(cr, path, oc.light(0.3));
    gloss(cr, path, look.gloss, look.gloss_height);
    // A negative red in outline_col marks it as unset, and the colour passed by the caller is
    // used.
    outline(cr, path, look.outline_col.r >= 0 ? look.outline_col : oc, look.outline);
}

void paint(cairo_t* cr, const PathFn& path, const Col& base, const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    // The stops follow the shape's own height, measured above. For a shape from y = 236 to 276 the
    // pure base colour falls at 258.
    stops(g, {{0.0, base.light(look.top_light)}, {0.55, base}, {1.0, base.dark(look.bottom_dark)}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    if (look.inner_shade) inner_shade(cr, path, base);
    gloss(cr, path, look.gloss, look.gloss_height);
    outline(cr, path, look.outline_col.r >= 0 ? look.outline_col : base.ink(), look.outline);
}

void blur(cairo_surface_t* s, double radius) {
    if (radius < 0.5) return;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Three box passes of width 2r+1 approximate a gaussian of sigma ~ r.
    const int r = std::max(1, static_cast<int>(std::lround(radius * 0.9)));
    std::vector<uint32_t> line(std::max(w, h));
    std::vector<uint32_t> out(std::max(w, h));
    auto pass = [&](int len, auto get, auto put) {
        for (int pass_i = 0; pass_i < 3; ++pass_i) {
            for (int i = 0; i < len; ++i) line[i] = get(i);
            uint32_t sum[4] = {0, 0, 0, 0};
            const int win = 2 * r + 1;
            // Pixels outside the image count as transparent, so shapes touching the border fade
            // there.
            auto at = [&](int i) -> uint32_t { return (i < 0 || i >= len) ? 0u : line[i]; };
            for (int i = -r; i <= r; ++i) {
                uint32_t px = at(i);
                for (int c = 0; c < 4; ++c) sum[c] += (px >> (8 * c)) & 0xff;
            }
            for (int i = 0; i < len; ++i) {
                uint32_t v = 0;
                // Adding half the window rounds to nearest: with a window of 11, a sum of 60 gives
                // 5 and 61 gives 6. All four channels can be averaged alike because ARGB32 stores
                // premultiplied colour.
                for (int c = 0; c < 4; ++c) v |= ((sum[c] + win / 2) / win) << (8 * c);
                out[i] = v;
                uint32_t add = at(i + r + 1), sub = at(i - r);
                // The difference may wrap below zero as unsigned, but adding it wraps back, since
                // the true window sum is never negative.
                for (int c = 0; c < 4; ++c) sum[c] += ((add >> (8 * c)) & 0xff) - ((sub >> (8 * c)) & 0xff);
            }
            for (int i = 0; i < len; ++i) put(i, out[i]);
        }
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        pass(
            w, [&](int i) { return row[i]; }, [&](int i, uint32_t v) { row[i] = v; });
    }
    for (int x = 0; x < w; ++x) {
        pass(
            h, [&](int i) { return reinterpret_cast<uint32_t*>(data + i * stride)[x]; },
            [&](int i, uint32_t v) { reinterpret_cast<uint32_t*>(data + i * stride)[x] = v; });
    }
    // Pairs with the flush at the start: cairo has to be told that the pixels were changed behind
    // its back.
    cairo_surface_mark_dirty(s);
}

// w and h are the size of the temporary surface in device pixels, so they should cover the target
// image; anything beyond them is cut off.
void soft_shape(cairo_t* cr, int w, int h, const PathFn& path, const Col& c, double radius, double dx, double dy) {
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* t = cairo_create(tmp);
    // Copy the caller's transformation so the path lands where it would on cr.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(t, &m);
    // Applied after the caller's matrix, so the offset is in user units and turns or scales with
    // it.
    cairo_translate(t, dx, dy);
    path(t);
    set(t, c);
    cairo_fill(t);
    cairo_destroy(t);
    blur(tmp, radius);
    cairo_save(cr);
    // The temporary image is already in device pixels; without this the caller's transform would
    // be applied twice.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

// One face is created on first use, even with concurrent callers, and then shared, so callers must
// not destroy it.
cairo_font_face_t* bold_font() {
    static std::once_flag once;
    static cairo_font_face_t* face = nullptr;
    std::call_once(once, [] {
        face = cairo_toy_font_face_create("Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    });
    return face;
}

void text_path_centered(cairo_t* cr, const std::string& text, double cx, double baseline, double size) {
    cairo_set_font_face(cr, bold_font());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres by advance width, not by the visible ink: an advance of 80 around cx = 120 starts at
    // x = 80. The font face and size stay set on cr afterwards.
    cairo_move_to(cr, cx - e.x_advance / 2, baseline);
    cairo_text_path(cr, text.c_str());
}

void draw_fit(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h) {
    const double sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    // The smaller ratio fits the whole image without distortion. A 240 by 320 source in a 100 by
    // 100 box gets k = 0.3125, is drawn 75 by 100 and starts 12.5 in from the left.
    const double k = std::min(w / sw, h / sh);
    cairo_save(cr);
    cairo_translate(cr, x + (w - sw * k) / 2, y + (h - sh * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, src, 0, 0);
    // The filter belongs to the pattern created by the line above, so it can't be set any earlier.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace uiart
