/*
 * Turns drawing calls into triangles for SDL_RenderGeometry. The draw methods project their shapes
 * to output pixels into verts_ and idx_, submit tints and converts these, and emit sends them to
 * SDL or, while a backdrop is recorded, appends them to rec_. end_backdrop then compares the
 * recording with earlier ones and either copies a baked texture or replays the commands. Draws
 * over a lit cache get back the light they hide, computed from the recorded spots. Everything
 * happens between begin_frame and end_frame, and the scratch vectors are shared, so one shape must
 * be submitted before the next is built.
 */
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/render/MaterialPasses.h"
#include "engine/render/TextRender.h"

namespace gf {

namespace {
SDL_BlendMode sdl_blend(BlendMode b) {
    switch (b) {
        case BlendMode::ADD: return SDL_BLENDMODE_ADD;
        case BlendMode::MULTIPLY: return SDL_BLENDMODE_MUL;
        case BlendMode::MIX: break;
    }
    return SDL_BLENDMODE_BLEND;
}
SDL_Color sdl_color(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// How many steps a corner arc of `radius` output pixels takes: few, and never a number out of range.
int arc_steps(double radius_px, int lo, int hi) {
    // The limits are tested on the double, before the cast: a huge radius gives hi, and NaN, which
    // fails both comparisons, gives lo.
    const double s = radius_px;
    return s >= hi ? hi : s >= lo ? int(s) : lo;
}

// Whether four vertices make an upright rectangle that covers `c` wholly.
bool quad_covers(const SDL_Vertex* v, int nv, int cx, int cy, int cw, int ch) {
    if (nv != 4) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x); x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y); y1 = std::max(y1, v[i].position.y);
    }
    // One bit for each corner of the bounding box: top left 1, top right 2, bottom left 4, bottom
    // right 8. Only four different corners add up to 15, so a repeated vertex or a box of no width
    // fails, while the order of the vertices does not matter.
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const bool on_x = v[i].position.x == x0 || v[i].position.x == x1, on_y = v[i].position.y == y0 || v[i].position.y == y1;
        // A turned quad has vertices that lie on just one edge of its bounding box, and such a box
        // would claim more than the quad covers.
        if (!on_x || !on_y) return false;
        corners |= 1 << ((v[i].position.x == x1 ? 1 : 0) + (v[i].position.y == y1 ? 2 : 0));
    }
    return corners == 15 && x0 <= float(cx) && y0 <= float(cy) && x1 >= float(cx + cw) && y1 >= float(cy + ch);
}

// Whether a pass draws an opaque picture plainly: then blending would change nothing.
bool hides_what_is_under(Texture& tex, const TexturePass& p) {
    return tex.is_opaque() && p.blend == BlendMode::MIX && p.shade == TexturePass::Shade::FLAT && p.color.a8() == 255 &&
           p.offset == Vec2();
}
}  // namespace

// Goes round the corners from top left over top right and bottom right to bottom left, and gives 4
// * (seg + 1) points whatever the radius: 16 for seg 3. draw_rounded_rect relies on that fixed
// count to join two outlines.
void SdlRenderContext::rounded_outline(const Rect2& r, double radius, int seg, std::vector<Vec2>& pts) {
    pts.clear();
    seg = std::max(seg, 0);
    radius = std::clamp(radius, 0.0, std::max(0.0, std::min(r.size.x, r.size.y) / 2));
    Vec2 c[4] = {{r.pos.x + radius, r.pos.y + radius},
                 {r.end().x - radius, r.pos.y + radius},
                 {r.end().x - radius, r.end().y - radius},
                 {r.pos.x + radius, r.end().y - radius}};
    // With y pointing down, the angle PI is the left end of the top left arc and 1.5 * PI its top
    // end, so each arc ends on the side where the next one begins.
    double start[4] = {PI, 1.5 * PI, 0, 0.5 * PI};
    // A corner of radius 0 keeps its points (all on the corner), so that an outline inside
    // another one, whose corners may have shrunk to nothing, still pairs up point by point.
    pts.reserve(size_t(4 * (seg + 1)));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= seg; ++i) {
            double a = start[k] + (seg ? 0.5 * PI * i / seg : 0);
            pts.push_back(c[k] + Vec2(std::cos(a), std::sin(a)) * radius);
        }
}

std::vector<Vec2> SdlRenderContext::rounded_outline(const Rect2& r, double radius, int seg) {
    std::vector<Vec2> pts;
    rounded_outline(r, radius, seg, pts);
    return pts;
}

SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer) : r_(renderer) {
    SDL_RendererInfo info{};
    // Known once for the whole life of the context; submit and draw_nine_patch take other paths
    // for the software renderer. Without a renderer, or when the query fails, it stays false.
    software_ = r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    white_ = Texture::from_rgba(4, 4, std::vector<uint8_t>(64, 255), "<white>");
}

// The cache texture belongs to the renderer, so the context has to go before the renderer does.
SdlRenderContext::~SdlRenderContext() { drop_backdrop_cache(); }

// Clearing a vector leaves its storage in place, so recording a similar backdrop again rarely
// allocates.
void SdlRenderContext::Recording::clear() {
    cmds.clear();
    verts.clear();
    idx.clear();
    spots.clear();
    keep.clear();
    w = h = 0;
}

// The vertices are compared byte for byte, so the smallest movement or colour change counts as a
// new look. The sizes are compared first because memcmp reads the same number of bytes from both
// sides.
bool SdlRenderContext::Recording::same_look(const Recording& o) const {
    return w == o.w && h == o.h && cmds == o.cmds && spots == o.spots && idx == o.idx && verts.size() == o.verts.size() &&
           (verts.empty() || std::memcmp(verts.data(), o.verts.data(), verts.size() * sizeof(SDL_Vertex)) == 0);
}

