// The benchmark program runs without a window and without an audio device, and keeps the
// games it starts in a fresh data folder of its own, removed at exit: a benchmark never
// reads or writes the player's saves, and no run measures a game left by the one before.
// A variable already set by the caller is kept. The benchmarks measure frames, not the start:
// pictures are read when first drawn, as in a headless run, so no loader thread shares the core.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/render/Texture.h"

namespace {

std::string& bench_data_dir() {
    static std::string dir;
    return dir;
}

const bool kBenchEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    gf::set_pictures_read_ahead(false);
    if (!getenv("GLIMMERFIN_DATA_DIR")) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "gf_bench_XXXXXX").string();
        if (mkdtemp(tmpl.data())) {
            bench_data_dir() = tmpl;
            setenv("GLIMMERFIN_DATA_DIR", tmpl.c_str(), 1);
            atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(bench_data_dir(), ec);
            });
        } else {
            setenv("GLIMMERFIN_DATA_DIR", "/dev/null/no-data", 1);
        }
    }
    return true;
}();

}  // namespace
