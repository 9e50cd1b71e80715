#pragma once
// A picture in a rectangle, loaded by path; its size is the picture's unless told
// to ignore it. Stretch modes say how the picture fills the rectangle.
#include <memory>
#include <string>

#include "engine/ui/Control.h"

namespace gf {

class Texture;

enum class StretchMode {
    SCALE = 0,                 // fill the rectangle, distorting
    TILE = 1,                  // repeat at the picture's size from the top left
    KEEP = 2,                  // picture size, at the top left
    KEEP_CENTERED = 3,         // picture size, centred
    KEEP_ASPECT = 4,           // as large as fits, top left
    KEEP_ASPECT_CENTERED = 5,  // as large as fits, centred
    KEEP_ASPECT_COVERED = 6,   // cover the whole rectangle, centred, cut to it
};

// Draws `tex` into `r` by `mode` (shared by the picture widgets).
void draw_texture_stretched(RenderContext& rc, const std::shared_ptr<Texture>& tex, const Rect2& r, const Transform2D& xf,
                            const Color& modulate, const Material* material, StretchMode mode, bool flip_h, bool flip_v);
// Where draw_texture_stretched puts the picture: `r`, or beyond it when a kept picture size is larger.
Rect2 texture_stretched_bounds(const std::shared_ptr<Texture>& tex, const Rect2& r, StretchMode mode);
// A picture from a path below the resources; null for an empty path.
std::shared_ptr<Texture> ui_load_texture(const std::string& path);

class TextureRect : public Control {
    GF_CLASS(TextureRect, Control)
public:
    TextureRect();
    static void bind(Binder<TextureRect>& b);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> t);
    // The path the picture came from ("" when set directly or none).
    const std::string& texture_path() const { return path_; }
    void set_texture_path(const std::string& path);

    StretchMode stretch_mode() const { return stretch_; }
    void set_stretch_mode(StretchMode m) { stretch_ = m; forget_drawn_box(); }  // a kept picture size may reach out
    // When on, the minimum size no longer follows the picture (the rectangle decides).
    bool ignore_texture_size() const { return ignore_size_; }
    void set_ignore_texture_size(bool on) { ignore_size_ = on; queue_layout(); }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool f) { flip_h_ = f; }
    bool flip_v() const { return flip_v_; }
    void set_flip_v(bool f) { flip_v_ = f; }

    Vec2 _get_minimum_size() const override;
    Rect2 local_bounds() const override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string path_;
    StretchMode stretch_ = StretchMode::SCALE;
    bool ignore_size_ = false;
    bool flip_h_ = false, flip_v_ = false;
};

}  // namespace gf
