// Decorations that stand on the tank floor. Each picture has its base on the bottom edge
// (a few pixels of soft contact shadow below the object).
#include "jobs.hpp"
#include "scene.hpp"

#include <map>

namespace uiart {

namespace {

// Only the first and fourth Look values vary among the ordinary solid shapes. Parts that need
// others, such as the dark window in castle or the gradient glass in diver, build their own Look
// instead of calling this.
Look L(double w, double gl = 0.35) { return Look{w, 0.3, 0.15, gl, 0.4, true}; }

// Each picture calls this before anything else, because later shapes are painted over it and only
// its rim should show around the object's foot. Here w is the full width of the shadow, halved
// below for the ellipse radius.
void ground_shadow(Img& img, double cx, double w) {
    // The centre lies 14 px above the bottom edge and the vertical radius is 9. In the 260 px high
    // chest picture it therefore covers y 237 to 255 before softening, which leaves a few pixels
    // free at the bottom.
    const double y = img.h() - 14;
    soft_shape(
        img.cr(), img.w(), img.h(), [&](cairo_t* c) { ellipse(c, cx, y, w / 2, 9); }, Col{0, 0.05, 0.1, 0.4}, 6);
}

// Draws a round coin at the origin and lets the vertical scale flatten it, so the face, gradient
// and inner ring all tilt together. A tilt of 1 faces the viewer and smaller values lie flatter.
// It must not be 0, since cairo cannot invert such a matrix and puts the context in an error
// state.
void coin(cairo_t* cr, double x, double y, double r, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, tilt);
    const PathFn p = [&](cairo_t* c) { ellipse(c, 0, 0, r, r); };
    cairo_pattern_t* g = rgrad(-r * 0.3, -r * 0.3, r * 1.4, hex(0xfff2a0), hex(0xd18a12));
    // The floor of 1.2 keeps small coins outlined. At r = 13 the width is 1.82, while at r = 8 the
    // product is 1.12 and the floor takes over.
    paint_pattern(cr, p, g, hex(0x8a5206), Look{std::max(1.2, r * 0.14), 0, 0, 0.3, 0.4, false});
    cairo_pattern_destroy(g);
    set(cr, hex(0xb8740c, 0.7));
    cairo_set_line_width(cr, std::max(0.8, r * 0.1));
    ellipse(cr, 0, 0, r * 0.65, r * 0.65);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Wooden planks filling a path: base colour with grain lines across.
void planks(cairo_t* cr, const PathFn& p, const Col& wood, double x0, double x1, double y0, double y1, bool vertical,
            int n, double lw) {
    // The base coat goes down first, outline included, so the grain has something to lie on. The
    // coordinates x0 to y1 only place the grain lines and may reach past the shape, because the
    // clip below trims them.
    paint(cr, p, wood, L(lw, 0.2));
    cairo_save(cr);
    // cairo_save does not save the current path, so leftovers from an earlier call would become
    // part of the clip. Starting a new path makes p alone decide where grain can appear.
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    set(cr, wood.ink().with_alpha(0.55));
    cairo_set_line_width(cr, lw * 0.6);
    // n counts boards, so n - 1 lines separate them. The castle door runs from x = 134 to 186 with
    // n = 4, which puts lines at 147, 160 and 173. With n of 1 or less there are no lines.
    for (int i = 1; i < n; ++i) {
        if (vertical) {
            const double x = x0 + (x1 - x0) * i / n;
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        } else {
            const double y = y0 + (y1 - y0) * i / n;
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The grain is clipped to the path itself, so it runs over the inner half of the first
    // outline. Stroking the edge again, after the restore has lifted the clip, covers those line
    // ends.
    outline(cr, p, wood.ink(), lw);
}

// Works from back to front: glow, lid, heap with coins and gems, then the body, whose front hides
// the lower part of the heap. Moving the body earlier would leave the treasure lying over the
// front wall.
std::unique_ptr<Img> treasure_chest(Rng& rng) {
    auto img = std::make_unique<Img>(300, 260);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 150, 250);
    const Col wood = hex(0xa8642e), gold = hex(0xf2b63a);
    // glow of the treasure inside
    soft_shape(
        cr, 300, 260, [](cairo_t* c) { ellipse(c, 150, 100, 110, 50); }, hex(0xffe680, 0.8), 18);
    // open lid, tipped back
    const PathFn lid = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 48, 112);
        cairo_line_to(c, 60, 36);
        cairo_curve_to(c, 90, 10, 210, 10, 240, 36);
        cairo_line_to(c, 252, 112);
        cairo_close_path(c);
    };
    planks(cr, lid, wood.dark(0.1), 40, 260, 20, 112, true, 5, 4);
    const PathFn lid_band = [](cairo_t* c) { rrect(c, 52, 96, 196, 16, 4); };
    paint(cr, lid_band, gold, L(3));
    // treasure heap
    const PathFn heap = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 40, 140);
        cairo_curve_to(c, 70, 92, 120, 96, 150, 100);
        cairo_curve_to(c, 190, 92, 240, 96, 262, 140);
        cairo_close_path(c);
    };
    paint(cr, heap, hex(0xffcf4a), L(3, 0.5));
    // Coin centres reach down to y = 132 while the body starts at 128 and its gold band at 124.
    // The lowest coins are therefore partly covered and look as if they sink into the chest.
    for (int i = 0; i < 14; ++i) coin(cr, rng.range(70, 230), rng.range(106, 132), rng.range(9, 13), 0.55);
    draw_gem(cr, 110, 112, 11, hex(0xff3d5a), 6, -kPi / 2, 2);
    draw_gem(cr, 190, 110, 10, hex(0x3d8cff), 4, -kPi / 2, 2);
    draw_gem(cr, 150, 104, 9, hex(0x3ddc84), 0, 0, 2);
    // body
    const PathFn body = [](cairo_t* c) { rrect(c, 36, 128, 228, 110, 12); };
    planks(cr, body, wood, 36, 264, 128, 238, false, 3, 4);
    const PathFn bands = [](cairo_t* c) {
        rrect(c, 32, 124, 236, 18, 5);
        rrect(c, 64, 124, 24, 116, 5);
        rrect(c, 212, 124, 24, 116, 5);
    };
    paint(cr, bands, gold, L(3));
    // rivets
    for (double x : {76.0, 224.0})
        for (double y : {160.0, 190.0, 220.0}) {
            set(cr, hex(0xfff0b0));
            // The two x values are the centres of the upright bands, 64 + 12 = 76 and 212 + 12 =
            // 224. If a band moves, its rivets have to move with it.
            ellipse(cr, x, y, 3.5, 3.5);
            cairo_fill(cr);
        }
    // lock
    const PathFn lock = [](cairo_t* c) { rrect(c, 132, 140, 36, 42, 8); };
    paint(cr, lock, gold, L(3, 0.5));
    set(cr, hex(0x5a3204));
    ellipse(cr, 150, 156, 5, 5);
    cairo_fill(cr);
    // The slot of the keyhole starts at y = 158, inside the circle that ends at 161, so the two
    // fills join. It widens from 6 px at the top to 10 px at the bottom.
    cairo_move_to(cr, 147, 158);
    cairo_line_to(cr, 153, 158);
    cairo_line_to(cr, 155, 172);
    cairo_line_to(cr, 145, 172);
    cairo_close_path(cr);
    cairo_fill(cr);
    // spilt coins in front
    for (int i = 0; i < 5; ++i) coin(cr, rng.range(40, 270), rng.range(236, 246), rng.range(8, 11), 0.45);
    for (int i = 0; i < 5; ++i) {
        set(cr, Col{1, 1, 0.85, 0.95});
        sparkle_path(cr, rng.range(60, 240), rng.range(60, 110), rng.range(5, 10));
        cairo_fill(cr);
    }
    return img;
}

