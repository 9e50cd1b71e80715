#pragma once
// Draws a scene tree: canvas layers in layer order (items under no layer are layer 0),
// within a layer by absolute z, then in tree order; hidden subtrees are skipped.
// Screen tints come after the other items of their layer, so they tint the whole layer and the
// layers below; lights come last, so they light up everything of their layer (also at night).
//
// Items that cannot show are left out: an ordinary item whose bounds lie wholly off the canvas,
// or, for interface controls, outside the clip rectangles of their clipping ancestors (a scroll
// list's hidden rows); a control whose whole subtree lies outside (Control::drawn_box) is skipped
// with everything below it. Drawing may reach a little beyond an item's bounds (shadows, outlines,
// glow), so bounds are grown by DRAW_MARGIN before the test; items without bounds, screen tints,
// lights and particles are always drawn.
#include <tuple>
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/render/Render.h"

namespace gf {

class Light2D;
class SceneTree;
class SdlRenderContext;

class CanvasRenderer {
public:
    struct Item {
        CanvasItem* item;
        Transform2D xf;   // the item's transform to the canvas
        int layer;
        int z;
        int pass;         // 0 items, 1 screen tints, 2 lights: the order within a layer
    };

    // The items to draw, in drawing order. Also notes the scene's lamp (see scene_lamp()).
    // The list is kept and refilled by the next collect: one renderer kept for every frame
    // draws without allocating.
    const std::vector<Item>& collect(Node* root);
    // Draws every visible canvas item of the tree through rc.
    void draw(SceneTree& tree, RenderContext& rc);
    void draw(Node* root, RenderContext& rc);

    // In two steps, for a context that starts its frame between them: lays out what changed
    // and collects (prepare), then draws what was collected (draw_prepared).
    void prepare(SceneTree& tree);
    void draw_prepared(RenderContext& rc);
    // True when the first item collected is an opaque picture over the whole canvas: nothing
    // under it shows, so the canvas need not be cleared first.
    bool canvas_covered() const;

    // The light flagged as the scene's lamp, found by the last collect (null when none).
    Light2D* scene_lamp() const { return lamp_; }

    // On an SDL context, screen tints are folded into the colours of what lies under them
    // instead of a pass over the whole canvas, and the round lights of the layer whose first
    // picture covers the canvas are kept with that picture in the context's backdrop cache.
    // Off, every tint and light is a pass of its own (the same look, drawn the long way).
    void set_folding(bool on) { folding_ = on; }

private:
    // What a node hands down to its children.
    struct Above {
        Transform2D xf;
        int layer = 0;
        int z = 0;          // absolute z
        Rect2 clip;         // the canvas area clipped controls can show in
    };
    void walk(Node* n, const Above& above, std::vector<Item>& out);
    // Puts items_ in drawing order, keeping tree order among equals.
    void sort_items();
    // What a tint multiplies, by layer.
    struct Tint {
        int layer;
        Color factor;
    };
    // The product of the folded tints over an item.
    Color factor_for(const Item& it) const;
    void draw_folded(SdlRenderContext& rc);
    bool folding_ = true;
    std::vector<Tint> tints_;
    std::vector<int> odd_tint_layers_;  // layers with a tint that cannot be folded
    std::vector<char> baked_;           // items drawn into the backdrop cache this frame
    Light2D* lamp_ = nullptr;
    std::vector<Item> items_;
    std::vector<Item> sorted_;  // room for sorting
    std::vector<std::tuple<int, int, int>> keys_;  // the distinct (layer, pass, z) of a sort
    std::vector<size_t> starts_;
};

}  // namespace gf
