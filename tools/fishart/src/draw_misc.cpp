// Creatures that are not built on the fish body: rays seen from above, seahorses, sea dragons,
// snails, sea slugs and crustaceans.
#include "frame.hpp"

namespace fishart {

namespace {

// Fills a union of parts with one outline: a thick ink stroke of everything first, then the fills.
struct Union {
  // The parts are kept as separate closed outlines. path() only lays them down one after another,
  // so the caller decides whether the whole set is stroked, filled or used as a clip.
  std::vector<std::vector<Node>> parts;
  void path(cairo_t* cr) const {
    for (auto& p : parts) spline_closed(cr, p);
  }
};

// Must run before the fill. Half of a stroke lies inside its path, so the width is doubled: the
// later fill hides the inner half, along with the ink where parts overlap, and px remains visible
// around the joined shape.
void union_outline(const Ctx& c, const Union& u, double px = 3.2) {
  u.path(c.cr);
  stroke(c, c.ink, px * 2);
}

// Scales the unit circle to rx and ry first and then turns it by ang radians about its own centre,
// so the radii are measured along the ellipse's axes. With n = 12 the nodes are 30 degrees apart
// before scaling.
std::vector<Node> ellipse_nodes(Pt c, double rx, double ry, double ang = 0, int n = 12) {
  std::vector<Node> out;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    out.push_back({c + rot(Pt{std::cos(a) * rx, std::sin(a) * ry}, ang)});
  }
  return out;
}

// Smooths the centre line and spreads the half-widths evenly over the resulting samples, by index
// and not by distance. The number of widths need not equal the number of control points, but at
// least two are required, because size() - 2 is unsigned. With four widths the middle sample gets
// t = 1.5, so k = 1 and the result is the mean of half[1] and half[2].
std::vector<Node> tube_nodes(const std::vector<Pt>& ctrl, const std::vector<double>& half, int per = 6) {
  std::vector<Pt> pts = smooth_polyline(ctrl, per);
  std::vector<double> hh;
  for (size_t i = 0; i < pts.size(); ++i) {
    double t = double(i) / std::max<size_t>(1, pts.size() - 1) * (half.size() - 1);
    // The last sample has t equal to half.size() - 1. Holding k one lower keeps half[k + 1] in
    // range, and the fraction of 1 then yields exactly the last width.
    size_t k = std::min(size_t(t), half.size() - 2);
    hh.push_back(half[k] + (half[k + 1] - half[k]) * (t - k));
  }
  return tube(pts, hh);
}

// Unlike the pieces of a Union, each part keeps its complete outline, so where two parts overlap
// the later one shows its edge on top of the earlier one.
void part(const Ctx& c, const std::vector<Node>& n, Col fill, double px = 2.4) {
  spline_closed(c.cr, n);
  set_col(c.cr, fill);
  cairo_fill_preserve(c.cr);
  stroke(c, c.ink, px);
}

// The outline is the same curve drawn first in ink and 2.4 wider, which leaves a 1.2 rim on both
// sides of the coloured line. Thin details pass false so that the rim does not swamp them.
void line(const Ctx& c, std::vector<Pt> pts, Col col, double px, bool outlined = true) {
  std::vector<Node> n;
  for (auto& p : pts) n.push_back({p});
  if (outlined) {
    spline_open(c.cr, n);
    stroke(c, c.ink, px + 2.4);
  }
  spline_open(c.cr, n);
  stroke(c, col, px);
}

}  // namespace

// ---------------------------------------------------------------- rays, seen from above

