// The five packs of fish: a foil pouch behind and the fish of the set in front, and the
// all-gold pouch.
#include "jobs.hpp"
#include "scene.hpp"

namespace uiart {

namespace {

// Both sprites of a pack are created at this size, so a front laid over its background lines up
// pixel for pixel. The art below uses fixed pixel coordinates, so changing these two values crops
// or pads the drawing instead of scaling it.
constexpr int kW = 240, kH = 320;

// Traces the outline clockwise from the upper left: zigzag top, right side, zigzag bottom in
// reverse, left side. It only adds a path, so the same function can serve the shadow, fill, clip
// and outline with identical edges.
void pouch_path(cairo_t* cr) {
    // crimped top and bottom seams, softly bulging sides
    const double x0 = 18, x1 = 222, y0 = 14, y1 = 306;
    // 204 px of width over 17 teeth puts a point every 12 px. The odd count makes the two ends
    // differ: the top edge starts low at y = 20 on the left (i = 0) and ends high at y = 14 on the
    // right (i = 17).
    const int teeth = 17;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0 + 8);
    for (int i = 0; i <= teeth; ++i) {
        const double x = x0 + (x1 - x0) * i / teeth;
        cairo_line_to(cr, x, (i % 2) ? y0 : y0 + 6);
    }
    // Both control points sit 6 px outside the corner, which pushes a cubic curve out by three
    // quarters of that, 4.5 px. The pouch therefore spans about x = 13.5 to 226.5, still inside
    // the 240 px canvas.
    cairo_curve_to(cr, x1 + 6, 100, x1 + 6, 220, x1, y1 - 8);
    for (int i = teeth; i >= 0; --i) {
        const double x = x0 + (x1 - x0) * i / teeth;
        cairo_line_to(cr, x, (i % 2) ? y1 : y1 - 6);
    }
    cairo_curve_to(cr, x0 - 6, 220, x0 - 6, 100, x0, y0 + 8);
    cairo_close_path(cr);
}

struct PackLook {
    // Becomes the start of both output file names, so editing it renames the sprites and not just
    // a label.
    const char* name;
    Col a, b;  // foil colours, top and bottom
};

// Builds the pouch back to front: shadow, foil, details clipped to the foil, then outline and
// ribbon. With gold set, a and b are ignored and fixed colours are used. Only the gold pouch draws
// from rng, so an ordinary one comes out the same whatever the generator's state.
std::unique_ptr<Img> pouch(const Col& a, const Col& b, bool gold, Rng& rng) {
    auto img = std::make_unique<Img>(kW, kH);
    cairo_t* cr = img->cr();
    const PathFn p = pouch_path;
    // Must come before the foil, which then covers all of the blurred shape except the rim that
    // shows around it and the part shifted 4 px down.
    soft_shape(cr, kW, kH, p, Col{0, 0.05, 0.15, 0.4}, 5, 0, 4);
    // Runs over the pouch's own y range, 14 to 306, so it has to follow y0 and y1 in pouch_path.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, 306);
    if (gold)
        stops(g, {{0, hex(0xfff3b0)}, {0.25, hex(0xf2c14e)}, {0.5, hex(0xffe680)}, {0.75, hex(0xd4931f)},
                  {1, hex(0xb9771a)}});
    else
        stops(g, {{0, a.light(0.25)}, {0.45, a}, {1, b}});
    const Col ink = gold ? hex(0x7a4a08) : b.ink();
    cairo_new_path(cr);
    p(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // cairo_fill has consumed the path, so it is traced again to serve as the clip. From here to
    // the matching restore, details may run past the pouch edge and are cut off there.
    p(cr);
    cairo_clip(cr);
    // seams
    for (double y : {14.0, 290.0}) {
        cairo_pattern_t* sg = vgrad(y, y + 18, Col{0, 0, 0, 0.18}, Col{0, 0, 0, 0.0});
        cairo_set_source(cr, sg);
        cairo_rectangle(cr, 0, y, kW, 18);
        cairo_fill(cr);
        cairo_pattern_destroy(sg);
        set(cr, Col{1, 1, 1, 0.35});
        cairo_set_line_width(cr, 1.5);
        // Forty ticks, 5 px apart, run from x = 20 to 215. They are gathered into one path and
        // stroked together after the loop.
        for (int i = 0; i < 40; ++i) {
            const double x = 20 + i * 5;
            cairo_move_to(cr, x, y + 4);
            cairo_line_to(cr, x, y + 14);
        }
        cairo_stroke(cr);
    }
    // a wave pattern across the pouch
    set(cr, Col{1, 1, 1, 0.12});
    for (int k = 0; k < 5; ++k) {
        const double y = 80 + k * 48;
        cairo_move_to(cr, 0, y);
        // The upper edge runs left to right and the lower edge returns right to left with the same
        // sine, 20 px further down, so the band keeps an even height. Adding k shifts the phase by
        // one radian per band so that the waves don't line up. The straight jogs at x = 0 and kW
        // fall outside the clip.
        for (int x = 0; x <= kW; x += 10) cairo_line_to(cr, x, y + std::sin(x / 22.0 + k) * 7);
        cairo_line_to(cr, kW, y + 20);
        for (int x = kW; x >= 0; x -= 10) cairo_line_to(cr, x, y + 20 + std::sin(x / 22.0 + k) * 7);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // round window of water where the fish swim
    cairo_pattern_t* wg = rgrad(120, 140, 96, Col{1, 1, 1, 0.5}, Col{1, 1, 1, 0.0});
    cairo_set_source(cr, wg);
    ellipse(cr, 120, 150, 100, 100);
    cairo_fill(cr);
    cairo_pattern_destroy(wg);
    // foil shine: two diagonal streaks
    for (int i = 0; i < 2; ++i) {
        const double x = 40 + i * 46;
        cairo_move_to(cr, x, 0);
        // Each streak leans 90 px to the left over the full height. The first is 34 px wide and
        // brighter, the second 16 px wide and fainter.
        cairo_line_to(cr, x + (i ? 16 : 34), 0);
        cairo_line_to(cr, x + (i ? 16 : 34) - 90, kH);
        cairo_line_to(cr, x - 90, kH);
        cairo_close_path(cr);
        set(cr, Col{1, 1, 1, i ? 0.18 : 0.28});
        cairo_fill(cr);
    }
    // a bright rim on the left, shadow on the right for roundness
    cairo_pattern_t* side = cairo_pattern_create_linear(18, 0, 222, 0);
    // Between 0.12 and 0.85 both stops have zero alpha, so the change from white to black is
    // invisible. The rim light ends near x = 42 and the shadow starts near x = 191.
    stops(side, {{0, Col{1, 1, 1, 0.35}}, {0.12, Col{1, 1, 1, 0}}, {0.85, Col{0, 0, 0, 0}}, {1, Col{0, 0, 0, 0.25}}});
    cairo_set_source(cr, side);
    cairo_paint(cr);
    cairo_pattern_destroy(side);
    if (gold) {
        for (int i = 0; i < 14; ++i) {
            set(cr, Col{1, 1, 0.9, rng.range(0.6, 1.0)});
            sparkle_path(cr, rng.range(30, 210), rng.range(30, 290), rng.range(4, 10));
            cairo_fill(cr);
        }
    }
    // Drops the clip before the outline, which would otherwise lose the outer half of its stroke,
    // and before the ribbon, which is wider than the pouch.
    cairo_restore(cr);
    outline(cr, p, ink, 3.5);
    // label ribbon at the bottom: a banner for the pack's name drawn by the game
    const PathFn ribbon = [](cairo_t* c) {
        cairo_new_sub_path(c);
        // Spans x = 10 to 230, past both sides of the pouch. The points at half height, y = 256,
        // are pulled in by 10 px to cut the notched ends.
        cairo_move_to(c, 10, 236);
        cairo_line_to(c, 230, 236);
        cairo_line_to(c, 220, 256);
        cairo_line_to(c, 230, 276);
        cairo_line_to(c, 10, 276);
        cairo_line_to(c, 20, 256);
        cairo_close_path(c);
    };
    paint(cr, ribbon, gold ? hex(0xd1351f) : hex(0xfff6e0), Look{3, 0.2, 0.1, 0.35, 0.45, false, ink});
    return img;
}

// A friendly whale shark in the house style, lying across the pack from tail (top left) to a wide
// smiling mouth (lower right).
void draw_giant_shark(cairo_t* cr) {
    const Col body = hex(0x3f7fb8), belly = hex(0xe8f4ff), ink = hex(0x17344f);
    cairo_save(cr);
    cairo_translate(cr, 122, 138);
    // In radians, about 22 degrees clockwise because y points down. The nose at local (100, 6)
    // lands near (213, 181) on the canvas, and the tail tip at (-112, -70) near (44, 32).
    cairo_rotate(cr, 0.38);
    // tail: a tall crescent
    const PathFn tail = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -78, 0);
        cairo_curve_to(c, -96, -18, -108, -44, -112, -70);
        cairo_curve_to(c, -98, -52, -92, -30, -92, -8);
        cairo_curve_to(c, -100, 10, -104, 30, -104, 44);
        cairo_curve_to(c, -94, 30, -86, 14, -78, 6);
        cairo_close_path(c);
    };
    paint(cr, tail, body.dark(0.1), Look{3.5, 0.3, 0.15, 0.3, 0.5, false, ink});
    // fins behind the body
    const PathFn dorsal = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -20, -34);
        cairo_curve_to(c, -16, -60, -6, -72, 6, -76);
        cairo_curve_to(c, 4, -58, 8, -44, 16, -34);
        cairo_close_path(c);
    };
    paint(cr, dorsal, body.dark(0.08), Look{3.5, 0.3, 0.15, 0.3, 0.5, false, ink});
    // body: a huge rounded torpedo with a broad flat head
    const PathFn torso = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -84, 2);
        cairo_curve_to(c, -60, -30, -10, -42, 40, -38);
        cairo_curve_to(c, 80, -34, 100, -14, 100, 6);
        cairo_curve_to(c, 100, 28, 76, 44, 40, 46);
        cairo_curve_to(c, -10, 48, -56, 30, -84, 8);
        cairo_close_path(c);
    };
    cairo_pattern_t* g = vgrad(-42, 48, body.light(0.25), body.dark(0.1));
    // Lays down only the body colour, with no gloss or outline yet. Those follow once the belly,
    // spots and stripes are in place, so that they lie over the markings.
    paint_pattern(cr, torso, g, ink, Look{0, 0, 0, 0, 0.4, false});
    cairo_pattern_destroy(g);
    cairo_save(cr);
    torso(cr);
    cairo_clip(cr);
    // pale belly and the whale shark's white spots and stripes
    cairo_move_to(cr, -90, 14);
    cairo_curve_to(cr, -30, 24, 40, 26, 110, 12);
    cairo_line_to(cr, 110, 60);
    cairo_line_to(cr, -90, 60);
    cairo_close_path(cr);
    set(cr, belly);
    cairo_fill(cr);
    set(cr, Col{1, 1, 1, 0.85});
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 9; ++i) {
            // Odd rows shift by 8 px, about half the 17 px spacing, to stagger the spots, and each
            // row down is 0.4 px smaller in radius. Some positions miss the body: the first, (-62,
            // -28), lies above the back and is removed by the clip.
            const double x = -62 + i * 17 + (row % 2) * 8, y = -28 + row * 12;
            ellipse(cr, x, y, 3.2 - row * 0.4, 3.2 - row * 0.4);
            cairo_fill(cr);
        }
    set(cr, Col{1, 1, 1, 0.5});
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -40 + i * 26, -36);
        cairo_line_to(cr, -44 + i * 26, 6);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Needs the torso clip gone, since the outline's outer half lies beyond the body edge.
    gloss(cr, torso, 0.35, 0.4);
    outline(cr, torso, ink, 3.5);
    // gill slits, pectoral fin, eye and the wide smile
    set(cr, ink.with_alpha(0.7));
    cairo_set_line_width(cr, 2.4);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 46 + i * 7, -12);
        cairo_curve_to(cr, 44 + i * 7, -2, 44 + i * 7, 8, 46 + i * 7, 18);
    }
    cairo_stroke(cr);
    // Painted after the torso, unlike the other fins, so it lies in front of the body.
    const PathFn pect = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 30, 28);
        cairo_curve_to(c, 22, 46, 8, 60, -8, 66);
        cairo_curve_to(c, 2, 52, 8, 38, 12, 28);
        cairo_close_path(c);
    };
    paint(cr, pect, body, Look{3.2, 0.3, 0.15, 0.3, 0.5, false, ink});
    ellipse(cr, 82, -12, 6, 6.5);
    set(cr, ink);
    cairo_fill(cr);
    ellipse(cr, 80, -14.5, 2.2, 2.2);
    set(cr, Col{1, 1, 1, 1});
    cairo_fill(cr);
    cairo_move_to(cr, 66, 14);
    cairo_curve_to(cr, 78, 24, 92, 22, 100, 10);
    set(cr, ink);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    set(cr, hex(0xff8a9a, 0.45));
    ellipse(cr, 70, 2, 6, 3.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The parameter named set hides the free function set(cr, colour) throughout this body, so colours
// are passed through looks here. Fish drawn later lie on top of earlier ones.
std::unique_ptr<Img> pack_front(int set, Rng& rng) {
    auto img = std::make_unique<Img>(kW, kH);
    cairo_t* cr = img->cr();
    // Fills in just the three main colours. Other FishLook fields keep their defaults unless a
    // case overrides them.
    auto F = [](uint32_t body, uint32_t fin, uint32_t belly) {
        FishLook f;
        f.body = hex(body);
        f.fin = hex(fin);
        f.belly = hex(belly);
        return f;
    };
    switch (set) {
        case 0: {  // Freshwater Friends: a goldfish and two little guppies
            FishLook g = F(0xff9a2e, 0xffc24a, 0xffe6a8);
            g.tail = 1.3;
            draw_fish(cr, 120, 140, 150, g, 21);
            FishLook a = F(0x5fd0ff, 0xff7fb0, 0xd8f6ff);
            draw_fish(cr, 66, 80, 66, a, 22);
            FishLook b = F(0xa8e05a, 0x4fc8a0, 0xf0ffd0);
            draw_fish(cr, 178, 206, 60, b, 23);
            break;
        }
        case 1: {  // River Fish: a spotted trout and a perch
            FishLook t = F(0x7fae6a, 0xc0a060, 0xf4e6c0);
            t.spots = true;
            t.spot = hex(0x3a5a2a, 0.6);
            t.height = 0.5;
            draw_fish(cr, 118, 150, 170, t, 31);
            FishLook p = F(0xd9c24a, 0xff7a3a, 0xfff0b0);
            p.stripes = 3;
            p.stripe = hex(0x5a6a2a, 0.75);
            draw_fish(cr, 170, 78, 72, p, 32);
            break;
        }
        case 2: {  // Tropical Fish: angel-like tall fish and a striped one
            FishLook a = F(0xffd23c, 0x3f8cff, 0xfff6c0);
            a.height = 0.9;
            a.dorsal = 1.5;
            a.stripes = 2;
            a.stripe = hex(0x2a3a8a, 0.8);
            draw_fish(cr, 112, 150, 140, a, 41);
            FishLook b = F(0xff5fa0, 0x8f5af0, 0xffd0e8);
            draw_fish(cr, 184, 84, 62, b, 42);
            FishLook c = F(0x3fd6c8, 0xffd23c, 0xd0fff8);
            draw_fish(cr, 60, 218, 56, c, 43);
            break;
        }
        case 3: {  // Ocean Zone: a sleek blue fish and a silver one
            FishLook t = F(0x2f4fa8, 0xffd23c, 0xe6f0ff);
            t.height = 0.45;
            t.tail = 1.3;
            draw_fish(cr, 120, 130, 180, t, 51);
            FishLook s = F(0xb9c6d6, 0x6a88b0, 0xf6fbff);
            s.height = 0.5;
            draw_fish(cr, 96, 212, 90, s, 52);
            break;
        }
        // Index 4 arrives here, and so would any other value without a case of its own.
        default: {  // Giants: a whale shark too big for the pouch, with a tiny friend for scale
            draw_giant_shark(cr);
            FishLook t = F(0xffd23c, 0xff9a2e, 0xfff0c0);
            draw_fish(cr, 186, 214, 30, t, 62);
            break;
        }
    }
    // Comes after the switch so that every set gets bubbles, drawn over its fish. This is the only
    // use of rng in the function.
    bubbles(cr, rng, 30, 40, 210, 220, 4, 3, 7, 0.9);
    return img;
}

}  // namespace

