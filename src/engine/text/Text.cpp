/*
 * Breaks text into lines, measures it and draws it into cached textures with SDL_ttf, choosing a
 * font face for each character from files that fontconfig finds. Calls that measure or draw first
 * set the active face through ActiveFace, and the helpers below them read it from the shared Fonts
 * object. layout_text works at canvas size; render_text takes its line breaks from that size but
 * draws at the requested pixel scale. Fonts, layouts and pictures live in function statics without
 * locks, so calls must come from one thread at a time.
 */
#include "engine/text/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextRender.h"
#include "engine/text/Utf8.h"

namespace gf {
namespace {

// ---- Which characters need which face ------------------------------------------------

bool is_hangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }
bool is_kana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }
bool is_han(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}
// Adds CJK punctuation and the full-width forms to the letters, so lines may also break next to
// those.
bool is_cjk(char32_t c) {
    return is_hangul(c) || is_kana(c) || is_han(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Lines may break between two characters when either is CJK (no spaces in those scripts).
bool breaks_between(char32_t a, char32_t b) { return is_cjk(a) || is_cjk(b); }

// Gives the script tag that SDL_ttf uses for shaping. Digits, spaces and punctuation come out as
// Latn too, so split_runs treats Latn as a tag that a later character may replace.
const char* script_of(char32_t c) {
    if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
    if (is_hangul(c)) return "Hang";
    if (is_kana(c)) return "Hira";
    if (is_han(c)) return "Hani";
    return "Latn";
}

// ---- Fonts ------------------------------------------------------------------------------

enum Face { LATIN = 0, CJK_JP, CJK_KR, CJK_SC, CJK_TC, FACE_COUNT };
// Indexed by Face, so the order must match the enum.
const char* const FACE_FAMILY[FACE_COUNT] = {"Noto Sans", "Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                             "Noto Sans CJK TC"};

struct FaceFile {
    // Separates a face not yet looked up from one that was looked up and not found, which leaves
    // file empty.
    bool looked_up = false;
    std::string file;
    // Selects one face inside a collection file that holds several.
    int index = 0;
};

struct FontKey {
    // The outline is part of the key because it is a setting of the font object itself: plain and
    // outlined text of one size need two objects.
    int face, bold, px, outline;
    bool operator<(const FontKey& o) const {
        return std::tie(face, bold, px, outline) < std::tie(o.face, o.bold, o.px, o.outline);
    }
};

// Owns the opened fonts: the destructor closes them, so callers must not close what font()
// returns. active is working state that changes from text to text, while primary changes only with
// the locale.
struct Fonts {
    bool ttf_ok = false;
    FaceFile files[FACE_COUNT][2];
    std::map<FontKey, TTF_Font*> open;
    std::string locale = "en";
    Face primary = LATIN;  // the current locale's face
    Face active = LATIN;   // the face of the text being measured or drawn now

    Fonts() {
        // Uses a library that is already started and starts it otherwise. After a failure font()
        // returns null, and the measuring code falls back to zero widths and an estimated line
        // height.
        if (TTF_WasInit() || TTF_Init() == 0) ttf_ok = true;
        else log_line(std::string("Text: the font library did not start: ") + TTF_GetError());
    }
    ~Fonts() {
        if (!ttf_ok) return;
        for (auto& [k, f] : open) TTF_CloseFont(f);
    }

    // Asks fontconfig once for each face and weight. The returned reference stays valid because
    // files is a fixed array inside the shared object.
    const FaceFile& file_of(Face face, bool bold) {
        FaceFile& ff = files[face][bold ? 1 : 0];
        if (ff.looked_up) return ff;
        // Set before the search, so a face that is not found is not searched for and logged again.
        ff.looked_up = true;
        FcConfig* cfg = FcInitLoadConfigAndFonts();
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(FACE_FAMILY[face]));
        FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddInteger(pat, FC_WIDTH, FC_WIDTH_NORMAL);
        // FcFontMatch expects both substitution steps to have been applied to the pattern.
        FcConfigSubstitute(cfg, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        // The match is the nearest installed font, not necessarily the family asked for, hence the
        // comparison of names below.
        FcPattern* m = FcFontMatch(cfg, pat, &res);
        if (m) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            int index = 0;
            // The string belongs to the pattern, so it is copied before FcPatternDestroy.
            if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) ff.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(m, FC_INDEX, 0, &index) == FcResultMatch) ff.index = index;
            if (FcPatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch &&
                strcasecmp(reinterpret_cast<const char*>(family), FACE_FAMILY[face]) != 0)
                log_line(std::string("Text: font \"") + FACE_FAMILY[face] + "\" not installed, using \"" +
                         reinterpret_cast<const char*>(family) + "\"");
            FcPatternDestroy(m);
        }
        FcPatternDestroy(pat);
        FcConfigDestroy(cfg);
        if (ff.file.empty()) log_line(std::string("Text: no font found for \"") + FACE_FAMILY[face] + "\"");
        return ff;
    }

    TTF_Font* font(Face face, bool bold, int px, int outline = 0) {
        if (!ttf_ok) return nullptr;
        // Clamped before the key is built, so out-of-range sizes share one entry with the limit
        // they fall to.
        px = std::clamp(px, 1, 1000);
        FontKey key{face, bold ? 1 : 0, px, outline};
        auto it = open.find(key);
        if (it != open.end()) return it->second;
        const FaceFile& ff = file_of(face, bold);
        TTF_Font* f = nullptr;
        if (!ff.file.empty()) {
            f = TTF_OpenFontIndex(ff.file.c_str(), px, ff.index);
            if (!f) log_line("Text: cannot open " + ff.file + ": " + TTF_GetError());
        }
        if (f) {
            // Font objects are shared by all users of a key, so these settings are made once, on
            // opening. The script name does vary, and callers set it again before they measure or
            // draw a run.
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
            if (outline > 0) TTF_SetFontOutline(f, outline);
        }
        open[key] = f;  // a failure is remembered too, so it is reported once
        return f;
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

// The rfind(x, 0) == 0 tests match a prefix, so ja_JP counts as ja. The three exact codes must be
// tested before the zh prefix, which would also match them and give the SC face.
Face face_for_locale(const std::string& loc) {
    if (loc.rfind("ja", 0) == 0) return CJK_JP;
    if (loc.rfind("ko", 0) == 0) return CJK_KR;
    if (loc == "zh_HK" || loc == "zh_TW" || loc == "zh_MO") return CJK_TC;
    if (loc.rfind("zh", 0) == 0) return CJK_SC;
    return LATIN;
}

// The CJK face for text a Latin-locale font cannot show: by the scripts the text holds.
Face cjk_face_for_text(const std::u32string& text, Face primary) {
    if (primary != LATIN) return primary;
    bool kana = false, hangul = false;
    // Han characters alone do not tell these languages apart, so kana or hangul in the text
    // decides, with kana winning if both occur. Text with neither gets the SC face.
    for (char32_t c : text) { kana |= is_kana(c); hangul |= is_hangul(c); }
    if (kana) return CJK_JP;
    if (hangul) return CJK_KR;
    return CJK_SC;
}

struct Run {
    Face face;
    std::string utf8;
    // Points at a string literal from script_of, so it needs no owner.
    const char* script;
};

// Splits a line into runs of one face each: the locale's face where it has the glyph, another otherwise.
std::vector<Run> split_runs(const std::u32string& line, bool bold, int px, const std::u32string& whole) {
    Fonts& F = fonts();
    std::vector<Run> runs;
    Face primary = F.active;
    // Chosen from the whole text rather than this line, so a line of Han characters alone gets the
    // same face as its neighbours that hold kana.
    Face cjk = cjk_face_for_text(whole, primary);
    // A face whose font cannot be opened counts as lacking the glyph, so the search moves on to
    // the next one.
    auto provides = [&](Face f, char32_t c) {
        TTF_Font* font = F.font(f, bold, px);
        return font && TTF_GlyphIsProvided32(font, c);
    };
    for (char32_t c : line) {
        Face want;
        // The face of the current run is tried first, so that a space or digit between CJK
        // characters does not split the run when that face has it.
        if (!runs.empty() && provides(runs.back().face, c)) want = runs.back().face;
        else if (provides(primary, c)) want = primary;
        else {
            // Tries the face that suits the character's script, then Latin, then the text's CJK
            // face. If none has the glyph, the character stays with the primary face, and
            // missing_glyphs reports it.
            Face order[3] = {is_hangul(c) ? CJK_KR : is_kana(c) ? CJK_JP : cjk, LATIN, cjk};
            want = primary;
            for (Face f : order)
                if (provides(f, c)) { want = f; break; }
        }
        if (runs.empty() || runs.back().face != want) runs.push_back({want, {}, script_of(c)});
        utf8::append(runs.back().utf8, c);
        // A run that opens with neutral characters takes the tag of its first other script: "1. "
        // followed by Cyrillic letters becomes Cyrl. Later scripts in the same run do not change
        // it again.
        if (std::string_view(runs.back().script) == "Latn" && std::string_view(script_of(c)) != "Latn")
            runs.back().script = script_of(c);
    }
    return runs;
}

// Measures the run as one string, so that shaping between its characters counts; the width is 0
// without a font.
int run_width(const Run& r, bool bold, int px, int outline = 0) {
    TTF_Font* f = fonts().font(r.face, bold, px, outline);
    if (!f) return 0;
    TTF_SetFontScriptName(f, r.script);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h);
    return w;
}

double line_width(const std::u32string& line, bool bold, int px, const std::u32string& whole) {
    if (line.empty()) return 0;
    int w = 0;
    for (auto& r : split_runs(line, bold, px, whole)) w += run_width(r, bold, px);
    return w;
}

// Uses the active face alone, so lines that borrow glyphs from another face keep the same spacing.
// Without a font the estimate for 20 px is 27.
int line_skip(bool bold, int px) {
    TTF_Font* f = fonts().font(fonts().active, bold, px);
    return f ? TTF_FontLineSkip(f) : int(std::lround(px * 1.36));
}

// ---- Layout -----------------------------------------------------------------------------

struct U32Layout {
    // lines and widths run in parallel: widths[i] is the width of lines[i].
    std::vector<std::u32string> lines;
    std::vector<double> widths;
};

// Each newline ends a paragraph, and a wrap of 0 or less turns wrapping off. The loop condition is
// <= so that a trailing newline counts: "a\n" gives two lines, the second one empty.
U32Layout layout_u32(const std::u32string& text_in, bool bold, int px, double wrap) {
    U32Layout out;
    std::u32string text = text_in;
    std::replace(text.begin(), text.end(), U'\t', U' ');  // the fonts have no tab glyph
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find(U'\n', start);
        std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        if (wrap <= 0 || para.empty()) {
            // The width must be taken first, since the next statement moves para away.
            out.widths.push_back(line_width(para, bold, px, text));
            out.lines.push_back(std::move(para));
        } else {
            // Greedy: the longest run of whole words (or CJK characters) that fits.
            std::vector<size_t> ends;
            // Collects the positions where a line may end: before the first space after a word,
            // and between two adjacent characters if either is CJK. "ab cd" gives 2 here, and the
            // 5 added below is the end of the paragraph.
            for (size_t i = 1; i < para.size(); ++i)
                if ((para[i] == U' ' && para[i - 1] != U' ') || (para[i] != U' ' && para[i - 1] != U' ' && breaks_between(para[i - 1], para[i])))
                    ends.push_back(i);
            ends.push_back(para.size());
            // Spaces at the end of a line are dropped before measuring, so they cannot push a word
            // onto the next line.
            auto trimmed = [&](size_t a, size_t e) {
                while (e > a && para[e - 1] == U' ') --e;
                return para.substr(a, e - a);
            };
            size_t ls = 0;
            // Runs at least once, so a paragraph made of spaces still yields one empty line.
            do {
                size_t best = std::u32string::npos;
                double best_w = 0;
                for (size_t e : ends) {
                    if (e <= ls) continue;
                    // Each candidate is measured from the start of the line instead of adding up
                    // word widths, because the split into runs and the shaping depend on the
                    // neighbouring characters.
                    double w = line_width(trimmed(ls, e), bold, px, text);
                    if (w > wrap) break;
                    best = e;
                    best_w = w;
                }
                if (best == std::u32string::npos) {  // one word wider than the line: cut it by characters
                    // Starts one character on, so a line gets at least one character even if that
                    // is wider than wrap; without this the outer loop would not advance.
                    size_t c = ls + 1;
                    while (c < para.size() && line_width(para.substr(ls, c + 1 - ls), bold, px, text) <= wrap) ++c;
                    best = c;
                    best_w = line_width(trimmed(ls, c), bold, px, text);
                }
                out.lines.push_back(trimmed(ls, best));
                out.widths.push_back(best_w);
                // The next line begins after the spaces at the break. If only spaces were left, ls
                // reaches the end and no extra line is made.
                ls = best;
                while (ls < para.size() && para[ls] == U' ') ++ls;
            } while (ls < para.size());
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return out;
}

// ---- Compositing --------------------------------------------------------------------------

// Straight-alpha "over" of src (ARGB) onto dst (ARGB) at (x, y), src alpha scaled by `alpha`.
void blend_over(SDL_Surface* dst, SDL_Surface* src, int ox, int oy, float alpha = 1.f) {
    // Only src is converted; dst must already be ARGB8888, as its pixels are read and written as
    // such. A converted copy is freed at the end, while src itself stays with the caller.
    SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888 ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int y = 0; y < s->h; ++y) {
        int dy = y + oy;
        // Rows, and below them pixels, that fall outside dst are skipped, so negative offsets are
        // allowed.
        if (dy < 0 || dy >= dst->h) continue;
        auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < s->w; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dst->w) continue;
            uint32_t sp = in[x];
            float sa = (sp >> 24) / 255.f * alpha;
            // Skipping empty source pixels also keeps oa above zero, and ch divides by it.
            if (sa <= 0) continue;
            uint32_t dp = out[dx];
            float da = (dp >> 24) / 255.f;
            // Half-opaque 200 over opaque 100 gives oa = 1 and a channel of 200 * 0.5 + 100 * 0.5
            // = 150. Over an empty pixel oa equals sa, and the division restores the source colour
            // unchanged.
            float oa = sa + da * (1 - sa);
            auto ch = [&](int shift) {
                float sc = ((sp >> shift) & 255), dc = ((dp >> shift) & 255);
                return uint32_t(std::clamp((sc * sa + dc * da * (1 - sa)) / oa + 0.5f, 0.f, 255.f));
            };
            out[dx] = (uint32_t(oa * 255 + 0.5f) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    if (s != src) SDL_FreeSurface(s);
}

// A soft shadow: the alpha of `src`, blurred, in `color`.
SDL_Surface* make_shadow(SDL_Surface* src, int radius, Color color) {
    int w = src->w, h = src->h;
    std::vector<float> a(size_t(w) * h), tmp(a.size());
    SDL_LockSurface(src);
    for (int y = 0; y < h; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = (in[x] >> 24) / 255.f;
    }
    SDL_UnlockSurface(src);
    // Each pass averages along rows, then along columns, and spreads the alpha by radius. Two
    // passes reach 2 * radius pixels, which is the room render_text adds to its padding.
    for (int pass = 0; pass < 2 && radius > 0; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                // Positions past the edge repeat the border pixel, so the sum has 2 * radius + 1
                // terms everywhere and the divisor can stay fixed.
                for (int k = -radius; k <= radius; ++k) s += a[size_t(y) * w + std::clamp(x + k, 0, w - 1)];
                tmp[size_t(y) * w + x] = s / (2 * radius + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) s += tmp[size_t(std::clamp(y + k, 0, h - 1)) * w + x];
                a[size_t(y) * w + x] = s / (2 * radius + 1);
            }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    // Every pixel gets this colour, even fully transparent ones; only the alpha carries the shape.
    uint32_t rgb = (uint32_t(color.r8()) << 16) | (uint32_t(color.g8()) << 8) | color.b8();
    for (int y = 0; y < h; ++y) {
        auto* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x)
            o[x] = (uint32_t(std::clamp(a[size_t(y) * w + x] * color.a, 0.f, 1.f) * 255 + 0.5f) << 24) | rgb;
    }
    SDL_UnlockSurface(out);
    return out;
}

// ---- Cache ---------------------------------------------------------------------------------

struct CacheEntry {
    RenderedText rt;
    size_t pixels = 0;
    // This key's place in TextCache::lru. List iterators survive splicing and the removal of other
    // nodes, so a hit can move its key without a search.
    std::list<std::string>::iterator lru;
};
// map and lru hold the same keys, and pixels is the sum over the entries. Code that adds or
// removes an entry must update all three.
struct TextCache {
    std::unordered_map<std::string, CacheEntry> map;
    std::list<std::string> lru;  // most recent first
    size_t pixels = 0;
    static constexpr size_t MAX_ENTRIES = 768;
    static constexpr size_t MAX_PIXELS = size_t(12) << 20;  // about 48 MB of pictures
    // Drops the least recently used pictures until both limits hold. A picture larger than
    // MAX_PIXELS evicts itself as well; render_text still returns its own copy, whose shared
    // pointer keeps the texture alive.
    void trim() {
        while (!lru.empty() && (map.size() > MAX_ENTRIES || pixels > MAX_PIXELS)) {
            auto it = map.find(lru.back());
            pixels -= it->second.pixels;
            map.erase(it);
            lru.pop_back();
        }
    }
};
TextCache& text_cache() {
    static TextCache c;
    return c;
}

// Chooses the face for one text: its style's locale, or the current one.
struct ActiveFace {
    // Nothing is restored when the object goes out of scope, so each function that measures or
    // draws has to create its own before it uses the active face.
    explicit ActiveFace(const TextStyle& s) {
        Fonts& F = fonts();
        F.active = s.locale.empty() ? F.primary : face_for_locale(s.locale);
    }
};

// At least one pixel, however small the style or scale: size 16 at scale 1.5 gives 24, and size
// 0.3 at scale 1 gives 1.
int px_of(const TextStyle& s, double scale) { return std::max(1, int(std::lround(s.size * scale))); }

}  // namespace

