// The interface skin (9-slice pictures) and the icons of the main bar.
#include "jobs.hpp"
#include "scene.hpp"

#include <map>

namespace uiart {

// Every offset and size is a fraction of r, so the coin scales as a whole: icon() draws it at r =
// 40 and icon_sell at r = 20. It sits outside the unnamed namespace, so other source files can
// link to it too.
void draw_coin(cairo_t* cr, double cx, double cy, double r) {
    // The edge disc sits 0.08 r lower than the face and is slightly larger, so it shows mainly
    // below: its bottom is at cy + 1.08 r against cy + 0.92 r for the face, which gives the coin
    // its thickness.
    const PathFn edge = [=](cairo_t* c) { ellipse(c, cx, cy + r * 0.08, r, r); };
    // The first Look value scales with r but is floored at 2, so small coins keep a visible rim: r
    // = 40 gives 4, while r = 20 is already at the floor.
    paint(cr, edge, hex(0xd08a12), Look{std::max(2.0, r * 0.1), 0.3, 0.12, 0, 0.45, false});
    const PathFn face = [=](cairo_t* c) { ellipse(c, cx, cy, r * 0.94, r * 0.92); };
    // The gradient centre is moved up and left to place the highlight there. The pattern belongs
    // to this function, so it has to be destroyed once the face is painted.
    cairo_pattern_t* g = rgrad(cx - r * 0.3, cy - r * 0.35, r * 1.4, hex(0xfff4a8), hex(0xeaa21e));
    paint_pattern(cr, face, g, hex(0x8a5206), Look{std::max(2.0, r * 0.09), 0, 0, 0.45, 0.45, false});
    cairo_pattern_destroy(g);
    set(cr, hex(0xc07a10, 0.8));
    cairo_set_line_width(cr, std::max(1.2, r * 0.06));
    ellipse(cr, cx, cy, r * 0.7, r * 0.68);
    cairo_stroke(cr);
    // a little fish stamped on the coin
    cairo_save(cr);
    // From here the fish is drawn around (0, 0) in units of s. The restore after the eye must come
    // before the sparkle, which uses cx and cy in the outer coordinates again.
    cairo_translate(cr, cx, cy);
    const double s = r * 0.42;
    cairo_new_path(cr);
    ellipse(cr, s * 0.15, 0, s * 0.72, s * 0.48);
    cairo_move_to(cr, -s * 0.45, 0);
    cairo_line_to(cr, -s * 1.0, -s * 0.45);
    cairo_line_to(cr, -s * 1.0, s * 0.45);
    cairo_close_path(cr);
    set(cr, hex(0xb0700c, 0.9));
    cairo_fill(cr);
    set(cr, hex(0xfff4a8));
    ellipse(cr, s * 0.5, -s * 0.1, s * 0.1, s * 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
    set(cr, Col{1, 1, 1, 0.9});
    sparkle_path(cr, cx + r * 0.55, cy - r * 0.55, r * 0.3);
    cairo_fill(cr);
}


namespace {

const Col kInk = hex(0x143a66);  // outline of the blue interface pieces

// A glossy candy slab: an optional darker lip below for depth, a gradient body, a gloss band
// that stretches cleanly in 9-slice, and an outline.
void candy(cairo_t* cr, double x, double y, double w, double h, double r, const Col& c, double lip, double lw,
           const Col& ink, double gloss_a = 0.5) {
    // The base is the body shape moved down by lip and drawn first, so the body hides all but a
    // strip at the bottom. The slab therefore takes up h + lip in height, and callers must leave
    // room for that plus the outline. A lip of 0 skips this step.
    if (lip > 0) {
        const PathFn base = [=](cairo_t* t) { rrect(t, x, y + lip, w, h, r); };
        cairo_new_path(cr);
        base(cr);
        set(cr, c.dark(0.38));
        cairo_fill(cr);
        outline(cr, base, ink, lw);
    }
    const PathFn body = [=](cairo_t* t) { rrect(t, x, y, w, h, r); };
    cairo_pattern_t* g = vgrad(y, y + h, c.light(0.28), c.dark(0.06));
    // The extra stop at half height puts the unchanged colour in the middle, between the lighter
    // top and the darker bottom.
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, c.a);
    cairo_new_path(cr);
    body(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (gloss_a > 0) {
        // The inset is capped at a fifth of the width so the gloss stays inside narrow slabs, and
        // gw takes it off both sides to keep the band centred. With x = 3, w = 122 and r = 20 the
        // inset is min(10, 24.4) = 10, so the band starts at 13 and is 102 wide.
        const double gx = x + std::min(r * 0.5, w * 0.2), gw = w - 2 * (gx - x);
        cairo_pattern_t* gg = vgrad(y + 3, y + h * 0.48, Col{1, 1, 1, gloss_a}, Col{1, 1, 1, gloss_a * 0.15});
        cairo_set_source(cr, gg);
        rrect(cr, gx, y + lw * 0.8 + 1, gw, h * 0.44, std::min(r * 0.7, h * 0.22));
        cairo_fill(cr);
        cairo_pattern_destroy(gg);
    }
    // The outline comes last so that neither the body fill nor the gloss can cover its inner half.
    outline(cr, body, ink, lw);
}

// A button's fill colour and its matching outline colour. It is passed by const reference and
// button() changes only its own copies.
struct Btn {
    Col c;
    Col ink;
};

// All states share one canvas size, so the pictures can replace each other under the same slice
// margins.
std::unique_ptr<Img> button(const Btn& b, int state) {
    // state: 0 normal, 1 hover, 2 pressed, 3 disabled
    auto img = std::make_unique<Img>(128, 72);
    cairo_t* cr = img->cr();
    Col c = b.c, ink = b.ink;
    if (state == 1) c = c.light(0.18);
    // The disabled look replaces both colours, so the colours passed in have no effect in this
    // state.
    if (state == 3) {
        c = hex(0xb4bcc6);
        ink = hex(0x5c6672);
    }
    // lip and y must change together: their sum is 9 in every state, so the base always ends at 9
    // + 60 = 69 on the 72 high canvas. Pressing lowers only the face, by 5 pixels, and the
    // button's foot stays still.
    const double lip = state == 2 ? 2 : 7;
    const double y = state == 2 ? 7 : 2;
    candy(cr, 3, y, 122, 60, 20, c, lip, 3, ink, state == 3 ? 0.3 : 0.5);
    if (state == 2) {
        // pressed: a soft inner shadow at the top
        cairo_save(cr);
        // The clip keeps the shadow inside the rounded face. cairo_paint fills the whole clip, but
        // the gradient is fully transparent from y + 14 down, so only the top strip darkens. The
        // restore is what removes the clip again.
        rrect(cr, 3, y, 122, 60, 20);
        cairo_clip(cr);
        cairo_pattern_t* sh = vgrad(y, y + 14, ink.with_alpha(0.35), ink.with_alpha(0));
        cairo_set_source(cr, sh);
        cairo_paint(cr);
        cairo_pattern_destroy(sh);
        cairo_restore(cr);
    }
    return img;
}

std::unique_ptr<Img> round_button(int state) {
    auto img = std::make_unique<Img>(96, 96);
    cairo_t* cr = img->cr();
    Col c = hex(0x49b4f5);
    if (state == 1) c = c.light(0.18);
    // As in button(), y + lip is constant, here 10, so the foot stays at 10 + 78 = 88 while the
    // face sinks.
    const double y = state == 2 ? 8 : 3, lip = state == 2 ? 2 : 7;
    // The radius 39 is half of the height 78, which makes the ends full half circles. Change one
    // and the other has to follow.
    candy(cr, 5, y, 86, 82 - 4, 39, c, lip, 3.5, kInk, 0.5);
    return img;
}

std::unique_ptr<Img> toggle(bool on) {
    auto img = std::make_unique<Img>(112, 60);
    cairo_t* cr = img->cr();
    const Col track = on ? hex(0x4fd36a) : hex(0x9aa6b4);
    const Col ink = on ? hex(0x1d6a32) : hex(0x4a5664);
    // track, sunk in
    const PathFn t = [](cairo_t* c) { rrect(c, 4, 8, 104, 44, 22); };
    // Dark at the top and light at the bottom is the reverse of candy(), which makes the track
    // look hollow instead of raised.
    cairo_pattern_t* g = vgrad(8, 52, track.dark(0.25), track.light(0.1));
    paint_pattern(cr, t, g, ink, Look{3, 0, 0, 0, 0.4, false});
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // The track path is laid again because it now serves as a clip for the inner shadow, and the
    // shadow must not spill past the rounded ends.
    t(cr);
    cairo_clip(cr);
    cairo_pattern_t* sh = vgrad(8, 22, Col{0, 0, 0, 0.25}, Col{0, 0, 0, 0});
    cairo_set_source(cr, sh);
    cairo_paint(cr);
    cairo_pattern_destroy(sh);
    cairo_restore(cr);
    // check or cross mark in the free half
    cairo_save(cr);
    set(cr, Col{1, 1, 1, 0.9});
    cairo_set_line_width(cr, 5);
    // The mark has to stay clear of the knob. When on, the knob is centred at x = 84 and the check
    // spans 24 to 46; when off, the knob is at 28 and the cross spans 70 to 86.
    if (on) {
        cairo_move_to(cr, 24, 30);
        cairo_line_to(cr, 32, 38);
        cairo_line_to(cr, 46, 22);
    } else {
        cairo_move_to(cr, 70, 22);
        cairo_line_to(cr, 86, 38);
        cairo_move_to(cr, 86, 22);
        cairo_line_to(cr, 70, 38);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // knob
    const double kx = on ? 84 : 28;
    soft_shape(
        cr, 112, 60, [=](cairo_t* c) { ellipse(c, kx, 32, 22, 22); }, Col{0, 0, 0, 0.35}, 3, 0, 2);
    const PathFn k = [=](cairo_t* c) { ellipse(c, kx, 30, 21, 21); };
    paint(cr, k, hex(0xfdfdff), Look{3, 0.0, 0.12, 0.6, 0.5, false, ink});
    return img;
}

std::unique_ptr<Img> panel(bool dark) {
    auto img = std::make_unique<Img>(96, 96);
    cairo_t* cr = img->cr();
    // The corners end 4 + 26 = 30 pixels from each side, inside the 32 pixel margins that pieces()
    // gives both panels. A larger radius needs larger margins, or the curve would be stretched.
    const PathFn p = [](cairo_t* c) { rrect(c, 4, 4, 88, 88, 26); };
    if (dark) {
        cairo_pattern_t* g = vgrad(4, 92, hex(0x1d3560, 0.82), hex(0x0e1c3a, 0.86));
        paint_pattern(cr, p, g, hex(0x7fb8ff, 0.55), Look{2.5, 0, 0, 0, 0.4, false});
        cairo_pattern_destroy(g);
        // The inner line is inset 4 pixels from the panel edge, and its radius is smaller by the
        // same 4 (26 - 4 = 22), so it runs parallel to the edge around the corners. The light
        // panel does the same with 5.
        rrect(cr, 8, 8, 80, 80, 22);
        set(cr, Col{1, 1, 1, 0.08});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        // The shadow must be painted before the body, which then covers all but its outer fringe.
        soft_shape(cr, 96, 96, p, Col{0.05, 0.15, 0.3, 0.3}, 3, 0, 2);
        cairo_pattern_t* g = vgrad(4, 92, hex(0xfffdf6), hex(0xeaf3fb));
        paint_pattern(cr, p, g, hex(0x5b8fc4), Look{3, 0, 0, 0, 0.4, false});
        cairo_pattern_destroy(g);
        rrect(cr, 9, 9, 78, 78, 21);
        set(cr, hex(0xbcd6ee));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return img;
}

// Frame behind a collection sticker, one colour per rarity; the middle stays see-through.
std::unique_ptr<Img> sticker_panel(int r) {
    // r indexes this table directly, so it must be 0 to 4, which the loop in pieces() keeps to.
    // The order has to match the rarity names listed there.
    const Col cols[5] = {hex(0xb4bcc6), hex(0x3d8cff), hex(0xa64dff), hex(0xffc21e), hex(0xff2a36)};
    auto img = std::make_unique<Img>(72, 72);
    cairo_t* cr = img->cr();
    const Col c = cols[r];
    // Only the last two rarities get a glow, in a lightened version of their own colour and
    // painted first so that it lies behind the ring.
    if (r >= 3) soft_shape(cr, 72, 72, [](cairo_t* t) { rrect(t, 4, 4, 64, 64, 18); }, c.light(0.3).with_alpha(0.8), 3);
    const PathFn ring = [](cairo_t* t) {
        // Under the even-odd rule the area inside both rectangles counts twice and stays unfilled,
        // which leaves a ring. If the rule stays set on the context, the single rectangle filled
        // later looks the same under either rule.
        cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
        rrect(t, 4, 4, 64, 64, 18);
        rrect(t, 11, 11, 50, 50, 12);
    };
    paint(cr, ring, c, Look{2.5, 0.45, 0.15, 0.35, 0.4, false, c.ink()});
    // Tints the hole with a pale wash at alpha 0.25, so what lies behind the frame still shows
    // through.
    rrect(cr, 11, 11, 50, 50, 12);
    set(cr, c.light(0.6).with_alpha(0.25));
    cairo_fill(cr);
    return img;
}

std::unique_ptr<Img> popup_window() {
    auto img = std::make_unique<Img>(160, 160);
    cairo_t* cr = img->cr();
    const PathFn p = [](cairo_t* c) { rrect(c, 6, 6, 148, 146, 30); };
    soft_shape(cr, 160, 160, p, Col{0.02, 0.08, 0.2, 0.45}, 4, 0, 3);
    cairo_pattern_t* g = vgrad(6, 152, hex(0xfffdf6), hex(0xe4eef8));
    paint_pattern(cr, p, g, kInk, Look{4, 0, 0, 0, 0.4, false});
    cairo_pattern_destroy(g);
    // header band
    cairo_save(cr);
    // The header is made of plain rectangles wider than the window, so clipping to the window
    // shape is what gives it rounded top corners.
    p(cr);
    cairo_clip(cr);
    cairo_pattern_t* hg = vgrad(6, 62, hex(0x6cc8ff), hex(0x2f8ee0));
    cairo_set_source(cr, hg);
    cairo_rectangle(cr, 0, 0, 160, 62);
    cairo_fill(cr);
    cairo_pattern_destroy(hg);
    cairo_pattern_t* gl = vgrad(8, 34, Col{1, 1, 1, 0.45}, Col{1, 1, 1, 0.1});
    cairo_set_source(cr, gl);
    rrect(cr, 20, 10, 120, 24, 12);
    cairo_fill(cr);
    cairo_pattern_destroy(gl);
    set(cr, kInk);
    // The dark line covers y 61 to 64 and the light one below it 64 to 66. Both end above the top
    // slice margin of 72 in pieces(), so the header keeps its height when the window is stretched.
    cairo_rectangle(cr, 0, 61, 160, 3);
    cairo_fill(cr);
    set(cr, Col{1, 1, 1, 0.8});
    cairo_rectangle(cr, 0, 64, 160, 2);
    cairo_fill(cr);
    cairo_restore(cr);
    // The header was painted over the inner half of the outline along the top, so the outline is
    // drawn once more, after the clip has been lifted.
    outline(cr, p, kInk, 4);
    return img;
}

std::unique_ptr<Img> tab(bool active) {
    auto img = std::make_unique<Img>(120, 56);
    cairo_t* cr = img->cr();
    const Col c = active ? hex(0xfffdf6) : hex(0x8fb8de);
    const Col ink = kInk;
    const PathFn p = [](cairo_t* t) {
        // The shape ends at y + h = 60 on a canvas only 56 high. Its bottom edge falls outside the
        // picture, so the tab has no line at its foot and can meet the page below it.
        const double x = 3, y = 4, w = 114, h = 56, r = 18;
        cairo_new_sub_path(t);
        cairo_move_to(t, x, y + h);
        cairo_line_to(t, x, y + r);
        // Angles grow clockwise on screen because y points down, so pi to 1.5 pi is the top left
        // corner and 1.5 pi to 2 pi the top right one.
        cairo_arc(t, x + r, y + r, r, kPi, 1.5 * kPi);
        cairo_line_to(t, x + w - r, y);
        cairo_arc(t, x + w - r, y + r, r, 1.5 * kPi, 2 * kPi);
        cairo_line_to(t, x + w, y + h);
        cairo_close_path(t);
    };
    cairo_pattern_t* g = vgrad(4, 56, active ? hex(0xffffff) : c.light(0.2), active ? hex(0xeaf3fb) : c.dark(0.1));
    paint_pattern(cr, p, g, ink, Look{3, 0, 0, active ? 0.0 : 0.3, 0.4, false});
    cairo_pattern_destroy(g);
    if (active) {
        set(cr, hex(0xffc83a));
        // The accent bar marks the active tab. It runs from x = 20 to 100, across the stretching
        // middle between the 24 pixel side margins, so it widens with the tab.
        rrect(cr, 20, 8, 80, 5, 2.5);
        cairo_fill(cr);
    }
    return img;
}

std::unique_ptr<Img> pill(int w, int h, const Col& c, const Col& ink, bool sunk) {
    auto img = std::make_unique<Img>(w, h);
    cairo_t* cr = img->cr();
    // Half the inner height makes the ends full half circles. The side margins in pieces() depend
    // on it: h = 28 gives r = 12 and a margin of 2 + 12 = 14, and h = 36 gives 16 and 18. A new
    // height needs new margins.
    const double r = (h - 4) / 2.0;
    if (sunk) {
        const PathFn p = [=](cairo_t* t) { rrect(t, 2, 2, w - 4, h - 4, r); };
        cairo_pattern_t* g = vgrad(2, h - 2, c.dark(0.3), c.light(0.05));
        paint_pattern(cr, p, g, ink, Look{2.5, 0, 0, 0, 0.4, false});
        cairo_pattern_destroy(g);
        cairo_save(cr);
        p(cr);
        cairo_clip(cr);
        cairo_pattern_t* sh = vgrad(2, h * 0.5, Col{0, 0, 0, 0.3}, Col{0, 0, 0, 0});
        cairo_set_source(cr, sh);
        cairo_paint(cr);
        cairo_pattern_destroy(sh);
        cairo_restore(cr);
    } else {
        // The raised form has no lip and fills the same inset rectangle as the sunk one, so a fill
        // and a track made with equal w and h line up exactly.
        candy(cr, 2, 2, w - 4, h - 4, r, c, 0, 2.5, ink, 0.55);
    }
    return img;
}

std::unique_ptr<Img> grabber() {
    auto img = std::make_unique<Img>(48, 48);
    cairo_t* cr = img->cr();
    // The shadow disc is centred 3 pixels lower than the knob and is 1 pixel larger, so it shows
    // mostly below.
    soft_shape(
        cr, 48, 48, [](cairo_t* c) { ellipse(c, 24, 26, 19, 19); }, Col{0, 0, 0, 0.35}, 3, 0, 1);
    const PathFn k = [](cairo_t* c) { ellipse(c, 24, 23, 18, 18); };
    paint(cr, k, hex(0xffd23c), Look{3, 0.4, 0.15, 0.6, 0.5, false, hex(0x7a4a08)});
    set(cr, hex(0xfff4c0));
    ellipse(cr, 24, 24, 6, 6);
    cairo_fill(cr);
    return img;
}

std::unique_ptr<Img> edit_field(bool focus) {
    auto img = std::make_unique<Img>(96, 56);
    cairo_t* cr = img->cr();
    const PathFn p = [](cairo_t* c) { rrect(c, 4, 4, 88, 48, 14); };
    // The focus glow goes behind the field and needs no extra space, as both variants use the same
    // canvas and path and can be swapped without moving the text area.
    if (focus) soft_shape(cr, 96, 56, p, hex(0x5ad0ff, 0.9), 3);
    cairo_pattern_t* g = vgrad(4, 52, hex(0xe9f0f7), hex(0xffffff));
    paint_pattern(cr, p, g, focus ? hex(0x1f7ad6) : hex(0x5b7a9a), Look{3, 0, 0, 0, 0.4, false});
    cairo_pattern_destroy(g);
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    // A faint shade over the top 14 pixels makes the field look recessed. The clip set just before
    // keeps it within the rounded corners.
    cairo_pattern_t* sh = vgrad(4, 18, Col{0.05, 0.15, 0.3, 0.25}, Col{0, 0, 0, 0});
    cairo_set_source(cr, sh);
    cairo_paint(cr);
    cairo_pattern_destroy(sh);
    cairo_restore(cr);
    return img;
}

std::unique_ptr<Img> scroll_part(bool grab) {
    auto img = std::make_unique<Img>(24, 64);
    cairo_t* cr = img->cr();
    if (grab) {
        candy(cr, 2, 2, 20, 60, 10, hex(0x49b4f5), 0, 2.5, kInk, 0.5);
        set(cr, Col{1, 1, 1, 0.6});
        cairo_set_line_width(cr, 2);
        // Three grip lines at y = 26, 32 and 38, centred on the 64 high picture and collected in
        // one path for a single stroke.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, 8, 32 + i * 6);
            cairo_line_to(cr, 16, 32 + i * 6);
        }
        cairo_stroke(cr);
    } else {
        const PathFn p = [](cairo_t* c) { rrect(c, 4, 2, 16, 60, 8); };
        // This gradient runs across the width, unlike the vertical ones elsewhere, so stretching
        // the track in height leaves its shading unchanged.
        cairo_pattern_t* g = cairo_pattern_create_linear(4, 0, 20, 0);
        stops(g, {{0, hex(0x0e1c3a, 0.55)}, {1, hex(0x2a4a7a, 0.45)}});
        paint_pattern(cr, p, g, hex(0x0e1c3a, 0.6), Look{1.5, 0, 0, 0, 0.4, false});
        cairo_pattern_destroy(g);
    }
    return img;
}

std::unique_ptr<Img> close_button(int state) {
    auto img = std::make_unique<Img>(64, 64);
    cairo_t* cr = img->cr();
    Col c = hex(0xff5a5a);
    if (state == 1) c = c.light(0.18);
    // y + lip stays at 8, so the foot does not move when pressed. The cross takes its centre from
    // y and therefore sinks with the face.
    const double y = state == 2 ? 7 : 3, lip = state == 2 ? 1 : 5;
    candy(cr, 4, y, 56, 54, 27, c, lip, 3, hex(0x7a1420), 0.5);
    const double cx = 32, cy = y + 27;
    // A wide dark stroke under a narrow white one gives the cross a border of (11 - 6) / 2 = 2.5
    // pixels. Both diagonals are stroked together in each pass; stroking them one by one would run
    // a dark border across the first white bar.
    for (int pass = 0; pass < 2; ++pass) {
        set(cr, pass == 0 ? hex(0x7a1420) : hex(0xffffff));
        cairo_set_line_width(cr, pass == 0 ? 11 : 6);
        cairo_move_to(cr, cx - 11, cy - 11);
        cairo_line_to(cr, cx + 11, cy + 11);
        cairo_move_to(cr, cx + 11, cy - 11);
        cairo_line_to(cr, cx - 11, cy + 11);
        cairo_stroke(cr);
    }
    return img;
}

// ---- icons (96 x 96, colourful with dark outlines) ----

Look IL(double w = 4, double gl = 0.4) { return Look{w, 0.3, 0.12, gl, 0.45, false}; }

void icon_shop(cairo_t* cr) {
    // shopping bag with a fish sticker
    const PathFn bag = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 18, 34);
        cairo_line_to(c, 78, 34);
        cairo_line_to(c, 84, 84);
        cairo_curve_to(c, 84, 88, 82, 90, 78, 90);
        cairo_line_to(c, 18, 90);
        cairo_curve_to(c, 14, 90, 12, 88, 12, 84);
        cairo_close_path(c);
    };
    set(cr, hex(0x6a2a08));
    cairo_set_line_width(cr, 9);
    cairo_new_sub_path(cr);
    // The half circle from pi to 2 pi passes over the top. Its ends at y = 36 lie below the bag's
    // upper edge at 34, so the handle has to be drawn before the bag for its ends to be hidden.
    cairo_arc(cr, 48, 36, 18, kPi, 2 * kPi);
    cairo_stroke(cr);
    set(cr, hex(0xffc27a));
    cairo_set_line_width(cr, 4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 48, 36, 18, kPi, 2 * kPi);
    cairo_stroke(cr);
    paint(cr, bag, hex(0xff8a3d), IL());
    FishLook f;
    f.body = hex(0x49c8ff);
    f.fin = hex(0x2f8ee0);
    f.belly = hex(0xc8f0ff);
    f.line = 2.2;
    draw_fish(cr, 48, 64, 44, f, 3);
}

void icon_collection(cairo_t* cr) {
    // album with a star on the cover and a bookmark
    const PathFn pages = [](cairo_t* c) { rrect(c, 22, 14, 62, 74, 8); };
    // The pages go first and reach past the cover on the right (84 against 74) and at the bottom
    // (88 against 86), so they show as a stack behind it.
    paint(cr, pages, hex(0xfff6e0), IL(3.5, 0.1));
    const PathFn cover = [](cairo_t* c) { rrect(c, 12, 10, 62, 76, 10); };
    paint(cr, cover, hex(0x9a5af0), IL());
    set(cr, hex(0x6a2ab8));
    rrect(cr, 16, 10, 8, 76, 3);
    cairo_fill(cr);
    const PathFn st = [](cairo_t* c) { star(c, 47, 47, 20, 9, 5); };
    paint(cr, st, hex(0xffd23c), IL(3, 0.5));
    const PathFn mark = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 60, 78);
        cairo_line_to(c, 70, 78);
        cairo_line_to(c, 70, 89);
        // This point, 4.5 pixels above the two lower corners, cuts the notch in the ribbon, whose
        // ends hang below the cover's edge at 86.
        cairo_line_to(c, 65, 84.5);
        cairo_line_to(c, 60, 89);
        cairo_close_path(c);
    };
    paint(cr, mark, hex(0xff5a5a), IL(2.5, 0.3));
}