void SdlRenderContext::begin_frame(double time, const Color& clear, bool canvas_covered) {
    time_ = time;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    lb_ = Letterbox::fit(w, h);
    Rect2 vp = lb_.viewport();
    SDL_Rect clip{int(std::lround(vp.pos.x)), int(std::lround(vp.pos.y)), int(std::lround(vp.size.x)),
                  int(std::lround(vp.size.y))};
    // The bottom entry is the canvas itself. assign also throws away clips left over from before,
    // and clear_now, replay and the cache all rely on front() being the canvas.
    clips_.assign(1, Clip{clip.x, clip.y, clip.w, clip.h});
    clear_ = clear;
    factor_ = clear_factor_ = Color(1, 1, 1, 1);
    recording_ = in_light_ = lit_ = lighting_ = false;
    // The clear waits for the first draw: when that hides the whole canvas, only the bars are cleared.
    clear_pending_ = true;
    // The caller vouches that the canvas will be painted in full, so the bars can be cleared right
    // away.
    if (canvas_covered) clear_now(true);
    apply_clip();
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// Runs at most once a frame, from begin_frame, the first real draw or end_frame. It changes clip
// and blend mode, so it puts both back at the end.
void SdlRenderContext::clear_now(bool covered) {
    clear_pending_ = false;
    if (clips_.empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    const Clip& clip = clips_.front();
    // The bars lie outside the canvas clip, which would otherwise keep them from being painted.
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    if (covered) {
        // Only the bars beside the canvas: the canvas itself is painted over in full.
        SDL_Rect bars[4] = {{0, 0, w, clip.y},
                            {0, clip.y + clip.h, w, h - clip.y - clip.h},
                            {0, clip.y, clip.x, clip.h},
                            {clip.x + clip.w, clip.y, w - clip.x - clip.w, clip.h}};
        // With the canvas at y 60 and 1080 high in an output of 1200, the top bar is 60 high and
        // the lower one starts at 1140 and is 1200 - 60 - 1080 = 60 high. Sides without a bar come
        // out with no width or height and are skipped.
        for (const SDL_Rect& b : bars)
            if (b.w > 0 && b.h > 0) SDL_RenderFillRect(r_, &b);
    } else {
        SDL_RenderClear(r_);
        // clear_factor_ is read only now, so a value set after begin_frame but before the first
        // draw still counts.
        const Color c = clear_ * clear_factor_;
        SDL_SetRenderDrawColor(r_, c.r8(), c.g8(), c.b8(), 255);
        SDL_Rect area{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderFillRect(r_, &area);
    }
    apply_clip();
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void SdlRenderContext::apply_clip() {
    if (clips_.empty()) { SDL_RenderSetClipRect(r_, nullptr); return; }
    const Clip& c = clips_.back();
    SDL_Rect rect{c.x, c.y, std::max(0, c.w), std::max(0, c.h)};
    if (rect.w == 0 || rect.h == 0) rect = {-10, -10, 1, 1};  // nothing visible (an empty rect means no clip to SDL)
    SDL_RenderSetClipRect(r_, &rect);
}

// SDL clips to upright rectangles only, so a turned rectangle is replaced by the box around its
// four projected corners and lets through a little more than its own shape.
void SdlRenderContext::push_clip_rect(const Rect2& r, const Transform2D& xf) {
    Vec2 p[4] = {out(xf, r.pos), out(xf, {r.end().x, r.pos.y}), out(xf, r.end()), out(xf, {r.pos.x, r.end().y})};
    double x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (auto& q : p) { x0 = std::min(x0, q.x); y0 = std::min(y0, q.y); x1 = std::max(x1, q.x); y1 = std::max(y1, q.y); }
    int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0)), ix1 = int(std::lround(x1)), iy1 = int(std::lround(y1));
    if (!clips_.empty()) {
        const Clip& c = clips_.back();
        ix0 = std::max(ix0, c.x); iy0 = std::max(iy0, c.y);
        // Clips that do not meet give a negative size: 150..200 inside 0..100 leaves x 150 and
        // width -50. It is stored like that, so clips nested further in stay empty as well, and
        // apply_clip turns it into a rectangle outside the output.
        ix1 = std::min(ix1, c.x + c.w); iy1 = std::min(iy1, c.y + c.h);
    }
    clips_.push_back(Clip{ix0, iy0, ix1 - ix0, iy1 - iy0});
    apply_clip();
}

void SdlRenderContext::pop_clip_rect() {
    // The canvas clip at the bottom stays, even when there are more pops than pushes.
    if (clips_.size() > 1) clips_.pop_back();
    apply_clip();
}

void SdlRenderContext::end_frame() {
    // A backdrop still being recorded is drawn now, or its commands would be lost. This has to
    // come before the check for the pending clear, since replaying may do that clear, and before
    // clips_ is emptied, since both need the canvas rectangle.
    if (recording_) end_backdrop(false);
    if (clear_pending_) clear_now(false);
    lighting_ = lit_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderFlush(r_);
}

// Uses the square root of the area scale, so a stretch of 2 by 0.5 counts as 1. A transform
// squashed flat in one direction gives 0, which several draw methods test for.
double SdlRenderContext::px_per_unit(const Transform2D& xf) const {
    return lb_.scale * std::sqrt(std::abs(xf.a * xf.d - xf.b * xf.c));
}

// The one way out for submitted geometry. While recording nothing reaches SDL, so neither its
// state nor the pending clear is touched.
void SdlRenderContext::emit(SDL_Texture* t, int mode, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (recording_) {
        const Clip clip = clips_.empty() ? Clip{0, 0, 0, 0} : clips_.back();
        // v0 and i0 say where this command's part of the shared arrays begins. The indices
        // themselves are stored unchanged, counting from the command's own first vertex, and
        // replay passes pointers shifted to match.
        rec_.cmds.push_back(Cmd{t, mode, clip, rec_.verts.size(), size_t(nv), rec_.idx.size(), size_t(ni), in_light_});
        rec_.verts.insert(rec_.verts.end(), v, v + nv);
        rec_.idx.insert(rec_.idx.end(), idx, idx + ni);
        return;
    }
    if (clear_pending_) {
        const Clip& c = clips_.empty() ? Clip{0, 0, 0, 0} : clips_.front();
        // With a further clip pushed, even a quad as large as the canvas paints only part of it,
        // so the full clear is needed.
        const bool canvas_clip = clips_.size() == 1;
        clear_now(canvas_clip && t && mode == SDL_BLENDMODE_NONE && quad_covers(v, nv, c.x, c.y, c.w, c.h));
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BlendMode(mode));
    else SDL_SetRenderDrawBlendMode(r_, SDL_BlendMode(mode));
    SDL_RenderGeometry(r_, t, v, nv, idx, ni);
    // Draws without a texture take the renderer's own blend mode, so the usual one is restored for
    // whatever is drawn next.
    if (!t) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// Sends the shape in verts_ and idx_ and empties both. `plain` switches blending off for a picture
// that hides what is under it; `source` and `level` are needed to find the mask when light is
// added back over a textured draw.
void SdlRenderContext::submit(void* tex, BlendMode blend, bool plain, Texture* source, int level) {
    if (!verts_.empty() && !idx_.empty()) {
        // A multiplied draw is not tinted itself: what it multiplies already is.
        const bool multiplies = blend == BlendMode::MULTIPLY && !plain;
        const Color k = multiplies ? Color(1, 1, 1, 1) : factor_;
        const bool tinted = k.r != 1.f || k.g != 1.f || k.b != 1.f;
        sdl_verts_.resize(verts_.size());
        for (size_t i = 0; i < verts_.size(); ++i) {
            Color c = verts_[i].c;
            // The tint leaves alpha alone, so coverage, and with it the light given back below,
            // does not depend on it.
            if (tinted) c = Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a);
            sdl_verts_[i] = SDL_Vertex{{verts_[i].x, verts_[i].y}, sdl_color(c), {verts_[i].u, verts_[i].v}};
        }
        auto* t = static_cast<SDL_Texture*>(tex);
        const SDL_BlendMode mode = plain ? SDL_BLENDMODE_NONE : sdl_blend(blend);
        emit(t, mode, sdl_verts_.data(), int(sdl_verts_.size()), idx_.data(), int(idx_.size()));
        if (lighting_ && multiplies) {
            // The cached light under it would be multiplied too: draw the next frames without the cache.
            direct_frames_ = 120;
        } else if (lighting_ && (plain || blend == BlendMode::MIX)) {
            // What the draw covered hid that much of the light under it: add it back over its coverage.
            SDL_Texture* mask = t && source ? source->sdl_texture(r_, Texture::Variant::MASK, level) : nullptr;
            // A draw without a texture covers its triangles evenly and needs no mask. A textured
            // one does, and when it has none the light is left out rather than added over the
            // whole quad.
            if (!t || mask) {
                lit_verts_.resize(sdl_verts_.size());
                // SDL's software renderer mixes the corner colours of a textured triangle coarsely
                // (and slowly): there the light at the middle of the draw is used throughout.
                SDL_Color even{};
                if (software_) {
                    float x0 = sdl_verts_[0].position.x, x1 = x0, y0 = sdl_verts_[0].position.y, y1 = y0;
                    for (const SDL_Vertex& v : sdl_verts_) {
                        x0 = std::min(x0, v.position.x); x1 = std::max(x1, v.position.x);
                        y0 = std::min(y0, v.position.y); y1 = std::max(y1, v.position.y);
                    }
                    even = sdl_color(light_at((x0 + x1) / 2, (y0 + y1) / 2));
                }
                for (size_t i = 0; i < sdl_verts_.size(); ++i) {
                    SDL_Color c = software_ ? even : sdl_color(light_at(sdl_verts_[i].position.x, sdl_verts_[i].position.y));
                    // Weighting by the draw's alpha makes the sums come out: under a draw of alpha
                    // 0.5, light of 0.4 still shows through at 0.2, and 0.5 * 0.4 = 0.2 is added
                    // back. A plain draw lets nothing through, so it gets the full amount.
                    c.a = plain ? 255 : sdl_verts_[i].color.a;
                    lit_verts_[i] = SDL_Vertex{sdl_verts_[i].position, c, sdl_verts_[i].tex_coord};
                }
                // Goes out right after the draw it belongs to, with the same positions, indices
                // and clip, so whatever is drawn later covers both.
                emit(mask, SDL_BLENDMODE_ADD, lit_verts_.data(), int(lit_verts_.size()), idx_.data(), int(idx_.size()));
            }
        }
    }
    verts_.clear();
    idx_.clear();
}

// The light of the cached spots at an output pixel, summed and limited to 1 like added colours on
// the screen. It uses the same steps as the gradient drawn into the cache, so that both agree.
Color SdlRenderContext::light_at(float x, float y) const {
    float r = 0, g = 0, b = 0;
    for (const Spot& s : cached_.spots) {
        // The distance counted in rings: 30 pixels from the middle of a spot with radius 100 and 5
        // steps is 30 / 100 * 4 = 1.2, a fifth of the way from step 1 to step 2.
        const float d = std::hypot(x - s.x, y - s.y) / s.radius * float(s.steps.size() - 1);
        // Written as a negation so that NaN is skipped as well. Being below `last` also keeps i +
        // 1 inside the steps.
        if (!(d < float(s.last))) continue;
        const size_t i = size_t(d);
        const float a = s.steps[i] + (s.steps[i + 1] - s.steps[i]) * (d - float(i));
        r += s.r * a;
        g += s.g * a;
        b += s.b * a;
    }
    return {std::min(r, 1.f), std::min(g, 1.f), std::min(b, 1.f), 1};
}

void SdlRenderContext::begin_backdrop() {
    // A recording that was never ended is drawn first instead of being thrown away.
    if (recording_) end_backdrop(false);
    rec_.clear();
    recording_ = true;
    in_light_ = false;
}

// Looks only at the first command: when that is opaque, unclipped and as large as the canvas,
// nothing from before the backdrop can show through.
bool SdlRenderContext::recording_covers_canvas() const {
    if (rec_.cmds.empty() || clips_.empty()) return false;
    const Cmd& c = rec_.cmds.front();
    const Clip& canvas = clips_.front();
    return c.tex && c.mode == SDL_BLENDMODE_NONE && !c.light && c.clip.x == canvas.x && c.clip.y == canvas.y &&
           c.clip.w == canvas.w && c.clip.h == canvas.h &&
           quad_covers(rec_.verts.data() + c.v0, int(c.nv), canvas.x, canvas.y, canvas.w, canvas.h);
}

void SdlRenderContext::begin_light() {
    // Outside a recording the mark stays off, and end_light then returns false without touching
    // anything.
    in_light_ = recording_;
    light_ok_ = true;
    // The two lengths note where the light starts, so that end_light can count what was added and
    // cut it off again.
    light_cmd0_ = rec_.cmds.size();
    light_spot0_ = rec_.spots.size();
}

// True when the light was kept in the recording. Otherwise all its commands and spots are removed,
// and the caller knows the recording does not contain it.
bool SdlRenderContext::end_light() {
    if (!in_light_) return false;
    in_light_ = false;
    // Each round gradient is one draw and one spot; anything else cannot be lit back analytically.
    const bool ok = light_ok_ && rec_.cmds.size() - light_cmd0_ == rec_.spots.size() - light_spot0_;
    if (!ok) {
        // The offsets are read from the light's first command, which exists only if something was
        // recorded. As emit only appends, cutting there leaves the earlier commands whole.
        if (light_cmd0_ < rec_.cmds.size()) {
            rec_.verts.resize(rec_.cmds[light_cmd0_].v0);
            rec_.idx.resize(rec_.cmds[light_cmd0_].i0);
            rec_.cmds.resize(light_cmd0_);
        }
        rec_.spots.resize(light_spot0_);
    }
    return ok;
}

void SdlRenderContext::replay(const Recording& rec, bool with_lights, bool into_cache, bool covered) {
    // Recorded positions are output pixels, while the cache texture begins at the canvas corner.
    // With the canvas at x 240, a vertex at 240 has to land at 0.
    const int dx = into_cache ? -clips_.front().x : 0, dy = into_cache ? -clips_.front().y : 0;
    // A pending clear concerns the output, so it must not run while the cache texture is the
    // target; draw_cache does it later.
    if (!into_cache && clear_pending_) clear_now(covered);
    for (const Cmd& c : rec.cmds) {
        if (c.light && !with_lights) continue;
        SDL_Rect clip{c.clip.x + dx, c.clip.y + dy, std::max(0, c.clip.w), std::max(0, c.clip.h)};
        if (clip.w == 0 || clip.h == 0) clip = {-10, -10, 1, 1};
        SDL_RenderSetClipRect(r_, &clip);
        const SDL_Vertex* v = rec.verts.data() + c.v0;
        if (dx != 0 || dy != 0) {
            // The shift is done on a copy: the recording must keep its output positions, as it
            // becomes cached_ and last_ and is compared with later recordings. lit_verts_ serves
            // as the scratch space.
            lit_verts_.assign(v, v + c.nv);
            for (SDL_Vertex& q : lit_verts_) {
                q.position.x += float(dx);
                q.position.y += float(dy);
            }
            v = lit_verts_.data();
        }
        if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BlendMode(c.mode));
        else SDL_SetRenderDrawBlendMode(r_, SDL_BlendMode(c.mode));
        SDL_RenderGeometry(r_, c.tex, v, int(c.nv), rec.idx.data() + c.i0, int(c.ni));
        if (!c.tex) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    apply_clip();
}

// Finishes the recording and draws it one of three ways: from the cache when it looks the same,
// through a freshly baked cache, or directly. True means the cache was drawn, lights included.
// False after a direct replay means the recorded lights were skipped.
bool SdlRenderContext::end_backdrop(bool use_cache) {
    if (!recording_) return false;
    recording_ = in_light_ = false;
    const Clip canvas = clips_.empty() ? Clip{0, 0, 0, 0} : clips_.front();
    rec_.w = canvas.w;
    rec_.h = canvas.h;
    bool lights = false;
    for (const Cmd& c : rec_.cmds) lights = lights || c.light;
    const bool covered = recording_covers_canvas();
    // A backdrop without lights is kept too: the picture scaled to the canvas once, then copied
    // pixel for pixel, costs less than scaling it again every frame.
    const bool direct = !use_cache || direct_frames_ > 0 || !covered || canvas.w <= 0 || canvas.h <= 0;
    // One is used up by each recorded backdrop, whichever way it is drawn; a multiplied draw over
    // a lit cache sets the count to 120 again.
    if (direct_frames_ > 0) --direct_frames_;
    const bool fresh = !direct && cache_valid_ && rec_.same_look(cached_);
    // A backdrop that changed since the last frame too (a light changing colour all the time) is
    // drawn directly until it keeps still: a new cache every frame would cost more than it saves.
    const bool bake = !direct && !fresh && (!cache_valid_ || rec_.same_look(last_));
    // Say A is cached and the backdrop changes to B. The first B matches neither cached_ nor last_
    // and is replayed directly; the second B equals last_ and is baked; from the third on the
    // cache is fresh.
    if (bake) {
        if (!cache_tex_ || cache_w_ != canvas.w || cache_h_ != canvas.h) {
            if (cache_tex_) SDL_DestroyTexture(static_cast<SDL_Texture*>(cache_tex_));
            cache_tex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, canvas.w, canvas.h);
            cache_w_ = canvas.w;
            cache_h_ = canvas.h;
            // The copy is made at the size of the texture, so no smoothing between pixels is
            // wanted.
            if (cache_tex_) SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(cache_tex_), SDL_ScaleModeNearest);
        }
        if (cache_tex_ && SDL_SetRenderTarget(r_, static_cast<SDL_Texture*>(cache_tex_)) == 0) {
            // The texture is not cleared beforehand. Baking requires a covered canvas, so the
            // first command overwrites every pixel left from an earlier bake.
            replay(rec_, true, true, true);
            SDL_SetRenderTarget(r_, nullptr);
            // replay last set the clip while the texture was the target, so it is set once more
            // for the output.
            apply_clip();
            cached_ = rec_;
            cache_valid_ = true;
            ++bakes_;
        } else {
            // Also reached when the texture could not be created or used as a target; the backdrop
            // is then replayed directly below.
            cache_valid_ = false;
        }
    }
    // The recording becomes last_, and rec_ takes over the old buffers for begin_backdrop to clear
    // and fill again. This must come after the comparison with last_ above, and from here on the
    // commands to replay are in last_.
    last_.cmds.swap(rec_.cmds);
    last_.verts.swap(rec_.verts);
    last_.idx.swap(rec_.idx);
    last_.spots.swap(rec_.spots);
    last_.keep.swap(rec_.keep);
    last_.w = rec_.w;
    last_.h = rec_.h;
    if (!(fresh || (bake && cache_valid_))) {
        replay(last_, false, false, covered);
        return false;
    }
    draw_cache();
    lit_ = lights;  // only lights in the cache are given back to what is drawn over it
    return true;
}