void add_pack_jobs(Jobs& jobs) {
    // The order is tied to the case numbers in pack_front, because the index picks the fish while
    // the entry supplies the name and foil colours. Reordering one without the other pairs a pack
    // with the wrong fish.
    const PackLook packs[] = {
        {"Freshwater Friends", hex(0x4fc8f0), hex(0x2a7fc8)},
        {"River Fish", hex(0x7fd05a), hex(0x3a8a4a)},
        {"Tropical Fish", hex(0xff8fa8), hex(0xe0508a)},
        {"Ocean Zone", hex(0x4a86f0), hex(0x1f3f9a)},
        {"Giants", hex(0x8a6ae0), hex(0x3a2a8a)},
    };
    for (int i = 0; i < 5; ++i) {
        // Copied so that the job can capture it by value. A reference into packs would dangle once
        // this function returns, while the name pointer stays valid because it refers to a string
        // literal.
        const PackLook pl = packs[i];
        jobs.push_back({std::string("Sprites/Packs/") + pl.name + "_Background.png", "packs",
                        [pl](Rng& rng) { return pouch(pl.a, pl.b, false, rng); }});
        jobs.push_back({std::string("Sprites/Packs/") + pl.name + "_Front.png", "packs",
                        [i](Rng& rng) { return pack_front(i, rng); }});
    }
    // The two black colours are placeholders that pouch does not read when gold is true. This
    // pouch has no matching front job.
    jobs.push_back({"Sprites/Packs_Background6.png", "packs",
                    [](Rng& rng) { return pouch(hex(0), hex(0), true, rng); }});
}

}  // namespace uiart
