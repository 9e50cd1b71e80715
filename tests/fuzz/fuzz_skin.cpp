// The interface skin ("Sprites/UI/skin.json"): the game's theme is built from it, and every box
// it sets is measured and drawn, at the sizes the widgets give it, into a small software picture.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "interface/common/GameSkin.h"
#include "engine/platform/Resources.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/CanvasItem.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/Theme.h"
#include "FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
fs::path g_skin;
SDL_Surface* g_surface = nullptr;
SDL_Renderer* g_renderer = nullptr;

// A resource folder that is the built game's, but for a skin file of its own.
fs::path private_res_folder() {
    const fs::path built = fuzz::res_dir(), own = fuzz::scratch_dir("skin");
    fs::create_directories(own / "Sprites" / "UI");
    for (const auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "Sprites") fs::create_directory_symlink(e.path(), own / e.path().filename());
    for (const auto& e : fs::directory_iterator(built / "Sprites"))
        if (e.path().filename() != "UI") fs::create_directory_symlink(e.path(), own / "Sprites" / e.path().filename());
    for (const auto& e : fs::directory_iterator(built / "Sprites" / "UI"))
        if (e.path().filename() != "skin.json") fs::create_symlink(e.path(), own / "Sprites" / "UI" / e.path().filename());
    return own;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    fuzz::headless_environment();
    const fs::path res = private_res_folder();
    gf::set_res_root(res.string());
    g_skin = res / "Sprites" / "UI" / "skin.json";
    g_surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    g_renderer = SDL_CreateSoftwareRenderer(g_surface);
    return g_renderer ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_file(g_skin, std::string_view(reinterpret_cast<const char*>(data), size));
    gf::Theme theme;
    game::GameSkin::install(theme);
    gf::SdlRenderContext rc(g_renderer);
    rc.begin_frame(0);
    const gf::Transform2D xf;
    for (const auto& slot : game::GameSkin::skin_map())
        for (const auto& use : slot.styles) {
            auto st = theme.find_stylebox(use.type, use.slot);
            if (!st) continue;
            const gf::Vec2 min = st->minimum_size();
            st->draw(rc, gf::Rect2(4, 4, min.x + 40, min.y + 20), xf, {1, 1, 1, 1});
            st->draw(rc, gf::Rect2(0, 0, 3, 3), xf, {1, 1, 1, 1});
        }
    rc.end_frame();
    return 0;
}