// Lays brick courses over a shape that has already been painted. Both bw and bh must be above 0 or
// the loops never end, and above 4 for the lightened bricks to keep a positive size. Bricks may
// run past x1 and y1, as the clip cuts them off.
void stone_texture(cairo_t* cr, const PathFn& p, const Col& c, double x0, double y0, double x1, double y1, double bw,
                   double bh, Rng& rng) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2);
    int row = 0;
    for (double y = y0; y < y1; y += bh, ++row) {
        set(cr, c.ink().with_alpha(0.35));
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
        // Odd rows start half a brick further right, which gives the staggered bond. With x0 = 20
        // and bw = 22 the joints fall at 20, 42, 64 on even rows and at 31, 53, 75 on odd ones.
        for (double x = x0 + (row % 2) * bw / 2; x < x1; x += bw) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + bh);
            cairo_stroke(cr);
            // One number is drawn for each joint, so the size of a wall decides how far the
            // generator advances. Changing a tower's width or the brick size also changes the
            // random details that castle draws afterwards.
            if (rng.uni() < 0.3) {
                set(cr, c.light(0.25).with_alpha(0.35));
                // The light patch is inset by 2 px so it does not cover the joints. The colour is
                // set back to ink after the fill because the next joint in this row is stroked
                // with the current source.
                cairo_rectangle(cr, x + 2, y + 2, bw - 4, bh - 4);
                cairo_fill(cr);
                set(cr, c.ink().with_alpha(0.35));
            }
        }
    }
    cairo_restore(cr);
}

std::unique_ptr<Img> castle(Rng& rng) {
    auto img = std::make_unique<Img>(320, 380);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 160, 280);
    const Col stonec = hex(0xb9b3c9), roof = hex(0x4f7de8);
    // Takes the left edge, width, height of the wall top and roof height, and derives the rest
    // from them. Walls always end at y = 366. The parts are layered upwards: the ring covers the
    // top of the wall, and the eaves of the roof cover the top of the ring.
    auto tower = [&](double x, double w, double top, double roof_h) {
        const PathFn t = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, x, 366);
            cairo_line_to(c, x, top);
            cairo_line_to(c, x + w, top);
            cairo_line_to(c, x + w, 366);
            cairo_close_path(c);
        };
        paint(cr, t, stonec, L(4, 0.25));
        // The first course starts 8 px below the top because the ring painted next reaches down to
        // top + 12 and hides that strip. The outline is then drawn again, since the joints run
        // into its inner half.
        stone_texture(cr, t, stonec, x, top + 8, x + w, 366, 22, 16, rng);
        outline(cr, t, stonec.ink(), 4);
        // battlement ring
        const PathFn ring = [=](cairo_t* c) { rrect(c, x - 8, top - 6, w + 16, 18, 4); };
        paint(cr, ring, stonec.light(0.1), L(4));
        // roof
        const PathFn r = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, x - 14, top - 4);
            cairo_curve_to(c, x + w * 0.2, top - roof_h * 0.4, x + w * 0.4, top - roof_h * 0.8, x + w / 2,
                           top - roof_h);
            cairo_curve_to(c, x + w * 0.6, top - roof_h * 0.8, x + w * 0.8, top - roof_h * 0.4, x + w + 14, top - 4);
            cairo_close_path(c);
        };
        paint(cr, r, roof, L(4, 0.45));
        // flag
        const double fx = x + w / 2, fy = top - roof_h;
        set(cr, hex(0x4a3a2a));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx, fy - 26);
        cairo_stroke(cr);
        const PathFn flag = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, fx + 1, fy - 26);
            cairo_curve_to(c, fx + 10, fy - 30, fx + 16, fy - 20, fx + 26, fy - 22);
            cairo_line_to(c, fx + 20, fy - 16);
            cairo_curve_to(c, fx + 14, fy - 12, fx + 8, fy - 18, fx + 1, fy - 14);
            cairo_close_path(c);
        };
        paint(cr, flag, hex(0xff5a5a), L(2));
        // window
        const PathFn win = [=](cairo_t* c) {
            const double wx = x + w / 2 - 8, wy = top + 30;
            cairo_new_sub_path(c);
            cairo_move_to(c, wx, wy + 26);
            cairo_line_to(c, wx, wy + 8);
            // With y pointing down, the angles from pi to 2 pi pass over the top, so this makes
            // the round head of the window. It starts at x = wx, exactly where the left side ends,
            // and finishes at wx + 16 above the right side.
            cairo_arc(c, wx + 8, wy + 8, 8, kPi, 2 * kPi);
            cairo_line_to(c, wx + 16, wy + 26);
            cairo_close_path(c);
        };
        // The explicit last value gives the window the same ink as the wall around it, instead of
        // one that depends on the nearly black fill.
        paint(cr, win, hex(0x2a2440), Look{3, 0, 0, 0, 0.4, false, stonec.ink()});
        set(cr, hex(0xffd86a, 0.7));
        ellipse(cr, x + w / 2, top + 48, 4, 6);
        cairo_fill(cr);
    };
    // keep between towers
    const PathFn keep = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 70, 366);
        cairo_line_to(c, 70, 190);
        // Each step draws a 15 px merlon at y = 172 and a 15 px gap at 190. Six steps of 30 px
        // span 70 to 250, so the last point meets the right wall. Changing the count or the pitch
        // means moving that wall too.
        for (int i = 0; i < 6; ++i) {
            const double x = 70 + i * 30;
            cairo_line_to(c, x, 172);
            cairo_line_to(c, x + 15, 172);
            cairo_line_to(c, x + 15, 190);
            cairo_line_to(c, x + 30, 190);
        }
        cairo_line_to(c, 250, 366);
        cairo_close_path(c);
    };
    paint(cr, keep, stonec.dark(0.05), L(4, 0.2));
    stone_texture(cr, keep, stonec, 70, 198, 250, 366, 26, 18, rng);
    outline(cr, keep, stonec.ink(), 4);
    // the spire and its flag stay inside the picture
    tower(20, 74, 158, 78);
    tower(226, 74, 158, 78);
    tower(124, 72, 110, 68);
    // door
    const PathFn door = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 134, 366);
        cairo_line_to(c, 134, 310);
        cairo_arc(c, 160, 310, 26, kPi, 2 * kPi);
        cairo_line_to(c, 186, 366);
        cairo_close_path(c);
    };
    // The arch peaks at 310 - 26 = 284, so grain that starts at 280 covers the full door. It is
    // painted after the middle tower, whose wall lies behind it.
    planks(cr, door, hex(0x8a5428), 134, 186, 280, 366, true, 4, 3.5);
    // moss at the base
    set(cr, hex(0x4fae4a, 0.9));
    // The ellipses are collected in one path and filled once. Filling them one at a time would let
    // the translucent green build up to darker patches where tufts overlap.
    for (int i = 0; i < 18; ++i) {
        const double x = rng.range(16, 304), r = rng.range(6, 14);
        ellipse(cr, x, 366, r, r * 0.7);
    }
    cairo_fill(cr);
    return img;
}

