// Eggs, one style per water and kind: jelly eggs of pond fish, reef eggs, drifting ocean eggs,
// egg cases of sharks and rays, clutches of snails and berried eggs of crustaceans.
#include "art.hpp"

namespace fishart {

static void glint(const Ctx& c, Pt p, double r) {
  soft_highlight(c, p, r, r * 0.7, 0.9, -0.6);
  cairo_arc(c.cr, p.x - r * 0.1, p.y - r * 0.1, r * 0.28, 0, 2 * kPi);
  set_col(c.cr, Col{1, 1, 1, 0.95});
  cairo_fill(c.cr);
}

static void embryo(const Ctx& c, Pt o, double r, Col col) {
  cairo_t* cr = c.cr;
  // a curled little fish with a big eye
  cairo_arc(cr, o.x, o.y, r * 0.75, 0.5, 4.7);
  stroke(c, alpha(shade(col, -0.1), 0.9), r * 0.42 / c.upx / c.line_scale);
  cairo_arc(cr, o.x, o.y, r * 0.75, 0.5, 4.7);
  stroke(c, alpha(shade(col, 0.35), 0.8), r * 0.18 / c.upx / c.line_scale);
  Pt e = o + Pt{std::cos(4.7) * r * 0.75, std::sin(4.7) * r * 0.75} + Pt{-r * 0.05, r * 0.05};
  cairo_arc(cr, e.x, e.y, r * 0.26, 0, 2 * kPi);
  set_col(cr, Col{0.08, 0.07, 0.12, 1});
  cairo_fill(cr);
  cairo_arc(cr, e.x - r * 0.08, e.y - r * 0.08, r * 0.09, 0, 2 * kPi);
  set_col(cr, Col{1, 1, 1, 1});
  cairo_fill(cr);
}

static void sphere(const Ctx& c, Pt o, double r, Col rim, Col inner, double rim_alpha = 0.75) {
  cairo_arc(c.cr, o.x, o.y, r, 0, 2 * kPi);
  fill_radial(c.cr, o + Pt{-r * 0.2, -r * 0.2}, 0, r * 1.15,
              {{0, alpha(inner, inner.a * 0.35)}, {0.72, alpha(inner, inner.a * 0.55)}, {1, alpha(rim, rim_alpha)}}, true);
  stroke(c, alpha(shade(rim, -0.55), 0.85), 2.2);
}

void draw_egg(Ctx& c, int set) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  std::string style = js(s, "egg", "");
  if (style.empty()) {
    const std::string kind = js(s, "kind", "fish");
    if (kind == "snail" || kind == "slug") style = "clutch";
    else if (kind == "crustacean") style = "berry";
    else if (set <= 1) style = "jelly";
    else if (set == 2) style = "reef";
    else if (set == 3) style = "pelagic";
    else style = "big";
  }
  Col body = c.slot("body"), belly = c.slot("belly"), accent = c.slot("accent");
  if (s.contains("pal") && s["pal"].contains("egg")) body = c.slot("egg");
  // a painted egg shows its morph's colour in the yolk and the little one inside
  const bool painted = c.pal.count("egg_tint") > 0;
  if (painted) {
    body = c.slot("egg_tint");
    accent = shade(body, 0.3);
  }
  Col water = c.gold ? c.ramp(Col{0.9, 0.95, 1.0, 1}) : Col{0.86, 0.96, 1.0, 1};
  if (painted) water = mix(water, body, 0.3);
  if (style == "jelly") {
    Col tint = set == 1 ? mix(water, Col{1.0, 0.85, 0.5, 1}, 0.45) : water;
    // a smaller neighbour egg behind makes it read as spawn
    sphere(c, {0.72, 0.3}, 0.16, tint, Col{1, 1, 1, 0.6});
    sphere(c, {0.46, 0.56}, 0.36, tint, Col{1, 1, 1, 0.6});
    cairo_arc(cr, 0.49, 0.6, 0.17, 0, 2 * kPi);
    fill_radial(cr, {0.45, 0.56}, 0, 0.2, {{0, shade(body, 0.45)}, {1, alpha(body, 0.9)}});
    embryo(c, {0.49, 0.6}, 0.17, shade(body, -0.1));
    glint(c, {0.33, 0.36}, 0.07);
    glint(c, {0.67, 0.25}, 0.03);
  } else if (style == "reef") {
    cairo_save(cr);
    ellipse_path(cr, {0.5, 0.52}, 0.29, 0.38, 0.15);
    fill_radial(cr, {0.42, 0.4}, 0, 0.45, {{0, shade(body, 0.5)}, {0.7, body}, {1, shade(body, -0.2)}}, true);
    stroke(c, c.ink, 2.6);
    // developing eyes show through, as they do in reef fish eggs
    for (Pt e : {Pt{0.46, 0.62}, Pt{0.58, 0.6}}) {
      cairo_arc(cr, e.x, e.y, 0.055, 0, 2 * kPi);
      set_col(cr, Col{0.12, 0.12, 0.18, 0.9});
      cairo_fill(cr);
      cairo_arc(cr, e.x - 0.015, e.y - 0.015, 0.018, 0, 2 * kPi);
      set_col(cr, Col{0.85, 0.9, 1.0, 1});
      cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
      Pt p{0.38 + 0.06 * i, 0.3 + 0.03 * (i % 2)};
      cairo_arc(cr, p.x, p.y + 0.06, 0.022, 0, 2 * kPi);
      set_col(cr, alpha(accent, 0.7));
      cairo_fill(cr);
    }
    glint(c, {0.38, 0.3}, 0.06);
    cairo_restore(cr);
  } else if (style == "pelagic") {
    sphere(c, {0.5, 0.52}, 0.38, mix(water, Col{0.6, 0.85, 1.0, 1}, 0.4), Col{1, 1, 1, 0.5});
    // oil droplet
    cairo_arc(cr, 0.62, 0.4, 0.085, 0, 2 * kPi);
    fill_radial(cr, {0.6, 0.38}, 0, 0.09,
                {{0, c.gold ? c.ramp(Col{1, 1, 0.8, 1}) : Col{1, 0.95, 0.6, 1}}, {1, c.gold ? c.ramp(Col{0.9, 0.6, 0.1, 1}) : Col{0.98, 0.7, 0.2, 1}}},
                true);
    stroke(c, alpha(c.ink, 0.4), 1.6);
    embryo(c, {0.46, 0.6}, 0.17, body);
    glint(c, {0.33, 0.33}, 0.07);
  } else if (style == "case") {
    // mermaid's purse with curling tendrils at the corners
    Col cc = c.gold ? c.ramp(Col{0.55, 0.38, 0.15, 1}) : painted ? shade(body, 0.2) : mix(c.slot("back"), Col{0.45, 0.3, 0.12, 1}, 0.65);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, -0.5);
    for (int sx = -1; sx <= 1; sx += 2)
      for (int sy = -1; sy <= 1; sy += 2) {
        Pt a{sx * 0.13, sy * 0.27};
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x + sx * 0.03, a.y + sy * 0.12, a.x + sx * 0.16, a.y + sy * 0.14, a.x + sx * 0.14,
                       a.y + sy * 0.05);
        stroke(c, c.ink, 4.6);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x + sx * 0.03, a.y + sy * 0.12, a.x + sx * 0.16, a.y + sy * 0.14, a.x + sx * 0.14,
                       a.y + sy * 0.05);
        stroke(c, cc, 2.4);
      }
    std::vector<Node> n = {{{-0.15, -0.28}, 0.6}, {{0, -0.25}, 0}, {{0.15, -0.28}, 0.6}, {{0.17, 0}, 0},
                           {{0.15, 0.28}, 0.6},   {{0, 0.25}, 0},  {{-0.15, 0.28}, 0.6}, {{-0.17, 0}, 0}};
    spline_closed(cr, n);
    fill_linear(cr, {-0.17, 0}, {0.17, 0}, {{0, shade(cc, -0.25)}, {0.5, shade(cc, 0.15)}, {1, shade(cc, -0.25)}}, true);
    stroke(c, c.ink, 2.6);
    // the pup shows through
    ellipse_path(cr, {0, 0.02}, 0.08, 0.17);
    set_col(cr, alpha(shade(cc, 0.45), 0.55));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -0.12);
    cairo_curve_to(cr, 0.05, -0.02, -0.05, 0.06, 0.01, 0.15);
    stroke(c, alpha(shade(body, -0.1), 0.8), 5);
    soft_highlight(c, {-0.07, -0.1}, 0.04, 0.12, 0.55);
    cairo_restore(cr);
  } else if (style == "big") {
    ellipse_path(cr, {0.5, 0.53}, 0.3, 0.38);
    fill_radial(cr, {0.42, 0.4}, 0, 0.48, {{0, shade(belly, 0.3)}, {0.55, body}, {1, shade(c.slot("back"), -0.15)}}, true);
    stroke(c, c.ink, 2.8);
    cairo_save(cr);
    ellipse_path(cr, {0.5, 0.53}, 0.3, 0.38);
    cairo_clip(cr);
    Rng r(c.seed ^ 0xe66);
    for (int i = 0; i < 7; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, r.range(0.25, 0.75), r.range(0.25, 0.85), r.range(0.03, 0.06), 0, 2 * kPi);
    }
    set_col(cr, alpha(accent, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    glint(c, {0.38, 0.32}, 0.07);
  } else if (style == "clutch") {
    Col ec = painted ? body : s.contains("pal") && s["pal"].contains("egg") ? c.slot("egg") : shade(c.slot("shell"), 0.2);
    Rng r(c.seed ^ 0xc1c);
    std::vector<Pt> pts;
    for (int row = 0; row < 4; ++row)
      for (int i = 0; i < 5 - (row % 2); ++i) pts.push_back({0.22 + i * 0.14 + (row % 2) * 0.07, 0.3 + row * 0.13});
    for (auto& p : pts) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.x, p.y, 0.085, 0, 2 * kPi);
    }
    stroke(c, c.ink, 4.4);
    for (auto& p : pts) {
      cairo_arc(cr, p.x, p.y, 0.085, 0, 2 * kPi);
      fill_radial(cr, p + Pt{-0.025, -0.025}, 0, 0.1, {{0, shade(ec, 0.55)}, {1, ec}});
      cairo_arc(cr, p.x - 0.03, p.y - 0.03, 0.018, 0, 2 * kPi);
      set_col(cr, Col{1, 1, 1, 0.85});
      cairo_fill(cr);
    }
  } else {  // berry
    Col ec = painted ? body : s.contains("pal") && s["pal"].contains("egg") ? c.slot("egg") : shade(body, -0.1);
    std::vector<Pt> pts;
    for (int i = 0; i < 13; ++i) {
      double a = i * 2.4, rr = 0.08 * std::sqrt(double(i)) * 1.35;
      pts.push_back({0.5 + std::cos(a) * rr, 0.52 + std::sin(a) * rr});
    }
    for (auto& p : pts) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.x, p.y, 0.075, 0, 2 * kPi);
    }
    stroke(c, c.ink, 4.2);
    for (auto& p : pts) {
      cairo_arc(cr, p.x, p.y, 0.075, 0, 2 * kPi);
      fill_radial(cr, p + Pt{-0.02, -0.02}, 0, 0.09, {{0, shade(ec, 0.5)}, {1, ec}});
      cairo_arc(cr, p.x + 0.005, p.y + 0.01, 0.022, 0, 2 * kPi);
      set_col(cr, Col{0.1, 0.08, 0.12, 0.75});
      cairo_fill(cr);
      cairo_arc(cr, p.x - 0.025, p.y - 0.025, 0.014, 0, 2 * kPi);
      set_col(cr, Col{1, 1, 1, 0.85});
      cairo_fill(cr);
    }
  }
  if (c.gold) {
    sparkle(c, {0.8, 0.2}, 0.07, Col{1, 1, 0.85, 0.95});
    sparkle(c, {0.2, 0.78}, 0.045, Col{1, 1, 0.85, 0.9});
  }
}

}  // namespace fishart