// The rim reaches 4 pixels past each side and 5 above y, so callers must leave that room plus its
// outline.
void mini_tank(cairo_t* cr, double x, double y, double w, double h, bool fish) {
    const PathFn glass = [=](cairo_t* c) { rrect(c, x, y, w, h, 8); };
    cairo_pattern_t* g = vgrad(y, y + h, hex(0x9fe8ff), hex(0x2f8ee0));
    paint_pattern(cr, glass, g, kInk, Look{3.5, 0, 0, 0.35, 0.4, false});
    cairo_pattern_destroy(g);
    cairo_save(cr);
    glass(cr);
    cairo_clip(cr);
    set(cr, hex(0xf0d08a));
    // The sand rectangle is much taller than the space left below 0.78 h; the clip to the glass
    // trims it and rounds its lower corners.
    cairo_rectangle(cr, x, y + h * 0.78, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    // Restores the inner half of the glass outline, which the sand has just covered.
    outline(cr, glass, kInk, 3.5);
    if (fish) {
        FishLook f;
        f.line = 1.8;
        draw_fish(cr, x + w * 0.5, y + h * 0.45, w * 0.5, f, 4);
    }
    const PathFn rim = [=](cairo_t* c) { rrect(c, x - 4, y - 5, w + 8, 9, 4); };
    paint(cr, rim, hex(0x2b4a7a), IL(2.5, 0.4));
}

void icon_tank_menu(cairo_t* cr) {
    mini_tank(cr, 10, 22, 56, 48, true);
    // list lines beside
    for (int i = 0; i < 3; ++i) {
        // The lines start at x = 60, inside the tank's right edge at 66, so they are drawn after
        // it in order to lie on top.
        const PathFn line = [=](cairo_t* c) { rrect(c, 60, 54 + i * 12, 30, 8, 4); };
        paint(cr, line, hex(0xffffff), IL(2.5, 0.1));
    }
}

void icon_settings(cairo_t* cr) {
    const PathFn gear = [](cairo_t* c) {
        const int teeth = 8;
        cairo_new_sub_path(c);
        // Each tooth takes four points, two on radius 40 and two on radius 31, giving 32 points
        // 11.25 degrees apart. For i = 0 the angle is -pi/2, so the outline starts at the top, at
        // (48, 8).
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = 2 * kPi * i / (teeth * 4) - kPi / 2;
            const double r = (i % 4 == 0 || i % 4 == 1) ? 40 : 31;
            const double x = 48 + std::cos(a) * r, y = 48 + std::sin(a) * r;
            if (i == 0)
                cairo_move_to(c, x, y);
            else
                cairo_line_to(c, x, y);
        }
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // The hole runs against the direction of the outline. Under cairo's default winding rule
        // the two cancel out and leave it empty; with cairo_arc it would be filled in.
        cairo_arc_negative(c, 48, 48, 13, 2 * kPi, 0);
        cairo_close_path(c);
    };
    paint(cr, gear, hex(0x9fb6d0), IL());
}

