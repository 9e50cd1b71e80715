/*
 * Geometry is kept in doubles and colours in floats, all as plain values whose operators return
 * new objects unless they are compound assignments. Angles are in radians, measured from the
 * positive x axis towards positive y. The to_json and from_json declarations at the end are found
 * by nlohmann::json through argument-dependent lookup, which is how Binder.h can convert these
 * types without naming the functions.
 */
#pragma once
// Small value types shared by the whole engine: vectors, rectangles, colours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace gf {

constexpr double PI = 3.14159265358979323846;

struct Vec2 {
    double x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    Vec2 operator/(double s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(double s) { x *= s; y *= s; return *this; }
    // Exact comparison of both components, with no tolerance for rounding.
    bool operator==(const Vec2&) const = default;
    double length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing distances, as long as the other side is squared
    // too.
    double length_squared() const { return x * x + y * y; }
    // A unit vector in the same direction; the zero vector stays zero.
    Vec2 normalized() const { double l = length(); return l > 0 ? Vec2{x / l, y / l} : Vec2{}; }
    double angle() const { return std::atan2(y, x); }
    // Direction from this point to p, not the angle between two vectors.
    double angle_to_point(Vec2 p) const { return (p - *this).angle(); }
    double distance_to(Vec2 p) const { return (p - *this).length(); }
    double dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Turns from x towards y: (1, 0) rotated by PI / 2 gives about (0, 1).
    Vec2 rotated(double a) const { double c = std::cos(a), s = std::sin(a); return {x * c - y * s, x * s + y * c}; }
    static Vec2 from_angle(double a) { return {std::cos(a), std::sin(a)}; }
};

struct Rect2 {
    Vec2 pos, size;
    constexpr Rect2() = default;
    constexpr Rect2(double x, double y, double w, double h) : pos(x, y), size(w, h) {}
    constexpr Rect2(Vec2 p, Vec2 s) : pos(p), size(s) {}
    // The start edges belong to the rectangle and the end edges do not, so a point on the border
    // of two adjoining rectangles is in just one. A zero or negative size contains nothing.
    bool has_point(Vec2 p) const { return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y; }
    Vec2 end() const { return pos + size; }
    Vec2 center() const { return pos + size * 0.5; }
    bool intersects(const Rect2& o) const {
        // Strict comparisons: rectangles that only touch do not intersect. One spanning x 0 to 10
        // and one starting at x 10 fail on 10 < 10.
        return pos.x < o.pos.x + o.size.x && o.pos.x < pos.x + size.x && pos.y < o.pos.y + o.size.y && o.pos.y < pos.y + size.y;
    }
    // Moves every side outwards, hence twice the amount on the size: (10, 10, 20, 20) grown by 5
    // is (5, 5, 30, 30).
    Rect2 grown(double by) const { return {pos.x - by, pos.y - by, size.x + 2 * by, size.y + 2 * by}; }
    bool operator==(const Rect2&) const = default;
};

struct Color {
    // Opaque white by default, which leaves the other colour unchanged in operator*.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // "53acf0" or "#53acf0" or "53acf0ff"; anything unreadable gives white.
    static Color from_hex(const std::string& hex);
    // The same forms; false (and `out` untouched) for anything else.
    static bool parse_hex(const std::string& text, Color& out);
    // Six (or eight with alpha below 1) lower-case hex digits, no '#'.
    std::string to_hex() const;
    // Hue, saturation and value all in [0, 1].
    static Color from_hsv(double h, double s, double v, double a = 1.0);
    // t is not clamped, so values outside 0 to 1 extrapolate and may leave the channel range.
    Color lerp(const Color& o, float t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t}; }
    // Clamping first keeps the cast within uint8_t, and adding 0.5 rounds to nearest: 0.5 gives
    // 127.5 + 0.5 = 128.
    uint8_t r8() const { return static_cast<uint8_t>(std::clamp(r, 0.f, 1.f) * 255.f + 0.5f); }
    uint8_t g8() const { return static_cast<uint8_t>(std::clamp(g, 0.f, 1.f) * 255.f + 0.5f); }
    uint8_t b8() const { return static_cast<uint8_t>(std::clamp(b, 0.f, 1.f) * 255.f + 0.5f); }
    uint8_t a8() const { return static_cast<uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f); }
};

// Also unclamped: t = 1.5 from 0 to 10 gives 15.
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Rect2& r);
void from_json(const nlohmann::json& j, Rect2& r);

}  // namespace gf
