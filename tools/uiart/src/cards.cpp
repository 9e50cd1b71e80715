// Fish cards: frames per set and rarity, the waters behind the fish, rarity gems and the
// collection sticker backgrounds.
#include "jobs.hpp"
#include "scene.hpp"

#include <array>
#include <string>

namespace uiart {

namespace {

// Card size in pixels. This and the layout constants below are repeated as plain numbers in
// card_layout_json, so change both together.
constexpr int kW = 240, kH = 340;
// Card layout: the transparent window over the fish, the opaque plaque for the texts.
constexpr double kOutX = 3, kOutY = 3, kOutW = 234, kOutH = 334, kOutR = 20;
// The window ends at y = 20 + 192 = 212 and the plaque starts at 226, which leaves a 14 px strip
// of frame between them.
constexpr double kWinX = 20, kWinY = 20, kWinW = 200, kWinH = 192, kWinR = 12;
constexpr double kPlqX = 20, kPlqY = 226, kPlqW = 200, kPlqH = 94, kPlqR = 12;
constexpr double kGemX = 120, kGemY = 219;

void outer_path(cairo_t* cr) { rrect(cr, kOutX, kOutY, kOutW, kOutH, kOutR); }
void window_path(cairo_t* cr) { rrect(cr, kWinX, kWinY, kWinW, kWinH, kWinR); }
void plaque_path(cairo_t* cr) { rrect(cr, kPlqX, kPlqY, kPlqW, kPlqH, kPlqR); }

// Picks a gradient in metal() and an outline colour in metal_ink(). A new value needs a case in
// both: without one the gradient has no stops and the ink falls back to hex(0).
enum class Metal { Silver, Gold, Ruby, Amethyst };

// Returns a new pattern that the caller must destroy. The stops alternate between light and dark
// along the line from (x0, y0) to (x1, y1), which gives the banded shine of polished metal.
cairo_pattern_t* metal(Metal m, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    switch (m) {
        case Metal::Silver:
            stops(p, {{0, hex(0xffffff)}, {0.18, hex(0xc9d3df)}, {0.35, hex(0xf4f8fc)}, {0.55, hex(0x9eacbd)},
                      {0.75, hex(0xe6edf5)}, {1, hex(0xa7b4c4)}});
            break;
        case Metal::Gold:
            stops(p, {{0, hex(0xfff3b0)}, {0.2, hex(0xf2c14e)}, {0.38, hex(0xfff0a0)}, {0.58, hex(0xd4931f)},
                      {0.78, hex(0xffd75e)}, {1, hex(0xb9771a)}});
            break;
        case Metal::Amethyst:
            stops(p, {{0, hex(0xf0d0ff)}, {0.2, hex(0xa24ef0)}, {0.4, hex(0xe0b0ff)}, {0.6, hex(0x7420c0)},
                      {0.8, hex(0xc07aff)}, {1, hex(0x5a1496)}});
            break;
        case Metal::Ruby:
            stops(p, {{0, hex(0xffb199)}, {0.2, hex(0xe8342c)}, {0.4, hex(0xff7a52)}, {0.6, hex(0xa8101c)},
                      {0.8, hex(0xf04a32)}, {1, hex(0x7a0a14)}});
            break;
    }
    return p;
}

Col metal_ink(Metal m) {
    switch (m) {
        case Metal::Silver: return hex(0x4a5668);
        case Metal::Gold: return hex(0x7a4a08);
        case Metal::Ruby: return hex(0x4a0508);
        case Metal::Amethyst: return hex(0x32104e);
    }
    return hex(0);
}

// A metal band following a rounded rectangle.
void metal_band(cairo_t* cr, Metal m, double x, double y, double w, double h, double r, double width) {
    cairo_save(cr);
    // Drops any path left over by the caller, which would otherwise be stroked along with the
    // band.
    cairo_new_path(cr);
    rrect(cr, x, y, w, h, r);
    set(cr, metal_ink(m));
    // The wider ink stroke goes down first and the metal covers its middle, so 1.5 px of ink shows
    // on each side. The path is preserved for the second stroke.
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = metal(m, x, y, x + w, y + h);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // The context holds its own reference to a source pattern, so ours can be released here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace

// Faceted gem, shared with the rarity gems. sides 0 is a smooth cabochon.
void draw_gem(cairo_t* cr, double cx, double cy, double r, const Col& c, int sides, double rot, double lw) {
    const Col ink = c.ink();
    // A cabochon has no facets, so `rot` is not used on this branch. The gradient centre and the
    // white spot both sit up and left of the middle, on the side the facets are lit from.
    if (sides <= 0) {
        const PathFn p = [&](cairo_t* t) { ellipse(t, cx, cy, r, r); };
        cairo_pattern_t* g = rgrad(cx - r * 0.3, cy - r * 0.35, r * 1.3, c.light(0.7), c.dark(0.2));
        paint_pattern(cr, p, g, ink, Look{lw, 0, 0, 0.55, 0.5, false});
        cairo_pattern_destroy(g);
        set(cr, Col{1, 1, 1, 0.95});
        ellipse(cr, cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.15);
        cairo_fill(cr);
        return;
    }
    std::vector<std::pair<double, double>> outer, inner;
    for (int i = 0; i < sides; ++i) {
        const double a = rot + 2 * kPi * i / sides;
        outer.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
        // The table is the rim polygon scaled to 52 % and raised by 6 % of the radius, which makes
        // the lower facets taller than the upper ones.
        inner.emplace_back(cx + std::cos(a) * r * 0.52, cy - r * 0.06 + std::sin(a) * r * 0.52);
    }
    // facets between the rim and the table, lit from the upper left
    for (int i = 0; i < sides; ++i) {
        // The last facet wraps round to corner 0 and closes the ring.
        const int j = (i + 1) % sides;
        const double mx = (outer[i].first + outer[j].first) / 2 - cx, my = (outer[i].second + outer[j].second) / 2 - cy;
        // Dot product of the facet's midpoint with a unit vector pointing up and left; y grows
        // downwards, hence the minus signs. For a square gem with rot = -pi/2 the upper left facet
        // has its midpoint at (-r/2, -r/2), so lit = 0.3 + 0.4 = 0.7 and it is lightened by 0.15 +
        // 0.315 = 0.465. The opposite facet gets -0.7 and is darkened by 0.315.
        const double lit = (-mx * 0.6 - my * 0.8) / r;  // -1 .. 1
        Col fc = lit > 0 ? c.light(0.15 + lit * 0.45) : c.dark(-lit * 0.45);
        set(cr, fc);
        cairo_move_to(cr, outer[i].first, outer[i].second);
        cairo_line_to(cr, outer[j].first, outer[j].second);
        cairo_line_to(cr, inner[j].first, inner[j].second);
        cairo_line_to(cr, inner[i].first, inner[i].second);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        // A thin stroke in the facet's own colour covers the hairline gaps that antialiasing
        // leaves between neighbouring fills.
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // table
    cairo_new_path(cr);
    for (size_t i = 0; i < inner.size(); ++i)
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, inner[i].first, inner[i].second);
    cairo_close_path(cr);
    cairo_pattern_t* tg = cairo_pattern_create_linear(cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5);
    stops(tg, {{0, c.light(0.75)}, {0.5, c.light(0.2)}, {1, c.dark(0.1)}});
    cairo_set_source(cr, tg);
    cairo_fill(cr);
    cairo_pattern_destroy(tg);
    // facet lines and rim
    set(cr, ink.with_alpha(0.45));
    // Scales with the rim width but stays at 0.6 px or more, so the lines do not vanish on small
    // gems: lw 1.4 would give 0.49.
    cairo_set_line_width(cr, std::max(0.6, lw * 0.35));
    for (int i = 0; i < sides; ++i) {
        cairo_move_to(cr, outer[i].first, outer[i].second);
        cairo_line_to(cr, inner[i].first, inner[i].second);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (size_t i = 0; i < outer.size(); ++i)
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, outer[i].first, outer[i].second);
    cairo_close_path(cr);
    set(cr, ink);
    // The rim is stroked after the facets and spokes, so it hides their outer ends.
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // glint
    set(cr, Col{1, 1, 1, 0.95});
    sparkle_path(cr, cx - r * 0.28, cy - r * 0.32, r * 0.32, 0.2);
    cairo_fill(cr);
}

namespace {

// `folder` is part of the output path and is also compared with "Gold" in card_frame to choose the
// metal body and brown plaque, so renaming that entry changes how its cards look. With `rainbow`
// set, the body, ink and plaque colours are fixed ones and `base` is not used.
struct SetLook {
    const char* folder;
    Col base;
    bool rainbow = false;
};

const std::array<SetLook, 7>& set_looks() {
    static const std::array<SetLook, 7> v{{
        {"Freshwater", hex(0x3cb4e6)},
        {"River", hex(0x5fbf4a)},
        {"Tropical", hex(0xff7a86)},
        {"Ocean", hex(0x3468d8)},
        {"Giant", hex(0x5b4bb8)},
        {"Gold", hex(0xf2b93b)},
        {"Rainbow", hex(0xb066e8), true},
    }};
    return v;
}

// (x, y) is the middle of the flame's foot, `h` its height and `w` its width. `lean` moves the tip
// sideways, so the tip lands at (x + lean, y - h). The foot bulges a little below y, which must be
// allowed for near an edge.
void flame(cairo_t* cr, double x, double y, double h, double w, double lean) {
    const PathFn p = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, x - w / 2, y);
        cairo_curve_to(c, x - w * 0.7, y - h * 0.45, x + lean * 0.2, y - h * 0.6, x + lean, y - h);
        cairo_curve_to(c, x + w * 0.15, y - h * 0.55, x + w * 0.75, y - h * 0.4, x + w / 2, y);
        cairo_curve_to(c, x + w * 0.3, y + w * 0.25, x - w * 0.3, y + w * 0.25, x - w / 2, y);
        cairo_close_path(c);
    };
    // The colour changes only with height, so x plays no part in the gradient line.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - h, 0, y);
    stops(g, {{0, hex(0xffe680)}, {0.45, hex(0xff9a2e)}, {1, hex(0xe8261e)}});
    paint_pattern(cr, p, g, hex(0x6a0a0a), Look{2.0, 0, 0, 0.3, 0.5, false});
    cairo_pattern_destroy(g);
}

// The arm starts at (x, y) and climbs by about `s`; `dir` is 1 to curl to the right and -1 for the
// mirror image.
void curl(cairo_t* cr, double x, double y, double s, double dir, Metal m) {
    // A small ornamental scroll: a spiral arm ending in a curl.
    auto path = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, x, y);
        cairo_curve_to(c, x + dir * s * 0.6, y - s * 0.1, x + dir * s * 1.1, y - s * 0.5, x + dir * s * 0.9,
                       y - s * 0.85);
        cairo_curve_to(c, x + dir * s * 0.7, y - s * 1.1, x + dir * s * 0.35, y - s * 0.9, x + dir * s * 0.5,
                       y - s * 0.65);
    };
    cairo_save(cr);
    path(cr);
    set(cr, metal_ink(m));
    cairo_set_line_width(cr, s * 0.36);
    cairo_stroke(cr);
    // cairo_stroke used up the path, so it is built again for the metal pass. With s = 12 the
    // strokes are 4.32 and 2.4 px wide, which leaves 0.96 px of ink on each side.
    path(cr);
    cairo_pattern_t* p = metal(m, x - s, y - s, x + s, y + s);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Paints one frame from back to front: body, dots, window shadow, plaque, then the dressing for
// `rarity`, which runs from 1 to 5 here. The inside of the window gets only edge shadows, glows
// and overhanging ornaments, so the rest of it stays transparent for the picture behind.
std::unique_ptr<Img> card_frame(const SetLook& sl, int rarity) {
    auto img = std::make_unique<Img>(kW, kH);
    cairo_t* cr = img->cr();
    const PathFn ring = [](cairo_t* c) {
        // With the even-odd rule the window and the plaque, both lying inside the outer outline,
        // become holes. The path sets the rule itself so that filling and clipping with it both
        // respect the holes.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        outer_path(c);
        window_path(c);
        plaque_path(c);
    };
    const Col base = sl.base;
    const Col ink = sl.rainbow ? hex(0x3c1a6e) : base.ink();
    // frame body
    if (sl.rainbow) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kW, kH);
        // Nine stops run the hue from 0 to 0.9, not 1, so the last corner does not come back to
        // the red of the first. The middle stop, i = 4, sits at 0.5 with hue 0.45.
        for (int i = 0; i <= 8; ++i) {
            const Col c = hsv(i / 8.0 * 0.9, 0.55, 1.0);
            cairo_pattern_add_color_stop_rgb(g, i / 8.0, c.r, c.g, c.b);
        }
        paint_pattern(cr, ring, g, ink, Look{3.0, 0, 0, 0.35, 0.35, true});
        cairo_pattern_destroy(g);
    } else if (sl.folder == std::string("Gold")) {
        cairo_pattern_t* g = metal(Metal::Gold, 0, 0, kW * 0.6, kH * 0.6);
        // The gradient line ends at 60 % of the card, (144, 204). Reflecting it carries the bands
        // on to the lower right corner, where the default would give one flat colour.
        cairo_pattern_set_extend(g, CAIRO_EXTEND_REFLECT);
        paint_pattern(cr, ring, g, metal_ink(Metal::Gold), Look{3.0, 0, 0, 0.3, 0.35, true});
        cairo_pattern_destroy(g);
    } else {
        paint(cr, ring, base, Look{3.0, 0.35, 0.18, 0.35, 0.3, true, ink});
    }
    // subtle pattern on the frame: small dots along the sides
    cairo_save(cr);
    cairo_new_path(cr);
    ring(cr);
    cairo_clip(cr);
    set(cr, Col{1, 1, 1, 0.18});
    // Sixteen rows 19 px apart, from y = 30 to 315. The dots are gathered into one path and filled
    // once.
    for (int i = 0; i < 16; ++i) {
        ellipse(cr, 9.5, 30 + i * 19, 1.6, 1.6);
        ellipse(cr, kW - 9.5, 30 + i * 19, 1.6, 1.6);
    }
    cairo_fill(cr);
    cairo_restore(cr);

    // inner shadow of the window: the picture sits inside the frame
    cairo_save(cr);
    cairo_new_path(cr);
    window_path(cr);
    cairo_clip(cr);
    window_path(cr);
    set(cr, ink.with_alpha(0.45));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    window_path(cr);
    set(cr, ink.with_alpha(0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);

    // plaque for the texts
    const Col pc = sl.rainbow ? hex(0x3a2470) : (sl.folder == std::string("Gold") ? hex(0x6b4512) : base.dark(0.58));
    cairo_pattern_t* pg = vgrad(kPlqY, kPlqY + kPlqH, pc.light(0.12), pc.dark(0.25));
    // Fills the hole that the ring left for the plaque and gives it an outline of its own.
    paint_pattern(cr, plaque_path, pg, ink, Look{2.5, 0, 0, 0.12, 0.35, false});
    cairo_pattern_destroy(pg);
    // thin light line under the top of the plaque
    cairo_save(cr);
    cairo_new_path(cr);
    plaque_path(cr);
    cairo_clip(cr);
    // Moving the outline in by 2 px and taking 2 off the radius keeps the corners concentric with
    // the plaque's.
    rrect(cr, kPlqX + 2, kPlqY + 2, kPlqW - 4, kPlqH - 4, kPlqR - 2);
    set(cr, Col{1, 1, 1, 0.16});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Rarity dressing.
    if (rarity == 1) {
        // plain: a soft white inner line around the window
        rrect(cr, kWinX - 4, kWinY - 4, kWinW + 8, kWinH + 8, kWinR + 4);
        set(cr, Col{1, 1, 1, 0.45});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (rarity >= 2) {
        // Rarities 2 and 3 share the silver outer band, 4 gets gold and 5 gets ruby.
        const Metal m = rarity == 2 || rarity == 3 ? Metal::Silver : (rarity == 4 ? Metal::Gold : Metal::Ruby);
        metal_band(cr, m, kOutX + 4, kOutY + 4, kOutW - 8, kOutH - 8, kOutR - 4, rarity >= 4 ? 3.5 : 2.5);
        // At rarity 5 the window band is gold, to contrast with the ruby outside. The band runs 3
        // px outside the window and is 5 px wide with its ink, so it covers 0.5 to 5.5 px from the
        // edge and does not touch the picture.
        if (rarity >= 4)
            metal_band(cr, rarity == 5 ? Metal::Gold : m, kWinX - 3, kWinY - 3, kWinW + 6, kWinH + 6, kWinR + 3, 2.0);
    }
    if (rarity == 2) {
        // silver studs in the corners
        const double pts[][2] = {{11, 11}, {kW - 11, 11}, {11, kH - 11}, {kW - 11, kH - 11}};
        // Zero sides selects the smooth cabochon in draw_gem.
        for (const auto& p : pts) draw_gem(cr, p[0], p[1], 6, hex(0xdfe7f0), 0, 0, 1.8);
    }
    if (rarity == 3) {
        const double pts[][2] = {{13, 13}, {kW - 13, 13}, {13, kH - 13}, {kW - 13, kH - 13}};
        // The band above is drawn only from rarity 4 up, so this tier adds its own around the
        // window.
        metal_band(cr, Metal::Amethyst, kWinX - 3, kWinY - 3, kWinW + 6, kWinH + 6, kWinR + 3, 2.0);
        // A rotation of -pi/2 puts the first corner of the hexagon at the top.
        for (const auto& p : pts) draw_gem(cr, p[0], p[1], 9, hex(0xa552f0), 6, -kPi / 2, 1.8);
        // violet glow inside the window edge
        cairo_save(cr);
        cairo_new_path(cr);
        window_path(cr);
        cairo_clip(cr);
        window_path(cr);
        set(cr, hex(0xc47dff, 0.5));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (rarity == 4) {
        // gold scrolls around the corners and a crest on top
        curl(cr, 28, 18, 12, 1, Metal::Gold);
        curl(cr, kW - 28, 18, 12, -1, Metal::Gold);
        cairo_save(cr);
        // Moving down by the card height and flipping y maps y to 340 - y, so the same two calls
        // draw the lower scrolls at y = 322 as mirror images.
        cairo_translate(cr, 0, kH);
        cairo_scale(cr, 1, -1);
        curl(cr, 28, 18, 12, 1, Metal::Gold);
        curl(cr, kW - 28, 18, 12, -1, Metal::Gold);
        cairo_restore(cr);
        const double pts[][2] = {{14, 14}, {kW - 14, 14}, {14, kH - 14}, {kW - 14, kH - 14}};
        // Turning an octagon by pi/8 gives it flat edges at the top, bottom and sides instead of
        // corners.
        for (const auto& p : pts) draw_gem(cr, p[0], p[1], 9, hex(0xffc83a), 8, kPi / 8, 1.8);
        // crest
        const PathFn crest = [](cairo_t* c) {
            // The crest is symmetric about x = 120. Its point reaches y = 30, so it hangs 10 px
            // over the top of the window.
            cairo_new_sub_path(c);
            cairo_move_to(c, 90, 9);
            cairo_curve_to(c, 103, 5, 110, 3.5, 120, 3.5);
            cairo_curve_to(c, 130, 3.5, 137, 5, 150, 9);
            cairo_curve_to(c, 143, 18, 132, 26, 120, 30);
            cairo_curve_to(c, 108, 26, 97, 18, 90, 9);
            cairo_close_path(c);
        };
        cairo_pattern_t* g = metal(Metal::Gold, 90, 3, 150, 30);
        paint_pattern(cr, crest, g, metal_ink(Metal::Gold), Look{2.2, 0, 0, 0.35, 0.5, false});
        cairo_pattern_destroy(g);
        draw_gem(cr, 120, 14.5, 7, hex(0xff5a5a), 0, 0, 1.5);
        // golden inner glow
        cairo_save(cr);
        cairo_new_path(cr);
        window_path(cr);
        cairo_clip(cr);
        window_path(cr);
        set(cr, hex(0xffd75e, 0.45));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (rarity == 5) {
        // red-hot glow inside the window, flames on top and at the lower corners of the picture
        cairo_save(cr);
        cairo_new_path(cr);
        window_path(cr);
        cairo_clip(cr);
        // Strokes of 6, 12 and 18 px show 3, 6 and 9 px inside the clip. They overlap towards the
        // edge, where three layers of 0.22 build up to 1 - 0.78^3, about 0.53, and the glow fades
        // inwards in steps.
        for (int i = 0; i < 3; ++i) {
            window_path(cr);
            set(cr, hex(0xff3b2a, 0.22));
            cairo_set_line_width(cr, 6 + i * 6);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        // the crown stays inside the card: tips reach the outer rim, never past it
        const double fl[][4] = {{78, 20, 11, 13}, {91, 20, 13, 15}, {105, 20, 15, 17}, {120, 20, 16, 19},
                                {135, 20, 15, 17}, {149, 20, 13, 15}, {162, 20, 11, 13}};
        // Each row is x, foot y, height and width. The tallest tip is at 20 - 16 = 4, just inside
        // the rim at y = 3. The lean grows with distance from the centre, from 0 at x = 120 to
        // about -5 at x = 78, so the crown fans out.
        for (const auto& f : fl) flame(cr, f[0], f[1], f[2], f[3], (f[0] - 120) * 0.12);
        const double side[][4] = {{24, kWinY + kWinH + 3, 30, 13},     {kW - 24, kWinY + kWinH + 3, 30, 13},
                                  {36, kWinY + kWinH + 3, 20, 10},     {kW - 36, kWinY + kWinH + 3, 20, 10},
                                  {28, kPlqY + kPlqH + 12, 26, 13},    {kW - 28, kPlqY + kPlqH + 12, 26, 13}};
        // The left flames lean left and the right ones lean right, away from the middle of the
        // card.
        for (const auto& f : side) flame(cr, f[0], f[1], f[2], f[3], f[0] < 120 ? -6 : 6);
        const double pts[][2] = {{14, 14}, {kW - 14, 14}, {14, kH - 14}, {kW - 14, kH - 14}};
        // Gems follow the flames so that they cover the flame edges reaching into the corners.
        for (const auto& p : pts) draw_gem(cr, p[0], p[1], 10, hex(0xff2a3a), 5, -kPi / 2, 1.8);
        draw_gem(cr, 120, 13, 8, hex(0xff2a3a), 6, -kPi / 2, 1.6);
    }
    return img;
}

// The water behind the fish of each set, rounded to the card's outline.
std::unique_ptr<Img> card_water(int set_index, Rng& rng) {
    auto img = std::make_unique<Img>(kW, kH);
    cairo_t* cr = img->cr();
    cairo_save(cr);
    outer_path(cr);
    // Everything below is cut to the card's outline, so the corners outside it stay transparent
    // and shapes may run past the edge.
    cairo_clip(cr);
    struct W {
        Col top, mid, bot, ray;
    };
    const W ws[] = {
        {hex(0xbdf3ff), hex(0x5cc9ea), hex(0x2a8fc4), hex(0xffffff)},  // freshwater: clear pond
        {hex(0xc8f0c0), hex(0x6cc39a), hex(0x2f7f6a), hex(0xf6ffe0)},  // river: green stream
        {hex(0xa8fff0), hex(0x2fd6cf), hex(0x1490b8), hex(0xffffe8)},  // tropical: lagoon
        {hex(0x6cc4ff), hex(0x2a72d6), hex(0x163b8f), hex(0xd8f0ff)},  // ocean: open sea
        {hex(0x2d4aa0), hex(0x172a6b), hex(0x080f30), hex(0x9ab8ff)},  // giants: the deep
    };
    // `set_index` picks a row directly and must be 0 to 4. The rows follow the order of the first
    // five entries in set_looks(), and the switch below uses the same numbers.
    const W& w = ws[set_index];
    water(cr, 0, 0, kW, kH, w.top, w.mid, w.bot);
    // The deep-water card, index 4, gets much weaker rays here and weaker caustics below, so it
    // stays dark.
    light_rays(cr, kW, kH, rng, 6, set_index == 4 ? 0.12 : 0.3, w.ray, 0.9);
    caustics(img->surface(), 0, 0, kW, kH / 2, 18, set_index == 4 ? 0.04 : 0.16, 0.0, Col{1, 1, 1, 1},
             set_index * 1.3);
    const double floor_y = kH - 50;
    switch (set_index) {
        case 0:
            // A paler, more transparent row goes in first and a darker, denser one over it, which
            // gives depth.
            plant_silhouettes(cr, rng, 0, kW, kH, 60, 150, 6, w.mid.dark(0.25).with_alpha(0.55), 5);
            plant_silhouettes(cr, rng, 0, kW, kH + 5, 40, 90, 5, w.bot.dark(0.2).with_alpha(0.8), 6);
            break;
        case 1:
            rock_silhouettes(cr, rng, 0, kW, kH, 20, 45, 9, w.bot.dark(0.15).with_alpha(0.7));
            plant_silhouettes(cr, rng, 0, kW, kH, 50, 110, 4, w.mid.dark(0.3).with_alpha(0.6), 4);
            // flowing current lines
            set(cr, Col{1, 1, 1, 0.18});
            cairo_set_line_width(cr, 2);
            for (int i = 0; i < 7; ++i) {
                // A line may start 40 px left of the card or end as far right as 160 + 110 = 270;
                // the clip trims both.
                const double y = rng.range(40, 240), x = rng.range(-40, 160), l = rng.range(50, 110);
                cairo_move_to(cr, x, y);
                // The control points lie 6 px above and 6 px below the line, which makes one
                // gentle wave that ends at its starting height.
                cairo_curve_to(cr, x + l * 0.3, y - 6, x + l * 0.6, y + 6, x + l, y);
                cairo_stroke(cr);
            }
            break;
        case 2:
            coral_silhouettes(cr, rng, 0, kW, kH, 50, 110, 4, hex(0xff7fa0, 0.45));
            coral_silhouettes(cr, rng, 0, kW, kH + 6, 40, 80, 4, hex(0x0f6f92, 0.7));
            break;
        case 3:
            rock_silhouettes(cr, rng, 0, kW, kH, 30, 70, 5, w.bot.dark(0.25).with_alpha(0.75));
            plant_silhouettes(cr, rng, 0, kW, kH, 70, 160, 3, w.bot.dark(0.1).with_alpha(0.5), 5);
            break;
        case 4:
            motes(cr, rng, 0, 0, kW, kH, 60, hex(0x9fe8ff, 0.8), 1.6);
            for (int i = 0; i < 8; ++i) {
                const double x = rng.range(10, kW - 10), y = rng.range(20, kH - 30);
                // The glow fades to zero alpha at 10 px, the same radius as the ellipse, so no
                // hard edge shows.
                cairo_pattern_t* g = rgrad(x, y, 10, hex(0x7ff0ff, 0.5), hex(0x7ff0ff, 0));
                cairo_set_source(cr, g);
                ellipse(cr, x, y, 10, 10);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
            rock_silhouettes(cr, rng, 0, kW, kH, 25, 60, 5, hex(0x04081c, 0.85));
            break;
        default: break;
    }
    (void)floor_y;
    bubbles(cr, rng, 10, 30, kW - 10, kH - 60, 4, 2.5, 6, 0.8);
    // vignette
    cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2.0, kH * 0.42, kW * 0.3, kW / 2.0, kH * 0.42, kH * 0.75);
    stops(v, {{0, Col{0, 0, 0, 0}}, {1, w.bot.dark(0.5).with_alpha(0.45)}});
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    cairo_restore(cr);
    return img;
}

// Paints the backgrounds that do not belong to a water set. A `kind` other than 0 or 1 gives the
// rainbow. Random values are drawn in a fixed order, so adding or moving a draw shifts every later
// shape for the same seed.
std::unique_ptr<Img> card_special(int kind, Rng& rng) {
    // 0 painted, 1 gold, 2 rainbow
    auto img = std::make_unique<Img>(kW, kH);
    cairo_t* cr = img->cr();
    cairo_save(cr);
    outer_path(cr);
    cairo_clip(cr);
    if (kind == 0) {
        water(cr, 0, 0, kW, kH, hex(0xfff4fb), hex(0xf3e2ff), hex(0xd9ecff));
        // paint splashes: soft overlapping blobs in pastel colours
        const Col cols[] = {hex(0xff8fc8), hex(0x8fd8ff), hex(0xb99bff), hex(0xffd36e), hex(0x7df0c0)};
        for (int i = 0; i < 14; ++i) {
            // Centres may lie up to 20 px outside the card, so the colour reaches the edges
            // instead of thinning out there.
            const double x = rng.range(-20, kW + 20), y = rng.range(-20, kH + 20), r = rng.range(30, 75);
            std::vector<std::pair<double, double>> pts;
            for (int k = 0; k < 10; ++k) {
                // Ten points around a circle, each with its own radius, make an uneven blob. With
                // r = 50 the points lie between 35 and 57.5 px from the centre.
                const double a = 2 * kPi * k / 10, rr = r * rng.range(0.7, 1.15);
                pts.emplace_back(x + std::cos(a) * rr, y + std::sin(a) * rr);
            }
            set(cr, cols[i % 5].with_alpha(0.35));
            smooth_closed(cr, pts);
            cairo_fill(cr);
        }
        for (int i = 0; i < 26; ++i) {
            const double x = rng.range(0, kW), y = rng.range(0, kH), r = rng.range(2, 7);
            set(cr, cols[rng.irange(0, 4)].with_alpha(0.6));
            ellipse(cr, x, y, r, r);
            cairo_fill(cr);
        }
    } else if (kind == 1) {
        cairo_pattern_t* g = rgrad(kW / 2.0, kH * 0.38, kH * 0.7, hex(0xfff6c8), hex(0xc98a16));
        // Adds a warm gold between the pale centre and the dark rim. Cairo orders stops by offset,
        // so adding this one last is fine.
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.98, 0.78, 0.3);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // sunburst
        cairo_save(cr);
        cairo_translate(cr, kW / 2.0, kH * 0.38);
        for (int i = 0; i < 20; ++i) {
            // The rotation builds up by 18 degrees per pass and points are transformed as they are
            // added, so the triangles spread round the full circle within one path. Each is about
            // 8.6 degrees wide, which leaves slightly wider gaps between the rays.
            cairo_rotate(cr, 2 * kPi / 20);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -30, -400);
            cairo_line_to(cr, 30, -400);
            cairo_close_path(cr);
        }
        set(cr, Col{1, 1, 0.85, 0.22});
        // One fill for all the rays keeps the alpha at 0.22 near the centre, where separate fills
        // could stack up.
        cairo_fill(cr);
        // Back to card coordinates, which the sparkles below are placed in.
        cairo_restore(cr);
        for (int i = 0; i < 16; ++i) {
            const double x = rng.range(10, kW - 10), y = rng.range(10, kH - 10), r = rng.range(3, 9);
            set(cr, Col{1, 1, 0.9, rng.range(0.5, 0.95)});
            sparkle_path(cr, x, y, r);
            cairo_fill(cr);
        }
    } else {
        // rainbow: soft conic-like sweep made of wedges, pastel, with stars
        const double cx = kW / 2.0, cy = kH * 0.4;
        const int n = 72;
        for (int i = 0; i < n; ++i) {
            // Each wedge covers 5.25 degrees instead of 5, so it overlaps the next and no seam
            // shows. The radius of 500 reaches past every corner.
            const double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1.05) / n;
            // The hue makes a full turn, so the last wedge meets the first without a jump in
            // colour.
            const Col c = hsv(static_cast<double>(i) / n, 0.45, 1.0);
            set(cr, c);
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, 500, a0, a1);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        // A white glow hides the point where the wedges meet and softens the colours around it.
        cairo_pattern_t* g = rgrad(cx, cy, kH * 0.55, Col{1, 1, 1, 0.85}, Col{1, 1, 1, 0});
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < 18; ++i) {
            const double x = rng.range(10, kW - 10), y = rng.range(10, kH - 10), r = rng.range(3, 8);
            set(cr, Col{1, 1, 1, rng.range(0.6, 0.95)});
            sparkle_path(cr, x, y, r);
            cairo_fill(cr);
        }
    }
    cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2.0, kH * 0.42, kW * 0.35, kW / 2.0, kH * 0.42, kH * 0.75);
    stops(v, {{0, Col{0, 0, 0, 0}}, {1, Col{0.2, 0.1, 0.3, 0.25}}});
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    cairo_restore(cr);
    return img;
}

