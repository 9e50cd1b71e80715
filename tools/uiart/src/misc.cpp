// Food and food cans, the question mark, the hybrid mask, tutorial pointer and mouse, locks,
// the window icon and the small effects.
#include "jobs.hpp"
#include "scene.hpp"

namespace uiart {

namespace {

// ---- food pellets (40 x 40): better food looks fancier ----
// ---- food pellets (64 x 64): one recipe per food level, each with its own shape and texture ----
namespace {

// Grain specks and little pits that make a pellet look pressed from real food.
void pellet_grain(cairo_t* cr, Rng& rng, const PathFn& shape, const Col& base, int n, double r0, double r1) {
    // The clip cuts off specks that reach past the pellet, so n is an upper limit for what can be
    // seen. The restore at the end lifts the clip again for the caller.
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    for (int i = 0; i < n; ++i) {
        // Every speck takes its position, size, tone and flatness from rng in this order. Adding,
        // removing or swapping a draw changes all later specks and whatever else the same
        // generator draws afterwards.
        const double x = rng.range(8, 56), y = rng.range(8, 56), r = rng.range(r0, r1);
        set(cr, (rng.uni() < 0.55 ? base.dark(rng.range(0.2, 0.4)) : base.light(rng.range(0.3, 0.55))).with_alpha(0.75));
        ellipse(cr, x, y, r, r * rng.range(0.6, 1.0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

// Levels 1 to 5 have their own recipe and any other value gets the orb, which is how level 6 is
// drawn. Only levels 1 to 4 use rng, so the nugget and the orb do not depend on the seed.
std::unique_ptr<Img> food(int level, Rng& rng) {
    auto img = std::make_unique<Img>(64, 64);
    cairo_t* cr = img->cr();
    const double c = 32;
    switch (level) {
        case 1: {  // a crinkled flake, two thin layers
            // The second layer is smaller, turned, lighter and moved down to the right, so the
            // darker first one stays visible behind it.
            for (int layer = 0; layer < 2; ++layer) {
                std::vector<std::pair<double, double>> pts;
                const double ox = layer ? 4 : -3, oy = layer ? 3 : -2, rot = layer ? 0.9 : 0.0;
                for (int i = 0; i < 9; ++i) {
                    // Nine corners 40 degrees apart, each with a random radius between 13 and 21,
                    // or 10.4 and 16.8 on the upper layer. The factor 0.75 on y flattens the
                    // flake.
                    const double a = rot + 2 * kPi * i / 9, r = rng.range(13, 21) * (layer ? 0.8 : 1.0);
                    pts.emplace_back(c + ox + std::cos(a) * r, c + oy + std::sin(a) * r * 0.75);
                }
                const Col fc = layer ? hex(0xe0a25a) : hex(0xc07a3a);
                const PathFn flake = [&](cairo_t* t) { smooth_closed(t, pts, 0.5); };
                paint(cr, flake, fc, Look{2.4, 0.3, 0.15, 0.3, 0.5, false});
                pellet_grain(cr, rng, flake, fc, 10, 0.8, 1.8);
            }
            // crinkle lines
            set(cr, hex(0x7a4418, 0.55));
            cairo_set_line_width(cr, 1.3);
            for (int i = 0; i < 3; ++i) {
                // The creases start at y = 26, 32 and 38. Each move_to opens a new piece of the
                // same path, so the one stroke after the loop draws all three.
                const double y = c - 6 + i * 6;
                cairo_move_to(cr, c - 10, y);
                cairo_curve_to(cr, c - 4, y - 3, c + 2, y + 3, c + 10, y - 1);
            }
            cairo_stroke(cr);
            break;
        }
        case 2: {  // a round pressed pellet with a groove round its middle
            const PathFn p = [&](cairo_t* t) { ellipse(t, c, c, 18, 17); };
            paint(cr, p, hex(0xff8a2e), Look{2.6, 0.4, 0.2, 0, 0.5, false});
            pellet_grain(cr, rng, p, hex(0xff8a2e), 28, 0.8, 1.6);
            set(cr, hex(0xb4480a, 0.6));
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, c - 17, c + 1);
            // Both control points lie 6 below the ends, so the groove sinks three quarters of
            // that: from y = 33 at the rims to 37.5 in the middle.
            cairo_curve_to(cr, c - 8, c + 7, c + 8, c + 7, c + 17, c + 1);
            cairo_stroke(cr);
            gloss(cr, p, 0.5, 0.42);
            break;
        }
        case 3: {  // a two-tone capsule: shrimp red and spirulina green
            cairo_save(cr);
            // With the origin in the centre the capsule can be described as a level shape around
            // 0,0. The negative angle, about 31 degrees, lifts its right end.
            cairo_translate(cr, c, c);
            cairo_rotate(cr, -0.55);
            const PathFn cap = [](cairo_t* t) { rrect(t, -22, -11, 44, 22, 11); };
            paint(cr, cap, hex(0xff4a4a), Look{0, 0.4, 0.15, 0, 0.5, false});
            // The whole capsule is red at this point. The clip lets a plain rectangle from x = 0
            // to the right turn one half green while the rounded end stays intact.
            cairo_save(cr);
            cap(cr);
            cairo_clip(cr);
            cairo_pattern_t* g = vgrad(-11, 11, hex(0x7ae07a), hex(0x2f9a3a));
            cairo_set_source(cr, g);
            cairo_rectangle(cr, 0, -12, 23, 24);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            // Drops only the clip; the tilt belongs to the outer save and is still needed for the
            // seam, the gloss and the outline.
            cairo_restore(cr);
            pellet_grain(cr, rng, cap, hex(0xd04040), 14, 0.7, 1.3);
            set(cr, hex(0x5a1010, 0.55));
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, 0, -11);
            cairo_line_to(cr, 0, 11);
            cairo_stroke(cr);
            gloss(cr, cap, 0.55, 0.45);
            // Comes last because the green half and the seam reach the edge and would cover the
            // inner part of an earlier outline.
            outline(cr, cap, hex(0x4a1010), 2.4);
            cairo_restore(cr);
            break;
        }
        case 4: {  // a puffy blue star with a pressed centre
            const PathFn st = [&](cairo_t* t) { star(t, c, c + 1, 22, 11, 5); };
            cairo_save(cr);
            st(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            set(cr, hex(0x1a4a9a));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_restore(cr);
            paint(cr, st, hex(0x4fa8ff), Look{0, 0.45, 0.2, 0.5, 0.5, false});
            pellet_grain(cr, rng, st, hex(0x4fa8ff), 16, 0.7, 1.4);
            // Radii 9 and 4.5 keep the 2 to 1 ratio of the large star's 22 and 11 around the same
            // centre, so the points of both line up.
            paint(cr, [&](cairo_t* t) { star(t, c, c + 1, 9, 4.5, 5); }, hex(0xbfe4ff), Look{1.4, 0.3, 0.1, 0.4, 0.5, false, hex(0x2a6ad0)});
            break;
        }
        case 5: {  // a faceted golden nugget with a warm glow kept inside the picture
            // Drawn before the nugget so that it shows only around it: the glow shape has radius
            // 20, the nugget's farthest corners 18.
            soft_shape(cr, 64, 64, [&](cairo_t* t) { ellipse(t, c, c, 20, 20); }, hex(0xffe680, 0.7), 5);
            std::vector<std::pair<double, double>> pts;
            for (int i = 0; i < 8; ++i) {
                // Corners alternate between radius 18 and 15, which gives the eight-sided outline
                // its uneven, cut look.
                const double a = 2 * kPi * i / 8 + 0.2, r = i % 2 ? 15 : 18;
                pts.emplace_back(c + std::cos(a) * r, c + std::sin(a) * r);
            }
            const PathFn nug = [&](cairo_t* t) {
                cairo_new_sub_path(t);
                cairo_move_to(t, pts[0].first, pts[0].second);
                for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(t, pts[i].first, pts[i].second);
                cairo_close_path(t);
            };
            paint(cr, nug, hex(0xf5b82e), Look{2.4, 0.5, 0.2, 0.3, 0.5, false, hex(0x7a4a06)});
            // facets
            set(cr, hex(0xfff2b0, 0.55));
            // Every second wedge is lightened: corners 0-1, 2-3, 4-5 and 6-7. The modulo would
            // matter only with an odd number of corners, where the last wedge has to join up with
            // corner 0.
            for (size_t i = 0; i < pts.size(); i += 2) {
                cairo_move_to(cr, c, c);
                cairo_line_to(cr, pts[i].first, pts[i].second);
                cairo_line_to(cr, pts[(i + 1) % pts.size()].first, pts[(i + 1) % pts.size()].second);
                cairo_close_path(cr);
            }
            // All wedges are filled in one go after the loop, so their half-transparent colour is
            // laid down once.
            cairo_fill(cr);
            set(cr, Col{1, 1, 0.95, 1});
            sparkle_path(cr, c + 11, c - 11, 9);
            cairo_fill(cr);
            break;
        }
        default: {  // a glowing rainbow orb with a swirl
            soft_shape(cr, 64, 64, [&](cairo_t* t) { ellipse(t, c, c, 20, 20); }, hex(0xffffff, 0.8), 5);
            cairo_pattern_t* g = cairo_pattern_create_linear(c - 17, c - 17, c + 17, c + 17);
            // Seven stops run from one corner of the orb to the opposite one. The hue ends at 0.85
            // instead of 1, so the last colour does not come back to the first.
            for (int i = 0; i <= 6; ++i) {
                const Col k = hsv(i / 6.0 * 0.85, 0.6, 1.0);
                cairo_pattern_add_color_stop_rgb(g, i / 6.0, k.r, k.g, k.b);
            }
            const PathFn orb = [&](cairo_t* t) { ellipse(t, c, c, 17, 17); };
            paint_pattern(cr, orb, g, hex(0x4a2a8a), Look{2.4, 0, 0, 0.6, 0.5, false});
            cairo_pattern_destroy(g);
            // Keeps the swirl inside the orb. The sparkles are drawn after the restore, since they
            // may stand out over its edge.
            cairo_save(cr);
            orb(cr);
            cairo_clip(cr);
            set(cr, Col{1, 1, 1, 0.55});
            cairo_set_line_width(cr, 2.2);
            cairo_arc(cr, c, c, 9, 0.3, 3.6);
            // Stroking also empties the path. Without it the second arc would be joined to the end
            // of the first by a straight line.
            cairo_stroke(cr);
            cairo_arc(cr, c + 2, c + 2, 4, 3.6, 6.8);
            cairo_stroke(cr);
            cairo_restore(cr);
            set(cr, Col{1, 1, 1, 1});
            sparkle_path(cr, c + 12, c - 12, 9);
            cairo_fill(cr);
            sparkle_path(cr, c - 13, c + 12, 5);
            cairo_fill(cr);
            break;
        }
    }
    return img;
}

// ---- food cans (128 x 128) ----
std::unique_ptr<Img> food_can(int level) {
    auto img = std::make_unique<Img>(128, 128);
    cairo_t* cr = img->cr();
    const Col labels[] = {hex(0xd9b98a), hex(0xff8a3d), hex(0x5fd36a), hex(0x4f8cff), hex(0xf5c242)};
    // level must be 1 to 5, as it picks one of the five label colours. It also sets the number of
    // stars, the extras from level 4 upwards and the gold finish of level 5.
    const Col lab = labels[level - 1];
    const bool gold = level == 5;
    const double x0 = 26, x1 = 102, top = 22, bot = 114, ry = 9;
    soft_shape(
        cr, 128, 128, [&](cairo_t* c) { ellipse(c, 64, bot + 2, 44, 8); }, Col{0, 0, 0, 0.35}, 3);
    // body
    const PathFn body = [&](cairo_t* c) {
        // Runs down the left side, round the bottom and up the right side. The straight closing
        // edge at the top does not show, because the lid is painted over it later.
        cairo_new_sub_path(c);
        cairo_move_to(c, x0, top);
        cairo_line_to(c, x0, bot);
        cairo_save(c);
        cairo_translate(c, 64, bot);
        // Turns a unit circle into an ellipse with radii 38 and 9. Going backwards from pi to 0
        // passes through pi / 2, which points down in cairo, so the bottom bulges outwards. The
        // restore keeps the points but drops the scale, so later strokes are not distorted.
        cairo_scale(c, (x1 - x0) / 2, ry);
        cairo_arc_negative(c, 0, 0, 1, kPi, 0);
        cairo_restore(c);
        cairo_line_to(c, x1, top);
        cairo_close_path(c);
    };
    // The colours change from left to right only, with the brightest stop a quarter of the way
    // across, which makes the flat shape read as a cylinder.
    cairo_pattern_t* metal = cairo_pattern_create_linear(x0, 0, x1, 0);
    if (gold)
        stops(metal, {{0, hex(0xb9771a)}, {0.25, hex(0xfff0a0)}, {0.5, hex(0xf2c14e)}, {1, hex(0x9a5a10)}});
    else
        stops(metal, {{0, hex(0x8a96a6)}, {0.25, hex(0xf4f8fc)}, {0.5, hex(0xc9d3df)}, {1, hex(0x6a7686)}});
    paint_pattern(cr, body, metal, gold ? hex(0x7a4a08) : hex(0x3a4656), Look{3, 0, 0, 0, 0.4, false});
    cairo_pattern_destroy(metal);
    // label wrapped round the can
    cairo_save(cr);
    // Clipped to the can, the label can run from side to side and still end exactly at the body's
    // edge.
    body(cr);
    cairo_clip(cr);
    cairo_pattern_t* lg = cairo_pattern_create_linear(x0, 0, x1, 0);
    stops(lg, {{0, lab.dark(0.3)}, {0.3, lab.light(0.25)}, {0.6, lab}, {1, lab.dark(0.35)}});
    cairo_set_source(cr, lg);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, top + 22);
    // The upper and lower edges bend by the same amount, control points 9 lower giving 6.75 in the
    // middle, so the label seems to follow the round wall.
    cairo_curve_to(cr, x0 + 10, top + 22 + ry, x1 - 10, top + 22 + ry, x1, top + 22);
    cairo_line_to(cr, x1, bot - 10);
    cairo_curve_to(cr, x1 - 10, bot - 10 + ry, x0 + 10, bot - 10 + ry, x0, bot - 10);
    cairo_close_path(cr);
    // Preserving the path lets the ink border reuse it. The clip removes the outer half of that
    // border along the sides.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(lg);
    set(cr, lab.ink());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // a fish on the label and stars for the grade
    FishLook f;
    // The level 4 label is blue, so its fish is yellow to stand out; the other labels carry a
    // light blue one.
    f.body = level == 4 ? hex(0xffd23c) : hex(0x49c8ff);
    f.fin = f.body.dark(0.1);
    f.belly = f.body.light(0.6);
    f.line = 1.8;
    draw_fish(cr, 64, 66, 44, f, 70 + level);
    for (int i = 0; i < level; ++i) {
        // Spreads the stars evenly about the middle, 12 apart: level 3 gives x = 52, 64 and 76,
        // level 4 gives 46, 58, 70 and 82.
        const double sx = 64 + (i - (level - 1) / 2.0) * 12;
        paint(cr, [&](cairo_t* t) { star(t, sx, 92, 6, 2.8, 5); }, hex(0xffe04a), Look{1.4, 0.3, 0.1, 0, 0.4, false});
    }
    // lid
    const PathFn lid = [&](cairo_t* c) { ellipse(c, 64, top, (x1 - x0) / 2 + 2, ry + 1); };
    // The lid is 2 pixels wider than the body on each side and has to follow it, so that it hides
    // the body's flat top edge.
    cairo_pattern_t* lidg = cairo_pattern_create_linear(x0, top - ry, x1, top + ry);
    if (gold)
        stops(lidg, {{0, hex(0xfff6c0)}, {0.5, hex(0xf2c14e)}, {1, hex(0xb9771a)}});
    else
        stops(lidg, {{0, hex(0xffffff)}, {0.5, hex(0xc9d3df)}, {1, hex(0x8a96a6)}});
    paint_pattern(cr, lid, lidg, gold ? hex(0x7a4a08) : hex(0x3a4656), Look{3, 0, 0, 0.3, 0.5, false});
    cairo_pattern_destroy(lidg);
    set(cr, gold ? hex(0xb9771a, 0.8) : hex(0x6a7686, 0.8));
    cairo_set_line_width(cr, 1.6);
    ellipse(cr, 64, top, (x1 - x0) / 2 - 6, ry - 3);
    cairo_stroke(cr);
    // pull ring
    set(cr, gold ? hex(0x9a5a10) : hex(0x4a5666));
    cairo_set_line_width(cr, 2.5);
    ellipse(cr, 74, top, 8, 3.5);
    cairo_stroke(cr);
    if (level >= 4) {
        // fancier food: a crown of pellets above the can and sparkles
        for (int i = 0; i < 4; ++i) {
            // Pellets stand at x = 44, 57, 70 and 83, and every second one sits 3 pixels lower.
            const double px = 44 + i * 13, py = 12 + (i % 2) * 3;
            paint(cr, [&](cairo_t* t) { ellipse(t, px, py, 6, 6); }, level == 5 ? hex(0xffb23a) : hex(0xff7a4a),
                  Look{1.6, 0.4, 0.1, 0.5, 0.5, false});
        }
        // Level 4 gets two sparkles and level 5 three, at (20, 30), (60, 80) and (100, 30).
        for (int i = 0; i < level - 2; ++i) {
            set(cr, Col{1, 1, 0.9, 0.95});
            sparkle_path(cr, 20 + i * 40, 30 + (i % 2) * 50, 7);
            cairo_fill(cr);
        }
    }
    if (gold) draw_gem(cr, 64, 104, 7, hex(0xff3d5a), 6, -kPi / 2, 1.5);
    return img;
}

// ---- the question mark of unseen fish (128 x 128) ----
std::unique_ptr<Img> question_mark() {
    auto img = std::make_unique<Img>(128, 128);
    cairo_t* cr = img->cr();
    const PathFn q = [](cairo_t* c) { text_path_centered(c, "?", 64, 103, 110); };
    soft_shape(
        cr, 128, 128,
        [&](cairo_t* c) {
            // The shadow is widened by the same 18 pixel line as the first pass below, so it
            // matches the outer border and not the bare glyph.
            q(c);
            cairo_set_line_width(c, 18);
            cairo_stroke_preserve(c);
        },
        Col{0.02, 0.08, 0.2, 0.45}, 5, 0, 4);
    // Each pass draws a narrower line over the one before. Outside the glyph this leaves 3.5
    // pixels of dark blue, 3.5 of white and 2 of light blue; the last pass also fills the inside.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        q(cr);
        const Col c = pass == 0 ? hex(0x1d3a66) : (pass == 1 ? hex(0xffffff) : hex(0x8fd4ff));
        set(cr, c);
        cairo_set_line_width(cr, pass == 0 ? 18 : (pass == 1 ? 11 : 4));
        cairo_stroke_preserve(cr);
        if (pass == 2) {
            cairo_pattern_t* g = vgrad(20, 110, hex(0xd8f4ff), hex(0x4a9be8));
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // The first two passes only stroke and keep their path, so it is cleared here before the
        // glyph is added again.
        cairo_new_path(cr);
    }
    gloss(cr, [&](cairo_t* c) {
        q(c);
    }, 0.5, 0.45);
    return img;
}

// ---- the hybrid mask: opaque white above a soft wavy diagonal, clear below ----
std::unique_ptr<Img> hybrid_mask() {
    auto img = std::make_unique<Img>(256, 256);
    cairo_t* cr = img->cr();
    // The shape gets its own surface, so it can be blurred as a whole before it is copied onto the
    // empty result.
    Img shape(256, 256);
    cairo_t* s = shape.cr();
    set(s, Col{1, 1, 1, 1});
    cairo_move_to(s, 0, 0);
    cairo_line_to(s, 256, 0);
    cairo_line_to(s, 256, 40);
    // Walks the lower edge from right to left in 33 points. It starts at (256, 40), passes (128,
    // 110) at t = 0.5, where the sine is -1, and ends at (0, 216), as the sine is 0 at both ends.
    for (int i = 0; i <= 32; ++i) {
        const double t = i / 32.0;
        const double x = 256 - t * 256, y = 40 + t * 176 + std::sin(t * kPi * 3) * 18;
        cairo_line_to(s, x, y);
    }
    cairo_line_to(s, 0, 0);
    cairo_close_path(s);
    cairo_fill(s);
    // Spreads the hard edge into a gradual change of alpha, so two pictures combined through the
    // mask blend along the wave.
    blur(shape.surface(), 8);
    cairo_set_source_surface(cr, shape.surface(), 0, 0);
    cairo_paint(cr);
    return img;
}

// ---- tutorial pointer: a bouncy arrow whose tip is the top centre of the picture ----
std::unique_ptr<Img> pointer() {
    auto img = std::make_unique<Img>(112, 136);
    cairo_t* cr = img->cr();
    // Goes clockwise from the tip at (56, 6). Left and right mirror each other about x = 56, half
    // of the 112 wide picture, so a point moved on one side needs its partner moved as well.
    const PathFn a = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 56, 6);
        cairo_line_to(c, 100, 56);
        cairo_curve_to(c, 103, 60, 100, 64, 95, 64);
        cairo_line_to(c, 74, 64);
        cairo_line_to(c, 74, 112);
        cairo_curve_to(c, 74, 120, 68, 124, 62, 124);
        cairo_line_to(c, 50, 124);
        cairo_curve_to(c, 44, 124, 38, 120, 38, 112);
        cairo_line_to(c, 38, 64);
        cairo_line_to(c, 17, 64);
        cairo_curve_to(c, 12, 64, 9, 60, 12, 56);
        cairo_close_path(c);
    };
    soft_shape(cr, 112, 136, a, Col{0, 0, 0, 0.35}, 4, 3, 4);
    paint(cr, a, hex(0xffd23c), Look{4.5, 0.45, 0.15, 0.5, 0.45, true, hex(0x7a3a06)});
    return img;
}

// ---- mouse: 0 base, 1 left button lit, 2 right button lit ----
std::unique_ptr<Img> mouse(int which) {
    auto img = std::make_unique<Img>(96, 136);
    cairo_t* cr = img->cr();
    const double x = 12, y = 8, w = 72, h = 118;
    // The radius 36 is half the width of 72, so the top and bottom are half circles. The button
    // shapes below depend on this same 36.
    const PathFn body = [=](cairo_t* c) { rrect(c, x, y, w, h, 36); };
    soft_shape(cr, 96, 136, body, Col{0, 0, 0, 0.3}, 4, 2, 4);
    paint(cr, body, hex(0xf4f7fb), Look{4, 0.2, 0.15, 0.4, 0.35, true, hex(0x2a3a56)});
    // Builds one upper half of the body. Its arc has the centre and radius of the body's own
    // rounding, (48, 44) and 36, so the button edge follows the outline.
    auto button_path = [=](cairo_t* c, bool left) {
        cairo_new_sub_path(c);
        if (left) {
            cairo_move_to(c, x + w / 2, y);
            cairo_line_to(c, x + w / 2, y + 46);
            cairo_line_to(c, x, y + 46);
            cairo_line_to(c, x, y + 36);
            // From pi to 1.5 pi the arc leads from the left side up to the middle of the top,
            // which is where this path began.
            cairo_arc(c, x + 36, y + 36, 36, kPi, 1.5 * kPi);
        } else {
            cairo_move_to(c, x + w / 2, y);
            cairo_arc(c, x + w - 36, y + 36, 36, 1.5 * kPi, 2 * kPi);
            cairo_line_to(c, x + w, y + 46);
            cairo_line_to(c, x + w / 2, y + 46);
        }
        cairo_close_path(c);
    };
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // With which = 0 neither side matches, so the base picture has no lit button. Both sides
        // still get their outline.
        const bool lit = (which == 1 && left) || (which == 2 && !left);
        const PathFn bp = [=](cairo_t* c) { button_path(c, left); };
        if (lit) {
            paint(cr, bp, hex(0xffc83a), Look{0, 0.4, 0.1, 0.5, 0.5, false});
            soft_shape(cr, 96, 136, bp, hex(0xffe680, 0.6), 6);
        }
        outline(cr, bp, hex(0x2a3a56), 3);
    }
    // wheel
    const PathFn wheel = [=](cairo_t* c) { rrect(c, x + w / 2 - 6, y + 16, 12, 24, 6); };
    paint(cr, wheel, hex(0x8a9ab4), Look{2.5, 0.3, 0.1, 0.4, 0.5, false, hex(0x2a3a56)});
    // Drawn again at the end because the glow and the button outlines run over the edge of the
    // body.
    outline(cr, body, hex(0x2a3a56), 4);
    return img;
}

// ---- padlock (64 x 64) ----
std::unique_ptr<Img> lock(bool closed) {
    auto img = std::make_unique<Img>(64, 64);
    cairo_t* cr = img->cr();
    const Col gold = hex(0xf5c242), ink = hex(0x6a3e06);
    // The open shackle sits 10 further right and 5 higher. Its left leg at x = 29 still ends in
    // the body at y = 31, while the right leg stops at y = 25, above the body's top at 30. Closed,
    // both legs reach y = 36.
    const double sx = closed ? 32 : 42, sy = closed ? 26 : 21;
    // The same path is stroked twice, 11 wide in ink and then 5.5 wide in grey, which leaves an
    // ink border of 2.75 pixels on either side.
    for (int pass = 0; pass < 2; ++pass) {
        set(cr, pass == 0 ? ink : hex(0xc9d3df));
        cairo_set_line_width(cr, pass == 0 ? 11 : 5.5);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, sx - 13, sy + 10);
        cairo_line_to(cr, sx - 13, sy);
        cairo_arc(cr, sx, sy, 13, kPi, 2 * kPi);
        cairo_line_to(cr, sx + 13, closed ? sy + 10 : sy + 4);
        cairo_stroke(cr);
    }
    // Painted after the shackle so that it covers the cut ends of the legs.
    const PathFn body = [](cairo_t* c) { rrect(c, 12, 30, 40, 30, 8); };
    paint(cr, body, closed ? gold : hex(0x8fe06a), Look{3, 0.4, 0.15, 0.5, 0.45, false, closed ? ink : hex(0x1d5a2a)});
    set(cr, closed ? ink : hex(0x1d5a2a));
    // The keyhole is a circle with a slot below it that widens from 4 to 6 pixels; both use the
    // ink colour of the current state.
    ellipse(cr, 32, 42, 4.5, 4.5);
    cairo_fill(cr);
    cairo_move_to(cr, 30, 43);
    cairo_line_to(cr, 34, 43);
    cairo_line_to(cr, 35, 53);
    cairo_line_to(cr, 29, 53);
    cairo_close_path(cr);
    cairo_fill(cr);
    return img;
}

// ---- the window icon, drawn at any size from the same vector scene ----
std::unique_ptr<Img> app_icon(int size) {
    auto img = std::make_unique<Img>(size, size);
    cairo_t* cr = img->cr();
    const double k = size / 256.0;
    // Everything after this is written in 256 x 256 units. At size 64 the factor is 0.25, so the 6
    // wide outline comes out 1.5 pixels wide.
    cairo_scale(cr, k, k);
    const PathFn tile = [](cairo_t* c) { rrect(c, 8, 8, 240, 240, 56); };
    // Up to the matching restore the scene is cut to the rounded tile, so water, rays and sand may
    // run past its edges.
    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = vgrad(8, 248, hex(0x8ff0ff), hex(0x1f5fc0));
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.2, 0.65, 0.93);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // rays
    cairo_save(cr);
    // The rays fan out from a point above the picture. Their angles go from 1.1 to 1.82, roughly
    // 63 to 104 degrees, which is downwards in cairo, and each is about 32 units wide at its far
    // end.
    cairo_translate(cr, 100, -40);
    for (int i = 0; i < 5; ++i) {
        const double a = 1.1 + i * 0.18;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a - 0.04) * 400, std::sin(a - 0.04) * 400);
        cairo_line_to(cr, std::cos(a + 0.04) * 400, std::sin(a + 0.04) * 400);
        cairo_close_path(cr);
    }
    set(cr, Col{1, 1, 1, 0.16});
    cairo_fill(cr);
    cairo_restore(cr);
    // sand
    cairo_pattern_t* sg = vgrad(200, 248, hex(0xffe6a8), hex(0xe0b070));
    cairo_set_source(cr, sg);
    // Only the top edge is shaped; the other sides go out to the picture's border, where the clip
    // trims them.
    cairo_move_to(cr, 0, 214);
    cairo_curve_to(cr, 70, 196, 170, 226, 256, 204);
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(sg);
    // Uses a fixed seed instead of the job's generator. That one depends on the path, so the two
    // icon sizes would otherwise show different plants.
    Rng rng(42);
    plant_silhouettes(cr, rng, 24, 60, 222, 40, 80, 1, hex(0x3faa5a), 6);
    plant_silhouettes(cr, rng, 200, 236, 214, 30, 60, 1, hex(0x4fc06a), 5);
    FishLook f;
    f.body = hex(0xff8a3d);
    f.belly = hex(0xffe3a8);
    f.fin = hex(0x3fd0d8);
    f.stripe = hex(0xffffff, 0.95);
    f.stripes = 2;
    f.tail = 1.15;
    f.line = 5;
    draw_fish(cr, 126, 128, 180, f, 6);
    bubble(cr, 206, 66, 12);
    bubble(cr, 222, 36, 7);
    bubble(cr, 40, 70, 8);
    cairo_restore(cr);
    // Gloss and outline follow the restore, because the tile clip would cut away the outer half of
    // the outline.
    gloss(cr, tile, 0.28, 0.3);
    outline(cr, tile, hex(0x0f3a78), 6);
    return img;
}

