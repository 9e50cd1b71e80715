#pragma once
// A picture on the canvas: by resource path, centred or from its top-left corner,
// mirrored, cut to a region or to one frame of a sheet, with the item's material.
#include <memory>
#include <string>

#include "engine/scene/CanvasItem.h"

namespace gf {

class Texture;

class Sprite2D : public Node2D {
    GF_CLASS(Sprite2D, Node2D)
public:
    Sprite2D() = default;
    explicit Sprite2D(const std::string& texture_path) { set_texture(texture_path); }
    static void bind(Binder<Sprite2D>& b);

    // The picture at a path below the resource root ("" for none). A missing one shows the placeholder.
    void set_texture(const std::string& res_path);
    const std::string& texture_path() const { return texture_path_; }
    // A picture made in memory (its path reads as its name).
    void set_texture_object(std::shared_ptr<Texture> tex);
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    bool centered() const { return centered_; }
    void set_centered(bool c) { centered_ = c; }
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o) { offset_ = o; }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool f) { flip_h_ = f; }
    bool flip_v() const { return flip_v_; }
    void set_flip_v(bool f) { flip_v_ = f; }
    // Only this pixel rectangle of the picture is shown, while region_enabled.
    bool region_enabled() const { return region_enabled_; }
    void set_region_enabled(bool e) { region_enabled_ = e; }
    Rect2 region_rect() const { return region_; }
    void set_region_rect(const Rect2& r) { region_ = r; }
    // The picture as a sheet of hframes x vframes frames; `frame` counts row by row.
    int hframes() const { return hframes_; }
    void set_hframes(int n) { hframes_ = std::max(1, n); }
    int vframes() const { return vframes_; }
    void set_vframes(int n) { vframes_ = std::max(1, n); }
    int frame() const { return frame_; }
    void set_frame(int f);

    // The pixel rectangle of the picture that is shown.
    Rect2 source_rect() const;
    // The size shown, in local units (one frame or the region; zero without a picture).
    Vec2 shown_size() const;
    // Where the picture lies in local coordinates.
    Rect2 local_bounds() const override;
    // True when the picture is not transparent at this point (local coordinates).
    bool is_pixel_opaque(Vec2 local, float min_alpha = 0.1f) const;

    void _draw(RenderContext& rc, const Transform2D& xf) override;

private:
    std::string texture_path_;
    std::shared_ptr<Texture> texture_;
    bool centered_ = true;
    Vec2 offset_;
    bool flip_h_ = false, flip_v_ = false;
    bool region_enabled_ = false;
    Rect2 region_;
    int hframes_ = 1, vframes_ = 1, frame_ = 0;
};

}  // namespace gf
