#pragma once
// The program's entry: command line, the main loop (windowed or headless),
// the script runner and screenshots.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace gf {

class SceneTree;

// Builds a scene into a fresh tree: singletons under the root first, then the scene root.
using SceneBuilder = std::function<void(SceneTree&)>;
// Registers a scene by name ("game", "demo"). The first one registered is the default.
void register_scene(const std::string& name, SceneBuilder builder);

// What the command line asks for.
struct AppOptions {
    bool headless = false;
    bool windowed = false;
    bool fullscreen = false;
    double fixed_delta = 0;      // 0: real time
    long long frames = -1;       // -1: until quit
    std::optional<uint64_t> seed;
    std::optional<double> fake_time;
    std::optional<std::pair<int, int>> fake_local;
    std::string script;
    std::string screenshot;
    std::string data_dir;
    std::string res_dir;
    std::string scene;
};

// Reads the command line. False when the program should end at once with `exit_code`:
// 0 after --help or --version, 2 (and a line on stderr) for an unknown option or a bad value.
bool parse_app_args(int argc, char** argv, AppOptions& options, int& exit_code);

int run_app(int argc, char** argv);

}  // namespace gf
