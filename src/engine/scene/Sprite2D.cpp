/*
 * Shows a texture, or a part of it, as a node on the canvas. source_rect() picks the pixels from
 * the region and the frame, and local_bounds() places a rectangle of that size by offset and
 * centring. Drawing and the pixel test both go through these two, so what is hit matches what is
 * seen.
 */
#include "engine/scene/Sprite2D.h"

#include "engine/core/Binder.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace gf {

void Sprite2D::bind(Binder<Sprite2D>& b) {
    b.prop("texture", &Sprite2D::texture_path, [](Sprite2D& s, std::string p) { s.set_texture(p); });
    b.prop("centered", &Sprite2D::centered, &Sprite2D::set_centered);
    b.prop("offset", &Sprite2D::offset, &Sprite2D::set_offset);
    b.prop("flip_h", &Sprite2D::flip_h, &Sprite2D::set_flip_h);
    b.prop("flip_v", &Sprite2D::flip_v, &Sprite2D::set_flip_v);
    b.prop("region_enabled", &Sprite2D::region_enabled, &Sprite2D::set_region_enabled);
    b.prop("region_rect", &Sprite2D::region_rect, [](Sprite2D& s, Rect2 r) { s.set_region_rect(r); });
    b.prop("hframes", &Sprite2D::hframes, &Sprite2D::set_hframes);
    b.prop("vframes", &Sprite2D::vframes, &Sprite2D::set_vframes);
    b.prop("frame", &Sprite2D::frame, &Sprite2D::set_frame);
    b.getter("texture_size", [](const Sprite2D& s) { return s.texture() ? s.texture()->size() : Vec2(); });
    b.getter("texture_is_placeholder", [](const Sprite2D& s) { return s.texture() && s.texture()->is_placeholder(); });
}

void Sprite2D::set_texture(const std::string& res_path) {
    texture_path_ = res_path;
    texture_ = res_path.empty() ? nullptr : load_texture(res_path);
}

void Sprite2D::set_texture_object(std::shared_ptr<Texture> tex) {
    texture_ = std::move(tex);
    texture_path_ = texture_ ? texture_->name() : std::string();
}

// Clamps against the sheet as it is now, so the frame counts have to be set first: frame 5 on a 1
// x 1 sheet becomes 0.
void Sprite2D::set_frame(int f) { frame_ = std::clamp(f, 0, hframes_ * vframes_ - 1); }

Rect2 Sprite2D::source_rect() const {
    if (!texture_) return {};
    Rect2 r = region_enabled_ ? region_ : Rect2({0, 0}, texture_->size());
    if (hframes_ > 1 || vframes_ > 1) {
        double fw = r.size.x / hframes_, fh = r.size.y / vframes_;
        // Clamped again because the frame counts may have shrunk since set_frame. Frames divide
        // the region when one is enabled. On a 128 x 64 picture with 4 x 2 frames, frame 5 is
        // column 1, row 1: the 32 x 32 pixels at (32, 32).
        int f = std::clamp(frame_, 0, hframes_ * vframes_ - 1);
        r = Rect2(r.pos.x + fw * (f % hframes_), r.pos.y + fh * (f / hframes_), fw, fh);
    }
    return r;
}

Vec2 Sprite2D::shown_size() const { return source_rect().size; }

Rect2 Sprite2D::local_bounds() const {
    Vec2 s = shown_size();
    Vec2 p = offset_ - (centered_ ? s * 0.5 : Vec2());
    return {p, s};
}

bool Sprite2D::is_pixel_opaque(Vec2 local, float min_alpha) const {
    if (!texture_) return false;
    Rect2 b = local_bounds();
    if (!b.has_point(local)) return false;
    Rect2 src = source_rect();
    double fx = (local.x - b.pos.x) / b.size.x, fy = (local.y - b.pos.y) / b.size.y;
    // The bounds don't change when mirrored, so the lookup is mirrored instead: a point a quarter
    // in from the left reads the pixel three quarters across.
    if (flip_h_) fx = 1 - fx;
    if (flip_v_) fy = 1 - fy;
    int x = int(src.pos.x + fx * src.size.x), y = int(src.pos.y + fy * src.size.y);
    return texture_->pixel(x, y).a >= min_alpha;
}

void Sprite2D::_draw(RenderContext& rc, const Transform2D& xf) {
    if (!texture_) return;
    Rect2 src = source_rect();
    if (src.size.x <= 0 || src.size.y <= 0) return;
    rc.draw_texture(texture_, src, local_bounds(), xf, final_modulate(), &effective_material(), flip_h_, flip_v_);
}

}  // namespace gf