// Indexed from 0, so rarity 1 is entry 0. rarity_gem and collection_background take this 0 to 4
// index, while card_frame takes 1 to 5.
const Col kRarityCol[5] = {hex(0xd7dde6), hex(0x3d8cff), hex(0xa64dff), hex(0xffc21e), hex(0xff2a36)};

std::unique_ptr<Img> rarity_gem(int r) {
    auto img = std::make_unique<Img>(64, 64);
    cairo_t* cr = img->cr();
    if (r >= 3) {
        // a soft glow behind the fancier gems
        soft_shape(
            cr, 64, 64, [](cairo_t* c) { ellipse(c, 32, 32, 20, 20); }, kRarityCol[r].light(0.3).with_alpha(0.75),
            6);
    }
    // the common gem is a round brilliant of pale moonstone, the others have their own cuts
    const int sides[5] = {12, 4, 6, 8, 5};
    const double rot[5] = {0, -kPi / 2, -kPi / 2, kPi / 8, -kPi / 2};
    const double rad[5] = {22, 24, 23, 24, 25};
    // The common gem has its own blue-tinted colour in place of its grey table entry.
    draw_gem(cr, 32, 32, rad[r], r == 0 ? hex(0xc9dce8) : kRarityCol[r], sides[r], rot[r], 2.6);
    if (r == 4) {
        set(cr, Col{1, 1, 0.9, 0.95});
        sparkle_path(cr, 50, 12, 8);
        cairo_fill(cr);
        sparkle_path(cr, 12, 50, 5);
        cairo_fill(cr);
    }
    return img;
}

