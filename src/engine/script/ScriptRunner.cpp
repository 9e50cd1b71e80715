/*
 * Loads a text script, checks it whole, and then plays it against a scene tree as input events,
 * property reads and writes, method calls and clock or screenshot hooks. load_file hands the text
 * to load_text, which splits each line into words and keeps it with its line number. The caller
 * then calls before_frame ahead of every frame; it passes stored lines to run_line until one of
 * them asks for time to pass. A bad line goes through fail, which sets the quit flag that done()
 * reads, so the first failure during a run ends it.
 */
#include "engine/script/ScriptRunner.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Utf8.h"

namespace gf {

ScriptRunner::ScriptRunner(SceneTree& tree, Hooks hooks) : tree_(tree), hooks_(std::move(hooks)) {}

// Scans once, collecting a word in cur; have records that a word has begun even if it is still
// empty, so "" yields an empty word while a run of blanks yields none. Quotes may open inside a
// word: a"b c"d becomes the single word ab cd.
std::vector<std::string> ScriptRunner::split(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool in_quotes = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // This test must come before the plain quote test, or \" would toggle quoting. A backslash
        // before any other character is kept, so JSON escapes such as \n reach parse_value intact.
        if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"') { cur += '"'; have = true; ++i; continue; }
        if (c == '"') { in_quotes = !in_quotes; have = true; continue; }
        if (!in_quotes && (c == ' ' || c == '\t')) {
            if (have) { out.push_back(cur); cur.clear(); have = false; }
            continue;
        }
        cur += c;
        have = true;
    }
    // The last word has no blank after it to push it out. A word with an open quote would end here
    // too, which is why load_text checks for that separately.
    if (have) out.push_back(cur);
    return out;
}

// Text that is not JSON becomes a string, so 3 gives a number and Hello gives "Hello". As split
// has already removed plain quotes, a script's "3" is still a number; \"3\" keeps the quotes and
// gives a string. The exception for deep nesting is caught in before_frame and fails the line.
json ScriptRunner::parse_value(const std::string& word) {
    // Too deep to be a value a property takes, and unsafe to print back in a message.
    if (std::string why = json_depth_error(word); !why.empty()) throw std::invalid_argument("value " + why);
    // With the last argument false the parser reports bad input as a discarded value instead of
    // throwing.
    json j = json::parse(word, nullptr, false);
    if (j.is_discarded()) return json(word);
    return j;
}

// Ordering operators work on two numbers and give false for other types, so two strings can be
// tested only with ==, != and contains.
bool ScriptRunner::compare(const json& a, const std::string& op, const json& e) {
    if (op == "contains") {
        if (a.is_string() && e.is_string()) return a.get<std::string>().find(e.get<std::string>()) != std::string::npos;
        // Elements are matched with plain JSON equality, without the tolerance that == gives two
        // numbers below.
        if (a.is_array()) { for (auto& x : a) if (x == e) return true; return false; }
        return false;
    }
    if (a.is_number() && e.is_number()) {
        double x = a.get<double>(), y = e.get<double>();
        // The tolerance grows with the expected value: against 1000 a difference of up to 1e-6
        // passes, while for expected values between -1 and 1 it stays at 1e-9.
        if (op == "==") return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y));
        if (op == "!=") return !(std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y)));
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
        return false;
    }
    // Booleans compare with 0 and 1 too.
    json aa = a, ee = e;
    // Only the actual side is converted: true against 1 becomes 1 == 1. Two booleans are compared
    // as they are.
    if (aa.is_boolean() && ee.is_number()) aa = aa.get<bool>() ? 1 : 0;
    if (op == "==") return aa == ee;
    if (op == "!=") return aa != ee;
    return false;
}

bool ScriptRunner::load_file(const std::string& path) {
    auto refuse = [&](const std::string& why) {
        log_line("Cannot read script " + path + ": " + why);
        failed_ = true;
        return false;
    };
    // The error_code overloads keep the filesystem calls from throwing, so a path that cannot be
    // examined is still reported through refuse.
    std::error_code ec;
    // Some platforms let a folder be opened as a stream and fail only on reading, so this is
    // tested first to give the right reason.
    if (std::filesystem::is_directory(path, ec)) return refuse("it is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(std::filesystem::exists(path, ec) ? "it cannot be opened" : "no such file");
    // Read in pieces up to the limit, so an endless source (a device, a pipe) is refused too.
    std::string text;
    char buf[65536];
    // The last piece is usually short: read() then reports failure although gcount() is above
    // zero, and the second condition keeps those bytes. A file of 70000 bytes arrives as 65536,
    // then 4464, then 0, which ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, size_t(in.gcount()));
        // Checking after each piece means that no more than the limit plus one buffer is ever
        // held. A script of exactly the limit is accepted.
        if (text.size() > MAX_SCRIPT_BYTES)
            return refuse("longer than " + std::to_string(MAX_SCRIPT_BYTES >> 20) + " MB, not a script");
    }
    // The loop ends in the same way at the end of the file and on a read error; bad() tells the
    // two apart, so a half-read script is not run.
    if (in.bad()) return refuse("reading failed");
    return load_text(text, path);
}

