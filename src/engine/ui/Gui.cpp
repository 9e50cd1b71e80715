/*
 * Runs one scene tree's interface: it lays out changed controls, routes input to them, and keeps
 * focus, hover, pointer capture and the tooltip up to date. Changed controls wait in queue_, or in
 * parked_ while a hidden node holds them, until layout() works them off in rounds. Pointer events
 * lay out first, so that control_at() picks from current places; deliver() then climbs the
 * parents, while key events start at the focused control. frame() repeats the layout and drops
 * focus or capture that no longer fits. Weak handles keep track of controls that signal handlers
 * may free midway.
 */
#include "engine/ui/Gui.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Keys.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutPass.h"

namespace gf {

namespace {
// A function-local static is built on first use, so the list is ready however early the first Gui
// is made.
std::vector<Gui*>& registry() {
    static std::vector<Gui*> r;
    return r;
}
// One bit per button lets a single integer record several held buttons: an enum value of 3 becomes
// 1u << 3 = 8.
unsigned button_bit(MouseButton b) { return 1u << static_cast<unsigned>(b); }
}  // namespace

Gui::Gui(SceneTree* tree) : tree_(tree) {
    registry().push_back(this);
    // The per-frame work comes through the hook that install_gui() registers, not through node
    // processing.
    set_process(false);
}

Gui::~Gui() { std::erase(registry(), this); }

Gui* Gui::of(const SceneTree* tree) {
    if (!tree) return nullptr;
    for (Gui* g : registry())
        if (g->tree_ == tree) return g;
    return nullptr;
}

void Gui::queue_layout_all() {
    LayoutPass::invalidate_everything();
    // Makes layout_needed() true even for a Gui whose queue is empty; the invalidation alone would
    // not start a layout.
    for (Gui* g : registry()) g->full_layout_ = true;
}

void Gui::_locale_changed() {
    Node::_locale_changed();
    LayoutPass::invalidate_everything();
    full_layout_ = true;
}

bool Gui::layout_needed() const {
    // Parked controls are not in queue_, so the generation test is what notices that a hidden node
    // may have been shown.
    return full_layout_ || !queue_.empty() || shown_seen_ != canvas_shown_generation();
}

void Gui::layout() {
    // A size change may change a minimum size (wrapped text grows taller when narrowed), which
    // marks controls again during a round; a few rounds settle any real layout.
    for (int round = 0; round < 8 && layout_needed(); ++round) layout_round();
}

void Gui::layout_round() {
    if (shown_seen_ != canvas_shown_generation()) {
        // Must be noted, or layout_needed() would stay true and layout() would use up its 8
        // rounds. Unparking comes before the queue is taken below, so released controls belong to
        // this same round.
        shown_seen_ = canvas_shown_generation();
        unpark_shown();
    }
    const uint64_t canvas_before = canvas_generation();
    LayoutPass pass(full_layout_);
    if (full_layout_) {
        // Cleared before the walk, so a full layout requested during this round is kept for the
        // next one.
        full_layout_ = false;
        pass.walk(tree_->root());
    }
    std::vector<Weak<Control>> work;
    // Controls marked while this round runs land in the emptied queue_ and cause another round.
    work.swap(queue_);
    // Goes by index and reads the size anew, because the loop appends parents to `work` and that
    // may reallocate it.
    for (size_t i = 0; i < work.size(); ++i) {
        Control* c = work[i].get();
        if (!c) continue;
        c->queued_ = false;
        if (!c->change_pending_ || c->tree() != tree_ || c->is_being_removed()) continue;
        if (Node* holder = LayoutPass::hidden_holder(c)) {
            if (!c->parked_) park(holder, c);
            // Tabs measure their hidden pages too: there every change counts, not only the first.
            CanvasItem* hci = canvas_item_cast(holder);
            Control* hc = hci ? hci->as_control() : nullptr;
            Control* p = hc ? hc->parent_control() : nullptr;
            const bool measured = p && p->measures_hidden_children();
            c->queued_ = !measured;
            if (measured && !p->change_pending_) {
                // The measuring parent joins this same round. Its flag keeps it from being added
                // twice when several of its hidden pages changed.
                p->change_pending_ = true;
                work.emplace_back(p);
            }
            continue;
        }
        c->change_pending_ = false;
        pass.add_changed(c);
    }
    work.clear();
    if (queue_.empty()) queue_.swap(work);  // keep the room for the next round
    pass.finish();
    // Controls a walk passed by under hidden nodes are laid out once those are shown.
    for (const LayoutPass::Hidden& h : pass.hidden_passed()) {
        Node* holder = h.holder.get();
        Control* c = h.control.get();
        if (!holder || !c || c->tree() != tree_) continue;
        // Without this flag the queue loop above would skip the control once it comes back from
        // parking.
        c->change_pending_ = true;
        c->placement_changed_ = true;
        c->layout_pending_ = true;
        if (!c->parked_) park(holder, c);
    }
    // Something moved: drawing this frame must take the new places.
    if (canvas_generation() != canvas_before) relaid_since_frame_ = true;
}

// Files `c` under the hidden node that holds it back. Controls under the same live holder share
// one entry in parked_, and parked_at_ maps the holder's address to that entry's index.
void Gui::park(Node* holder, Control* c) {
    c->parked_ = true;
    c->queued_ = true;
    // The entry of a live holder is found by its address; a dead one at the same address is left
    // to unpark_shown() and the holder gets a new entry.
    if (auto at = parked_at_.find(holder); at != parked_at_.end() && parked_[at->second].holder.get() == holder) {
        auto& controls = parked_[at->second].controls;
        // Controls made and freed while the holder stays hidden leave dead entries: drop them now and then.
        const size_t n = controls.size();
        // n & (n - 1) is 0 for powers of two, so the sweep runs at sizes 64, 128, 256 and so on
        // (64 & 63 = 0, but 65 & 64 = 64) instead of at each insertion.
        if (n >= 64 && (n & (n - 1)) == 0)
            std::erase_if(controls, [](const Weak<Control>& w) { return !w.get(); });
        controls.emplace_back(c);
        return;
    }
    // The index is read before the push, when size() is the place the new entry will get. The
    // assignment also overwrites a stale index left by a dead holder at this address.
    parked_at_[holder] = parked_.size();
    parked_.push_back({Weak<Node>(holder), {Weak<Control>(c)}});
}

void Gui::unpark_shown() {
    // The entries whose holder is shown or gone leave (the others keep their order).
    size_t kept = 0;
    // Compacts in place, with `kept` as the next free slot. Given entries A, B and C where just
    // A's holder is shown, B moves to 0, C to 1, and resize(2) cuts the rest.
    for (size_t i = 0; i < parked_.size(); ++i) {
        Parked& p = parked_[i];
        Node* h = p.holder.get();
        const CanvasItem* ci = canvas_item_cast(h);
        const CanvasLayer* cl = canvas_layer_cast(h);
        const bool shown = (ci && ci->visible()) || (cl && cl->visible());
        if (h && !shown) {
            if (kept != i) parked_[kept] = std::move(p);
            ++kept;
            continue;
        }
        for (auto& w : p.controls) {
            Control* c = w.get();
            if (!c) continue;
            c->parked_ = false;
            // Under a living holder the control returns to queue_ and counts as queued. Under a
            // dead one it is merely released, with both flags false, so that it can be queued
            // afresh.
            c->queued_ = h != nullptr;
            if (h) queue_.push_back(std::move(w));
        }
    }
    parked_.resize(kept);
    // Compaction shifted the indexes, so the map is rebuilt; this also forgets the addresses of
    // freed holders.
    parked_at_.clear();
    for (size_t i = 0; i < parked_.size(); ++i) parked_at_[parked_[i].holder.get()] = i;
}

void Gui::ensure_layout() {
    if (!layout_needed()) return;
    layout();
}

void Gui::frame() {
    prune_modals();
    if (layout_needed()) layout();
    // Cleared after the frame's own layout, so a later one, such as the tooltip's at the end of
    // this method, sets it again.
    relaid_since_frame_ = false;
    if (Control* f = focus_.get(); f && !f->is_shown()) set_focus(nullptr);
    update_text_input();
    // Capture ends when its control is gone or hidden, even with a button still down; otherwise
    // events would keep going to a control that is not on screen.
    if (Control* c = capture_.get(); !c || !c->is_shown()) {
        capture_.reset();
        capture_buttons_ = 0;
    }
    // What is under a resting pointer changes only when something on the canvas changed.
    if (mouse_known_ && hover_generation_ != canvas_generation()) update_hover(control_at(mouse_));
    update_tooltip();
}

void Gui::update_tooltip() {
    constexpr double delay = 0.6;
    Control* owner = nullptr;
    for (auto& w : hover_)
        if (Control* c = w.get(); c && !c->tooltip_text().empty()) { owner = c; break; }
    if (capture_.get()) owner = nullptr;  // not while a button is held
    const double now = tree_->elapsed();
    // A new owner restarts the wait, while moving about inside the same owner does not. With
    // tip_since_ at 10.0 the box may appear once elapsed() is about 10.6.
    if (owner != tip_owner_.get()) {
        tip_owner_.reset(owner);
        tip_since_ = now;
    }
    Control* box = tip_box_.get();
    if (!owner || now - tip_since_ < delay) {
        if (box) box->hide();
        return;
    }
    if (!box) {
        auto* layer = make_child<CanvasLayer>("Tooltips", 128);
        auto* panel = layer->make_child<PanelContainer>("Tooltip");
        panel->set_theme_type_variation("Tooltip");
        // If the box could be hit, it might take the hover from its own owner and so make itself
        // vanish.
        panel->set_mouse_filter(MouseFilter::IGNORE);
        auto* label = panel->make_child<Label>("Text");
        label->set_font_size(24);
        tip_box_.reset(panel);
        tip_label_.reset(label);
        box = panel;
    }
    auto* label = static_cast<Label*>(tip_label_.get());
    if (!label) return;
    if (!box->visible() || label->text() != owner->tooltip_text()) {
        label->set_text(owner->tooltip_text());
        // Drops the size fitted to the previous text. layout() has to run before size() is read
        // for the placing below.
        box->set_size({0, 0});
        box->show();
        layout();
        Vec2 s = box->size();
        Vec2 p = mouse_ + Vec2(18, 26);
        // Keeps 8 units from the right edge: on a canvas 1000 wide with a box of 200 and the
        // pointer at 900, p.x starts at 918, 1118 exceeds 992, and p.x becomes 792. At the bottom
        // the box flips above the pointer instead.
        if (p.x + s.x > UI_CANVAS_SIZE.x - 8) p.x = UI_CANVAS_SIZE.x - 8 - s.x;
        if (p.y + s.y > UI_CANVAS_SIZE.y - 8) p.y = mouse_.y - 12 - s.y;
        box->set_position({std::max(8.0, p.x), std::max(8.0, p.y)});
    }
}

void Gui::collect(Node* n, const Transform2D& parent_xf, int layer, bool clipped_out, Vec2 pos, size_t& order,
                  std::vector<Hit>& hits) const {
    // Nothing below a clipping control that the point is outside of can be hit.
    if (clipped_out || n->is_queued_for_deletion()) return;
    // Transforms are carried down the walk, as the renderer does, instead of climbing
    // to the root for every control.
    Transform2D xf = parent_xf;
    if (auto* cl = canvas_layer_cast(n)) {
        if (!cl->visible()) return;
        layer = cl->layer();
        // A canvas layer starts a fresh space: the parent's transform is dropped and the layer's
        // offset alone applies.
        xf = Transform2D{};
        xf.tx = cl->offset().x;
        xf.ty = cl->offset().y;
    } else if (auto* ci = canvas_item_cast(n)) {
        if (!ci->visible()) return;
        // A subtree without controls (a fish, a decoration) has nothing to hit.
        if (ci->controls_below() == 0 && !ci->as_control()) return;
        ++order;
        xf = parent_xf * ci->local_transform();
        if (Control* c = ci->as_control()) {
            Vec2 local = xf.inverse().apply(pos);
            // Nothing below can take a point outside what the subtree draws on.
            if (std::optional<Rect2> box = c->drawn_box(); box && !box->has_point(local)) return;
            if (c->mouse_filter() != MouseFilter::IGNORE && c->has_point(local))
                hits.push_back({c, layer, c->absolute_z(), order});
            // The clipping control has had its own hit test by now; the flag ends the walk at its
            // children.
            if (c->clip_contents() && !c->clip_rect().has_point(local)) clipped_out = true;
        }
    }
    for (auto& ch : n->children()) collect(ch.get(), xf, layer, clipped_out, pos, order, hits);
}

Control* Gui::control_at(Vec2 canvas_pos) const {
    std::vector<Hit> hits;
    hits.reserve(8);
    size_t order = 0;
    collect(tree_->root(), Transform2D{}, 0, false, canvas_pos, order, hits);
    const Hit* best = nullptr;
    const Control* modal = top_modal();
    for (const Hit& h : hits) {
        if (modal && h.control != modal && !modal->is_ancestor_of(h.control)) continue;  // behind the modal
        // Layer outranks z and z outranks order: a hit on layer 1 with z 0 beats one on layer 0
        // with z 50. With layer and z equal, the control visited later wins.
        if (!best || h.layer > best->layer || (h.layer == best->layer && (h.z > best->z || (h.z == best->z && h.order > best->order))))
            best = &h;
    }
    return best ? best->control : nullptr;
}

bool Gui::deliver(Control* start, InputEvent& ev, bool is_wheel, Control* last) {
    const bool mouse = ev.is_mouse();
    bool consumed = false;
    Weak<Control> cur(start);
    while (Control* c = cur.get()) {
        // The parent is noted before any handler runs, since a handler may free or move `c`; the
        // climb then continues along the old path.
        Weak<Control> next(c == last ? nullptr : c->parent_control());
        if (!mouse || c->mouse_filter() != MouseFilter::IGNORE) {
            // A fresh copy per control, so the position made local for one does not reach its
            // parent, which converts from `ev` again.
            InputEvent local = ev;
            if (mouse) local.position = c->to_local(ev.position);
            accepted_ = false;
            c->gui_input.emit(local);
            // The signal may have freed the control, so it is fetched again. Acceptance is checked
            // after both handlers, so accepting in the signal does not silence the virtual one.
            if (Control* still = cur.get()) still->_gui_input(local);
            if (accepted_) {
                consumed = true;
                break;
            }
            if (Control* still = cur.get(); mouse && still && still->mouse_filter() == MouseFilter::STOP) {
                consumed = true;
                if (!is_wheel) break;
            }
        }
        cur = next;
    }
    accepted_ = false;
    return consumed;
}

bool Gui::handle_input(InputEvent& ev) {
    // Behind a modal nothing hears of any event: what it does not take is consumed anyway.
    prune_modals();
    Control* modal = top_modal();
    if (ev.is_mouse()) {
        mouse_ = ev.position;
        mouse_known_ = true;
        ensure_layout();
        Control* picked = control_at(ev.position);  // inside the modal only
        if (ev.is_mouse_motion()) {
            update_hover(picked);
            Control* target = capture_.get() ? capture_.get() : picked;
            return (target && deliver(target, ev, false, modal)) || modal;
        }
        if (is_wheel(ev.button)) return (picked && deliver(picked, ev, true, modal)) || modal;
        if (ev.pressed) {
            if (modal && !picked) {
                press_outside(modal, ev);
                return true;
            }
            // The focus moves before the press is delivered, so the press handlers already see the
            // new owner. A null result clears the focus.
            set_focus(focus_for_press(picked));
            if (!capture_.get()) {
                capture_.reset(picked);
                capture_buttons_ = 0;
            }
            // A second button joins the running capture without moving it: bits 1 and 4 make 5,
            // and releasing the first leaves 4, which still holds the pointer.
            if (capture_.get()) capture_buttons_ |= button_bit(ev.button);
            Control* target = capture_.get() ? capture_.get() : picked;
            return (target && deliver(target, ev, false, modal)) || modal;
        }
        // Chosen before the capture is dropped, or the last release would go to whatever lies
        // under the pointer.
        Control* target = capture_.get() ? capture_.get() : picked;
        capture_buttons_ &= ~button_bit(ev.button);
        if (capture_buttons_ == 0) capture_.reset();
        bool consumed = target && deliver(target, ev, false, modal);
        // Picked anew instead of reusing `picked`, since the handlers may have moved or freed what
        // was there.
        update_hover(control_at(mouse_));
        return consumed || modal;
    }
    // Behind a modal nothing hears of a key, but its cancel action asks the modal to close.
    if (keyboard_input(ev, modal)) return true;
    if (!modal) return false;
    maybe_cancel(modal, ev);
    return true;
}

// Builds the chain from the picked control outwards and compares it with the old one, so a control
// in both gets no call. Going from {A, P} to {B, P} leaves A and enters B, and P hears nothing.
void Gui::update_hover(Control* picked) {
    hover_generation_ = canvas_generation();  // `picked` is what the canvas looks like now
    std::vector<Weak<Control>> chain;
    const Control* modal = top_modal();
    for (Control* c = picked; c; c = c == modal ? nullptr : c->parent_control()) {
        if (c->mouse_filter() == MouseFilter::IGNORE) continue;
        chain.emplace_back(c);
        if (c->mouse_filter() == MouseFilter::STOP) break;
    }
    auto contains = [](const std::vector<Weak<Control>>& v, Control* c) {
        return std::any_of(v.begin(), v.end(), [c](const Weak<Control>& w) { return w.get() == c; });
    };
    auto old = std::move(hover_);
    // Stored before the set_hovered() calls, as handlers may cause hover_ to change; the loops
    // read the local lists.
    hover_ = chain;
    for (auto& w : old)
        if (Control* c = w.get(); c && !contains(chain, c)) c->set_hovered(false);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (Control* c = it->get(); c && !contains(old, c)) c->set_hovered(true);
}

void Gui::set_focus(Control* c) {
    // A control of another tree, or one that takes no focus, counts as null, so such a call clears
    // the focus.
    if (c && (c->tree() != tree_ || c->focus_mode() == FocusMode::NONE)) c = nullptr;
    Control* old = focus_.get();
    if (old == c) return;
    // Stored before the signals go out. focus_ is read again for each later signal, so a handler
    // that moves the focus or frees its owner is taken into account.
    focus_.reset(c);
    if (old) old->focus_exited.emit();
    if (Control* now = focus_.get()) now->focus_entered.emit();
    focus_changed.emit(focus_.get());
    update_text_input();
}

bool Gui::wants_text_input() const {
    Control* f = focus_.get();
    return f && f->wants_text_input();
}

Rect2 Gui::text_input_rect() const {
    Control* f = focus_.get();
    if (!f || !f->wants_text_input()) return {};
    Rect2 box = f->text_input_box();
    Transform2D xf = f->global_transform();
    // A rotated box needs all four corners: a 10 by 20 box turned by 90 degrees yields a 20 by 10
    // rectangle from the smallest and largest coordinates.
    Vec2 pts[4] = {xf.apply(box.pos), xf.apply(box.pos + Vec2(box.size.x, 0)), xf.apply(box.pos + Vec2(0, box.size.y)),
                   xf.apply(box.pos + box.size)};
    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

// ---------------------------------------------------------------- keyboard focus

Control* Gui::focus_for_press(Control* picked) {
    // The nearest control that a click focuses, or none; a control that already has the
    // focus keeps it. A click never shows the focus mark.
    focus_visible_ = false;
    const Control* modal = top_modal();
    Control* f = picked;
    // Ending with null at the modal keeps a press inside it from focusing something behind it.
    while (f && (f->focus_mode() == FocusMode::NONE || (!f->focus_on_click() && f != focus_.get())))
        f = f == modal ? nullptr : f->parent_control();
    return f;
}

bool Gui::keyboard_input(InputEvent& ev, Control* modal) {
    // Keys and text: the focused control (inside the modal, when one is up), then its
    // parents, until one accepts.
    Control* f = focus_.get();
    // A focus that is hidden or behind the modal is passed over for this event; focus_ itself
    // stays as it is.
    if (f && (!f->is_shown() || (modal && f != modal && !modal->is_ancestor_of(f)))) f = nullptr;
    if (f && ev.is_key() && ev.pressed) focus_visible_ = true;
    if (f && deliver(f, ev, false, modal)) return true;
    if (!ev.is_key() || ev.key != keys::TAB) return false;
    // exchange() clears the flag while reading it, so one Tab press that moved the focus claims
    // one release.
    if (!ev.pressed) return std::exchange(tab_taken_, false);
    tab_taken_ = false;
    if (ev.mods & (keys::MOD_CTRL | keys::MOD_ALT | keys::MOD_GUI)) return false;
    if (tab_needs_focus_ && !f && !modal) return false;
    tab_taken_ = move_focus((ev.mods & keys::MOD_SHIFT) != 0);
    return tab_taken_;
}

Node* Gui::focus_scope() const {
    if (Control* modal = top_modal()) return modal;  // Tab stays inside a modal
    return tree_->root();
}

bool Gui::move_focus(bool backward) {
    Control* from = focus_.get();
    Control* to = next_focusable(focus_scope(), from, backward);
    // With a single reachable control the search wraps round to `from`; that is no move, and
    // keyboard_input() then does not claim the Tab.
    if (!to || to == from) return false;
    set_focus(to);
    focus_visible_ = true;
    return true;
}

Control* Gui::next_focusable(Node* scope, const Control* from, bool backward) {
    // Every reachable control in tree order, and how many of them come before `from`.
    std::vector<Control*> list;
    size_t before = 0;
    bool from_listed = false, from_seen = false;
    std::vector<Node*> stack;
    if (scope) stack.push_back(scope);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->is_queued_for_deletion()) continue;
        if (auto* cl = canvas_layer_cast(n); cl && !cl->visible()) continue;
        if (auto* ci = canvas_item_cast(n); ci && !ci->visible()) continue;
        if (n == from) {
            from_seen = true;
            // Noted even if `from` itself is not listed, so the search goes on from its place in
            // the tree.
            before = list.size();
        }
        if (auto* c = dynamic_cast<Control*>(n);
            c && c->focus_mode() == FocusMode::ALL && c->can_take_keyboard_focus() && c->is_shown()) {
            list.push_back(c);
            if (c == from) from_listed = true;
        }
        // Pushed in reverse, so the first child is popped first and the list comes out in tree
        // order.
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
    }
    if (list.empty()) return nullptr;
    if (!from_seen) return backward ? list.back() : list.front();
    // For {A, B, C} and `from` = B, before is 1: forward gives index 2, C, and backward (1 + 3 -
    // 1) % 3 = 0, A. A `from` that is seen but not listed has its successor at `before` already,
    // so nothing is added.
    size_t at = before + (from_listed && !backward ? 1 : 0);
    if (backward) return list[(at + list.size() - 1) % list.size()];
    return list[at % list.size()];
}