void speaker(cairo_t* cr) {
    const PathFn sp = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 12, 36);
        cairo_line_to(c, 28, 36);
        cairo_line_to(c, 48, 18);
        cairo_line_to(c, 48, 78);
        cairo_line_to(c, 28, 60);
        cairo_line_to(c, 12, 60);
        cairo_close_path(c);
    };
    paint(cr, sp, hex(0x49b4f5), IL());
}

void icon_sound(cairo_t* cr, bool on) {
    speaker(cr);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            // The radii are 16 and 30. With the 10 wide dark stroke the waves cover 11 to 21 and
            // 25 to 35, so the second wave does not touch the first.
            const double r = 16 + i * 14;
            for (int pass = 0; pass < 2; ++pass) {
                set(cr, pass == 0 ? kInk : hex(0xffffff));
                cairo_set_line_width(cr, pass == 0 ? 10 : 5);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 50, 48, r, -kPi * 0.3, kPi * 0.3);
                cairo_stroke(cr);
            }
        }
    } else {
        for (int pass = 0; pass < 2; ++pass) {
            set(cr, pass == 0 ? hex(0x7a1420) : hex(0xff5a5a));
            cairo_set_line_width(cr, pass == 0 ? 12 : 6);
            cairo_move_to(cr, 60, 36);
            cairo_line_to(cr, 84, 60);
            cairo_move_to(cr, 84, 36);
            cairo_line_to(cr, 60, 60);
            cairo_stroke(cr);
        }
    }
}

