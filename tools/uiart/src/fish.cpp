// The cartoon fish of the logo, the pack fronts and the window icon.
#include "jobs.hpp"

namespace uiart {

namespace {

// Measurements shared by the path functions: body centre, length L, body height H, the nose at xn,
// the tail joint at xt and the outline width lw. Cairo's y axis points down, so "cy - H" is above
// the fish.
struct Geo {
    double cx, cy, L, H, xn, xt, lw;
};

// Runs from the nose over the back to the tail joint and returns along the belly. The control
// points beside the nose share its x, which makes the tangent vertical there and the nose round.
// Like the other path functions it only appends to the current path, so callers clear the old one
// first.
void body_path(cairo_t* cr, const Geo& g) {
    const double cx = g.cx, cy = g.cy, L = g.L, H = g.H, xn = g.xn, xt = g.xt;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, xn, cy + H * 0.04);
    cairo_curve_to(cr, xn, cy - H * 0.32, cx + 0.2 * L, cy - H * 0.56, cx + 0.02 * L, cy - H * 0.5);
    cairo_curve_to(cr, cx - 0.12 * L, cy - H * 0.46, xt + 0.06 * L, cy - H * 0.16, xt, cy - H * 0.11);
    cairo_curve_to(cr, xt - 0.012 * L, cy - H * 0.05, xt - 0.012 * L, cy + H * 0.05, xt, cy + H * 0.11);
    cairo_curve_to(cr, xt + 0.06 * L, cy + H * 0.16, cx - 0.12 * L, cy + H * 0.46, cx + 0.02 * L, cy + H * 0.5);
    cairo_curve_to(cr, cx + 0.2 * L, cy + H * 0.54, xn, cy + H * 0.36, xn, cy + H * 0.04);
    cairo_close_path(cr);
}

void tail_path(cairo_t* cr, const Geo& g, double size) {
    const double cy = g.cy, L = g.L, H = g.H, xt = g.xt;
    const double tip = xt - 0.25 * L * size;
    const double spread = H * 0.52 * size;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, xt + 0.04 * L, cy - H * 0.09);
    cairo_curve_to(cr, xt - 0.06 * L, cy - H * 0.14, tip + 0.02 * L, cy - spread * 1.05, tip - 0.015 * L,
                   cy - spread);
    cairo_curve_to(cr, tip - 0.04 * L, cy - spread * 0.9, tip - 0.01 * L, cy - spread * 0.4, tip + 0.07 * L * size,
                   cy);
    cairo_curve_to(cr, tip - 0.01 * L, cy + spread * 0.4, tip - 0.04 * L, cy + spread * 0.9, tip - 0.015 * L,
                   cy + spread);
    cairo_curve_to(cr, tip + 0.02 * L, cy + spread * 1.05, xt - 0.06 * L, cy + H * 0.14, xt + 0.04 * L,
                   cy + H * 0.09);
    cairo_close_path(cr);
}

// `size` stretches only the height; the base keeps its length and sits inside the body, where the
// body fill covers it. A factor of 1.1 becomes 0.88 here, which puts the highest control point
// 0.24 * 400 * 0.88 = 84 above `top` for L = 400.
void dorsal_path(cairo_t* cr, const Geo& g, double size) {
    const double cx = g.cx, cy = g.cy, L = g.L, H = g.H;
    const double top = cy - H * 0.47;
    size *= 0.8;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + 0.17 * L, top + H * 0.06);
    cairo_curve_to(cr, cx + 0.1 * L, top - 0.2 * L * size, cx - 0.08 * L, top - 0.24 * L * size, cx - 0.2 * L,
                   top - 0.17 * L * size);
    cairo_curve_to(cr, cx - 0.17 * L, top - 0.08 * L * size, cx - 0.15 * L, top + H * 0.02, cx - 0.14 * L,
                   top + H * 0.1);
    cairo_close_path(cr);
}

// The depth comes from L rather than H, so a slim fish keeps the same fin. Both base points lie
// above the belly line and vanish under the body.
void anal_path(cairo_t* cr, const Geo& g) {
    const double cx = g.cx, cy = g.cy, L = g.L, H = g.H;
    const double bot = cy + H * 0.44;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + 0.02 * L, bot);
    cairo_curve_to(cr, cx - 0.02 * L, bot + 0.12 * L, cx - 0.14 * L, bot + 0.13 * L, cx - 0.19 * L, bot + 0.08 * L);
    cairo_curve_to(cr, cx - 0.16 * L, bot + 0.02 * L, cx - 0.15 * L, bot - H * 0.1, cx - 0.13 * L, bot - H * 0.1);
    cairo_close_path(cr);
}

