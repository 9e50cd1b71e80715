#include "engine/platform/AppPresenter.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Gui.h"

namespace gf {

namespace {

// No window: frames are not drawn; a screenshot renders one frame in memory.
class HeadlessPresenter : public AppPresenter {
public:
    explicit HeadlessPresenter(SceneTree& tree) : tree_(tree) {}
    void install(SceneTree& tree) override { install_gui(tree); }
    bool pump_events(SceneTree&) override { return true; }
    void present(SceneTree&) override {}
    bool screenshot(const std::string& png_path) override { return save_screenshot(tree_, png_path); }

private:
    SceneTree& tree_;
};

class WindowPresenter : public AppPresenter {
public:
    WindowPresenter(SceneTree& tree, bool fullscreen) : tree_(tree) {
        WindowOptions wo;
        wo.fullscreen = fullscreen;
        ok_ = window_.open(wo);
        // The game asks for the quit itself (it saves nothing on a plain close).
        window_.quit_requested.connect(nullptr, "app_quit", [this, &tree] {
            tree.close_requested.emit();
            quit_ = true;
        });
        window_.back_requested.connect(nullptr, "app_back", [&tree] { tree.request_back(); });
        // Keys and buttons held when the window lost the focus would otherwise stay down.
        window_.focus_changed.connect(nullptr, "app_focus", [](bool focused) {
            if (!focused) Input::instance().release_all();
        });
    }
    bool ok() const { return ok_; }
    Window& window() { return window_; }

    void install(SceneTree& tree) override {
        Gui& gui = install_gui(tree);
        gui.text_input_changed.connect(nullptr, "app_text_input", [](bool on) {
            if (on) SDL_StartTextInput();
            else SDL_StopTextInput();
        });
        SDL_StopTextInput();
    }
    bool pump_events(SceneTree& tree) override {
        for (auto& ev : window_.poll_events()) tree.push_input(ev);
        return !quit_;
    }
    void present(SceneTree& tree) override {
        if (window_.is_minimized()) {
            SDL_Delay(50);  // nothing to show; the game goes on in real time
            return;
        }
        window_.render(tree);
        if (!window_.has_focus() || window_.is_hidden()) SDL_Delay(25);  // about 30 frames a second
    }
    // What the window itself draws, at its own size.
    bool screenshot(const std::string& png_path) override { return window_.save_screenshot(tree_, png_path); }

private:
    SceneTree& tree_;
    Window window_;
    bool ok_ = false;
    bool quit_ = false;
};

}  // namespace

std::unique_ptr<AppPresenter> make_headless_presenter(SceneTree& tree) {
    return std::make_unique<HeadlessPresenter>(tree);
}

std::unique_ptr<AppPresenter> make_window_presenter(SceneTree& tree, bool fullscreen) {
    auto p = std::make_unique<WindowPresenter>(tree, fullscreen);
    if (!p->ok()) return nullptr;
    return p;
}

}  // namespace gf