namespace {
// Every command with the fewest words a line of it has (the command included).
size_t min_words(const std::string& cmd) {
    // Optional arguments are not counted here, so press has 1 and run_line checks the rest itself.
    // The result 0 is free to mean an unknown command because each entry is at least 1. A new
    // command needs an entry here as well as a branch in run_line, or load_text refuses it.
    static const std::pair<const char*, size_t> table[] = {
        {"wait", 2},  {"wait_frames", 2}, {"move", 3},   {"press", 1},  {"release", 1}, {"click", 1},
        {"wheel", 2}, {"key", 2},         {"keydown", 2}, {"keyup", 2}, {"action", 2},  {"type", 2},
        {"clock", 3}, {"set", 4},         {"print", 3},  {"expect", 5}, {"call", 3},    {"screenshot", 2},
        {"quit", 1},        {"compose", 1},     {"close_window", 1},
    };
    for (const auto& [name, n] : table)
        if (cmd == name) return n;
    return 0;
}
// False when a double quote is left open (\" is a quote inside the text, as for split).
bool quotes_closed(const std::string& line) {
    bool open = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Must follow the same escape rule as split, or the two would disagree about where a
        // quoted word ends.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') ++i;
        else if (line[i] == '"') open = !open;
    }
    return !open;
}
}  // namespace

// Keeps checking after a bad line so that one load reports them all, then empties lines_ so that
// no part of a faulty script runs. The stored number counts blank and comment lines too, and so
// matches the file.
bool ScriptRunner::load_text(const std::string& text, const std::string& name) {
    name_ = name;
    lines_.clear();
    pc_ = 0;
    std::istringstream in(text);
    std::string line;
    size_t no = 0;
    bool good = true;
    while (std::getline(in, line)) {
        ++no;
        // getline leaves the carriage return of a CRLF line ending in place; it would otherwise
        // become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first visible character, so a value such as #ff0000
        // later in a line is kept.
        if (first == std::string::npos || line[first] == '#') continue;
        // The number checks below and SDL's key lookup read C strings and would stop at the NUL,
        // ignoring the rest of the word.
        if (line.find('\0') != std::string::npos) {
            fail(no, "the line holds a NUL byte");
            good = false;
            continue;
        }
        auto words = split(line);
        if (words.empty()) continue;
        // Every bad line is reported before anything runs.
        size_t need = min_words(words[0]);
        // The open quote is tested before the word count because it swallows the rest of the line
        // into one word: set //A "text x has three words, and would be reported as missing an
        // argument.
        if (need == 0) fail(no, "unknown command " + words[0]);
        else if (!quotes_closed(line)) fail(no, "a double quote is left open");
        else if (words.size() < need) fail(no, words[0] + " needs " + std::to_string(need - 1) + " arguments");
        else {
            lines_.push_back({no, std::move(words)});
            continue;
        }
        good = false;
    }
    if (!good) lines_.clear();
    return good;
}

// Does not throw or leave the caller, so run_line has to return false itself after calling it.
void ScriptRunner::fail(size_t line_no, const std::string& why) {
    log_line("SCRIPT FAILED " + name_ + ":" + std::to_string(line_no) + ": " + why);
    failed_ = true;
    quit_ = true;
}

namespace {
std::optional<MouseButton> button_named(const std::string& s) {
    if (s == "left") return MouseButton::LEFT;
    if (s == "right") return MouseButton::RIGHT;
    if (s == "middle") return MouseButton::MIDDLE;
    return std::nullopt;
}
// The whole word must be a finite number: 3x stops before its end, 1e999 overflows, and inf and
// nan, which strtod accepts, fail isfinite. The std::stod calls in run_line rely on this check to
// not throw.
bool is_number(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an old value would make a
    // good number fail.
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && errno != ERANGE && std::isfinite(d);
}
// A whole word as a whole number ("3", not "3.5" or "3x").
bool is_integer(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    std::strtoll(s.c_str(), &end, 10);
    // A number beyond 64 bits is read to its end and clamped, so only errno shows that it did not
    // fit.
    return end && *end == '\0' && errno != ERANGE;
}
}  // namespace

