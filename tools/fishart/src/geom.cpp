// Spline paths, fills and the small shared pieces (eyes, highlights, sparkles).
#include "art.hpp"

namespace fishart {

// Looks a colour up in three steps: the named entry, then the palette's "body" entry, then a mid
// grey. A palette that lacks a name therefore still draws, in the body colour.
Col Ctx::slot(const std::string& name) const {
  auto it = pal.find(name);
  if (it != pal.end()) return it->second;
  auto body = pal.find("body");
  return body != pal.end() ? body->second : Col{0.6, 0.6, 0.6, 1};
}

// Only a hex string takes the hue, saturation and value changes of the tint. "white" and "black"
// go through the gold ramp alone, and "ink" and slot names come back as stored. A value that is
// not a string uses the fallback slot.
Col Ctx::col(const json& v, const std::string& fallback) const {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    Col out;
    if (!s.empty() && s[0] == '#') {
      // Hex text that does not parse drops out of the whole chain and ends at the fallback slot
      // below.
      if (parse_hex(s, out)) {
        // A neutral tint skips the trip through HSV, so the parsed colour is kept exactly.
        if (dh != 0 || sm != 1 || vm != 1) {
          Hsv h = to_hsv(out);
          h.h += dh;
          h.s = clamp01(h.s * sm);
          h.v = clamp01(h.v * vm);
          out = from_hsv(h, out.a);
        }
        return gold ? ramp(out) : out;
      }
    } else if (s == "white") {
      return gold ? ramp(Col{1, 1, 1, 1}) : Col{1, 1, 1, 1};
    } else if (s == "black") {
      return gold ? ramp(Col{0.08, 0.07, 0.1, 1}) : Col{0.08, 0.07, 0.1, 1};
    } else if (s == "ink") {
      return ink;
    } else {
      return slot(s);
    }
  }
  return slot(fallback);
}

static void seg(cairo_t* cr, const std::vector<Node>& n, size_t i0, size_t i1, size_t im, size_t i2) {
  // Catmull-Rom segment from n[i0] to n[i1], with neighbours n[im] (before i0) and n[i2] (after i1).
  Pt p0 = n[i0].p, p1 = n[i1].p;
  // A Catmull-Rom tangent becomes a Bezier handle one sixth as long as the chord between the two
  // neighbours. Neighbours 60 apart give a handle of 10 at sharp 0, of 5 at sharp 0.5, and none at
  // sharp 1, which makes a corner.
  Pt t0 = (n[i1].p - n[im].p) * ((1.0 - n[i0].sharp) / 6.0);
  Pt t1 = (n[i2].p - n[i0].p) * ((1.0 - n[i1].sharp) / 6.0);
  Pt c1 = p0 + t0, c2 = p1 - t1;
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p1.x, p1.y);
}

void spline_closed(cairo_t* cr, const std::vector<Node>& n) {
  const size_t m = n.size();
  // Fewer than three nodes enclose no area, so nothing is added to the path.
  if (m < 3) return;
  cairo_move_to(cr, n[0].p.x, n[0].p.y);
  // The indices wrap around the ring. Adding m before subtracting 1 keeps the unsigned index from
  // going below zero: with four nodes and i = 0 the call uses 0, 1, 3, 2.
  for (size_t i = 0; i < m; ++i) seg(cr, n, i, (i + 1) % m, (i + m - 1) % m, (i + 2) % m);
  cairo_close_path(cr);
}

// With move_to false the curve is joined to the current path by a straight line, so several
// splines can form one outline.
void spline_open(cairo_t* cr, const std::vector<Node>& n, bool move_to) {
  const size_t m = n.size();
  if (m < 2) return;
  if (move_to)
    cairo_move_to(cr, n[0].p.x, n[0].p.y);
  else
    cairo_line_to(cr, n[0].p.x, n[0].p.y);
  // The end nodes have no outer neighbour and stand in for it themselves, which halves the span
  // their tangent is taken from.
  for (size_t i = 0; i + 1 < m; ++i) seg(cr, n, i, i + 1, i == 0 ? 0 : i - 1, std::min(i + 2, m - 1));
}

