// Body markings, drawn inside the clip of a body.
#include "frame.hpp"

namespace fishart {

// Reads a size as a two-number range, a fixed number or, failing both, the default range. A fixed
// number takes nothing from the generator, so changing an entry from a number to a range also
// moves the random values drawn after it.
static double pick(Rng& r, const json& j, const char* k, double lo, double hi) {
  auto it = j.find(k);
  if (it != j.end() && it->is_array() && it->size() == 2) return r.range((*it)[0].get<double>(), (*it)[1].get<double>());
  if (it != j.end() && it->is_number()) return it->get<double>();
  return r.range(lo, hi);
}

// Adds a closed wobbly outline of nine nodes and leaves the painting to the caller. Each radius
// varies by the share wob: rad 0.05 with wob 0.25 gives 0.0375 to 0.0625. The stretch acts along
// the blob's own x axis, before it is turned by ang.
static void blob_path(cairo_t* cr, Rng& r, Pt c, double rad, double wob, double stretch = 1.0, double ang = 0) {
  std::vector<Node> n;
  const int k = 9;
  double ph = r.range(0, 2 * kPi);
  for (int i = 0; i < k; ++i) {
    double a = ph + 2 * kPi * i / k;
    double rr = rad * (1 + wob * r.range(-1, 1));
    Pt p{std::cos(a) * rr * stretch, std::sin(a) * rr};
    n.push_back({c + rot(p, ang)});
  }
  spline_closed(cr, n);
}

// band across the body between two u positions, from v0 to v1
static void band_path(cairo_t* cr, const Frame& f, double ua, double ub, double v0, double v1, double curve,
                      double taper) {
  // The outline goes along the ua edge from v0 to v1 and comes back along the ub edge, so that the
  // nodes form one ring.
  std::vector<Node> n;
  const int M = 16;
  for (int i = 0; i <= M; ++i) {
    double v = v0 + (v1 - v0) * i / M;
    // Bends the band as a parabola in v. With curve 0.02 the middle moves by -0.006 and v = 1 by
    // +0.014. Subtracting 0.3 spreads the shift to both sides of the nominal position.
    double cu = curve * (v * v - 0.3);
    // The taper moves both edges inwards, so the width shrinks by twice taper * |v|: 0.06 wide
    // with taper 0.02 leaves 0.02 at v = 1. The high sharp value at the end nodes keeps the
    // corners from rounding off.
    n.push_back({f.at(ua + cu + taper * std::fabs(v), v), (i == 0 || i == M) ? 0.9 : 0});
  }
  for (int i = M; i >= 0; --i) {
    double v = v0 + (v1 - v0) * i / M;
    double cu = curve * (v * v - 0.3);
    n.push_back({f.at(ub + cu - taper * std::fabs(v), v), (i == 0 || i == M) ? 0.9 : 0});
  }
  spline_closed(cr, n);
}

// Paints the entries in list order, so later ones lie over earlier ones. Positions are given as u
// and v and turned into points by the frame. A list that is not an array, or an entry with an
// unknown k, draws nothing.
void draw_patterns(Ctx& c, const Frame& f, const json& list) {
  if (!list.is_array()) return;
  cairo_t* cr = c.cr;
  int idx = 0;
  for (const json& pj : list) {
    // Each entry gets its own generator, seeded from the fish and the entry's place in the list.
    // Editing one entry leaves the random layout of the others alone, but inserting or removing
    // one changes the layout of those after it.
    Rng r(c.seed ^ (0x9e37ull * (++idx)));
    const std::string k = js(pj, "k", "");
    Col col = c.col(pj.value("c", json("accent")), "accent");
    // The entry's "a" multiplies the alpha the colour already has, so a translucent palette colour
    // stays translucent.
    col.a *= jn(pj, "a", 1.0);
    const double u0 = jn(pj, "u0", 0.05), u1 = jn(pj, "u1", 0.98), v0 = jn(pj, "v0", -1.05), v1 = jn(pj, "v1", 1.05);
    if (k == "bands") {
      double w = jn(pj, "w", 0.06), curve = jn(pj, "curve", 0.02), taper = jn(pj, "taper", 0);
      for (const json& a : pj.value("at", json::array())) {
        double u = a.get<double>();
        // The listed positions are band centres: 0.5 with w 0.06 covers u from 0.47 to 0.53.
        band_path(cr, f, u - w / 2, u + w / 2, v0, v1, curve, taper);
        set_col(cr, col);
        if (pj.contains("edge")) {
          // A plain fill would clear the path and leave nothing for the edge stroke to follow.
          cairo_fill_preserve(cr);
          stroke(c, c.col(pj["edge"], "dark"), jn(pj, "ew", 3.5));
        } else {
          cairo_fill(cr);
        }
      }
    } else if (k == "stripes") {
      double w = jn(pj, "w", 0.16), tap = jn(pj, "taper", 0.5);
      for (const json& a : pj.value("v", json::array())) {
        double v = a.get<double>();
        std::vector<Node> n;
        const int M = 30;
        double wob = jn(pj, "wob", 0), wf = jn(pj, "wf", 6);
        for (int i = 0; i <= M; ++i) {
          double t = double(i) / M, u = u0 + (u1 - u0) * t;
          // The width factor is 0 at both ends and 1 in the middle. A smaller taper holds the
          // width for longer: at t = 0.1 the sine is 0.31, which the power 0.5 raises to 0.56.
          double e = std::pow(std::sin(kPi * t), tap);
          // The wave moves both edges alike, so the stripe bends without changing width. Here wf
          // counts half waves, so 6 makes three full ones.
          double vv = v + wob * std::sin(t * wf * kPi);
          n.push_back({f.at(u, vv - w / 2 * e), (i == 0 || i == M) ? 0.5 : 0});
        }
        for (int i = M; i >= 0; --i) {
          double t = double(i) / M, u = u0 + (u1 - u0) * t;
          double e = std::pow(std::sin(kPi * t), tap);
          double vv = v + wob * std::sin(t * wf * kPi);
          n.push_back({f.at(u, vv + w / 2 * e), 0});
        }
        spline_closed(cr, n);
        set_col(cr, col);
        if (pj.contains("edge")) {
          cairo_fill_preserve(cr);
          stroke(c, c.col(pj["edge"], "dark"), jn(pj, "ew", 2.5));
        } else {
          cairo_fill(cr);
        }
      }
    } else if (k == "spots" || k == "blotch" || k == "rings") {
      int n = static_cast<int>(jn(pj, "n", 20));
      bool grid = jb(pj, "grid", false);
      std::vector<std::pair<Pt, double>> placed;
      int tries = 0;
      double rows = jn(pj, "rows", 5);
      // The limit of 30 tries per spot ends the loop when the area is too full, and then fewer
      // than n spots are drawn. The counter i moves only in grid mode.
      for (int i = 0; placed.size() < size_t(n) && tries < n * 30; ++tries) {
        double u, v;
        if (grid) {
          // Rounding up makes room for all n spots: 20 in 5 rows need 4 columns, 22 need 5.
          int cols = std::max(1, int(std::ceil(n / rows)));
          int ci = i % cols, ri = i / cols;
          ++i;
          // Odd rows move by half a cell, so the spots are staggered like bricks. With 4 columns
          // the last spot of an odd row lands on u1, give or take the small random shift.
          u = u0 + (u1 - u0) * (ci + 0.5 + (ri % 2) * 0.5) / cols + r.range(-0.01, 0.01);
          v = v0 + (v1 - v0) * (ri + 0.5) / rows + r.range(-0.05, 0.05);
        } else {
          u = r.range(u0, u1);
          v = r.range(v0, v1);
        }
        double rad = pick(r, pj, "r", 0.01, 0.02);
        Pt p = f.at(u, v);
        bool ok = true;
        if (!grid && !jb(pj, "overlap", false))
          for (auto& [q, qr] : placed)
            if (len(q - p) < (qr + rad) * 1.05) ok = false;
        if (!ok) continue;
        placed.push_back({p, rad});
      }
      for (auto& [p, rad] : placed) {
        if (k == "blotch")
          blob_path(cr, r, p, rad, jn(pj, "wob", 0.25), jn(pj, "stretch", 1.0), jn(pj, "rot", 0) * kPi / 180);
        else
          ellipse_path(cr, p, rad * jn(pj, "stretch", 1.0), rad, jn(pj, "rot", 0) * kPi / 180);
        // A ring is a full ellipse in the ring colour with a smaller one in the entry's own colour
        // on top. The inner ellipse is then the current path, so an edge stroke follows that one
        // and not the outside.
        if (k == "rings") {
          set_col(cr, c.col(pj.value("ring", json("dark")), "dark"));
          cairo_fill(cr);
          ellipse_path(cr, p, rad * 0.62 * jn(pj, "stretch", 1.0), rad * 0.62, jn(pj, "rot", 0) * kPi / 180);
        }
        set_col(cr, col);
        if (pj.contains("edge")) {
          cairo_fill_preserve(cr);
          stroke(c, c.col(pj["edge"], "dark"), jn(pj, "ew", 2));
        } else {
          cairo_fill(cr);
        }
      }
    } else if (k == "patch") {
      Pt p = f.at(jn(pj, "u", 0.5), jn(pj, "v", 0));
      if (pj.contains("blob")) {
        // The blob takes ry as its radius and rx / ry as its stretch, which makes it about rx
        // wide: 0.08 over 0.05 stretches by 1.6. That is why ry must not be zero.
        blob_path(cr, r, p, jn(pj, "ry", 0.05), jn(pj, "blob", 0.2), jn(pj, "rx", 0.05) / jn(pj, "ry", 0.05),
                  jn(pj, "rot", 0) * kPi / 180);
      } else {
        ellipse_path(cr, p, jn(pj, "rx", 0.05), jn(pj, "ry", 0.05), jn(pj, "rot", 0) * kPi / 180);
      }
      set_col(cr, col);
      if (pj.contains("edge")) {
        cairo_fill_preserve(cr);
        stroke(c, c.col(pj["edge"], "dark"), jn(pj, "ew", 2.5));
      } else {
        cairo_fill(cr);
      }
    } else if (k == "fade") {
      // colour washing in along the body (dir x) or across it (dir y)
      bool across = js(pj, "dir", "x") == "y";
      Pt a = across ? Pt{0, f.at(0.5, v0).y} : f.c(u0), b = across ? Pt{0, f.at(0.5, v1).y} : f.c(u1);
      // Giving both ends the same x makes the gradient run straight up and down.
      if (across) a.x = b.x = f.c(0.5).x;
      cairo_rectangle(cr, -1, -1, 4, 4);
      // The clear end keeps the same colour at zero alpha, so the wash thins out without drifting
      // towards another colour.
      Col c0 = alpha(col, 0), c1 = col;
      if (jb(pj, "reverse", false)) std::swap(c0, c1);
      fill_linear(cr, a, b, {{0, c0}, {1, c1}});
    } else if (k == "scales") {
      double s = jn(pj, "s", 0.035);
      if (c.baby) s *= 0.8;
      Col sc = col;
      double x0 = f.c(u0).x, x1 = f.c(u1).x;
      double ymin = -0.6, ymax = 0.6;
      bool fill = jb(pj, "fill", false);
      int row = 0;
      // Rows lie 0.62 of a scale apart and odd rows start half a scale later, so the arcs
      // interlock.
      for (double y = ymin; y < ymax; y += s * 0.62, ++row) {
        for (double x = x0 + (row % 2) * s * 0.5; x < x1; x += s) {
          // scale edges curve towards the tail
          double cy = y + f.c(std::clamp(x / f.p, 0.0, 1.0)).y;
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, cy, s * 0.58, -1.1, 1.1);
          if (fill) {
            cairo_close_path(cr);
          }
        }
      }
      if (fill) {
        set_col(cr, alpha(shade(sc, 0.4), 0.18 * jn(pj, "a", 1.0)));
        cairo_fill_preserve(cr);
      }
      // All the arcs are stroked as one path, so a translucent colour does not build up where they
      // cross.
      stroke(c, sc, jn(pj, "lw", 1.6));
    } else if (k == "tiger") {
      int n = static_cast<int>(jn(pj, "n", 8));
      double w = jn(pj, "w", 0.02);
      for (int i = 0; i < n; ++i) {
        double u = u0 + (u1 - u0) * (i + 0.5) / n + r.range(-0.02, 0.02);
        // Each stripe ends at its own random v, so the lengths differ along the body.
        double vend = r.range(jn(pj, "vmin", -0.1), v1);
        std::vector<Node> nn;
        const int M = 10;
        double ph = r.range(0, 6.28);
        double ww = w * r.range(0.7, 1.3);
        for (int j = 0; j <= M; ++j) {
          double v = v0 + (vend - v0) * j / M;
          double du = 0.012 * std::sin(ph + v * 5) - 0.02 * v;
          // The width starts at about 0.45 of full, since sin(0.15 * pi) is 0.454, peaks a little
          // before halfway and falls to zero, so the stripe ends in a point.
          double e = std::sin(kPi * (0.15 + 0.85 * j / M));
          nn.push_back({f.at(u + du - ww * e / 2, v)});
        }
        for (int j = M; j >= 0; --j) {
          double v = v0 + (vend - v0) * j / M;
          // This must match the offset used on the way down, or the two edges would no longer
          // follow the same sway.
          double du = 0.012 * std::sin(ph + v * 5) - 0.02 * v;
          double e = std::sin(kPi * (0.15 + 0.85 * j / M));
          nn.push_back({f.at(u + du + ww * e / 2, v)});
        }
        spline_closed(cr, nn);
        set_col(cr, col);
        cairo_fill(cr);
      }
    } else if (k == "lines") {
      // wavy lines running along the body
      int n = static_cast<int>(jn(pj, "n", 6));
      double amp = jn(pj, "amp", 0.08), fr = jn(pj, "freq", 3), slope = jn(pj, "slope", 0);
      for (int i = 0; i < n; ++i) {
        double v = v0 + (v1 - v0) * (i + 0.5) / n;
        // A jitter of 0 puts all the lines in step, while 1 lets each start anywhere in its wave.
        double ph = r.range(0, 6.28) * jn(pj, "jitter", 1);
        std::vector<Node> nn;
        const int M = 40;
        for (int j = 0; j <= M; ++j) {
          double u = u0 + (u1 - u0) * j / M;
          // The slope turns on u = 0.5, so changing it leaves the middle of each line where it
          // was.
          nn.push_back({f.at(u, v + amp * std::sin(ph + u * fr * 2 * kPi) + slope * (u - 0.5))});
        }
        spline_open(cr, nn);
      }
      stroke(c, col, jn(pj, "lw", 3));
    } else if (k == "poly") {
      // a patch with corners given in body coordinates
      std::vector<Node> n;
      for (const json& q : pj.value("pts", json::array()))
        if (q.is_array() && q.size() == 2) n.push_back({f.at(q[0].get<double>(), q[1].get<double>()), jn(pj, "sharp", 0.6)});
      // Points that are not pairs were skipped above, so the count is checked only now.
      if (n.size() >= 3) {
        spline_closed(cr, n);
        set_col(cr, col);
        cairo_fill(cr);
      }
    } else if (k == "ocellus") {
      Pt p = f.at(jn(pj, "u", 0.8), jn(pj, "v", -0.3));
      double rad = jn(pj, "r", 0.03);
      if (c.baby) rad *= 1.2;
      // The larger disc goes down first and the eye spot covers its centre, leaving a ring 0.45 of
      // the radius wide.
      cairo_arc(cr, p.x, p.y, rad * 1.45, 0, 2 * kPi);
      set_col(cr, c.col(pj.value("ring", json("white")), "belly"));
      cairo_fill(cr);
      cairo_arc(cr, p.x, p.y, rad, 0, 2 * kPi);
      set_col(cr, col);
      cairo_fill(cr);
    } else if (k == "speckle") {
      int n = static_cast<int>(jn(pj, "n", 60));
      for (int i = 0; i < n; ++i) {
        Pt p = f.at(r.range(u0, u1), r.range(v0, v1));
        // Starts each dot on its own, since the arcs would otherwise be linked by lines and filled
        // as one shape.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, pick(r, pj, "r", 0.003, 0.006), 0, 2 * kPi);
      }
      set_col(cr, col);
      cairo_fill(cr);
    } else if (k == "net") {
      // a reticulated web of lines (honeycomb of dark lines on a lighter body)
      double s = jn(pj, "s", 0.05);
      std::vector<std::vector<Pt>> g;
      for (double y = -0.4; y <= 0.4; y += s * 0.85) {
        std::vector<Pt> row;
        // The corners are shifted once, by up to 0.3 of a cell, and stored before any line is
        // drawn. Lines that share a corner therefore meet exactly.
        for (double x = -0.05; x <= f.p + 0.05; x += s) row.push_back({x + r.range(-0.3, 0.3) * s, y + r.range(-0.3, 0.3) * s});
        g.push_back(row);
      }
      // Each corner is linked only to the next one in its row and the one in the next row, so no
      // line is drawn twice.
      for (size_t i = 0; i < g.size(); ++i)
        for (size_t j = 0; j < g[i].size(); ++j) {
          Pt p = g[i][j] + Pt{0, f.c(std::clamp(g[i][j].x / f.p, 0.0, 1.0)).y};
          if (j + 1 < g[i].size()) {
            Pt q = g[i][j + 1] + Pt{0, f.c(std::clamp(g[i][j + 1].x / f.p, 0.0, 1.0)).y};
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, q.x, q.y);
          }
          if (i + 1 < g.size() && j < g[i + 1].size()) {
            Pt q = g[i + 1][j] + Pt{0, f.c(std::clamp(g[i + 1][j].x / f.p, 0.0, 1.0)).y};
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, q.x, q.y);
          }
        }
      stroke(c, col, jn(pj, "lw", 3));
    }
  }
}

