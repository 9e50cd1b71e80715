// Shared drawing context and geometry helpers of the fish picture generator.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "colour.hpp"

namespace fishart {

using json = nlohmann::json;
constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
inline double len(Pt a) { return std::hypot(a.x, a.y); }
inline Pt unit(Pt a) {
  double l = len(a);
  return l > 1e-12 ? Pt{a.x / l, a.y / l} : Pt{1, 0};
}
inline Pt lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }
inline Pt rot(Pt a, double ang) {
  double c = std::cos(ang), s = std::sin(ang);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// A spline node; sharp 0 is fully smooth, 1 a corner.
struct Node {
  Pt p;
  double sharp = 0;
};

// Small deterministic generator (splitmix64), seeded from names so output never varies.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed) {}
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uni() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double a, double b) { return a + (b - a) * uni(); }
};

inline uint64_t hash_name(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char ch : s) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  return h;
}

// Everything one drawing pass needs.
struct Ctx {
  cairo_t* cr = nullptr;
  double upx = 1.0 / 368.0;  // user units per output pixel
  Palette pal;
  Col ink;                   // the outline colour
  bool baby = false;
  bool gold = false;
  GoldRamp ramp;             // how literal colours map onto gold
  bool ancient = false;
  double dh = 0, sm = 1, vm = 1;  // colour morph applied to literal colours
  double line_scale = 1.0;         // thicker lines for species shown small in the tank
  uint64_t seed = 0;
  const json* sp = nullptr;  // the merged description of the species

  double lw(double px) const { return px * upx * line_scale; }
  Col slot(const std::string& name) const;
  Col col(const json& v, const std::string& fallback) const;
};

// --- path helpers (geom.cpp) ---
void spline_closed(cairo_t* cr, const std::vector<Node>& n);
void spline_open(cairo_t* cr, const std::vector<Node>& n, bool move_to = true);
std::vector<Node> tube(const std::vector<Pt>& centre, const std::vector<double>& half, int cap_steps = 6);
std::vector<Pt> smooth_polyline(const std::vector<Pt>& ctrl, int per_seg);

void set_col(cairo_t* cr, Col c);
void fill_linear(cairo_t* cr, Pt a, Pt b, const std::vector<std::pair<double, Col>>& stops, bool preserve = false);
void fill_radial(cairo_t* cr, Pt c, double r0, double r1, const std::vector<std::pair<double, Col>>& stops,
                 bool preserve = false);
void stroke(const Ctx& c, Col col, double px, bool preserve = false);
void ellipse_path(cairo_t* cr, Pt c, double rx, double ry, double ang = 0);
void soft_highlight(const Ctx& c, Pt at, double rx, double ry, double strength, double ang = 0);
void sparkle(const Ctx& c, Pt at, double r, Col col);
void draw_eye(const Ctx& c, Pt at, double r, const json& e);

// Number helpers on json with defaults.
inline double jn(const json& j, const char* k, double d) {
  auto it = j.find(k);
  return (it != j.end() && it->is_number()) ? it->get<double>() : d;
}
inline std::string js(const json& j, const char* k, const std::string& d) {
  auto it = j.find(k);
  return (it != j.end() && it->is_string()) ? it->get<std::string>() : d;
}
inline bool jb(const json& j, const char* k, bool d) {
  auto it = j.find(k);
  return (it != j.end() && it->is_boolean()) ? it->get<bool>() : d;
}
inline const json& jo(const json& j, const char* k) {
  static const json empty = json::object();
  auto it = j.find(k);
  return (it != j.end() && it->is_object()) ? *it : empty;
}

// --- the kinds of creature (draw_fish.cpp, draw_misc.cpp, draw_egg.cpp) ---
void draw_fish(Ctx& c);
void draw_ray(Ctx& c);
void draw_seahorse(Ctx& c);
void draw_seadragon(Ctx& c);
void draw_snail(Ctx& c);
void draw_slug(Ctx& c);
void draw_crustacean(Ctx& c);
void draw_egg(Ctx& c, int set);

}  // namespace fishart
