#pragma once
// The RenderContext on an SDL renderer: the 1920 x 1080 canvas fitted (letterboxed) into the
// renderer's output, pictures and shapes as triangle geometry so every transform works.
#include <memory>
#include <vector>

#include "engine/render/Render.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MaterialPasses.h"


struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace gf {

class SdlRenderContext : public RenderContext {
public:
    // Draws on `renderer` (not owned; it must outlive this context).
    explicit SdlRenderContext(SDL_Renderer* renderer);
    ~SdlRenderContext() override;

    // Starts a frame: fits the canvas into the current output size, clears the output to black
    // and the canvas to `clear`, and clips drawing to the canvas. `time` is the game time for effects.
    // With `canvas_covered` (the first thing drawn hides the whole canvas) only the bars beside
    // the canvas are cleared.
    void begin_frame(double time, const Color& clear = {0, 0, 0, 1}, bool canvas_covered = false);
    // Ends the frame (flushes queued drawing; presenting is the caller's business).
    void end_frame();

    // Screen tints folded into the drawing: the colour of everything drawn from now on is
    // multiplied by `factor`, as a multiplying pass over it would do (multiplied draws are left
    // as they are: what they multiply is tinted already). White for none.
    void set_color_factor(const Color& factor) { factor_ = factor; }
    // The factor for the canvas's clear colour (every tint covers what lies under everything).
    void set_clear_factor(const Color& factor) { clear_factor_ = factor; }

    // The backdrop cache: the picture that covers the canvas, with the round lights of its layer
    // over it (if any), kept in a texture of the canvas's size and drawn again only when what it shows
    // changes. Pictures drawn over it later get their share of those lights back (see
    // set_lighting), so the frame looks as if the lights had been drawn last.
    //
    // Between begin_backdrop and end_backdrop drawing is recorded, not drawn.
    void begin_backdrop();
    // How many draws were recorded since begin_backdrop.
    size_t recorded_draws() const { return rec_.cmds.size(); }
    // True when the first recorded draw is an opaque, upright picture over the whole canvas.
    bool recording_covers_canvas() const;
    // Brackets one light's drawing while recording. end_light returns whether the light goes
    // into the cache (it drew round gradients only); otherwise its drawing is dropped and the
    // light is to be drawn as usual.
    void begin_light();
    bool end_light();
    // Stops recording. With `use_cache` and a covering backdrop, draws the cache (made again when
    // the recording differs from it; a recording that changes every frame is drawn directly
    // instead) and returns true: the recorded lights are in it. Otherwise draws the recorded
    // backdrop without the lights and returns false: the lights are to be drawn as usual.
    bool end_backdrop(bool use_cache = true);
    // While on, every picture or shape drawn over the cached backdrop (blended or plain) gets
    // the cached lights' light over its own coverage added after it.
    void set_lighting(bool on) { lighting_ = on && lit_; }
    // Forgets the cache (the renderer lost its target textures).
    void drop_backdrop_cache();
    // How many times the cache was drawn anew, for tests and benchmarks.
    int backdrop_bakes() const { return bakes_; }

    // The outline of a rectangle with rounded corners, clockwise from the top-left: 4 x (seg + 1)
    // points whatever the radius (clamped to half the shorter side), so that outlines with the
    // same `seg` pair up point by point (a border ring between an outer and an inner one).
    static std::vector<Vec2> rounded_outline(const Rect2& r, double radius, int seg);
    // The same into `pts` (cleared first), for drawing without a fresh list each time.
    static void rounded_outline(const Rect2& r, double radius, int seg, std::vector<Vec2>& pts);

    const Letterbox& letterbox() const { return lb_; }
    // The colour of the scene's lamp, taken on by pictures whose material asks for the lamp's tint.
    void set_lamp_color(const Color& c) { lamp_ = c; }

    void draw_texture(const std::shared_ptr<Texture>& tex, const Rect2& src, const Rect2& dst, const Transform2D& xf,
                      const Color& modulate, const Material* material = nullptr, bool flip_h = false,
                      bool flip_v = false, BlendMode blend = BlendMode::MIX) override;
    void draw_nine_patch(const std::shared_ptr<Texture>& tex, const Rect2& dst, const Transform2D& xf, int left,
                         int top, int right, int bottom, const Color& modulate) override;
    void draw_rect(const Rect2& r, const Transform2D& xf, const Color& c) override;
    void draw_rounded_rect(const Rect2& r, const Transform2D& xf, double radius, const Color& fill,
                           double border_width = 0, const Color& border = {}) override;
    void draw_circle(Vec2 center, double radius, const Transform2D& xf, const Color& c) override;
    void draw_line(Vec2 a, Vec2 b, const Transform2D& xf, const Color& c, double width = 1) override;
    void draw_text(const std::string& text, const Rect2& box, const Transform2D& xf, const TextStyle& style,
                   HAlign h = HAlign::LEFT, VAlign v = VAlign::TOP, bool wrap = false,
                   int visible_chars = -1) override;
    // Clips are axis-aligned on the output: a rotated clip uses its bounding box.
    void draw_radial_gradient(Vec2 center, double radius, const std::vector<float>& alpha_steps, const Transform2D& xf,
                              const Color& color, BlendMode blend = BlendMode::ADD) override;
    void push_clip_rect(const Rect2& r, const Transform2D& xf) override;
    void pop_clip_rect() override;
    double time() const override { return time_; }

private:
    struct Vert { float x, y; Color c; float u, v; };
    // Draws verts_ / idx_ (the scratch lists every shape is built in) and empties them; `plain`
    // writes the colours over what is there without blending (opaque pictures). `source` (at
    // `level`) is the picture behind `sdl_texture`, for the lit copy while lighting is on;
    void submit(void* sdl_texture, BlendMode blend, bool plain = false, Texture* source = nullptr, int level = 0);
    void textured_grid(void* sdl_texture, int tw, int th, const Rect2& src, const Rect2& dst, const Transform2D& xf,
                       const Color& color, bool flip_h, bool flip_v, Vec2 px_offset, int shade, BlendMode blend,
                       bool plain = false, Texture* source = nullptr, int level = 0);
    // One draw as SDL takes it: to the output, or into the recording.
    void emit(SDL_Texture* t, int mode, const SDL_Vertex* v, int nv, const int* idx, int ni);
    // The clear put off until the first draw, which may hide the whole canvas anyway.
    void clear_now(bool covered);
    // The cached lights' colour at an output point (alpha 1).
    Color light_at(float x, float y) const;
    void draw_cache();
    // Draws a recording (with its lights or without), to the output or into the cache; `covered`
    // when its first draw hides the whole canvas.
    struct Recording;
    void replay(const Recording& rec, bool with_lights, bool into_cache, bool covered);
    // A filled convex outline (local units) with a soft one-pixel edge.
    void fill_convex(const std::vector<Vec2>& outline, Vec2 center, const Transform2D& xf, const Color& c, bool feather);
    void quad(const Vec2 (&p)[4], const Color& c);
    Vec2 out(const Transform2D& xf, Vec2 local) const { return lb_.to_output(xf.apply(local)); }
    double px_per_unit(const Transform2D& xf) const;

    void apply_clip();

    SDL_Renderer* r_;
    struct Clip { int x, y, w, h; };
    std::vector<Clip> clips_;  // the canvas area first, then each pushed clip (already intersected)
    Letterbox lb_;
    double time_ = 0;
    Color lamp_{1, 1, 1, 1};
    std::shared_ptr<Texture> white_;
    // Scratch lists reused by every draw, so drawing allocates nothing once they have grown.
    std::vector<Vert> verts_;
    std::vector<int> idx_;
    std::vector<SDL_Vertex> sdl_verts_;
    std::vector<Vec2> outline_, outline2_, projected_;
    std::vector<TexturePass> passes_;
    std::vector<SDL_Vertex> lit_verts_;

    Color factor_{1, 1, 1, 1}, clear_factor_{1, 1, 1, 1};
    bool clear_pending_ = false;
    Color clear_{0, 0, 0, 1};

    // A round light as the cache holds it, in output pixels.
    struct Spot {
        float x, y, radius;
        std::vector<float> steps;  // alpha from the middle to the rim, times the colour's alpha
        size_t last;               // the last step drawn (nothing beyond it)
        float r, g, b;
        bool operator==(const Spot&) const = default;
    };
    struct Cmd {
        SDL_Texture* tex;
        int mode;
        Clip clip;
        size_t v0, nv, i0, ni;
        bool light;  // part of a light (else of the backdrop)
        bool operator==(const Cmd& o) const {
            return tex == o.tex && mode == o.mode && clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
                   clip.h == o.clip.h && v0 == o.v0 && nv == o.nv && i0 == o.i0 && ni == o.ni && light == o.light;
        }
    };
    // What the backdrop and its lights drew, in order.
    struct Recording {
        std::vector<Cmd> cmds;
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
        std::vector<Spot> spots;
        std::vector<std::shared_ptr<Texture>> keep;  // the pictures drawn, kept alive while recorded
        int w = 0, h = 0;
        void clear();
        bool same_look(const Recording& o) const;
    };
    bool recording_ = false;
    bool in_light_ = false;
    bool light_ok_ = false;
    size_t light_cmd0_ = 0, light_spot0_ = 0;
    Recording rec_, last_, cached_;
    bool cache_valid_ = false;
    void* cache_tex_ = nullptr;  // SDL_Texture, a render target of the canvas's size
    int cache_w_ = 0, cache_h_ = 0;
    bool lit_ = false;       // the cache with its lights is drawn this frame
    bool lighting_ = false;
    int direct_frames_ = 0;  // frames left to draw without the cache (a multiplied draw was lit)
    int bakes_ = 0;
    bool software_ = false;  // SDL's software renderer
};

}  // namespace gf