// ---- effects ----
std::unique_ptr<Img> light_tex() {
    auto img = std::make_unique<Img>(512, 512);
    cairo_t* cr = img->cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 0, 256, 256, 256);
    // close to a gaussian falloff, fully clear at the edge
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        // The alpha is 1 in the centre, about 0.28 halfway out and 0 at the rim. The exponential
        // alone would still be about 0.018 there and leave a faint ring, so the second factor
        // brings it to zero.
        const double a = std::exp(-t * t * 4.0) * (1 - t * t);
        cairo_pattern_add_color_stop_rgba(g, t, 1, 1, 1, a);
    }
    cairo_set_source(cr, g);
    // Paints the corners too. They lie beyond the last stop, and since gradients pad by default
    // they take its zero alpha.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return img;
}

// Draws two slanted light bands at full strength, then fades them vertically through a second
// image, because the fade has to follow the upright picture and not the tilted bands.
std::unique_ptr<Img> shine_tex() {
    auto img = std::make_unique<Img>(256, 256);
    cairo_t* cr = img->cr();
    cairo_save(cr);
    cairo_translate(cr, 128, 128);
    cairo_rotate(cr, 0.45);
    cairo_pattern_t* g = cairo_pattern_create_linear(-60, 0, 60, 0);
    stops(g, {{0, Col{1, 1, 1, 0}}, {0.35, Col{1, 1, 1, 0.5}}, {0.5, Col{1, 1, 1, 0.95}}, {0.65, Col{1, 1, 1, 0.5}},
              {1, Col{1, 1, 1, 0}}});
    cairo_set_source(cr, g);
    // With 200 to either side of the centre the band outreaches the half diagonal of about 181, so
    // its ends stay out of sight after the rotation.
    cairo_rectangle(cr, -60, -200, 120, 400);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A thinner, weaker band 26 wide, set 10 pixels beside the main one.
    cairo_pattern_t* g2 = cairo_pattern_create_linear(70, 0, 96, 0);
    stops(g2, {{0, Col{1, 1, 1, 0}}, {0.5, Col{1, 1, 1, 0.6}}, {1, Col{1, 1, 1, 0}}});
    cairo_set_source(cr, g2);
    cairo_rectangle(cr, 70, -200, 26, 400);
    cairo_fill(cr);
    cairo_pattern_destroy(g2);
    cairo_restore(cr);
    // fade out towards the top and bottom
    cairo_pattern_t* m = vgrad(0, 256, Col{0, 0, 0, 0}, Col{0, 0, 0, 0});
    // The mask is clear at the top and bottom and opaque in the middle. cairo_mask uses only its
    // alpha, so the black does not tint the light.
    cairo_pattern_add_color_stop_rgba(m, 0.5, 0, 0, 0, 1);
    Img tmp(256, 256);
    cairo_set_source_surface(tmp.cr(), img->surface(), 0, 0);
    cairo_mask(tmp.cr(), m);
    cairo_pattern_destroy(m);
    // SOURCE replaces the pixels, including those that are now transparent. The default operator
    // would lay the faded copy over the unfaded bands and the fade would be lost.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, tmp.surface(), 0, 0);
    cairo_paint(cr);
    return img;
}