void SdlRenderContext::draw_cache() {
    const Clip& c = clips_.front();
    // The copy paints the whole canvas, so only the bars need clearing.
    if (clear_pending_) clear_now(true);
    auto* t = static_cast<SDL_Texture*>(cache_tex_);
    // The baked pixels replace what is there, whatever alpha the texture ended up with.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect dst{c.x, c.y, c.w, c.h};
    SDL_RenderCopy(r_, t, nullptr, &dst);
}

void SdlRenderContext::drop_backdrop_cache() {
    if (cache_tex_) SDL_DestroyTexture(static_cast<SDL_Texture*>(cache_tex_));
    cache_tex_ = nullptr;
    cache_w_ = cache_h_ = 0;
    // With no valid cache, the next backdrop that can be cached is baked at once, without waiting
    // for two equal frames.
    cache_valid_ = false;
    cached_.clear();
    last_.clear();
}

// Draws part of a picture as a grid of coloured vertices. px_offset is added after projecting, so
// it is in output pixels and is neither turned nor scaled by xf.
void SdlRenderContext::textured_grid(void* tex, int tw, int th, const Rect2& src, const Rect2& dst,
                                     const Transform2D& xf, const Color& color, bool flip_h, bool flip_v,
                                     Vec2 px_offset, int shade_i, BlendMode blend, bool plain, Texture* source,
                                     int level) {
    auto shade = static_cast<TexturePass::Shade>(shade_i);
    // SDL blends colours only between vertices, so a shade that varies across the picture needs
    // more of them: a flat picture has 2 x 2, the rainbow 9 x 4 and the sheen 15 x 4.
    int cols = shade == TexturePass::Shade::FLAT ? 1 : (shade == TexturePass::Shade::RAINBOW ? 8 : 14);
    int rows = shade == TexturePass::Shade::FLAT ? 1 : 3;
    // Each picture's sheen runs on its own phase (by where it is), so a shoal does not shine in step.
    double t = time_ + (shade == TexturePass::Shade::SHEEN ? xf.tx / 1500.0 + xf.ty / 2700.0 : 0.0);
    verts_.clear();
    idx_.clear();
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            double fx = double(i) / cols, fy = double(j) / rows;
            Vec2 p = out(xf, {dst.pos.x + dst.size.x * fx, dst.pos.y + dst.size.y * fy}) + px_offset;
            // Flipping mirrors where the picture is sampled, not where the vertices lie. The shade
            // is computed from fx and fy, so it runs the same way on a mirrored picture.
            double su = flip_h ? 1 - fx : fx, sv = flip_v ? 1 - fy : fy;
            float u = float((src.pos.x + src.size.x * su) / tw), w = float((src.pos.y + src.size.y * sv) / th);
            Color c = shade == TexturePass::Shade::FLAT ? color : color * shade_color(shade, fx, fy, t);
            verts_.push_back({float(p.x), float(p.y), c, u, w});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // a and b are neighbours in one row, c and d lie below them. With a single column and
            // row that is 0, 1, 2, 3, giving the triangles 0 1 3 and 0 3 2.
            int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
            idx_.insert(idx_.end(), {a, b, d, a, d, c});
        }
    submit(tex, blend, plain, source, level);
}

