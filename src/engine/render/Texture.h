#pragma once
// Pictures: loaded by resource path (cached), or made in memory (lights, text).
// The pixels stay in memory until the first upload to a GPU renderer, so sizes
// are known without any window; variants (greyscale, white mask) are made on demand.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace gf {

struct DecodeJob;

class Texture {
public:
    // What a draw samples: the picture, its luminance (alpha kept), or white with its alpha.
    enum class Variant { NORMAL = 0, GREY = 1, MASK = 2 };

    // Takes ownership of `surface` (any format; converted to 32-bit ARGB).
    // `keep_pixels` keeps the pixels after upload (pictures with no file to reload from).
    // `prepared`: already ARGB with its transparent edges filled in (as loaded from a file).
    Texture(SDL_Surface* surface, std::string name, bool keep_pixels, bool prepared = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture from straight (not premultiplied) RGBA pixels, row by row, 4 bytes each.
    static std::shared_ptr<Texture> from_rgba(int w, int h, const std::vector<uint8_t>& rgba, std::string name);

    int width() const { return w_; }
    int height() const { return h_; }
    Vec2 size() const { return {double(w_), double(h_)}; }
    // The resource path it was loaded from, or a made-up name.
    const std::string& name() const { return name_; }
    // True for the checker drawn in place of a missing or refused picture (a picture still
    // being read in the background is finished first, so a damaged one answers true).
    bool is_placeholder();
    // True when every pixel is fully opaque: drawn plainly, it hides all under it and needs no blending.
    bool is_opaque();

    // The pixel colour at (x, y), for picking and tests; transparent outside.
    Color pixel(int x, int y);

    // For the renderer: the texture of `variant` on renderer `r`, uploaded on first use.
    // `level` 1 and 2 are copies at half and quarter size, for pictures drawn much smaller
    // than they are (smooth instead of shimmering); texture coordinates are the same at every level.
    static constexpr int LEVELS = 3;
    SDL_Texture* sdl_texture(SDL_Renderer* r, Variant variant = Variant::NORMAL, int level = 0);
    // The level to use when one picture pixel covers `output_px_per_texel` output pixels.
    int level_for(double output_px_per_texel) const;
    // Drops every upload made on `r` (called when that renderer goes away).
    static void forget_renderer(SDL_Renderer* r);

private:
    friend std::shared_ptr<Texture> load_texture(const std::string&);
    friend std::shared_ptr<Texture> placeholder_texture();
    friend void clear_texture_cache(bool all);
    SDL_Surface* pixels();  // the ARGB surface, reloaded from the file when it was dropped
    // Takes the surface a background decode made (waiting for it if needed).
    void finish_decode();
    void forget(SDL_Renderer* r);

    struct Upload {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* tex[3][LEVELS] = {};
    };
    SDL_Surface* surface_ = nullptr;
    std::string name_;
    std::string file_;  // full path to reload from, empty for made textures
    bool keep_pixels_ = true;
    bool placeholder_ = false;
    bool opaque_ = false;
    bool opaque_known_ = false;
    std::future<SDL_Surface*> decoding_;  // a picture file being read on a loader thread
    std::shared_ptr<DecodeJob> decode_job_;
    int w_ = 0, h_ = 0;
    std::vector<Upload> uploads_;
};

// The picture at a path below the resource root, loaded once and shared.
// A missing, unreadable or refused path gives the placeholder (logged once per path).
// A PNG file's size is read from its header at once; its pixels are read on loader threads
// meanwhile, and waited for only when they are first needed (drawing, picking).
std::shared_ptr<Texture> load_texture(const std::string& res_relative_path);
// Whether pictures are read on the loader threads as soon as they are asked for (the default:
// a window will soon draw them), or only when first needed (a headless run that draws little
// or nothing, where reading every picture would only cost time).
void set_pictures_read_ahead(bool on);
bool pictures_read_ahead();
// True when the picture exists below the resource root (no log line).
bool texture_exists(const std::string& res_relative_path);
// The magenta and black checker with a frame that stands in for missing pictures.
std::shared_ptr<Texture> placeholder_texture();
// Forgets cached pictures nobody holds any more (all of them with `all`).
void clear_texture_cache(bool all = false);

// A soft round spot, white with alpha falling off from the middle: lights and particles.
std::shared_ptr<Texture> soft_spot_texture();

}  // namespace gf