void Gui::update_text_input() {
    bool on = wants_text_input();
    // Moving between two text fields changes nothing here, so the platform's text input is not
    // stopped and restarted.
    if (on == text_input_on_) return;
    text_input_on_ = on;
    text_input_changed.emit(on);
}

void Gui::control_exiting(Control* c) {
    if (focus_.get() == c) {
        focus_.reset();
        c->focus_exited.emit();
        focus_changed.emit(nullptr);
        update_text_input();
    }
    if (capture_.get() == c) {
        capture_.reset();
        capture_buttons_ = 0;
    }
    std::erase_if(hover_, [c](const Weak<Control>& w) { return !w.get() || w.get() == c; });
    // Goes from the top of the stack down, so dropping entry i leaves the lower indexes still to
    // be visited in place.
    for (size_t i = modals_.size(); i-- > 0;)
        if (modals_[i].control.get() == c) drop_modal(i);
}

Gui& install_gui(SceneTree& tree) {
    if (Gui* g = Gui::of(&tree)) return *g;
    auto owned = std::make_unique<Gui>(&tree);
    owned->set_name("Gui");
    Gui* g = tree.root()->add_child(std::move(owned), 0);
    // The callbacks may outlive the Gui, so they hold a Weak handle and report the event as not
    // taken, or do nothing, once it is gone.
    Weak<Gui> w(g);
    tree.add_input_stage(10, [w](InputEvent& ev) {
        Gui* gui = w.get();
        return gui && gui->handle_input(ev);
    });
    tree.add_back_stage([w] {
        Gui* gui = w.get();
        return gui && gui->handle_back_request();
    });
    tree.add_frame_hook([w](double) {
        if (Gui* gui = w.get()) gui->frame();
    });
    return *g;
}

}  // namespace gf
