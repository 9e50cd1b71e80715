#pragma once
// One round of the interface layout.
//
// A change to a control (text, minimum size, anchors, size flags, children, visibility) marks
// it with Control::queue_layout, which also forgets the measured minimum sizes of the containers
// above it. A round then climbs from each marked control to where the change stops: the nearest
// container whose minimum size came out the same (its own rectangle cannot change), or a control
// anchored to a plain parent or to the canvas. From there it lays out downwards, descending only
// into controls that were marked or whose size changed. Hidden subtrees are not laid out; the Gui
// keeps their marked controls until they are shown. Size changes are reported (`resized`) after
// the round, so handlers never see a half-placed tree.
#include <cstdint>
#include <vector>

#include "engine/ui/Control.h"

namespace gf {

class LayoutPass {
public:
    // A full pass places every shown control it reaches, not only the changed ones.
    explicit LayoutPass(bool full);
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

    // The pass running now, or null.
    static LayoutPass* active();
    // Grows when every measured minimum size and arrangement went stale (theme or language).
    static uint64_t generation();
    static void invalidate_everything();
    // The nearest hidden canvas item or layer at or above `n`; null when everything up to the root is shown.
    static Node* hidden_holder(Node* n);

    // Forgets the measured minimum sizes of every control under `root`.
    static void forget_measures(Node* root);

    // Takes a marked, shown control: finds where its layout has to start.
    void add_changed(Control* c);
    // Lays out every shown control under `n` (a full pass), anchored to the canvas.
    void walk(Node* n);
    // The outermost controls under hidden nodes that walk() passed by, with those nodes: they
    // are laid out once shown.
    struct Hidden {
        Weak<Node> holder;
        Weak<Control> control;
    };
    const std::vector<Hidden>& hidden_passed() const { return hidden_; }
    // Lays out the inside of `c`, keeping its rectangle (a full pass).
    void arrange_inside(Control* c) { arrange(c); }
    // Lays out from the starting points found, ends the pass and reports the size changes.
    void finish();

    // A size change to report after the pass.
    void note(Control* c);

private:
    void apply_anchors(Control* c, Vec2 parent_size);
    void arrange(Control* c);
    void add_root(Control* c);
    void note_hidden(Node* holder, Node* n);

    bool full_;
    bool finished_ = false;
    uint64_t round_;
    uint64_t arrange_mark_;  // what arrange() marks controls with; finish() starts a new one
    LayoutPass* outer_;
    std::vector<Control*> roots_;
    std::vector<Weak<Control>> resized_;
    std::vector<Hidden> hidden_;
};

}  // namespace gf
