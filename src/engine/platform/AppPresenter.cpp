#include "engine/platform/AppPresenter.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Gui.h"

namespace gf {

namespace {

// With $<PREFIX>_FRAME_STATS naming a file, the window writes what a measuring script needs:
// "first <unix seconds>" when the first frame is shown, then about once a second
// "stat <unix seconds> <frames shown> <CPU seconds of the process>".
class FrameStats {
public:
    FrameStats() {
        if (const char* path = std::getenv((app_info().env_prefix + "_FRAME_STATS").c_str()); path && *path)
            file_ = std::fopen(path, "w");
    }
    ~FrameStats() {
        if (file_) std::fclose(file_);
    }
    // After each pass of the main loop; `shown` when a frame was presented.
    void note(bool shown) {
        if (!file_) return;
        if (shown) ++frames_;
        double now = unix_now();
        if (shown && frames_ == 1) std::fprintf(file_, "first %.6f\n", now);
        if (now - last_ < 1.0 && !(shown && frames_ == 1)) return;
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        double cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
        std::fprintf(file_, "stat %.6f %lld %.6f\n", now, frames_, cpu);
        std::fflush(file_);
        last_ = now;
    }

private:
    static double unix_now() {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
    FILE* file_ = nullptr;
    long long frames_ = 0;
    double last_ = 0;
};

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
        // The game saves and asks for the quit itself.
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
        using clk = std::chrono::steady_clock;
        const FramePacer::Mode mode = pace();
        const bool shown = mode != FramePacer::Mode::HIDDEN;
        // Nothing to show while minimized or hidden; the game goes on in real time.
        if (shown) window_.render(tree);
        stats_.note(shown);
        // Wait out the rest of this pass's share of time: a little less than the display's frame
        // while looked at (a renderer that waits for the display sets the pace itself), else the
        // slower pace.
        const double interval = mode == FramePacer::Mode::FOCUSED ? 0.95 / std::max(1, window_.refresh_rate())
                                                                  : FramePacer::interval(mode);
        const auto share = std::chrono::duration_cast<clk::duration>(std::chrono::duration<double>(interval));
        const clk::time_point now = clk::now();
        // A new pace, or a wait cut short by an event: this pass's share starts now.
        if (slot_start_ == clk::time_point{} || mode != slot_mode_ || slot_start_ > now) slot_start_ = now;
        slot_mode_ = mode;
        const clk::time_point deadline = slot_start_ + share;
        if (deadline <= now) {
            slot_start_ = now - deadline < share ? deadline : now;  // late: keep the rhythm unless far behind
            return;
        }
        const int ms = int(std::chrono::duration<double, std::milli>(deadline - now).count() + 0.5);
        slot_start_ = deadline;
        if (mode == FramePacer::Mode::FOCUSED) SDL_Delay(Uint32(ms));
        // Restoring or focusing the window ends the wait at once; a pointer passing over an
        // unfocused window does not.
        else window_.wait_events(ms, true);
    }
    FramePacer::Mode pace() const override {
        if (window_.is_minimized() || window_.is_hidden()) return FramePacer::Mode::HIDDEN;
        return window_.has_focus() ? FramePacer::Mode::FOCUSED : FramePacer::Mode::UNFOCUSED;
    }
    // What the window itself draws, at its own size.
    bool screenshot(const std::string& png_path) override { return window_.save_screenshot(tree_, png_path); }

private:
    SceneTree& tree_;
    Window window_;
    FrameStats stats_;
    std::chrono::steady_clock::time_point slot_start_{};  // when the current pass's share of time began
    FramePacer::Mode slot_mode_ = FramePacer::Mode::FOCUSED;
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
