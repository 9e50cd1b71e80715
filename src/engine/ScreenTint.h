#pragma once
// Multiplies everything drawn before it by a colour, over the whole canvas
// (day and night). Put it where it should act in the drawing order.
#include "CanvasItem.h"

namespace gf {

class ScreenTint : public CanvasItem {
    GF_CLASS(ScreenTint, CanvasItem)
public:
    ScreenTint() = default;
    static void bind(Binder<ScreenTint>& b);

    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }

    void _draw(RenderContext& rc, const Transform2D& xf) override;

private:
    Color color_{1, 1, 1, 1};
};

}  // namespace gf
