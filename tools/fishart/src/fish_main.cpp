// Assembling a fish: fins behind, body, markings, light, outline, then the head and its extras.
#include "frame.hpp"

namespace fishart {

// Draws a limb-like part: ctrl is the centre line, half gives the half-width along it, and the
// ends need not match in count because the widths are resampled onto the smoothed line. half needs
// at least two entries, since each width is blended from a neighbouring pair.
static void tube_part(const Ctx& c, const std::vector<Pt>& ctrl, const std::vector<double>& half, Col fillc,
                      double outline_px = 2.4, int per = 6) {
  std::vector<Pt> pts = smooth_polyline(ctrl, per);
  std::vector<double> hh;
  for (size_t i = 0; i < pts.size(); ++i) {
    // t runs from 0 to half.size() - 1 over the smoothed points. With 3 widths and 13 points, i =
    // 6 gives t = 1, exactly half[1]. The max keeps a one-point line from dividing by zero.
    double t = double(i) / std::max<size_t>(1, pts.size() - 1) * (half.size() - 1);
    // At the last point t equals half.size() - 1, so k is held one lower to keep half[k + 1] in
    // range. The blend factor is then 1 and lands on the final width.
    size_t k = std::min(size_t(t), half.size() - 2);
    hh.push_back(half[k] + (half[k + 1] - half[k]) * (t - k));
  }
  spline_closed(c.cr, tube(pts, hh));
  set_col(c.cr, fillc);
  cairo_fill_preserve(c.cr);
  stroke(c, c.ink, outline_px);
}

// Features that sit behind the body.
static void features_back(Ctx& c, const Frame& f, const json& feats) {
  // Paints in list order, so a later feature covers an earlier one. Tags that match no branch are
  // skipped, which matters because draw_fish hands the same list to features_front. "legs" is
  // matched in both: the far pair here, the near pair there.
  cairo_t* cr = c.cr;
  for (const json& ft : feats) {
    const std::string k = js(ft, "f", "");
    double sc = c.baby ? 0.7 : 1.0;
    if (k == "bill" || k == "saw" || k == "paddle") {
      // Only the length shrinks for a baby. The thickness w stays as given, so a young bill is
      // stubbier rather than a small copy of the adult one.
      double L = jn(ft, "len", 0.3) * sc, w = jn(ft, "w", 0.018);
      Pt base = f.at(0.03, jn(ft, "v", -0.15));
      Col bc = c.col(ft.value("c", json("back")), "back");
      std::vector<Node> n;
      if (k == "bill") {
        // The head points toward negative x, so -L is the tip. The root nodes lie at positive x,
        // back toward the body, which is painted later and hides the join.
        n = {{base + Pt{0.06, -w * 1.6}, 0.5}, {base + Pt{-L * 0.5, -w * 0.5}, 0}, {base + Pt{-L, w * 0.2}, 0.9},
             {base + Pt{-L * 0.5, w * 0.9}, 0}, {base + Pt{0.06, w * 2.2}, 0.5}};
      } else if (k == "paddle") {
        n = {{base + Pt{0.05, -w * 1.2}, 0.5}, {base + Pt{-L * 0.45, -w * 0.8}, 0}, {base + Pt{-L * 0.85, -w * 2.3}, 0},
             {base + Pt{-L, -w * 1.2}, 0}, {base + Pt{-L * 1.01, w * 0.9}, 0}, {base + Pt{-L * 0.85, w * 2.2}, 0},
             {base + Pt{-L * 0.45, w * 1.0}, 0}, {base + Pt{0.05, w * 1.8}, 0.5}};
      } else {
        n = {{base + Pt{0.05, -w * 1.2}, 0.5}, {base + Pt{-L, -w * 0.9}, 0.3}, {base + Pt{-L * 1.02, 0}, 0},
             {base + Pt{-L, w * 0.9}, 0.3}, {base + Pt{0.05, w * 1.4}, 0.5}};
        // teeth along both edges
        for (int i = 1; i < 14; ++i) {
          // Thirteen teeth per edge, evenly spaced and stopping short of both ends. With L = 0.3,
          // i = 7 sits at x = -0.15.
          double x = -L * i / 14.0;
          for (int s = -1; s <= 1; s += 2) {
            // The tooth base is at 0.9 w and its point at 1.9 w. s mirrors it to the other edge.
            // The blade is painted afterwards, over the bases.
            cairo_move_to(cr, base.x + x - 0.008, base.y + s * w * 0.9);
            cairo_line_to(cr, base.x + x, base.y + s * w * 1.9);
            cairo_line_to(cr, base.x + x + 0.008, base.y + s * w * 0.9);
            cairo_close_path(cr);
          }
        }
        set_col(cr, Col{0.98, 0.96, 0.9, 1});
        cairo_fill_preserve(cr);
        stroke(c, c.ink, 1.4);
      }
      spline_closed(cr, n);
      // The final true keeps the path after filling, so the stroke below can outline the same
      // shape.
      fill_linear(cr, base + Pt{0, -w * 2}, base + Pt{0, w * 2}, {{0, bc}, {1, shade(bc, 0.35)}}, true);
      stroke(c, c.ink, 2.4);
    } else if (k == "jaws") {
      // long toothed snout of gars
      double L = jn(ft, "len", 0.16) * sc, w = jn(ft, "w", 0.02);
      Pt base = f.at(0.02, 0.0);
      std::vector<Node> n = {{base + Pt{0.05, -w * 1.4}, 0.5}, {base + Pt{-L, -w * 0.45}, 0.2}, {base + Pt{-L - w * 0.5, w * 0.1}, 0},
                             {base + Pt{-L, w * 0.6}, 0.2}, {base + Pt{0.05, w * 1.6}, 0.5}};
      for (int i = 1; i < 9; ++i) {
        // Dividing by 9.5 while i stops at 8 puts the last tooth at about 0.84 L, leaving the tip
        // bare.
        double x = -L * i / 9.5;
        cairo_move_to(cr, base.x + x - 0.005, base.y + w * 0.05);
        cairo_line_to(cr, base.x + x, base.y + w * 0.75);
        cairo_line_to(cr, base.x + x + 0.005, base.y + w * 0.05);
        cairo_close_path(cr);
      }
      set_col(cr, Col{1, 1, 0.95, 1});
      cairo_fill(cr);
      spline_closed(cr, n);
      Col bc = c.slot("body");
      fill_linear(cr, base + Pt{0, -w}, base + Pt{0, w}, {{0, c.slot("back")}, {1, c.slot("belly")}}, true);
      stroke(c, c.ink, 2.2);
      // The line between the jaws starts inside the root and ends at 0.95 L, so it does not cut
      // through the tip.
      cairo_move_to(cr, base.x + 0.03, base.y + w * 0.1);
      cairo_line_to(cr, base.x - L * 0.95, base.y + w * 0.1);
      stroke(c, alpha(shade(bc, -0.6), 0.8), 1.6);
    } else if (k == "snout") {
      // tube snout of butterflyfish and pipefish kin
      double L = jn(ft, "len", 0.08) * sc, w = jn(ft, "w", 0.02);
      Pt base = f.at(0.03, jn(ft, "v", 0.0));
      std::vector<Node> n = {{base + Pt{0.05, -w * 1.8}, 0.5}, {base + Pt{-L * 0.6, -w * 0.7}, 0}, {base + Pt{-L, -w * 0.6}, 0.3},
                             {base + Pt{-L - w * 0.2, 0}, 0}, {base + Pt{-L, w * 0.7}, 0.3}, {base + Pt{-L * 0.6, w * 0.8}, 0},
                             {base + Pt{0.05, w * 2.2}, 0.5}};
      spline_closed(cr, n);
      fill_linear(cr, base + Pt{0, -w}, base + Pt{0, w}, {{0, c.slot("body")}, {1, c.slot("belly")}}, true);
      stroke(c, c.ink, 2.2);
    } else if (k == "finlets") {
      int n = static_cast<int>(jn(ft, "n", 9));
      double u0 = jn(ft, "u0", 0.3), u1 = jn(ft, "u1", 0.95), h = jn(ft, "h", 0.04) * (c.baby ? 0.7 : 1);
      for (int i = 0; i < n; ++i) {
        // Spreads n finlets from u0 to u1 with both ends included. With the defaults, i = 4 of 9
        // gives 0.625. For n = 1 the max avoids a division by zero and the single finlet sits at
        // u0.
        double u = u0 + (u1 - u0) * i / std::max(1, n - 1);
        // b and b2 are the front and rear of the finlet root, 0.03 apart along the back. The nodes
        // start and end 0.01 below the edge so the body covers the root.
        Pt b = f.top(u), b2 = f.top(u + 0.03);
        Pt up = f.n(u);
        std::vector<Node> nn = {{b - up * 0.01, 0.6}, {b + up * (h * 0.9) + Pt{-0.004, 0}, 0.8},
                                {b + up * h + Pt{0.022, 0.0}, 0.3}, {b2 + up * (h * 0.35), 0}, {b2 - up * 0.01, 0.6}};
        json fj = {{"rays", false}};
        // The colour is passed on only when the feature sets one. Otherwise fill_fin gets no
        // "color" key at all.
        if (ft.contains("c")) fj["color"] = ft["c"];
        fill_fin(c, nn, b, b + up * h, fj, {});
      }
    } else if (k == "legs" || k == "legs_far") {
      // the far pair of legs, drawn darker behind the body
      double uf = jn(ft, "front", 0.26), ub = jn(ft, "back", 0.58), L = jn(ft, "len", 0.09) * (c.baby ? 0.8 : 1);
      Col lc = shade(c.slot("body"), -0.18);
      // a step ahead of the near pair and reaching forward, so all four legs show
      for (double u : {uf + 0.06, ub + 0.07}) {
        // With the default positions the far legs start at u = 0.32 and 0.65, against 0.26 and
        // 0.58 for the near ones.
        Pt o = f.at(u, 0.45);
        std::vector<Pt> pts = {o, o + Pt{-L * 0.35, L * 0.5}, o + Pt{-L * 0.7, L * 0.85}};
        tube_part(c, pts, {L * 0.2, L * 0.15, L * 0.12}, lc, 2.2, 4);
      }
    } else if (k == "crest") {
      // head crest of long rays (oarfish)
      Col cc = c.col(ft.value("c", json("fin")), "fin");
      Pt o = f.top(0.06);
      double L = jn(ft, "len", 0.14) * sc;
      for (int i = 0; i < 6; ++i) {
        // Y grows downward, so -kPi / 2 points straight up. The first ray leans 0.5 rad toward the
        // snout and each next one turns 0.17 rad back, with the fourth almost upright.
        double a = -kPi / 2 - 0.5 + i * 0.17;
        Pt b = f.top(0.04 + i * 0.012);
        // The sine varies the ray lengths without a random source, so they come out the same for
        // each fish: 0.7 L for the first, about 0.99 L for the second, about 0.44 L for the fifth.
        Pt e = b + Pt{std::cos(a), std::sin(a)} * (L * (0.7 + 0.3 * std::sin(i * 1.3)));
        Pt m = lerp(b, e, 0.5) + Pt{0.02, 0};
        cairo_move_to(cr, b.x, b.y);
        cairo_curve_to(cr, m.x, m.y, m.x, m.y, e.x, e.y);
        // Each ray is stroked twice along the same curve, wide in ink and then narrower in colour,
        // which leaves an ink rim on both sides.
        stroke(c, c.ink, 5.5);
        cairo_move_to(cr, b.x, b.y);
        cairo_curve_to(cr, m.x, m.y, m.x, m.y, e.x, e.y);
        stroke(c, cc, 3.2);
      }
      (void)o;
    } else if (k == "lure") {
      Pt o = f.top(jn(ft, "u", 0.12));
      double L = jn(ft, "len", 0.15) * sc;
      Pt tip = o + Pt{-L * 0.7, -L * 0.55};
      cairo_move_to(cr, o.x, o.y);
      cairo_curve_to(cr, o.x - L * 0.1, o.y - L * 0.7, tip.x + L * 0.2, tip.y - L * 0.3, tip.x, tip.y);
      stroke(c, c.ink, 4.2);
      // This must repeat the curve above exactly, or the coloured core would wander off its ink
      // rim.
      cairo_move_to(cr, o.x, o.y);
      cairo_curve_to(cr, o.x - L * 0.1, o.y - L * 0.7, tip.x + L * 0.2, tip.y - L * 0.3, tip.x, tip.y);
      stroke(c, c.slot("fin"), 2.2);
      Col g = c.col(ft.value("c", json("accent")), "accent");
      double rr = jn(ft, "r", 0.02) * sc;
      if (jb(ft, "glow", false)) {
        // The halo reaches 3.2 times the bulb radius and fades to nothing. It is painted before
        // the bulb so that it stays behind it.
        cairo_arc(cr, tip.x, tip.y, rr * 3.2, 0, 2 * kPi);
        fill_radial(cr, tip, 0, rr * 3.2, {{0, alpha(g, 0.6)}, {1, alpha(g, 0)}});
      }
      cairo_arc(cr, tip.x, tip.y, rr, 0, 2 * kPi);
      fill_radial(cr, tip + Pt{-rr * 0.3, -rr * 0.3}, 0, rr * 1.2, {{0, shade(g, 0.6)}, {1, g}}, true);
      stroke(c, c.ink, 2);
    } else if (k == "horns") {
      double L = jn(ft, "len", 0.07) * sc;
      Col hc = c.slot("body");
      // One horn points forward from the top of the head, and the other points backward from low
      // on the tail end.
      Pt a = f.at(0.1, -0.85);
      tube_part(c, {a + Pt{0.02, 0.01}, a + Pt{-L * 0.5, -L * 0.3}, a + Pt{-L, -L * 0.42}}, {L * 0.2, L * 0.13, L * 0.06}, hc, 2.2, 4);
      Pt b = f.at(0.95, 0.7);
      tube_part(c, {b + Pt{-0.02, -0.01}, b + Pt{L * 0.5, L * 0.2}, b + Pt{L * 0.9, L * 0.25}}, {L * 0.2, L * 0.13, L * 0.06}, hc, 2.2, 4);
    } else if (k == "spikes") {
      int n = static_cast<int>(jn(ft, "n", 26));
      double L = jn(ft, "len", 0.035) * (c.baby ? 0.6 : 1);
      Col sc2 = c.col(ft.value("c", json("back")), "back");
      for (int i = 0; i < n; ++i) {
        // The half step centres the spikes in their slots. Even i goes on the back and odd i on
        // the belly, so the two rows are staggered. With n = 26 each edge gets 13.
        double t = (i + 0.5) / n;
        bool topside = i % 2 == 0;
        double u = 0.08 + 0.84 * t;
        Pt b = topside ? f.top(u) : f.bot(u);
        // Estimates the edge direction from two points 0.01 either side of u, so spikes follow the
        // curve of the profile.
        Pt d = unit((topside ? f.top(u + 0.01) : f.bot(u + 0.01)) - (topside ? f.top(u - 0.01) : f.bot(u - 0.01)));
        // Turns the direction a quarter turn, outward. On the back a direction of (1, 0) becomes
        // (0, -1), which is up; the belly uses the opposite turn.
        Pt nout = topside ? Pt{d.y, -d.x} : Pt{-d.y, d.x};
        // The tip leans toward the tail by half its height. On a level edge with L = 0.035 it
        // stands 0.035 out and 0.0175 back.
        Pt tip = b + nout * L + d * (L * 0.5);
        // The base is sunk 0.01 below the edge, so the body painted later covers it and no gap
        // shows.
        Pt s0 = b - d * (L * 0.25) - nout * 0.01, s1 = b + d * (L * 0.25) - nout * 0.01;
        cairo_move_to(cr, s0.x, s0.y);
        cairo_line_to(cr, tip.x, tip.y);
        cairo_line_to(cr, s1.x, s1.y);
        cairo_close_path(cr);
      }
      set_col(cr, sc2);
      cairo_fill_preserve(cr);
      stroke(c, c.ink, 1.8);
    }
  }
}

// Draws one mouth shape chosen by "type". A missing type means a smile, while "none" or an unknown
// name draws nothing. u and v place the corner, and most shapes pick their own starting point at
// the snout.
static void mouth(const Ctx& c, const Frame& f, const json& m) {
  cairo_t* cr = c.cr;
  const std::string t = js(m, "type", "smile");
  if (t == "none") return;
  double u = jn(m, "u", 0.05), v = jn(m, "v", 0.18);
  Pt nose = f.c(0);
  Pt corner = f.at(u, v);
  if (t == "smile") {
    Pt a = f.at(0.004, 0.12);
    cairo_move_to(cr, a.x, a.y);
    // The curve ends 0.006 above the corner point, and that small lift is what turns the line into
    // a smile.
    cairo_curve_to(cr, a.x + (corner.x - a.x) * 0.4, a.y + 0.006, corner.x - 0.004, corner.y + 0.004, corner.x,
                   corner.y - 0.006);
    stroke(c, c.ink, 2.4);
  } else if (t == "big" || t == "up") {
    // "up" starts well above the middle line and dips further on its way to the corner, so the
    // mouth slopes like an upturned jaw. "big" starts just below the middle.
    Pt a = t == "up" ? f.at(0.0, -0.25) : f.at(0.0, 0.08);
    cairo_move_to(cr, a.x - 0.004, a.y);
    cairo_curve_to(cr, a.x + (corner.x - a.x) * 0.5, a.y + (t == "up" ? 0.02 : 0.012), corner.x - 0.01, corner.y,
                   corner.x, corner.y - 0.012);
    stroke(c, c.ink, 2.8);
  } else if (t == "under") {
    // This shape takes its front end from u0 and v0, while u and v still place the other end.
    Pt a = f.at(jn(m, "u0", 0.06), jn(m, "v0", 0.55));
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x + (corner.x - a.x) * 0.5, a.y + 0.01, corner.x, corner.y + 0.004, corner.x + 0.004,
                   corner.y - 0.008);
    stroke(c, c.ink, 2.6);
  } else if (t == "open" || t == "teeth" || t == "fangs") {
    double gape = jn(m, "gape", 0.035) * (c.baby ? 0.7 : 1);
    Pt a = f.at(-0.01, jn(m, "vtip", 0.0));
    // The lower lip drops about twice as far as the upper one rises. A gape of 0.035 puts them
    // roughly 0.012 above and 0.026 below the front point.
    Pt up = a + Pt{-0.005, -gape * 0.35}, lo = a + Pt{0.01, gape * 0.75};
    std::vector<Node> n = {{up, 0.7}, {lerp(up, corner, 0.5) + Pt{0, gape * 0.05}, 0}, {corner, 0.8},
                           {lerp(lo, corner, 0.5) + Pt{0, gape * 0.1}, 0}, {lo, 0.7}};
    spline_closed(cr, n);
    set_col(cr, Col{0.35, 0.08, 0.12, 1});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip trims the tooth bases, which start 0.01 beyond the lip lines. The save and restore
    // around it keep the clip from affecting later drawing.
    cairo_clip_preserve(cr);
    // "open" has no teeth unless the spec sets nteeth; the other two types start from 6.
    int nt = static_cast<int>(jn(m, "nteeth", t == "open" ? 0 : 6));
    double tl = jn(m, "tooth", 0.016) * (c.baby ? 0.6 : 1);
    // The clip call leaves the mouth outline as the current path. Without clearing it, the outline
    // would be filled in the tooth colour together with the teeth.
    cairo_new_path(cr);
    for (int i = 0; i < nt; ++i) {
      double s = (i + 0.5) / nt;
      // Teeth sit in pairs on straight lines from each lip to the corner, so opposite teeth come
      // closer together toward the back.
      Pt pu = lerp(up, corner, s), pl = lerp(lo, corner, s);
      double w = tl * 0.45;
      cairo_move_to(cr, pu.x - w, pu.y - 0.01);
      cairo_line_to(cr, pu.x, pu.y + tl);
      cairo_line_to(cr, pu.x + w, pu.y - 0.01);
      cairo_move_to(cr, pl.x - w, pl.y + 0.01);
      cairo_line_to(cr, pl.x, pl.y - tl);
      cairo_line_to(cr, pl.x + w, pl.y + 0.01);
    }
    set_col(cr, Col{1, 1, 0.96, 1});
    cairo_fill(cr);
    cairo_restore(cr);
    stroke(c, c.ink, 2.4);
    if (t == "fangs") {
      double fl = jn(m, "fang", 0.07) * (c.baby ? 0.6 : 1);
      // Fangs are drawn after the clip is lifted, so they may reach past the mouth. The first
      // hangs from the upper lip; the second rises from the lower lip because dir flips the sign
      // of each height.
      for (int i = 0; i < 2; ++i) {
        Pt b = i == 0 ? lerp(up, corner, 0.2) : lerp(lo, corner, 0.25);
        double dir = i == 0 ? 1 : -1;
        std::vector<Node> fn = {{b + Pt{-0.007, -dir * 0.005}, 0.6}, {b + Pt{-0.006, dir * fl * 0.6}, 0}, {b + Pt{0.002, dir * fl}, 0.9},
                                {b + Pt{0.006, dir * fl * 0.4}, 0}, {b + Pt{0.007, -dir * 0.005}, 0.6}};
        spline_closed(cr, fn);
        set_col(cr, Col{0.98, 0.97, 0.92, 1});
        cairo_fill_preserve(cr);
        stroke(c, c.ink, 1.6);
      }
    }
  } else if (t == "beak") {
    Pt a = f.at(-0.005, 0.05);
    double s = jn(m, "size", 0.035);
    std::vector<Node> n = {{a + Pt{0.02, -s * 0.8}, 0.5}, {a + Pt{-s * 0.25, -s * 0.35}, 0}, {a + Pt{-s * 0.2, s * 0.4}, 0},
                           {a + Pt{0.025, s * 0.75}, 0.5}};
    spline_closed(cr, n);
    set_col(cr, Col{0.96, 0.95, 0.88, 1});
    cairo_fill_preserve(cr);
    stroke(c, c.ink, 2.2);
    // Splits the beak into an upper and a lower half. The line stops just short of the front edge.
    cairo_move_to(cr, a.x - s * 0.22, a.y);
    cairo_line_to(cr, a.x + 0.02, a.y);
    stroke(c, c.ink, 1.8);
  } else if (t == "lips") {
    Pt a = f.at(0.0, 0.1);
    double s = jn(m, "size", 0.03);
    // The two lips tilt in opposite directions and are filled and outlined together in one go.
    ellipse_path(cr, a + Pt{0.002, -s * 0.35}, s * 0.75, s * 0.42, -0.2);
    ellipse_path(cr, a + Pt{0.008, s * 0.42}, s * 0.7, s * 0.4, 0.2);
    set_col(cr, c.col(m.value("c", json("accent")), "accent"));
    cairo_fill_preserve(cr);
    stroke(c, c.ink, 2.2);
  } else if (t == "frown") {
    // the sad face of a blobfish
    Pt a = f.at(0.02, 0.3), b = f.at(u, v);
    cairo_move_to(cr, a.x, a.y);
    // Both control points lie 0.025 above their ends, so the line arches up and the corners turn
    // down.
    cairo_curve_to(cr, a.x + 0.01, a.y - 0.025, b.x - 0.02, b.y - 0.025, b.x, b.y);
    stroke(c, c.ink, 2.8);
  }
  (void)nose;
}