void draw_ray(Ctx& c) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  const json& b = jo(s, "body");
  const std::string shape = js(b, "shape", "round");
  // The disc runs from x = 0 at the nose to x = p, and span is half the wing width. The tail is
  // added behind the disc, so by default the animal ends at 0.55 + 0.5 = 1.05.
  double P = jn(b, "p", 0.55), span = jn(b, "span", 0.26), tl = jn(b, "tail", 0.5), tw = jn(b, "tw", 0.014);
  if (c.baby) {
    span *= 1.08;
    tl *= 0.75;
  }
  std::vector<std::pair<double, double>> half;  // (u, v) of the upper half, nose to back
  std::vector<double> sharp;
  if (shape == "manta") {
    // The fourth point, at v = -1, is the wing tip, and its high sharp value turns it into a
    // corner. half and sharp are read with the same index below, so they must keep equal lengths.
    half = {{0.0, -0.2}, {0.1, -0.3}, {0.26, -0.66}, {0.4, -1.0}, {0.5, -0.82}, {0.63, -0.42}, {0.8, -0.15}, {0.93, -0.06}};
    sharp = {0.3, 0, 0, 0.92, 0, 0, 0, 0};
  } else if (shape == "eagle") {
    half = {{-0.1, -0.04}, {-0.04, -0.08}, {0.08, -0.13}, {0.22, -0.5}, {0.36, -1.0}, {0.46, -0.84}, {0.63, -0.4},
            {0.82, -0.13}, {0.93, -0.05}};
    sharp = {0, 0, 0.4, 0, 0.9, 0, 0, 0, 0};
  } else {
    // A half circle stepped by angle, which packs points closely near nose and back where the
    // outline turns fastest. The factor narrows the rear: at i = 3 v is about -0.78, while its
    // counterpart at i = 7 is about -0.71.
    for (int i = 0; i <= 10; ++i) {
      double t = kPi * i / 10.0;
      half.push_back({0.5 - 0.5 * std::cos(t), -std::sin(t) * (1.0 - 0.08 * (1 - std::cos(t)))});
      sharp.push_back(0);
    }
    // The sine is zero at both ends, where a point and its mirror image would coincide. The small
    // offset keeps them as two distinct nodes and gives a blunt nose and back.
    half.front().second = -0.02;
    half.back().second = -0.02;
  }
  auto W = [&](double u, double v) { return Pt{u * P, v * span}; };
  std::vector<Node> disc;
  for (size_t i = 0; i < half.size(); ++i) disc.push_back({W(half[i].first, half[i].second), sharp[i]});
  // Walks back from tail to nose with v negated, so both halves form one loop that does not cross
  // itself. The test comes before the decrement takes effect because the unsigned index cannot go
  // below zero.
  for (size_t i = half.size(); i-- > 0;) disc.push_back({W(half[i].first, -half[i].second), sharp[i]});

  // tail and pelvic lobes behind the disc
  Col back = c.slot("back"), body = c.slot("body");
  {
    // The tail starts at u = 0.85, well inside the disc, and is painted first. The disc then
    // covers its blunt root and no seam shows.
    std::vector<Pt> tp = {W(0.85, 0), W(1.0, 0), Pt{P + tl * 0.5, 0.004}, Pt{P + tl, 0.0}};
    spline_closed(cr, tube_nodes(tp, {tw * 1.6, tw * 1.2, tw * 0.6, tw * 0.15}, 8));
    set_col(cr, back);
    cairo_fill_preserve(cr);
    stroke(c, c.ink, 2.2);
    if (jb(b, "spine", false)) {
      Pt a = Pt{P + tl * 0.22, -tw * 0.6};
      std::vector<Node> sp = {{a, 0.6}, {a + Pt{tl * 0.12, -tw * 1.4}, 0.9}, {a + Pt{tl * 0.08, tw * 0.2}, 0.6}};
      part(c, sp, shade(back, 0.3), 1.8);
    }
    if (shape != "manta") {
      // One lobe per side, with position and tilt both mirrored by sgn. They are centred at u =
      // 0.93, so the disc painted later hides their front part.
      for (int sgn = -1; sgn <= 1; sgn += 2) {
        std::vector<Node> lobe = ellipse_nodes(W(0.93, sgn * 0.2), 0.07 * P, 0.13 * span, sgn * 0.4);
        part(c, lobe, back, 2.2);
      }
    }
  }
  if (shape == "manta") {
    for (int sgn = -1; sgn <= 1; sgn += 2) {
      // Head lobes of the manta. They start inside the disc at u = 0.07, run forward past the nose
      // to negative u and bend towards the midline as v drops from 0.2 to 0.07.
      std::vector<Pt> lobe = {W(0.07, sgn * 0.2), W(-0.04, sgn * 0.2), W(-0.11, sgn * 0.13), W(-0.12, sgn * 0.07)};
      spline_closed(cr, tube_nodes(lobe, {0.042 * span, 0.036 * span, 0.026 * span, 0.012 * span}, 5));
      set_col(cr, back);
      cairo_fill_preserve(cr);
      stroke(c, c.ink, 2.4);
    }
  }
  // disc
  spline_closed(cr, disc);
  fill_radial(cr, W(0.42, 0), 0, P * 0.62,
              {{0, shade(body, 0.12)}, {0.55, body}, {1, back}});
  cairo_save(cr);
  spline_closed(cr, disc);
  cairo_clip(cr);
  // draw_patterns places its marks through a Frame, so one is filled in by hand with the disc's
  // length and equal values above and below, which suits an animal seen from above.
  Frame f;
  f.p = P;
  f.ht = f.hb = span;
  f.ta = f.ba = 0.6;
  f.tb = f.bb = 0.6;
  f.ped = 0.02;
  draw_patterns(c, f, s.value("pattern", json::array()));
  // wing shading and the ridge of the back
  spline_closed(cr, disc);
  // The stroke is centred on the edge and the clip is still active, so just the inner 9 of its 18
  // remain, as a soft dark border inside the wing.
  stroke(c, alpha(shade(back, -0.6), 0.22), 18);
  soft_highlight(c, W(0.32, -0.25), P * 0.22, span * 0.3, c.gold ? 0.6 : 0.4, -0.3);
  cairo_move_to(cr, W(0.12, 0).x, 0);
  cairo_line_to(cr, W(0.92, 0).x, 0);
  stroke(c, alpha(Col{1, 1, 1, 1}, 0.18), 4);
  if (c.gold) gold_shine(c, -0.1 * P, -span, P, span);
  cairo_restore(cr);
  // The final outline is drawn after the restore. Inside the clip its outer half would be cut off
  // and the line would look half as thick.
  spline_closed(cr, disc);
  stroke(c, c.ink, 3.2);
  const json& e = jo(s, "eye");
  double er = jn(e, "r", 0.02);
  for (int sgn = -1; sgn <= 1; sgn += 2) {
    Pt p = W(jn(e, "u", 0.16), sgn * jn(e, "v", 0.2));
    draw_eye(c, p, er, e);
    // The opening sits 2.2 eye radii behind the eye and slightly further from the midline. It
    // follows er, so a larger eye pushes it back and enlarges it.
    if (jb(b, "spiracles", true) && shape != "manta") {
      ellipse_path(cr, p + Pt{er * 2.2, sgn * er * 0.3}, er * 0.6, er * 0.4);
      set_col(cr, alpha(c.ink, 0.55));
      cairo_fill(cr);
    }
  }
}

// ---------------------------------------------------------------- seahorse (upright)

