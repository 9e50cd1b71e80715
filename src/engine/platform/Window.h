#pragma once
// The game's window: an SDL window with a vsync renderer, full-screen switching
// (Alt+Enter, F11), and SDL events turned into canvas-space InputEvents. While the
// platform's text input is on, the input method's window follows the interface's caret.
//
// Typical main loop:
//   Window win;  if (!win.open()) ...;
//   win.quit_requested.connect(nullptr, "app", [&] { running = false; });
//   while (running) {
//       for (auto& ev : win.poll_events()) tree.push_input(ev);
//       tree.step(dt);
//       if (!win.is_minimized()) win.render(tree);   // draws and presents
//       if (!win.has_focus()) SDL_Delay(...);        // throttle in the background
//   }
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/core/Signal.h"
#include "engine/render/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace gf {

class CanvasRenderer;
class SceneTree;
class SdlRenderContext;

struct WindowOptions {
    std::string title;               // empty: the application's name
    int width = 1600, height = 900;  // windowed size in screen points
    bool fullscreen = false;         // desktop full screen
    bool vsync = true;
    bool hidden = false;             // create without showing (tests)
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video (and events) when needed and opens the window. False (with a log line) on failure.
    bool open(const WindowOptions& options = {});
    void close();
    bool is_open() const { return window_ != nullptr; }

    // Handles every pending SDL event: window events and the full-screen keys here,
    // quit and back requests as signals, the rest returned as input events in canvas units.
    std::vector<InputEvent> poll_events();
    // Sleeps until an event comes or `timeout_ms` passed; with `window_events_only`, input
    // (a pointer moving over an unfocused window) does not end the wait. The events stay for
    // the next poll_events.
    void wait_events(int timeout_ms, bool window_events_only);
    // Frames a second the window's display shows (60 when it does not say).
    int refresh_rate() const { return refresh_rate_; }
    // Translates one SDL event (no side effects on the window); empty when it is not input.
    std::vector<InputEvent> translate(const SDL_Event& e);

    // Places the input method's window at `canvas_rect` (canvas units) while text input is
    // on; tells the platform only when the place changed. render() calls it with the
    // interface's caret (Gui::text_input_rect).
    void set_text_input_rect(const Rect2& canvas_rect);
    // The place last given to the platform, in window points; empty while text input is off.
    Rect2 text_input_rect_sent() const { return ime_rect_; }

    // Draws the tree and presents it.
    void render(SceneTree& tree);
    // Draws the tree and writes the canvas area of the window to a PNG (not presented).
    bool save_screenshot(SceneTree& tree, const std::string& png_path);

    void set_fullscreen(bool on);
    bool is_fullscreen() const;
    void toggle_fullscreen() { set_fullscreen(!is_fullscreen()); }
    bool is_minimized() const;
    bool is_hidden() const;
    bool has_focus() const;
    void set_title(const std::string& title);

    // Window points to canvas units (mouse events), from the current window size.
    const Letterbox& input_letterbox() const { return input_lb_; }
    // The drawable size in pixels (HiDPI aware).
    void drawable_size(int& w, int& h) const;

    // The platform asks the game to end (window closed, SDL_QUIT).
    Signal<> quit_requested;
    // The platform's back request (phones: SDL_SCANCODE_AC_BACK).
    Signal<> back_requested;
    // Full screen switched on or off, by the keys or by set_fullscreen.
    Signal<bool> fullscreen_changed;
    // Keyboard focus gained (true) or lost (false).
    Signal<bool> focus_changed;

private:
    void update_input_letterbox();
    void update_refresh_rate();
    // The next event: one kept by wait_events first, then SDL's queue.
    bool next_event(SDL_Event& e);
    Vec2 to_canvas(double x, double y) const { return input_lb_.to_canvas({x, y}); }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderContext> rc_;
    std::unique_ptr<CanvasRenderer> canvas_;  // kept, so its lists keep their room between frames
    // Draws the tree into the back buffer (not presented).
    void draw(SceneTree& tree);
    bool started_video_ = false;
    Letterbox input_lb_;
    Vec2 pointer_;
    // Recent pointer samples (canvas position, milliseconds) for the pointer's speed.
    struct Sample { Vec2 pos; uint32_t ms; };
    std::vector<Sample> samples_;
    Vec2 velocity_;
    int swallowed_key_ = 0;  // a key press taken by the window (Alt+Enter), whose release is dropped too
    Rect2 ime_rect_;         // the input method's place as last sent (window points)
    std::vector<SDL_Event> waited_;  // events taken off SDL's queue while waiting, oldest first
    int refresh_rate_ = 60;
};

}  // namespace gf
