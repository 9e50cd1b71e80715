// The script runner: the input is a script. Its lines are read (words, quotes, values, the
// checks of every command), then run against the game, started over before each input, for at
// most two seconds of game time in frames of a tenth of a second; a bad line must end the run
// with a message, nothing worse.
#include "engine/script/ScriptRunner.h"
#include "FuzzGame.h"

namespace {
// Two seconds of game time in few frames: a frame of the whole game is the most costly step.
constexpr double kScriptFrame = 0.1;
constexpr int kMaxFrames = 20;
fuzz::KeptGame* g_game = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare_game();
    static fuzz::KeptGame game;
    g_game = &game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text_of(data, size);
    // The pieces on their own: every word as a value, compared with itself.
    for (const std::string& word : gf::ScriptRunner::split(text.substr(0, 4096))) {
        const gf::json v = gf::ScriptRunner::parse_value(word);
        for (const char* op : {"==", "!=", "<", ">=", "contains"}) (void)gf::ScriptRunner::compare(v, op, v);
    }

    gf::ScriptRunner::Hooks hooks;
    hooks.screenshot = [](const std::string&) { return true; };
    hooks.clock_advance = [](double s) { gf::fake_clock()->advance(s); };
    hooks.clock_set = [](int64_t at, int hour, int minute) {
        gf::fake_clock()->set_unix_time(double(at));
        if (hour >= 0) gf::fake_clock()->set_local_time(hour, minute);
    };
    gf::ScriptRunner runner(g_game->tree(), hooks);
    if (!runner.load_text(text, "fuzz.gfs")) {
        fuzz::check(runner.failed(), "a refused script that did not fail");
        return 0;
    }
    // A new game on an empty data folder each time: a script that saved must not change the next one.
    g_game->start_over();
    for (int frame = 0; frame < kMaxFrames && !runner.done(); ++frame) {
        runner.before_frame(kScriptFrame);
        if (gf::FakeClock* c = gf::fake_clock()) c->advance(kScriptFrame);
        g_game->tree().step(kScriptFrame);
    }
    return 0;
}
