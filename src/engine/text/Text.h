#pragma once
// Fonts and text measurement, usable without a window (layout needs sizes headless).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Render.h"

namespace gf {

// The font face for a locale: Noto Sans for Latin and Cyrillic; the Noto Sans CJK face of
// the locale (ja_JP JP, ko_KR KR, zh SC, zh_HK TC). Set by the translation catalogue's locale.
void text_set_locale(const std::string& locale);
// The size of `text` in the style, wrapped at wrap_width when it is above 0.
Vec2 measure_text(const std::string& text, const TextStyle& style, double wrap_width = 0);
// Line height of the style's font.
double text_line_height(const TextStyle& style);
// Empty when a font for Latin text can be opened (the wanted face or any font the system
// offers in its place), else what is wrong: without one every text would be invisible.
std::string text_font_problem();

}  // namespace gf
