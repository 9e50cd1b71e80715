// The command line: good values are taken, and every bad one ends the program
// at once with a message and a non-zero exit code instead of running on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/Platform.h"

using namespace gf;

namespace {

// Runs parse_app_args on made-up command lines and records everything it reports: whether to go
// on, the exit code, the printed text and the filled options. The tests share the parse() helper
// and differ in what they expect: options taken over, help text built from the registered
// application, or a refusal. The application info is global, so a test that changes it has to put
// it back.
struct Parsed {
    bool run;
    int code;
    std::string out, err;
    AppOptions opt;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "app");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here on; the
    // program name is therefore inserted first.
    for (auto& a : args) argv.push_back(a.data());
    Parsed p{};
    // Capturing has to start before the parser runs, and both captures are ended below so that the
    // next call can start new ones.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    p.run = parse_app_args(int(argv.size()), argv.data(), p.opt, p.code);
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(CommandLine, GoodValuesAreTaken) {
    auto p = parse({"--headless", "--frames", "5", "--fixed-delta", "0.5", "--seed", "42", "--fake-time", "1798675200",
                    "--fake-local", "07:45", "--data-dir", "/tmp/x", "--scene", "demo"});
    ASSERT_TRUE(p.run) << p.err;
    EXPECT_TRUE(p.opt.headless);
    EXPECT_EQ(p.opt.frames, 5);
    EXPECT_DOUBLE_EQ(p.opt.fixed_delta, 0.5);
    EXPECT_EQ(p.opt.seed, 42u);
    EXPECT_DOUBLE_EQ(*p.opt.fake_time, 1798675200.0);
    EXPECT_EQ(*p.opt.fake_local, std::make_pair(7, 45));
    EXPECT_EQ(p.opt.data_dir, "/tmp/x");
    EXPECT_EQ(p.opt.scene, "demo");
    // Both stop the program, but with code 0, unlike the 2 for bad values.
    for (const char* flag : {"--help", "--version"}) {
        auto q = parse({flag});
        EXPECT_FALSE(q.run) << flag;
        EXPECT_EQ(q.code, 0) << flag;
    }
}

TEST(CommandLine, HelpAndVersionSpeakOfTheRegisteredApplication) {
    const AppInfo saved = app_info();
    AppInfo app;
    app.executable = "tidepool";
    app.version = "2.0.1";
    app.env_prefix = "TIDEPOOL";
    set_app_info(app);
    EXPECT_EQ(parse({"--version"}).out, "tidepool 2.0.1\n");
    std::string help = parse({"--help"}).out;
    // Searching backwards from position 0 can match only there, so this tests that the text starts
    // with the usage line.
    EXPECT_EQ(help.rfind("Usage: tidepool [options]", 0), 0u) << help;
    EXPECT_NE(help.find("$TIDEPOOL_DATA_DIR"), std::string::npos) << help;
    EXPECT_NE(help.find("$TIDEPOOL_RES_DIR"), std::string::npos) << help;
    set_app_info(saved);
}

TEST(CommandLine, BadValuesStopWithAMessage) {
    // Covers missing and empty values, text that is no number, trailing characters as in 5x,
    // values out of range or too large for an integer, and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},           {"--data-dir"},          {"--script"},          {"--headless", "--scene"},
        {"--data-dir", ""},     {"--frames", "abc"},     {"--frames", "5x"},    {"--frames", "-3"},
        {"--seed", "-1"},       {"--seed", "1.5"},       {"--fixed-delta", "nan"}, {"--fixed-delta", "2"},
        {"--fixed-delta", "-0.1"}, {"--fake-time", "nan"}, {"--fake-time", "soon"}, {"--fake-local", "25:00"},
        {"--fake-local", "10:30x"}, {"--frames", "99999999999999999999"}, {"--bogus"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Brackets make an empty argument visible in a failure, as in [--data-dir][].
        for (auto& a : c) shown += "[" + a + "]";
        auto p = parse(c);
        EXPECT_FALSE(p.run) << shown;
        EXPECT_EQ(p.code, 2) << shown;
        EXPECT_FALSE(p.err.empty()) << shown;
    }
}

}  // namespace
