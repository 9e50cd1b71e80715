#pragma once
// How a picture's material turns into drawing passes. Pure logic, shared by the SDL
// renderer and its tests: which variant of the picture, blended how, in which colour.
//
// The renderer offers a fixed set of effects; which material parameter asks for which
// effect is the application's choice, registered in MaterialTable::current() at start.
// Parameters the table does not name are ignored.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace gf {

enum class MaterialEffect {
    LAMP_TINT,   // switch: the picture takes on the tint of the scene's lamp colour
    SILHOUETTE,  // switch: only a dark silhouette of the picture
    GLOW,        // switch: a soft warm glow around the outline
    RAINBOW,     // switch: the picture's light and shade in moving rainbow colours
    SHEEN,       // switch: a faint band of light sweeping across now and then
    SATURATION,  // amount 0..1: 0 grey, 1 full colour
    CUT_LEFT,    // amount 0..1: the fraction of the width cut away on the left
    CUT_RIGHT,   // amount 0..1: where the picture ends on the right (1 the right edge)
};

// What a material asks of the renderer, once its parameters are read through a table.
struct MaterialLook {
    bool lamp_tint = false, silhouette = false, glow = false, rainbow = false, sheen = false;  // the switches
    double saturation = 1.0, cut_left = 0.0, cut_right = 1.0;                                // the amounts
};

// Which material parameters ask for which effect.
class MaterialTable {
public:
    // The table the renderer reads; empty until the application fills it.
    static MaterialTable& current();

    // A switch effect: on while the parameter is set and true, or with `on_when` false, while
    // it is set and false (a parameter left unset never switches an effect on). An amount
    // effect takes the parameter's number. Several parameters may ask for the same effect.
    void bind(const std::string& param, MaterialEffect effect, bool on_when = true);
    void clear() { entries_.clear(); }

    // The look of a material (may be null: the plain look).
    MaterialLook look(const Material* material) const;

private:
    struct Entry {
        MaterialEffect effect;
        bool on_when;
    };
    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
};

struct TexturePass {
    // Per-vertex colouring across the picture, on top of `color`.
    enum class Shade { FLAT, RAINBOW, SHEEN };
    Texture::Variant variant = Texture::Variant::NORMAL;
    BlendMode blend = BlendMode::MIX;
    Color color{1, 1, 1, 1};
    Vec2 offset;             // in output pixels, for the glow copies
    Shade shade = Shade::FLAT;
};

// The passes, in drawing order, for a picture drawn in `modulate` with the material look `look`.
// `lamp` is the colour of the scene's lamp (white when there is none). Other blends than MIX
// (lights) draw the picture plainly.
std::vector<TexturePass> material_passes(const MaterialLook& look, const Color& modulate, BlendMode blend,
                                         const Color& lamp);
// The same into `out` (emptied first), for callers that keep one list for every draw.
void material_passes(const MaterialLook& look, const Color& modulate, BlendMode blend, const Color& lamp,
                     std::vector<TexturePass>& out);

// Cuts the picture to the band [left, right] of its width (fractions, 0 the left edge and 1 the right edge
// as drawn; values beyond 0..1 are clamped). Returns the source and destination rectangles that remain,
// or nullopt when nothing is left. With flip_h the source is mirrored, so the band is cut from its other side.
std::optional<std::pair<Rect2, Rect2>> apply_x_cutoff(const Rect2& src, const Rect2& dst, double left, double right,
                                                      bool flip_h);

// The per-vertex colour factor of a shade at (u, v) in 0..1 across the picture, at time t in seconds.
Color shade_color(TexturePass::Shade shade, double u, double v, double t);

}  // namespace gf