// The wreck is drawn around its own origin in a tilted frame, while the shadow, seaweed and
// bubbles use plain picture coordinates. The mast and sail come before the hull, so that the hull
// covers the foot of the mast.
std::unique_ptr<Img> shipwreck(Rng& rng) {
    auto img = std::make_unique<Img>(420, 300);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 210, 380);
    const Col wood = hex(0x8a5a36);
    cairo_save(cr);
    cairo_translate(cr, 210, 200);
    // With y pointing down a negative angle turns anticlockwise, which lifts the bow on the right
    // and sinks the stern. The angle is about 7 degrees and moves the bow tip up by roughly 21 px.
    cairo_rotate(cr, -0.12);
    // broken mast and torn sail
    const PathFn mast = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -12, 20);
        cairo_line_to(c, -6, -170);
        cairo_line_to(c, 4, -160);
        cairo_line_to(c, 10, -176);
        cairo_line_to(c, 12, 20);
        cairo_close_path(c);
    };
    paint(cr, mast, wood.dark(0.1), L(4, 0.2));
    const PathFn sail = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 6, -150);
        cairo_curve_to(c, 60, -140, 90, -120, 100, -90);
        cairo_line_to(c, 84, -80);
        cairo_line_to(c, 92, -64);
        cairo_line_to(c, 70, -60);
        cairo_line_to(c, 74, -44);
        cairo_curve_to(c, 50, -50, 24, -48, 6, -40);
        cairo_close_path(c);
    };
    paint(cr, sail, hex(0xeadfc4), L(3.5, 0.3));
    // hull
    const PathFn hull = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -190, -40);
        cairo_line_to(c, 150, -40);
        cairo_line_to(c, 130, -60);
        cairo_line_to(c, 176, -66);
        cairo_curve_to(c, 168, 10, 120, 70, 40, 80);
        cairo_line_to(c, -120, 80);
        // broken stern
        cairo_line_to(c, -140, 50);
        cairo_line_to(c, -160, 62);
        cairo_line_to(c, -170, 20);
        cairo_line_to(c, -196, 10);
        cairo_close_path(c);
    };
    // Five boards between y = -40 and 80 put the seams at -16, 8, 32 and 56. The raised bow above
    // -40 gets no seam, and the rail painted next covers the top edge there.
    planks(cr, hull, wood, -200, 180, -40, 80, false, 5, 4.5);
    // rail
    const PathFn rail = [](cairo_t* c) { rrect(c, -196, -50, 350, 14, 5); };
    paint(cr, rail, wood.dark(0.15), L(4));
    // portholes
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x = -80, -10 and 60. The last ring ends at 74, which leaves room for
        // the hole that begins at 92.
        const double x = -80 + i * 70, y = 10;
        const PathFn ph = [=](cairo_t* c) { ellipse(c, x, y, 14, 14); };
        paint(cr, ph, hex(0xd9a33a), L(3.5, 0.5));
        set(cr, hex(0x1a2a40));
        ellipse(cr, x, y, 8, 8);
        cairo_fill(cr);
    }
    // a hole in the side
    const PathFn hole = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 100, 0);
        cairo_line_to(c, 122, -14);
        cairo_line_to(c, 136, 6);
        cairo_line_to(c, 128, 36);
        cairo_line_to(c, 104, 40);
        cairo_line_to(c, 92, 20);
        cairo_close_path(c);
    };
    paint(cr, hole, hex(0x1c1410), Look{4, 0, 0, 0, 0.4, false, wood.ink()});
    // This ends the tilted frame, so the plants and bubbles that follow stand upright and their
    // coordinates count from the picture's corner again.
    cairo_restore(cr);
    // seaweed hanging and growing
    plant_silhouettes(cr, rng, 40, 380, 290, 40, 90, 4, hex(0x3a9a48, 0.95), 5);
    bubbles(cr, rng, 300, 40, 340, 120, 2, 4, 7, 0.9);
    return img;
}

