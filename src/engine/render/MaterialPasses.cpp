/*
 * Turns a material's parameters into the texture passes that give a picture its look. Bindings in
 * the table map parameter names to effects, `look` folds a material's parameters into one
 * `MaterialLook`, and `material_passes` expands that into a list of passes in drawing order. A
 * pass carries a shade kind, whose colour at a point and time comes from `shade_color`. The
 * horizontal cuts are not part of the passes: `apply_x_cutoff` trims the rectangles separately.
 */
#include "engine/render/MaterialPasses.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace gf {

namespace {
// Only the red, green and blue of these two are used; alpha comes from the modulate colour, so
// both effects fade with the picture.
constexpr Color SILHOUETTE_COLOR{0.05f, 0.07f, 0.11f, 1};
constexpr Color GLOW_COLOR{1.0f, 0.94f, 0.72f, 1};
}  // namespace

MaterialTable& MaterialTable::current() {
    static MaterialTable t;
    return t;
}

// One parameter may drive several effects, but binding the same pair again replaces its `on_when`
// instead of adding a second entry.
void MaterialTable::bind(const std::string& param, MaterialEffect effect, bool on_when) {
    auto& list = entries_[param];
    for (Entry& e : list)
        if (e.effect == effect) { e.on_when = on_when; return; }
    list.push_back({effect, on_when});
}

MaterialLook MaterialTable::look(const Material* m) const {
    MaterialLook look;
    if (!m || entries_.empty()) return look;
    for (const auto& [name, value] : m->params) {
        auto it = entries_.find(name);
        if (it == entries_.end()) continue;
        // Anything but a boolean or number counts as false. A value of 0 bound with `on_when`
        // false therefore switches its effect on, while a parameter missing from the material
        // never does.
        bool truthy = value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() != 0;
        for (const Entry& e : it->second) {
            // Flags are or-ed, so no parameter can switch off what another switched on. The
            // numeric effects ignore `on` and take the value itself, the last one visited winning.
            bool on = truthy == e.on_when;
            switch (e.effect) {
                case MaterialEffect::LAMP_TINT: look.lamp_tint = look.lamp_tint || on; break;
                case MaterialEffect::SILHOUETTE: look.silhouette = look.silhouette || on; break;
                case MaterialEffect::GLOW: look.glow = look.glow || on; break;
                case MaterialEffect::RAINBOW: look.rainbow = look.rainbow || on; break;
                case MaterialEffect::SHEEN: look.sheen = look.sheen || on; break;
                case MaterialEffect::SATURATION: if (value.is_number()) look.saturation = value.get<double>(); break;
                case MaterialEffect::CUT_LEFT: if (value.is_number()) look.cut_left = value.get<double>(); break;
                case MaterialEffect::CUT_RIGHT: if (value.is_number()) look.cut_right = value.get<double>(); break;
            }
        }
    }
    return look;
}

std::vector<TexturePass> material_passes(const MaterialLook& m, const Color& modulate, BlendMode blend, const Color& lamp) {
    std::vector<TexturePass> out;
    material_passes(m, modulate, blend, lamp, out);
    return out;
}