void ScriptRunner::before_frame(double delta) {
    // Comes before the wait checks, so a button is released on the frame after its press whatever
    // wait is running. The next script line may still run in this same call.
    if (pending_release_) {
        InputEvent ev;
        ev.type = InputEvent::Type::MOUSE_BUTTON;
        ev.button = static_cast<MouseButton>(pending_release_->first);
        ev.position = pending_release_->second;
        ev.pressed = false;
        tree_.push_input(ev);
        pending_release_.reset();
    }
    if (frames_left_ > 0) { --frames_left_; return; }
    // The margin absorbs rounding: ten steps of 0.1 leave about 1.4e-16 of a one-second wait,
    // which would otherwise cost an eleventh frame.
    if (wait_left_ > 1e-9) {
        wait_left_ -= delta;
        if (wait_left_ > 1e-9) return;
        wait_left_ = 0;
    }
    while (!done()) {
        // pc_ moves on before the line runs, so a line that returns false is not repeated next
        // frame. words refers into lines_, so nothing called from run_line may load another script
        // into this runner.
        auto& [no, words] = lines_[pc_++];
        bool go_on = false;
        try {
            go_on = run_line(words, no);
        } catch (const std::exception& e) {  // a value no check above caught: fail the line, not the program
            fail(no, std::string("bad value (") + e.what() + ")");
        }
        if (!go_on) return;  // a wait or a frame boundary
    }
}

