#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Letterbox.h"
#include "engine/render/MaterialPasses.h"
#include "engine/render/Texture.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/ScreenTint.h"
#include "engine/scene/Sprite2D.h"
#include "engine/ui/Gui.h"

namespace gf {

namespace {

constexpr Rect2 CANVAS{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};

Rect2 intersection(const Rect2& a, const Rect2& b) {
    Vec2 lo{std::max(a.pos.x, b.pos.x), std::max(a.pos.y, b.pos.y)};
    Vec2 hi{std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y)};
    return {lo, {std::max(0.0, hi.x - lo.x), std::max(0.0, hi.y - lo.y)}};
}

// Bounds a culling decision can rest on: a finite box with an area.
bool usable(const Rect2& r) {
    return r.size.x > 0 && r.size.y > 0 && std::isfinite(r.pos.x) && std::isfinite(r.pos.y) && std::isfinite(r.size.x) &&
           std::isfinite(r.size.y);
}

}  // namespace

void CanvasRenderer::walk(Node* n, const Above& above, std::vector<Item>& out) {
    Above here = above;
    if (auto* layer_node = canvas_layer_cast(n)) {
        if (!layer_node->visible()) return;
        here.layer = layer_node->layer();
        here.xf = Transform2D{};
        here.xf.tx = layer_node->offset().x;
        here.xf.ty = layer_node->offset().y;
        here.z = 0;
        here.clip = CANVAS;
    } else if (auto* ci = canvas_item_cast(n)) {
        const CanvasItem::DrawPass pass = ci->draw_pass();
        if (pass == CanvasItem::DrawPass::LIGHTS)
            if (auto* light = dynamic_cast<Light2D*>(ci); light && light->is_scene_lamp() && !lamp_) lamp_ = light;
        if (!ci->visible() || ci->is_queued_for_deletion()) return;
        here.xf = above.xf * ci->local_transform();
        const Control* control = ci->as_control();
        // A control whose whole subtree draws outside its clip is left out with everything below.
        if (control)
            if (std::optional<Rect2> box = control->drawn_box(); box && !here.xf.apply_box(*box).intersects(above.clip))
                return;
        here.z = ci->z_index() + (ci->z_as_relative() ? above.z : 0);
        bool shows = true;
        if (ci->cullable()) {
            Rect2 b = ci->local_bounds();
            // Only controls honour their ancestors' clip rectangles when they draw.
            if (usable(b)) shows = here.xf.apply_box(b.grown(DRAW_MARGIN)).intersects(control ? above.clip : CANVAS);
        }
        if (shows) out.push_back({ci, here.xf, here.layer, here.z, int(pass)});
        if (control && control->clip_contents()) here.clip = intersection(above.clip, here.xf.apply_box(control->clip_rect()));
    } else {
        // A plain node: transforms pass through, but z and the controls' clipping start afresh.
        here.z = 0;
        here.clip = CANVAS;
    }
    const auto& kids = n->children();
    auto key_of = [](Node* c) {
        const CanvasItem* k = canvas_item_cast(c);
        return k && k->has_z_order_key() ? k->z_order_key() : 0.0;
    };
    bool keyed = false;
    for (auto& c : kids)
        if (const CanvasItem* k = canvas_item_cast(c.get()); k && k->has_z_order_key()) {
            keyed = true;
            break;
        }
    if (!keyed) {
        for (auto& c : kids) walk(c.get(), here, out);
        return;
    }
    // Siblings with order keys are visited by key; the tree keeps its own order.
    std::vector<Node*> order;
    order.reserve(kids.size());
    for (auto& c : kids) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), [&](Node* a, Node* b) { return key_of(a) < key_of(b); });
    for (Node* c : order) walk(c, here, out);
}

const std::vector<CanvasRenderer::Item>& CanvasRenderer::collect(Node* root) {
    items_.clear();
    lamp_ = nullptr;
    if (!root) return items_;
    Above top;
    top.clip = CANVAS;
    walk(root, top, items_);
    sort_items();
    return items_;
}

void CanvasRenderer::sort_items() {
    auto key = [](const Item& a) { return std::tuple<int, int, int>(a.layer, a.pass, a.z); };
    auto before = [&](const Item& a, const Item& b) { return key(a) < key(b); };
    // Mostly in order already (one layer, one z): then there is nothing to do.
    if (std::is_sorted(items_.begin(), items_.end(), before)) return;
    // A few distinct keys among many items: count them out in key order, tree order kept.
    keys_.clear();
    for (const Item& it : items_) {
        auto k = key(it);
        auto pos = std::lower_bound(keys_.begin(), keys_.end(), k);
        if (pos == keys_.end() || *pos != k) keys_.insert(pos, k);
    }
    starts_.assign(keys_.size() + 1, 0);
    for (const Item& it : items_) ++starts_[size_t(std::lower_bound(keys_.begin(), keys_.end(), key(it)) - keys_.begin()) + 1];
    for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
    sorted_.resize(items_.size());
    for (const Item& it : items_) sorted_[starts_[size_t(std::lower_bound(keys_.begin(), keys_.end(), key(it)) - keys_.begin())]++] = it;
    items_.swap(sorted_);
}

