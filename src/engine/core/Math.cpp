/*
 * Converts colours between hex, HSV and floats, and gives the value types their JSON forms: arrays
 * for vectors and rectangles, a hex string for colours.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace gf {

bool Color::parse_hex(const std::string& text, Color& out) {
    const size_t from = !text.empty() && text[0] == '#' ? 1 : 0;
    const size_t n = text.size() - from;
    if (n != 6 && n != 8) return false;
    auto digit = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1 for the six-digit form. For "53acf0" the first pair is 5 * 16 + 3 = 83, so
    // red is 83 / 255, about 0.325.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        const int hi = digit(text[from + 2 * i]), lo = digit(text[from + 2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Color Color::from_hex(const std::string& hex) {
    Color c;
    return parse_hex(hex, c) ? c : Color{};
}

std::string Color::to_hex() const {
    char buf[16];
    // Tests the rounded alpha, so 0.999 becomes 255 and still gives six digits.
    if (a8() == 255)
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", r8(), g8(), b8());
    else
        std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", r8(), g8(), b8(), a8());
    return buf;
}

Color Color::from_hsv(double h, double s, double v, double a) {
    // Wraps the hue into one turn: 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    double hh = h * 6.0;
    // The remainder catches a tiny negative hue that rounds up to exactly 1 when wrapped: sector 6
    // becomes 0. With h = 0.5, s = v = 1, the sector is 3 and f is 0, giving r 0, g 1, b 1.
    int i = static_cast<int>(hh) % 6;
    double f = hh - std::floor(hh);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
    }
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
void from_json(const nlohmann::json& j, Vec2& v) {
    if (j.is_array() && j.size() == 2) { v = {j[0].get<double>(), j[1].get<double>()}; return; }
    // Missing keys count as 0.
    if (j.is_object()) { v = {j.value("x", 0.0), j.value("y", 0.0)}; return; }
    throw nlohmann::json::type_error::create(302, "expected [x, y]", &j);
}
// Channels are clamped and rounded to 8 bits, so 0.5 is written as 80 and reads back as 128 / 255,
// about 0.502.
void to_json(nlohmann::json& j, const Color& c) { j = c.to_hex(); }
void from_json(const nlohmann::json& j, Color& c) {
    // An unreadable string gives white rather than an exception.
    if (j.is_string()) { c = Color::from_hex(j.get<std::string>()); return; }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
        return;
    }
    throw nlohmann::json::type_error::create(302, "expected a colour", &j);
}
void to_json(nlohmann::json& j, const Rect2& r) { j = nlohmann::json::array({r.pos.x, r.pos.y, r.size.x, r.size.y}); }
void from_json(const nlohmann::json& j, Rect2& r) {
    // at() throws when fewer than four elements are present; further ones are ignored.
    r = {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>(), j.at(3).get<double>()};
}

}  // namespace gf
