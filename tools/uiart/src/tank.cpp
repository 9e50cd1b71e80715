// Tank interiors (one per gravel), gravel swatches for the shop and the tank thumbnails.
#include "jobs.hpp"
#include "scene.hpp"

#include <algorithm>
#include <map>

namespace uiart {

namespace {

// Picks the decoration draw_floor adds in its switch. Moss and Lava also change single stones in
// stone(), and Sparkle dims the stone highlight there.
enum class Extra { Shells, Coral, Sparkle, Moss, Lava, Crystal, Leaves, None };

// The recipe for one tank. The table in gravels() fills it by position, so a field added or moved
// here must be added or moved in every row.
struct Gravel {
    // The lookup key for gravel(), and also what signature() compares to choose its motif, so
    // renaming a row without changing signature() drops that motif.
    std::string name;
    Col water_top, water_mid, water_bot;  // the water above the floor
    Col haze;                             // colour of the far scenery
    Col sand_top, sand_bot;               // the bed under the stones
    // Must not be empty: draw_floor takes a random number modulo its size.
    std::vector<Col> stones;              // stone colours to pick from
    // Multiplied by the drawing scale and by a depth factor from 0.55 at the back to 1.15 at the
    // front, so a maximum of 14 gives at most 7.7 px far away and about 16 px close by.
    double stone_min, stone_max;          // stone radius at the front, px
    // Holds for a bed 210 px tall at scale 1 and density 1; draw_floor adjusts it to the real
    // area.
    int stone_count;                      // stones across 1920 px
    // At 1.0 and scale 1 there is one speck for every 90 square px of bed.
    double grain;                         // grain speck density
    Extra extra;
    // The switch in tank_background treats any value other than 0, 1 or 2 as mixed.
    int scenery;  // 0 plants, 1 rocks, 2 coral, 3 mixed
};

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. The language makes that first build happen once even if several threads call in
// together.
const std::vector<Gravel>& gravels() {
    static const std::vector<Gravel> v{
        {"Ocean Floor", hex(0x7fd6f5), hex(0x2e9bd6), hex(0x1b5fa8), hex(0x1d6aa8),
         hex(0xf3dcaa), hex(0xc9a06a),
         {hex(0xe9d3a6), hex(0xd8b98a), hex(0xf4e7c8), hex(0xc7a57a), hex(0xb9c2c9)}, 5, 14, 260, 1.0, Extra::Shells,
         3},
        {"Pebble Beach", hex(0x86dcf2), hex(0x35a4d4), hex(0x1f68a6), hex(0x22709f),
         hex(0xd9cdb8), hex(0xa39480),
         {hex(0x9aa4ad), hex(0xc9c1b4), hex(0x7f8b96), hex(0xe2ddd2), hex(0xb59f86), hex(0x6f7a84)}, 10, 26, 420, 0.5,
         Extra::None, 1},
        {"Coral Sand", hex(0x8ff5ef), hex(0x2fc4d2), hex(0x1580b4), hex(0x1a8aa8),
         hex(0xffe3dc), hex(0xf0b3a8),
         {hex(0xffd2c8), hex(0xfff2ee), hex(0xffb3a8), hex(0xf7c9b5)}, 4, 10, 200, 1.2, Extra::Coral, 2},
        {"Black Sand", hex(0x6fb9e6), hex(0x2a78bd), hex(0x163f82), hex(0x173a70),
         hex(0x4a4d5c), hex(0x1f2029),
         {hex(0x3a3c48), hex(0x5a5d6c), hex(0x2a2b33), hex(0x6c6f7e)}, 4, 11, 240, 1.4, Extra::Sparkle, 1},
        {"River Stones", hex(0x9be3d6), hex(0x43a9b8), hex(0x23698f), hex(0x2a6a80),
         hex(0xcdbf9c), hex(0x8d7d5e),
         {hex(0x8e9a86), hex(0xa8a08c), hex(0x6e7f74), hex(0xbdb49a), hex(0x8a7a66), hex(0x76858e)}, 14, 36, 300, 0.4,
         Extra::Leaves, 0},
        {"Mossy Rocks", hex(0xa3e6c0), hex(0x4bb39a), hex(0x24707a), hex(0x2a6e62),
         hex(0xa9b58a), hex(0x5f6e48),
         {hex(0x7f8a84), hex(0x959f92), hex(0x6a746c), hex(0xa6ad9c)}, 14, 40, 240, 0.6, Extra::Moss, 0},
        {"Crystal Bed", hex(0xb3c8ff), hex(0x6a7fe0), hex(0x33379e), hex(0x3a3a94),
         hex(0xe6ddff), hex(0xa595d6),
         {hex(0xd9ccff), hex(0xbfe8ff), hex(0xf0e6ff), hex(0xa9b6f0)}, 4, 10, 220, 1.0, Extra::Crystal, 1},
        {"Lava Rock", hex(0x7fb3d8), hex(0x3a6fa6), hex(0x22335e), hex(0x2a2f52),
         hex(0x5a3a34), hex(0x2a1816),
         {hex(0x4a3430), hex(0x5e423b), hex(0x3a2724), hex(0x6e4a3f)}, 10, 30, 300, 0.8, Extra::Lava, 1},
    };
    return v;
}

// A name that is not in the table does not fail: it gets the first row, Ocean Floor, including
// that row's name and therefore its motif in signature().
const Gravel& gravel(const std::string& name) {
    for (const auto& g : gravels())
        if (g.name == name) return g;
    return gravels().front();
}

// Draws one stone from the back forward: contact shadow, shaded body, moss or lava crack,
// highlight. The number of random values it takes depends on extra, so a change here shifts
// whatever the same rng places afterwards.
void stone(cairo_t* cr, Rng& rng, double x, double y, double r, const Col& c, double lw, Extra extra) {
    const double flat = rng.range(0.55, 0.8);
    std::vector<std::pair<double, double>> pts;
    const int k = 8;
    const double rot = rng.range(0, kPi);
    for (int i = 0; i < k; ++i) {
        // Eight corners 45 degrees apart, each pushed in or out by up to 14 or 8 percent and
        // flattened vertically by flat. The random start angle keeps the corners of different
        // stones from lining up.
        const double a = rot + 2 * kPi * i / k;
        const double rr = r * rng.range(0.86, 1.08);
        pts.emplace_back(x + std::cos(a) * rr, y + std::sin(a) * rr * flat);
    }
    const PathFn p = [&](cairo_t* t) { smooth_closed(t, pts); };
    // contact shadow
    set(cr, Col{0, 0, 0, 0.18});
    // Drawn before the body, which hides most of it. It reaches 1.2 * flat * r below the centre:
    // with r 20 and flat 0.7 that is 16.8 px, against about 14 px for the stone, so a thin dark
    // edge shows below.
    ellipse(cr, x + r * 0.1, y + r * flat * 0.75, r * 1.05, r * flat * 0.45);
    cairo_fill(cr);
    // The bright centre sits up and to the left, on the same side as the highlight drawn last.
    cairo_pattern_t* g = rgrad(x - r * 0.35, y - r * flat * 0.5, r * 1.5, c.light(0.35), c.dark(0.25));
    // The gradient already carries the shading, so the look switches off gloss and inner shade and
    // asks for little more than the outline.
    paint_pattern(cr, p, g, c.ink().mix(c, 0.25), Look{lw, 0, 0, 0, 0.4, false});
    cairo_pattern_destroy(g);
    // About seven stones in ten get moss. The type is tested first, so other gravels do not use up
    // a random value here.
    if (extra == Extra::Moss && rng.uni() < 0.7) {
        cairo_save(cr);
        p(cr);
        // Clipping to the stone's own path trims the moss ellipse, which is laid over the top edge
        // and would otherwise spill onto the neighbours.
        cairo_clip(cr);
        // Fades to nothing at the stone's centre line, so the cap has no hard lower edge.
        cairo_pattern_t* m = vgrad(y - r * flat, y, hex(0x9fd45a, 0.95), hex(0x4f8f2a, 0.0));
        cairo_set_source(cr, m);
        ellipse(cr, x + rng.range(-0.3, 0.3) * r, y - r * flat * 0.7, r * 0.9, r * flat * 0.6);
        cairo_fill(cr);
        cairo_pattern_destroy(m);
        cairo_restore(cr);
    }
    if (extra == Extra::Lava && rng.uni() < 0.5) {
        cairo_save(cr);
        p(cr);
        cairo_clip(cr);
        set(cr, hex(0xff7a1e, 0.85));
        cairo_set_line_width(cr, std::max(1.0, r * 0.08));
        // The crack runs left to right in four steps of 0.28 r, from -0.5 r to +0.62 r: with r 20,
        // from 10 px left of the centre to 12.4 px right of it. The clip trims it where the stone
        // is narrower.
        double cx = x - r * 0.5, cy = y + rng.range(-0.2, 0.2) * r * flat;
        cairo_move_to(cr, cx, cy);
        for (int i = 0; i < 4; ++i) {
            cx += r * 0.28;
            cy += rng.range(-0.25, 0.25) * r * flat;
            cairo_line_to(cr, cx, cy);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // highlight
    set(cr, Col{1, 1, 1, extra == Extra::Sparkle ? 0.35 : 0.45});
    ellipse(cr, x - r * 0.35, y - r * flat * 0.42, r * 0.3, r * flat * 0.18);
    cairo_fill(cr);
}

// Works in local coordinates with the hinge at the bottom (0, 0.35 s) and the fan opening upwards
// to -0.75 s, so rot turns the whole shell, ribs included, about (x, y).
void shell(cairo_t* cr, double x, double y, double s, double rot, const Col& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    const PathFn p = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_move_to(t, 0, s * 0.35);
        cairo_curve_to(t, -s * 0.9, s * 0.1, -s * 0.8, -s * 0.7, 0, -s * 0.75);
        cairo_curve_to(t, s * 0.8, -s * 0.7, s * 0.9, s * 0.1, 0, s * 0.35);
        cairo_close_path(t);
    };
    paint(cr, p, c, Look{std::max(1.0, s * 0.12), 0.4, 0.15, 0.3, 0.5, false});
    set(cr, c.ink().with_alpha(0.6));
    cairo_set_line_width(cr, std::max(0.8, s * 0.08));
    // Five ribs spread from one point near the hinge; with s 10 they end at x = -5.6, -2.8, 0, 2.8
    // and 5.6. They share one stroke, so the half-transparent ink does not build up where they
    // meet.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, 0, s * 0.3);
        cairo_line_to(cr, i * s * 0.28, -s * 0.62);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The foot is the origin and the crystal grows upwards from it, so lean tips it over without
// moving the foot off (x, y). With h 100 it is 28 px wide and narrows to its point above 72 px.
void crystal(cairo_t* cr, double x, double y, double h, double lean, const Col& c) {
    const double w = h * 0.28;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, lean);
    const PathFn p = [&](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_move_to(t, -w / 2, 0);
        cairo_line_to(t, -w / 2, -h * 0.72);
        cairo_line_to(t, 0, -h);
        cairo_line_to(t, w / 2, -h * 0.72);
        cairo_line_to(t, w / 2, 0);
        cairo_close_path(t);
    };
    cairo_pattern_t* g = cairo_pattern_create_linear(-w / 2, 0, w / 2, 0);
    // The two middle stops nearly coincide, which gives a sharp step in brightness down the
    // centre. It reads as the ridge between a lit left face and a shaded right one.
    stops(g, {{0, c.light(0.55)}, {0.5, c}, {0.51, c.dark(0.15)}, {1, c.dark(0.3)}});
    paint_pattern(cr, p, g, c.ink(), Look{std::max(1.2, h * 0.05), 0, 0, 0.3, 0.4, false});
    cairo_pattern_destroy(g);
    set(cr, Col{1, 1, 1, 0.7});
    cairo_move_to(cr, -w * 0.25, -h * 0.1);
    cairo_line_to(cr, -w * 0.25, -h * 0.65);
    cairo_set_line_width(cr, std::max(1.0, w * 0.12));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void coral_bit(cairo_t* cr, Rng& rng, double x, double y, double s, const Col& c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The angle is taken once, outside the lambda, because both passes have to follow the same
    // lines for the outline to fit.
    const double a = -kPi / 2 + rng.range(-1.2, 1.2);
    auto draw = [&](double w, const Col& col) {
        set(cr, col);
        cairo_set_line_width(cr, w);
        cairo_move_to(cr, x - std::cos(a) * s, y - std::sin(a) * s * 0.5);
        cairo_line_to(cr, x + std::cos(a) * s, y + std::sin(a) * s * 0.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a + 0.9) * s * 0.7, y + std::sin(a + 0.9) * s * 0.35);
        cairo_stroke(cr);
    };
    // The ink pass is 2.4 px wider than the colour pass on top of it, which leaves a 1.2 px border
    // all round. With s 10 the widths are 7.4 and 5.
    draw(s * 0.5 + 2.4, c.ink());
    draw(s * 0.5, c);
    cairo_restore(cr);
}

// The floor: a wavy bed of sand/grains, with stones and extras, between ytop and the bottom.
void draw_floor(Img& img, Rng& rng, const Gravel& gv, double ytop, double scale, bool wavy, double density = 1.0) {
    // Builds the bed in layers: far bank, sand, grains, stones, extras and crest light. Sizes
    // follow scale, and counts shrink as scale grows so that the cover stays alike. With wavy off
    // the crest is a flat line, and the bank and crest light are left out.
    cairo_t* cr = img.cr();
    const double W = img.w(), H = img.h();
    std::vector<double> crest;  // y of the top edge every 40 px
    // Two steps more than fit in the width, so the last crest sample lies beyond the right edge: W
    // 1920 gives 50 steps, ending at x = 2000.
    const int steps = static_cast<int>(W / 40) + 2;
    const double ph = rng.range(0, 6.28);
    for (int i = 0; i <= steps; ++i) {
        const double x = i * 40.0;
        // A long and a short wave are summed, so at scale 1 the crest stays within 27 px of ytop.
        crest.push_back(wavy ? ytop + std::sin(x / 330 + ph) * 20 * scale + std::sin(x / 113 + ph * 2) * 7 * scale : ytop);
    }
    auto crest_at = [&](double x) {
        // Stones may start at x = -20, so x is clamped to the sampled range. The 0.001 keeps i + 1
        // a valid index at the far end. For x = 100, f is 2.5 and the result is halfway between
        // crest[2] and crest[3].
        const double f = std::clamp(x / 40.0, 0.0, static_cast<double>(steps) - 0.001);
        const int i = static_cast<int>(f);
        const double t = f - i;
        return crest[i] * (1 - t) + crest[i + 1] * t;
    };
    // The outline of the sand, used for the fill and twice as a clip. It runs 10 px past the sides
    // and the bottom so that those edges stay out of the picture.
    const PathFn bed = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -10, H + 10);
        cairo_line_to(c, -10, crest[0]);
        for (int i = 1; i <= steps; ++i) {
            const double x0 = (i - 1) * 40.0, x1 = i * 40.0;
            // Both control points keep the height of their own end, so the curve is level at each
            // sample and the pieces join without a kink.
            cairo_curve_to(c, x0 + 20, crest[i - 1], x1 - 20, crest[i], x1, crest[i]);
        }
        cairo_line_to(c, W + 10, H + 10);
        cairo_close_path(c);
    };
    // far, hazy bank behind the bed: a second dune line fading into the water
    if (wavy) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -10, H);
        for (int i = 0; i <= steps; ++i) {
            const double x = i * 40.0;
            // The bank follows the crest 18 to 42 px above it at scale 1, with a ripple of its
            // own. It is painted before the bed, which then covers its lower part.
            cairo_line_to(cr, x, crest[i] - 30 * scale + std::sin(x / 170 + ph * 3) * 12 * scale);
        }
        cairo_line_to(cr, W + 10, H);
        cairo_close_path(cr);
        // The upper edge is see-through and tinted half with deep water, so the bank melts into
        // the distance; nearer the crest it turns opaque and sandier.
        cairo_pattern_t* fb = vgrad(ytop - 50 * scale, ytop + 10, gv.sand_top.mix(gv.water_bot, 0.5).with_alpha(0.6),
                                    gv.sand_top.mix(gv.water_bot, 0.3));
        cairo_set_source(cr, fb);
        cairo_fill(cr);
        cairo_pattern_destroy(fb);
        cairo_restore(cr);
    }
    cairo_pattern_t* g = vgrad(ytop - 20, H, gv.sand_top, gv.sand_bot);
    // All effects are off here; the gradient alone makes the sand.
    paint_pattern(cr, bed, g, gv.sand_bot.ink(), Look{0, 0, 0, 0, 0.3, false});
    cairo_pattern_destroy(g);

    cairo_save(cr);
    cairo_new_path(cr);
    bed(cr);
    // This clip stays in force until the restore after the extras. It keeps grains, stones and
    // decorations off the water, even those placed close to the crest.
    cairo_clip(cr);
    // grains
    const int grains = static_cast<int>(W * (H - ytop) / 90.0 * gv.grain / (scale * scale));
    // The count grows with the bed area and falls with the square of scale, since larger specks
    // cover more. A 1920 px tank with 205 px of bed and grain 1.0 gets 4373.
    for (int i = 0; i < grains; ++i) {
        const double x = rng.uni() * W, y = ytop - 10 + rng.uni() * (H - ytop + 10);
        // Clamped because y may start 10 px above ytop, which would give a negative depth.
        const double depth = std::clamp((y - ytop) / (H - ytop), 0.0, 1.0);
        const double r = (0.8 + rng.uni() * 1.6) * scale * (0.6 + depth * 0.7);
        const bool lightg = rng.uni() < 0.5;
        set(cr, (lightg ? gv.sand_top.light(0.35) : gv.sand_bot.dark(0.25)).with_alpha(0.55));
        ellipse(cr, x, y, r, r * 0.8);
        cairo_fill(cr);
    }
    // stones, back to front; they grow towards the bottom for a sense of depth
    struct S {
        double x, y, r;
        Col c;
    };
    std::vector<S> ss;
    // The +0.5 rounds to the nearest count. Ocean Floor gets 254 stones in the tank: 260 * 205 /
    // 210 is 253.8. On the swatch, with density 3, scale 1.1 and 148 px of height, it gets 30.
    const int n = static_cast<int>(density * gv.stone_count * W / 1920.0 * (H - ytop) / 210.0 / (scale * scale) + 0.5);
    for (int i = 0; i < n; ++i) {
        // Starting outside both sides lets stones be cut by the edges, so the cover does not thin
        // out there.
        const double x = rng.range(-20, W + 20);
        // The power below 1 pushes stones towards the front: a draw of 0.5 becomes 0.57.
        const double depth = std::pow(rng.uni(), 0.8);
        const double y = crest_at(x) + 6 * scale + depth * (H - crest_at(x) + 10);
        const double r = rng.range(gv.stone_min, gv.stone_max) * scale * (0.55 + depth * 0.6);
        ss.push_back({x, y, r, gv.stones[rng.next() % gv.stones.size()]});
    }
    // Lower on the picture means nearer, so sorting by y lets near stones overlap the far ones. It
    // has to come before the drawing loop, which also takes each stone's random shape in this
    // order.
    std::sort(ss.begin(), ss.end(), [](const S& a, const S& b) { return a.y < b.y; });
    for (const auto& s : ss) stone(cr, rng, s.x, s.y, s.r, s.c, std::max(1.0, s.r * 0.1), gv.extra);

    // extras
    switch (gv.extra) {
        case Extra::Shells: {
            const Col sc[] = {hex(0xffd6c4), hex(0xfff0e0), hex(0xffb8a0), hex(0xf6e1b0)};
            const int ns = static_cast<int>(18 * W / 1920.0 / scale) + 1;
            // 19 shells on a full tank at scale 1, 2 on the swatch. The height range below needs a
            // bed more than 25 px deep, or its limits would swap.
            for (int i = 0; i < ns; ++i) {
                const double x = rng.range(20, W - 20);
                const double y = crest_at(x) + rng.range(15, H - crest_at(x) - 10);
                shell(cr, x, y, rng.range(7, 14) * scale, rng.range(-0.6, 0.6), sc[i % 4]);
            }
            // starfish
            const int nst = static_cast<int>(3 * W / 1920.0 / scale) + (scale > 1.2 ? 1 : 0);
            // A full tank gets three. On the swatch 3 * 128 / 1920 / 1.1 is 0.18 and truncates to
            // none, which matters because the 80 px side margins would not fit in 128 px.
            for (int i = 0; i < nst; ++i) {
                const double x = rng.range(80, W - 80), y = crest_at(x) + rng.range(40, H - crest_at(x) - 30);
                const double s = rng.range(14, 20) * scale;
                const PathFn p = [&](cairo_t* c) { star(c, x, y, s, s * 0.45, 5, -kPi / 2 + rng.range(-0.4, 0.4)); };
                paint(cr, p, hex(0xff8a5c), Look{std::max(1.2, s * 0.1), 0.35, 0.15, 0.3, 0.5, false});
            }
            break;
        }
        case Extra::Coral: {
            const Col cc[] = {hex(0xff7f9a), hex(0xffa07a), hex(0xffffff), hex(0xff9ec4)};
            const int nc = static_cast<int>(40 * W / 1920.0 / scale) + 1;
            // 41 pieces on a full tank, 3 on the swatch, taking the four colours in turn.
            for (int i = 0; i < nc; ++i) {
                const double x = rng.range(10, W - 10), y = crest_at(x) + rng.range(10, H - crest_at(x) - 5);
                coral_bit(cr, rng, x, y, rng.range(5, 11) * scale, cc[i % 4]);
            }
            break;
        }
        case Extra::Sparkle:
        // Both gravels share the glints at the end; the crystal clusters come first and for
        // Crystal alone.
        case Extra::Crystal: {
            if (gv.extra == Extra::Crystal) {
                const Col kc[] = {hex(0xb48cff), hex(0x7fe0ff), hex(0xff9ee8), hex(0x9fb0ff)};
                // 17 clusters on a full tank. The swatch gets a fixed 3, because its places are
                // worked out from the index.
                const int clusters = wavy ? static_cast<int>(16 * W / 1920.0 / scale) + 1 : 3;
                for (int i = 0; i < clusters; ++i) {
                    double x = rng.range(40, W - 40), y = crest_at(x) + rng.range(25, H - crest_at(x) - 20);
                    const Col c = kc[i % 4];
                    double h0 = rng.range(40, 80) * scale;
                    if (!wavy) {
                        // on a swatch every cluster stands whole inside the tile, small ones at the back
                        h0 = (30 + 9 * i) * scale * 0.5 + rng.range(0, 6);
                        x = W * (0.3 + 0.2 * i) + rng.range(-8, 8);
                        y = h0 + 22 + i * 18 + rng.range(0, 6);
                    }
                    // k - 1.5 runs over -1.5, -0.5, 0.5 and 1.5, which makes a symmetric fan: the
                    // outer crystals are shorter, lean further out and stand slightly lower. With
                    // h0 80 the heights are 50, 70, 70 and 50.
                    for (int k = 0; k < 4; ++k)
                        crystal(cr, x + (k - 1.5) * h0 * 0.22, y + std::abs(k - 1.5) * 3 * scale,
                                h0 * (1.0 - std::abs(k - 1.5) * 0.25), (k - 1.5) * 0.25, c);
                }
            }
            // 124 glints on a full tank and 11 on the swatch; the +4 keeps a small picture from
            // looking bare.
            const int nsp = static_cast<int>(120 * W / 1920.0 / scale) + 4;
            for (int i = 0; i < nsp; ++i) {
                const double x = rng.uni() * W, y = crest_at(x) + rng.uni() * (H - crest_at(x));
                set(cr, Col{1, 1, 1, rng.range(0.4, 0.95)});
                sparkle_path(cr, x, y, rng.range(1.5, 4.5) * scale);
                cairo_fill(cr);
            }
            break;
        }
        case Extra::Leaves: {
            const Col lc[] = {hex(0xc98a3a), hex(0x9a6a2e), hex(0x7fa04a)};
            const int nl = static_cast<int>(14 * W / 1920.0 / scale) + 1;
            for (int i = 0; i < nl; ++i) {
                const double x = rng.range(20, W - 20), y = crest_at(x) + rng.range(10, H - crest_at(x) - 10);
                const double s = rng.range(9, 15) * scale, a = rng.range(0, kPi);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, a);
                // Applied inside the rotation, so the leaf is squashed across its own short axis
                // whichever way it points.
                cairo_scale(cr, 1, 0.5);
                const PathFn p = [&](cairo_t* c) {
                    cairo_new_sub_path(c);
                    cairo_move_to(c, -s, 0);
                    cairo_curve_to(c, -s * 0.4, -s * 0.6, s * 0.4, -s * 0.6, s, 0);
                    cairo_curve_to(c, s * 0.4, s * 0.6, -s * 0.4, s * 0.6, -s, 0);
                    cairo_close_path(c);
                };
                paint(cr, p, lc[i % 3], Look{1.5, 0.3, 0.1, 0.2, 0.5, false});
                cairo_restore(cr);
            }
            break;
        }
        case Extra::Lava: {
            // warm glow seeping up between the rocks
            const int ng = static_cast<int>(10 * W / 1920.0 / scale) + 1;
            for (int i = 0; i < ng; ++i) {
                const double x = rng.range(0, W), y = crest_at(x) + rng.range(20, H - crest_at(x));
                const double r = rng.range(30, 70) * scale;
                cairo_pattern_t* p = rgrad(x, y, r, hex(0xff6a1a, 0.35), hex(0xff6a1a, 0));
                cairo_set_source(cr, p);
                // Adding light brightens the stones already drawn below it instead of covering
                // them with orange. The operator is set back after the fill, or the next drawing
                // in this state would also be added.
                cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
                ellipse(cr, x, y, r, r * 0.6);
                cairo_fill(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                cairo_pattern_destroy(p);
            }
            break;
        }
        case Extra::Moss:
        // Nothing to scatter here; moss was already painted on the stones by stone().
        case Extra::None: break;
    }
    cairo_restore(cr);
    // soft light along the crest of the bed
    if (wavy) {
        cairo_save(cr);
        cairo_new_path(cr);
        bed(cr);
        // A second clip is needed, as the one above has been restored. It keeps the white from
        // spilling onto the water above the crest.
        cairo_clip(cr);
        cairo_pattern_t* lg = vgrad(ytop - 20, ytop + 40, Col{1, 1, 1, 0.18}, Col{1, 1, 1, 0});
        cairo_set_source(cr, lg);
        cairo_paint(cr);
        cairo_pattern_destroy(lg);
        cairo_restore(cr);
    }
}