void draw_seahorse(Ctx& c) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  // k thickens head, snout and the first five trunk widths but not the tail, so a baby gets a big
  // head and a plump belly on the same curve.
  double k = c.baby ? 1.15 : 1.0;
  Col body = c.slot("body"), back = c.slot("back"), belly = c.slot("belly");
  // dorsal fin behind
  {
    std::vector<Node> fin = {{{0.6, 0.44}, 0.6}, {{0.74, 0.42}, 0}, {{0.78, 0.5}, 0}, {{0.72, 0.57}, 0}, {{0.6, 0.56}, 0.6}};
    json fj = {{"color", "fin"}, {"alpha", 0.85}};
    std::vector<std::pair<Pt, Pt>> rays;
    // The rays fan out: their roots span y from 0.45 to 0.56 and their tips from 0.43 to 0.57.
    for (int i = 0; i < 6; ++i) rays.push_back({{0.6, 0.45 + i * 0.022}, {0.76, 0.43 + i * 0.028}});
    fill_fin(c, fin, {0.6, 0.5}, {0.77, 0.5}, fj, rays);
  }
  Union u;
  // The animal stands upright with its head at the top and its snout to the left, and the last
  // points curl the tail in on itself. Spine and hw have twelve entries each, so a width stays
  // near its control point; add or remove them in pairs.
  std::vector<Pt> spine = {{0.5, 0.06}, {0.58, 0.17}, {0.55, 0.28}, {0.46, 0.42}, {0.5, 0.58}, {0.58, 0.7},
                           {0.56, 0.82}, {0.47, 0.9}, {0.39, 0.88}, {0.38, 0.81}, {0.44, 0.79}, {0.46, 0.84}};
  std::vector<double> hw = {0.07 * k, 0.075 * k, 0.1 * k, 0.14 * k, 0.12 * k, 0.08, 0.06, 0.045, 0.035, 0.028, 0.022, 0.015};
  u.parts.push_back(tube_nodes(spine, hw, 6));
  // the heart of the tail's coil is filled, so the curl reads as one rolled tail, not a notch
  u.parts.push_back(ellipse_nodes({0.425, 0.845}, 0.026, 0.024, 0));
  u.parts.push_back(ellipse_nodes({0.5, 0.12}, 0.1 * k, 0.085 * k, 0.25));
  // Shortens the snout for a baby: its centre line ends at x = 0.2 for an adult and 0.265 for a
  // baby. The mouth at the end of the function repeats this formula and has to change with it.
  double sl = c.baby ? 0.75 : 1.0;
  u.parts.push_back(tube_nodes({{0.46, 0.14}, {0.46 - 0.14 * sl, 0.17}, {0.46 - 0.26 * sl, 0.2}},
                               {0.038 * k, 0.03 * k, 0.036 * k}, 4));
  // coronet
  u.parts.push_back(tube_nodes({{0.56, 0.08}, {0.58, 0.02}, {0.6, -0.01}}, {0.035, 0.028, 0.02}, 3));
  union_outline(c, u);
  u.path(cr);
  // The gradient runs sideways because the body is upright: the belly colour lies on the snout
  // side and the back colour opposite.
  fill_linear(cr, {0.3, 0}, {0.75, 0}, {{0, belly}, {0.45, body}, {1, back}});
  cairo_save(cr);
  u.path(cr);
  cairo_clip(cr);
  // body rings
  std::vector<Pt> sp2 = smooth_polyline(spine, 6);
  // Starting at 6 and stopping one short of the end keeps both neighbours available for the
  // direction. Each ring reaches 0.16 to either side, more than the adult's widest half-width of
  // 0.14, and the clip trims the surplus.
  for (size_t i = 6; i + 1 < sp2.size(); i += 3) {
    Pt t = unit(sp2[i + 1] - sp2[i - 1]);
    Pt n{-t.y, t.x};
    Pt a = sp2[i] + n * 0.16, b2 = sp2[i] - n * 0.16;
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b2.x, b2.y);
  }
  // All rings are gathered in one path and stroked once, so the translucent lines do not darken
  // where they cross in a bend.
  stroke(c, alpha(shade(back, -0.5), 0.35), 2.0);
  Frame f;
  f.p = 1;
  f.ht = f.hb = 0.5;
  f.ta = f.ba = f.tb = f.bb = 0.01;
  draw_patterns(c, f, s.value("pattern", json::array()));
  soft_highlight(c, {0.44, 0.36}, 0.05, 0.12, 0.45, 0.3);
  soft_highlight(c, {0.46, 0.09}, 0.05, 0.03, 0.5, 0.3);
  if (c.gold) gold_shine(c, 0.2, 0, 0.8, 1);
  cairo_restore(cr);
  // little bumps along the back
  for (int i = 0; i < 7; ++i) {
    size_t j = 8 + i * 5;
    if (j + 1 >= sp2.size()) break;
    Pt t = unit(sp2[j + 1] - sp2[j - 1]);
    Pt n{t.y, -t.x};
    double h = 0.1;
    Pt p = sp2[j] - n * (h * (1.0 - i * 0.08));
    cairo_arc(cr, p.x, p.y, 0.012, 0, 2 * kPi);
    set_col(cr, shade(back, 0.1));
    cairo_fill_preserve(cr);
    stroke(c, c.ink, 1.6);
  }
  // pectoral fin
  {
    // Drawn after the clip is lifted and on top of the body, since this fin sits on the near side
    // and reaches beyond the outline.
    std::vector<Node> fin = {{{0.6, 0.2}, 0.6}, {{0.68, 0.17}, 0}, {{0.7, 0.24}, 0}, {{0.62, 0.25}, 0.6}};
    fill_fin(c, fin, {0.6, 0.22}, {0.7, 0.21}, json{{"alpha", 0.85}}, {});
  }
  const json& e = jo(s, "eye");
  draw_eye(c, {0.49, 0.115}, jn(e, "r", 0.038), e);
  // mouth at the tip of the snout
  cairo_move_to(cr, 0.46 - 0.26 * sl - 0.03, 0.2);
  cairo_line_to(cr, 0.46 - 0.26 * sl - 0.01, 0.205);
  stroke(c, c.ink, 2.0);
}

// ---------------------------------------------------------------- leafy sea dragon