TextLayout layout_text_uncached(const std::string& text, const TextStyle& style, double wrap_width);

// ---- Public -----------------------------------------------------------------------------------

void text_set_locale(const std::string& locale) {
    Fonts& F = fonts();
    if (F.locale == locale) return;
    F.locale = locale;
    Face p = face_for_locale(locale);
    // Going from en to fr keeps the pictures, since both use the Latin face. The layout memo needs
    // no clearing because its keys contain the active face.
    if (p != F.primary) {
        F.primary = p;
        clear_text_cache();
    }
}

TextLayout layout_text(const std::string& text, const TextStyle& style, double wrap_width) {
    // Must come before the key is built, because both the key and the measuring read the active
    // face.
    ActiveFace face(style);
    // Interface code measures the same texts every frame: remember recent layouts.
    static std::unordered_map<std::string, TextLayout> memo;
    // The separator keeps digits at the end of the text from merging with the size. Wrap widths
    // are compared in eighths, so 100 and 100.05 both become 800 and share a layout.
    std::string key = text + '\x1f' + std::to_string(style.size) + (style.bold ? "b" : "r") +
                      std::to_string(std::lround(wrap_width * 8)) + "|" + std::to_string(int(fonts().active));
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    // The memo keeps no order of use, so it is emptied whole once it has grown past the limit.
    if (memo.size() > 4096) memo.clear();
    TextLayout out = layout_text_uncached(text, style, wrap_width);
    memo.emplace(std::move(key), out);
    return out;
}