// Draws one blade upwards from (x, base): first the stalk, then leaves from bottom to top, then
// the bulb that covers the stalk's end. The lean is the sideways offset of the tip and may be
// negative.
void kelp_blade(cairo_t* cr, Rng& rng, double x, double base, double h, double lean, const Col& c) {
    // a stalk with leaves alternating on both sides
    const double tipx = x + lean;
    cairo_save(cr);
    set(cr, c.ink());
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x + lean * 0.1, base - h * 0.4, tipx - lean * 0.3, base - h * 0.7, tipx, base - h);
    // The path is kept so that the same curve can be stroked again at width 5. That leaves 2 px of
    // the darker 9 px stroke on each side as an outline.
    cairo_stroke_preserve(cr);
    set(cr, c.dark(0.1));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // There is one leaf for each full 34 px of height, so a 330 px blade gets 9 and one shorter
    // than 34 px gets none. Dividing by leaves + 1 below keeps t strictly between 0 and 1, away
    // from the root and the bulb.
    const int leaves = static_cast<int>(h / 34);
    for (int i = 1; i <= leaves; ++i) {
        const double t = static_cast<double>(i) / (leaves + 1);
        // The square only approximates the curve of the stalk. With the leans used here, at most
        // 30 px, the leaf base stays within 5 px of the stalk's centre line. A much larger lean
        // would show leaves floating beside it.
        const double px = x + lean * t * t, py = base - h * t;
        const double side = (i % 2) ? 1 : -1;
        // The factor falls with height, from about 1.05 at t = 0.1 to 0.65 at t = 0.9, so upper
        // leaves are smaller. The thickness follows the length and keeps the leaf's proportions.
        const double lw = rng.range(36, 52) * (1.1 - t * 0.5), lh = lw * 0.36;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // Right leaves turn by 0.35 and left leaves by -0.85. Because left leaves extend towards
        // negative x, both sides droop, the left ones more steeply.
        cairo_rotate(cr, side * 0.6 - 0.25);
        const PathFn leaf = [=](cairo_t* cc) {
            cairo_new_sub_path(cc);
            cairo_move_to(cc, 0, 0);
            cairo_curve_to(cc, side * lw * 0.3, -lh, side * lw * 0.8, -lh * 0.9, side * lw, -lh * 0.2);
            cairo_curve_to(cc, side * lw * 0.7, lh * 0.6, side * lw * 0.3, lh * 0.5, 0, 0);
            cairo_close_path(cc);
        };
        paint(cr, leaf, c.mix(hex(0xc8d84a), t * 0.5), L(2.5, 0.35));
        cairo_restore(cr);
    }
    // float bulb at the tip
    const PathFn bulb = [=](cairo_t* cc) { ellipse(cc, tipx, base - h, 7, 9); };
    paint(cr, bulb, hex(0xc8b040), L(2.5, 0.5));
}

// The shortest blade is drawn last and so stands in front of the other two. The three start at y =
// 408, and the holdfast, which spans 392 to 416, is painted over them to hide the stalk ends.
std::unique_ptr<Img> kelp(Rng& rng) {
    auto img = std::make_unique<Img>(240, 420);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 120, 150);
    kelp_blade(cr, rng, 96, 408, 330, -30, hex(0x4f9a3a));
    kelp_blade(cr, rng, 140, 408, 380, 26, hex(0x5aae40));
    kelp_blade(cr, rng, 118, 408, 250, 4, hex(0x6cc04a));
    // holdfast
    const PathFn hold = [](cairo_t* c) { ellipse(c, 120, 404, 44, 12); };
    paint(cr, hold, hex(0x6a5a3a), L(3));
    return img;
}

// Draws one limb and then calls itself for two shorter, thinner ones until depth reaches 0. A
// start depth of 3 gives 1 + 2 + 4 + 8 = 15 limbs. The ink flag picks the pass: the outline or the
// coloured core.
void branch_coral(cairo_t* cr, Rng& rng, double x, double y, double len, double ang, double w, int depth,
                  const Col& c, bool ink) {
    const double ex = x + std::cos(ang) * len, ey = y + std::sin(ang) * len;
    set(cr, ink ? c.ink() : c);
    // The ink pass is 5 px wider at every level, so a rim of 2.5 px stays visible on each side of
    // the limb, however thin it has become.
    cairo_set_line_width(cr, ink ? w + 5 : w);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + std::cos(ang) * len * 0.5, y + std::sin(ang) * len * 0.5, ex, ey + len * 0.1, ex, ey);
    cairo_stroke(cr);
    // Tips get their light dot in the coloured pass alone, since in the ink pass the second pass
    // would paint over it. Nothing here draws a random number, which keeps the two passes in step.
    if (depth <= 0) {
        if (!ink) {
            set(cr, c.light(0.5));
            ellipse(cr, ex, ey, w * 0.32, w * 0.32);
            cairo_fill(cr);
        }
        return;
    }
    // Both children share this new generator, and the parent's generator gives up a single number
    // for the entire subtree. Draws must not depend on the ink flag, or the outline and the core
    // would take different shapes.
    Rng sub(rng.next());
    const int kids = 2;
    for (int i = 0; i < kids; ++i)
        branch_coral(cr, sub, ex, ey, len * 0.72, ang + (i == 0 ? -0.5 : 0.45) + sub.range(-0.15, 0.15), w * 0.78,
                     depth - 1, c, ink);
}