void draw_seadragon(Ctx& c) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  double k = c.baby ? 1.2 : 1.0;
  Col body = c.slot("body"), back = c.slot("back"), belly = c.slot("belly"), leaf = c.slot("fin");
  std::vector<Pt> spine = {{0.14, 0.3}, {0.26, 0.27}, {0.4, 0.3}, {0.55, 0.36}, {0.7, 0.38}, {0.82, 0.42}, {0.92, 0.5},
                           {0.95, 0.6}, {0.9, 0.66}, {0.85, 0.62}};
  std::vector<double> hw = {0.035 * k, 0.045 * k, 0.06 * k, 0.055 * k, 0.04, 0.03, 0.022, 0.016, 0.012, 0.008};
  std::vector<Pt> sp2 = smooth_polyline(spine, 6);
  // leaves first, so their stems tuck under the body
  auto leafy = [&](Pt root, double ang, double L, int lobes) {
    Pt dir{std::cos(ang), std::sin(ang)}, n{-dir.y, dir.x};
    std::vector<Node> nn = {{root - n * (L * 0.08), 0.5}};
    for (int i = 0; i <= lobes * 2; ++i) {
      double t = double(i) / (lobes * 2);
      double a = -1.1 + 2.2 * t;
      double rr = (i % 2 == 0) ? L : L * 0.62;
      // The sideways factor 0.55 against 0.9 along the leaf makes it longer than wide, and the
      // shift of 0.25 L moves the fan away from the root so that a narrow stem is left.
      nn.push_back({root + dir * (std::cos(a) * rr * 0.9 + L * 0.25) + n * (std::sin(a) * rr * 0.55), i % 2 == 0 ? 0.2 : 0.6});
    }
    nn.push_back({root + n * (L * 0.08), 0.5});
    json fj = {{"color", "fin"}, {"alpha", 0.95}, {"rays", false}};
    std::vector<std::pair<Pt, Pt>> rays;
    for (int i = 0; i <= lobes; ++i) {
      // The same angles as the tips above, so one vein runs towards each tip. The fin's own rays
      // are switched off and these are stroked after the fill, which would otherwise cover them.
      double a = -1.1 + 2.2 * i / lobes;
      rays.push_back({root, root + dir * (std::cos(a) * L * 0.85 + L * 0.2) + n * (std::sin(a) * L * 0.5)});
    }
    fill_fin(c, nn, root, root + dir * L, fj, {});
    for (auto& [a, b] : rays) {
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
    }
    stroke(c, alpha(shade(leaf, -0.45), 0.5), 1.6);
  };
  double ls = c.baby ? 0.7 : 1.0;
  // t is the position along the smoothed spine from 0 to 1. ang is an absolute direction in
  // radians, not relative to the body; y grows downwards, so -1.5 points up and 1.6 points down.
  // len is the adult length, scaled by ls when drawn.
  struct L {
    double t, ang, len;
    int lobes;
  };
  std::vector<L> leaves = {{0.14, -2.0, 0.13, 3}, {0.3, -1.5, 0.2, 4}, {0.36, 1.6, 0.19, 4}, {0.48, -1.3, 0.17, 3},
                           {0.55, 1.3, 0.16, 3}, {0.66, -1.1, 0.13, 3},  {0.75, 0.9, 0.12, 3}, {0.85, -0.6, 0.09, 2}};
  for (auto& l : leaves) {
    size_t j = std::min(sp2.size() - 1, size_t(l.t * (sp2.size() - 1)));
    leafy(sp2[j], l.ang, l.len * ls, l.lobes);
  }
  Union u;
  u.parts.push_back(tube_nodes(spine, hw, 6));
  u.parts.push_back(ellipse_nodes({0.16, 0.29}, 0.055 * k, 0.045 * k, -0.15));
  double sl = c.baby ? 0.7 : 1.0;
  u.parts.push_back(tube_nodes({{0.13, 0.3}, {0.13 - 0.08 * sl, 0.32}, {0.13 - 0.15 * sl, 0.335}}, {0.02 * k, 0.016 * k, 0.02 * k}, 4));
  union_outline(c, u);
  u.path(cr);
  fill_linear(cr, {0, 0.22}, {0, 0.42}, {{0, back}, {0.5, body}, {1, belly}});
  cairo_save(cr);
  u.path(cr);
  cairo_clip(cr);
  Frame f;
  f.p = 1;
  f.ht = f.hb = 0.4;
  f.ta = f.ba = f.tb = f.bb = 0.01;
  draw_patterns(c, f, s.value("pattern", json::array()));
  // The ring lines reach 0.08 to each side, which exceeds the widest trunk half-width even for a
  // baby (0.06 * 1.2 = 0.072); the clip cuts them at the skin.
  for (size_t i = 4; i + 1 < sp2.size(); i += 3) {
    Pt t = unit(sp2[i + 1] - sp2[i - 1]);
    Pt n{-t.y, t.x};
    cairo_move_to(cr, (sp2[i] + n * 0.08).x, (sp2[i] + n * 0.08).y);
    cairo_line_to(cr, (sp2[i] - n * 0.08).x, (sp2[i] - n * 0.08).y);
  }
  stroke(c, alpha(shade(back, -0.4), 0.3), 1.8);
  soft_highlight(c, {0.35, 0.27}, 0.12, 0.02, 0.5, 0.1);
  if (c.gold) gold_shine(c, 0, 0.1, 1, 0.7);
  cairo_restore(cr);
  const json& e = jo(s, "eye");
  draw_eye(c, {0.16, 0.285}, jn(e, "r", 0.022), e);
}

// ---------------------------------------------------------------- snails

