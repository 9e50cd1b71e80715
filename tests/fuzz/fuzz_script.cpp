// The script runner: the input is a script. Its lines are read (words, quotes, values, the
// checks of every command), then run against a fresh game for at most two seconds of game time,
// as the headless runner would; a bad line must end the run with a message, nothing worse.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/script/ScriptRunner.h"
#include "FuzzGame.h"

namespace {
constexpr int kMaxFrames = 120;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text_of(data, size);
    // The pieces on their own: every word as a value, compared with itself.
    for (const std::string& word : gf::ScriptRunner::split(text.substr(0, 4096))) {
        const gf::json v = gf::ScriptRunner::parse_value(word);
        for (const char* op : {"==", "!=", "<", ">=", "contains"}) (void)gf::ScriptRunner::compare(v, op, v);
    }

    // A new game on an empty data folder each time: a script that saved must not change the next start.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(gf::userdata::root()) / "V7", ec);
    gf::fake_clock()->set_unix_time(fuzz::kStartTime);
    auto tree = fuzz::new_game();
    gf::ScriptRunner::Hooks hooks;
    hooks.screenshot = [](const std::string&) { return true; };
    hooks.clock_advance = [](double s) { gf::fake_clock()->advance(s); };
    hooks.clock_set = [](int64_t at, int hour, int minute) {
        gf::fake_clock()->set_unix_time(double(at));
        if (hour >= 0) gf::fake_clock()->set_local_time(hour, minute);
    };
    gf::ScriptRunner runner(*tree, hooks);
    if (!runner.load_text(text, "fuzz.gfs")) {
        fuzz::check(runner.failed(), "a refused script that did not fail");
        return 0;
    }
    for (int frame = 0; frame < kMaxFrames && !runner.done(); ++frame) {
        runner.before_frame(fuzz::kFrame);
        if (gf::FakeClock* c = gf::fake_clock()) c->advance(fuzz::kFrame);
        tree->step(fuzz::kFrame);
    }
    return 0;
}
