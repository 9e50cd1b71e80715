#pragma once
// Drives a running game from a text script, one command a line (# starts a comment):
//   wait SECONDS | wait_frames N        let game time pass
//   move X Y                            move the pointer
//   press|release|click [BUTTON] X Y    mouse buttons: left (default), right, middle
//   wheel up|down|left|right [X Y]      turn the wheel
//   key NAME | keydown NAME | keyup NAME   keys by SDL name ("Escape", "S", "Return")
//   action NAME                         press and release an input action
//   type TEXT                           typed text
//   compose [TEXT]                      an input method's composition, not yet typed; none ends it
//   clock advance SECONDS | clock set UNIX [HOUR MINUTE]   the fake wall clock
//   set PATH PROPERTY VALUE             write a property (VALUE is JSON, else a string)
//   print PATH PROPERTY                 log a property
//   expect PATH PROPERTY OP VALUE       OP: == != < <= > >= contains; a failure ends the run
//   call PATH METHOD ARGS...            call a script method
//   screenshot FILE                     a PNG of the next frame
//   quit                                end the run (exit code 0 unless something failed)
//   close_window                        the platform's quit request, as the window's close sends it;
//                                       the run ends before the next frame
// PATH is an absolute node path ("/root/Main/Board") or "//Name" for the first node of that name.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/core/Object.h"

namespace gf {

class SceneTree;

class ScriptRunner {
public:
    struct Hooks {
        std::function<bool(const std::string&)> screenshot;           // writes a PNG, false on failure
        std::function<void(double)> clock_advance;                    // seconds
        std::function<void(int64_t, int, int)> clock_set;             // unix, hour (-1 keep), minute
    };

    // A script file longer than this is refused unread (the real ones are a few kilobytes).
    static constexpr size_t MAX_SCRIPT_BYTES = 16u << 20;

    ScriptRunner(SceneTree& tree, Hooks hooks);
    // Reads the script; false (and a log line) when it cannot be read or has a bad line.
    bool load_file(const std::string& path);
    bool load_text(const std::string& text, const std::string& name = "script");

    // Runs commands until the next wait; call once before each frame with that frame's delta.
    void before_frame(double delta);
    bool done() const { return pc_ >= lines_.size() || quit_; }
    bool failed() const { return failed_; }
    bool quit_requested() const { return quit_; }
    // The script closed the window: no frame runs after this one's commands.
    bool window_closed() const { return window_closed_; }

    // Splits a line into words; double quotes group words, \" is a quote.
    static std::vector<std::string> split(const std::string& line);
    // "true", 3, [1,2], "text" as JSON; anything unreadable as a plain string.
    static json parse_value(const std::string& word);
    // Compares two values with an operator of the expect command.
    static bool compare(const json& actual, const std::string& op, const json& expected);

private:
    bool run_line(const std::vector<std::string>& words, size_t line_no);
    void fail(size_t line_no, const std::string& why);

    SceneTree& tree_;
    Hooks hooks_;
    std::string name_;
    std::vector<std::pair<size_t, std::vector<std::string>>> lines_;
    size_t pc_ = 0;
    double wait_left_ = 0;
    int frames_left_ = 0;
    bool failed_ = false;
    bool quit_ = false;
    bool window_closed_ = false;
    // A click's release, sent one frame after its press.
    std::optional<std::pair<int, Vec2>> pending_release_;
};

}  // namespace gf