void draw_snail(Ctx& c) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  const json& b = jo(s, "body");
  Col foot = c.slot("body"), shell = c.slot("shell"), shell2 = c.slot("shell2");
  double R = jn(b, "shell", 0.3) * (c.baby ? 0.9 : 1.0);
  // soft body: foot, head and feelers
  Union u;
  u.parts.push_back(tube_nodes({{0.06, 0.8}, {0.3, 0.84}, {0.6, 0.86}, {0.86, 0.88}, {0.98, 0.9}},
                               {0.075, 0.08, 0.075, 0.05, 0.02}, 5));
  u.parts.push_back(ellipse_nodes({0.09, 0.76}, 0.075, 0.065, 0));
  double tl = jn(b, "feelers", 0.16) * (c.baby ? 0.8 : 1);
  // The feelers end at y = 0.73 - tl and 0.72 - 1.05 tl. The eyes further down are placed with the
  // same expressions, so change both together or the eyes come off the tips.
  u.parts.push_back(tube_nodes({{0.08, 0.73}, {0.03, 0.73 - tl * 0.5}, {-0.02, 0.73 - tl}}, {0.018, 0.013, 0.01}, 4));
  u.parts.push_back(tube_nodes({{0.12, 0.72}, {0.11, 0.72 - tl * 0.55}, {0.12, 0.72 - tl * 1.05}}, {0.018, 0.013, 0.01}, 4));
  if (jb(b, "siphon", false))
    u.parts.push_back(tube_nodes({{0.2, 0.72}, {0.16, 0.6}, {0.18, 0.5}}, {0.025, 0.022, 0.025}, 4));
  union_outline(c, u, 2.8);
  u.path(cr);
  fill_linear(cr, {0, 0.65}, {0, 0.95}, {{0, shade(foot, 0.15)}, {1, shade(foot, -0.15)}});
  cairo_save(cr);
  u.path(cr);
  cairo_clip(cr);
  // The soft body takes its marks from "foot_pattern", while "pattern" is kept for the shell and
  // is drawn later under the shell's own clip.
  Frame ff;
  ff.p = 1;
  ff.ht = ff.hb = 0.3;
  ff.ta = ff.ba = ff.tb = ff.bb = 0.01;
  draw_patterns(c, ff, s.value("foot_pattern", json::array()));
  soft_highlight(c, {0.1, 0.73}, 0.04, 0.025, 0.5);
  cairo_restore(cr);
  // eyes at the feeler tips
  for (Pt p : {Pt{-0.02, 0.73 - tl}, Pt{0.12, 0.72 - tl * 1.05}}) {
    cairo_arc(cr, p.x, p.y, 0.016, 0, 2 * kPi);
    set_col(cr, Col{0.08, 0.07, 0.1, 1});
    cairo_fill(cr);
    cairo_arc(cr, p.x - 0.005, p.y - 0.005, 0.006, 0, 2 * kPi);
    set_col(cr, Col{1, 1, 1, 1});
    cairo_fill(cr);
  }
  // shell: an outer whorl and a spiral towards the apex at the back
  Pt cen{0.52, 0.86 - R * 1.05};
  double tall = jn(b, "tall", 1.0);
  std::vector<Node> sh;
  for (int i = 0; i < 16; ++i) {
    double a = 2 * kPi * i / 16;
    // Varies the radius by 6 percent twice per turn, so the whorl is not a plain ellipse.
    double rr = R * (1.0 + 0.06 * std::sin(a * 2));
    Pt p{std::cos(a) * rr * 1.08, std::sin(a) * rr * tall};
    // Affects just the upper rear quarter, as y grows downwards. The bulge grows with tall; it
    // vanishes at 0.7 and turns into a slight dent below that.
    if (std::sin(a) < 0 && std::cos(a) > 0) p = p + Pt{R * 0.15 * std::cos(a), R * 0.12 * std::sin(a)} * (tall - 0.7);
    sh.push_back({cen + p});
  }
  spline_closed(cr, sh);
  // The last argument keeps the path for the fill that follows. The fill then covers the inner
  // half of this wide stroke.
  stroke(c, c.ink, 6.4, true);
  fill_radial(cr, cen + Pt{-R * 0.3, -R * 0.35}, 0, R * 1.3, {{0, shade(shell, 0.35)}, {0.6, shell}, {1, shade(shell, -0.3)}});
  cairo_save(cr);
  spline_closed(cr, sh);
  cairo_clip(cr);
  // spiral bands
  auto spiral = [&](double off, double turns) {
    std::vector<Node> n;
    for (int i = 0; i <= 60; ++i) {
      double t = double(i) / 60 * turns * 2 * kPi;
      double rr = R * 0.95 * std::exp(-0.28 * t / (2 * kPi) * 2.2) * (1 - off);
      Pt p = cen + Pt{R * 0.18, -R * 0.12} * (t / (turns * 2 * kPi)) + Pt{std::cos(-t + 2.4) * rr * 1.05, std::sin(-t + 2.4) * rr * tall};
      n.push_back({p});
    }
    spline_open(cr, n);
  };
  if (jb(b, "bands", true)) {
    spiral(0.2, 2.2);
    stroke(c, alpha(shell2, 0.85), 9);
    spiral(0.45, 2.0);
    stroke(c, alpha(shell2, 0.6), 5);
  }
  spiral(0.0, 2.6);
  stroke(c, alpha(c.ink, 0.7), 2.6);
  Frame fs;
  fs.p = 1;
  fs.ht = fs.hb = 0.5;
  fs.ta = fs.ba = fs.tb = fs.bb = 0.01;
  draw_patterns(c, fs, s.value("pattern", json::array()));
  soft_highlight(c, cen + Pt{-R * 0.4, -R * 0.45}, R * 0.35, R * 0.22, 0.65, -0.6);
  spline_closed(cr, sh);
  stroke(c, alpha(shade(shell, -0.6), 0.25), 14);
  if (c.gold) gold_shine(c, cen.x - R, cen.y - R, cen.x + R, cen.y + R);
  cairo_restore(cr);
  spline_closed(cr, sh);
  stroke(c, c.ink, 3.2);
}

// ---------------------------------------------------------------- sea slug (nudibranch)