// A collection sticker's tile: a little window of water with sand and weed in the rarity's colour,
// a bevelled rim and the rarity's own dressing on the corners; the middle stays calm for the fish.
std::unique_ptr<Img> collection_background(int r, Rng& rng) {
    auto img = std::make_unique<Img>(128, 128);
    cairo_t* cr = img->cr();
    const Col c = kRarityCol[r];
    const Col ink = r == 0 ? hex(0x5f6a78) : c.ink();
    const PathFn tile = [](cairo_t* t) { rrect(t, 4, 4, 120, 120, 18); };
    // The shadow is drawn before the clip is set, because it has to spill outside the tile.
    soft_shape(cr, 128, 128, tile, Col{0, 0, 0, 0.3}, 2.5, 0, 1.5);
    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    water(cr, 0, 0, 128, 128, c.light(0.75), c.light(0.35), r == 0 ? c.dark(0.2) : c.dark(0.1));
    light_rays(cr, 128, 128, rng, 3, 0.22, Col{1, 1, 1, 1}, 0.8);
    // weed and coral at the sides, sand along the bottom
    const Col weed = (r == 0 ? hex(0x8a96a4) : c.dark(0.35)).with_alpha(0.45);
    // Even indexes get weed and odd ones coral. Both are given strips at the left and right only,
    // which keeps the middle free.
    if (r % 2 == 0) {
        plant_silhouettes(cr, rng, 6, 30, 122, 30, 54, 2, weed, 3);
        plant_silhouettes(cr, rng, 98, 122, 122, 24, 44, 2, weed, 3);
    } else {
        coral_silhouettes(cr, rng, 6, 32, 122, 22, 40, 1, weed);
        coral_silhouettes(cr, rng, 96, 122, 122, 26, 46, 1, weed);
    }
    // Sand goes in after the growth, so it lies in front where the two meet.
    cairo_move_to(cr, 0, 108);
    cairo_curve_to(cr, 30, 100, 70, 112, 128, 102);
    cairo_line_to(cr, 128, 128);
    cairo_line_to(cr, 0, 128);
    cairo_close_path(cr);
    // Mixing the rarity colour with sand tones ties the floor to the tile's colour while it still
    // reads as sand.
    cairo_pattern_t* sand = vgrad(100, 128, c.light(0.6).mix(hex(0xf3e2b8), 0.5), c.mix(hex(0xc9a06a), 0.4));
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    // The bubble count grows with rarity: 4, 6, 8, 10 and 12.
    for (int i = 0; i < 4 + r * 2; ++i) bubble(cr, rng.range(14, 114), rng.range(14, 96), rng.range(1.5, 4), 0.6);
    if (r >= 3) {
        for (int i = 0; i < r * 2; ++i) {
            set(cr, Col{1, 1, 0.9, 0.8});
            sparkle_path(cr, rng.range(14, 114), rng.range(14, 100), rng.range(2.5, 5));
            cairo_fill(cr);
        }
    }
    // soft vignette keeps the eye on the middle
    cairo_pattern_t* v = cairo_pattern_create_radial(64, 60, 30, 64, 60, 90);
    stops(v, {{0, Col{0, 0, 0, 0}}, {1, ink.with_alpha(0.28)}});
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    cairo_restore(cr);
    // Gloss, rim and corner gems come after the clip is lifted, so the outline can straddle the
    // tile's edge at full width.
    gloss(cr, tile, 0.22, 0.32);
    // bevelled rim: a light inner line inside a dark outer one
    rrect(cr, 8, 8, 112, 112, 14);
    set(cr, Col{1, 1, 1, 0.4});
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    outline(cr, tile, ink, r >= 3 ? 4.0 : 3.2);
    // the rarity's corner dressing, matching the cards
    const double pts[][2] = {{14, 14}, {114, 14}, {14, 114}, {114, 114}};
    // The gems are drawn last so that they sit on top of the rim. They grow from 4.5 to 7.5 px
    // with rarity, and the common tile has none.
    for (const auto& p : pts) {
        switch (r) {
            case 0: break;
            case 1: draw_gem(cr, p[0], p[1], 4.5, hex(0xdfe7f0), 0, 0, 1.4); break;
            case 2: draw_gem(cr, p[0], p[1], 6.5, hex(0xa552f0), 6, -kPi / 2, 1.4); break;
            case 3: draw_gem(cr, p[0], p[1], 7, hex(0xffc83a), 8, kPi / 8, 1.5); break;
            default: draw_gem(cr, p[0], p[1], 7.5, hex(0xff2a3a), 5, -kPi / 2, 1.5); break;
        }
    }
    return img;
}

}  // namespace

