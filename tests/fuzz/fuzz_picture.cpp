// The picture loader (PNG and the other formats SDL_image reads, through the game's own loader):
// the input is a picture file. A damaged one must give the placeholder quickly; a good one is
// sampled and uploaded to a software renderer in every variant and size the game draws.
#include <SDL.h>

#include <filesystem>

#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "FuzzSupport.h"

namespace {
std::filesystem::path g_file;
SDL_Surface* g_surface = nullptr;
SDL_Renderer* g_renderer = nullptr;
constexpr const char* kRel = "Sprites/picture.png";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    fuzz::headless_environment();
    const auto res = fuzz::scratch_dir("picture");
    gf::set_res_root(res.string());
    g_file = res / kRel;
    g_surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    g_renderer = SDL_CreateSoftwareRenderer(g_surface);
    return g_renderer ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_file(g_file, std::string_view(reinterpret_cast<const char*>(data), size));
    gf::clear_texture_cache(true);
    auto tex = gf::load_texture(kRel);
    fuzz::check(tex != nullptr, "no texture, not even the placeholder");
    if (tex->is_placeholder()) return 0;
    fuzz::check(tex->width() > 0 && tex->height() > 0, "a picture without pixels");
    // Pictures larger than this are not drawn by the game; do not spend the run on them.
    if (int64_t(tex->width()) * tex->height() > 4096 * 4096) return 0;
    for (int y : {0, tex->height() / 2, tex->height() - 1, tex->height()})
        for (int x : {0, tex->width() / 2, tex->width() - 1, -1}) (void)tex->pixel(x, y);
    for (auto v : {gf::Texture::Variant::NORMAL, gf::Texture::Variant::GREY, gf::Texture::Variant::MASK})
        for (int level = 0; level < gf::Texture::LEVELS; ++level) (void)tex->sdl_texture(g_renderer, v, level);
    gf::Texture::forget_renderer(g_renderer);
    return 0;
}
