// Every test process runs without a window, without an audio device and away from
// the player's own save folder, however it is started (by CTest, by hand, under a
// debugger). Tests that save make a data folder of their own; the others start new
// games that cannot write anything. A variable already set by the caller is kept.
// Pictures are read when first drawn or picked, as in a headless run of the game.
#include <cstdlib>

#include "engine/render/Texture.h"

namespace {

const bool kTestEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("GLIMMERFIN_DATA_DIR", "/dev/null/no-data", 0);
    gf::set_pictures_read_ahead(false);
    return true;
}();

}  // namespace