void SdlRenderContext::draw_texture(const std::shared_ptr<Texture>& tex, const Rect2& src_in, const Rect2& dst_in,
                                    const Transform2D& xf, const Color& modulate, const Material* material,
                                    bool flip_h, bool flip_v, BlendMode blend) {
    // An alpha of 0.002 is about half of one of the 255 steps, too faint to be worth a draw.
    if (!tex || tex->width() <= 0 || modulate.a <= 0.002f) return;
    if (px_per_unit(xf) <= 1e-9) return;  // squashed to nothing: no pixel to cover
    Rect2 src = (src_in.size.x <= 0 || src_in.size.y <= 0) ? Rect2({0, 0}, tex->size()) : src_in;
    Rect2 dst = dst_in;
    const MaterialLook look = MaterialTable::current().look(material);
    // Cut before the scale is worked out, since that compares the source and destination
    // rectangles really drawn.
    if (look.cut_left > 0 || look.cut_right < 1) {
        auto cut = apply_x_cutoff(src, dst, look.cut_left, look.cut_right, flip_h);
        if (!cut) return;
        src = cut->first;
        dst = cut->second;
    }
    // Output pixels per picture pixel, for the size level to sample.
    double k = px_per_unit(xf) * std::sqrt(std::abs(dst.size.x * dst.size.y) / std::max(1e-9, src.size.x * src.size.y));
    // k is the square root of the ratio of areas: a 400 x 200 picture shown at 200 x 100 output
    // pixels gives sqrt(20000 / 80000) = 0.5.
    int level = tex->level_for(k);
    // The list is read while passes are drawn, and drawing never asks for passes again.
    material_passes(look, modulate, blend, lamp_, passes_);
    for (const TexturePass& p : passes_) {
        if (p.color.a <= 0.002f) continue;
        SDL_Texture* t = tex->sdl_texture(r_, p.variant, level);
        if (!t) continue;
        // The offset of a pass is multiplied by the letterbox scale, so a glow keeps its width
        // relative to the canvas in a window of any size.
        textured_grid(t, tex->width(), tex->height(), src, dst, xf, p.color, flip_h, flip_v, p.offset * (lb_.scale),
                      int(p.shade), p.blend, hides_what_is_under(*tex, p), tex.get(), level);
    }
    // Recorded commands carry bare SDL texture pointers, so the recording holds on to the picture
    // until it has been replayed or compared.
    if (recording_) rec_.keep.push_back(tex);
}