std::unique_ptr<Img> coral_reef(Rng& rng) {
    auto img = std::make_unique<Img>(360, 320);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 180, 320);
    // Limbs are stroked as separate segments that meet at an angle. Round caps fill the wedge that
    // would otherwise open at each fork.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // sea fan (purple) at the back
    {
        const double cx = 250, cy = 290;
        const PathFn fan = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, cx - 8, cy);
            cairo_line_to(c, cx - 96, cy - 100);
            cairo_curve_to(c, cx - 120, cy - 160, cx - 60, cy - 222, cx, cy - 220);
            cairo_curve_to(c, cx + 60, cy - 222, cx + 110, cy - 160, cx + 90, cy - 100);
            cairo_line_to(c, cx + 8, cy);
            cairo_close_path(c);
        };
        paint(cr, fan, hex(0xa05ad8), L(4, 0.3));
        cairo_save(cr);
        fan(cr);
        cairo_clip(cr);
        set(cr, hex(0x5a2a90, 0.55));
        cairo_set_line_width(cr, 2.5);
        for (int i = 0; i < 13; ++i) {
            // Thirteen ribs need twelve steps, so the angle runs from -0.92 pi to -0.08 pi, a fan
            // that opens upwards. The ribs are 240 px long, beyond the edge of the fan, and the
            // clip ends them there.
            const double a = -kPi * 0.92 + i * kPi * 0.84 / 12;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a) * 240, cy + std::sin(a) * 240);
        }
        for (int r = 36; r < 230; r += 24) {
            // Without a new sub-path cairo would join the end of the previous rib or arc to the
            // start of this one. Ribs and arcs share one stroke, so their translucent colour does
            // not darken at the crossings.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, -kPi, 0);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // branching coral (pink)
    Rng r1(rng.next());
    // The copy must be taken before the first pass uses r1. Both passes then see the same numbers
    // and grow the same coral. Drawing the full outline tree first also keeps ink lines from
    // crossing the colour at the forks.
    Rng r2 = r1;
    branch_coral(cr, r1, 120, 300, 70, -kPi / 2 - 0.1, 22, 3, hex(0xff6f9a), true);
    branch_coral(cr, r2, 120, 300, 70, -kPi / 2 - 0.1, 22, 3, hex(0xff6f9a), false);
    // brain coral dome
    const PathFn dome = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 170, 306);
        cairo_curve_to(c, 170, 220, 300, 220, 300, 306);
        cairo_close_path(c);
    };
    paint(cr, dome, hex(0xffb34a), L(4, 0.35));
    cairo_save(cr);
    dome(cr);
    cairo_clip(cr);
    set(cr, hex(0xc0701a, 0.7));
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 6; ++i) {
        double x = 180, y = 240 + i * 12;
        cairo_move_to(cr, x, y);
        // Each wave moves x on by 18 and ends 3 px below or above the fixed y in turn, so the
        // groove does not drift. Seven waves reach x = 306, just past the dome, and the clip trims
        // the rest.
        for (int k = 0; k < 7; ++k) {
            x += 18;
            cairo_curve_to(cr, x - 12, y - 8, x - 6, y + 8, x, y + ((k % 2) ? -3 : 3));
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // tube coral (teal) in front
    for (int i = 0; i < 4; ++i) {
        // The heights come out as 60, 96, 72 and 108, which alternates short and tall while rising
        // slightly to the right. Tubes are 18 px wide at a spacing of 20, so their outlines touch.
        const double x = 40 + i * 20, h = 60 + (i % 2) * 30 + i * 6;
        const PathFn tube = [=](cairo_t* c) { rrect(c, x - 9, 306 - h, 18, h + 4, 9); };
        paint(cr, tube, hex(0x2fc8c0), L(3.5, 0.4));
        set(cr, hex(0x0f5a60));
        ellipse(cr, x, 306 - h + 6, 6, 3.5);
        cairo_fill(cr);
    }
    return img;
}

// The hose is painted first so that its start at (184, 112) disappears under the helmet. Legs come
// before the body, which hides their tops, and the collar before the helmet that sits in it.
std::unique_ptr<Img> diver(Rng& rng) {
    auto img = std::make_unique<Img>(280, 380);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 140, 180);
    const Col suit = hex(0xe0c27a), brass = hex(0xe3a23a), boot = hex(0x5a6270);
    // air hose: out of the back of the helmet, over in a loop and down to a coil on the floor
    auto hose = [&](cairo_t* c) {
        cairo_move_to(c, 184, 112);
        cairo_curve_to(c, 236, 70, 272, 40, 250, 18);
        cairo_curve_to(c, 232, 2, 206, 24, 226, 58);
        cairo_curve_to(c, 250, 100, 268, 180, 258, 260);
        cairo_curve_to(c, 252, 310, 238, 336, 250, 350);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroking uses up the path, so the lambda rebuilds it for each pass. The 12 px dark pass and
    // the 7 px lighter pass leave a rim of 2.5 px on both sides.
    hose(cr);
    set(cr, hex(0x2a2f3a));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    hose(cr);
    set(cr, hex(0x5a6470));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // No save surrounds the hose, so the round cap would stay in force. The grille bars later rely
    // on flat ends to stop at the edge of the glass.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // the brass coupling at the free end, resting on the sand
    const PathFn coupling = [](cairo_t* c) { rrect(c, 238, 344, 26, 16, 5); };
    paint(cr, coupling, brass, L(3, 0.4));
    // legs and boots
    for (double x : {108.0, 172.0}) {
        const PathFn leg = [=](cairo_t* c) { rrect(c, x - 22, 250, 44, 90, 18); };
        paint(cr, leg, suit, L(4, 0.25));
        const PathFn b = [=](cairo_t* c) { rrect(c, x - 30, 326, 62, 36, 12); };
        paint(cr, b, boot, L(4, 0.35));
    }
    // body
    const PathFn body = [](cairo_t* c) { rrect(c, 70, 150, 140, 130, 44); };
    paint(cr, body, suit, L(4, 0.3));
    const PathFn belt = [](cairo_t* c) { rrect(c, 72, 246, 136, 18, 6); };
    paint(cr, belt, hex(0x6a4a2a), L(3));
    // arms
    for (int s = -1; s <= 1; s += 2) {
        const double x = 140 + s * 80;
        const PathFn arm = [=](cairo_t* c) { rrect(c, x - 20, 170, 40, 90, 18); };
        paint(cr, arm, suit, L(4, 0.25));
        const PathFn glove = [=](cairo_t* c) { ellipse(c, x, 264, 20, 18); };
        paint(cr, glove, boot.light(0.2), L(4, 0.3));
    }
    // collar and helmet
    const PathFn collar = [](cairo_t* c) { rrect(c, 76, 140, 128, 30, 12); };
    paint(cr, collar, brass, L(4, 0.4));
    const PathFn helmet = [](cairo_t* c) { ellipse(c, 140, 94, 70, 66); };
    paint(cr, helmet, brass, L(4.5, 0.45));
    // window
    const PathFn win = [](cairo_t* c) { ellipse(c, 140, 98, 38, 36); };
    paint(cr, win, hex(0xc07a1c), L(4, 0.2));
    cairo_pattern_t* g = rgrad(128, 86, 40, hex(0x9fe0ff), hex(0x1a4a78));
    paint_pattern(cr, [](cairo_t* c) { ellipse(c, 140, 98, 28, 27); }, g, hex(0x3a2206), Look{3, 0, 0, 0.5, 0.45, false});
    cairo_pattern_destroy(g);
    // grille bars on the window
    set(cr, hex(0x9a5a10));
    cairo_set_line_width(cr, 4);
    // The bars extend 27 px from the window centre at (140, 98) in all four directions, matching
    // the glass radii of 28 and 27.
    cairo_move_to(cr, 140, 71);
    cairo_line_to(cr, 140, 125);
    cairo_move_to(cr, 113, 98);
    cairo_line_to(cr, 167, 98);
    cairo_stroke(cr);
    // side portholes and bolts
    for (int s = -1; s <= 1; s += 2) {
        const PathFn p = [=](cairo_t* c) { ellipse(c, 140 + s * 56, 100, 11, 14); };
        paint(cr, p, brass.dark(0.1), L(3, 0.3));
    }
    for (int i = 0; i < 8; ++i) {
        // Eight steps of pi / 4 make a full turn. The radii of 33 and 32 place the bolts on the
        // brass rim, between the glass at 28 by 27 and the outer edge at 38 by 36.
        const double a = i * kPi / 4;
        set(cr, hex(0xfff0c0));
        ellipse(cr, 140 + std::cos(a) * 33, 98 + std::sin(a) * 32, 2.5, 2.5);
        cairo_fill(cr);
    }
    bubbles(cr, rng, 180, 10, 220, 60, 2, 4, 8, 0.9);
    return img;
}

std::unique_ptr<Img> giant_clam(Rng& rng) {
    auto img = std::make_unique<Img>(320, 240);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 160, 280);
    const Col shellc = hex(0x8fd0f0);
    // upper shell opened up
    auto scallop = [](cairo_t* c, double cx, double cy, double w, double h, bool up) {
        const int n = 7;
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - w / 2, cy);
        // The rim is built from left to right in n equal angle steps, and closing the path adds
        // the straight hinge side. Sines between pi and 2 pi are not positive, so up = true puts
        // the rim above cy and false mirrors it below.
        for (int i = 0; i < n; ++i) {
            const double a0 = kPi + kPi * i / n, a1 = kPi + kPi * (i + 1) / n;
            const double x0 = cx + std::cos(a0) * w / 2, x1 = cx + std::cos(a1) * w / 2;
            const double y0 = cy + (up ? 1 : -1) * std::sin(a0) * h, y1 = cy + (up ? 1 : -1) * std::sin(a1) * h;
            const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
            // Both control points move outwards by 12 percent of the chord middle's distance from
            // the centre. The middle of each curve then reaches about 1.06 times the shell radius
            // while its ends stay at 1.0, which forms the separate lobes.
            const double bx = (mx - cx) * 0.12, by = (my - cy) * 0.12;
            cairo_curve_to(c, x0 + bx, y0 + by, x1 + bx, y1 + by, x1, y1);
        }
        cairo_close_path(c);
    };
    const PathFn top = [&](cairo_t* c) { scallop(c, 160, 130, 260, 110, true); };
    paint(cr, top, shellc, L(4.5, 0.35));
    cairo_save(cr);
    top(cr);
    cairo_clip(cr);
    set(cr, shellc.ink().with_alpha(0.45));
    cairo_set_line_width(cr, 3);
    // These angles match the notches between the seven lobes, so each rib runs into a notch. The 7
    // here has to follow n in scallop. The lines are longer than the shell radii and the clip
    // trims them.
    for (int i = 1; i < 7; ++i) {
        const double a = kPi + kPi * i / 7;
        cairo_move_to(cr, 160, 130);
        cairo_line_to(cr, 160 + std::cos(a) * 140, 130 + std::sin(a) * 120);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // inside and pearl
    const PathFn inside = [](cairo_t* c) { ellipse(c, 160, 140, 120, 30); };
    cairo_pattern_t* ig = rgrad(160, 140, 120, hex(0xffe0f0), hex(0xe07ab0));
    paint_pattern(cr, inside, ig, hex(0x8a2a5a), Look{3.5, 0, 0, 0.2, 0.4, false});
    cairo_pattern_destroy(ig);
    soft_shape(
        cr, 320, 240, [](cairo_t* c) { ellipse(c, 160, 126, 30, 30); }, Col{1, 1, 1, 0.8}, 10);
    draw_gem(cr, 160, 128, 19, hex(0xf4f0ff), 0, 0, 3);
    // lower shell
    const PathFn bottom = [&](cairo_t* c) { scallop(c, 160, 150, 270, 74, false); };
    // The lower shell is painted late so that its flat upper side at y = 150 cuts off the lower
    // part of the pink ellipse, which reaches 170. The pearl ends at 128 + 19 = 147 and stays
    // visible.
    paint(cr, bottom, shellc.dark(0.08), L(4.5, 0.3));
    for (int i = 0; i < 3; ++i) {
        set(cr, Col{1, 1, 1, 0.95});
        sparkle_path(cr, rng.range(130, 190), rng.range(100, 130), rng.range(5, 9));
        cairo_fill(cr);
    }
    return img;
}