void draw_slug(Ctx& c) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  // The slug's outline comes from a fish-style frame, so points on it are given as f.at(u, v),
  // with negative v towards the top edge. make_frame is told about the baby form; the plume and
  // feelers scale themselves.
  Frame f = make_frame(jo(s, "body"), c.baby);
  Col accent = c.slot("accent"), accent2 = c.slot("accent2");
  // gill plume at the back and feelers at the front, behind the mantle
  {
    Pt o = f.at(jn(jo(s, "body"), "gill_u", 0.8), -0.75);
    double L = 0.11 * (c.baby ? 0.7 : 1);
    for (int i = 0; i < 7; ++i) {
      // Seven stems spread from -0.9 to 0.9 radians around straight up, in steps of 0.3.
      double a = -kPi / 2 - 0.9 + i * 0.3;
      Pt e = o + Pt{std::cos(a), std::sin(a)} * L;
      std::vector<Pt> st = {o, lerp(o, e, 0.5) + Pt{0.004, 0}, e};
      line(c, st, accent2, 5.0);
      for (int j = 1; j <= 3; ++j) {
        // Side barbs at 0.5, 0.7 and 0.9 of the stem, a pair at each place, slanted towards the
        // tip by the added step along the stem.
        Pt q = lerp(o, e, 0.3 + 0.2 * j);
        Pt n{-std::sin(a), std::cos(a)};
        line(c, {q, q + n * 0.018 + Pt{std::cos(a), std::sin(a)} * 0.012}, accent2, 2.6, false);
        line(c, {q, q - n * 0.018 + Pt{std::cos(a), std::sin(a)} * 0.012}, accent2, 2.6, false);
      }
    }
    for (int k = 0; k < 2; ++k) {
      Pt r0 = f.at(0.1 + k * 0.05, -0.7);
      double rl = 0.085 * (c.baby ? 0.8 : 1);
      Pt r1 = r0 + Pt{-0.03 - k * 0.01, -rl};
      // The half-width grows again at the tip, from 0.014 to 0.018, which gives the feeler a club
      // shape. The rings below sit on that upper part, at 0.6, 0.75 and 0.9 of its length.
      spline_closed(cr, tube_nodes({r0, lerp(r0, r1, 0.5), r1}, {0.016, 0.014, 0.018}, 4));
      set_col(cr, accent2);
      cairo_fill_preserve(cr);
      stroke(c, c.ink, 2.2);
      for (int j = 1; j <= 3; ++j) {
        Pt q = lerp(r0, r1, 0.45 + 0.15 * j);
        cairo_move_to(cr, q.x - 0.014, q.y + 0.003);
        cairo_line_to(cr, q.x + 0.014, q.y - 0.003);
      }
      stroke(c, alpha(c.ink, 0.5), 1.6);
    }
    // oral tentacle
    Pt t0 = f.at(0.01, 0.3);
    line(c, {t0, t0 + Pt{-0.035, 0.02}, t0 + Pt{-0.05, 0.045}}, c.slot("body"), 4.0);
  }
  // Samples the upper and lower edge at 21 places to find the real height of the body, so the
  // colour gradient and the gold shine span it exactly. The starting values are reversed so that
  // the first samples replace them.
  double ymin = 1, ymax = -1;
  for (int i = 0; i <= 20; ++i) {
    ymin = std::min(ymin, f.top(i / 20.0).y);
    ymax = std::max(ymax, f.bot(i / 20.0).y);
  }
  body_path(cr, f, true);
  fill_linear(cr, {0, ymin}, {0, ymax}, {{0, c.slot("back")}, {0.5, c.slot("body")}, {1, c.slot("belly")}});
  cairo_save(cr);
  body_path(cr, f, true);
  cairo_clip(cr);
  draw_patterns(c, f, s.value("pattern", json::array()));
  // bright rim of the mantle
  body_path(cr, f, true);
  // The clip halves this stroke, so the default of 9 shows as a rim of 4.5 inside the edge. It
  // follows the pattern, so the marks do not run over it, and precedes the shading, which tints it
  // too.
  stroke(c, accent, jn(jo(s, "body"), "rim", 9));
  body_shading(c, f);
  if (c.gold) gold_shine(c, 0, ymin, 1, ymax);
  cairo_restore(cr);
  body_path(cr, f, false);
  stroke(c, c.ink, 3.2);
}

// ---------------------------------------------------------------- shrimp, crayfish, mantis shrimp, isopod

