// Bony fish, sharks, eels and amphibians: one body built from a centre line and two height
// profiles, with fins, tail, patterns and head features attached to it.
#include <functional>

#include "art.hpp"
#include "frame.hpp"

namespace fishart {

// ---------------------------------------------------------------- frame

double Frame::prof(double u, double a, double b) {
  if (u <= 0 || u >= 1) return 0;
  double pk = a / (a + b);
  double norm = std::pow(pk, a) * std::pow(1 - pk, b);
  return std::pow(u, a) * std::pow(1 - u, b) / norm;
}

double Frame::bumps(double u) const {
  if (lumpy <= 0 || u < 0.04 || u > 0.92) return 1.0;
  return 1.0 + lumpy * std::pow(std::fabs(std::sin(u * lumps * kPi)), 3.0);
}

double Frame::th(double u) const {
  u = std::clamp(u, 0.0, 1.0);
  double h = ht * prof(u, ta, tb) + ped * u * u * u;
  h += hump * std::exp(-std::pow((u - 0.14) / 0.1, 2));
  return h * bumps(u);
}
double Frame::bh(double u) const {
  u = std::clamp(u, 0.0, 1.0);
  double h = hb * prof(u, ba, bb) + ped * u * u * u;
  return h * bumps(u + 0.5 / std::max(1.0, lumps));
}
Pt Frame::c(double u) const {
  double y = arch * std::sin(kPi * std::clamp(u, 0.0, 1.0)) + nosev * std::pow(1 - std::clamp(u, 0.0, 1.0), 4) +
             wave * std::sin(2 * kPi * waves * u + phase) * (0.35 + 0.65 * u);
  return {u * p, y};
}
Pt Frame::n(double u) const {
  Pt d = c(u + 0.002) - c(u - 0.002);
  d = unit(d);
  return {d.y, -d.x};
}
Pt Frame::top(double u) const { return c(u) + n(u) * th(u); }
Pt Frame::bot(double u) const { return c(u) - n(u) * bh(u); }
Pt Frame::at(double u, double v) const {
  return v < 0 ? c(u) + n(u) * (-v * th(u)) : c(u) - n(u) * (v * bh(u));
}

Frame make_frame(const json& b, bool baby) {
  Frame f;
  f.p = jn(b, "p", 0.78);
  f.ht = jn(b, "ht", 0.15);
  f.hb = jn(b, "hb", 0.13);
  f.ta = jn(b, "at", 0.55);
  f.tb = jn(b, "bt", 0.95);
  f.ba = jn(b, "ab", 0.6);
  f.bb = jn(b, "bb", 0.95);
  f.ped = jn(b, "ped", 0.035);
  f.wave = jn(b, "wave", 0);
  f.waves = jn(b, "waves", 1.2);
  f.phase = jn(b, "phase", 0);
  f.arch = jn(b, "arch", 0);
  f.nosev = jn(b, "nosev", 0);
  f.lumpy = jn(b, "lumpy", 0);
  f.lumps = jn(b, "lumps", 9);
  f.hump = jn(b, "hump", 0);
  if (baby) {
    double k = jn(b, "baby_round", 1.22);
    f.ht *= k;
    f.hb *= k;
    f.ta *= 0.8;
    f.ba *= 0.8;
    f.wave *= 0.6;
    f.hump *= 0.5;
    f.ped *= 1.1;
  }
  return f;
}

void body_path(cairo_t* cr, const Frame& f, bool closed) {
  std::vector<Node> nodes;
  const int N = 40;
  for (int i = N; i >= 1; --i) {
    double u = std::pow(double(i) / N, 1.35);
    nodes.push_back({f.top(u), i == N ? 1.0 : 0.0});
  }
  nodes.push_back({f.c(0), 0.15});
  for (int i = 1; i <= N; ++i) {
    double u = std::pow(double(i) / N, 1.35);
    nodes.push_back({f.bot(u), i == N ? 1.0 : 0.0});
  }
  if (closed)
    spline_closed(cr, nodes);
  else
    spline_open(cr, nodes);
}

// ---------------------------------------------------------------- fins

static double fin_shape(const std::string& s, double v, double pk) {
  if (s == "round") return std::pow(std::sin(kPi * v), 0.6);
  if (s == "tri") return v < pk ? std::pow(v / pk, 0.8) : std::pow((1 - v) / (1 - pk), 1.25);
  if (s == "sail") return v < pk ? std::pow(v / pk, 0.45) : std::pow((1 - v) / (1 - pk), 0.7);
  if (s == "fold") return std::pow(std::min({1.0, v / 0.12, (1 - v) / 0.03 + 0.55}), 0.6);
  if (s == "long") return std::pow(std::sin(kPi * std::pow(v, 0.7)), 0.5) * (0.55 + 0.45 * v);
  if (s == "low") return std::pow(std::sin(kPi * v), 0.35);
  if (s == "filament") return v < pk ? std::pow(v / pk, 2.0) : std::pow((1 - v) / (1 - pk), 0.4) * (v < pk + 0.02 ? 1 : 0.35 + 0.65 * std::pow((1 - v) / (1 - pk), 3));
  return std::pow(std::sin(kPi * v), 0.6);
}

void fill_fin(const Ctx& c, const std::vector<Node>& nodes, Pt base, Pt tip, const json& fj,
              const std::vector<std::pair<Pt, Pt>>& rays) {
  cairo_t* cr = c.cr;
  Col fin = c.col(fj.value("color", json("fin")), "fin");
  double a = jn(fj, "alpha", 0.93);
  Col root = mix(c.slot("body"), fin, 0.55);
  Col outer = fj.contains("edge") ? c.col(fj["edge"], "fin") : shade(fin, 0.22);
  spline_closed(cr, nodes);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  if (fj.contains("edge"))
    fill_linear(cr, base, tip,
                {{0, alpha(root, a)}, {0.4, alpha(fin, a)}, {0.6, alpha(fin, a * 0.95)}, {0.76, alpha(outer, a * 0.97)},
                 {1, alpha(outer, a * 0.97)}},
                true);
  else
    fill_linear(cr, base, tip, {{0, alpha(root, a)}, {0.55, alpha(fin, a)}, {1, alpha(outer, a * 0.95)}}, true);
  if (jb(fj, "rays", true)) {
    Col rc = alpha(shade(fin, -0.45), 0.32);
    for (auto& [p0, p1] : rays) {
      cairo_move_to(cr, p0.x, p0.y);
      cairo_line_to(cr, p1.x, p1.y);
    }
    stroke(c, rc, 1.3);
  }
  if (fj.contains("spots")) {
    Rng r(c.seed ^ 0x5151);
    Col sc = c.col(fj["spots"], "accent");
    double x0, y0, x1, y1;
    spline_closed(cr, nodes);
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    double rad = jn(fj, "spot_r", 0.008);
    for (int i = 0; i < jn(fj, "spot_n", 14); ++i) {
      double x = r.range(x0, x1), y = r.range(y0, y1);
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, rad * r.range(0.7, 1.2), 0, 2 * kPi);
    }
    set_col(cr, sc);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  spline_closed(cr, nodes);
  stroke(c, c.ink, 2.2);
}

void draw_edge_fin(const Ctx& c, const Frame& f, const json& fj, bool top) {
  double u0 = jn(fj, "u0", 0.35), u1 = jn(fj, "u1", 0.65), h = jn(fj, "h", 0.1);
  double sweep = jn(fj, "sweep", 0.5), pk = jn(fj, "pk", 0.35);
  if (c.baby) h *= jn(fj, "baby", 0.7);
  const std::string shape = js(fj, "shape", "round");
  int spines = static_cast<int>(jn(fj, "spines", shape == "spiny" ? 9 : 0));
  std::string env = shape == "spiny" ? js(fj, "env", "round") : shape;
  const int M = spines > 0 ? spines * 4 : 28;
  std::vector<Node> outer, base;
  std::vector<std::pair<Pt, Pt>> rays;
  Pt tip{0, 0};
  double best = -1;
  for (int i = 0; i <= M; ++i) {
    double v = double(i) / M;
    double u = u0 + (u1 - u0) * v;
    Pt b = top ? f.top(u) : f.bot(u);
    Pt d = unit((top ? f.top(u + 0.004) : f.bot(u + 0.004)) - (top ? f.top(u - 0.004) : f.bot(u - 0.004)));
    Pt nout = top ? Pt{d.y, -d.x} : Pt{-d.y, d.x};
    double g = fin_shape(env, v, pk);
    double sharp = 0;
    if (spines > 0) {
      int k = i % 4;
      double m = (k == 0) ? 1.0 : (k == 2 ? 0.62 : 0.8);
      g *= m;
      sharp = (k == 0) ? 0.9 : 0;
    }
    double hh = h * g;
    Pt o = b + nout * hh + d * (sweep * hh);
    outer.push_back({o, sharp});
    base.push_back({b - nout * 0.012, 0});
    if (hh > best) best = hh, tip = o;
    if (i % (spines > 0 ? 4 : 3) == 0 && i > 0 && i < M) rays.push_back({b - nout * 0.005, lerp(b, o, 0.97)});
  }
  std::vector<Node> nodes = outer;
  nodes.front().sharp = 0.7;
  nodes.back().sharp = 0.7;
  for (size_t i = base.size(); i-- > 0;) nodes.push_back({base[i].p, 0.8});
  Pt bm = top ? f.top((u0 + u1) / 2) : f.bot((u0 + u1) / 2);
  fill_fin(c, nodes, bm, tip, fj, rays);
}

// Tail, in a frame at the end of the body: x backwards along the body, y downwards.
void draw_tail(const Ctx& c, const Frame& f, const json& tj) {
  const std::string s = js(tj, "shape", "fork");
  if (s == "none" || s == "point") return;
  double L = jn(tj, "len", 0.22), H = jn(tj, "spread", 0.16), notch = jn(tj, "notch", 0.5);
  double droop = jn(tj, "droop", 0);
  if (c.baby) {
    L *= jn(tj, "baby", 0.8);
    H *= jn(tj, "baby", 0.8);
  }
  double r = f.ped * 1.05;
  double back = 0.035;
  struct Q {
    double x, y, s;
  };
  std::vector<Q> q;
  if (s == "fork") {
    q = {{-back, -r, 0.8}, {L * 0.5, -H * 0.62, 0}, {L, -H, 0.85}, {L * (notch + (1 - notch) * 0.35), -H * 0.28, 0},
         {L * notch, 0, 0.6}, {L * (notch + (1 - notch) * 0.35), H * 0.28, 0}, {L, H, 0.85}, {L * 0.5, H * 0.62, 0},
         {-back, r, 0.8}};
  } else if (s == "lyre") {
    q = {{-back, -r, 0.8}, {L * 0.45, -H * 0.55, 0}, {L * 1.25, -H * 1.15, 0.95}, {L * 0.8, -H * 0.45, 0},
         {L * notch, 0, 0.4}, {L * 0.8, H * 0.45, 0}, {L * 1.25, H * 1.15, 0.95}, {L * 0.45, H * 0.55, 0},
         {-back, r, 0.8}};
  } else if (s == "lunate") {
    q = {{-back, -r, 0.8}, {L * 0.45, -H * 0.45, 0}, {L, -H, 0.95}, {L * 0.62, -H * 0.38, 0}, {L * 0.42, 0, 0.3},
         {L * 0.62, H * 0.38, 0}, {L, H, 0.95}, {L * 0.45, H * 0.45, 0}, {-back, r, 0.8}};
  } else if (s == "round") {
    q = {{-back, -r, 0.8}, {L * 0.45, -H * 0.85, 0}, {L * 0.88, -H * 0.62, 0}, {L, 0, 0}, {L * 0.88, H * 0.62, 0},
         {L * 0.45, H * 0.85, 0}, {-back, r, 0.8}};
  } else if (s == "square") {
    q = {{-back, -r, 0.8}, {L * 0.55, -H * 0.82, 0}, {L, -H, 0.5}, {L * 0.96, 0, 0}, {L, H, 0.5}, {L * 0.55, H * 0.82, 0},
         {-back, r, 0.8}};
  } else if (s == "fan") {
    q = {{-back, -r, 0.8}, {L * 0.35, -H * 0.7, 0}, {L * 0.8, -H * 1.0, 0}, {L * 1.05, -H * 0.6, 0},
         {L * 1.12, 0, 0}, {L * 1.05, H * 0.62, 0}, {L * 0.8, H * 1.02, 0}, {L * 0.35, H * 0.72, 0}, {-back, r, 0.8}};
  } else if (s == "delta") {
    q = {{-back, -r, 0.8}, {L * 0.6, -H * 0.75, 0}, {L, -H, 0.35}, {L * 1.05, -H * 0.3, 0}, {L * 1.04, H * 0.3, 0},
         {L, H, 0.35}, {L * 0.6, H * 0.75, 0}, {-back, r, 0.8}};
  } else if (s == "sword") {
    q = {{-back, -r, 0.8}, {L * 0.55, -H * 0.55, 0}, {L * 0.75, -H * 0.52, 0}, {L * 0.9, -H * 0.2, 0},
         {L * 0.95, 0, 0}, {L * 1.0, H * 0.25, 0}, {L * 1.9, H * 0.85, 0.9}, {L * 1.05, H * 0.8, 0}, {L * 0.45, H * 0.7, 0},
         {-back, r, 0.8}};
  } else if (s == "double") {
    q = {{-back, -r, 0.8}, {L * 0.45, -H * 0.95, 0}, {L * 0.95, -H * 1.0, 0.2}, {L * 1.12, -H * 0.45, 0.2},
         {L * 0.78, -H * 0.02, 0.5}, {L * 1.12, H * 0.5, 0.2}, {L * 0.95, H * 1.05, 0.2}, {L * 0.45, H * 0.98, 0},
         {-back, r, 0.8}};
  } else if (s == "shark") {
    q = {{-back, -r, 0.8}, {L * 0.5, -H * 0.62, 0}, {L, -H, 0.9}, {L * 0.86, -H * 0.62, 0}, {L * 0.62, -H * 0.12, 0},
         {L * 0.38, H * 0.12, 0.7}, {L * 0.5, H * 0.52, 0.85}, {L * 0.2, H * 0.42, 0}, {-back, r, 0.8}};
  } else if (s == "thresher") {
    q = {{-back, -r, 0.8}, {L * 0.6, -H * 0.5, 0}, {L * 1.6, -H * 1.25, 0}, {L * 2.4, -H * 1.55, 0.95},
         {L * 1.5, -H * 1.0, 0}, {L * 0.7, -H * 0.2, 0}, {L * 0.32, H * 0.12, 0.7}, {L * 0.42, H * 0.5, 0.85},
         {L * 0.15, H * 0.42, 0}, {-back, r, 0.8}};
  } else if (s == "fluke") {
    q = {{-back, -r, 0.8}, {L * 0.55, -H * 0.35, 0}, {L * 1.0, -H * 0.55, 0.85}, {L * 0.85, -H * 0.05, 0},
         {L * 1.0, H * 0.3, 0.85}, {L * 0.55, H * 0.25, 0}, {-back, r, 0.8}};
  } else if (s == "tri") {
    q = {{-back, -r, 0.8}, {L * 0.55, -H, 0.2}, {L * 0.75, -H * 0.3, 0.2}, {L * 1.08, -H * 0.18, 0}, {L * 1.12, 0, 0},
         {L * 1.08, H * 0.18, 0}, {L * 0.75, H * 0.3, 0.2}, {L * 0.55, H, 0.2}, {-back, r, 0.8}};
  } else if (s == "clavus") {
    q = {{-back, -r, 0.8}, {L * 0.5, -H * 0.95, 0}, {L * 0.9, -H * 0.6, 0}, {L * 0.75, -H * 0.3, 0},
         {L * 1.0, 0, 0}, {L * 0.75, H * 0.3, 0}, {L * 0.9, H * 0.6, 0}, {L * 0.5, H * 0.95, 0}, {-back, r, 0.8}};
  } else {
    q = {{-back, -r, 0.8}, {L, -H, 0.5}, {L, H, 0.5}, {-back, r, 0.8}};
  }
  Pt o = f.c(1.0), t = unit(f.c(1.0) - f.c(0.985));
  double tilt = jn(tj, "tilt", 0) * kPi / 180;
  t = rot(t, tilt);
  Pt nd{-t.y, t.x};  // "down" in the tail's frame
  auto P = [&](double x, double y) { return o + t * x + nd * (y + droop * x * x / std::max(L, 1e-6)); };
  std::vector<Node> nodes;
  std::vector<std::pair<Pt, Pt>> rays;
  for (auto& k : q) nodes.push_back({P(k.x, k.y), k.s});
  for (size_t i = 1; i + 1 < q.size(); ++i) {
    rays.push_back({P(0, q[i].y * 0.15), P(q[i].x * 0.97, q[i].y * 0.97)});
    if (i + 2 < q.size()) {
      double mx = (q[i].x + q[i + 1].x) / 2, my = (q[i].y + q[i + 1].y) / 2;
      rays.push_back({P(0, my * 0.15), P(mx * 0.95, my * 0.95)});
    }
  }
  json fj = tj;
  if (!fj.contains("color")) fj["color"] = "fin";
  fill_fin(c, nodes, P(0, 0), P(L, 0), fj, rays);
}

// Pectoral and pelvic fins, ears and flippers.
void draw_limb_fin(const Ctx& c, const Frame& f, const json& pj) {
  double u = jn(pj, "u", 0.27), v = jn(pj, "v", 0.25), L = jn(pj, "len", 0.11), w = jn(pj, "w", 0.07);
  double ang = jn(pj, "ang", 25) * kPi / 180;
  if (c.baby) {
    L *= 0.8;
    w *= 0.85;
  }
  const std::string s = js(pj, "shape", "round");
  struct Q {
    double x, y, s;
  };
  std::vector<Q> q;
  if (s == "tri")
    q = {{0, -0.45 * w, 0.5}, {0.55 * L, -0.1 * w, 0}, {L, 0.42 * w, 0.85}, {0.5 * L, 0.5 * w, 0}, {0, 0.45 * w, 0.5}};
  else if (s == "wing")
    q = {{0, -0.3 * w, 0.5}, {0.45 * L, -0.55 * w, 0}, {L, -0.2 * w, 0.6}, {0.96 * L, 0.12 * w, 0}, {0.5 * L, 0.32 * w, 0},
         {0, 0.3 * w, 0.5}};
  else if (s == "fan") {
    q.push_back({0, -0.2 * w, 0.5});
    const int n = 11;
    for (int i = 0; i <= n * 2; ++i) {
      double a = -0.9 + 1.8 * i / (n * 2.0);
      double rr = (i % 2 == 0) ? L : L * 0.82;
      q.push_back({std::cos(a) * rr, std::sin(a) * rr * (w / L) * 1.6, i % 2 == 0 ? 0.9 : 0.0});
    }
    q.push_back({0, 0.2 * w, 0.5});
  } else if (s == "paddle")
    q = {{0, -0.35 * w, 0.4}, {0.5 * L, -0.5 * w, 0}, {L, -0.2 * w, 0}, {L * 1.02, 0.2 * w, 0}, {0.5 * L, 0.5 * w, 0},
         {0, 0.35 * w, 0.4}};
  else
    q = {{0, -0.28 * w, 0.6}, {0.4 * L, -0.5 * w, 0}, {0.85 * L, -0.38 * w, 0}, {L, 0, 0}, {0.85 * L, 0.35 * w, 0},
         {0.4 * L, 0.45 * w, 0}, {0, 0.28 * w, 0.6}};
  Pt o = f.at(u, v);
  Pt dir{std::cos(ang), std::sin(ang)}, nrm{-dir.y, dir.x};
  std::vector<Node> nodes;
  std::vector<std::pair<Pt, Pt>> rays;
  for (auto& k : q) nodes.push_back({o + dir * k.x + nrm * k.y, k.s});
  for (size_t i = 1; i + 1 < q.size(); ++i) rays.push_back({o, o + dir * (q[i].x * 0.96) + nrm * (q[i].y * 0.96)});
  fill_fin(c, nodes, o, o + dir * L, pj, rays);
}

}  // namespace fishart
