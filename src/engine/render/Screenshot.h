#pragma once
// Pictures of the canvas without a window: one frame of the tree rendered at 1920 x 1080
// by SDL's software renderer into memory and written as PNG.
#include <string>

namespace gf {

class SceneTree;

// Renders the tree's current state once and writes it to `png_path`. False (with a log line) on failure.
// Needs no window and no video driver; safe to call between frames, windowed or headless.
bool save_screenshot(SceneTree& tree, const std::string& png_path);

}  // namespace gf