std::unique_ptr<Img> ruins(Rng& rng) {
    auto img = std::make_unique<Img>(340, 360);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 170, 300);
    const Col marble = hex(0xe8e2d4);
    // Here x is the left edge of the shaft, and top is the nominal upper end. A broken column gets
    // a jagged end between top - 4 and top + 12 and no capital. The base is painted last and
    // covers the foot of the shaft.
    auto column = [&](double x, double top, double w, bool broken) {
        const PathFn shaft = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, x, 330);
            if (broken) {
                cairo_line_to(c, x, top + 10);
                cairo_line_to(c, x + w * 0.3, top);
                cairo_line_to(c, x + w * 0.5, top + 12);
                cairo_line_to(c, x + w * 0.8, top - 4);
                cairo_line_to(c, x + w, top + 8);
            } else {
                cairo_line_to(c, x, top);
                cairo_line_to(c, x + w, top);
            }
            cairo_line_to(c, x + w, 330);
            cairo_close_path(c);
        };
        paint(cr, shaft, marble, L(4, 0.25));
        cairo_save(cr);
        shaft(cr);
        cairo_clip(cr);
        for (int i = 1; i < 4; ++i) {
            const double fx = x + w * i / 4;
            set(cr, marble.dark(0.2));
            cairo_set_line_width(cr, 5);
            cairo_move_to(cr, fx, top - 10);
            cairo_line_to(cr, fx, 330);
            cairo_stroke(cr);
            set(cr, Col{1, 1, 1, 0.5});
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, fx - 4, top - 10);
            cairo_line_to(cr, fx - 4, 330);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        outline(cr, shaft, marble.ink(), 4);
        if (!broken) {
            const PathFn cap = [=](cairo_t* c) { rrect(c, x - 12, top - 22, w + 24, 24, 6); };
            paint(cr, cap, marble, L(4));
        }
        const PathFn base = [=](cairo_t* c) { rrect(c, x - 12, 320, w + 24, 22, 6); };
        paint(cr, base, marble.dark(0.05), L(4));
    };
    column(40, 70, 58, false);
    column(230, 170, 58, true);
    // lintel resting on the left column, tipped onto the ground
    cairo_save(cr);
    cairo_translate(cr, 150, 80);
    // A positive angle turns clockwise on screen, so the right end drops by about 24 degrees. The
    // block and its carved rectangles share this frame, which keeps the carving parallel to the
    // edges.
    cairo_rotate(cr, 0.42);
    const PathFn lintel = [](cairo_t* c) { rrect(c, -110, -20, 230, 40, 6); };
    paint(cr, lintel, marble.dark(0.03), L(4, 0.3));
    set(cr, marble.ink().with_alpha(0.4));
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 7; ++i) {
        cairo_rectangle(cr, -96 + i * 30, -10, 18, 20);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // a toppled drum on the ground
    const PathFn drum = [](cairo_t* c) { rrect(c, 120, 296, 96, 40, 14); };
    paint(cr, drum, marble.dark(0.04), L(4, 0.3));
    // moss and little plants
    set(cr, hex(0x5cb84a, 0.9));
    for (int i = 0; i < 16; ++i) {
        const double x = rng.range(20, 320), r = rng.range(5, 12);
        ellipse(cr, x, 340, r, r * 0.6);
    }
    cairo_fill(cr);
    plant_silhouettes(cr, rng, 100, 240, 342, 30, 60, 2, hex(0x3f9a48), 4);
    return img;
}