void SdlRenderContext::draw_nine_patch(const std::shared_ptr<Texture>& tex, const Rect2& dst, const Transform2D& xf,
                                       int left, int top, int right, int bottom, const Color& modulate) {
    if (!tex || tex->width() <= 0 || modulate.a <= 0.002f || px_per_unit(xf) <= 1e-9) return;
    SDL_Texture* t = tex->sdl_texture(r_);
    if (!t) return;
    if (recording_) rec_.keep.push_back(tex);
    double tw = tex->width(), th = tex->height();
    // Margins shrink together when the box is smaller than they are.
    double kx = (left + right) > dst.size.x && left + right > 0 ? dst.size.x / (left + right) : 1.0;
    double ky = (top + bottom) > dst.size.y && top + bottom > 0 ? dst.size.y / (top + bottom) : 1.0;
    // Margins of 30 and 30 in a box 40 wide shrink by 40 / 60 to 20 each, which leaves a middle
    // column of width 0 instead of letting the sides overlap.
    double xs[4] = {0, left * kx, dst.size.x - right * kx, dst.size.x};
    double ys[4] = {0, top * ky, dst.size.y - bottom * ky, dst.size.y};
    // The texture side keeps the full margins, so in a box that is too small the corners are
    // squeezed, not cropped.
    double us[4] = {0, double(left), tw - right, tw};
    double vs[4] = {0, double(top), th - bottom, th};
    verts_.clear();
    idx_.clear();
    // SDL's software renderer leaves hairline gaps between textured triangles that meet on a
    // fractional pixel (a box growing under the pointer): there an upright box's edges are put
    // on whole pixels.
    const bool snap = software_ && xf.b == 0 && xf.c == 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Vec2 p = out(xf, dst.pos + Vec2(xs[i], ys[j]));
            if (snap) p = {std::round(p.x), std::round(p.y)};
            verts_.push_back({float(p.x), float(p.y), modulate, float(us[i] / tw), float(vs[j] / th)});
        }
    // The 4 x 4 vertices make nine cells of two triangles. Neighbouring cells share vertices, so
    // the corners, edges and middle meet exactly.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i, b = a + 1, c = a + 4, d = c + 1;
            idx_.insert(idx_.end(), {a, b, d, a, d, c});
        }
    submit(t, BlendMode::MIX, false, tex.get(), 0);
}