// c colours the halo in both forms. The star is painted in c as well, while the sparkle itself is
// white, so there the tint comes from the halo alone.
std::unique_ptr<Img> sparkle_tex(bool star5, const Col& c) {
    auto img = std::make_unique<Img>(64, 64);
    cairo_t* cr = img->cr();
    cairo_pattern_t* g = rgrad(32, 32, 30, c.with_alpha(0.6), c.with_alpha(0));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (star5) {
        paint(cr, [](cairo_t* t) { star(t, 32, 33, 24, 11, 5); }, c, Look{0, 0.6, 0, 0.4, 0.5, false});
    } else {
        set(cr, Col{1, 1, 1, 1});
        sparkle_path(cr, 32, 32, 30, 0.14);
        cairo_fill(cr);
        cairo_save(cr);
        // Moving the origin to the centre first makes the rotation turn the smaller sparkle on the
        // spot, so its rays fall between those of the large one.
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, kPi / 4);
        set(cr, Col{1, 1, 1, 0.7});
        sparkle_path(cr, 0, 0, 16, 0.16);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return img;
}

std::unique_ptr<Img> bubble_tex() {
    auto img = std::make_unique<Img>(64, 64);
    bubble(img->cr(), 32, 32, 28, 1.0);
    return img;
}

std::unique_ptr<Img> coin_tex() {
    auto img = std::make_unique<Img>(64, 64);
    draw_coin(img->cr(), 32, 30, 26);
    return img;
}