std::unique_ptr<Img> driftwood(Rng& rng) {
    auto img = std::make_unique<Img>(400, 240);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 200, 360);
    const Col wood = hex(0xa88a6a);
    // branches
    auto branch = [&](double x0, double y0, double x1, double y1, double w) {
        cairo_move_to(cr, x0, y0);
        // The control points sit halfway across, near the two end heights, so the branch leaves
        // its foot and reaches its tip at a slant with a bend between. Two strokes of the same
        // path leave a 3 px dark rim.
        cairo_curve_to(cr, (x0 + x1) / 2, y0 - 10, (x0 + x1) / 2, y1 + 10, x1, y1);
        set(cr, wood.ink());
        cairo_set_line_width(cr, w + 6);
        cairo_stroke_preserve(cr);
        set(cr, wood.light(0.05));
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    branch(120, 150, 60, 40, 16);
    // The twig begins on the first branch, whose curve passes through about (90, 95) at its
    // middle. Twigs have to follow the branch that carries them, both in position and in drawing
    // order. The log comes later and covers the branch feet.
    branch(90, 96, 30, 80, 9);
    branch(250, 140, 300, 30, 14);
    branch(282, 70, 340, 60, 8);
    // the log
    const PathFn log = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 30, 200);
        cairo_curve_to(c, 40, 150, 120, 130, 200, 140);
        cairo_curve_to(c, 280, 130, 360, 150, 372, 190);
        cairo_curve_to(c, 380, 220, 340, 226, 300, 222);
        cairo_line_to(c, 80, 226);
        cairo_curve_to(c, 40, 228, 24, 220, 30, 200);
        cairo_close_path(c);
    };
    paint(cr, log, wood, L(4.5, 0.3));
    cairo_save(cr);
    log(cr);
    cairo_clip(cr);
    set(cr, wood.ink().with_alpha(0.4));
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 6; ++i) {
        const double y = 158 + i * 11;
        cairo_move_to(cr, 40, y);
        // Only the first control point is random, so the grain lines differ slightly yet keep
        // their spacing at both ends. The knot is painted after them, which leaves its face free
        // of grain.
        cairo_curve_to(cr, 140, y - 10 + rng.range(-4, 4), 240, y + 8, 370, y - 4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // knot hole with rings
    const PathFn knot = [](cairo_t* c) { ellipse(c, 330, 188, 22, 26); };
    paint(cr, knot, hex(0xd8c0a0), L(3.5, 0.2));
    set(cr, hex(0x8a6a48, 0.8));
    cairo_set_line_width(cr, 2);
    ellipse(cr, 330, 188, 14, 17);
    cairo_stroke(cr);
    ellipse(cr, 330, 188, 6, 8);
    cairo_stroke(cr);
    // moss tufts
    set(cr, hex(0x6cc04a, 0.95));
    for (int i = 0; i < 10; ++i) {
        const double x = rng.range(80, 300), r = rng.range(7, 14);
        // The sine keeps the tufts within 4 px of y = 140, close to the upper edge of the log,
        // without placing them on one straight line.
        ellipse(cr, x, 140 + std::sin(x / 60) * 4, r, r * 0.55);
    }
    cairo_fill(cr);
    return img;
}

std::unique_ptr<Img> bubble_volcano(Rng& rng) {
    auto img = std::make_unique<Img>(300, 340);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 150, 270);
    const Col rock = hex(0x7a6a80);
    const PathFn cone = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 20, 324);
        cairo_curve_to(c, 60, 300, 100, 200, 118, 160);
        cairo_curve_to(c, 130, 150, 170, 150, 182, 160);
        cairo_curve_to(c, 200, 200, 240, 300, 280, 324);
        cairo_close_path(c);
    };
    paint(cr, cone, rock, L(4.5, 0.3));
    // lava streams and crater glow
    cairo_save(cr);
    // The clip keeps the lava and its outline on the slopes. The crater is painted after the
    // restore, so it can lie across the rim and cover the top of the streams at y = 160.
    cone(cr);
    cairo_clip(cr);
    const PathFn lava = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 122, 160);
        cairo_curve_to(c, 120, 200, 100, 220, 108, 260);
        cairo_curve_to(c, 114, 230, 134, 210, 140, 170);
        cairo_curve_to(c, 150, 210, 176, 230, 184, 280);
        cairo_curve_to(c, 190, 230, 170, 200, 178, 160);
        cairo_close_path(c);
    };
    cairo_pattern_t* lg = vgrad(150, 280, hex(0xffe060), hex(0xff4a1a));
    paint_pattern(cr, lava, lg, hex(0x7a1a08), Look{3, 0, 0, 0.35, 0.4, false});
    cairo_pattern_destroy(lg);
    cairo_restore(cr);
    const PathFn crater = [](cairo_t* c) { ellipse(c, 150, 160, 33, 10); };
    cairo_pattern_t* cg = rgrad(150, 160, 33, hex(0xfff0a0), hex(0xff6a1a));
    paint_pattern(cr, crater, cg, hex(0x5a2a10), Look{3.5, 0, 0, 0, 0.4, false});
    cairo_pattern_destroy(cg);
    // rocks at the foot
    for (int i = 0; i < 7; ++i) {
        const double x = rng.range(30, 270), r = rng.range(12, 22);
        const PathFn p = [=](cairo_t* c) { ellipse(c, x, 320, r, r * 0.6); };
        paint(cr, p, rock.dark(rng.range(0, 0.2)), L(3.5, 0.35));
    }
    // rising bubbles
    double y = 130, x = 150, r = 13;
    for (int i = 0; i < 7; ++i) {
        bubble(cr, x, y, r, 1.0);
        // The step uses the radius before it shrinks. Two neighbours need r + 0.88 r = 1.88 r to
        // touch, so 2.3 r + 4 always leaves a gap. The first step goes from 130 to 130 - 33.9 =
        // 96.1.
        y -= r * 2.3 + 4;
        x += rng.range(-10, 10);
        r *= 0.88;
    }
    return img;
}

