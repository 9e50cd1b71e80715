/*
 * Renders one frame of the tree into a memory surface with SDL's software renderer and saves it as
 * PNG. The canvas is prepared before begin_frame, which needs to know whether the picture covers
 * everything.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/render/Texture.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlRenderContext.h"

namespace gf {

bool save_screenshot(SceneTree& tree, const std::string& png_path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, int(CANVAS_WIDTH), int(CANVAS_HEIGHT), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log_line(std::string("Screenshot: no memory for the picture: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log_line(std::string("Screenshot: no renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    {
        // The context lives in its own block because its destructor may destroy a texture, which
        // needs the renderer still alive.
        SdlRenderContext rc(r);
        CanvasRenderer canvas;
        canvas.prepare(tree);
        rc.begin_frame(tree.elapsed(), {0, 0, 0, 1}, canvas.canvas_covered());
        canvas.draw_prepared(rc);
        rc.end_frame();
    }
    // Comes before SDL_DestroyRenderer, which frees the renderer's textures.
    Texture::forget_renderer(r);
    SDL_DestroyRenderer(r);
    bool ok = IMG_SavePNG(surface, png_path.c_str()) == 0;
    if (!ok) log_line("Screenshot: cannot write " + png_path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace gf