void icon_chat(cairo_t* cr) {
    const PathFn b = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 26, 18);
        cairo_line_to(c, 70, 18);
        cairo_curve_to(c, 82, 18, 88, 26, 88, 38);
        cairo_line_to(c, 88, 52);
        cairo_curve_to(c, 88, 64, 82, 70, 70, 70);
        cairo_line_to(c, 44, 70);
        // The tail is part of the bubble's own outline: the bottom edge leaves at x = 44, goes out
        // to the point at (24, 86) and returns at x = 28. This way no line separates the tail from
        // the bubble.
        cairo_line_to(c, 24, 86);
        cairo_line_to(c, 28, 70);
        cairo_curve_to(c, 16, 70, 8, 64, 8, 52);
        cairo_line_to(c, 8, 38);
        cairo_curve_to(c, 8, 26, 14, 18, 26, 18);
        cairo_close_path(c);
    };
    paint(cr, b, hex(0x4fd39a), IL());
    for (int i = 0; i < 3; ++i) {
        set(cr, hex(0xffffff));
        ellipse(cr, 30 + i * 18, 44, 6, 6);
        cairo_fill(cr);
    }
}

// The head sits at a1 and assumes travel with growing angle, the way cairo_arc draws, so a1 must
// be greater than a0.
void arrow_arc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, const Col& c) {
    for (int pass = 0; pass < 2; ++pass) {
        set(cr, pass == 0 ? kInk : c);
        cairo_set_line_width(cr, pass == 0 ? 12 : 6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_stroke(cr);
    }
    const double ex = cx + std::cos(a1) * r, ey = cy + std::sin(a1) * r;
    // The unit tangent at a1. For a1 = 0.65 pi it is about (-0.89, -0.45), which points left and
    // up on screen.
    const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
    const PathFn head = [=](cairo_t* t) {
        cairo_new_sub_path(t);
        // The tip lies 12 pixels ahead of the arc's end, and the back corners 2 behind it and 11
        // to either side. The head is painted last to cover the blunt end of the stroke.
        cairo_move_to(t, ex + tx * 12, ey + ty * 12);
        cairo_line_to(t, ex - ty * 11 - tx * 2, ey + tx * 11 - ty * 2);
        cairo_line_to(t, ex + ty * 11 - tx * 2, ey - tx * 11 - ty * 2);
        cairo_close_path(t);
    };
    paint(cr, head, c, IL(3, 0.2));
}

void icon_change_tank(cairo_t* cr) {
    mini_tank(cr, 28, 31, 40, 33, false);
    FishLook f;
    f.line = 1.6;
    draw_fish(cr, 48, 48, 22, f, 5);
    // Both arcs span 0.6 pi, and the second is the first turned by pi, so the arrows chase each
    // other around the tank.
    arrow_arc(cr, 48, 48, 34, -kPi * 0.95, -kPi * 0.35, hex(0xffd23c));
    arrow_arc(cr, 48, 48, 34, kPi * 0.05, kPi * 0.65, hex(0xffd23c));
}

void icon_sell(cairo_t* cr) {
    // a price tag with a coin hanging on it
    cairo_save(cr);
    cairo_translate(cr, 48, 46);
    cairo_rotate(cr, -0.5);
    const PathFn tagp = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -36, -16);
        cairo_line_to(c, 18, -16);
        cairo_line_to(c, 38, 0);
        cairo_line_to(c, 18, 16);
        cairo_line_to(c, -36, 16);
        cairo_close_path(c);
        cairo_new_sub_path(c);
        cairo_arc_negative(c, 20, 0, 5, 2 * kPi, 0);
        cairo_close_path(c);
    };
    // Even-odd keeps the string hole open. It is set after the save, so the restore brings back
    // the earlier fill rule along with the unrotated axes before the coin is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    paint(cr, tagp, hex(0x4fd36a), IL());
    set(cr, Col{1, 1, 1, 0.85});
    for (int i = 0; i < 3; ++i) {
        // The printed lines get shorter going down: 34, 26 and 18 pixels.
        rrect(cr, -28, -8 + i * 6, 34 - i * 8, 3.5, 1.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    draw_coin(cr, 66, 68, 20);
}

void icon_light(cairo_t* cr) {
    soft_shape(
        cr, 96, 96, [](cairo_t* c) { ellipse(c, 48, 41, 30, 30); }, hex(0xfff0a0, 0.8), 7);
    const PathFn bulb = [](cairo_t* c) {
        cairo_new_sub_path(c);
        // The arc covers the top of the bulb and leaves a gap for the neck. It starts at about
        // (27.0, 53.3), and the last curve returns to nearly that point, so a change to the
        // centre, radius or start angle means changing that curve as well.
        cairo_arc(c, 48, 38, 26, kPi * 0.8, kPi * 2.2);
        cairo_curve_to(c, 70, 56, 62, 60, 60, 70);
        cairo_line_to(c, 36, 70);
        cairo_curve_to(c, 34, 60, 26, 56, 27.2, 53.3);
        cairo_close_path(c);
    };
    paint(cr, bulb, hex(0xffe04a), IL(4, 0.55));
    set(cr, hex(0xc88a10, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 42, 68);
    cairo_line_to(cr, 42, 50);
    cairo_line_to(cr, 48, 44);
    cairo_line_to(cr, 54, 50);
    cairo_line_to(cr, 54, 68);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        const PathFn base = [=](cairo_t* c) { rrect(c, 34, 70 + i * 9, 28, 9, 4); };
        paint(cr, base, hex(0xa9b6c8), IL(3, 0.3));
    }
}

void icon_rename(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    // The pencil is drawn lying along the x axis with its tip at +40; the turn by -45 degrees then
    // points it to the upper right.
    cairo_rotate(cr, -kPi / 4);
    const PathFn body = [](cairo_t* c) { rrect(c, -26, -10, 46, 20, 3); };
    paint(cr, body, hex(0xffc83a), IL(3.5, 0.4));
    const PathFn eraser = [](cairo_t* c) { rrect(c, -40, -10, 16, 20, 5); };
    paint(cr, eraser, hex(0xff8aa8), IL(3.5, 0.4));
    // The metal band spans x -28 to -21 and is painted after the body and the eraser, so it hides
    // the joint where they overlap between -26 and -24.
    const PathFn band = [](cairo_t* c) { rrect(c, -28, -11, 7, 22, 2); };
    paint(cr, band, hex(0xb9c6d6), IL(2.5, 0.3));
    const PathFn tip = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 20, -10);
        cairo_line_to(c, 40, 0);
        cairo_line_to(c, 20, 10);
        cairo_close_path(c);
    };
    paint(cr, tip, hex(0xffe6b8), IL(3.5, 0.2));
    set(cr, hex(0x3a3a4a));
    // The lead's corners lie exactly on the sloping sides of the tip, which rise 10 over 20: at x
    // = 33 that is (40 - 33) / 2 = 3.5.
    cairo_move_to(cr, 33, -3.5);
    cairo_line_to(cr, 40, 0);
    cairo_line_to(cr, 33, 3.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The arrow starts at (x, y) and reaches len along ang. The head takes the last 16 of that, so len
// must be more than 16 for any shaft to remain; the callers pass 34 and 40.
void fat_arrow(cairo_t* cr, double x, double y, double ang, double len, const Col& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, ang);
    const PathFn a = [=](cairo_t* t) {
        cairo_new_sub_path(t);
        cairo_move_to(t, 0, -7);
        cairo_line_to(t, len - 16, -7);
        cairo_line_to(t, len - 16, -16);
        cairo_line_to(t, len, 0);
        cairo_line_to(t, len - 16, 16);
        cairo_line_to(t, len - 16, 7);
        cairo_line_to(t, 0, 7);
        cairo_close_path(t);
    };
    paint(cr, a, c, IL(3.5, 0.35));
    cairo_restore(cr);
}

