#pragma once
// The program's entry: command line, the main loop (windowed or headless),
// the script runner and screenshots.
#include <functional>
#include <string>

namespace gf {

class SceneTree;

// Builds a scene into a fresh tree: singletons under the root first, then the scene root.
using SceneBuilder = std::function<void(SceneTree&)>;
// Registers a scene by name ("game", "demo"). The first one registered is the default.
void register_scene(const std::string& name, SceneBuilder builder);

int run_app(int argc, char** argv);

}  // namespace gf