// Samples each span at per points, leaving out its far end because the next span starts there, and
// adds the last point once at the end. Four points with per = 8 give 3 * 8 + 1 = 25. Fewer than
// two points come back unchanged.
std::vector<Pt> smooth_polyline(const std::vector<Pt>& c, int per) {
  std::vector<Pt> out;
  const size_t m = c.size();
  if (m < 2) return c;
  for (size_t i = 0; i + 1 < m; ++i) {
    Pt p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1], p3 = c[std::min(i + 2, m - 1)];
    for (int k = 0; k < per; ++k) {
      double t = double(k) / per, t2 = t * t, t3 = t2 * t;
      // The uniform Catmull-Rom polynomial: it gives p1 at t = 0 and p2 at t = 1, so the curve
      // passes through the input points.
      Pt q = (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 +
              (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
             0.5;
      out.push_back(q);
    }
  }
  out.push_back(c.back());
  return out;
}

// Builds the outline of a band around the centre line c, with h[i] as the half width at c[i]. The
// nodes run along the left side, round the end, back along the right side and round the start,
// ready for spline_closed. It needs at least two points and one h per point.
std::vector<Node> tube(const std::vector<Pt>& c, const std::vector<double>& h, int cap) {
  std::vector<Node> left, right;
  const size_t m = c.size();
  for (size_t i = 0; i < m; ++i) {
    // Inner points take their direction from both neighbours, end points from the single one they
    // have.
    Pt t = unit(c[std::min(i + 1, m - 1)] - c[i == 0 ? 0 : i - 1]);
    Pt nrm{t.y, -t.x};
    left.push_back({c[i] + nrm * h[i]});
    right.push_back({c[i] - nrm * h[i]});
  }
  std::vector<Node> out = left;
  // round cap at the end
  {
    Pt t = unit(c[m - 1] - c[m - 2]);
    double a0 = std::atan2(-t.x, t.y);  // direction of the left normal
    // Starting at 1 and stopping before cap leaves out the two ends of the half circle, which are
    // already side nodes. A cap of 4 adds nodes at 45, 90 and 135 degrees.
    for (int k = 1; k < cap; ++k) {
      double a = a0 + kPi * k / cap;
      out.push_back({c[m - 1] + Pt{std::cos(a), std::sin(a)} * h[m - 1]});
    }
  }
  for (size_t i = m; i-- > 0;) out.push_back(right[i]);
  {
    Pt t = unit(c[1] - c[0]);
    // The start cap begins at the right normal, where the right side has just ended, and swings
    // round behind the first point.
    double a0 = std::atan2(t.x, -t.y);
    for (int k = 1; k < cap; ++k) {
      double a = a0 + kPi * k / cap;
      out.push_back({c[0] + Pt{std::cos(a), std::sin(a)} * h[0]});
    }
  }
  return out;
}

void set_col(cairo_t* cr, Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

static void add_stops(cairo_pattern_t* p, const std::vector<std::pair<double, Col>>& stops) {
  for (auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
}

void fill_linear(cairo_t* cr, Pt a, Pt b, const std::vector<std::pair<double, Col>>& stops, bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
  add_stops(p, stops);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only the local one.
  cairo_pattern_destroy(p);
}

void fill_radial(cairo_t* cr, Pt c, double r0, double r1, const std::vector<std::pair<double, Col>>& stops,
                 bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, r0, c.x, c.y, r1);
  add_stops(p, stops);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void stroke(const Ctx& c, Col col, double px, bool preserve) {
  set_col(c.cr, col);
  cairo_set_line_width(c.cr, c.lw(px));
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  preserve ? cairo_stroke_preserve(c.cr) : cairo_stroke(c.cr);
}

// Traces a unit circle under a stretched transform. Cairo keeps the path when the transform is
// restored, so a later stroke has an even width instead of one squashed with the ellipse.
void ellipse_path(cairo_t* cr, Pt c, double rx, double ry, double ang) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, ang);
  cairo_scale(cr, rx, ry);
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void soft_highlight(const Ctx& c, Pt at, double rx, double ry, double strength, double ang) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, ang);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The fill has to come before the restore, so that the round gradient is stretched and turned
  // together with the ellipse.
  fill_radial(cr, {0, 0}, 0, 1,
              {{0, Col{1, 1, 1, strength}}, {0.55, Col{1, 1, 1, strength * 0.45}}, {1, Col{1, 1, 1, 0}}});
  cairo_restore(cr);
}