// Takes corners already in output pixels, in order round the shape, and splits them along the line
// from corner 0 to corner 2. Another order would fold the quad over itself.
void SdlRenderContext::quad(const Vec2 (&p)[4], const Color& c) {
    verts_.clear();
    idx_.clear();
    for (auto& q : p) verts_.push_back({float(q.x), float(q.y), c, 0, 0});
    idx_.insert(idx_.end(), {0, 1, 2, 0, 2, 3});
    submit(nullptr, BlendMode::MIX);
}

void SdlRenderContext::draw_rect(const Rect2& r, const Transform2D& xf, const Color& c) {
    if (c.a <= 0.002f) return;
    Vec2 p[4] = {out(xf, r.pos), out(xf, {r.end().x, r.pos.y}), out(xf, r.end()), out(xf, {r.pos.x, r.end().y})};
    quad(p, c);
}

// Draws a fan of triangles from the centre to the outline, so the centre must lie inside and see
// every edge. draw_rounded_rect and draw_circle pass shapes for which that holds.
void SdlRenderContext::fill_convex(const std::vector<Vec2>& outline, Vec2 center, const Transform2D& xf,
                                   const Color& c, bool feather) {
    if (outline.size() < 3 || c.a <= 0.002f) return;
    verts_.clear();
    idx_.clear();
    Vec2 cp = out(xf, center);
    verts_.push_back({float(cp.x), float(cp.y), c, 0, 0});
    size_t n = outline.size();
    std::vector<Vec2>& o = projected_;
    o.resize(n);
    for (size_t i = 0; i < n; ++i) {
        o[i] = out(xf, outline[i]);
        verts_.push_back({float(o[i].x), float(o[i].y), c, 0, 0});
    }
    // Vertex 0 is the centre and the outline starts at 1. The modulo closes the fan: with 16
    // points the last triangle is 0, 16, 1.
    for (size_t i = 0; i < n; ++i) idx_.insert(idx_.end(), {0, int(1 + i), int(1 + (i + 1) % n)});
    if (feather) {
        // A one-pixel ring fading out, so edges look smooth without multisampling.
        Color clear{c.r, c.g, c.b, 0};
        int base = int(verts_.size());
        for (size_t i = 0; i < n; ++i) {
            // Worked out on projected points, so the ring is one output pixel wide at any scale.
            Vec2 d = (o[i] - cp).normalized();
            Vec2 q = o[i] + d * 1.0;
            verts_.push_back({float(q.x), float(q.y), clear, 0, 0});
        }
        for (size_t i = 0; i < n; ++i) {
            int a = int(1 + i), b = int(1 + (i + 1) % n), qa = base + int(i), qb = base + int((i + 1) % n);
            idx_.insert(idx_.end(), {a, qa, qb, a, qb, b});
        }
    }
    submit(nullptr, BlendMode::MIX);
}

