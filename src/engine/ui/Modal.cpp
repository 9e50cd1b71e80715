// The interface's modal stack (see Gui.h) and the backdrop that dims what lies under a modal.
#include "engine/ui/Modal.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Render.h"
#include "engine/ui/Gui.h"

namespace gf {

namespace {
bool inside(const Control* root, const Control* c) { return root && c && (c == root || root->is_ancestor_of(c)); }

// Where the focus goes when a modal opens: the modal itself when it takes the focus, else
// the first control inside it that Tab would reach.
Control* focus_target(Control* modal) {
    if (modal->focus_mode() != FocusMode::NONE) return modal;
    return Gui::next_focusable(modal, nullptr, false);
}

void retire(ModalBackdrop* b) {
    if (!b) return;
    b->set_modal(nullptr);
    b->hide();
    b->queue_free();
}
}  // namespace

void ModalBackdrop::set_modal(Control* c) { modal_.reset(c); }

void ModalBackdrop::_draw(RenderContext& rc, const Transform2D&) {
    Control* m = modal_.get();
    if (!m || !m->visible()) return;
    Color c = color_;
    c.a *= m->final_modulate().a;  // fades in and out with its modal
    if (c.a <= 0) return;
    rc.draw_rect(Rect2(0, 0, CANVAS_WIDTH, CANVAS_HEIGHT), Transform2D{}, c);
}

Rect2 ModalBackdrop::local_bounds() const {
    // The canvas (with a wide margin, layer offsets included) in the parents' units.
    Transform2D inv = global_transform().inverse();
    Vec2 pts[4] = {inv.apply({-CANVAS_WIDTH, -CANVAS_HEIGHT}), inv.apply({2 * CANVAS_WIDTH, -CANVAS_HEIGHT}),
                   inv.apply({-CANVAS_WIDTH, 2 * CANVAS_HEIGHT}), inv.apply({2 * CANVAS_WIDTH, 2 * CANVAS_HEIGHT})};
    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

void Gui::push_modal(Control* c, ModalOptions options) {
    if (!c || c->tree() != tree_) return;
    Modal m;
    for (size_t i = 0; i < modals_.size(); ++i) {
        if (modals_[i].control.get() != c) continue;
        if (i + 1 == modals_.size()) {  // already on top: new options only
            modals_[i].options = options;
            update_backdrop(modals_[i]);
            return;
        }
        m = std::move(modals_[i]);
        modals_.erase(modals_.begin() + long(i));
        if (i < modals_.size()) modals_[i].focus_before = m.focus_before;
        break;
    }
    m.control.reset(c);
    m.options = options;
    m.focus_before.reset(focus_.get());
    modals_.push_back(std::move(m));
    update_backdrop(modals_.back());
    // A button held behind it never hears its release, so it cannot act under the modal.
    if (!inside(c, capture_.get())) {
        capture_.reset();
        capture_buttons_ = 0;
    }
    if (c->is_shown() && !inside(c, focus_.get())) set_focus(focus_target(c));
    if (mouse_known_) {
        ensure_layout();
        update_hover(control_at(mouse_));
    }
}

void Gui::pop_modal(Control* c) {
    for (size_t i = modals_.size(); i-- > 0;)
        if (modals_[i].control.get() == c) drop_modal(i);
}

Control* Gui::top_modal() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (Control* c = it->control.get(); c && c->tree() == tree_ && c->is_shown()) return c;
    return nullptr;
}

bool Gui::is_modal(const Control* c) const {
    return c && std::any_of(modals_.begin(), modals_.end(), [c](const Modal& m) { return m.control.get() == c; });
}

bool Gui::handle_back_request() {
    prune_modals();
    Control* top = top_modal();
    if (!top) return false;
    cancel_requested.emit(top);
    return true;
}

void Gui::prune_modals() {
    // Hidden itself or going away: dropped. Hidden only by a parent (a layer put away for a
    // while): kept, and it takes the input again once it shows.
    for (size_t i = modals_.size(); i-- > 0;) {
        if (i >= modals_.size()) continue;  // a drop's focus change may have dropped more
        Control* c = modals_[i].control.get();
        if (!c || c->tree() != tree_ || !c->visible() || c->is_being_removed()) drop_modal(i);
    }
    for (auto& m : modals_) update_backdrop(m);
}

void Gui::drop_modal(size_t index) {
    Modal m = std::move(modals_[index]);
    modals_.erase(modals_.begin() + long(index));
    retire(m.backdrop.get());
    const bool was_top = index == modals_.size();
    // The one above it now goes back to where the focus was before this one opened.
    if (!was_top) modals_[index].focus_before = m.focus_before;
    Control* gone = m.control.get();
    Control* f = focus_.get();
    const bool focus_inside = inside(gone, f);
    if (!was_top && !focus_inside) return;
    Control* top = top_modal();
    Control* back = m.focus_before.get();
    if (back && back->tree() == tree_ && back->is_shown() && (!top || inside(top, back))) set_focus(back);
    else if (top && (focus_inside || !inside(top, f))) set_focus(focus_target(top));
    else if (focus_inside) set_focus(nullptr);
}

void Gui::update_backdrop(Modal& m) {
    Control* c = m.control.get();
    ModalBackdrop* b = m.backdrop.get();
    Node* parent = c ? c->parent() : nullptr;
    if (!m.options.dim || !parent || (b && b->parent() != parent)) {
        retire(b);
        m.backdrop.reset();
        b = nullptr;
        if (!m.options.dim || !parent) return;
    }
    if (!b) {
        auto owned = std::make_unique<ModalBackdrop>();
        owned->set_name("Modal_Backdrop");
        owned->set_modal(c);
        b = parent->add_child(std::move(owned), c->index_in_parent());
        m.backdrop.reset(b);
    } else if (int bi = b->index_in_parent(), ci = c->index_in_parent(); bi + 1 != ci) {
        parent->move_child(b, bi < ci ? ci - 1 : ci);  // right before the modal again
    }
    b->set_color(m.options.dim_color);
    b->set_z_index(c->z_index());
    b->set_z_as_relative(c->z_as_relative());
}

void Gui::press_outside(Control* modal, const InputEvent& ev) {
    if (is_wheel(ev.button)) return;
    bool wants = false;
    for (const Modal& m : modals_)
        if (m.control.get() == modal) wants = m.options.close_on_outside_press;
    if (wants) modal_outside_pressed.emit(modal);
}

void Gui::maybe_cancel(Control* modal, const InputEvent& ev) {
    if (cancel_action_.empty() || !ev.is_key() || !ev.pressed || ev.echo) return;
    auto actions = Input::instance().actions_for(ev);
    if (std::find(actions.begin(), actions.end(), cancel_action_) != actions.end()) cancel_requested.emit(modal);
}

}  // namespace gf
