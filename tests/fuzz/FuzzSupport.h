#pragma once
// What the fuzz targets share: a quiet console, the resource folder of a built game, scratch
// folders for files a reader insists on reading from the disk, and a check that aborts (and so
// fails the run) when a reader breaks one of its own promises.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace fuzz {

// The input as text.
inline std::string text_of(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Aborts with a line on stderr when `ok` is false: a broken promise counts as a crash.
inline void check(bool ok, const char* what, std::string_view detail = {}) {
    if (ok) return;
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s [%.*s]\n", what, int(detail.size()), detail.data());
    std::abort();
}

// Drops the game's console lines (a run prints millions of them otherwise).
inline void quiet_log() {
    gf::set_log_sink([](const std::string&) {});
}

// The run-time resource folder of a built game: $GF_FUZZ_RES_DIR, else the one given when the
// fuzz build was configured.
inline std::string res_dir() {
    if (const char* env = std::getenv("GF_FUZZ_RES_DIR"); env && *env) return env;
    return GF_FUZZ_DEFAULT_RES_DIR;
}

// A fresh folder of this process below the temporary folder, removed at exit.
inline std::filesystem::path scratch_dir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gf_fuzz_" + name + "_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    static std::vector<fs::path> made;
    if (made.empty()) std::atexit([] {
            std::error_code e;
            for (const auto& d : made) fs::remove_all(d, e);
        });
    made.push_back(dir);
    return dir;
}

// Replaces a file with `bytes` (its folders are made).
inline void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The game as the tests run it: no window, no sound device.
inline void headless_environment() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace fuzz
