#pragma once
// How a picture's material turns into drawing passes. Pure logic, shared by the SDL
// renderer and its tests: which variant of the picture, blended how, in which colour.
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace gf {

struct TexturePass {
    // Per-vertex colouring across the picture, on top of `color`.
    enum class Shade { FLAT, RAINBOW, SHEEN };
    Texture::Variant variant = Texture::Variant::NORMAL;
    BlendMode blend = BlendMode::MIX;
    Color color{1, 1, 1, 1};
    Vec2 offset;             // in output pixels, for the glow copies
    Shade shade = Shade::FLAT;
};

// The passes, in drawing order, for a picture drawn in `modulate` with `material` (may be null).
// `lamp` is the colour of the scene's lamp (white when there is none).
std::vector<TexturePass> material_passes(const Material* material, const Color& modulate, BlendMode blend,
                                         const Color& lamp);

// Cuts the picture to the band [left, right] of its width (fractions, 0 the left edge and 1 the right edge
// as drawn; values beyond 0..1 are clamped). Returns the source and destination rectangles that remain,
// or nullopt when nothing is left. With flip_h the source is mirrored, so the band is cut from its other side.
std::optional<std::pair<Rect2, Rect2>> apply_x_cutoff(const Rect2& src, const Rect2& dst, double left, double right,
                                                      bool flip_h);

// The per-vertex colour factor of a shade at (u, v) in 0..1 across the picture, at time t in seconds.
Color shade_color(TexturePass::Shade shade, double u, double v, double t);

}  // namespace gf
