// The script runner: parsing, property access, checks and timing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Binder.h"
#include "engine/scene/CanvasItem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/ScriptRunner.h"

using namespace gf;

namespace {

TEST(Script, SplitsWordsWithQuotes) {
    // Quotes hold a word with spaces together and are themselves dropped, so Ocean Floor arrives
    // as one element.
    EXPECT_EQ(ScriptRunner::split("set //Tank pebbles \"Ocean Floor\""),
              (std::vector<std::string>{"set", "//Tank", "pebbles", "Ocean Floor"}));
    // Spaces and tabs both separate, and a run of them, even at either end, gives no empty words.
    EXPECT_EQ(ScriptRunner::split("  a\t b  "), (std::vector<std::string>{"a", "b"}));
    // An empty pair of quotes still counts as a word, which is how a script can pass an empty
    // value.
    EXPECT_EQ(ScriptRunner::split("say \"\""), (std::vector<std::string>{"say", ""}));
}

TEST(Script, ComparesValues) {
    // The result field is the answer of the comparison, so a false row checks that compare denies
    // a match.
    struct Case { json actual; const char* op; json expected; bool result; };
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so == on numbers needs a tolerance. The
    // contains row looks for a piece of text, and true equals 1 although the two JSON types
    // differ.
    const Case cases[] = {
        {5000, "==", 5000, true}, {5000, "==", 5001, false}, {0.1 + 0.2, "==", 0.3, true},
        {3, "<", 4, true}, {4, "<=", 4, true}, {5, ">", 5, false}, {"$50.00", "==", "$50.00", true},
        {"1 234,56 €", "contains", "234", true}, {true, "==", 1, true}, {"a", "!=", "b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptRunner::compare(c.actual, c.op, c.expected), c.result) << c.actual << " " << c.op << " " << c.expected;
}

// A node with a text property.
struct TextNode : Node {
    GF_CLASS(TextNode, Node)
public:
    std::string text;
    int count = 0;
    // The three integer fields differ in width and sign, so the range checks are tried against
    // 8-bit, unsigned 32-bit and 64-bit limits as well as plain int.
    int8_t small = 0;
    uint32_t positive = 0;
    int64_t wide = 0;
    std::vector<int> steps;
    int sum(int a, int b) { return a + b; }
    // The names given here are the ones the scripts below write after the node path, so renaming
    // one breaks those scripts and not the compilation.
    static void bind(Binder<TextNode>& b) {
        b.field("text", &TextNode::text);
        b.field("count", &TextNode::count);
        b.field("small", &TextNode::small);
        b.field("positive", &TextNode::positive);
        b.field("wide", &TextNode::wide);
        b.field("steps", &TextNode::steps);
        b.method("sum", &TextNode::sum);
    }
};

// Gives each test a tree holding Main/Tank and collects the log in lines, since a script reports
// its prints and failures there. The run method drives a script until it is done.
struct ScriptFixture : ::testing::Test {
    SceneTree tree;
    std::vector<std::string> lines;
    LogSink old;
    void SetUp() override {
        // The sink captures this fixture, so the previous one is kept and put back in TearDown;
        // otherwise later log calls would write into a destroyed object.
        old = set_log_sink([this](const std::string& l) { lines.push_back(l); });
        // Tank can be reached both by its full path /root/Main/Tank and by the short form //Tank;
        // the tests use both.
        tree.root()->make_child<Node2D>("Main")->make_child<Node2D>("Tank");
    }
    void TearDown() override { set_log_sink(old); }
    // Runs like the main loop: the script before each frame.
    int run(ScriptRunner& r, int max_frames = 1000) {
        int frames = 0;
        // The frame limit stops a script that does not finish from hanging the test; such a script
        // shows up as a runner that is not done.
        while (!r.done() && frames < max_frames) {
            r.before_frame(0.1);
            tree.step(0.1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ScriptFixture, SetPrintExpectAndWait) {
    ScriptRunner r(tree, {});
    // The steps run in order: the value is set, one second passes, then it is printed and
    // compared. The first line is a comment and does nothing.
    r.load_text("# move the tank\nset /root/Main/Tank x 12.5\nwait 1\nprint //Tank x\nexpect //Tank x == 12.5\n");
    int frames = run(r);
    EXPECT_FALSE(r.failed());
    // Frames last 0.1 s, so a wait of 1 s needs at least ten. The bound is open above because ten
    // additions of 0.1 fall just short of 1 in doubles.
    EXPECT_GE(frames, 10);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "//Tank x = 12.5"), lines.end());
}

TEST_F(ScriptFixture, SetTakesTheRestOfTheLineAsTheValue) {
    auto* label = tree.root()->make_child<TextNode>("Words");
    ScriptRunner r(tree, {});
    // The value has spaces but no quotes: all words after the property, or after the operator in
    // expect, are joined into one text.
    r.load_text("set //Words text Hello there fish\nexpect //Words text == Hello there fish\n");
    run(r);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(label->text, "Hello there fish");
}

// Closing the window is the platform's quit request, heard once, and ends the script there;
// its own quit ends the run without asking the game.
TEST_F(ScriptFixture, CloseWindowSendsTheQuitRequestAndEndsTheRun) {
    // The fields after the text are the number of quit requests the tree should send out and
    // whether the runner should report the window as closed.
    struct Case { const char* text; int requests; bool closed; };
    const Case cases[] = {
        {"wait_frames 2\nclose_window\nset //Tank x 7\n", 1, true},
        {"wait_frames 2\nquit\n", 0, false},
    };
    for (const Case& c : cases) {
        int requests = 0;
        // The callback refers to the local counter, so it must be disconnected under the same null
        // owner and tag before the round ends, or the next round would call into a dead variable.
        tree.close_requested.connect(nullptr, "count", [&] { ++requests; });
        ScriptRunner r(tree, {});
        ASSERT_TRUE(r.load_text(c.text)) << c.text;
        run(r);
        tree.close_requested.disconnect(nullptr, "count");
        EXPECT_FALSE(r.failed()) << c.text;
        EXPECT_TRUE(r.done()) << c.text;
        EXPECT_EQ(requests, c.requests) << c.text;
        EXPECT_EQ(r.window_closed(), c.closed) << c.text;
        EXPECT_EQ(tree.resolve("//Tank")->get("x")->get<double>(), 0.0) << c.text;  // nothing after it ran
    }
}

TEST_F(ScriptFixture, FailedExpectationEndsTheRunWithTheLine) {
    ScriptRunner r(tree, {});
    r.load_text("expect //Tank x == 3\nset //Tank x 4\n", "t.gfs");
    run(r);
    EXPECT_TRUE(r.failed());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("t.gfs:1"), std::string::npos);
    EXPECT_EQ(tree.resolve("//Tank")->get("x")->get<double>(), 0.0);
}

TEST_F(ScriptFixture, UnknownNodesAndCommandsFail) {
    // The list mixes unknown names, unknown commands, text that is not a number, trailing letters
    // as in 3xf, and 1e400, which is beyond the range of a double.
    for (const char* text : {"set //Nope x 1", "dance", "expect //Tank nothing == 1", "key NoSuchKey",
                             // Bad values fail the line with a message instead of ending the program.
                             "wait soon", "wait -1", "wait 1e400", "wait 3xf", "wait_frames x", "wait_frames 2.5",
                             "clock advance later", "clock set noon", "clock set 100 25 0", "clock set 100 10 61",
                             "wheel sideways", "wheel up 10", "click banana 10 10", "press 10",
                             "expect //Tank x ~= 0"}) {
        ScriptRunner r(tree, {});
        lines.clear();
        // The return value is left unchecked because a line may be refused at loading or only when
        // it runs; both must end in a failed runner and a logged message.
        r.load_text(text);
        run(r);
        EXPECT_TRUE(r.failed()) << text;
        ASSERT_FALSE(lines.empty()) << text;
        EXPECT_NE(lines.back().find("SCRIPT FAILED"), std::string::npos) << text;
    }
}

TEST_F(ScriptFixture, LoadingRefusesAScriptWithABadLineAndNamesIt) {
    // Where is the file and line that the message must name; it is empty for the script that
    // loads.
    struct Case { const char* text; bool ok; const char* where; };
    const Case cases[] = {
        {"# only a comment\n\nwait 1\nquit\n", true, ""},
        {"wait 1\ndance\nquit\n", false, "t.gfs:2"},
        {"wait 1\n\nset //Tank x\n", false, "t.gfs:3"},      // too few words
        {"print //Tank \"x\n", false, "t.gfs:1"},            // a quote left open
    };
    for (const auto& c : cases) {
        ScriptRunner r(tree, {});
        lines.clear();
        EXPECT_EQ(r.load_text(c.text, "t.gfs"), c.ok) << c.text;
        if (c.ok) continue;
        EXPECT_TRUE(r.failed()) << c.text;
        EXPECT_TRUE(r.done()) << c.text;  // nothing of it runs
        ASSERT_FALSE(lines.empty()) << c.text;
        EXPECT_NE(lines.back().find(c.where), std::string::npos) << lines.back();
    }
}

// Values from outside that the program cannot take fail their line with a message, and
// nothing is converted with undefined results: deep nesting, numbers beyond the type, wrong
// argument counts, NUL bytes.
TEST_F(ScriptFixture, HostileValuesFailTheirLine) {
    // The same node serves all cases, so its fields show at the end whether a refused value
    // slipped through.
    auto* node = tree.root()->make_child<TextNode>("Words");
    // 70000 open brackets would make a parser that recurses per level use up the stack, so the
    // depth has to be limited before the value is built.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    // The text is a std::string and not a char pointer because the last case holds a NUL byte; its
    // length of 20 is given by hand to keep the b after the NUL.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"set //Words text " + deep, "nested deeper"},
        {"expect //Words text == " + deep, "nested deeper"},
        {"call //Words sum 1 " + deep, "nested deeper"},
        {"set //Words count 2147483648", "outside"},
        {"set //Words count -2147483649", "outside"},
        {"set //Words count 1e300", "outside"},
        {"set //Words count 9223372036854775807", "outside"},
        {"set //Words small 128", "outside"},
        {"set //Words positive -1", "outside"},
        {"set //Words wide 18446744073709551615", "outside"},
        {"set //Words wide 9.3e18", "outside"},
        {"set //Words count \"many\"", "cannot set"},
        {"set //Words steps [0,60,1e300]", "outside"},
        {"call //Words sum 1", "takes 2 arguments, not 1"},
        {"call //Words sum 1 2 3", "takes 2 arguments, not 3"},
        {std::string("set //Words text a\0b", 20), "NUL"},
    };
    for (const auto& c : cases) {
        ScriptRunner r(tree, {});
        lines.clear();
        r.load_text(c.text, "h.gfs");
        run(r);
        EXPECT_TRUE(r.failed()) << c.text.substr(0, 60);
        // The lines are joined because the reason may stand on another line than the SCRIPT FAILED
        // heading.
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        EXPECT_NE(all.find("SCRIPT FAILED h.gfs:1"), std::string::npos) << all.substr(0, 300);
        EXPECT_NE(all.find(c.reason), std::string::npos) << c.text.substr(0, 60) << "\n" << all.substr(0, 300);
        // The deep values are 140000 characters long, so a message that quoted one in full would
        // break this limit.
        EXPECT_LT(all.size(), 2000u) << "the value is not echoed whole";
    }
    // Both fields still have their starting value, so a refused number was not cut down and
    // stored.
    EXPECT_EQ(node->count, 0);
    EXPECT_EQ(node->wide, 0);
    // The edges of each range are taken, exactly.
    ScriptRunner ok(tree, {});
    ok.load_text("set //Words count -2147483648\nset //Words small -128\nset //Words positive 4294967295\n"
                 "set //Words wide 9223372036854775807\ncall //Words sum 2 3\n");
    run(ok);
    EXPECT_FALSE(ok.failed());
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied only after the literal has its type.
    EXPECT_EQ(node->count, -2147483647 - 1);
    EXPECT_EQ(node->small, -128);
    EXPECT_EQ(node->positive, 4294967295u);
    // A detour through double would round this value up to 2^63, so the integer has to stay an
    // integer from the text to the field.
    EXPECT_EQ(node->wide, 9223372036854775807);
}

// A script path that is a folder, a device without end, a huge file or no file fails at once.
TEST_F(ScriptFixture, ScriptFilesThatAreNoScriptsAreRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("gf_script_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream big(dir / "big.gfs", std::ios::binary);
        const std::string line(1023, '#');
        // Each line is 1023 characters and a newline, 1024 bytes. The count runs one past the
        // limit in KiB, so the file is larger than the limit, and as it holds only comments its
        // size is the sole reason to refuse it.
        for (size_t i = 0; i <= (ScriptRunner::MAX_SCRIPT_BYTES >> 10); ++i) big << line << '\n';
    }
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.string(), "folder"},
        {"/dev/zero", "longer than"},
        {(dir / "big.gfs").string(), "longer than"},
        {(dir / "missing.gfs").string(), "no such file"},
    };
    for (const auto& c : cases) {
        ScriptRunner r(tree, {});
        lines.clear();
        EXPECT_FALSE(r.load_file(c.path)) << c.path;
        EXPECT_TRUE(r.failed()) << c.path;
        // One line per refusal: the path and the reason must stand together, with no second
        // message after it.
        ASSERT_EQ(lines.size(), 1u) << c.path;
        EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
    std::error_code ec;
    // The error code form does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(dir, ec);
}

}  // namespace
