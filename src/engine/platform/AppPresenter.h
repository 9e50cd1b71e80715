#pragma once
// What the main loop needs from the screen: events in, frames out, screenshots.
// The windowed presenter has a real window; the headless one renders only the
// frames it is asked to capture.
#include <memory>
#include <string>

#include "engine/platform/FramePacer.h"

namespace gf {

class SceneTree;

class AppPresenter {
public:
    virtual ~AppPresenter() = default;
    // Hooks the interface's input stage and the like into the tree.
    virtual void install(SceneTree& tree) = 0;
    // Moves platform events into the tree; false when the program should end now.
    virtual bool pump_events(SceneTree& tree) = 0;
    // Shows the frame (nothing headless) and waits as long as the pace asks.
    virtual void present(SceneTree& tree) = 0;
    // How the player looks at the game now: the pace of the loop's next pass.
    virtual FramePacer::Mode pace() const { return FramePacer::Mode::FOCUSED; }
    // Writes a 1920 x 1080 PNG of the current scene.
    virtual bool screenshot(const std::string& png_path) = 0;
};

std::unique_ptr<AppPresenter> make_headless_presenter(SceneTree& tree);
// Null when no window can be opened.
std::unique_ptr<AppPresenter> make_window_presenter(SceneTree& tree, bool fullscreen);

}  // namespace gf
