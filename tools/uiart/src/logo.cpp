// Title screen: the logo fish in its usual and rare forms, and the bubbly "Glimmerfin" lettering.
#include "jobs.hpp"

#include <string>

namespace uiart {

namespace {

// Base look for both the everyday and the shiny logo fish, so a change here shows in both.
FishLook mascot() {
    FishLook f;
    f.body = hex(0xff8a3d);
    f.belly = hex(0xffe3a8);
    f.fin = hex(0x3fd0d8);
    f.stripe = hex(0xffffff, 0.95);
    f.stripes = 2;
    f.height = 0.64;
    f.tail = 1.15;
    f.dorsal = 1.1;
    return f;
}

std::unique_ptr<Img> logo_fish(const FishLook& f, uint64_t seed, double len = 400) {
    auto img = std::make_unique<Img>(560, 420);
    cairo_t* cr = img->cr();
    // soft glow so the fish sits nicely on any backdrop
    soft_shape(
        cr, img->w(), img->h(), [](cairo_t* c) { ellipse(c, 280, 220, 220, 150); }, Col{1, 1, 1, 0.22}, 30);
    // Painted over the glow. At the default length the nose ends at x = 482 and a tail factor of
    // 1.15 reaches to about 57, within the 560 wide canvas.
    draw_fish(cr, 282, 222, len, f, seed);
    return img;
}

// Each letter on its own: a little bounce along the word and a slight tilt.
void lettering_path(cairo_t* cr, const std::string& word, double x0, double baseline, double size) {
    cairo_set_font_face(cr, bold_font());
    cairo_set_font_size(cr, size);
    double x = x0;
    // Goes byte by byte, so the word has to be plain ASCII; a multi-byte character would be torn
    // apart.
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string ch(1, word[i]);
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        // The wave repeats about every seven letters and shifts them by at most 5% of the size;
        // the tilt stays within 0.06 radians, about 3.4 degrees.
        const double bounce = std::sin(i * 0.9) * size * 0.05;
        const double tilt = std::sin(i * 1.7 + 0.4) * 0.06;
        cairo_save(cr);
        // The origin moves to the middle of the letter on its baseline, so the tilt turns the
        // letter about that point; the move_to then steps back half the advance.
        cairo_translate(cr, x + e.x_advance / 2, baseline + bounce);
        cairo_rotate(cr, tilt);
        cairo_move_to(cr, -e.x_advance / 2, 0);
        cairo_text_path(cr, ch.c_str());
        // Restoring brings back the untilted axes but keeps the outlines, since cairo's path is
        // not part of the saved state. The whole word therefore builds up as one path.
        cairo_restore(cr);
        x += e.x_advance + size * 0.02;
    }
}

std::unique_ptr<Img> logo_text() {
    const std::string word = "Glimmerfin";
    auto img = std::make_unique<Img>(1280, 400);
    cairo_t* cr = img->cr();
    // measure
    cairo_set_font_face(cr, bold_font());
    cairo_set_font_size(cr, 100);
    double adv = 0;
    for (char c : word) {
        cairo_text_extents_t e;
        const std::string ch(1, c);
        cairo_text_extents(cr, ch.c_str(), &e);
        // The 2 is the gap of 0.02 * size that lettering_path adds, taken at size 100; the two
        // must change together.
        adv += e.x_advance + 2;
    }
    // Scales the word to about 1060 wide: a measured advance of 530 would give size 200. That
    // leaves a margin of 110 on either side.
    const double size = 100 * 1060 / adv;
    const double x0 = (1280 - 1060) / 2.0, base = 270;
    const PathFn letters = [&](cairo_t* c) { lettering_path(c, word, x0, base, size); };
    // Estimated limits of the letters, used to place gradients and decorations; nothing is cut at
    // them.
    const double top = base - size * 0.78, bottom = base + size * 0.12;

    // shadow
    soft_shape(
        cr, img->w(), img->h(),
        [&](cairo_t* c) {
            letters(c);
            // The same width as the outermost outline below, so the shadow has the shape of the
            // finished lettering and not of the bare glyphs.
            cairo_set_line_width(c, size * 0.3);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(c);
        },
        Col{0.02, 0.08, 0.2, 0.55}, 14, 0, 14);
    auto stroke = [&](const Col& c, double w) {
        cairo_new_path(cr);
        letters(cr);
        set(cr, c);
        cairo_set_line_width(cr, w);
        // Round joins keep these wide strokes from growing spikes at sharp corners.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // Widest first, as each narrower stroke hides the middle of the one before. Half a stroke lies
    // outside the letter, so at size 200 the rings left showing are 8 dark, 6 blue and, after the
    // fill's own stroke, 8 white.
    stroke(hex(0x0b2a5c), size * 0.30);  // dark outer outline
    // a thin lighter inner rim of the outline
    stroke(hex(0x1d56a0), size * 0.22);
    stroke(hex(0xffffff), size * 0.16);  // white rim
    // bubbly fill: the path filled and stroked with the same gradient rounds every corner
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    stops(g, {{0, hex(0xb8fbff)}, {0.35, hex(0x42d3f5)}, {0.7, hex(0x1f8fe8)}, {1, hex(0x2a56d6)}});
    cairo_new_path(cr);
    letters(cr);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // hue sweep across the word: teal on the left, violet-pink on the right
    cairo_save(cr);
    cairo_new_path(cr);
    letters(cr);
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke_preserve(cr);
    // The clip follows the filled glyphs and ignores line width, so the sweep, gloss and lower
    // band leave the rim added by the stroke in the plain gradient.
    cairo_clip(cr);
    cairo_pattern_t* sweep = cairo_pattern_create_linear(x0, 0, x0 + 1060, 0);
    // Alpha falls to 0 in the middle, where the blue below shows unchanged.
    stops(sweep, {{0, hex(0x20e0b0, 0.35)}, {0.5, hex(0x40a0ff, 0.0)}, {1, hex(0xc060ff, 0.45)}});
    cairo_set_source(cr, sweep);
    cairo_paint(cr);
    cairo_pattern_destroy(sweep);
    // gloss over the upper half of the letters
    cairo_pattern_t* gl = vgrad(top - size * 0.05, base - size * 0.32, Col{1, 1, 1, 0.7}, Col{1, 1, 1, 0.12});
    cairo_set_source(cr, gl);
    // The rectangle stops just before the gradient does, at an alpha of about 0.14, which gives
    // the gloss a visible lower edge.
    cairo_rectangle(cr, 0, 0, 1280, base - size * 0.34);
    cairo_fill(cr);
    cairo_pattern_destroy(gl);
    // a deeper band at the bottom
    cairo_pattern_t* sh = vgrad(base - size * 0.2, bottom, Col{0.05, 0.1, 0.45, 0}, Col{0.05, 0.1, 0.45, 0.35});
    cairo_set_source(cr, sh);
    cairo_paint(cr);
    cairo_pattern_destroy(sh);
    // Ends the clip; the sparkles and bubbles that follow may lie outside the letters.
    cairo_restore(cr);
    cairo_pattern_destroy(g);

    // glimmer: sparkles on a few letters and little bubbles
    const double spk[][3] = {{x0 + 40, top + 10, 34}, {x0 + 560, top - 10, 26}, {x0 + 1040, top + 30, 38},
                             {x0 + 330, bottom - 5, 18}};
    for (const auto& s : spk) {
        soft_shape(
            cr, img->w(), img->h(), [&](cairo_t* c) { ellipse(c, s[0], s[1], s[2] * 0.6, s[2] * 0.6); },
            Col{1, 1, 0.8, 0.6}, 10);
        set(cr, hex(0xfffbe0));
        sparkle_path(cr, s[0], s[1], s[2], 0.16);
        cairo_fill(cr);
    }
    // Rows of x, y and radius; all of them lie left or right of the 1060 wide word.
    const double bub[][3] = {{x0 - 30, base - 40, 16}, {x0 - 55, base - 90, 10}, {x0 + 1090, base - 120, 12},
                             {x0 + 1110, base - 165, 8}};
    for (const auto& b : bub) {
        cairo_new_path(cr);
        ellipse(cr, b[0], b[1], b[2], b[2]);
        set(cr, Col{0.8, 0.95, 1, 0.35});
        cairo_fill_preserve(cr);
        set(cr, hex(0x0b2a5c, 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        set(cr, Col{1, 1, 1, 0.9});
        ellipse(cr, b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.3, b[2] * 0.22);
        cairo_fill(cr);
    }
    return img;
}

}  // namespace

// The makers ignore the Rng they are given and pass fixed seeds to draw_fish, so these pictures
// don't depend on the order in which jobs run. The seed shows only in looks with sparkles, spots
// or craters.
void add_logo_jobs(Jobs& jobs) {
    const std::string dir = "Sprites/Logo_Layers/";
    jobs.push_back({dir + "Logo.png", "logo", [](Rng&) { return logo_text(); }});
    jobs.push_back({dir + "6.png", "logo", [](Rng&) { return logo_fish(mascot(), 6); }});
    jobs.push_back({dir + "Shiny.png", "logo", [](Rng&) {
                        FishLook f = mascot();
                        f.shiny = true;
                        // draw_fish doesn't recolour stripes for the shiny look, so the pale gold
                        // is set here.
                        f.stripe = hex(0xfff3c0, 0.9);
                        return logo_fish(f, 7);
                    }});
    jobs.push_back({dir + "Blue_Fish.png", "logo", [](Rng&) {
                        FishLook f;
                        f.body = hex(0x2f7bf2);
                        f.belly = hex(0x8fd4ff);
                        f.fin = hex(0xffd23c);
                        f.stripe = hex(0x0f2f8a, 0.9);
                        f.stripes = 1;
                        f.height = 0.7;
                        return logo_fish(f, 8);
                    }});
    jobs.push_back({dir + "Moon_Fish.png", "logo", [](Rng&) {
                        FishLook f;
                        f.body = hex(0xe9e4c8);
                        f.belly = hex(0xfffbe8);
                        f.fin = hex(0x9fb4e8);
                        f.moon = true;
                        f.height = 0.86;
                        f.tail = 0.85;
                        f.dorsal = 0.7;
                        // Shorter than the others because the body is so tall: 350 * 0.86 * 0.9 is
                        // about 271 high, where 400 would give 310.
                        return logo_fish(f, 9, 350);
                    }});
    jobs.push_back({dir + "Green_Fish.png", "logo", [](Rng&) {
                        FishLook f;
                        f.body = hex(0x4cc95a);
                        f.belly = hex(0xe4ff9e);
                        f.fin = hex(0x2aa88a);
                        f.spots = true;
                        f.spot = hex(0xd8ff70, 0.8);
                        f.height = 0.6;
                        return logo_fish(f, 10);
                    }});
    jobs.push_back({dir + "Parrot_Fish.png", "logo", [](Rng&) {
                        FishLook f;
                        f.body = hex(0x28c7b5);
                        f.belly = hex(0xff9ec8);
                        f.fin = hex(0xff6fa8);
                        f.stripe = hex(0xffa8d0, 0.8);
                        // At length 400 the three bands stand at 56, 0 and -56 from the body
                        // centre.
                        f.stripes = 3;
                        f.parrot_beak = true;
                        f.height = 0.66;
                        return logo_fish(f, 11);
                    }});
}

}  // namespace uiart
