/*
 * Draws a picture into a rectangle by stretch mode and wraps that in a control. The free functions
 * do the geometry and hold no state, so other picture widgets can call them too. TextureRect keeps
 * the texture, its path and the mode, and passes the same rectangle and mode to both the drawing
 * and the bounds function, which must agree on where the picture lands. Changing the picture drops
 * the remembered drawn box and queues a layout, because the minimum size may follow the picture.
 */
#include "engine/ui/TextureRect.h"

#include <cmath>

#include "engine/core/Binder.h"
#include "engine/render/Texture.h"

namespace gf {

std::shared_ptr<Texture> ui_load_texture(const std::string& path) {
    if (path.empty()) return nullptr;
    return load_texture(path);
}

void draw_texture_stretched(RenderContext& rc, const std::shared_ptr<Texture>& tex, const Rect2& r, const Transform2D& xf,
                            const Color& modulate, const Material* material, StretchMode mode, bool flip_h, bool flip_v) {
    if (!tex || r.size.x <= 0 || r.size.y <= 0) return;
    const Vec2 ts = tex->size();
    // A zero size would keep the tile loops from ever advancing and would divide by zero in the
    // aspect modes.
    if (ts.x <= 0 || ts.y <= 0) return;
    switch (mode) {
        case StretchMode::SCALE:
            rc.draw_texture(tex, {}, r, xf, modulate, material, flip_h, flip_v);
            return;
        case StretchMode::TILE: {
            for (double y = 0; y < r.size.y; y += ts.y) {
                for (double x = 0; x < r.size.x; x += ts.x) {
                    // Tiles at the right and bottom are cut, not squeezed, by using the same size
                    // for source and target. A width of 100 with a 40 pixel picture gives 40, 40
                    // and 20.
                    double w = std::min(ts.x, r.size.x - x), h = std::min(ts.y, r.size.y - y);
                    rc.draw_texture(tex, Rect2(0, 0, w, h), Rect2(r.pos.x + x, r.pos.y + y, w, h), xf, modulate, material,
                                    flip_h, flip_v);
                }
            }
            return;
        }
        case StretchMode::KEEP:
            rc.draw_texture(tex, {}, Rect2(r.pos, ts), xf, modulate, material, flip_h, flip_v);
            return;
        case StretchMode::KEEP_CENTERED:
            rc.draw_texture(tex, {}, Rect2(r.pos + (r.size - ts) * 0.5, ts), xf, modulate, material, flip_h, flip_v);
            return;
        case StretchMode::KEEP_ASPECT:
        case StretchMode::KEEP_ASPECT_CENTERED: {
            // The smaller ratio makes both sides fit. A 50 by 50 picture in 200 by 100 has ratios
            // 4 and 2, so it is drawn 100 by 100, and centring moves it right by 50.
            double s = std::min(r.size.x / ts.x, r.size.y / ts.y);
            Vec2 size = ts * s;
            Vec2 pos = mode == StretchMode::KEEP_ASPECT ? r.pos : r.pos + (r.size - size) * 0.5;
            rc.draw_texture(tex, {}, Rect2(pos, size), xf, modulate, material, flip_h, flip_v);
            return;
        }
        case StretchMode::KEEP_ASPECT_COVERED: {
            // Cut the picture's middle to the rectangle's proportions.
            double s = std::max(r.size.x / ts.x, r.size.y / ts.y);
            // The rectangle's size in picture pixels. For 50 by 50 in 200 by 100 the scale is 4,
            // so the source is 50 by 25, starting 12.5 down.
            Vec2 src_size = r.size / s;
            Rect2 src((ts - src_size) * 0.5, src_size);
            rc.draw_texture(tex, src, r, xf, modulate, material, flip_h, flip_v);
            return;
        }
    }
}

// The union of rectangle and picture, needed only for the two modes that can reach outside. A 140
// by 20 picture centred in 100 by 50 spans x from -20 to 120, so the result is 140 by 50 starting
// at -20, 0.
Rect2 texture_stretched_bounds(const std::shared_ptr<Texture>& tex, const Rect2& r, StretchMode mode) {
    if (!tex || (mode != StretchMode::KEEP && mode != StretchMode::KEEP_CENTERED)) return r;
    const Vec2 ts = tex->size();
    Rect2 pic = mode == StretchMode::KEEP ? Rect2(r.pos, ts) : Rect2(r.pos + (r.size - ts) * 0.5, ts);
    Vec2 lo{std::min(r.pos.x, pic.pos.x), std::min(r.pos.y, pic.pos.y)};
    Vec2 hi{std::max(r.end().x, pic.end().x), std::max(r.end().y, pic.end().y)};
    return {lo, hi - lo};
}

TextureRect::TextureRect() { set_mouse_filter(MouseFilter::PASS); }

void TextureRect::bind(Binder<TextureRect>& b) {
    b.prop("texture", &TextureRect::texture_path, [](TextureRect& t, const std::string& p) { t.set_texture_path(p); });
    // Exposed as a number and clamped to the enum's range, so 9 becomes 6. The drawing switch has
    // no default case and would paint nothing for other values; a new mode needs the upper limit
    // raised.
    b.prop("stretch_mode", [](const TextureRect& t) { return int(t.stretch_mode()); },
           [](TextureRect& t, int m) { t.set_stretch_mode(StretchMode(std::clamp(m, 0, 6))); });
    b.prop("flip_h", &TextureRect::flip_h, &TextureRect::set_flip_h);
    b.prop("flip_v", &TextureRect::flip_v, &TextureRect::set_flip_v);
    b.prop("ignore_texture_size", &TextureRect::ignore_texture_size, &TextureRect::set_ignore_texture_size);
}

void TextureRect::set_texture(std::shared_ptr<Texture> t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    // Reads texture_, not t, which has just been moved from.
    path_ = texture_ ? texture_->name() : std::string();
    forget_drawn_box();
    queue_layout();
}

void TextureRect::set_texture_path(const std::string& path) {
    // The same path is loaded again if the last attempt left no texture. Otherwise setting it
    // twice costs nothing.
    if (path == path_ && (texture_ || path.empty())) return;
    texture_ = ui_load_texture(path);
    path_ = path;
    forget_drawn_box();
    queue_layout();
}

Vec2 TextureRect::_get_minimum_size() const {
    if (ignore_size_ || !texture_) return {};
    return texture_->size();
}

Rect2 TextureRect::local_bounds() const { return texture_stretched_bounds(texture_, Rect2({0, 0}, size()), stretch_); }

void TextureRect::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    draw_texture_stretched(rc, texture_, Rect2({0, 0}, size()), xf, modulate, &effective_material(), stretch_, flip_h_, flip_v_);
}

}  // namespace gf