void SdlRenderContext::draw_rounded_rect(const Rect2& r, const Transform2D& xf, double radius, const Color& fill,
                                         double border_width, const Color& border) {
    if (r.size.x <= 0 || r.size.y <= 0) return;
    double ppu = px_per_unit(xf);
    // Limited before the arc steps are counted, so they fit the corner really drawn: a radius of
    // 20 at one pixel per unit takes 20 / 2.5 = 8 steps.
    radius = std::clamp(radius, 0.0, std::min(r.size.x, r.size.y) / 2);
    // Square corners need no arc; the border's inner outline then has square corners too.
    int seg = radius > 0 ? arc_steps(radius * ppu / 2.5, 3, 16) : 0;
    bool has_border = border_width > 0 && border.a > 0.002f;
    if (!has_border) {
        rounded_outline(r, radius, seg, outline_);
        fill_convex(outline_, r.center(), xf, fill, true);
        return;
    }
    // At half the shorter side the border fills the whole box, and a wider one would turn the
    // inner rectangle inside out.
    double bw = std::min(border_width, std::min(r.size.x, r.size.y) / 2);
    Rect2 inner = r.grown(-bw);
    // Taking the border width off the radius gives both arcs the same middle, so the border stays
    // equally wide round the corner.
    double ri = std::max(0.0, radius - bw);
    std::vector<Vec2>& outer_pts = outline_;
    std::vector<Vec2>& inner_pts = outline2_;
    // Both outlines get the same seg, even where the inner radius is 0, so that point i of one
    // belongs to point i of the other.
    rounded_outline(r, radius, seg, outer_pts);
    rounded_outline(inner, ri, seg, inner_pts);
    // No feather here: the fill ends exactly on the points where the border begins, and a soft
    // ring would reach under it.
    if (inner.size.x > 0 && inner.size.y > 0) fill_convex(inner_pts, inner.center(), xf, fill, false);
    // The border ring between the two outlines (both have the same number of points).
    verts_.clear();
    idx_.clear();
    size_t n = outer_pts.size();
    Vec2 cp = out(xf, r.center());
    // The border's own colour with alpha 0, so the edge fades out without turning darker.
    Color clear{border.r, border.g, border.b, 0};
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = out(xf, outer_pts[i]), b = out(xf, inner_pts[i]);
        Vec2 f = a + (a - cp).normalized() * 1.0;
        verts_.push_back({float(a.x), float(a.y), border, 0, 0});
        verts_.push_back({float(b.x), float(b.y), border, 0, 0});
        verts_.push_back({float(f.x), float(f.y), clear, 0, 0});
    }
    for (size_t i = 0; i < n; ++i) {
        int a = int(3 * i), b = a + 1, f = a + 2;
        int a2 = int(3 * ((i + 1) % n)), b2 = a2 + 1, f2 = a2 + 2;
        // Each step round the outline adds four triangles: two for the border between the outer
        // and inner points, and two for the one-pixel fade outside it.
        idx_.insert(idx_.end(), {a, a2, b2, a, b2, b, f, f2, a2, f, a2, a});
    }
    submit(nullptr, BlendMode::MIX);
}

void SdlRenderContext::draw_circle(Vec2 center, double radius, const Transform2D& xf, const Color& c) {
    if (radius <= 0) return;
    // A radius of 50 output pixels gives 30 sides; small circles keep at least 12 and large ones
    // stop at 128.
    int seg = arc_steps(radius * px_per_unit(xf) * 0.6, 12, 128);
    outline_.resize(size_t(seg));
    for (int i = 0; i < seg; ++i) outline_[size_t(i)] = center + Vec2::from_angle(2 * PI * i / seg) * radius;
    fill_convex(outline_, center, xf, c, true);
}