// Relies on the active face that layout_text has set. Sizes are in canvas units, as the pixel size
// is taken at scale 1.
TextLayout layout_text_uncached(const std::string& text, const TextStyle& style, double wrap_width) {
    TextLayout out;
    int px = px_of(style, 1);
    out.line_height = line_skip(style.bold, px);
    // Empty text has no lines but still takes up one line's height.
    if (text.empty()) { out.size = {0, out.line_height}; return out; }
    U32Layout l = layout_u32(utf8::decode(text), style.bold, px, wrap_width);
    double w = 0;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        out.lines.push_back(utf8::encode(l.lines[i]));
        out.widths.push_back(l.widths[i]);
        w = std::max(w, l.widths[i]);
    }
    out.size = {w, out.line_height * double(l.lines.size())};
    return out;
}

Vec2 measure_text(const std::string& text, const TextStyle& style, double wrap_width) {
    return layout_text(text, style, wrap_width).size;
}

double text_line_height(const TextStyle& style) {
    ActiveFace face(style);
    return line_skip(style.bold, px_of(style, 1));
}

// split_runs has already tried the fallback faces, so a character that its run's face lacks is one
// that none of the tried faces could supply. Repeated characters are listed each time; line ends
// are left out because they are not drawn.
std::vector<char32_t> missing_glyphs(const std::string& text, const TextStyle& style) {
    ActiveFace face(style);
    std::vector<char32_t> out;
    std::u32string u = utf8::decode(text);
    int px = px_of(style, 1);
    for (auto& run : split_runs(u, style.bold, px, u)) {
        TTF_Font* f = fonts().font(run.face, style.bold, px);
        for (char32_t c : utf8::decode(run.utf8))
            if (c != U'\n' && c != U'\r' && (!f || !TTF_GlyphIsProvided32(f, c))) out.push_back(c);
    }
    return out;
}