std::unique_ptr<Img> anchor(Rng& rng) {
    auto img = std::make_unique<Img>(260, 340);
    cairo_t* cr = img->cr();
    ground_shadow(*img, 130, 220);
    const Col iron = hex(0x6f7f96);
    cairo_save(cr);
    cairo_translate(cr, 130, 190);
    cairo_rotate(cr, 0.18);
    const PathFn a = [](cairo_t* c) {
        // Shank and stock cross, and under the even-odd rule their overlap would become a hole.
        // The rule is set inside the path function so that it also applies when the path is
        // rebuilt for the rust clip.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
        // ring
        cairo_new_sub_path(c);
        cairo_arc(c, 0, -140, 22, 0, 2 * kPi);
        cairo_new_sub_path(c);
        // The inner circle runs against the outer one, so the windings cancel and the ring stays
        // open. The hole ends at y = -129 and the shank begins at -122, which keeps the shank out
        // of it.
        cairo_arc_negative(c, 0, -140, 11, 2 * kPi, 0);
        // shank
        rrect(c, -10, -122, 20, 232, 8);
        // stock
        rrect(c, -56, -108, 112, 18, 8);
        // arms
        cairo_new_sub_path(c);
        cairo_move_to(c, -10, 80);
        cairo_curve_to(c, -40, 96, -80, 80, -96, 36);
        cairo_line_to(c, -116, 50);
        cairo_line_to(c, -104, 6);
        cairo_line_to(c, -64, 22);
        cairo_line_to(c, -82, 36);
        cairo_curve_to(c, -70, 64, -40, 72, -10, 60);
        cairo_close_path(c);
        // The second arm mirrors the first and therefore winds the other way. Both start at the
        // sides of the shank, x = -10 and x = 10, and not inside it, since opposite windings would
        // cancel there and cut a gap.
        cairo_new_sub_path(c);
        cairo_move_to(c, 10, 80);
        cairo_curve_to(c, 40, 96, 80, 80, 96, 36);
        cairo_line_to(c, 116, 50);
        cairo_line_to(c, 104, 6);
        cairo_line_to(c, 64, 22);
        cairo_line_to(c, 82, 36);
        cairo_curve_to(c, 70, 64, 40, 72, 10, 60);
        cairo_close_path(c);
    };
    paint(cr, a, iron, L(4.5, 0.35));
    // rust spots
    cairo_save(cr);
    a(cr);
    cairo_clip(cr);
    // The spots are scattered over the full extent of the anchor and the clip discards what falls
    // outside the iron. Each is filled on its own, so overlapping spots become deeper in colour.
    for (int i = 0; i < 9; ++i) {
        set(cr, hex(0xc0703a, 0.45));
        ellipse(cr, rng.range(-100, 100), rng.range(-140, 90), rng.range(4, 9), rng.range(3, 6));
        cairo_fill(cr);
    }
    // The first restore drops the clip and the second drops the tilt and the shifted origin. The
    // rope and the sand below are therefore placed in picture coordinates.
    cairo_restore(cr);
    cairo_restore(cr);
    // rope wound around the shank
    set(cr, hex(0x7a5a2a));
    cairo_set_line_width(cr, 9);
    // The tilt moves the centre of the ring to about (155, 52), and this point lies on its lower
    // band. A different angle or origin for the anchor would detach the rope from it.
    cairo_move_to(cr, 150, 66);
    cairo_curve_to(cr, 210, 70, 230, 150, 200, 200);
    cairo_curve_to(cr, 180, 240, 220, 300, 250, 318);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xd9b070));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // half buried in sand
    const PathFn sand = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 20, 330);
        cairo_curve_to(c, 60, 296, 200, 296, 240, 330);
        cairo_close_path(c);
    };
    paint(cr, sand, hex(0xe8cf9a), L(3.5, 0.3));
    return img;
}

using Maker = std::unique_ptr<Img> (*)(Rng&);
// The table links each item name to its drawing function and feeds both public functions below. A
// new decoration needs its function and one entry here. Names should be unique, because the job
// loop does not stop at the first match.
const std::vector<std::pair<std::string, Maker>>& makers() {
    static const std::vector<std::pair<std::string, Maker>> v{
        {"Treasure Chest", treasure_chest}, {"Castle", castle},         {"Shipwreck", shipwreck},
        {"Kelp", kelp},                     {"Coral Reef", coral_reef}, {"Diver", diver},
        {"Giant Clam", giant_clam},         {"Ancient Ruins", ruins},   {"Driftwood", driftwood},
        {"Bubble Volcano", bubble_volcano}, {"Anchor", anchor},
    };
    return v;
}

}  // namespace

// The list is built once, on the first call, in the order of the table. Callers get a reference to
// a static vector, so it stays valid after the call.
const std::vector<std::string>& known_decorations() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& m : makers()) v.push_back(m.first);
        return v;
    }();
    return names;
}

// Jobs follow the order of items.decorations, not of the table. The comparison is exact, including
// capitals and spaces, and a name without an entry adds no job.
void add_decoration_jobs(Jobs& jobs, const Items& items) {
    for (const auto& name : items.decorations)
        for (const auto& m : makers())
            if (m.first == name) {
                Maker mk = m.second;
                // The name is used unchanged in the path, for example Sprites/Decorations/Coral
                // Reef.png. The lambda holds its own copy of the function pointer and draws only
                // when the job is run with a generator, so nothing is rendered here.
                jobs.push_back({"Sprites/Decorations/" + name + ".png", "decorations", [mk](Rng& rng) { return mk(rng); }});
            }
}

}  // namespace uiart