void SdlRenderContext::draw_radial_gradient(Vec2 center, double radius, const std::vector<float>& steps,
                                            const Transform2D& xf, const Color& color, BlendMode blend) {
    if (radius <= 0 || steps.size() < 2 || color.a <= 0.002f) return;
    // Rings past the last one that still changes a pixel (half a level of 255) are left out.
    const float faint = 0.5f / 255.f;
    size_t last = 0;
    // Searches for the last visible step, not the first faint one, so a dark ring between bright
    // ones is kept. Steps of 1, 0.5, 0.001, 0, 0 at full alpha end at step 1, and one more ring is
    // then added to fade out.
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i] * color.a >= faint) last = i;
    if (last + 1 < steps.size()) ++last;  // the ring that fades the last one out
    if (last == 0) return;
    const size_t rings = steps.size() - 1;
    // Enough sides that the polygon strays less than a pixel from the circle.
    const double r_px = radius * px_per_unit(xf);
    // A polygon of n sides strays from a circle of radius r by about r * PI * PI / (2 * n * n).
    // For 200 pixels that gives PI * sqrt(100), rounded up to 32 sides. The limit of 160 holds for
    // radii up to about 5000 pixels.
    const int sides = std::clamp(int(std::ceil(PI * std::sqrt(std::max(r_px, 1.0) / 2))), 16, 160);
    auto alpha = [&](size_t ring) { return Color(color.r, color.g, color.b, color.a * std::clamp(steps[ring], 0.f, 1.f)); };
    verts_.clear();
    idx_.clear();
    Vec2 c = out(xf, center);
    verts_.push_back({float(c.x), float(c.y), alpha(0), 0, 0});
    for (size_t ring = 1; ring <= last; ++ring) {
        // Divides by the full number of rings, not by `last`, so leaving out the faint outer rings
        // does not shrink the glow.
        const double rr = radius * double(ring) / double(rings);
        const Color col = alpha(ring);
        for (int k = 0; k < sides; ++k) {
            Vec2 p = out(xf, center + Vec2::from_angle(2 * PI * k / sides) * rr);
            verts_.push_back({float(p.x), float(p.y), col, 0, 0});
        }
    }
    for (int k = 0; k < sides; ++k) idx_.insert(idx_.end(), {0, 1 + k, 1 + (k + 1) % sides});
    // The middle is a fan round vertex 0. Further out, ring r starts at vertex 1 + (r - 1) *
    // sides, and each pair of rings is joined by two triangles a side.
    for (size_t ring = 1; ring < last; ++ring) {
        const int in = 1 + int(ring - 1) * sides, outr = in + sides;
        for (int k = 0; k < sides; ++k) {
            const int k2 = (k + 1) % sides;
            idx_.insert(idx_.end(), {in + k, outr + k, outr + k2, in + k, outr + k2, in + k2});
        }
    }
    // Comparing the count before and after submit shows whether the gradient really was recorded.
    const size_t cmds = rec_.cmds.size();
    submit(nullptr, blend);
    if (in_light_ && rec_.cmds.size() > cmds) {
        // Kept as numbers too, so what is drawn over the cache gets this light back: only an added,
        // round (not stretched) gradient can be.
        const bool round = std::abs(xf.a - xf.d) < 1e-9 && std::abs(xf.b + xf.c) < 1e-9;
        // Equal a and d with opposite b and c mean a turn with an even scale, under which a circle
        // stays a circle. Otherwise light_ok_ makes end_light drop the whole light.
        if (blend != BlendMode::ADD || !round) {
            light_ok_ = false;
            return;
        }
        // The colour is multiplied by factor_ just as submit does for the drawn vertices, and
        // `last` ends the spot at the ring where the drawing ends.
        Spot s{float(c.x), float(c.y), float(r_px), {}, last, color.r * factor_.r, color.g * factor_.g, color.b * factor_.b};
        s.steps.resize(steps.size());
        for (size_t i = 0; i < steps.size(); ++i) s.steps[i] = color.a * std::clamp(steps[i], 0.f, 1.f);
        rec_.spots.push_back(std::move(s));
    }
}

void SdlRenderContext::draw_line(Vec2 a, Vec2 b, const Transform2D& xf, const Color& c, double width) {
    if (c.a <= 0.002f) return;
    Vec2 pa = out(xf, a), pb = out(xf, b);
    Vec2 d = (pb - pa).normalized();
    // A line of no length has no direction to widen it across.
    if (d == Vec2()) return;
    // At least one output pixel wide, so thin lines do not vanish when the canvas is shown small.
    // w is half the width, as the line spreads to both sides.
    double w = std::max(1.0, width * px_per_unit(xf)) / 2;
    Vec2 n{-d.y * w, d.x * w};
    Vec2 p[4] = {pa + n, pb + n, pb - n, pa - n};
    quad(p, c);
}

void SdlRenderContext::draw_text(const std::string& text, const Rect2& box, const Transform2D& xf,
                                 const TextStyle& style, HAlign h, VAlign v, bool wrap, int visible_chars) {
    if (text.empty() || visible_chars == 0 || style.color.a <= 0.002f || px_per_unit(xf) <= 1e-9) return;
    // Render at the output's resolution, in steps, so scale animations reuse pictures.
    double ppu = px_per_unit(xf);
    // Rounds to quarter powers of two: 1.1 pixels a unit has a log2 of 0.1375, times 4 is 0.55,
    // rounds to 1, and so gives 2^0.25, about 1.19.
    double scale = std::pow(2.0, std::round(std::log2(std::max(ppu, 0.05)) * 4) / 4);
    double wrap_w = wrap ? box.size.x : 0;
    RenderedText rt = render_text(text, style, wrap_w, h, visible_chars, scale);
    if (!rt.texture) return;
    // Measured without visible_chars, so centred text does not shift while its characters are
    // revealed one by one.
    Vec2 size = measure_text(text, style, wrap_w);
    Vec2 pos = box.pos;
    if (h == HAlign::CENTER) pos.x += (box.size.x - size.x) / 2;
    else if (h == HAlign::RIGHT) pos.x += box.size.x - size.x;
    if (v == VAlign::CENTER) pos.y += (box.size.y - size.y) / 2;
    else if (v == VAlign::BOTTOM) pos.y += box.size.y - size.y;
    // The picture's block may differ from the measurement by rounding: centre it on the measured block.
    Vec2 block = rt.block / scale;
    Vec2 adjust{(size.x - block.x) * (h == HAlign::LEFT ? 0.0 : h == HAlign::CENTER ? 0.5 : 1.0), (size.y - block.y) * 0.5};
    // Places the picture so that its `origin` point falls on the corner of the text block. Sizes
    // from render_text are in picture pixels, hence the division by scale.
    Vec2 tl = pos + adjust - rt.origin / scale;
    // Rounding helps only when one picture pixel falls on one output pixel, with no turn and the
    // rendered scale equal to the real one.
    if (std::abs(xf.b) < 1e-9 && std::abs(xf.c) < 1e-9 && std::abs(ppu - scale) < 1e-6) {
        // Whole output pixels keep unscaled text sharp.
        Vec2 o = out(xf, tl);
        // The rounded output position is taken back through the letterbox and xf, because
        // textured_grid projects it again.
        tl = xf.inverse().apply(lb_.to_canvas({std::round(o.x), std::round(o.y)}));
    }
    Rect2 dst(tl, rt.texture->size() / scale);
    SDL_Texture* t = rt.texture->sdl_texture(r_);
    if (!t) return;
    if (recording_) rec_.keep.push_back(rt.texture);
    textured_grid(t, rt.texture->width(), rt.texture->height(), Rect2({0, 0}, rt.texture->size()), dst, xf,
                  Color(1, 1, 1, style.color.a), false, false, {}, 0, BlendMode::MIX, false, rt.texture.get(), 0);
}

}  // namespace gf