// Paints the features that lie over the finished body. draw_fish calls it before the near pectoral
// fin, mouth and eyes, so those land on top of everything drawn here.
static void features_front(Ctx& c, const Frame& f, const json& feats) {
  cairo_t* cr = c.cr;
  for (const json& ft : feats) {
    const std::string k = js(ft, "f", "");
    double sc = c.baby ? 0.7 : 1.0;
    if (k == "barbels" || k == "whiskers") {
      int n = static_cast<int>(jn(ft, "n", 2));
      double L = jn(ft, "len", 0.1) * sc;
      Pt o = f.at(jn(ft, "u", 0.03), jn(ft, "v", 0.2));
      Col bc = c.col(ft.value("c", json("body")), "body");
      // All strands are inked first and coloured in the second pass. Finishing them one by one
      // would leave ink lines across the strands where they cross.
      for (int pass = 0; pass < 2; ++pass) {
        const bool down = js(ft, "dir", "back") == "down";
        for (int i = 0; i < n; ++i) {
          // fi runs from 0 for the first strand to 1 for the last. A single strand takes the
          // middle value, which also avoids dividing by zero.
          double fi = n > 1 ? double(i) / (n - 1) : 0.5;
          // strands start a little apart along the lip and fan out
          Pt s0 = o + Pt{0.008 * i, 0.006 * i};
          Pt m1 = s0 + Pt{-L * 0.3, L * (0.05 + 0.1 * fi)};
          Pt m2 = down ? s0 + Pt{-L * (0.3 - 0.25 * fi), L * 0.6} : s0 + Pt{-L * (0.2 - 0.3 * fi), L * 0.5};
          // "down" lets the strands hang almost straight; any other value sweeps them toward the
          // tail. With L = 0.1 and two swept strands, the first ends 0.01 back and 0.085 down, the
          // second 0.08 back and 0.05 down.
          Pt e = down ? s0 + Pt{-L * (0.3 - 0.55 * fi), L * (0.95 - 0.1 * fi)}
                      : s0 + Pt{L * (0.1 + 0.7 * fi), L * (0.85 - 0.35 * fi)};
          cairo_move_to(cr, s0.x, s0.y);
          cairo_curve_to(cr, m1.x, m1.y, m2.x, m2.y, e.x, e.y);
        }
        stroke(c, pass == 0 ? c.ink : bc, pass == 0 ? jn(ft, "w", 3.2) + 2.2 : jn(ft, "w", 3.2));
      }
    } else if (k == "legs") {
      double uf = jn(ft, "front", 0.26), ub = jn(ft, "back", 0.58), L = jn(ft, "len", 0.09) * (c.baby ? 0.8 : 1);
      Col lc = c.slot("body");
      for (double u : {uf, ub}) {
        Pt o = f.at(u, 0.35);
        std::vector<Pt> pts = {o, o + Pt{L * 0.1, L * 0.55}, o + Pt{-L * 0.25, L * 1.0}};
        tube_part(c, pts, {L * 0.24, L * 0.17, L * 0.13}, lc, 2.4, 4);
        // Repeats the last control point of the leg, so the toes stay attached only while the two
        // agree.
        Pt foot = o + Pt{-L * 0.25, L * 1.0};
        for (int t = 0; t < 3; ++t) {
          Pt toe = foot + Pt{-L * 0.22 + t * L * 0.12, L * 0.14};
          cairo_arc(cr, toe.x, toe.y, L * 0.07, 0, 2 * kPi);
          set_col(cr, lc);
          cairo_fill_preserve(cr);
          stroke(c, c.ink, 1.6);
        }
      }
    } else if (k == "xgills") {
      // external gills of axolotls: three feathery stalks fanning out behind the head
      Col gc = c.col(ft.value("c", json("accent")), "accent");
      double L = jn(ft, "len", 0.12) * (c.baby ? 0.85 : 1);
      // Angles in radians with up negative: the first stalk leans forward, the other two back.
      const double angs[3] = {-1.95, -1.3, -0.7};
      // The ink under all three sets of barbs goes down before any colour, so no stalk is crossed
      // by a neighbour's ink.
      for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 3; ++i) {
          Pt o = f.at(jn(ft, "u", 0.16) + 0.012 * i, -0.55 + 0.25 * i);
          double a = angs[i];
          Pt dir{std::cos(a), std::sin(a)};
          double ll = L * (i == 1 ? 1.0 : 0.85);
          Pt e = o + dir * ll;
          Pt nrm{-dir.y, dir.x};
          for (int j = 1; j <= 6; ++j) {
            // Barb pairs run from 0.35 of the stalk at j = 1 to its very tip at j = 6.
            Pt q = lerp(o, e, 0.22 + 0.13 * j);
            for (int sg = -1; sg <= 1; sg += 2) {
              cairo_move_to(cr, q.x, q.y);
              Pt t = q + nrm * (sg * ll * 0.2) + dir * (ll * 0.1);
              cairo_line_to(cr, t.x, t.y);
            }
          }
          if (pass == 0) {
            stroke(c, c.ink, 5.2);
          } else {
            stroke(c, shade(gc, 0.15), 2.8);
            // The stalk goes on after its barbs and hides where they meet in the middle.
            tube_part(c, {o, lerp(o, e, 0.5), e}, {ll * 0.1, ll * 0.08, ll * 0.055}, gc, 2.2, 3);
          }
        }
    } else if (k == "hammer") {
      Pt o = f.at(0.025, -0.1);
      double H = jn(ft, "h", 0.16) * sc, w = jn(ft, "w", 0.05);
      std::vector<Node> n = {{o + Pt{0.045, -H * 0.55}, 0}, {o + Pt{0.0, -H * 0.95}, 0}, {o + Pt{-w * 0.8, -H * 1.0}, 0},
                             {o + Pt{-w * 1.05, -H * 0.55}, 0}, {o + Pt{-w * 1.1, 0}, 0}, {o + Pt{-w * 1.05, H * 0.65}, 0},
                             {o + Pt{-w * 0.7, H * 1.05}, 0}, {o + Pt{0.01, H * 1.02}, 0}, {o + Pt{0.05, H * 0.6}, 0}};
      spline_closed(cr, n);
      fill_linear(cr, o + Pt{0, -H}, o + Pt{0, H}, {{0, c.slot("back")}, {0.5, c.slot("body")}, {1, c.slot("belly")}}, true);
      stroke(c, c.ink, 2.6);
      json e = jo(*c.sp, "eye");
      // The fallback radius here is 0.022, smaller than the 0.035 used by draw_fish for the same
      // eye entry. The lower eye is drawn at nine tenths of the size.
      double er = jn(e, "r", 0.022);
      draw_eye(c, o + Pt{-w * 0.55, -H * 0.8}, er, e);
      draw_eye(c, o + Pt{-w * 0.5, H * 0.82}, er * 0.9, e);
    } else if (k == "wen") {
      // the raspberry hood of an oranda
      Rng r(c.seed ^ 0x77);
      Col wc = c.col(ft.value("c", json("accent")), "accent");
      double rad = jn(ft, "r", 0.03) * (c.baby ? 0.6 : 1);
      std::vector<Pt> pts;
      for (int i = 0; i < 14; ++i) {
        double u = r.range(0.02, 0.2), v = r.range(-1.05, -0.35);
        pts.push_back(f.at(u, v));
      }
      for (auto& p : pts) {
        // Starts a fresh subpath for each circle; otherwise cairo would join each arc to the
        // previous one with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, rad * 1.05, 0, 2 * kPi);
      }
      // The true keeps the circles for the fill that follows. That fill covers the ink inside the
      // cluster, so only the outer rim remains and the lumps read as one mass.
      stroke(c, c.ink, 4.4, true);
      set_col(cr, wc);
      cairo_fill(cr);
      for (auto& p : pts) {
        cairo_arc(cr, p.x - rad * 0.3, p.y - rad * 0.3, rad * 0.45, 0, 2 * kPi);
        set_col(cr, alpha(shade(wc, 0.5), 0.7));
        cairo_fill(cr);
      }
    } else if (k == "scutes") {
      Col sc2 = c.col(ft.value("c", json("belly")), "belly");
      for (double v : {-0.8, 0.05}) {
        for (int i = 0; i < 11; ++i) {
          double u = 0.22 + 0.7 * i / 10.0;
          Pt p = f.at(u, v);
          // Plates shrink toward the tail, from 0.012 at the front to 0.0072 at the last one on an
          // adult.
          double s = 0.012 * sc * (1.0 - 0.4 * i / 10.0);
          cairo_move_to(cr, p.x - s * 1.3, p.y);
          cairo_line_to(cr, p.x, p.y - s);
          cairo_line_to(cr, p.x + s * 1.3, p.y);
          cairo_line_to(cr, p.x, p.y + s);
          cairo_close_path(cr);
        }
      }
      set_col(cr, sc2);
      cairo_fill_preserve(cr);
      stroke(c, c.ink, 1.6);
    } else if (k == "photophores") {
      Col g = c.col(ft.value("c", json("accent")), "accent");
      int n = static_cast<int>(jn(ft, "n", 14));
      // Two rows, each running from u = 0.15 to 0.90, with v and v2 setting their heights.
      for (double v : {jn(ft, "v", 0.75), jn(ft, "v2", 0.35)}) {
        for (int i = 0; i < n; ++i) {
          Pt p = f.at(0.15 + 0.75 * i / (n - 1.0), v);
          cairo_arc(cr, p.x, p.y, 0.011 * sc, 0, 2 * kPi);
          // The rim fades to transparent and there is no ink outline, so the spots look like light
          // on the skin.
          fill_radial(cr, p, 0, 0.011 * sc, {{0, shade(g, 0.7)}, {0.6, g}, {1, alpha(g, 0)}});
        }
      }
    } else if (k == "bristles") {
      Col bc = c.col(ft.value("c", json("belly")), "belly");
      Rng r(c.seed ^ 0x31);
      for (int i = 0; i < 7; ++i) {
        Pt p = f.at(r.range(0.0, 0.1), r.range(-0.6, 0.2));
        Pt e = p + Pt{r.range(-0.03, -0.01), r.range(-0.02, 0.01)};
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, e.x, e.y);
        // Each bristle is finished before the next, so where two cross the later one lies on top
        // with its own ink edge.
        stroke(c, c.ink, 4.0);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, e.x, e.y);
        stroke(c, bc, 2.2);
      }
    } else if (k == "droop") {
      // blobfish nose
      Pt o = f.at(0.03, 0.05);
      double s = jn(ft, "r", 0.06) * (c.baby ? 0.7 : 1);
      std::vector<Node> n = {{o + Pt{0.03, -s * 0.4}, 0}, {o + Pt{-s * 0.55, -s * 0.25}, 0}, {o + Pt{-s * 0.7, s * 0.55}, 0},
                             {o + Pt{-s * 0.2, s * 1.05}, 0}, {o + Pt{0.04, s * 0.6}, 0}};
      spline_closed(cr, n);
      fill_radial(cr, o + Pt{-s * 0.3, 0}, 0, s * 1.2, {{0, shade(c.slot("body"), 0.25)}, {1, c.slot("body")}}, true);
      stroke(c, c.ink, 2.4);
      soft_highlight(c, o + Pt{-s * 0.35, s * 0.1}, s * 0.3, s * 0.2, 0.5);
    } else if (k == "brow") {
      json e = jo(*c.sp, "eye");
      // Uses the same keys and fallbacks as the eye in draw_fish, so the brow follows the eye. A
      // changed default there has to be changed here too.
      Pt p = f.at(jn(e, "u", 0.12), jn(e, "v", -0.25));
      double r = jn(e, "r", 0.035);
      // a bushy brow of a few overlapping strokes, thickest in the middle
      Col bc = c.col(ft.value("c", json("belly")), "belly");
      // In cairo these angles cover the upper part of the circle, as y points down. The centre is
      // lowered a little and the radius is 1.5 times the eye's.
      cairo_arc(cr, p.x, p.y + r * 0.25, r * 1.5, kPi * 1.12, kPi * 1.8);
      stroke(c, c.ink, 9.0);
      // Each layer is shorter and thinner than the last, with widths 6, 4.8 and 3.6, which builds
      // up the middle.
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, p.x, p.y + r * (0.25 + 0.08 * i), r * (1.5 - 0.06 * i), kPi * (1.12 + 0.05 * i), kPi * (1.8 - 0.04 * i));
        stroke(c, bc, 6.0 - i * 1.2);
      }
    } else if (k == "dome") {
      // see-through head of the barreleye, with its upward tube eyes
      Pt o = f.at(0.14, -0.55);
      double rx = jn(ft, "rx", 0.13), ry = jn(ft, "ry", 0.1);
      Col g = c.col(ft.value("c", json("accent")), "accent");
      // The eyes come first because the pale, mostly transparent shell is laid over them and must
      // tint them.
      for (int i = 0; i < 2; ++i) {
        Pt e = o + Pt{(i == 0 ? -0.035 : 0.02), ry * 0.15};
        ellipse_path(cr, e, ry * 0.28, ry * 0.55, -0.15);
        fill_linear(cr, e + Pt{0, -ry * 0.5}, e + Pt{0, ry * 0.5}, {{0, shade(g, 0.5)}, {0.35, g}, {1, shade(g, -0.4)}}, true);
        stroke(c, c.ink, 2.0);
      }
      ellipse_path(cr, o + Pt{0, ry * 0.1}, rx, ry, 0);
      set_col(cr, Col{0.85, 0.95, 1.0, 0.28});
      cairo_fill_preserve(cr);
      stroke(c, alpha(c.ink, 0.7), 2.0);
      soft_highlight(c, o + Pt{-rx * 0.3, -ry * 0.35}, rx * 0.4, ry * 0.25, 0.7);
    } else if (k == "gillslits") {
      int n = static_cast<int>(jn(ft, "n", 5));
      double u0 = jn(ft, "u", 0.2);
      const bool frill = jb(ft, "frill", false);
      for (int i = 0; i < n; ++i) {
        double u = u0 + i * jn(ft, "du", 0.022);
        if (frill) {
          // ruffled gill collars: a wavy flap edged in red, the first one running under the throat
          std::vector<Node> w;
          const double v0 = -0.75, v1 = i == 0 ? 1.0 : 0.85;
          // This k hides the feature name k inside the loop. Odd steps shift back by 0.006 and
          // even ones forward by 0.002, which makes the ruffle.
          for (int k = 0; k <= 10; ++k) {
            double v = v0 + (v1 - v0) * k / 10.0;
            w.push_back({f.at(u + ((k % 2) ? 0.006 : -0.002), v)});
          }
          for (int pass = 0; pass < 2; ++pass) {
            spline_open(cr, w);
            stroke(c, pass == 0 ? c.ink : c.col(ft.value("c", json("#d0506a")), "accent"), pass == 0 ? 4.2 : 2.2);
          }
          // A frilled collar has already been stroked, so it skips the plain slit below.
          continue;
        }
        Pt a = f.at(u, -0.25), b = f.at(u + 0.004, 0.4);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x + 0.01, a.y + 0.02, b.x + 0.01, b.y - 0.02, b.x, b.y);
      }
      // Plain slits are gathered into one path and stroked once. As the ink is translucent,
      // separate strokes would darken wherever they overlapped.
      if (!frill) stroke(c, alpha(c.ink, 0.65), 2.2);
    }
  }
}

