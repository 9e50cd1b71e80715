/*
 * Owns the SDL window and renderer, turns SDL events into the engine's input events, and draws the
 * scene tree. open() must succeed before anything is drawn; it builds the window, then the
 * renderer, then the two drawing objects on top, and close() takes them down again. Each frame,
 * poll_events() handles window matters itself and passes the rest through translate(), while
 * render() draws, presents and tells the input method where text is being typed. Events that
 * arrive during wait_events() are kept in waited_ for the next poll. Pointer position, motion
 * samples and input letterbox are state shared between these calls.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Texture.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/ui/Gui.h"

namespace gf {

Window::Window() = default;
Window::~Window() { close(); }

// A second call on an open window changes nothing and returns true, whatever the options. Each
// failure after the video start goes through close(), which undoes just the steps that were
// reached.
bool Window::open(const WindowOptions& o) {
    if (window_) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log_line(std::string("Window: no video: ") + SDL_GetError());
            return false;
        }
        // Remembered so that close() shuts down the video subsystem only when this window started
        // it, not when other code had it running before.
        started_video_ = true;
    }
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Long compositions arrive whole (SDL_TEXTEDITING_EXT), and the input method shows its
    // own list of candidates: the interface draws only the composition itself.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string& title = o.title.empty() ? app_info().name : o.title;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        log_line(std::string("Window: cannot open: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // Without a hardware renderer the software one is tried, and vsync is not asked for there.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        log_line(std::string("Window: no renderer: ") + SDL_GetError());
        close();
        return false;
    }
    rc_ = std::make_unique<SdlRenderContext>(renderer_);
    canvas_ = std::make_unique<CanvasRenderer>();
    // The icon is optional: a missing or unreadable picture never keeps the window from opening.
    // SDL keeps its own copy of the pixels, so the surface is freed right after it is set.
    if (const std::string& icon_file = app_info().icon; !icon_file.empty() && texture_exists(icon_file)) {
        if (auto path = res_path(icon_file)) {
            std::string why;
            if (SDL_Surface* icon = load_picture_file(*path, &why)) {
                SDL_SetWindowIcon(window_, icon);
                SDL_FreeSurface(icon);
            } else {
                log_line("Window: icon " + icon_file + " unreadable: " + why);
            }
        }
    }
    update_input_letterbox();
    update_refresh_rate();
    // Starts pointer_ at the real mouse position; otherwise the first motion event would report a
    // jump from the default position as its relative movement.
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    pointer_ = to_canvas(mx, my);
    return true;
}

// Takes things down in reverse order of their making: what draws through the renderer, then the
// renderer, then its window. Textures must let go of the renderer while it still exists, because
// destroying it frees its SDL textures. The pointers and the flag are cleared, so a repeated call,
// such as the destructor's after a failed open(), does nothing more.
void Window::close() {
    rc_.reset();
    canvas_.reset();
    if (renderer_) {
        Texture::forget_renderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (started_video_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        started_video_ = false;
    }
}

// Fitted to the window size, the unit SDL uses for mouse positions, and not to drawable_size(),
// which counts pixels and can be larger on a high-density display. Must run again after each size
// change.
void Window::update_input_letterbox() {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    input_lb_ = Letterbox::fit(w, h);
}

void Window::update_refresh_rate() {
    SDL_DisplayMode mode{};
    // Falls back to 60 when there is no window, the query fails, or SDL reports 0 for an unknown
    // rate.
    refresh_rate_ = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

// Events set aside by wait_events() left SDL's queue earlier, so they are handed out before newer
// ones to keep the order of arrival.
bool Window::next_event(SDL_Event& e) {
    if (!waited_.empty()) {
        e = waited_.front();
        waited_.erase(waited_.begin());
        return true;
    }
    return SDL_PollEvent(&e) != 0;
}

// Sleeps until an event comes or the time is up, and stores what it took instead of handling it.
// With window_events_only, other events are stored too but do not end the wait; the loop then
// waits only for the remainder: of 50 ms with 20 spent, 30 more. A zero or negative timeout
// returns at once.
void Window::wait_events(int timeout_ms, bool window_events_only) {
    const Uint64 start = SDL_GetTicks64();
    for (;;) {
        const Uint64 spent = SDL_GetTicks64() - start;
        if (spent >= Uint64(std::max(0, timeout_ms))) return;
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, int(Uint64(timeout_ms) - spent))) return;
        waited_.push_back(e);
        if (!window_events_only || e.type == SDL_WINDOWEVENT || e.type == SDL_QUIT) return;
    }
}

void Window::drawable_size(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

// Converts one SDL event into zero or more input events and updates the pointer state on the way.
// Motion and button events set pointer_; wheel and key events carry no position of their own here
// and borrow the last one.
std::vector<InputEvent> Window::translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            InputEvent ev;
            ev.type = InputEvent::Type::MOUSE_MOTION;
            ev.position = to_canvas(e.motion.x, e.motion.y);
            ev.relative = ev.position - pointer_;
            // Speed over the last tenth of a second of motion.
            uint32_t now = e.motion.timestamp;
            samples_.push_back({ev.position, now});
            std::erase_if(samples_, [now](const Sample& s) { return now - s.ms > 100; });
            // Speed runs from the oldest kept sample to the newest: x = 10 at 1000 ms and x = 30
            // at 1050 ms give 20 / 0.05 = 400 per second. When all samples share one timestamp
            // neither branch runs, so the previous speed stays and nothing is divided by zero.
            if (samples_.size() >= 2 && samples_.back().ms > samples_.front().ms) {
                double dt = (samples_.back().ms - samples_.front().ms) / 1000.0;
                velocity_ = (samples_.back().pos - samples_.front().pos) / dt;
            } else if (samples_.size() < 2) {
                // A lone sample means the pointer rested for over 100 ms, so the old speed no
                // longer counts.
                velocity_ = {};
            }
            ev.velocity = velocity_;
            pointer_ = ev.position;
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            InputEvent ev;
            ev.type = InputEvent::Type::MOUSE_BUTTON;
            ev.position = to_canvas(e.button.x, e.button.y);
            ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: ev.button = MouseButton::LEFT; break;
                case SDL_BUTTON_RIGHT: ev.button = MouseButton::RIGHT; break;
                case SDL_BUTTON_MIDDLE: ev.button = MouseButton::MIDDLE; break;
                default: return out;
            }
            pointer_ = ev.position;
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int dx = e.wheel.x, dy = e.wheel.y;
            // A flipped direction means the system has reversed the values ("natural" scrolling);
            // negating them gives the usual signs back.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) { dx = -dx; dy = -dy; }
            // A wheel has no held state, so a turn is reported as a press followed at once by its
            // release.
            auto push = [&](MouseButton b) {
                InputEvent ev;
                ev.type = InputEvent::Type::MOUSE_BUTTON;
                ev.position = pointer_;
                ev.button = b;
                ev.pressed = true;
                out.push_back(ev);
                ev.pressed = false;
                out.push_back(ev);
            };
            if (dy > 0) push(MouseButton::WHEEL_UP);
            if (dy < 0) push(MouseButton::WHEEL_DOWN);
            if (dx > 0) push(MouseButton::WHEEL_RIGHT);
            if (dx < 0) push(MouseButton::WHEEL_LEFT);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent ev;
            ev.type = InputEvent::Type::KEY;
            ev.pressed = e.type == SDL_KEYDOWN;
            ev.echo = e.key.repeat != 0;
            ev.key = e.key.keysym.sym;
            ev.mods = e.key.keysym.mod;
            ev.position = pointer_;
            out.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent ev;
            ev.type = InputEvent::Type::TEXT;
            ev.text = e.text.text;
            ev.pressed = true;
            out.push_back(ev);
            break;
        }
        case SDL_TEXTEDITING:
        case SDL_TEXTEDITING_EXT: {
            const bool ext = e.type == SDL_TEXTEDITING_EXT;
            InputEvent ev;
            ev.type = InputEvent::Type::TEXT_EDITING;
            const char* t = ext ? e.editExt.text : e.edit.text;
            ev.text = t ? t : "";
            ev.edit_start = ext ? e.editExt.start : e.edit.start;
            ev.edit_length = ext ? e.editExt.length : e.edit.length;
            out.push_back(ev);
            break;
        }
        default: break;
    }
    return out;
}

// Empties the queue. Events handled here end in continue and never become game input; those that
// break out of the switch go on to translate().
std::vector<InputEvent> Window::poll_events() {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (next_event(e)) {
        switch (e.type) {
            case SDL_QUIT: quit_requested.emit(); continue;
            case SDL_RENDER_DEVICE_RESET:
                // The GPU lost every texture: upload again from the kept or reloaded pixels.
                if (rc_) rc_->drop_backdrop_cache();
                if (renderer_) Texture::forget_renderer(renderer_);
                continue;
            case SDL_RENDER_TARGETS_RESET:
                if (rc_) rc_->drop_backdrop_cache();  // drawn anew on the next frame
                continue;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: update_input_letterbox(); update_refresh_rate(); break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: update_refresh_rate(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focus_changed.emit(true); break;
                    // Old samples are dropped so that motion after the return is not measured
                    // against motion from before the loss.
                    case SDL_WINDOWEVENT_FOCUS_LOST: samples_.clear(); velocity_ = {}; focus_changed.emit(false); break;
                    case SDL_WINDOWEVENT_CLOSE: quit_requested.emit(); break;
                    default: break;
                }
                continue;
            case SDL_KEYDOWN: {
                auto sc = e.key.keysym.scancode;
                if (sc == SDL_SCANCODE_AC_BACK) {
                    // Holding the key down repeats the event, but the signal goes out once per
                    // press. The fullscreen keys below follow the same rule, or the window would
                    // flip back and forth.
                    if (!e.key.repeat) back_requested.emit();
                    continue;
                }
                bool alt_enter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                 (e.key.keysym.mod & KMOD_ALT);
                if (alt_enter || e.key.keysym.sym == SDLK_F11) {
                    if (!e.key.repeat) toggle_fullscreen();
                    swallowed_key_ = e.key.keysym.sym;  // its release is not game input either
                    continue;
                }
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_F11) continue;
                if (swallowed_key_ != 0 && e.key.keysym.sym == swallowed_key_) {
                    swallowed_key_ = 0;
                    continue;
                }
                break;
            default: break;
        }
        auto evs = translate(e);
        out.insert(out.end(), evs.begin(), evs.end());
        // Freed only after translate() has copied the text into its own event.
        if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);  // the event owns its text
    }
    return out;
}

// Tells the input method where the text field is, in window coordinates, so that its candidate
// list appears beside it. SDL is called only when the rectangle differs from the last one sent.
void Window::set_text_input_rect(const Rect2& canvas_rect) {
    if (!window_ || !SDL_IsTextInputActive() || canvas_rect.size.x <= 0 || canvas_rect.size.y <= 0) {
        ime_rect_ = {};  // sent again when text input comes back
        return;
    }
    Vec2 lo = input_lb_.to_output(canvas_rect.pos), hi = input_lb_.to_output(canvas_rect.pos + canvas_rect.size);
    // Rounds outwards so that the field is fully covered: 10.4 to 20.2 becomes x = 10 and w = 21 -
    // 10 = 11. The size is at least 1.
    SDL_Rect r{int(std::floor(lo.x)), int(std::floor(lo.y)), 0, 0};
    r.w = std::max(1, int(std::ceil(hi.x)) - r.x);
    r.h = std::max(1, int(std::ceil(hi.y)) - r.y);
    Rect2 sent(r.x, r.y, r.w, r.h);
    if (sent == ime_rect_) return;
    ime_rect_ = sent;
    SDL_SetTextInputRect(&r);
}

// Needs rc_ and canvas_, so callers check renderer_ first. prepare() comes before begin_frame(),
// which takes its answer on whether the canvas is covered.
void Window::draw(SceneTree& tree) {
    canvas_->prepare(tree);
    rc_->begin_frame(tree.elapsed(), {0, 0, 0, 1}, canvas_->canvas_covered());
    canvas_->draw_prepared(*rc_);
    rc_->end_frame();
}

void Window::render(SceneTree& tree) {
    if (!renderer_) return;
    draw(tree);
    SDL_RenderPresent(renderer_);
    if (Gui* gui = Gui::of(&tree)) set_text_input_rect(gui->text_input_rect());
}

// Draws a fresh frame and reads it back without presenting it, since the back buffer's content is
// not defined after a present. Only the letterbox viewport is read, so the bars around the picture
// are left out.
bool Window::save_screenshot(SceneTree& tree, const std::string& png_path) {
    if (!renderer_) return false;
    draw(tree);
    Rect2 vp = rc_->letterbox().viewport();
    SDL_Rect area{int(vp.pos.x), int(vp.pos.y), int(vp.size.x), int(vp.size.y)};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) ok = IMG_SavePNG(s, png_path.c_str()) == 0;
    if (!ok) log_line("Screenshot: cannot write " + png_path + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

// The signal is emitted only after a switch that worked; asking for the current mode does nothing.
void Window::set_fullscreen(bool on) {
    if (!window_ || on == is_fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log_line(std::string("Window: full screen switch failed: ") + SDL_GetError());
        return;
    }
    update_input_letterbox();
    fullscreen_changed.emit(on);
}

bool Window::is_fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}
bool Window::is_minimized() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
// Without a window the answer is true, unlike the other state queries here, which answer false.
bool Window::is_hidden() const { return !window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0; }
bool Window::has_focus() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }
void Window::set_title(const std::string& t) {
    if (window_) SDL_SetWindowTitle(window_, t.c_str());
}

}  // namespace gf
