#pragma once
// Multiplies the canvas by a colour (day and night): drawn after everything else of its
// canvas layer (but before its lights), it tints that layer and the layers below, and none above.
#include "engine/scene/CanvasItem.h"

namespace gf {

class ScreenTint : public CanvasItem {
    GF_CLASS(ScreenTint, CanvasItem)
public:
    ScreenTint() = default;
    static void bind(Binder<ScreenTint>& b);

    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }

    // What the tint multiplies every colour under it by (white when it changes nothing).
    Color factor() const;

    DrawPass draw_pass() const override { return DrawPass::TINTS; }
    void _draw(RenderContext& rc, const Transform2D& xf) override;

private:
    Color color_{1, 1, 1, 1};
};

}  // namespace gf