// What sets one tank apart from the others, behind the floor (back) or standing on it (front).
void signature(cairo_t* cr, Rng& rng, const Gravel& gv, double floor_y, bool front) {
    // tank_background calls this twice: before the floor with front false, so that the sand covers
    // the feet of the motifs, and after it with front true. A gravel without a branch for that
    // pass gets nothing. Positions are fixed for a 1920 by 1080 picture.
    const std::string& n = gv.name;
    if (n == "Ocean Floor" && !front) {
        // a kelp forest rising to the light on the right
        for (int i = 0; i < 7; ++i) {
            // Seven stalks about 70 px apart from x 1380 to 1800. Their roots run 10 px past
            // floor_y, where the sand painted later can cover the cut ends.
            const double x = 1380 + i * 70 + rng.range(-20, 20), top = rng.range(140, 360);
            cairo_move_to(cr, x, floor_y + 10);
            cairo_curve_to(cr, x - 40, floor_y - 250, x + 50, top + 200, x + rng.range(-30, 30), top);
            set(cr, hex(0x2f7a5a, 0.35 + 0.05 * (i % 3)));
            cairo_set_line_width(cr, rng.range(14, 22));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // There is no save and restore around this branch, so the cap is set back by hand; later
        // strokes on the same context would otherwise get round ends.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    } else if (n == "Pebble Beach" && front) {
        // shallow water: big round beach boulders close by at both sides
        const Col bc[] = {hex(0xa7afb6), hex(0xc4bcae), hex(0x8d979f)};
        // Each row is centre x, centre y and radius.
        const double pos[][3] = {{70, 1010, 120}, {210, 1040, 80}, {1840, 1000, 130}, {1700, 1045, 75}, {330, 1060, 50}};
        for (int i = 0; i < 5; ++i) stone(cr, rng, pos[i][0], pos[i][1], pos[i][2], bc[i % 3], 5, Extra::None);
    } else if (n == "Pebble Beach" && !front) {
        // the surface is close: bright dancing light near the top
        cairo_pattern_t* g = vgrad(0, 260, Col{1, 1, 1, 0.3}, Col{1, 1, 1, 0});
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else if (n == "Coral Sand" && !front) {
        // a reef wall of living colour behind the sand
        const Col cc[] = {hex(0xff7fa8, 0.75), hex(0xffa55a, 0.75), hex(0xb58cff, 0.7), hex(0xff5a7a, 0.7)};
        // Nine places 215 px apart, each a separate call for a single coral, because one call
        // draws in one colour.
        for (int i = 0; i < 9; ++i) {
            const double x0 = i * 215.0 + rng.range(-40, 40);
            coral_silhouettes(cr, rng, x0, x0 + 120, floor_y + 15, 90, 190, 1, cc[i % 4]);
        }
    } else if (n == "Black Sand" && !front) {
        // basalt columns of an old lava flow: packed side by side in two low mounds, slanted tops
        for (int side = 0; side < 2; ++side) {
            const int cols = 12;
            const double x0 = side == 0 ? -20 : 1340, w = 50;
            for (int i = 0; i < cols; ++i) {
                const double t = (i + 0.5) / cols;
                // The sine arches the mound. On the left the outer columns are about 65 to 73 px
                // tall and the middle ones 292 to 357, before tilt; the added 30 keeps the ends
                // from vanishing.
                const double h = (side == 0 ? 330 : 260) * std::sin(t * kPi) * rng.range(0.8, 1.0) + 30;
                const double x = x0 + i * w, tilt = rng.range(-10, 10);
                cairo_move_to(cr, x, floor_y + 10);
                // tilt is added on one side and taken off on the other, so a top slants by up to
                // 20 px while its mean height stays h.
                cairo_line_to(cr, x, floor_y - h + tilt);
                cairo_line_to(cr, x + w, floor_y - h - tilt);
                cairo_line_to(cr, x + w, floor_y + 10);
                cairo_close_path(cr);
                set(cr, hex(0x121c36, 0.5 + 0.06 * (i % 3)));
                // The path is kept for the pale stroke, which marks the seams between columns that
                // touch.
                cairo_fill_preserve(cr);
                set(cr, hex(0x4a5a88, 0.35));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
    } else if (n == "River Stones" && !front) {
        // a river bed: a fallen log, tall reeds and the pull of the current
        cairo_save(cr);
        cairo_translate(cr, 640, floor_y - 40);
        // The negative angle lifts the right end. The branch stubs below are given in the log's
        // own coordinates and tilt with it.
        cairo_rotate(cr, -0.08);
        rrect(cr, -420, -34, 840, 68, 34);
        set(cr, hex(0x3a4a3a, 0.55));
        cairo_fill(cr);
        for (double bx : {-200.0, 120.0}) {
            cairo_move_to(cr, bx, -30);
            cairo_line_to(cr, bx + 60, -120);
            set(cr, hex(0x3a4a3a, 0.55));
            cairo_set_line_width(cr, 18);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        plant_silhouettes(cr, rng, 1450, 1920, floor_y + 10, 300, 520, 8, hex(0x3f6a4a, 0.5), 7);
        plant_silhouettes(cr, rng, 0, 300, floor_y + 10, 260, 440, 6, hex(0x3f6a4a, 0.5), 7);
        set(cr, Col{1, 1, 1, 0.12});
        cairo_set_line_width(cr, 3);
        // All 22 current lines go into one path with a single stroke, so crossings are no brighter
        // than the rest.
        for (int i = 0; i < 22; ++i) {
            const double x = rng.range(0, 1800), y = rng.range(160, floor_y - 120), l = rng.range(80, 220);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + l * 0.3, y - 6, x + l * 0.7, y + 6, x + l, y);
        }
        cairo_stroke(cr);
    } else if (n == "Mossy Rocks" && front) {
        // big moss-capped boulders at the corners
        const double pos[][3] = {{60, 990, 140}, {240, 1050, 80}, {1860, 1000, 150}, {1680, 1050, 90}};
        // The moss in stone() is still left to chance, so a boulder can come out bare.
        for (int i = 0; i < 4; ++i) stone(cr, rng, pos[i][0], pos[i][1], pos[i][2], hex(0x8a958c), 5, Extra::Moss);
    } else if (n == "Crystal Bed" && !front) {
        // a crystal cave: dark walls arching over the water
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 1920, 0);
        cairo_line_to(cr, 1920, 760);
        // The three curves run from the right wall over the roof to the left wall. The filled area
        // lies between this arch and the picture's upper edges, so the water below it keeps its
        // colour.
        cairo_curve_to(cr, 1760, 520, 1700, 160, 1320, 80);
        cairo_curve_to(cr, 1000, 30, 900, 30, 600, 80);
        cairo_curve_to(cr, 220, 160, 160, 520, 0, 760);
        cairo_close_path(cr);
        cairo_pattern_t* g = vgrad(0, 760, hex(0x1a1640, 0.85), hex(0x2a2060, 0.55));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else if (n == "Crystal Bed" && front) {
        const Col kc[] = {hex(0xb48cff), hex(0x7fe0ff), hex(0xff9ee8)};
        const double cl[][3] = {{110, 1040, 190}, {1810, 1030, 210}, {330, 1070, 110}, {1600, 1070, 120}};
        for (int i = 0; i < 4; ++i) {
            // The glow is laid down first so that it shines from behind its cluster.
            soft_shape(cr, 1920, 1080, [&](cairo_t* t) { ellipse(t, cl[i][0], cl[i][1] - cl[i][2] * 0.4, cl[i][2] * 0.7, cl[i][2] * 0.5); },
                       kc[i % 3].with_alpha(0.35), 30);
            // Five crystals fan out around the middle one, which is the tallest: for size 190 the
            // heights are about 106, 148, 190, 148 and 106. Adding i to k shifts the colours so
            // that neighbours differ.
            for (int k = 0; k < 5; ++k)
                crystal(cr, cl[i][0] + (k - 2) * cl[i][2] * 0.2, cl[i][1] + std::abs(k - 2) * 6,
                        cl[i][2] * (1.0 - std::abs(k - 2) * 0.22), (k - 2) * 0.22, kc[(i + k) % 3]);
        }
    } else if (n == "Lava Rock" && !front) {
        // a warm glow from below and smoking vents
        cairo_pattern_t* g = vgrad(floor_y - 420, floor_y + 40, hex(0xff5a1a, 0), hex(0xff5a1a, 0.28));
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // Each vent is a cone 180 px wide at the foot and 60 at the mouth. The blurred glow is
        // painted over the mouth, and the bubbles start in a column 80 px wide above it.
        for (double x : {420.0, 1480.0}) {
            cairo_move_to(cr, x - 90, floor_y + 10);
            cairo_line_to(cr, x - 30, floor_y - 170);
            cairo_line_to(cr, x + 30, floor_y - 170);
            cairo_line_to(cr, x + 90, floor_y + 10);
            cairo_close_path(cr);
            set(cr, hex(0x2a1a20, 0.85));
            cairo_fill(cr);
            soft_shape(cr, 1920, 1080, [&](cairo_t* t) { ellipse(t, x, floor_y - 175, 34, 12); }, hex(0xff8a2a, 0.8), 10);
            bubbles(cr, rng, x - 40, 200, x + 40, floor_y - 190, 14, 3, 9, 0.8);
        }
    }
}

// Paints from far to near: water and light, distant scenery, back motif, specks, floor, front
// motif, ripples and vignette. All steps draw from one rng, so adding or moving a random step
// changes everything after it. The caller owns the picture returned.
std::unique_ptr<Img> tank_background(const Gravel& gv, Rng& rng) {
    auto img = std::make_unique<Img>(1920, 1080);
    cairo_t* cr = img->cr();
    // Leaves 205 px of bed below the crest line.
    const double floor_y = 875;
    water(cr, 0, 0, 1920, 1080, gv.water_top, gv.water_mid, gv.water_bot);
    // the surface: a bright shimmering band at the top
    cairo_pattern_t* sg = vgrad(0, 70, Col{1, 1, 1, 0.35}, Col{1, 1, 1, 0});
    cairo_set_source(cr, sg);
    cairo_paint(cr);
    cairo_pattern_destroy(sg);
    light_rays(cr, 1920, 1080, rng, 14, 0.22, Col{1, 1, 0.95, 1}, 1.0);
    caustics(img->surface(), 0, 0, 1920, 420, 80, 0.055, 0.0, Col{1, 1, 1, 1}, rng.range(0, 6));
    // two layers of far scenery, faded into the water
    const Col far = gv.haze.mix(gv.water_mid, 0.45).with_alpha(0.55);
    const Col near = gv.haze.with_alpha(0.75);
    // Draws one depth layer. scale sets the heights, and a higher layer number thins out some of
    // the shapes: for scenery 0 the far layer has 9 plants and the near one 7.
    auto scenery = [&](double base, double scale, const Col& c, int layer) {
        switch (gv.scenery) {
            case 0:
                rock_silhouettes(cr, rng, 0, 1920, base, 60 * scale, 140 * scale, 5, c);
                plant_silhouettes(cr, rng, 0, 1920, base + 10, 120 * scale, 320 * scale, 9 - layer * 2, c,
                                  9 * scale);
                break;
            case 1:
                rock_silhouettes(cr, rng, 0, 1920, base, 70 * scale, 200 * scale, 8 - layer * 2, c);
                plant_silhouettes(cr, rng, 0, 1920, base + 10, 80 * scale, 200 * scale, 4, c, 7 * scale);
                break;
            case 2:
                rock_silhouettes(cr, rng, 0, 1920, base, 50 * scale, 110 * scale, 4, c);
                coral_silhouettes(cr, rng, 0, 1920, base + 10, 150 * scale, 300 * scale, 8 - layer * 2, c);
                break;
            default:
                rock_silhouettes(cr, rng, 0, 1920, base, 60 * scale, 160 * scale, 5, c);
                plant_silhouettes(cr, rng, 0, 1920, base + 10, 100 * scale, 280 * scale, 5, c, 8 * scale);
                coral_silhouettes(cr, rng, 0, 1920, base + 10, 100 * scale, 200 * scale, 3, c);
                break;
        }
    };
    scenery(floor_y - 40, 0.8, far, 0);
    // a veil of water over the far layer
    cairo_pattern_t* veil = vgrad(500, floor_y, gv.water_mid.with_alpha(0), gv.water_bot.with_alpha(0.35));
    cairo_set_source(cr, veil);
    cairo_paint(cr);
    cairo_pattern_destroy(veil);
    scenery(floor_y - 10, 1.0, near.mix(gv.water_bot, 0.3), 1);
    signature(cr, rng, gv, floor_y, false);
    motes(cr, rng, 0, 80, 1920, floor_y, 160, Col{1, 1, 1, 0.35}, 2.2);
    bubbles(cr, rng, 40, 200, 1880, floor_y - 40, 10, 4, 10, 0.7);

    draw_floor(*img, rng, gv, floor_y, 1.0, true);
    signature(cr, rng, gv, floor_y, true);
    // light ripples on the bed, fading in over the crest so no edge shows
    const double cph = rng.range(0, 6);
    const int fy = static_cast<int>(floor_y);
    // dark beds take less of the light so the ripples stay a hint
    const double lum = 0.3 * gv.sand_top.r + 0.59 * gv.sand_top.g + 0.11 * gv.sand_top.b;
    // Ranges with the brightness of the sand: Black Sand has lum of about 0.31 and gets 0.084,
    // Coral Sand about 0.92 and gets 0.151.
    const double ca = 0.05 + 0.11 * lum;
    // The strength rises from 0 at row 825 to ca at row 890. The next box starts there with ca and
    // drops to a fifth of it at the bottom, so brightness also matches at the join.
    caustics(img->surface(), 0, fy - 50, 1920, fy + 15, 46, 0.0, ca, Col{1, 1, 0.92, 1}, cph);
    caustics(img->surface(), 0, fy + 15, 1920, 1080, 46, ca, ca * 0.2, Col{1, 1, 0.92, 1}, cph);
    // gentle vignette at the sides and the bottom
    cairo_pattern_t* vg = cairo_pattern_create_radial(960, 470, 500, 960, 470, 1250);
    stops(vg, {{0, Col{0, 0, 0, 0}}, {1, gv.water_bot.dark(0.6).with_alpha(0.42)}});
    cairo_set_source(cr, vg);
    cairo_paint(cr);
    cairo_pattern_destroy(vg);
    return img;
}

std::unique_ptr<Img> pebble_thumb(const Gravel& gv, Rng& rng) {
    auto img = std::make_unique<Img>(128, 128);
    cairo_t* cr = img->cr();
    const PathFn tile = [](cairo_t* c) { rrect(c, 6, 5, 116, 116, 22); };
    // draw the material on its own picture, then mask it with the tile
    Img mat(128, 128);
    water(mat.cr(), 0, 0, 128, 128, gv.water_mid, gv.water_mid, gv.water_bot);
    // The flat crest lies 20 px above the picture, so the material fills the whole swatch and no
    // waterline shows. Triple density packs the stones closer than in the tank.
    draw_floor(mat, rng, gv, -20, 1.1, false, 3.0);
    // Comes before the tile, which then covers all of the shadow but its soft edge.
    soft_shape(cr, 128, 128, tile, Col{0, 0, 0, 0.35}, 3, 0, 2);
    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    cairo_set_source_surface(cr, mat.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Gloss and outline follow the restore, because the tile clip would cut off the outer half of
    // the outline.
    gloss(cr, tile, 0.3, 0.35);
    outline(cr, tile, gv.sand_bot.ink(), 3.5);
    return img;
}

// An aquarium on a little stand: size 0 small, 1 medium, 2 large.
std::unique_ptr<Img> tank_thumb(bool salt, int size, Rng& rng) {
    // size indexes the arrays below and has to be 0, 1 or 2.
    auto img = std::make_unique<Img>(220, 170);
    cairo_t* cr = img->cr();
    const double tw[] = {120, 160, 204}, th[] = {84, 104, 124};
    const double w = tw[size], h = th[size];
    // The glass ends at y + h = 148 for all three sizes, so the tanks stand on one line; the small
    // one starts at y 64, the large one at 24.
    const double x = (220 - w) / 2, y = 160 - h - 12;
    // shadow
    soft_shape(
        cr, 220, 170, [&](cairo_t* c) { ellipse(c, 110, 158, w * 0.55, 5); }, Col{0, 0, 0, 0.35}, 4);
    // This one path serves as the clip for the contents, the clip for the reflection and the line
    // of the frame.
    const PathFn glass = [&](cairo_t* c) { rrect(c, x, y, w, h, 8); };
    const Col wt = salt ? hex(0x5ec8ff) : hex(0x7fe0d8), wb = salt ? hex(0x1f5fb8) : hex(0x2c8fa0);
    cairo_save(cr);
    glass(cr);
    cairo_clip(cr);
    water(cr, x, y, w, h, wt.light(0.3), wt, wb);
    // The rays are made for the whole 220 by 170 picture and start at its top edge; the glass clip
    // cuts away what lies outside the tank.
    light_rays(cr, 220, 170, rng, 5, 0.25, Col{1, 1, 1, 1}, 0.8);
    // gravel
    const double gy = y + h - h * 0.18;
    cairo_pattern_t* gg = vgrad(gy, y + h, salt ? hex(0xfff0d0) : hex(0xe0c08a), salt ? hex(0xe0c49a) : hex(0xa88050));
    cairo_set_source(cr, gg);
    cairo_move_to(cr, x, gy + 3);
    cairo_curve_to(cr, x + w * 0.3, gy - 4, x + w * 0.6, gy + 6, x + w, gy);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(gg);
    // 10, 16 or 22 pebbles, so a larger tank does not look emptier.
    for (int i = 0; i < 10 + size * 6; ++i) {
        const Col pc = salt ? hex(0xf4dcc0) : hex(0xb0a090);
        const double px = x + rng.uni() * w, py = gy + 4 + rng.uni() * (y + h - gy - 4);
        set(cr, pc.dark(rng.range(0, 0.25)));
        ellipse(cr, px, py, 2.5, 1.8);
        cairo_fill(cr);
    }
    // plants or coral
    if (salt) {
        // One growth at each side leaves the middle free for the fish. The plants of the
        // freshwater tank are placed the same way.
        coral_silhouettes(cr, rng, x + 10, x + w * 0.35, gy + 4, h * 0.3, h * 0.5, 1, hex(0xff6f8e));
        coral_silhouettes(cr, rng, x + w * 0.65, x + w - 10, gy + 4, h * 0.25, h * 0.45, 1, hex(0xffa14a));
    } else {
        plant_silhouettes(cr, rng, x + 8, x + w * 0.3, gy + 4, h * 0.35, h * 0.65, 1, hex(0x3fa84a), 3);
        plant_silhouettes(cr, rng, x + w * 0.7, x + w - 8, gy + 4, h * 0.3, h * 0.55, 1, hex(0x5cc45a), 3);
    }
    // little fish
    const int nfish = 1 + size;
    const Col fc[] = {hex(0xff8a3d), hex(0xffd23c), hex(0xff5fa0), hex(0x4fd0ff)};
    for (int i = 0; i < nfish; ++i) {
        FishLook f;
        // Salt tanks start two colours further on, so a single fish is pink there and orange in
        // fresh water.
        f.body = fc[(i + (salt ? 2 : 0)) % 4];
        f.fin = f.body.light(0.2);
        f.belly = f.body.light(0.6);
        f.line = 1.2;
        // Spreads the fish over the middle of the tank before jitter: one fish sits at 0.5 w,
        // three at about 0.37, 0.5 and 0.63 w.
        draw_fish(cr, x + w * (0.3 + 0.4 * (i + 0.5) / nfish) + rng.range(-8, 8), y + h * rng.range(0.3, 0.55), 26,
                  f, 100 + i);
    }
    bubbles(cr, rng, x + 10, y + 10, x + w - 10, gy - 10, 2 + size, 1.5, 3, 0.9);
    cairo_restore(cr);
    // glass: tint, reflection, frame
    cairo_save(cr);
    glass(cr);
    cairo_clip(cr);
    set(cr, Col{1, 1, 1, 0.22});
    // A slanted band that leaves the glass at the lower left, from -0.06 w to 0.08 w, hence the
    // clip.
    cairo_move_to(cr, x + w * 0.12, y);
    cairo_line_to(cr, x + w * 0.26, y);
    cairo_line_to(cr, x + w * 0.08, y + h);
    cairo_line_to(cr, x - w * 0.06, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // The dark line is narrower and goes on top, leaving the pale one visible on both sides of it
    // like a glass edge.
    outline(cr, glass, hex(0x7fc8e8, 0.9), 3.5);
    outline(cr, glass, hex(0x1d3a5c), 1.6);
    // rims
    const Col rim = salt ? hex(0x2b4a7a) : hex(0x2f5e4a);
    // The rims are painted after the glass lines and overlap them by 4 px at the top and bottom,
    // which hides the ends of the frame. The lower rim ends at y 158, where the ground shadow is
    // centred.
    const PathFn top = [&](cairo_t* c) { rrect(c, x - 5, y - 8, w + 10, 12, 5); };
    const PathFn bot = [&](cairo_t* c) { rrect(c, x - 6, y + h - 4, w + 12, 14, 5); };
    paint(cr, top, rim, Look{2.0, 0.35, 0.1, 0.4, 0.5, false});
    paint(cr, bot, rim, Look{2.0, 0.35, 0.1, 0.4, 0.5, false});
    if (size == 2) {
        // the large tank comes with a lamp hood
        const PathFn hood = [&](cairo_t* c) { rrect(c, x + w * 0.3, y - 16, w * 0.4, 10, 4); };
        // Painted after the top rim, which it overlaps by 2 px so that no gap shows. On the large
        // tank the hood starts at y 8, still inside the picture.
        paint(cr, hood, rim.light(0.15), Look{2.0, 0.35, 0.1, 0.4, 0.5, false});
    }
    return img;
}

}  // namespace

// Names in table order, copied once on the first call; the reference stays valid until the program
// ends.
const std::vector<std::string>& known_gravel() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& g : gravels()) v.push_back(g.name);
        return v;
    }();
    return names;
}

// Queues two pictures per requested gravel and six tank thumbnails; nothing is drawn until a job's
// function is called. A requested name that the table lacks still gets files under its own name,
// with the Ocean Floor look.
void add_tank_jobs(Jobs& jobs, const Items& items) {
    for (const auto& name : items.gravel) {
        // The name is captured by value because the function may run after the loop variable is
        // gone. The row is looked up at that point too.
        jobs.push_back({"Sprites/Backgrounds/" + name + ".png", "backgrounds",
                        [name](Rng& rng) { return tank_background(gravel(name), rng); }});
        jobs.push_back({"Sprites/Pebble_Thumbnails/" + name + ".png", "thumbnails",
                        [name](Rng& rng) { return pebble_thumb(gravel(name), rng); }});
    }
    const char* sizes[] = {"Small", "Medium", "Large"};
    for (int s = 0; s < 3; ++s) {
        // s is copied for the same reason: a reference would outlive the loop counter.
        jobs.push_back({std::string("Sprites/Tank_Thumbnails/Tank_Thumbnail_") + sizes[s] + ".png", "thumbnails",
                        [s](Rng& rng) { return tank_thumb(false, s, rng); }});
        jobs.push_back({std::string("Sprites/Tank_Thumbnails/Salt_Thumbnail_") + sizes[s] + ".png", "thumbnails",
                        [s](Rng& rng) { return tank_thumb(true, s, rng); }});
    }
}

}  // namespace uiart