void icon_flip(cairo_t* cr) {
    set(cr, kInk);
    cairo_set_line_width(cr, 4);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 48, 10);
    cairo_line_to(cr, 48, 86);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is cleared, and later strokes for the arrows
    // would otherwise come out broken.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The angle pi turns this arrow to the left. It runs from x = 42 to 8 and the other from 54 to
    // 88, mirrored about the dashed line at 48.
    fat_arrow(cr, 42, 36, kPi, 34, hex(0x49b4f5));
    fat_arrow(cr, 54, 60, 0, 34, hex(0xffb23a));
}

void icon_move(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) fat_arrow(cr, 48, 48, i * kPi / 2, 40, hex(0x5fd36a));
    const PathFn hub = [](cairo_t* c) { ellipse(c, 48, 48, 11, 11); };
    // The hub is painted last to cover the middle, where the tails of the four arrows meet and
    // overlap.
    paint(cr, hub, hex(0x5fd36a), IL(3.5, 0.4));
}

void icon_delete(cairo_t* cr) {
    const PathFn can = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 22, 30);
        cairo_line_to(c, 74, 30);
        cairo_line_to(c, 68, 86);
        cairo_curve_to(c, 67, 89, 65, 90, 62, 90);
        cairo_line_to(c, 34, 90);
        cairo_curve_to(c, 31, 90, 29, 89, 28, 86);
        cairo_close_path(c);
    };
    paint(cr, can, hex(0xff6a5a), IL());
    set(cr, hex(0x7a1420, 0.7));
    cairo_set_line_width(cr, 4);
    for (int i = -1; i <= 1; ++i) {
        // The ribs lean inwards, from 13 to 11.5 pixels apart, to follow the narrowing sides of
        // the can.
        cairo_move_to(cr, 48 + i * 13, 40);
        cairo_line_to(cr, 48 + i * 11.5, 80);
    }
    cairo_stroke(cr);
    const PathFn lid = [](cairo_t* c) {
        rrect(c, 14, 18, 68, 13, 6);
        rrect(c, 38, 9, 20, 12, 5);
    };
    paint(cr, lid, hex(0xff8a7a), IL(3.5, 0.4));
}