void draw_crustacean(Ctx& c) {
  cairo_t* cr = c.cr;
  const json& s = *c.sp;
  const json& b = jo(s, "body");
  const std::string type = js(b, "type", "shrimp");
  // A type that matches none of these three gets the shrimp proportions, as every default below
  // falls through to that case.
  const bool iso = type == "isopod", cray = type == "crayfish", mantis = type == "mantis";
  Col body = c.slot("body"), back = c.slot("back"), belly = c.slot("belly"), acc = c.slot("accent"),
      leg = c.slot("fin");
  double k = c.baby ? 1.12 : 1.0;
  double curve = jn(b, "curve", iso ? 0.0 : (cray ? 0.04 : 0.14));
  int nseg = static_cast<int>(jn(b, "segs", iso ? 8 : 6));
  double cx0 = jn(b, "carapace", iso ? 0.16 : (mantis ? 0.26 : 0.4));  // end of the head shield
  double H = jn(b, "h", iso ? 0.17 : 0.11) * k;
  // Centre line from head at x = 0 to tail at x = 1. The cube keeps the front almost straight and
  // bends the rear down: with curve 0.14 the drop is about 0.02 at x = 0.5 and 0.18 at x = 1.
  auto cl = [&](double x) { return Pt{x, curve * x * x * x * 1.3 + (iso ? -0.0 : 0)}; };
  // Half the body height at x. The isopod follows a flattened sine arch, clamped because a
  // negative base with a fractional exponent gives NaN. The others reach full H at 0.6 of the
  // shield, hold it to cx0 and then fall linearly to half at the tail, so cx0 must lie strictly
  // between 0 and 1.
  auto hgt = [&](double x) {
    if (iso) return H * std::pow(std::sin(kPi * std::clamp(0.06 + x * 0.9, 0.0, 1.0)), 0.45);
    return H * (x < cx0 ? std::pow(std::sin(kPi / 2 * std::min(1.0, x / (cx0 * 0.6))), 0.6) : 1.0 - 0.5 * (x - cx0) / (1 - cx0));
  };
  double lsc = c.baby ? 0.75 : 1.0;
  // antennae
  {
    double al = jn(b, "antennae", iso ? 0.16 : 0.6) * lsc;
    Pt o = cl(0.03) + Pt{0, -hgt(0.03) * 0.2};
    for (int i = 0; i < 2; ++i) {
      double dy = i == 0 ? -1 : 0.5;
      std::vector<Pt> pts = {o, o + Pt{-al * 0.2, dy * al * 0.12}, o + Pt{-al * 0.22, dy * al * 0.35 - 0.1 * al},
                             o + Pt{al * 0.2, dy * al * 0.3 - al * 0.5}};
      if (iso) pts = {o, o + Pt{-al * 0.5, dy * al * 0.2 + al * 0.1}, o + Pt{-al * 0.8, dy * al * 0.15 + al * 0.45}};
      line(c, pts, leg, 2.2);
    }
  }
  // legs under the body
  {
    int n = iso ? 7 : 5;
    for (int i = 0; i < n; ++i) {
      // The isopod's seven legs are spaced evenly from 0.16 to 0.76. The others have five, from
      // 0.12 to cx0 + 0.02, so they stay under the head shield. All start inside the body, which
      // is painted over their tops later.
      double x = iso ? 0.16 + 0.1 * i : 0.12 + (cx0 - 0.1) * i / (n - 1.0);
      Pt o = cl(x) + Pt{0, hgt(x) * 0.6};
      double L = (iso ? 0.09 : 0.12) * lsc;
      line(c, {o, o + Pt{-L * 0.2, L * 0.55}, o + Pt{L * 0.1, L * 1.05}}, leg, iso ? 4.0 : 3.0);
    }
    if (!iso)
      for (int i = 0; i < 4; ++i) {
        double x = cx0 + 0.06 + 0.11 * i;
        Pt o = cl(x) + Pt{0, hgt(x) * 0.7};
        line(c, {o, o + Pt{0.01, 0.035 * lsc}}, leg, 4.0);
      }
  }
  // claws of crayfish
  // the far claw is held up and open, the near one low and forward, so both read
  auto claw = [&](Pt o, double sz, bool nearside) {
    Col cc = nearside ? body : shade(body, -0.15);
    cairo_save(cr);
    cairo_translate(cr, o.x, o.y);
    cairo_rotate(cr, nearside ? -0.12 : 0.55);
    cairo_translate(cr, -o.x, -o.y);
    std::vector<Pt> arm = {o, o + Pt{-sz * 0.35, sz * 0.25}, o + Pt{-sz * 0.75, sz * 0.05}};
    spline_closed(cr, tube_nodes(arm, {sz * 0.09, sz * 0.1, sz * 0.11}, 4));
    set_col(cr, cc);
    cairo_fill_preserve(cr);
    stroke(c, c.ink, 2.4);
    // The wrist, equal to the arm's last point. Both fingers are laid out from here, the lower one
    // painted first so that the upper one overlaps it at the joint.
    Pt h = o + Pt{-sz * 0.75, sz * 0.05};
    std::vector<Node> up = {{h + Pt{0.02, -sz * 0.12}, 0}, {h + Pt{-sz * 0.35, -sz * 0.2}, 0}, {h + Pt{-sz * 0.75, -sz * 0.1}, 0.9},
                            {h + Pt{-sz * 0.4, -sz * 0.02}, 0}, {h + Pt{0.0, sz * 0.04}, 0}};
    std::vector<Node> lo = {{h + Pt{-0.01, sz * 0.02}, 0}, {h + Pt{-sz * 0.35, sz * 0.04}, 0}, {h + Pt{-sz * 0.62, sz * 0.1}, 0.9},
                            {h + Pt{-sz * 0.3, sz * 0.14}, 0}, {h + Pt{0.0, sz * 0.12}, 0}};
    part(c, lo, cc);
    spline_closed(cr, up);
    fill_linear(cr, h + Pt{0, -sz * 0.2}, h + Pt{0, sz * 0.05}, {{0, shade(cc, 0.1)}, {1, shade(cc, -0.1)}}, true);
    stroke(c, c.ink, 2.4);
    soft_highlight(c, h + Pt{-sz * 0.3, -sz * 0.12}, sz * 0.15, sz * 0.04, 0.6);
    cairo_restore(cr);
  };
  // The far claw is drawn before the body so that the body hides its shoulder; the near one comes
  // at the very end, on top of everything.
  if (cray) claw(cl(0.1) + Pt{0, hgt(0.1) * 0.1}, 0.42 * lsc, false);
  // tail fan
  if (!iso) {
    Pt o = cl(1.0);
    // Direction of the last stretch of the centre line, so the fan continues the bend of the tail.
    // Five blades open around it in steps of 0.32 radians; 1.57 is a quarter turn, used to give
    // each blade its width.
    Pt t = unit(cl(1.0) - cl(0.95));
    double L = 0.14 * lsc;
    for (int i = -2; i <= 2; ++i) {
      Pt d = rot(t, i * 0.32);
      std::vector<Node> bl = {{o + rot(d, 1.57) * 0.012, 0.5}, {o + d * (L * 0.6) + rot(d, 1.57) * (L * 0.18), 0},
                              {o + d * L, 0.2}, {o + d * (L * 0.6) - rot(d, 1.57) * (L * 0.18), 0}, {o - rot(d, 1.57) * 0.012, 0.5}};
      json fj = {{"color", mantis ? "accent" : "fin"}, {"alpha", 0.95}};
      fill_fin(c, bl, o, o + d * L, fj, {});
    }
  }
  // body segments from tail to head
  std::vector<std::vector<Node>> segs;
  std::vector<double> xs;
  for (int i = 0; i < nseg; ++i) xs.push_back(cx0 + (1.0 - cx0) * i / nseg);
  // The isopod has fixed plate positions that replace the computed ones, so "segs" does not alter
  // it.
  if (iso) xs = {0.16, 0.27, 0.37, 0.47, 0.57, 0.67, 0.77, 0.86};
  // Working from tail to head lets each plate overlap the one behind it. A plate runs 0.025 past
  // the start of the next: with cx0 = 0.4 and six segments the first spans 0.4 to 0.525. The min
  // calls below hold the end at the tail tip.
  for (int i = int(xs.size()) - 1; i >= 0; --i) {
    double x0 = xs[i], x1 = (i + 1 < int(xs.size())) ? xs[i + 1] + 0.025 : 1.0;
    if (iso && i == int(xs.size()) - 1) x1 = 1.0;
    double h0 = hgt(x0), h1 = hgt(std::min(1.0, x1));
    Pt a = cl(x0), bb = cl(std::min(1.0, x1));
    std::vector<Node> n = {{a + Pt{0, -h0}, 0.3},  {lerp(a, bb, 0.5) + Pt{0, -(h0 + h1) / 2 - 0.012}, 0}, {bb + Pt{0, -h1}, 0.3},
                           {bb + Pt{0.01, 0}, 0}, {bb + Pt{0, h1 * 0.7}, 0.3}, {a + Pt{0, h0 * 0.75}, 0.3}};
    segs.push_back(n);
  }
  for (auto& n : segs) {
    spline_closed(cr, n);
    // Relies on the node order above: n[1] is the top middle and n[4] the lower rear corner. Keep
    // these places if nodes are added, since the mantis spot uses n[1] as well.
    Pt top = n[1].p, bot = n[4].p;
    fill_linear(cr, top, bot, {{0, back}, {0.45, body}, {1, belly}}, true);
    stroke(c, c.ink, 2.6);
    cairo_save(cr);
    spline_closed(cr, n);
    cairo_clip(cr);
    soft_highlight(c, top + Pt{0, 0.02}, 0.05, 0.015, 0.5);
    if (mantis) {
      cairo_arc(cr, n[1].p.x, n[1].p.y + 0.04, 0.012, 0, 2 * kPi);
      set_col(cr, acc);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  // head shield
  if (!iso) {
    // The shield reaches 0.03 past cx0 and is painted after the segments, so it covers the front
    // edge of the first one.
    Pt a = cl(0.02), bb = cl(cx0 + 0.03);
    double h = hgt(cx0);
    std::vector<Node> n = {{a + Pt{-0.005, -h * 0.1}, 0.2},
                           {a + Pt{0.05, -h * 0.8}, 0},
                           {lerp(a, bb, 0.55) + Pt{0, -h * 1.08}, 0},
                           {bb + Pt{0, -h}, 0.4},
                           {bb + Pt{0.01, h * 0.2}, 0},
                           {bb + Pt{0, h * 0.75}, 0.4},
                           {lerp(a, bb, 0.4) + Pt{0, h * 0.8}, 0},
                           {a + Pt{0.02, h * 0.4}, 0}};
    // Adds the pointed spike at the front of the head, which the mantis lacks. It goes in as the
    // second node to keep the outline in order around the head.
    if (!mantis) n.insert(n.begin() + 1, Node{a + Pt{-0.09 * lsc, -h * 0.45}, 0.9});
    spline_closed(cr, n);
    fill_linear(cr, bb + Pt{0, -h}, bb + Pt{0, h}, {{0, back}, {0.45, body}, {1, belly}}, true);
    stroke(c, c.ink, 2.8);
    cairo_save(cr);
    spline_closed(cr, n);
    cairo_clip(cr);
    draw_patterns(c, Frame{}, s.value("pattern", json::array()));
    soft_highlight(c, lerp(a, bb, 0.5) + Pt{0, -h * 0.6}, (cx0) * 0.35, h * 0.25, c.gold ? 0.65 : 0.5);
    if (c.gold) gold_shine(c, a.x, a.y - h, bb.x, bb.y + h);
    cairo_restore(cr);
  } else {
    // The isopod's small head plate ends at x = 0.2, overlapping the first segment that begins at
    // 0.16.
    Pt a = cl(0.0), bb = cl(0.2);
    double h = hgt(0.12);
    std::vector<Node> n = {{a + Pt{0, -h * 0.3}, 0}, {a + Pt{0.06, -h * 0.9}, 0}, {bb + Pt{0, -h * 0.95}, 0.3},
                           {bb + Pt{0, h * 0.7}, 0.3}, {a + Pt{0.02, h * 0.5}, 0}};
    spline_closed(cr, n);
    fill_linear(cr, bb + Pt{0, -h}, bb + Pt{0, h}, {{0, back}, {0.45, body}, {1, belly}}, true);
    stroke(c, c.ink, 2.8);
  }
  if (mantis) {
    // folded striking claws under the head
    Pt o = cl(0.12) + Pt{0, hgt(0.12) * 0.55};
    double L = 0.16 * lsc;
    std::vector<Node> arm = {{o + Pt{0.02, -0.01}, 0.4}, {o + Pt{-L * 0.3, L * 0.35}, 0.3}, {o + Pt{-L * 0.55, L * 0.25}, 0.7},
                             {o + Pt{-L * 0.3, L * 0.15}, 0}, {o + Pt{0.02, 0.02}, 0.4}};
    part(c, arm, acc);
    // stalked eyes on top
    for (int i = 0; i < 2; ++i) {
      Pt st = cl(0.05 + i * 0.02) + Pt{0, -hgt(0.05) * 0.7};
      Pt ey = st + Pt{-0.02 + i * 0.03, -0.06 * lsc};
      line(c, {st, ey}, body, 5.0);
      ellipse_path(cr, ey, 0.026 * k, 0.02 * k, 0.3);
      // The dark stop at 0.5 sits between iris tones at 0.45 and 0.55, which paints a thin
      // horizontal band across the eye in place of a round pupil.
      fill_linear(cr, ey + Pt{0, -0.02}, ey + Pt{0, 0.02}, {{0, c.slot("iris")}, {0.45, shade(c.slot("iris"), -0.3)}, {0.5, Col{0.1, 0.1, 0.1, 1}}, {0.55, shade(c.slot("iris"), -0.3)}, {1, c.slot("iris")}}, true);
      stroke(c, c.ink, 2.2);
    }
  } else {
    Pt ep = iso ? cl(0.08) + Pt{0, -hgt(0.08) * 0.25} : cl(0.045) + Pt{-0.005, -hgt(0.05) * 0.55};
    double er = jn(jo(s, "eye"), "r", iso ? 0.035 : 0.03);
    if (!iso) line(c, {ep + Pt{0.03, 0.015}, ep}, body, 6.0);
    // Works on a copy, so the default style can be filled in without altering the species data. A
    // style given there is kept.
    json e = jo(s, "eye");
    if (!e.contains("style")) e["style"] = "bead";
    draw_eye(c, ep, er, e);
  }
  if (cray) claw(cl(0.12) + Pt{0, hgt(0.12) * 0.35}, 0.46 * lsc, true);
}

}  // namespace fishart