// Draws the whole fish from the spec in c. Nothing is sorted by depth: each step simply paints
// over the ones before, so moving a call changes what hides what. All steps share the one frame f
// built at the top.
void draw_fish(Ctx& c) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  Frame f = make_frame(jo(s, "body"), c.baby);
  const json& fins = jo(s, "fins");
  // A spec without "feat" yields an empty list, so both feature passes do nothing.
  const json feats = s.value("feat", json::array());

  features_back(c, f, feats);
  // fins behind the body
  for (const char* k : {"dorsal2", "adipose", "dorsal3"})
    if (fins.contains(k) && fins[k].is_object()) draw_edge_fin(c, f, fins[k], true);
  for (const char* k : {"anal", "anal2", "ventral"})
    if (fins.contains(k) && fins[k].is_object()) draw_edge_fin(c, f, fins[k], false);
  // The contains test must come first, because indexing a const json object with a missing key is
  // undefined. The is_object test lets a spec switch a fin off with null or false.
  if (fins.contains("dorsal") && fins["dorsal"].is_object()) draw_edge_fin(c, f, fins["dorsal"], true);
  if (fins.contains("pelvic") && fins["pelvic"].is_object()) draw_limb_fin(c, f, fins["pelvic"]);
  if (fins.contains("pectoral_far") && fins["pectoral_far"].is_object()) draw_limb_fin(c, f, fins["pectoral_far"]);
  draw_tail(c, f, jo(s, "tail"));

  // body
  double ymin = 1, ymax = -1;
  // Samples the profile at 21 points to find its real height, so the colour gradient spans this
  // fish from back to belly whatever its shape.
  for (int i = 0; i <= 20; ++i) {
    double u = i / 20.0;
    ymin = std::min(ymin, f.top(u).y);
    ymax = std::max(ymax, f.bot(u).y);
  }
  body_path(cr, f, true);
  // The stops are fractions of that height. For a body from -0.2 to 0.2, the pure body colour
  // falls at -0.032 and the belly colour at 0.12.
  fill_linear(cr, {0, ymin}, {0, ymax},
              {{0, c.slot("back")}, {0.42, c.slot("body")}, {0.8, c.slot("belly")}, {1, shade(c.slot("belly"), 0.2)}});
  cairo_save(cr);
  // The fill used up the path, so it is built again for the clip. Using the same variant makes the
  // markings and shading end exactly where the body colour does.
  body_path(cr, f, true);
  cairo_clip(cr);
  draw_patterns(c, f, s.value("pattern", json::array()));
  body_shading(c, f);
  if (c.gold) gold_shine(c, 0, ymin, f.p, ymax);
  cairo_restore(cr);
  // The outline waits until the clip is gone; inside it, the outer half of the line would be cut
  // away.
  body_path(cr, f, false);
  stroke(c, c.ink, 3.2);

  // gill cover
  const json& g = s.contains("gill") ? s["gill"] : json::object();
  // Only a literal false removes the gill cover. A spec without the key still gets one at the
  // default position.
  if (!(g.is_boolean() && !g.get<bool>())) {
    double gu = jn(g, "u", 0.24);
    Pt a = f.at(gu - 0.01, -0.55), m = f.at(gu + 0.03, 0.05), b = f.at(gu - 0.02, 0.62);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, m.x, m.y - 0.02, m.x, m.y + 0.02, b.x, b.y);
    stroke(c, alpha(c.ink, 0.5), 2.2);
  }
  features_front(c, f, feats);
  if (fins.contains("pectoral") && fins["pectoral"].is_object()) draw_limb_fin(c, f, fins["pectoral"]);
  const json& e = jo(s, "eye");
  // The mouth follows the features and the near fin, and the eyes follow the mouth, so none of
  // those can cover the face.
  mouth(c, f, jo(s, "mouth"));
  double er = jn(e, "r", 0.035);
  draw_eye(c, f.at(jn(e, "u", 0.12), jn(e, "v", -0.25)), er, e);
  // The second eye appears only when u2 is given. It shares the radius and style of the first.
  if (e.contains("u2")) draw_eye(c, f.at(jn(e, "u2", 0.16), jn(e, "v2", -0.6)), er, e);
  if (c.gold) {
    sparkle(c, f.at(0.34, -0.62), 0.028, Col{1, 1, 0.92, 0.95});
    sparkle(c, f.at(0.62, -0.15), 0.017, Col{1, 1, 0.92, 0.9});
  }
  // blush on babies makes them read as young
  if (c.baby && jb(s, "blush", true)) {
    // The cheek is placed 0.03 behind the eye, so it moves with the eye setting. The colour is
    // translucent and lets the markings show through.
    Pt p = f.at(jn(e, "u", 0.12) + 0.03, 0.35);
    ellipse_path(cr, p, 0.022, 0.013);
    set_col(cr, Col{1.0, 0.45, 0.5, 0.35});
    cairo_fill(cr);
  }
}

}  // namespace fishart