// The numbers are positions in the icon name list in pieces(), so the two must be kept in the same
// order. A number without a case gets a canvas with nothing drawn on it.
std::unique_ptr<Img> icon(int which) {
    auto img = std::make_unique<Img>(96, 96);
    cairo_t* cr = img->cr();
    switch (which) {
        case 0: icon_shop(cr); break;
        case 1: icon_collection(cr); break;
        case 2: icon_tank_menu(cr); break;
        case 3: icon_settings(cr); break;
        case 4: icon_sound(cr, true); break;
        case 5: icon_sound(cr, false); break;
        case 6: icon_chat(cr); break;
        case 7: icon_change_tank(cr); break;
        case 8: icon_sell(cr); break;
        case 10: icon_light(cr); break;
        case 11: icon_rename(cr); break;
        case 12: icon_flip(cr); break;
        case 13: icon_move(cr); break;
        case 14: icon_delete(cr); break;
        case 9: draw_coin(cr, 48, 46, 40); break;
        default: break;
    }
    return img;
}

// One output picture: its file name stem, its slice margins in pixels (left, top, right, bottom)
// and the function that draws it. Nothing is drawn until make is called. Pieces such as the
// toggles and icons carry margins of 0.
struct Piece {
    std::string name;
    int l, t, r, b;
    std::function<std::unique_ptr<Img>()> make;
};

