// Colours, palettes and the colour morphs of the tints.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace fishart {

struct Col {
  double r = 0, g = 0, b = 0, a = 1;
};

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

inline Col mix(Col x, Col y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// k < 0 darkens towards a deep ink colour, k > 0 lightens towards white.
inline Col shade(Col c, double k) {
  if (k < 0) return mix(c, Col{0.05, 0.04, 0.09, c.a}, -k);
  return mix(c, Col{1, 1, 1, c.a}, k);
}

inline Col alpha(Col c, double a) {
  c.a = a;
  return c;
}

inline double luminance(Col c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

struct Hsv {
  double h = 0, s = 0, v = 0;
};

inline Hsv to_hsv(Col c) {
  double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  double d = mx - mn;
  Hsv o;
  o.v = mx;
  o.s = mx > 0 ? d / mx : 0;
  if (d <= 1e-9) return o;
  if (mx == c.r)
    o.h = 60 * std::fmod((c.g - c.b) / d + 6, 6.0);
  else if (mx == c.g)
    o.h = 60 * ((c.b - c.r) / d + 2);
  else
    o.h = 60 * ((c.r - c.g) / d + 4);
  return o;
}

inline Col from_hsv(Hsv h, double a = 1) {
  double hh = std::fmod(std::fmod(h.h, 360.0) + 360.0, 360.0) / 60.0;
  double c = h.v * h.s, x = c * (1 - std::fabs(std::fmod(hh, 2.0) - 1)), m = h.v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hh)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, a};
}

// Parses "#rrggbb" or "#rrggbbaa".
inline bool parse_hex(const std::string& s, Col& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  auto nib = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  double v[4] = {0, 0, 0, 1};
  const size_t n = (s.size() - 1) / 2;
  for (size_t i = 0; i < n; ++i) {
    int hi = nib(s[1 + 2 * i]), lo = nib(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    v[i] = (hi * 16 + lo) / 255.0;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

using Palette = std::map<std::string, Col>;

// Maps a colour onto a polished gold ramp by its lightness, so patterns stay readable. `mid` is the
// lightness that lands on the middle of the ramp and `span` how much lightness covers half of it:
// a species' own palette is spread over the whole ramp, so dark animals come out a warm gold
// (not brown) and yellow ones gain deep amber shadows and pale highlights.
inline Col goldify(Col c, double mid = 0.5, double span = 0.6) {
  double l = luminance(c);
  double t = clamp01(0.5 + 0.5 * (l - mid) / span);
  const Col deep{0.55, 0.3, 0.03}, mid_gold{0.98, 0.72, 0.1}, pale{1.0, 0.92, 0.5};
  Col o = t < 0.55 ? mix(deep, mid_gold, t / 0.55) : mix(mid_gold, pale, (t - 0.55) / 0.45);
  o.a = c.a;
  return o;
}

// The ramp settings that spread a palette's main colours over the gold ramp.
struct GoldRamp {
  double mid = 0.5, span = 0.6;
  Col operator()(Col c) const { return goldify(c, mid, span); }
};

}  // namespace fishart
