/*
 * Reads the command line, sets up the process-wide services and runs one scene in a frame loop
 * until something ends it. run_app checks the resource and data folders first, then sets the
 * clock, SDL, fonts, translation and audio, and last builds the scene tree with its presenter and
 * an optional script. A pass of the loop takes its elapsed time, pumps events, advances the tree
 * in one or more steps and presents once. Scenes must be registered before run_app is called. Bad
 * arguments give exit code 2 and failed setup gives 1; otherwise the tree's code counts unless a
 * screenshot or the script fails.
 */
#include "engine/platform/App.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/platform/AppPresenter.h"
#include "engine/platform/FramePacer.h"
#include "engine/scene/Area2D.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Timer.h"
#include "engine/script/ScriptRunner.h"
#include "engine/text/Text.h"
#include "engine/text/Translation.h"
#include "engine/audio/AudioServer.h"
#include "engine/ui/Translate.h"

namespace gf {

namespace {
// Set by SIGTERM or SIGINT; the main loop turns it into a close request.
volatile std::sig_atomic_t stop_signal = 0;

// Only sets a flag, because very little else may be done inside a signal handler; emitting signals
// or saving has to wait for the main loop.
extern "C" void on_stop_signal(int) { stop_signal = 1; }

void catch_stop_signals() {
#ifndef _WIN32
    // Zeroed flags keep the handler installed after the first signal, so a second one does not
    // fall back to the default action and kill the process during the close request.
    struct sigaction sa = {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
#else
    std::signal(SIGTERM, on_stop_signal);
    std::signal(SIGINT, on_stop_signal);
#endif
}

// Whether a stop signal came since the last call.
bool stop_signal_arrived() {
    if (!stop_signal) return false;
    // Cleared on reading, so several signals between two calls count as one request.
    stop_signal = 0;
    return true;
}
}  // namespace

namespace {

// A function-local static exists from its first use, so scenes can be registered even while other
// globals are still being initialised. The order of registration is kept, since the first scene is
// the default.
std::vector<std::pair<std::string, SceneBuilder>>& scenes() {
    static std::vector<std::pair<std::string, SceneBuilder>> s;
    return s;
}

// The registered scenes' names, "a, b".
std::string scene_list() {
    std::string out;
    for (auto& [name, builder] : scenes()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The usage text, with the application's names.
std::string help_text() {
    const AppInfo& app = app_info();
    return "Usage: " + app.executable + " [options]\n"
           "  --windowed            start in a window (the default is full screen)\n"
           "  --fullscreen          start full screen\n"
           "  --data-dir DIR        keep saves and settings in DIR (also $" + app.env_prefix + "_DATA_DIR)\n"
           "  --res-dir DIR         read pictures, sounds and data from DIR (also $" + app.env_prefix + "_RES_DIR)\n"
           "  --headless            no window and no audio device (for tests and tools)\n"
           "  --fixed-delta SECONDS advance the game by this much every frame\n"
           "  --frames N            stop after N frames\n"
           "  --seed N              seed the random generator with N\n"
           "  --fake-time UNIX      a wall clock that starts at UNIX seconds and moves with game time\n"
           "  --fake-local HH:MM    the fake clock's local time of day\n"
           "  --script FILE         run a script of input and checks (see the README)\n"
           "  --screenshot FILE.png write a picture of the last frame\n"
           "  --scene NAME          start another scene (" + scene_list() + ")\n"
           "  --help, --version\n";
}

// Whole-word numbers only: "5x", "nan" or an empty word are not numbers.
bool parse_real(const char* v, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error but never resets it, so an old ERANGE would reject a good
    // number. With it cleared, "1e999" is refused for overflow, and the output is left untouched.
    errno = 0;
    double d = std::strtod(v, &end);
    if (end == v || *end != '\0' || errno == ERANGE || !std::isfinite(d)) return false;
    out = d;
    return true;
}
bool parse_integer(const char* v, long long& out) {
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed, so "010" is ten rather than octal eight, and "0x10" is refused because
    // parsing stops at the x.
    long long n = std::strtoll(v, &end, 10);
    if (end == v || *end != '\0' || errno == ERANGE) return false;
    out = n;
    return true;
}
bool parse_unsigned(const char* v, uint64_t& out) {
    if (*v == '-' || *v == '+') return false;  // strtoull would wrap "-1" round
    char* end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(v, &end, 10);
    if (end == v || *end != '\0' || errno == ERANGE) return false;
    out = n;
    return true;
}

}  // namespace

bool parse_app_args(int argc, char** argv, AppOptions& o, int& exit_code) {
    // Starts as the code for a bad argument, so the error returns below need not set it; help and
    // version change it to 0 although they also return false.
    exit_code = 2;
    auto bad = [&](const std::string& msg) {
        std::fprintf(stderr, "%s (try --help)\n", msg.c_str());
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") { std::fputs(help_text().c_str(), stdout); exit_code = 0; return false; }
        if (a == "--version") {
            std::printf("%s %s\n", app_info().executable.c_str(), app_info().version.c_str());
            exit_code = 0;
            return false;
        }
        if (a == "--headless") { o.headless = true; continue; }
        if (a == "--windowed") { o.windowed = true; continue; }
        if (a == "--fullscreen") { o.fullscreen = true; continue; }
        // This list and the chain of comparisons below must name the same options: one missing
        // here is reported as unknown, and one missing below would swallow its value without
        // effect.
        static const char* const with_value[] = {"--fixed-delta", "--frames", "--seed", "--fake-time", "--fake-local", "--script",
                                                 "--screenshot", "--data-dir", "--res-dir", "--scene"};
        if (std::find(std::begin(with_value), std::end(with_value), a) == std::end(with_value))
            return bad("Unknown option " + a);
        if (i + 1 >= argc || argv[i + 1][0] == '\0') return bad(a + " needs a value");
        const char* v = argv[++i];
        if (a == "--fixed-delta") {
            // Zero is accepted and means no fixed step: run_app then uses real time, or 1/60
            // second when headless.
            if (!parse_real(v, o.fixed_delta) || o.fixed_delta < 0 || o.fixed_delta > 1)
                return bad("--fixed-delta wants seconds between 0 and 1, not " + std::string(v));
        } else if (a == "--frames") {
            if (!parse_integer(v, o.frames) || o.frames < 0) return bad("--frames wants a whole number of frames, not " + std::string(v));
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!parse_unsigned(v, n)) return bad("--seed wants a whole number from 0, not " + std::string(v));
            o.seed = n;
        } else if (a == "--fake-time") {
            double t = 0;
            if (!parse_real(v, t) || t < 0) return bad("--fake-time wants Unix seconds, not " + std::string(v));
            o.fake_time = t;
        } else if (a == "--fake-local") {
            int h = 0, m = 0;
            char tail = 0;
            // The extra %c catches trailing text: "12:30" fills two fields and passes, while
            // "12:30x" fills three and is refused. A single digit such as "7:05" is accepted.
            if (std::sscanf(v, "%d:%d%c", &h, &m, &tail) != 2 || h < 0 || h > 23 || m < 0 || m > 59)
                return bad("--fake-local wants HH:MM, not " + std::string(v));
            o.fake_local = {h, m};
        } else if (a == "--script") o.script = v;
        else if (a == "--screenshot") o.screenshot = v;
        else if (a == "--data-dir") o.data_dir = v;
        else if (a == "--res-dir") o.res_dir = v;
        else if (a == "--scene") o.scene = v;
    }
    exit_code = 0;
    return true;
}

namespace {

// The resource folder: the option, $<prefix>_RES_DIR, beside the executable, or the install location.
std::string find_res_dir(const std::string& given) {
    namespace fs = std::filesystem;
    // The error_code overloads report a missing or unreadable folder as false instead of throwing.
    std::error_code ec;
    // A folder named by the option or the environment is returned unchecked, so a wrong one ends
    // in run_app's error message instead of silently falling back to another folder.
    if (!given.empty()) return given;
    if (const char* env = std::getenv((app_info().env_prefix + "_RES_DIR").c_str()); env && *env) return env;
    std::vector<fs::path> candidates;
    // The path is allocated by SDL and must go back through SDL_free. If it is null, only "res"
    // under the working directory is tried.
    if (char* base = SDL_GetBasePath()) {
        fs::path b(base);
        SDL_free(base);
        candidates.push_back(b / "res");
        candidates.push_back(b / ".." / "share" / app_info().resource_folder);
    }
    candidates.push_back(fs::path("res"));
    for (auto& c : candidates)
        if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
    // With no folder found, the first candidate is returned so that the error message can name a
    // concrete path.
    return candidates.empty() ? "res" : candidates.front().string();
}

void wire_translation() {
    auto& ts = TranslationServer::instance();
    set_translator([](const std::string& key) { return TranslationServer::instance().tr(key); });
    // Connected before any scene tree exists: the fonts switch before the trees' nodes are told.
    ts.locale_changed.connect(nullptr, "app_text_locale", [](const std::string& loc) { text_set_locale(loc); });
    // The signal only tells of later changes, so the locale already chosen has to be passed on by
    // hand.
    text_set_locale(ts.locale());
}

}  // namespace

void register_scene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder but keeps its place: a new builder for the
    // first scene is still the default one.
    for (auto& s : scenes())
        if (s.first == name) { s.second = std::move(builder); return; }
    scenes().push_back({name, std::move(builder)});
}

int run_app(int argc, char** argv) {
    AppOptions opt;
    int code = 0;
    if (!parse_app_args(argc, argv, opt, code)) return code;

    set_res_root(find_res_dir(opt.res_dir));
    {
        // Nothing can be shown or heard without the resources: one clear line, not one per file.
        std::error_code ec;
        if (!std::filesystem::is_directory(res_root(), ec)) {
            std::fprintf(stderr, "Resource folder not found: %s (give --res-dir DIR or $%s_RES_DIR)\n", res_root().c_str(),
                         app_info().env_prefix.c_str());
            return 1;
        }
    }
    // Must come before the first userdata::root() call below, so that the check is made on the
    // folder the player asked for.
    if (!opt.data_dir.empty()) userdata::set_root_override(opt.data_dir);
    // A game that cannot keep its saves says so before anything is played.
    if (userdata::root().empty()) {
        std::fprintf(stderr, "Cannot use the data folder%s%s: nothing could be saved (give --data-dir DIR)\n",
                     opt.data_dir.empty() ? "" : " ", opt.data_dir.c_str());
        return 1;
    }

    // A headless run gets a fake clock even without --fake-time; it starts at the system's time
    // and then moves only with game time.
    if (opt.fake_time || opt.headless) {
        auto fc = std::make_unique<FakeClock>(opt.fake_time ? *opt.fake_time : double(SystemClock().unix_time_precise()));
        if (opt.fake_local) fc->set_local_time(opt.fake_local->first, opt.fake_local->second);
        set_wall_clock(std::move(fc));
    }
    rng().pin_seed(opt.seed);
    // Headless, a picture is read only if a screenshot or a pick needs it.
    if (opt.headless) set_pictures_read_ahead(false);
    if (opt.headless) set_url_opener([](const std::string& url) { log_line("Would open " + url); return true; });

    // Video and events only when there is a window; audio comes from OpenAL.
    if (opt.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SIGTERM and SIGINT end the run the way closing the window does, with or without one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL would otherwise take SIGINT and SIGTERM itself and turn them into quit events, which a
    // headless run without the event system would not see. The hints work only if set before
    // SDL_Init.
    catch_stop_signals();
    if (SDL_Init(opt.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) != 0) {
        std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }

    if (std::string why = text_font_problem(); !why.empty()) {
        std::fprintf(stderr, "Cannot show any text: %s\n", why.c_str());
        SDL_Quit();
        return 1;
    }
    // Comes before wire_translation, which reads the server's locale to set up the text.
    TranslationServer::instance().init_from_platform();
    wire_translation();
    AudioServer::instance().init(!opt.headless);

    if (scenes().empty()) {
        std::fprintf(stderr, "No scene to run\n");
        return 1;
    }
    SceneBuilder builder = scenes().front().second;
    if (!opt.scene.empty()) {
        bool found = false;
        for (auto& s : scenes())
            if (s.first == opt.scene) { builder = s.second; found = true; }
        if (!found) {
            std::fprintf(stderr, "Unknown scene %s\n", opt.scene.c_str());
            return 2;
        }
    }

    int exit_code = 0;
    {
        // The tree lives in this inner block so that its nodes are destroyed before audio and SDL
        // are shut down.
        SceneTree tree;
        // Full screen is the default, and --fullscreen wins when --windowed is given too.
        std::unique_ptr<AppPresenter> presenter = opt.headless ? make_headless_presenter(tree)
                                                               : make_window_presenter(tree, !opt.windowed || opt.fullscreen);
        if (!presenter) {
            std::fprintf(stderr, "Cannot open a window\n");
            return 1;
        }
        Area2D::install(tree);
        presenter->install(tree);

        std::unique_ptr<ScriptRunner> script;
        if (!opt.script.empty()) {
            ScriptRunner::Hooks hooks;
            hooks.screenshot = [&](const std::string& f) { return presenter->screenshot(f); };
            // The clock hooks do nothing when the real clock is in use.
            hooks.clock_advance = [](double s) { if (auto* fc = fake_clock()) fc->advance(s); };
            hooks.clock_set = [](int64_t unix_s, int h, int m) {
                if (auto* fc = fake_clock()) {
                    fc->set_unix_time(double(unix_s));
                    // A negative hour means the script gave no local time, so it is left alone.
                    if (h >= 0) fc->set_local_time(h, m);
                }
            };
            script = std::make_unique<ScriptRunner>(tree, hooks);
            // Loaded before the scene is built, so an unreadable script ends the run early.
            if (!script->load_file(opt.script)) return 1;
        }

        builder(tree);

        using clk = std::chrono::steady_clock;
        // Taken after the scene is built, so that loading time does not count as part of the first
        // frame.
        auto last = clk::now();
        long long frame = 0;
        bool running = true;
        // How the last pass waited: the time since then is judged by its pace.
        FramePacer::Mode pace = FramePacer::Mode::FOCUSED;
        while (running) {
            // The real time since the last pass, in update steps (see FramePacer): a window not
            // looked at sleeps between passes and catches up in steps, a stall is cut short.
            double seconds;
            // The real clock is not read here, so each pass advances the game equally however long
            // it took, and runs can be repeated.
            if (opt.fixed_delta > 0 || opt.headless) {
                seconds = opt.fixed_delta > 0 ? opt.fixed_delta : 1.0 / 60.0;
            } else {
                auto now = clk::now();
                seconds = FramePacer::real_time(std::chrono::duration<double>(now - last).count(), pace);
                last = now;
            }
            if (!presenter->pump_events(tree)) break;
            if (stop_signal_arrived()) {
                // The game may save before it ends; it ends even if it does not ask to.
                tree.close_requested.emit();
                // The handlers have already run when emit returns. If one of them asked to quit,
                // its exit code is kept; otherwise the run ends with 0.
                if (!tree.quit_requested()) tree.quit(0);
                exit_code = tree.exit_code();
                break;
            }
            const bool one_step = opt.fixed_delta > 0 || opt.headless;
            for (double left = seconds; running;) {
                // A fixed or headless pass is a single step. Otherwise the pacer cuts the elapsed
                // time up, taking into account when the next clock timer is due.
                const double delta = one_step ? left : FramePacer::next_step(left, seconds, Timer::next_clock_timeout(), pace);
                // A fake clock follows game time, so growth and the day move as they would.
                if (auto* fc = fake_clock()) fc->advance(delta);
                if (script) {
                    script->before_frame(delta);
                    // running is tested only at the head of the loop, so the step for this frame
                    // is still made.
                    if (script->quit_requested()) running = false;
                    if (script->window_closed()) {
                        if (tree.quit_requested()) exit_code = tree.exit_code();
                        break;
                    }
                }
                tree.step(delta);
                ++frame;
                if (tree.quit_requested()) { running = false; exit_code = tree.exit_code(); }
                // Frames are counted in steps, not passes: with --frames 3, a pass cut into five
                // steps stops after its third.
                if (opt.frames >= 0 && frame >= opt.frames) running = false;
                // With --frames given, the frame limit decides the end, and a finished script does
                // not stop the run early.
                if (script && script->done() && opt.frames < 0) running = false;
                left -= delta;
                // Subtracting doubles can leave a tiny rest: 1.0 less ten times 0.1 gives about
                // 1e-16. Without the tolerance that rest would become an extra step.
                if (left <= 1e-12) break;
            }
            // Kept for the next pass, which uses it both to judge the elapsed time and to size its
            // steps.
            pace = presenter->pace();
            presenter->present(tree);
        }
        // Needs the presenter, so it is done before the reset below. A picture that cannot be
        // written turns even a normal exit into 1.
        if (!opt.screenshot.empty() && !presenter->screenshot(opt.screenshot)) exit_code = 1;
        // A failed check in the script overrides whatever exit code the game asked for.
        if (script && script->failed()) exit_code = 1;
        // Released while the tree it was installed in still exists.
        presenter.reset();
    }
    AudioServer::instance().shutdown();
    SDL_Quit();
    return exit_code;
}

}  // namespace gf
