#pragma once
// How a widget's box is painted: either a drawn rounded rectangle (fill, border,
// drop shadow, a soft gloss on the upper half) or a nine-slice picture whose
// corners keep their size. Content margins say how far children and text stay
// from the edges.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Render.h"

namespace gf {

class Texture;

struct StyleBox {
    // Drawn look.
    Color bg{0.1f, 0.27f, 0.46f, 1};
    bool draw_center = true;
    double corner_radius = 0;
    double border_width = 0;
    Color border{0, 0, 0, 0};
    double shadow_size = 0;          // spread of the drop shadow, 0 for none
    Vec2 shadow_offset{0, 4};
    Color shadow{0, 0, 0, 0.3f};
    float gloss = 0;                 // 0..1 strength of the light band on the upper half

    // Picture look (used instead of the drawn one when set).
    std::shared_ptr<Texture> texture;
    int patch_left = 0, patch_top = 0, patch_right = 0, patch_bottom = 0;  // in texture pixels
    Color texture_modulate{1, 1, 1, 1};

    // Painted area grows beyond the widget's rectangle by these (left, top, right, bottom).
    double expand_left = 0, expand_top = 0, expand_right = 0, expand_bottom = 0;
    // Space kept between the box edge and its content.
    double margin_left = 0, margin_top = 0, margin_right = 0, margin_bottom = 0;

    static std::shared_ptr<StyleBox> flat(Color bg, double radius = 0, double border_width = 0, Color border = {});
    // A nine-slice picture; content margins default to the slice margins.
    static std::shared_ptr<StyleBox> nine_patch(std::shared_ptr<Texture> tex, int left, int top, int right, int bottom);
    // Reads {"bg","radius","border_width","border","shadow_size","shadow","shadow_offset","gloss",
    // "margins":[l,t,r,b], "expand":[l,t,r,b], "texture":"path", "patch":[l,t,r,b], "modulate"}.
    // Missing keys keep the values of `base` (or the defaults).
    static std::shared_ptr<StyleBox> from_json(const json& j, const StyleBox* base = nullptr);

    void set_margins(double l, double t, double r, double b) { margin_left = l; margin_top = t; margin_right = r; margin_bottom = b; }
    void set_margins(double all) { set_margins(all, all, all, all); }
    void set_expand(double l, double t, double r, double b) { expand_left = l; expand_top = t; expand_right = r; expand_bottom = b; }
    std::shared_ptr<StyleBox> copy() const { return std::make_shared<StyleBox>(*this); }

    // The smallest box that holds nothing: the content margins.
    Vec2 minimum_size() const { return {margin_left + margin_right, margin_top + margin_bottom}; }
    // Where content goes inside `r`.
    Rect2 content_rect(const Rect2& r) const {
        return {r.pos.x + margin_left, r.pos.y + margin_top, std::max(0.0, r.size.x - margin_left - margin_right),
                std::max(0.0, r.size.y - margin_top - margin_bottom)};
    }
    void draw(RenderContext& rc, const Rect2& r, const Transform2D& xf, const Color& modulate) const;
};

}  // namespace gf