// The one list behind both skin_entries() and add_ui_jobs(), so a piece added here gets its
// margins and its picture together. It is built on the first call and kept until the program ends,
// so the returned reference stays valid.
const std::vector<Piece>& pieces() {
    static const std::vector<Piece> v = [] {
        std::vector<Piece> p;
        const Btn blue{hex(0x49b4f5), kInk}, green{hex(0x5fd36a), hex(0x1d5a2a)}, red{hex(0xff6a5a), hex(0x7a1420)},
            orange{hex(0xffb23a), hex(0x7a4206)};
        const std::pair<const char*, Btn> kinds[] = {
            {"Button", blue}, {"Button_Green", green}, {"Button_Red", red}, {"Button_Orange", orange}};
        const char* states[] = {"_Normal", "_Hover", "_Pressed"};
        for (const auto& [n, b] : kinds)
            for (int s = 0; s < 3; ++s) {
                // A lambda cannot capture a structured binding before C++20, hence this plain
                // copy. The index s doubles as the state number of button(), so the order of the
                // suffixes matters.
                const Btn bb = b;
                // The bottom margin is larger than the top one because it also has to hold the
                // lip. At the sides the curve ends at 3 + 20 = 23, just inside the 24 pixel
                // margin.
                p.push_back({std::string(n) + states[s], 24, 22, 24, 28, [bb, s] { return button(bb, s); }});
            }
        p.push_back({"Button_Disabled", 24, 22, 24, 28, [blue] { return button(blue, 3); }});
        for (int s = 0; s < 3; ++s)
            p.push_back({std::string("Round_Button") + states[s], 0, 0, 0, 0, [s] { return round_button(s); }});
        for (int s = 0; s < 3; ++s)
            p.push_back({std::string("Close_Button") + states[s], 0, 0, 0, 0, [s] { return close_button(s); }});
        p.push_back({"Toggle_On", 0, 0, 0, 0, [] { return toggle(true); }});
        p.push_back({"Toggle_Off", 0, 0, 0, 0, [] { return toggle(false); }});
        p.push_back({"Panel_Light", 32, 32, 32, 32, [] { return panel(false); }});
        p.push_back({"Panel_Dark", 32, 32, 32, 32, [] { return panel(true); }});
        p.push_back({"Popup_Window", 40, 72, 40, 40, [] { return popup_window(); }});
        const char* rar[] = {"Common", "Rare", "Epic", "Legendary", "Mythic"};
        for (int r = 0; r < 5; ++r)
            p.push_back({std::string("Sticker_Panel_") + rar[r], 24, 24, 24, 24, [r] { return sticker_panel(r); }});
        p.push_back({"Tab_Active", 24, 24, 24, 12, [] { return tab(true); }});
        p.push_back({"Tab_Inactive", 24, 24, 24, 12, [] { return tab(false); }});
        p.push_back({"Slider_Track", 14, 12, 14, 12,
                     [] { return pill(64, 28, hex(0x6a86a8), hex(0x1d3358), true); }});
        p.push_back({"Slider_Fill", 14, 12, 14, 12, [] { return pill(64, 28, hex(0x49c8ff), kInk, false); }});
        p.push_back({"Slider_Grabber", 0, 0, 0, 0, [] { return grabber(); }});
        p.push_back({"Progress_Background", 18, 16, 18, 16,
                     [] { return pill(72, 36, hex(0x44597a), hex(0x14233e), true); }});
        p.push_back({"Progress_Fill", 18, 16, 18, 16,
                     [] { return pill(72, 36, hex(0x6ee06a), hex(0x1d5a2a), false); }});
        p.push_back({"Edit_Field", 18, 18, 18, 18, [] { return edit_field(false); }});
        p.push_back({"Edit_Field_Focus", 18, 18, 18, 18, [] { return edit_field(true); }});
        p.push_back({"Scroll_Track", 10, 12, 10, 12, [] { return scroll_part(false); }});
        p.push_back({"Scroll_Grabber", 10, 14, 10, 14, [] { return scroll_part(true); }});
        const char* icons[] = {"Icon_Shop",        "Icon_Collection", "Icon_Tank_Menu", "Icon_Settings",
                               "Icon_Sound_On",    "Icon_Sound_Off",  "Icon_Chat",      "Icon_Change_Tank",
                               "Icon_Sell",        "Icon_Coin",       "Icon_Light",     "Icon_Rename",
                               "Icon_Flip",        "Icon_Move",       "Icon_Delete"};
        // The count must equal the number of names above, and i is handed to icon() as its case
        // number. The Icon_ prefix matters too, as add_ui_jobs() groups by it.
        for (int i = 0; i < 15; ++i) p.push_back({icons[i], 0, 0, 0, 0, [i] { return icon(i); }});
        return p;
    }();
    return v;
}

}  // namespace

// Lists names and margins without drawing anything. The icons are included, with zero margins.
std::vector<SkinEntry> skin_entries() {
    std::vector<SkinEntry> v;
    for (const auto& p : pieces()) v.push_back({p.name, p.l, p.t, p.r, p.b});
    return v;
}

void add_ui_jobs(Jobs& jobs) {
    for (const auto& p : pieces()) {
        // Each job gets its own copy of the drawing function and so does not refer back to the
        // list. The random source passed to a job goes unused, because these pictures are built
        // from fixed values.
        auto mk = p.make;
        // rfind with start position 0 can match only at the beginning, which makes it a prefix
        // test: Icon_Shop goes to the icons group, Button_Normal to skin.
        jobs.push_back({"Sprites/UI/" + p.name + ".png", p.name.rfind("Icon_", 0) == 0 ? "icons" : "skin",
                        [mk](Rng&) { return mk(); }});
    }
}

}  // namespace uiart