void sparkle(const Ctx& c, Pt at, double r, Col col) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, at.x - r, at.y);
  // Both handles sit on the same point near the centre, which pulls each side inwards and leaves
  // four thin tips.
  cairo_curve_to(cr, at.x - r * 0.2, at.y - r * 0.2, at.x - r * 0.2, at.y - r * 0.2, at.x, at.y - r);
  cairo_curve_to(cr, at.x + r * 0.2, at.y - r * 0.2, at.x + r * 0.2, at.y - r * 0.2, at.x + r, at.y);
  cairo_curve_to(cr, at.x + r * 0.2, at.y + r * 0.2, at.x + r * 0.2, at.y + r * 0.2, at.x, at.y + r);
  cairo_curve_to(cr, at.x - r * 0.2, at.y + r * 0.2, at.x - r * 0.2, at.y + r * 0.2, at.x - r, at.y);
  cairo_close_path(cr);
  set_col(cr, col);
  cairo_fill(cr);
}

void draw_eye(const Ctx& c, Pt at, double r, const json& e) {
  cairo_t* cr = c.cr;
  const std::string style = js(e, "style", "normal");
  if (style == "none") return;
  if (c.baby) r *= jn(e, "baby", 1.55);
  const Col pupil = c.gold ? Col{0.25, 0.14, 0.02, 1} : Col{0.07, 0.06, 0.1, 1};
  if (style == "dark" || style == "bead") {
    // small dark eye of sharks, rays and crawling animals
    cairo_arc(cr, at.x, at.y, r, 0, 2 * kPi);
    // The path is preserved so that the ink stroke can follow the same circle.
    fill_radial(cr, at + Pt{-r * 0.3, -r * 0.3}, 0, r * 1.3, {{0, shade(pupil, 0.25)}, {1, pupil}}, true);
    stroke(c, c.ink, 1.6);
    cairo_arc(cr, at.x - r * 0.35, at.y - r * 0.35, r * 0.32, 0, 2 * kPi);
    set_col(cr, Col{1, 1, 1, 0.95});
    cairo_fill(cr);
    return;
  }
  // sclera
  const Col white = c.gold ? Col{1, 0.97, 0.85, 1} : Col{1, 1, 1, 1};
  cairo_arc(cr, at.x, at.y, r, 0, 2 * kPi);
  fill_radial(cr, at + Pt{-r * 0.3, -r * 0.4}, 0, r * 1.2, {{0, white}, {1, shade(white, -0.12)}}, true);
  stroke(c, c.ink, 2.2);
  double pr = r * jn(e, "pupil", 0.62);
  // A baby's pupil grows by 12 percent but stays within 0.8 of the eye. The default 0.62 becomes
  // about 0.69, while 0.75 would become 0.84 and is held at 0.8.
  if (c.baby) pr = std::min(r * 0.8, pr * 1.12);
  Pt pc = at + Pt{-r * 0.12, 0.03 * r};
  if (e.contains("iris")) {
    Col iris = c.col(e["iris"], "accent");
    // The iris is painted first and the smaller pupil over it, so only a ring of iris stays
    // visible.
    cairo_arc(cr, pc.x, pc.y, pr * 1.3, 0, 2 * kPi);
    fill_radial(cr, pc, pr * 0.5, pr * 1.3, {{0, shade(iris, -0.2)}, {1, iris}});
  }
  cairo_arc(cr, pc.x, pc.y, pr, 0, 2 * kPi);
  set_col(cr, pupil);
  cairo_fill(cr);
  cairo_arc(cr, pc.x - pr * 0.38, pc.y - pr * 0.4, pr * 0.36, 0, 2 * kPi);
  set_col(cr, Col{1, 1, 1, 1});
  cairo_fill(cr);
  cairo_arc(cr, pc.x + pr * 0.35, pc.y + pr * 0.38, pr * 0.15, 0, 2 * kPi);
  set_col(cr, Col{1, 1, 1, 0.8});
  cairo_fill(cr);
}

}  // namespace fishart
