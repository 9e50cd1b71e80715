#include "engine/ui/LayoutPass.h"

#include <algorithm>

namespace gf {

namespace {
LayoutPass* g_active = nullptr;
uint64_t g_generation = 1;
uint64_t g_rounds = 0;

size_t depth_of(const Node* n) {
    size_t d = 0;
    for (; n; n = n->parent()) ++d;
    return d;
}
}  // namespace

LayoutPass::LayoutPass(bool full) : full_(full), round_(++g_rounds), arrange_mark_(round_), outer_(g_active) {
    g_active = this;
}

LayoutPass::~LayoutPass() {
    if (!finished_) g_active = outer_;
}

LayoutPass* LayoutPass::active() { return g_active; }
uint64_t LayoutPass::generation() { return g_generation; }
void LayoutPass::invalidate_everything() { ++g_generation; }

Node* LayoutPass::hidden_holder(Node* n) {
    for (; n; n = n->parent()) {
        if (const CanvasItem* ci = canvas_item_cast(n)) {
            if (!ci->visible()) return n;
        } else if (const CanvasLayer* cl = canvas_layer_cast(n); cl && !cl->visible()) {
            return n;
        }
    }
    return nullptr;
}

void LayoutPass::note(Control* c) {
    if (c->size_ != c->last_size_) {
        c->last_size_ = c->size_;
        resized_.emplace_back(c);
    }
}

void LayoutPass::apply_anchors(Control* c, Vec2 ps) {
    Vec2 pos{c->anchors_[SIDE_LEFT] * ps.x + c->offsets_[SIDE_LEFT], c->anchors_[SIDE_TOP] * ps.y + c->offsets_[SIDE_TOP]};
    Vec2 end{c->anchors_[SIDE_RIGHT] * ps.x + c->offsets_[SIDE_RIGHT],
             c->anchors_[SIDE_BOTTOM] * ps.y + c->offsets_[SIDE_BOTTOM]};
    Vec2 s = end - pos;
    Vec2 m = c->combined_minimum_size();
    Vec2 ns{std::max(s.x, m.x), std::max(s.y, m.y)};
    if (pos != c->position_ || ns != c->size_) c->moved();
    c->position_ = pos;
    if (ns != c->size_) {
        c->size_ = ns;
        c->_resized();
    }
    note(c);
}

void LayoutPass::add_root(Control* c) {
    if (c->root_round_ == round_) return;
    c->root_round_ = round_;
    roots_.push_back(c);
}

void LayoutPass::add_changed(Control* c) {
    // A container places its children by their minimum sizes, so it lays out again; whether its
    // parent must too depends on whether its own minimum size changed.
    c->layout_pending_ = true;
    const bool placed = c->placement_changed_;
    c->placement_changed_ = false;
    // Only the content changed and its minimum size stayed: the control keeps its rectangle.
    if (Control* p = c->parent_control(); !placed && p && p->is_container()) {
        const bool known = c->min_measured_ && c->min_generation_ == g_generation;
        const Vec2 before = c->min_cache_;
        if (known && c->combined_minimum_size() == before) {
            add_root(c);
            return;
        }
    }
    Control* x = c;
    for (;;) {
        Control* p = x->parent_control();
        if (!p || !p->is_container()) {
            add_root(x);
            return;
        }
        p->layout_pending_ = true;
        if (p->visit_round_ == round_) return;  // climbed from here already: the decision is made
        p->visit_round_ = round_;
        const bool known = p->min_measured_ && p->min_generation_ == g_generation;
        const Vec2 before = p->min_cache_;
        if (known && p->combined_minimum_size() == before) {
            add_root(p);
            return;
        }
        x = p;
    }
}

void LayoutPass::arrange(Control* c) {
    // Placed for the first time (or since everything went stale): what is below plain nodes too.
    const bool fresh = full_ || c->arranged_generation_ != g_generation || c->arranged_size_ == Vec2{-1, -1};
    c->arranged_round_ = arrange_mark_;
    c->layout_pending_ = false;
    c->arranged_size_ = c->size_;
    c->arranged_generation_ = g_generation;
    const bool container = c->is_container();
    if (container) c->layout_children();
    for (auto& ch : c->children()) {
        Node* n = ch.get();
        if (n->is_queued_for_deletion()) continue;
        CanvasItem* ci = canvas_item_cast(n);
        Control* cc = ci ? ci->as_control() : nullptr;
        if (!cc) {
            // Controls below a plain node are anchored to the canvas: their own changes reach them.
            if (fresh) walk(n);
            continue;
        }
        if (!cc->visible()) continue;
        if (!container) apply_anchors(cc, c->size_);
        if (full_ || cc->layout_pending_ || cc->size_ != cc->arranged_size_ || cc->arranged_generation_ != g_generation)
            arrange(cc);
    }
}

void LayoutPass::walk(Node* n) {
    if (n->is_queued_for_deletion()) return;
    if (CanvasItem* ci = canvas_item_cast(n)) {
        if (!ci->visible()) {
            note_hidden(n, n);
            return;
        }
        if (Control* c = ci->as_control()) {
            apply_anchors(c, UI_CANVAS_SIZE);
            arrange(c);
            return;
        }
    } else if (const CanvasLayer* cl = canvas_layer_cast(n); cl && !cl->visible()) {
        note_hidden(n, n);
        return;
    }
    for (auto& ch : n->children()) walk(ch.get());
}

void LayoutPass::note_hidden(Node* holder, Node* n) {
    // The outermost controls at or below the hidden node wait for it to be shown.
    if (CanvasItem* ci = canvas_item_cast(n))
        if (Control* c = ci->as_control()) {
            hidden_.push_back({Weak<Node>(holder), Weak<Control>(c)});
            return;
        }
    for (auto& ch : n->children()) note_hidden(holder, ch.get());
}

void LayoutPass::finish() {
    // Outer starting points first: laying one out may reach and settle an inner one.
    // (A full walk may have placed them before their changes came in: that does not count.)
    if (roots_.size() > 1)
        std::stable_sort(roots_.begin(), roots_.end(), [](Control* a, Control* b) { return depth_of(a) < depth_of(b); });
    arrange_mark_ = ++g_rounds;
    for (Control* r : roots_) {
        if (r->arranged_round_ == arrange_mark_) continue;
        Control* p = r->parent_control();
        if (!p || !p->is_container()) apply_anchors(r, p ? p->size_ : UI_CANVAS_SIZE);
        arrange(r);
    }
    roots_.clear();
    finished_ = true;
    g_active = outer_;
    for (auto& w : resized_)
        if (Control* c = w.get()) c->resized.emit();
    resized_.clear();
}

void LayoutPass::forget_measures(Node* root) {
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (CanvasItem* ci = canvas_item_cast(n))
            if (Control* c = ci->as_control()) c->min_valid_ = false;
        for (auto& ch : n->children()) stack.push_back(ch.get());
    }
}

void layout_controls(Node* root) {
    if (!root) return;
    // Measure everything afresh: callers use this after changes the controls were not told about.
    LayoutPass::forget_measures(root);
    LayoutPass pass(true);
    Control* c = canvas_item_cast(root) ? canvas_item_cast(root)->as_control() : nullptr;
    if (c && c->parent_control()) pass.arrange_inside(c);  // a subtree keeps its own rectangle
    else pass.walk(root);
    pass.finish();
}

}  // namespace gf