void material_passes(const MaterialLook& m, const Color& modulate, BlendMode blend, const Color& lamp,
                     std::vector<TexturePass>& out) {
    out.clear();
    Color c = modulate;
    // Any blend other than MIX gets a single plain pass, without the material's effects.
    if (blend != BlendMode::MIX) {
        out.push_back({Texture::Variant::NORMAL, blend, c, {}, TexturePass::Shade::FLAT});
        return;
    }
    if (m.lamp_tint) {
        // Goes 60% of the way from white to the lamp: a lamp channel of 0.5 multiplies the picture
        // by 0.7. Alpha 1 leaves the opacity alone.
        Color tint = Color(1, 1, 1, 1).lerp(Color(lamp.r, lamp.g, lamp.b, 1), 0.6f);
        c = c * tint;
    }
    if (m.silhouette) {
        out.push_back({Texture::Variant::MASK, BlendMode::MIX,
                       Color(SILHOUETTE_COLOR.r, SILHOUETTE_COLOR.g, SILHOUETTE_COLOR.b, c.a), {}, TexturePass::Shade::FLAT});
        return;
    }
    if (m.glow) {
        // Soft glow: white copies of the outline, added in rings around the picture, fainter outwards.
        const int dirs = 12;
        const double radius[3] = {8.0, 5.0, 2.5};
        const float alpha[3] = {0.06f, 0.11f, 0.18f};
        // Pushed before the picture so that it lies underneath. Directions are 30 degrees apart,
        // and the middle ring is turned by 15 to fall between those of the others.
        for (int ring = 0; ring < 3; ++ring)
            for (int i = 0; i < dirs; ++i) {
                double ang = 2 * PI * (i + 0.5 * ring) / dirs;
                out.push_back({Texture::Variant::MASK, BlendMode::ADD,
                               Color(GLOW_COLOR.r, GLOW_COLOR.g, GLOW_COLOR.b, c.a * alpha[ring]),
                               {std::cos(ang) * radius[ring], std::sin(ang) * radius[ring]}, TexturePass::Shade::FLAT});
            }
    }
    double sat = std::clamp(m.saturation, 0.0, 1.0);
    // Colour laid over an opaque grey copy at alpha `sat` blends the two: 0.25 shows a quarter
    // colour and three quarters grey.
    if (sat < 1.0) {
        out.push_back({Texture::Variant::GREY, BlendMode::MIX, c, {}, TexturePass::Shade::FLAT});
        if (sat > 0.0)
            out.push_back({Texture::Variant::NORMAL, BlendMode::MIX, Color(c.r, c.g, c.b, float(c.a * sat)), {},
                           TexturePass::Shade::FLAT});
    } else {
        out.push_back({Texture::Variant::NORMAL, BlendMode::MIX, c, {}, TexturePass::Shade::FLAT});
    }
    if (m.rainbow) {
        // The picture's light and shade in moving rainbow colours, then a little added shine.
        out.push_back({Texture::Variant::GREY, BlendMode::MIX, Color(c.r, c.g, c.b, c.a * 0.72f), {}, TexturePass::Shade::RAINBOW});
        out.push_back({Texture::Variant::GREY, BlendMode::ADD, Color(c.r, c.g, c.b, c.a * 0.22f), {}, TexturePass::Shade::RAINBOW});
    }
    if (m.sheen)
        out.push_back({Texture::Variant::MASK, BlendMode::ADD, Color(1, 1, 1, c.a * 0.16f), {}, TexturePass::Shade::SHEEN});
}

std::optional<std::pair<Rect2, Rect2>> apply_x_cutoff(const Rect2& src, const Rect2& dst, double left, double right,
                                                      bool flip_h) {
    // Clamping would let NaN through, so it is first replaced by the uncut edge.
    if (std::isnan(left)) left = 0;
    if (std::isnan(right)) right = 1;
    left = std::clamp(left, 0.0, 1.0);
    right = std::clamp(right, 0.0, 1.0);
    if (right <= left) return std::nullopt;
    Rect2 d = dst, s = src;
    d.pos.x = dst.pos.x + dst.size.x * left;
    d.size.x = dst.size.x * (right - left);
    // A flipped picture shows its source's right end on the left. With left 0.25 and right 1, the
    // target loses its left quarter but the source keeps 0 to 0.75.
    double sl = flip_h ? 1 - right : left;
    s.pos.x = src.pos.x + src.size.x * sl;
    s.size.x = src.size.x * (right - left);
    return std::make_pair(s, d);
}

Color shade_color(TexturePass::Shade shade, double u, double v, double t) {
    switch (shade) {
        case TexturePass::Shade::FLAT: return {1, 1, 1, 1};
        case TexturePass::Shade::RAINBOW: {
            double h = u * 0.85 + v * 0.35 - t * 0.35;
            // Wraps the hue into one turn, negatives included: -0.35 becomes 0.65.
            h -= std::floor(h);
            return Color::from_hsv(h, 0.85, 1.0);
        }
        case TexturePass::Shade::SHEEN: {
            double cycle = 5.0;
            double p = std::fmod(t, cycle) / cycle * 1.8 - 0.4;  // the band sweeps across, then rests
            double d = std::abs(u + v * 0.35 - p);
            // Brightest on the band's centre line, fading linearly to nothing 0.18 away. At t =
            // 2.5 `p` is 0.5, so with v = 0 alpha is 1 at u = 0.5 and about half at 0.59.
            float a = float(std::max(0.0, 1.0 - d / 0.18));
            return {1, 1, 1, a};
        }
    }
    return {1, 1, 1, 1};
}

}  // namespace gf
