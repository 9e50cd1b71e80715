#include "engine/scene/ScreenTint.h"

#include "engine/core/Binder.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/render/Letterbox.h"

namespace gf {

void ScreenTint::bind(Binder<ScreenTint>& b) { b.prop("color", &ScreenTint::color, &ScreenTint::set_color); }

Color ScreenTint::factor() const {
    Color c = color_ * final_modulate();
    Color white{1, 1, 1, 1};
    if (c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f) return white;  // white changes nothing
    // The tint's strength follows its alpha: alpha 0.5 goes half way from white to the colour.
    return white.lerp(Color(c.r, c.g, c.b, 1), std::clamp(c.a, 0.f, 1.f));
}

void ScreenTint::_draw(RenderContext& rc, const Transform2D&) {
    const Color k = factor();
    if (k.r >= 1.f && k.g >= 1.f && k.b >= 1.f) return;
    static const std::shared_ptr<Texture> white_tex = Texture::from_rgba(4, 4, std::vector<uint8_t>(64, 255), "<tint>");
    rc.draw_texture(white_tex, {}, Rect2(0, 0, CANVAS_WIDTH, CANVAS_HEIGHT), Transform2D{}, k, nullptr, false, false,
                    BlendMode::MULTIPLY);
}

}  // namespace gf