// Describes the face of the current locale, not that of the text last measured, in the form
// font.ttc#2; empty if no file was found.
std::string primary_font_description(bool bold) {
    const FaceFile& ff = fonts().file_of(fonts().primary, bold);
    if (ff.file.empty()) return "";
    return ff.file + "#" + std::to_string(ff.index);
}

// Textures that callers still hold stay valid through their shared pointers; the memo of layouts
// is not touched.
void clear_text_cache() {
    TextCache& c = text_cache();
    c.map.clear();
    c.lru.clear();
    c.pixels = 0;
}

// Draws all outlines on one surface and all letters on another, joins them, adds the shadow and
// caches the result. A negative visible_chars shows everything. The result is empty when there is
// nothing to show, no font library, or no surface to draw on.
RenderedText render_text(const std::string& text, const TextStyle& style, double wrap_width, HAlign align,
                         int visible_chars, double pixel_scale) {
    if (text.empty() || visible_chars == 0) return {};
    Fonts& F = fonts();
    if (!F.ttf_ok) return {};
    ActiveFace face(style);
    pixel_scale = std::clamp(pixel_scale, 0.05, 8.0);
    int px = px_of(style, pixel_scale);
    // A requested outline does not vanish at small scales: 0.4 pixels still become 1.
    int outline = style.outline > 0 ? std::max(1, int(std::lround(style.outline * pixel_scale))) : 0;

    // The colour's alpha is applied when drawing, so fades reuse the picture.
    std::string key = text;
    key += '\x1f';
    // A new style field that changes the picture must be added here, or texts that differ in it
    // would share one. As visible_chars is included, text revealed letter by letter caches a
    // picture for each step.
    key += std::to_string(px) + "|" + std::to_string(style.bold) + "|" + std::to_string(outline) + "|" +
           std::to_string(style.shadow) + "|" + std::to_string(int(std::lround(wrap_width * 8))) + "|" +
           std::to_string(int(align)) + "|" + std::to_string(visible_chars) + "|" + Color(style.color.r, style.color.g, style.color.b).to_hex() +
           "|" + style.outline_color.to_hex() + "|" + std::to_string(int(F.active));
    TextCache& cache = text_cache();
    if (auto it = cache.map.find(key); it != cache.map.end()) {
        // Moves the list node to the front without copying it, so the stored iterator stays valid.
        cache.lru.splice(cache.lru.begin(), cache.lru, it->second.lru);
        return it->second.rt;
    }

    // Line breaks come from the canvas-size layout, so the picture wraps like the measurement.
    std::u32string whole = utf8::decode(text);
    U32Layout lay = layout_u32(whole, style.bold, px_of(style, 1), wrap_width);
    int skip = line_skip(style.bold, px);
    TTF_Font* primary = F.font(F.active, style.bold, px);
    int ascent = primary ? TTF_FontAscent(primary) : px;
    int height_px = primary ? TTF_FontHeight(primary) : px;

    std::vector<int> widths;
    std::vector<std::vector<Run>> line_runs;
    int block_w = 0;
    for (auto& l : lay.lines) {
        // The lines are split and measured again at drawing size, since the widths in lay belong
        // to the canvas size.
        auto runs = split_runs(l, style.bold, px, whole);
        int w = 0;
        for (auto& r : runs) w += run_width(r, style.bold, px);
        widths.push_back(w);
        block_w = std::max(block_w, w);
        line_runs.push_back(std::move(runs));
    }
    // The last line needs the full font height rather than the line skip: with skip 20 and height
    // 24, three lines take 2 * 20 + 24 = 64. A single line takes the larger of the two, here 24.
    int block_h = skip * int(std::max<size_t>(1, lay.lines.size() - 1)) + height_px;
    if (lay.lines.size() <= 1) block_h = std::max(skip, height_px);
    block_h = std::max(block_h, skip * int(lay.lines.size()));

    int shadow_off = style.shadow ? std::max(1, int(std::lround(2.5 * pixel_scale))) : 0;
    int shadow_blur = style.shadow ? std::max(1, int(std::lround(2.0 * pixel_scale))) : 0;
    // Leaves room on each side for the outline, two spare pixels and the reach of the blur. At
    // scale 1 with a shadow and no outline pad is 2 + 2 * 2 = 6, so a block 100 wide needs 100 +
    // 12 + 3 = 115.
    int pad = outline + 2 + (style.shadow ? shadow_blur * 2 : 0);
    int W = block_w + 2 * pad + shadow_off, H = block_h + 2 * pad + shadow_off;
    if (block_w <= 0) return {};

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return {};
    SDL_FillRect(canvas, nullptr, 0);
    // The letters are gathered here and laid over the outlines at the end, so that the outline of
    // one run cannot cover the letters of the run before it.
    SDL_Surface* fill = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(fill, nullptr, 0);

    // Both colours are drawn opaque. The outline's alpha is applied while blending it, and the
    // text colour's alpha is left to whoever draws the picture.
    SDL_Color fg{style.color.r8(), style.color.g8(), style.color.b8(), 255};
    SDL_Color oc{style.outline_color.r8(), style.outline_color.g8(), style.outline_color.b8(), 255};
    int remaining = visible_chars < 0 ? INT32_MAX : visible_chars;
    for (size_t li = 0; li < line_runs.size() && remaining > 0; ++li) {
        int x = pad;
        // Uses the width of the full line even when only part is shown, so letters do not shift as
        // more of them appear.
        if (align == HAlign::CENTER) x += (block_w - widths[li]) / 2;
        else if (align == HAlign::RIGHT) x += block_w - widths[li];
        int baseline = pad + int(li) * skip + ascent;
        for (auto& run : line_runs[li]) {
            if (remaining <= 0) break;
            std::u32string u = utf8::decode(run.utf8);
            int full_w = run_width(run, style.bold, px);
            std::string shown = run.utf8;
            if (int(u.size()) > remaining) shown = utf8::encode(u.substr(0, remaining));
            // With 5 characters to show and runs of 3 and 4, the first run leaves 2, the second is
            // cut to 2 and the count reaches 0. Newlines and the spaces dropped at line breaks are
            // not counted.
            remaining -= int(std::min<size_t>(u.size(), size_t(std::max(remaining, 0))));
            TTF_Font* f = F.font(run.face, style.bold, px);
            if (!f) continue;
            TTF_SetFontScriptName(f, run.script);
            // Each face is placed by its own ascent, so runs in different faces share one
            // baseline.
            int y = baseline - TTF_FontAscent(f);
            if (outline > 0) {
                TTF_Font* fo = F.font(run.face, style.bold, px, outline);
                if (fo) {
                    TTF_SetFontScriptName(fo, run.script);
                    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fo, shown.c_str(), oc)) {
                        // The outlined picture is larger by the outline on each side, so it starts
                        // that much further up and left.
                        blend_over(canvas, s, x - outline, y - outline, style.outline_color.a);
                        SDL_FreeSurface(s);
                    }
                }
            }
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, shown.c_str(), fg)) {
                blend_over(fill, s, x, y);
                SDL_FreeSurface(s);
            }
            x += full_w;
        }
    }
    blend_over(canvas, fill, 0, 0);
    SDL_FreeSurface(fill);
    if (style.shadow) {
        // Made from the finished canvas, so the shadow includes the outline. If it cannot be made,
        // the text is kept without one.
        if (SDL_Surface* sh = make_shadow(canvas, shadow_blur, Color(0, 0, 0, 0.55f))) {
            SDL_Surface* final_s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(final_s, nullptr, 0);
            blend_over(final_s, sh, shadow_off, shadow_off);
            blend_over(final_s, canvas, 0, 0);
            SDL_FreeSurface(sh);
            SDL_FreeSurface(canvas);
            canvas = final_s;
        }
    }

    RenderedText rt;
    rt.texture = std::make_shared<Texture>(canvas, "<text>", true);
    // The point inside the picture where the text block starts; the block size excludes the
    // padding, so callers can align text without regard to outline or shadow.
    rt.origin = {double(pad), double(pad)};
    rt.block = {double(block_w), double(skip * int(lay.lines.size()))};
    // The key must be in the list first, because the entry stores an iterator to it.
    cache.lru.push_front(key);
    CacheEntry e{rt, size_t(W) * H, cache.lru.begin()};
    cache.pixels += e.pixels;
    cache.map.emplace(key, std::move(e));
    cache.trim();
    return rt;
}

// Checks in the order in which things depend on each other: library, font file, opening the font.
// An empty string means that the regular Latin face can be used; other faces are not tested.
std::string text_font_problem() {
    Fonts& F = fonts();
    if (!F.ttf_ok) return std::string("the font library did not start: ") + TTF_GetError();
    if (F.file_of(LATIN, false).file.empty())
        return std::string("no font is installed (fontconfig found none for \"") + FACE_FAMILY[LATIN] +
               "\"; install fonts-noto-core or any other font)";
    if (!F.font(LATIN, false, 16)) return "the font " + F.file_of(LATIN, false).file + " cannot be opened";
    return {};
}

}  // namespace gf
