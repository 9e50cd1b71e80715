/*
 * Builds boxes from code or from JSON and paints them. The three factory functions each return a
 * new box, and draw() reads its fields without changing them. Whether a texture is set decides the
 * path through draw(): a picture is painted as nine slices and nothing else, otherwise shadow,
 * fill with border, and gloss are laid down in that order.
 */
#include "engine/ui/StyleBox.h"

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"

namespace gf {

std::shared_ptr<StyleBox> StyleBox::flat(Color bg, double radius, double border_width, Color border) {
    auto s = std::make_shared<StyleBox>();
    s->bg = bg;
    s->corner_radius = radius;
    s->border_width = border_width;
    s->border = border;
    return s;
}

std::shared_ptr<StyleBox> StyleBox::nine_patch(std::shared_ptr<Texture> tex, int left, int top, int right, int bottom) {
    auto s = std::make_shared<StyleBox>();
    s->texture = std::move(tex);
    s->patch_left = left;
    s->patch_top = top;
    s->patch_right = right;
    s->patch_bottom = bottom;
    s->set_margins(left, top, right, bottom);
    return s;
}

namespace {
// A single number fills all four outputs, so 8 gives 8, 8, 8, 8. An array must hold exactly four
// numbers, and they are checked before the first assignment, so a bad value leaves the outputs
// untouched.
bool read4(const json& j, const char* key, double& a, double& b, double& c, double& d) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number()) { a = b = c = d = it->get<double>(); return true; }
    if (!it->is_array() || it->size() != 4) return false;
    for (const auto& v : *it)
        if (!v.is_number()) return false;
    a = (*it)[0].get<double>(); b = (*it)[1].get<double>(); c = (*it)[2].get<double>(); d = (*it)[3].get<double>();
    return true;
}
// A missing key or a value of the wrong type leaves `out` as it was, which is how from_json()
// keeps the base's value.
template <class T>
void read(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try { out = it->get<T>(); } catch (const json::exception&) {}
}
}  // namespace

std::shared_ptr<StyleBox> StyleBox::from_json(const json& j, const StyleBox* base) {
    auto s = base ? std::make_shared<StyleBox>(*base) : std::make_shared<StyleBox>();
    if (!j.is_object()) return s;
    read(j, "bg", s->bg);
    read(j, "draw_center", s->draw_center);
    read(j, "radius", s->corner_radius);
    read(j, "border_width", s->border_width);
    read(j, "border", s->border);
    read(j, "shadow_size", s->shadow_size);
    read(j, "shadow", s->shadow);
    read(j, "shadow_offset", s->shadow_offset);
    read(j, "gloss", s->gloss);
    read(j, "modulate", s->texture_modulate);
    read4(j, "expand", s->expand_left, s->expand_top, s->expand_right, s->expand_bottom);
    if (auto it = j.find("texture"); it != j.end() && it->is_string()) {
        const std::string path = it->get<std::string>();
        if (texture_exists(path)) s->texture = load_texture(path);
        double l = 0, t = 0, r = 0, b = 0;
        // The patch is only looked at beside a texture path. The cast drops fractions for the
        // slices while the margins keep them: 7.5 slices at 7 with a margin of 7.5.
        if (read4(j, "patch", l, t, r, b)) {
            s->patch_left = int(l); s->patch_top = int(t); s->patch_right = int(r); s->patch_bottom = int(b);
            s->set_margins(l, t, r, b);
        }
    }
    // Has to come after the patch, which also sets the margins: patch 12 with margins 4 slices at
    // 12 but insets content by 4.
    read4(j, "margins", s->margin_left, s->margin_top, s->margin_right, s->margin_bottom);
    return s;
}

void StyleBox::draw(RenderContext& rc, const Rect2& r0, const Transform2D& xf, const Color& modulate) const {
    Rect2 r{r0.pos.x - expand_left, r0.pos.y - expand_top, r0.size.x + expand_left + expand_right,
            r0.size.y + expand_top + expand_bottom};
    if (r.size.x <= 0 || r.size.y <= 0) return;
    if (texture) {
        rc.draw_nine_patch(texture, r, xf, patch_left, patch_top, patch_right, patch_bottom, texture_modulate * modulate);
        return;
    }
    // Half the shorter side is the largest usable radius: a 40 by 20 box asking for 16 gets 10.
    const double radius = std::min(corner_radius, std::min(r.size.x, r.size.y) * 0.5);
    if (shadow_size > 0 && shadow.a > 0) {
        // A few widening, fading layers make a soft edge without a blur.
        const int layers = 3;
        // Widest layer first. A shadow_size of 6 gives growths of 6, 4 and 2, half of it on each
        // side, and the radius grows by the same half. Each layer has a quarter of the shadow's
        // alpha.
        for (int i = layers; i >= 1; --i) {
            double grow = shadow_size * i / layers;
            Color c = shadow * modulate;
            c.a *= 1.0f / (layers + 1);
            Rect2 sr{r.pos.x + shadow_offset.x - grow * 0.5, r.pos.y + shadow_offset.y - grow * 0.5, r.size.x + grow,
                     r.size.y + grow};
            rc.draw_rounded_rect(sr, xf, radius + grow * 0.5, c);
        }
    }
    Color fill = draw_center ? bg * modulate : Color{0, 0, 0, 0};
    if (border_width > 0 && border.a > 0) rc.draw_rounded_rect(r, xf, radius, fill, border_width, border * modulate);
    else if (fill.a > 0) rc.draw_rounded_rect(r, xf, radius, fill);
    if (gloss > 0 && draw_center) {
        // The light band: the upper part of the face, inset from the border.
        double inset = border_width + std::max(2.0, r.size.y * 0.06);
        // With height 40 and border 2 the inset is 2 + 2.4 = 4.4, so the band starts 3.08 below
        // the top and is 31.2 * 0.45 = 14.04 high.
        Rect2 g{r.pos.x + inset, r.pos.y + inset * 0.7, r.size.x - 2 * inset, (r.size.y - 2 * inset) * 0.45};
        if (g.size.x > 2 && g.size.y > 1) {
            Color c{1, 1, 1, 0.35f * gloss};
            rc.draw_rounded_rect(g, xf, std::max(0.0, std::min(radius - inset * 0.5, g.size.y * 0.5)), c * modulate);
        }
    }
}

}  // namespace gf
