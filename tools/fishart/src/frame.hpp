// The body frame shared by the fish-like kinds: a centre line with a height above and below.
#pragma once

#include "art.hpp"

namespace fishart {

struct Frame {
  double p = 0.78, ht = 0.15, hb = 0.13, ta = 0.55, tb = 0.95, ba = 0.6, bb = 0.95, ped = 0.035;
  double wave = 0, waves = 1.2, phase = 0, arch = 0, nosev = 0, lumpy = 0, lumps = 9, hump = 0;

  static double prof(double u, double a, double b);
  double bumps(double u) const;
  double th(double u) const;  // height above the centre line
  double bh(double u) const;  // height below it
  Pt c(double u) const;       // centre line, u from the nose (0) to the root of the tail (1)
  Pt n(double u) const;       // unit normal pointing up
  Pt top(double u) const;
  Pt bot(double u) const;
  Pt at(double u, double v) const;  // v -1 on the back edge, 0 on the centre line, +1 on the belly edge
};

Frame make_frame(const json& body, bool baby);
void body_path(cairo_t* cr, const Frame& f, bool closed);
void fill_fin(const Ctx& c, const std::vector<Node>& nodes, Pt base, Pt tip, const json& fj,
              const std::vector<std::pair<Pt, Pt>>& rays);
void draw_edge_fin(const Ctx& c, const Frame& f, const json& fj, bool top);
void draw_tail(const Ctx& c, const Frame& f, const json& tj);
void draw_limb_fin(const Ctx& c, const Frame& f, const json& pj);
void draw_patterns(Ctx& c, const Frame& f, const json& list);
void body_shading(const Ctx& c, const Frame& f, bool upright_light = true);
void gold_shine(const Ctx& c, double x0, double y0, double x1, double y1);

}  // namespace fishart
