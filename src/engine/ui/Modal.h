#pragma once
// The modal layer of the interface: how a control pushed with Gui::push_modal takes the
// input, and the dimmed backdrop drawn under it.
#include "engine/core/Object.h"
#include "engine/scene/CanvasItem.h"

namespace gf {

class Control;

struct ModalOptions {
    // Dims everything drawn before the modal (its own layer below it and the lower layers).
    bool dim = false;
    Color dim_color{0, 0, 0, 0.45f};
    // A press of a mouse button (not the wheel) outside the modal emits Gui::modal_outside_pressed.
    bool close_on_outside_press = false;
};

// The dimming under a modal: a plain canvas item the interface puts right before the modal
// among its siblings (same z), covering the whole canvas. Neither laid out nor picked; it
// draws nothing once its modal is gone or hidden, and the interface removes it.
class ModalBackdrop : public CanvasItem {
    GF_CLASS(ModalBackdrop, CanvasItem)
public:
    ModalBackdrop() = default;

    void set_modal(Control* c);
    void set_color(const Color& c) { color_ = c; }

    void _draw(RenderContext& rc, const Transform2D& xf) override;
    Rect2 local_bounds() const override;

private:
    Weak<Control> modal_;
    Color color_{0, 0, 0, 0.45f};
};

}  // namespace gf