std::unique_ptr<Img> glow_tex() {
    auto img = std::make_unique<Img>(64, 64);
    cairo_t* cr = img->cr();
    // Radius 31 leaves one pixel to the edge of the 64 wide picture, so the glow is fully clear
    // before the border.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 31);
    stops(g, {{0, Col{1, 1, 1, 1}}, {0.25, Col{1, 1, 1, 0.8}}, {0.6, Col{1, 1, 1, 0.2}}, {1, Col{1, 1, 1, 0}}});
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return img;
}

std::unique_ptr<Img> blink_light() {
    auto img = std::make_unique<Img>(64, 64);
    cairo_t* cr = img->cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 31);
    // The colour moves from white through yellow to orange while the alpha falls, so the light
    // looks hottest in the middle.
    stops(g, {{0, hex(0xffffff)}, {0.2, hex(0xfff2b0, 0.9)}, {0.5, hex(0xffc850, 0.3)}, {1, hex(0xffa020, 0)}});
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return img;
}

}  // namespace

// Only registers the pictures; drawing starts when a worker calls make. The path also seeds the
// job's generator, so renaming a food picture changes its grain as well. The second field names
// the contact sheet the picture appears on.
void add_misc_jobs(Jobs& jobs) {
    // The level is captured by value, because the loop variable is gone by the time the job runs.
    for (int i = 1; i <= 6; ++i)
        jobs.push_back({"Sprites/Food/Food" + std::to_string(i) + ".png", "food", [i](Rng& r) { return food(i, r); }});
    // Stops at 5, the number of label colours in food_can. The generator goes unused, as a can
    // depends on its level alone.
    for (int i = 1; i <= 5; ++i)
        jobs.push_back({"Sprites/Food_Thumbnails/Food_Can" + std::to_string(i) + ".png", "food",
                        [i](Rng&) { return food_can(i); }});
    jobs.push_back({"Sprites/Icons/Question_Mark.png", "misc", [](Rng&) { return question_mark(); }});
    jobs.push_back({"Sprites/Hybrid_Masks/Mask10.png", "misc", [](Rng&) { return hybrid_mask(); }});
    jobs.push_back({"Sprites/Tutorial/Pointer.png", "misc", [](Rng&) { return pointer(); }});
    jobs.push_back({"Sprites/Tutorial/Mouse_Base.png", "misc", [](Rng&) { return mouse(0); }});
    jobs.push_back({"Sprites/Tutorial/Mouse_Left.png", "misc", [](Rng&) { return mouse(1); }});
    jobs.push_back({"Sprites/Tutorial/Mouse_Right.png", "misc", [](Rng&) { return mouse(2); }});
    jobs.push_back({"Sprites/Icons/Lock_Closed.png", "misc", [](Rng&) { return lock(true); }});
    jobs.push_back({"Sprites/Icons/Lock_Open.png", "misc", [](Rng&) { return lock(false); }});
    jobs.push_back({"Sprites/Icons/Icon.png", "misc", [](Rng&) { return app_icon(256); }});
    jobs.push_back({"Sprites/Icons/Icon_64.png", "misc", [](Rng&) { return app_icon(64); }});
    jobs.push_back({"Sprites/VFX/Light.png", "vfx", [](Rng&) { return light_tex(); }});
    jobs.push_back({"Sprites/VFX/Shine.png", "vfx", [](Rng&) { return shine_tex(); }});
    jobs.push_back({"Sprites/VFX/Sparkle.png", "vfx", [](Rng&) { return sparkle_tex(false, hex(0xfff6c0)); }});
    jobs.push_back({"Sprites/VFX/Star.png", "vfx", [](Rng&) { return sparkle_tex(true, hex(0xffd23c)); }});
    jobs.push_back({"Sprites/VFX/Bubble.png", "vfx", [](Rng&) { return bubble_tex(); }});
    jobs.push_back({"Sprites/VFX/Coin.png", "vfx", [](Rng&) { return coin_tex(); }});
    jobs.push_back({"Sprites/VFX/Glow.png", "vfx", [](Rng&) { return glow_tex(); }});
    jobs.push_back({"Sprites/VFX/Blink_Light.png", "vfx", [](Rng&) { return blink_light(); }});
}

}  // namespace uiart