// Queues one job per image: 35 frames from 7 sets and 5 rarities, 5 waters, 3 special backgrounds,
// and a gem and a collection tile for each of the 5 rarities. The lambdas capture by value because
// the loop variables are gone once this function returns. Frames and gems ignore the generator, so
// they do not depend on the seed.
void add_card_jobs(Jobs& jobs) {
    for (const auto& sl : set_looks())
        for (int r = 1; r <= 5; ++r)
            jobs.push_back({"Sprites/Card_Background/" + std::string(sl.folder) + "/Card_Background" +
                                std::to_string(r) + ".png",
                            "cards", [sl, r](Rng&) { return card_frame(sl, r); }});
    // `s` is both the number in the file name and the index of the water, so these names start at
    // 0 while the frames, gems and collection tiles start at 1.
    for (int s = 0; s < 5; ++s)
        jobs.push_back({"Sprites/Fish_Card_Backgrounds/Card_Background" + std::to_string(s) + ".png", "card_waters",
                        [s](Rng& rng) { return card_water(s, rng); }});
    // The order must match the `kind` numbers in card_special.
    const char* special[] = {"Painted_Background", "Gold_Background", "Rainbow_Background"};
    for (int k = 0; k < 3; ++k)
        jobs.push_back({"Sprites/Fish_Card_Backgrounds/" + std::string(special[k]) + ".png", "card_waters",
                        [k](Rng& rng) { return card_special(k, rng); }});
    // `r` is the 0-based index the painters expect; the file names add 1.
    for (int r = 0; r < 5; ++r) {
        jobs.push_back({"Sprites/Rarity_Gems" + std::to_string(r + 1) + ".png", "gems",
                        [r](Rng&) { return rarity_gem(r); }});
        jobs.push_back({"Sprites/Collection_Backgrounds/Collection_Background" + std::to_string(r + 1) + ".png",
                        "gems", [r](Rng& rng) { return collection_background(r, rng); }});
    }
}

// Gives the layout in card pixels to whoever places the picture and texts. The text boxes are
// inset 6 px from the plaque's sides, so 200 - 12 = 188 wide, and stack without gaps: 238 + 28 =
// 266, 266 + 24 = 290, and the last ends at 314, above the plaque's bottom at 320.
std::string card_layout_json() {
    return R"({
  "size": [240, 340],
  "picture": {"x": 20, "y": 20, "w": 200, "h": 192},
  "plaque": {"x": 20, "y": 226, "w": 200, "h": 94},
  "gem": {"x": 120, "y": 219, "size": 40},
  "name": {"x": 26, "y": 238, "w": 188, "h": 28},
  "rarity": {"x": 26, "y": 266, "w": 188, "h": 24},
  "lifetime": {"x": 26, "y": 290, "w": 188, "h": 24},
  "new_label": {"x": 172, "y": 28}
}
)";
}

}  // namespace uiart