// Returns true to go on with the next line in this frame, false to let a frame pass.
bool ScriptRunner::run_line(const std::vector<std::string>& w, size_t no) {
    const std::string& cmd = w[0];
    // Lines come from load_text, which refused unknown commands and too few words.
    if (const size_t n = min_words(cmd); w.size() < n) {
        fail(no, cmd + " needs " + std::to_string(n - 1) + " arguments");
        return false;
    }
    // Reports the missing node itself; callers just return false when they get null.
    auto node_at = [&](const std::string& path) -> Node* {
        Node* n = tree_.resolve(path);
        if (!n) fail(no, "no node " + path);
        return n;
    };
    auto mouse = [&](InputEvent::Type t, MouseButton b, bool pressed, Vec2 p) {
        InputEvent ev;
        ev.type = t;
        ev.button = b;
        ev.pressed = pressed;
        ev.position = p;
        tree_.push_input(ev);
    };
    // Leaves p untouched when it returns false, which covers both missing words and words that are
    // not numbers.
    auto point_args = [&](size_t from, Vec2& p) {
        if (w.size() >= from + 2 && is_number(w[from]) && is_number(w[from + 1])) {
            p = {std::stod(w[from]), std::stod(w[from + 1])};
            return true;
        }
        return false;
    };

    auto frame_count = [&](const std::string& v) {
        // is_integer must come first, since std::stoll throws on other text. The upper bound keeps
        // the value within an int.
        if (!is_integer(v) || std::stoll(v) < 0 || std::stoll(v) > 100000000) {
            fail(no, cmd + " wants a whole number of frames, not " + v);
            return false;
        }
        // The frame that follows this command is already one of those counted: wait_frames 3
        // stores 2, two later calls count it down, and the next line runs on the call after them.
        // Both 0 and 1 store 0, yet one frame still passes because the caller returns false.
        frames_left_ = std::max(0, int(std::stoll(v)) - 1);
        return true;
    };
    if (cmd == "wait") {
        std::string v = w[1];
        // The form 3f is passed on as 3; a lone f leaves an empty string, which is_integer
        // refuses.
        if (!v.empty() && v.back() == 'f') { frame_count(v.substr(0, v.size() - 1)); return false; }
        if (!is_number(v) || std::stod(v) < 0) { fail(no, "wait wants seconds (or frames as 3f), not " + v); return false; }
        wait_left_ = std::stod(v);
        return false;
    }
    if (cmd == "wait_frames") {
        frame_count(w[1]);
        return false;
    }
    if (cmd == "move") {
        Vec2 p;
        if (!point_args(1, p)) { fail(no, "move needs X Y"); return false; }
        InputEvent ev;
        ev.type = InputEvent::Type::MOUSE_MOTION;
        // Read before the event is pushed, since the push may change it. Going from x 100 to 110
        // gives a relative motion of 10 and a velocity of 600, whatever the frame's delta.
        Vec2 old = Input::instance().mouse_position();
        ev.position = p;
        ev.relative = p - old;
        ev.velocity = (p - old) * 60.0;
        tree_.push_input(ev);
        return true;
    }
    if (cmd == "press" || cmd == "release" || cmd == "click") {
        MouseButton b = MouseButton::LEFT;
        size_t at = 1;
        // A first argument that is not a number must be a button name: click 10 20 uses left with
        // the point at word 1, click right 10 20 has it at word 2.
        if (w.size() > 1 && !is_number(w[1])) {
            auto named = button_named(w[1]);
            if (!named) { fail(no, cmd + ": unknown button " + w[1] + " (left, right or middle)"); return false; }
            b = *named;
            at = 2;
        }
        Vec2 p = Input::instance().mouse_position();
        if (w.size() > at && !point_args(at, p)) { fail(no, cmd + " needs X Y"); return false; }
        // The motion goes first so that the tree has seen the pointer at this point before the
        // button event arrives.
        InputEvent mv;
        mv.type = InputEvent::Type::MOUSE_MOTION;
        mv.position = p;
        tree_.push_input(mv);
        if (cmd != "release") mouse(InputEvent::Type::MOUSE_BUTTON, b, true, p);
        if (cmd == "click") {
            // The release comes a frame later, as from a hand.
            pending_release_ = std::make_pair(static_cast<int>(b), p);
            return false;
        }
        if (cmd == "release") mouse(InputEvent::Type::MOUSE_BUTTON, b, false, p);
        return true;
    }
    if (cmd == "wheel") {
        MouseButton b;
        if (w[1] == "up") b = MouseButton::WHEEL_UP;
        else if (w[1] == "down") b = MouseButton::WHEEL_DOWN;
        else if (w[1] == "left") b = MouseButton::WHEEL_LEFT;
        else if (w[1] == "right") b = MouseButton::WHEEL_RIGHT;
        else { fail(no, "wheel: unknown direction " + w[1] + " (up, down, left or right)"); return false; }
        Vec2 p = Input::instance().mouse_position();
        if (w.size() > 2 && !point_args(2, p)) { fail(no, "wheel needs X Y after the direction"); return false; }
        // One notch is a press and a release in the same frame, unlike click, and no motion event
        // is sent before it.
        mouse(InputEvent::Type::MOUSE_BUTTON, b, true, p);
        mouse(InputEvent::Type::MOUSE_BUTTON, b, false, p);
        return true;
    }
    if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        SDL_Keycode k = SDL_GetKeyFromName(w[1].c_str());
        if (k == SDLK_UNKNOWN) { fail(no, "unknown key " + w[1]); return false; }
        InputEvent ev;
        ev.type = InputEvent::Type::KEY;
        ev.key = k;
        // key passes both conditions and so sends down, then up; keydown and keyup each pass one.
        if (cmd != "keyup") { ev.pressed = true; tree_.push_input(ev); }
        if (cmd != "keydown") { ev.pressed = false; tree_.push_input(ev); }
        return true;
    }
    if (cmd == "action") {
        const auto& binds = Input::instance().bindings(w[1]);
        if (binds.empty()) { fail(no, "unknown action " + w[1]); return false; }
        // Only the first binding is played, as a key or as a mouse button at the current pointer
        // position.
        const auto& b = binds.front();
        InputEvent ev;
        if (b.kind == InputBinding::Kind::KEY) { ev.type = InputEvent::Type::KEY; ev.key = b.key; }
        else { ev.type = InputEvent::Type::MOUSE_BUTTON; ev.button = b.button; ev.position = Input::instance().mouse_position(); }
        ev.pressed = true;
        tree_.push_input(ev);
        ev.pressed = false;
        tree_.push_input(ev);
        return true;
    }
    if (cmd == "type") {
        std::string text;
        // split has dropped the blanks between words, so a   b is typed with one space; quotes
        // preserve them.
        for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
        InputEvent ev;
        ev.type = InputEvent::Type::TEXT;
        ev.text = text;
        tree_.push_input(ev);
        return true;
    }
    if (cmd == "compose") {
        InputEvent ev;
        ev.type = InputEvent::Type::TEXT_EDITING;
        for (size_t i = 1; i < w.size(); ++i) ev.text += (i > 1 ? " " : "") + w[i];
        ev.edit_start = int(utf8::length(ev.text));  // the input method's cursor at the end
        tree_.push_input(ev);
        return true;
    }
    if (cmd == "clock") {
        const char* usage = "clock advance SECONDS | clock set UNIX [HOUR MINUTE]";
        if (w[1] == "advance" && is_number(w[2])) {
            // Without a clock hook the command passes and does nothing, whereas screenshot fails
            // without its hook.
            if (hooks_.clock_advance) hooks_.clock_advance(std::stod(w[2]));
        } else if (w[1] == "set" && is_integer(w[2]) && w.size() <= 5) {
            // An hour of -1 tells the hook to keep the time of day. With an hour but no minute the
            // minute is 0, so clock set 1000 9 passes 9 and 0.
            int hour = -1, minute = 0;
            if (w.size() > 3) {
                bool ok = is_integer(w[3]) && (w.size() < 5 || is_integer(w[4]));
                if (ok) {
                    hour = int(std::stoll(w[3]));
                    minute = w.size() > 4 ? int(std::stoll(w[4])) : 0;
                }
                if (!ok || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
                    fail(no, std::string("clock set wants an hour 0-23 and a minute 0-59: ") + usage);
                    return false;
                }
            }
            if (hooks_.clock_set) hooks_.clock_set(std::stoll(w[2]), hour, minute);
        } else {
            fail(no, usage);
            return false;
        }
        return true;
    }
    if (cmd == "set") {
        Node* n = node_at(w[1]);
        if (!n) return false;
        // The rest of the line is the value, as for expect: `set //Title text Hello there`.
        std::string value_text;
        // Joining also mends a JSON value that split took apart: [1, 2] arrives as two words and
        // is parsed as one array.
        for (size_t i = 3; i < w.size(); ++i) value_text += (i > 3 ? " " : "") + w[i];
        if (!n->set(w[2], parse_value(value_text))) { fail(no, "cannot set " + w[1] + " " + w[2]); return false; }
        return true;
    }
    if (cmd == "print") {
        Node* n = node_at(w[1]);
        if (!n) return false;
        auto v = n->get(w[2]);
        if (!v) { fail(no, w[1] + " has no property " + w[2]); return false; }
        log_line(w[1] + " " + w[2] + " = " + (v->is_string() ? v->get<std::string>() : v->dump()));
        return true;
    }
    if (cmd == "expect") {
        Node* n = node_at(w[1]);
        if (!n) return false;
        auto v = n->get(w[2]);
        if (!v) { fail(no, w[1] + " has no property " + w[2]); return false; }
        std::string expected_text;
        for (size_t i = 4; i < w.size(); ++i) expected_text += (i > 4 ? " " : "") + w[i];
        json expected = parse_value(expected_text);
        static const char* const ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
        // compare returns false for an operator it does not know, which would look like a failed
        // expectation, so the name is checked first.
        if (std::find(std::begin(ops), std::end(ops), w[3]) == std::end(ops)) {
            fail(no, "unknown operator " + w[3] + " (== != < <= > >= contains)");
            return false;
        }
        if (!compare(*v, w[3], expected)) {
            auto shown = [](const json& j) {
                // By default dump throws on invalid UTF-8; replacing the bad bytes keeps the
                // failure message. Long values are cut to 200 bytes for the log.
                std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
                return s.size() > 200 ? s.substr(0, 200) + "..." : s;
            };
            fail(no, "expected " + w[1] + " " + w[2] + " " + w[3] + " " + shown(expected) + ", got " + shown(*v));
            return false;
        }
        return true;
    }
    if (cmd == "call") {
        Node* n = node_at(w[1]);
        if (!n) return false;
        std::vector<json> args;
        // Here each word is an argument of its own, unlike the joined value of set and expect, so
        // an array with spaces must be quoted.
        for (size_t i = 3; i < w.size(); ++i) args.push_back(parse_value(w[i]));
        auto r = n->call(w[2], args);
        if (!r) { fail(no, "call " + w[2] + " on " + w[1] + " failed"); return false; }
        if (!r->is_null()) log_line(w[1] + " " + w[2] + " -> " + (r->is_string() ? r->get<std::string>() : r->dump()));
        return true;
    }
    if (cmd == "screenshot") {
        if (!hooks_.screenshot || !hooks_.screenshot(w[1])) { fail(no, "screenshot " + w[1] + " failed"); return false; }
        return true;
    }
    if (cmd == "quit") {
        quit_ = true;
        return false;
    }
    if (cmd == "close_window") {
        // What the window's close button sends; the run ends before another frame, as it does there.
        window_closed_ = quit_ = true;
        tree_.close_requested.emit();
        return false;
    }
    // Reached only if min_words lists a command that has no branch above.
    fail(no, "unknown command " + cmd);
    return false;
}

}  // namespace gf
