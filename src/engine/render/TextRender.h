#pragma once
// Text laid out in lines and rendered to pictures, shared by measurement and the renderer.
// Implemented in Text.cpp next to the font lookup.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Render.h"

namespace gf {

class Texture;

struct TextLayout {
    std::vector<std::string> lines;  // UTF-8, without the spaces or newlines they were broken at
    std::vector<double> widths;      // width of each line
    double line_height = 0;          // distance between baselines
    Vec2 size;                       // widest line by the lines' total height
};

// Breaks `text` into lines: at newlines, and at spaces (or between CJK characters) so that
// no line is wider than wrap_width when it is above 0. Units are canvas pixels.
TextLayout layout_text(const std::string& text, const TextStyle& style, double wrap_width);

struct RenderedText {
    std::shared_ptr<Texture> texture;  // null for empty text
    Vec2 origin;                       // where the text block's top-left corner is in the picture (pixels)
    Vec2 block;                        // the text block's size in the picture (pixels)
};

// A picture of the laid-out text at `pixel_scale` picture pixels per canvas pixel, lines aligned by `align`,
// with the style's outline and shadow; only the first `visible_chars` characters drawn when it is 0 or more
// (the block keeps the size of the whole text). The colour's alpha is left to the caller (applied when drawn).
// Pictures are cached by everything that changes them; the least recently used are dropped.
RenderedText render_text(const std::string& text, const TextStyle& style, double wrap_width, HAlign align,
                         int visible_chars, double pixel_scale);

// Codepoints of `text` that no font of the current locale provides (tofu).
std::vector<char32_t> missing_glyphs(const std::string& text, const TextStyle& style);
// The font file and face index used for the current locale ("" when none was found).
std::string primary_font_description(bool bold);
void clear_text_cache();

}  // namespace gf
