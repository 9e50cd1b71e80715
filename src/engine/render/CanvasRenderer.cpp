#include "engine/render/CanvasRenderer.h"

#include <algorithm>

#include "engine/scene/Light2D.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/ScreenTint.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/ui/Gui.h"

namespace gf {

void CanvasRenderer::walk(Node* n, const Transform2D& parent_xf, int layer, std::vector<Item>& out) {
    Transform2D xf = parent_xf;
    if (auto* layer_node = canvas_layer_cast(n)) {
        if (!layer_node->visible()) return;
        layer = layer_node->layer();
        xf = Transform2D{};
        xf.tx = layer_node->offset().x;
        xf.ty = layer_node->offset().y;
    } else if (auto* ci = canvas_item_cast(n)) {
        if (auto* light = dynamic_cast<Light2D*>(ci); light && light->is_scene_lamp() && !lamp_) lamp_ = light;
        if (!ci->visible() || ci->is_queued_for_deletion()) return;
        xf = parent_xf * ci->local_transform();
        int pass = dynamic_cast<ScreenTint*>(ci) ? 1 : dynamic_cast<Light2D*>(ci) ? 2 : 0;
        out.push_back({ci, xf, layer, ci->absolute_z(), pass});
    }
    for (auto& c : n->children()) walk(c.get(), xf, layer, out);
}

std::vector<CanvasRenderer::Item> CanvasRenderer::collect(Node* root) {
    std::vector<Item> items;
    lamp_ = nullptr;
    if (!root) return items;
    walk(root, Transform2D{}, 0, items);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.pass != b.pass) return a.pass < b.pass;  // then the tints, then the lights
        return a.z < b.z;
    });
    return items;
}

void CanvasRenderer::draw(Node* root, RenderContext& rc) {
    auto items = collect(root);
    if (auto* sdl = dynamic_cast<SdlRenderContext*>(&rc))
        sdl->set_lamp_color(lamp_ ? lamp_->color() : Color(1, 1, 1, 1));
    for (auto& it : items) it.item->_draw(rc, it.xf);
}

void CanvasRenderer::draw(SceneTree& tree, RenderContext& rc) {
    // Controls changed since the frame's layout are placed before anything is collected.
    if (Gui* gui = Gui::of(&tree)) gui->ensure_layout();
    draw(tree.root(), rc);
}

}  // namespace gf