bool CanvasRenderer::canvas_covered() const {
    if (items_.empty() || items_.front().pass != int(CanvasItem::DrawPass::ITEMS)) return false;
    const Item& first = items_.front();
    auto* sprite = dynamic_cast<const Sprite2D*>(first.item);  // once a frame, for the first item only
    if (!sprite || !sprite->texture() || !sprite->texture()->is_opaque() || sprite->final_modulate().a8() != 255) return false;
    const MaterialLook look = MaterialTable::current().look(&sprite->effective_material());
    if (look.cut_left > 0 || look.cut_right < 1 || look.silhouette) return false;
    const Transform2D& xf = first.xf;
    if (std::abs(xf.b) > 1e-12 || std::abs(xf.c) > 1e-12 || xf.a <= 0 || xf.d <= 0) return false;  // upright, not mirrored
    const Rect2 box = xf.apply_box(sprite->local_bounds());
    return box.pos.x <= 0 && box.pos.y <= 0 && box.end().x >= CANVAS_WIDTH && box.end().y >= CANVAS_HEIGHT;
}

void CanvasRenderer::prepare(SceneTree& tree) {
    // Controls changed since the frame's layout are placed before anything is collected.
    if (Gui* gui = Gui::of(&tree)) gui->ensure_layout();
    collect(tree.root());
}

void CanvasRenderer::draw_prepared(RenderContext& rc) {
    auto* sdl = dynamic_cast<SdlRenderContext*>(&rc);
    if (sdl) sdl->set_lamp_color(lamp_ ? lamp_->color() : Color(1, 1, 1, 1));
    if (sdl && folding_) {
        draw_folded(*sdl);
        return;
    }
    for (auto& it : items_) it.item->_draw(rc, it.xf);
}

Color CanvasRenderer::factor_for(const Item& it) const {
    Color k{1, 1, 1, 1};
    // A tint covers its own layer's items and everything of the layers below.
    for (const Tint& t : tints_)
        if (t.layer > it.layer || (t.layer == it.layer && it.pass < int(CanvasItem::DrawPass::TINTS))) k = k * t.factor;
    return k;
}

void CanvasRenderer::draw_folded(SdlRenderContext& rc) {
    constexpr int ITEMS = int(CanvasItem::DrawPass::ITEMS), TINTS = int(CanvasItem::DrawPass::TINTS),
                  LIGHTS = int(CanvasItem::DrawPass::LIGHTS);
    tints_.clear();
    odd_tint_layers_.clear();
    Color all{1, 1, 1, 1};
    for (const Item& it : items_) {
        if (it.pass != TINTS) continue;
        if (auto* tint = dynamic_cast<ScreenTint*>(it.item)) {
            tints_.push_back({it.layer, tint->factor()});
            all = all * tints_.back().factor;
        } else {
            odd_tint_layers_.push_back(it.layer);
        }
    }
    rc.set_clear_factor(all);
    baked_.assign(items_.size(), 0);
    size_t next = 0;
    bool lit = false;
    int lit_layer = 0;
    if (!items_.empty() && items_.front().pass == ITEMS) {
        // The first item that draws anything may be a backdrop over the whole canvas: then the
        // round lights of its layer are drawn with it, into the cache, before the other items.
        const int layer = items_.front().layer;
        rc.begin_backdrop();
        while (next < items_.size() && items_[next].layer == layer && items_[next].pass == ITEMS) {
            const Item& it = items_[next++];
            rc.set_color_factor(factor_for(it));
            it.item->_draw(rc, it.xf);
            if (rc.recorded_draws() > 0) break;
        }
        const bool odd = std::find(odd_tint_layers_.begin(), odd_tint_layers_.end(), layer) != odd_tint_layers_.end();
        if (rc.recording_covers_canvas() && !odd)
            for (size_t i = next; i < items_.size() && items_[i].layer == layer; ++i) {
                const Item& it = items_[i];
                if (it.pass != LIGHTS) continue;
                rc.set_color_factor(factor_for(it));
                rc.begin_light();
                it.item->_draw(rc, it.xf);
                baked_[i] = rc.end_light();
            }
        lit = rc.end_backdrop();
        lit_layer = layer;
        if (!lit) std::fill(baked_.begin(), baked_.end(), 0);
    }
    for (size_t i = next; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (baked_[i]) continue;
        if (it.pass == TINTS && dynamic_cast<ScreenTint*>(it.item)) continue;  // folded into what it covers
        rc.set_color_factor(factor_for(it));
        rc.set_lighting(lit && it.layer == lit_layer && it.pass == ITEMS);
        it.item->_draw(rc, it.xf);
    }
    rc.set_lighting(false);
    rc.set_color_factor({1, 1, 1, 1});
}

void CanvasRenderer::draw(Node* root, RenderContext& rc) {
    collect(root);
    draw_prepared(rc);
}

void CanvasRenderer::draw(SceneTree& tree, RenderContext& rc) {
    prepare(tree);
    draw_prepared(rc);
}

}  // namespace gf