// This fin lies on the flank, so its whole outline shows and it has to be painted after the body.
void pectoral_path(cairo_t* cr, const Geo& g) {
    const double cx = g.cx, cy = g.cy, L = g.L, H = g.H;
    const double x = cx + 0.13 * L, y = cy + H * 0.12;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - 0.03 * L);
    cairo_curve_to(cr, x - 0.06 * L, y - 0.05 * L, x - 0.17 * L, y + 0.02 * L, x - 0.15 * L, y + 0.1 * L);
    cairo_curve_to(cr, x - 0.1 * L, y + 0.11 * L, x - 0.01 * L, y + 0.05 * L, x + 0.015 * L, y + 0.01 * L);
    cairo_close_path(cr);
}

// Paints the fin, then strokes `rays` lines from (bx, by) between the angles a0 and a1, in
// radians. With y pointing down, angles between 90 and 180 degrees point down and to the left.
void fin(cairo_t* cr, const Geo& g, const PathFn& p, const Col& c, int rays, double bx, double by, double a0,
         double a1) {
    paint(cr, p, c, Look{g.lw, 0.35, 0.15, 0.25, 0.5, false, c.ink()});
    // Zero or fewer rays means a plain fin, and the loop below may divide by `rays`.
    if (rays <= 0) return;
    // soft fin rays fanning out from the base of the fin
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    // The rays are a full body length long; this clip trims them to the fin, and the restore at
    // the end lifts it.
    cairo_clip(cr);
    set(cr, c.dark(0.35).with_alpha(0.3));
    cairo_set_line_width(cr, g.lw * 0.5);
    for (int i = 0; i < rays; ++i) {
        // Each ray takes the middle of its slice, so none runs along the edge of the range. Six
        // rays over 145 to 215 degrees stand at about 151, 162.5 and so on up to 209.
        const double a = a0 + (a1 - a0) * (i + 0.5) / rays;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(a) * g.L, by + std::sin(a) * g.L);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void draw_fish(cairo_t* cr, double cx, double cy, double len, const FishLook& f, uint64_t seed) {
    // Spots, craters and sparkles take their places from this generator, so one seed gives one
    // picture. Adding or reordering draws moves everything drawn after them.
    Rng rng(seed);
    // The body centre sits 0.04 len right of cx to make room for the tail. That puts the nose at
    // cx + 0.5 len and, with a tail factor of 1, the tail tip near cx - 0.51 len; larger tails
    // reach beyond len.
    Geo g{cx + 0.04 * len, cy, len, len * f.height * 0.9, 0, 0, 0};
    g.xn = g.cx + 0.46 * len;
    g.xt = g.cx - 0.3 * len;
    // A length of 400 gives a line of 8; below 60 the minimum of 1.2 takes over.
    g.lw = f.line > 0 ? f.line : std::max(1.2, len * 0.02);
    const PathFn body = [&](cairo_t* c) { body_path(c, g); };

    Col body_col = f.body, fin_col = f.fin;
    // Gold replaces only the body and fin colours; belly, stripe and spot colours still come from
    // the look.
    if (f.shiny) {
        body_col = hex(0xf5c542);
        fin_col = hex(0xffd95e);
    }

    const double rad = kPi / 180;
    // Tail, dorsal and anal fins come before the body, whose fill hides their bases.
    fin(cr, g, [&](cairo_t* c) { tail_path(c, g, f.tail); }, fin_col, 6, g.xt + 0.03 * len, g.cy, 145 * rad,
        215 * rad);
    fin(cr, g, [&](cairo_t* c) { dorsal_path(c, g, f.dorsal); }, fin_col, 5, g.cx + 0.05 * len, g.cy - g.H * 0.3,
        -165 * rad, -80 * rad);
    fin(cr, g, [&](cairo_t* c) { anal_path(c, g); }, fin_col, 4, g.cx - 0.02 * len, g.cy + g.H * 0.3, 100 * rad,
        160 * rad);

    // Body fill: gradient, then belly, patterns, gloss, outline.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, g.cy - g.H / 2, 0, g.cy + g.H / 2);
    if (f.shiny) {
        stops(bg, {{0, hex(0xfff6c4)}, {0.3, hex(0xffd54a)}, {0.55, hex(0xe8a51c)}, {0.8, hex(0xffcf47)},
                   {1, hex(0xb8780f)}});
    } else if (f.moon) {
        stops(bg, {{0, hex(0xfffdf0)}, {0.6, f.body}, {1, f.body.dark(0.15)}});
    } else {
        stops(bg, {{0, body_col.light(0.3)}, {0.5, body_col}, {1, body_col.dark(0.1)}});
    }
    cairo_set_source(cr, bg);
    // The path is kept because the clip below needs it. From there to the matching restore,
    // everything is cut to the body, which lets the patterns overshoot freely.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    cairo_clip(cr);
    if (f.rainbow) {
        for (int i = 0; i < 7; ++i) {
            Col c = hsv(i / 7.0, 0.65, 1.0, 0.85);
            set(cr, c);
            double x = g.xt + (g.xn - g.xt) * i / 7.0;
            // Each band is one unit wider than its seventh of the body, so no gap shows between
            // neighbours.
            cairo_rectangle(cr, x, g.cy - g.H, (g.xn - g.xt) / 7.0 + 1, g.H * 2);
            cairo_fill(cr);
        }
    }
    // belly
    cairo_pattern_t* bp = vgrad(g.cy, g.cy + g.H * 0.5, f.belly.with_alpha(0), f.belly.with_alpha(0.95));
    cairo_set_source(cr, bp);
    ellipse(cr, g.cx + 0.08 * len, g.cy + g.H * 0.42, 0.42 * len, g.H * 0.36);
    cairo_fill(cr);
    cairo_pattern_destroy(bp);
    if (f.stripes > 0 && f.stripe.a > 0) {
        // bands that bow forward with the roundness of the body
        auto band = [&](double x, double w) {
            // Both edges bow by the same amount, so the band keeps its width. The curve moves
            // three quarters of b, about 21 for a length of 400.
            const double b = 0.07 * len;
            cairo_new_path(cr);
            cairo_move_to(cr, x - w / 2, g.cy - g.H);
            cairo_curve_to(cr, x - w / 2 + b, g.cy - g.H / 3, x - w / 2 + b, g.cy + g.H / 3, x - w / 2, g.cy + g.H);
            cairo_line_to(cr, x + w / 2, g.cy + g.H);
            cairo_curve_to(cr, x + w / 2 + b, g.cy + g.H / 3, x + w / 2 + b, g.cy - g.H / 3, x + w / 2, g.cy - g.H);
            cairo_close_path(cr);
        };
        for (int i = 0; i < f.stripes; ++i) {
            // The first band stands 0.14 len ahead of the centre and the rest follow towards the
            // tail, sharing 0.42 len. Three stripes land at 0.14, 0 and -0.14 len.
            const double x = g.cx + 0.14 * len - i * (0.42 * len / f.stripes);
            const double w = 0.075 * len;
            // The wider ink band goes first and the stripe covers its middle, leaving a border of
            // 0.8 line widths on either side.
            band(x, w + g.lw * 1.6);
            set(cr, f.body.ink().with_alpha(0.85));
            cairo_fill(cr);
            band(x, w);
            set(cr, f.stripe);
            cairo_fill(cr);
        }
    }
    if (f.spots || f.moon) {
        // When both flags are set, moon wins and craters replace the spots.
        const int n = f.moon ? 7 : 9;
        for (int i = 0; i < n; ++i) {
            double x = g.cx + rng.range(-0.22, 0.2) * len;
            double y = g.cy + rng.range(-0.35, 0.1) * g.H;
            double r = rng.range(0.02, f.moon ? 0.06 : 0.035) * len;
            if (f.moon) {
                set(cr, f.body.dark(0.2).with_alpha(0.35));
                ellipse(cr, x, y, r, r * 0.85);
                cairo_fill(cr);
                set(cr, Col{1, 1, 1, 0.4});
                // The pale floor is shifted down and right but still fits inside the crater: 0.2 r
                // + 0.6 r across and 0.25 r + 0.45 r down.
                ellipse(cr, x + r * 0.2, y + r * 0.25, r * 0.6, r * 0.45);
                cairo_fill(cr);
            } else {
                set(cr, f.spot);
                ellipse(cr, x, y, r, r);
                cairo_fill(cr);
            }
        }
    }
    if (f.shiny) {
        // metallic bands
        for (int i = 0; i < 3; ++i) {
            set(cr, Col{1, 1, 0.85, 0.35 - i * 0.08});
            // The bands lean back by 0.14 len from top to bottom and grow fainter towards the
            // tail, with alpha 0.35, 0.27 and 0.19.
            double x = g.cx + (0.1 - i * 0.17) * len;
            cairo_move_to(cr, x, g.cy - g.H);
            cairo_line_to(cr, x + 0.06 * len, g.cy - g.H);
            cairo_line_to(cr, x - 0.08 * len, g.cy + g.H);
            cairo_line_to(cr, x - 0.14 * len, g.cy + g.H);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    // Lifting the clip lets the outline reach outside the body's edge.
    cairo_restore(cr);
    gloss(cr, body, 0.42, 0.42);
    outline(cr, body, f.shiny ? hex(0x9a5b08) : body_col.ink(), g.lw);

    // gill
    cairo_save(cr);
    set(cr, (f.shiny ? hex(0x9a5b08) : body_col.ink()).with_alpha(0.6));
    cairo_set_line_width(cr, g.lw * 0.8);
    // Without a new subpath, cairo_arc would join any current point to the start of the arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, g.cx + 0.02 * len, g.cy - g.H * 0.02, g.H * 0.36, -kPi * 0.22, kPi * 0.25);
    cairo_stroke(cr);
    cairo_restore(cr);

    fin(cr, g, [&](cairo_t* c) { pectoral_path(c, g); }, fin_col.light(0.15), 3, g.cx + 0.14 * len,
        g.cy + g.H * 0.1, 120 * rad, 165 * rad);

    // eye
    const double ex = g.cx + 0.27 * len, ey = g.cy - g.H * 0.12, er = 0.085 * len;
    cairo_save(cr);
    set(cr, Col{1, 1, 1, 1});
    ellipse(cr, ex, ey, er, er * 1.05);
    cairo_fill_preserve(cr);
    set(cr, (f.shiny ? hex(0x9a5b08) : body_col.ink()));
    cairo_set_line_width(cr, g.lw * 0.8);
    cairo_stroke(cr);
    cairo_pattern_t* ip = rgrad(ex + er * 0.15, ey + er * 0.05, er * 0.7, hex(0x3a3f6b), hex(0x101426));
    cairo_set_source(cr, ip);
    // The pupil sits forward of the eye's centre, so the fish looks ahead; its right edge at 0.82
    // er stays within the white.
    ellipse(cr, ex + er * 0.2, ey + er * 0.08, er * 0.62, er * 0.68);
    cairo_fill(cr);
    cairo_pattern_destroy(ip);
    set(cr, Col{1, 1, 1, 0.95});
    ellipse(cr, ex + er * 0.4, ey - er * 0.25, er * 0.24, er * 0.24);
    cairo_fill(cr);
    ellipse(cr, ex + er * 0.02, ey + er * 0.35, er * 0.11, er * 0.11);
    cairo_fill(cr);
    cairo_restore(cr);

    // cheek
    cairo_save(cr);
    cairo_pattern_t* ck = rgrad(ex + 0.02 * len, ey + er * 1.9, er * 0.9, hex(0xff6f91, 0.45), hex(0xff6f91, 0));
    cairo_set_source(cr, ck);
    // The blush has faded out at 0.9 er, before the ellipse ends at either side.
    ellipse(cr, ex + 0.02 * len, ey + er * 1.9, er * 1.0, er * 0.7);
    cairo_fill(cr);
    cairo_pattern_destroy(ck);
    cairo_restore(cr);

    // mouth
    cairo_save(cr);
    const double mx = g.xn - 0.035 * len, my = g.cy + g.H * 0.1;
    if (f.parrot_beak) {
        // The beak sticks out past the nose: mx lies 0.035 len behind it and the front point is
        // 0.05 len ahead of mx.
        const PathFn beak = [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, mx - 0.05 * len, my - 0.07 * len);
            cairo_curve_to(c, mx + 0.03 * len, my - 0.09 * len, mx + 0.08 * len, my - 0.02 * len, mx + 0.05 * len,
                           my + 0.04 * len);
            cairo_curve_to(c, mx + 0.02 * len, my + 0.07 * len, mx - 0.04 * len, my + 0.05 * len, mx - 0.05 * len,
                           my + 0.02 * len);
            cairo_close_path(c);
        };
        paint(cr, beak, hex(0xf4f0e0), Look{g.lw * 0.8, 0.2, 0.15, 0.4, 0.5, false, body_col.ink()});
        set(cr, body_col.ink());
        cairo_set_line_width(cr, g.lw * 0.6);
        cairo_move_to(cr, mx - 0.04 * len, my - 0.005 * len);
        cairo_line_to(cr, mx + 0.055 * len, my + 0.0);
        cairo_stroke(cr);
    } else {
        set(cr, f.shiny ? hex(0x9a5b08) : body_col.ink());
        cairo_set_line_width(cr, g.lw * 0.85);
        cairo_new_sub_path(cr);
        // With y pointing down, the arc from 27 to 135 degrees is the bottom of the circle, which
        // reads as a smile.
        cairo_arc(cr, mx - 0.02 * len, my - 0.02 * len, 0.03 * len, kPi * 0.15, kPi * 0.75);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    if (f.shiny) {
        // Drawn last and unclipped, so sparkles may cover any part or float beside the fish.
        for (int i = 0; i < 5; ++i) {
            double x = g.cx + rng.range(-0.45, 0.5) * len, y = g.cy + rng.range(-0.6, 0.6) * g.H;
            double r = rng.range(0.04, 0.08) * len;
            set(cr, Col{1, 1, 0.9, 0.95});
            sparkle_path(cr, x, y, r);
            cairo_fill(cr);
        }
    }
}

}  // namespace uiart
