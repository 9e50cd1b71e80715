// The five packs of fish: a foil pouch behind and the fish of the set in front, and the
// all-gold pouch.
#include "jobs.hpp"
#include "scene.hpp"

namespace uiart {

namespace {

constexpr int kW = 240, kH = 320;

void pouch_path(cairo_t* cr) {
    // crimped top and bottom seams, softly bulging sides
    const double x0 = 18, x1 = 222, y0 = 14, y1 = 306;
    const int teeth = 17;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0 + 8);
    for (int i = 0; i <= teeth; ++i) {
        const double x = x0 + (x1 - x0) * i / teeth;
        cairo_line_to(cr, x, (i % 2) ? y0 : y0 + 6);
    }
    cairo_curve_to(cr, x1 + 6, 100, x1 + 6, 220, x1, y1 - 8);
    for (int i = teeth; i >= 0; --i) {
        const double x = x0 + (x1 - x0) * i / teeth;
        cairo_line_to(cr, x, (i % 2) ? y1 : y1 - 6);
    }
    cairo_curve_to(cr, x0 - 6, 220, x0 - 6, 100, x0, y0 + 8);
    cairo_close_path(cr);
}

struct PackLook {
    const char* name;
    Col a, b;  // foil colours, top and bottom
};

std::unique_ptr<Img> pouch(const Col& a, const Col& b, bool gold, Rng& rng) {
    auto img = std::make_unique<Img>(kW, kH);
    cairo_t* cr = img->cr();
    const PathFn p = pouch_path;
    soft_shape(cr, kW, kH, p, Col{0, 0.05, 0.15, 0.4}, 5, 0, 4);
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
        cairo_line_to(cr, x + (i ? 16 : 34), 0);
        cairo_line_to(cr, x + (i ? 16 : 34) - 90, kH);
        cairo_line_to(cr, x - 90, kH);
        cairo_close_path(cr);
        set(cr, Col{1, 1, 1, i ? 0.18 : 0.28});
        cairo_fill(cr);
    }
    // a bright rim on the left, shadow on the right for roundness
    cairo_pattern_t* side = cairo_pattern_create_linear(18, 0, 222, 0);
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
    cairo_restore(cr);
    outline(cr, p, ink, 3.5);
    // label ribbon at the bottom: a banner for the pack's name drawn by the game
    const PathFn ribbon = [](cairo_t* c) {
        cairo_new_sub_path(c);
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

std::unique_ptr<Img> pack_front(int set, Rng& rng) {
    auto img = std::make_unique<Img>(kW, kH);
    cairo_t* cr = img->cr();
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
        default: {  // Giants: one enormous spotted fish, with a tiny friend for scale
            FishLook g = F(0x3f9ac8, 0x2a74a0, 0xe0f4ff);
            g.spots = true;
            g.spot = hex(0xffffff, 0.75);
            g.height = 0.5;
            g.tail = 1.2;
            draw_fish(cr, 124, 150, 200, g, 61);
            FishLook t = F(0xffd23c, 0xff9a2e, 0xfff0c0);
            draw_fish(cr, 190, 70, 34, t, 62);
            break;
        }
    }
    bubbles(cr, rng, 30, 40, 210, 220, 4, 3, 7, 0.9);
    return img;
}

}  // namespace

void add_pack_jobs(Jobs& jobs) {
    const PackLook packs[] = {
        {"Freshwater Friends", hex(0x4fc8f0), hex(0x2a7fc8)},
        {"River Fish", hex(0x7fd05a), hex(0x3a8a4a)},
        {"Tropical Fish", hex(0xff8fa8), hex(0xe0508a)},
        {"Ocean Zone", hex(0x4a86f0), hex(0x1f3f9a)},
        {"Giants", hex(0x8a6ae0), hex(0x3a2a8a)},
    };
    for (int i = 0; i < 5; ++i) {
        const PackLook pl = packs[i];
        jobs.push_back({std::string("Sprites/Packs/") + pl.name + "_Background.png", "packs",
                        [pl](Rng& rng) { return pouch(pl.a, pl.b, false, rng); }});
        jobs.push_back({std::string("Sprites/Packs/") + pl.name + "_Front.png", "packs",
                        [i](Rng& rng) { return pack_front(i, rng); }});
    }
    jobs.push_back({"Sprites/Packs_Background6.png", "packs",
                    [](Rng& rng) { return pouch(hex(0), hex(0), true, rng); }});
}

}  // namespace uiart