void body_shading(const Ctx& c, const Frame& f, bool) {
  cairo_t* cr = c.cr;
  // rim shadow for volume
  body_path(cr, f, true);
  stroke(c, alpha(shade(c.slot("belly"), -0.7), 0.16), 16);
  // The first stroke used up the path, so it is built again. The narrower second stroke lies over
  // the wide one and makes the shadow deepest at the outline.
  body_path(cr, f, true);
  stroke(c, alpha(shade(c.slot("belly"), -0.7), 0.12), 7);
  // a soft light on the shoulder and a glint line along the back
  Pt h = f.at(0.3, -0.45);
  // The highlight is sized by the body's length and its thickness at u = 0.3, and the floor of
  // 0.02 keeps it from vanishing on thin bodies. Its angle follows the centre line between u = 0.2
  // and 0.4.
  soft_highlight(c, h, f.p * 0.26, std::max(0.02, f.th(0.3) * 0.38), c.gold ? 0.6 : 0.42,
                 std::atan2(f.c(0.4).y - f.c(0.2).y, f.c(0.4).x - f.c(0.2).x));
  std::vector<Node> n;
  for (int i = 0; i <= 12; ++i) {
    double u = 0.12 + 0.45 * i / 12.0;
    n.push_back({f.at(u, -0.8)});
  }
  spline_open(cr, n);
  stroke(c, Col{1, 1, 1, c.gold ? 0.55 : 0.3}, 3.0);
}

// Lays two slanted glints over the box, a strong one at the middle of the gradient and a weaker
// one at three quarters. The rectangle is three times the box in each direction so that its own
// edges stay well outside. Both end stops are clear, so nothing is painted beyond them.
void gold_shine(const Ctx& c, double x0, double y0, double x1, double y1) {
  cairo_t* cr = c.cr;
  double w = x1 - x0, h = y1 - y0;
  cairo_rectangle(cr, x0 - w, y0 - h, 3 * w, 3 * h);
  Pt a{x0 + w * 0.25, y0}, b{x0 + w * 0.45, y1};
  fill_linear(cr, a, b,
              {{0, Col{1, 1, 1, 0}}, {0.42, Col{1, 1, 1, 0}}, {0.5, Col{1, 1, 0.9, 0.5}}, {0.58, Col{1, 1, 1, 0}},
               {0.7, Col{1, 1, 1, 0}}, {0.75, Col{1, 1, 0.9, 0.28}}, {0.8, Col{1, 1, 1, 0}}, {1, Col{1, 1, 1, 0}}});
}

}  // namespace fishart
