// Saves of several files written as one generation: whole generations read back whole, any
// damage is found, the backup is always the previous whole generation, and no write goes
// through a link planted beside the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveGeneration.h"

namespace {

namespace fs = std::filesystem;
namespace ud = gf::userdata;
using State = ud::Generation::State;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void spit(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

const std::vector<std::string> NAMES = {"a.save", "b.save", "empty.save"};

std::vector<ud::GenerationFile> files_of(const std::string& tag) {
    return {{"a.save", "{\"money\":" + tag + "}\n{\"x\":1}\n"}, {"b.save", "line of " + tag + "\n"}, {"empty.save", ""}};
}

class SaveGenerationTest : public ::testing::Test {
protected:
    fs::path dir;
    gf::LogSink old_sink;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("gf_gen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        ud::set_root_override(dir.string());
        old_sink = gf::set_log_sink([](const std::string&) {});
    }
    void TearDown() override {
        gf::set_log_sink(std::move(old_sink));
        ud::set_root_override("");
        fs::remove_all(dir);
    }
    ud::Generation current() const { return ud::read_generation("V", NAMES); }
    ud::Generation backup() const { return ud::read_generation("V/Backup", NAMES); }
    bool save(const std::string& tag, bool to_backup = true) {
        return ud::write_generation("V", "V/Backup", files_of(tag), 1000 + tag.size(), to_backup);
    }
    static void expect_files(const ud::Generation& g, const std::string& tag) {
        for (const auto& f : files_of(tag)) {
            ASSERT_TRUE(g.files.count(f.name)) << f.name;
            EXPECT_EQ(g.files.at(f.name), f.contents) << f.name;
        }
    }
};

TEST_F(SaveGenerationTest, EachSaveIsTheNextGenerationAndThePreviousOneIsTheBackup) {
    EXPECT_EQ(current().state, State::NONE);
    ASSERT_TRUE(save("1"));
    ud::Generation g = current();
    EXPECT_EQ(g.state, State::WHOLE);
    EXPECT_EQ(g.number, 1u);
    EXPECT_EQ(g.saved_at, 1001);
    expect_files(g, "1");
    EXPECT_EQ(backup().state, State::NONE);  // nothing came before the first save

    ASSERT_TRUE(save("22"));
    EXPECT_EQ(current().number, 2u);
    expect_files(current(), "22");
    ud::Generation b = backup();
    EXPECT_EQ(b.state, State::WHOLE);
    EXPECT_EQ(b.number, 1u);
    expect_files(b, "1");

    ASSERT_TRUE(save("333"));
    EXPECT_EQ(current().number, 3u);
    expect_files(backup(), "22");
    // No temporary file is left behind.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

// Every kind of damage a crash, a full disk or a stray edit can leave is found, and the
// backup, untouched, is whole.
TEST_F(SaveGenerationTest, AnyDamageIsFound) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& v)> damage;
    };
    const std::vector<Case> cases = {
        {"a file emptied", [](const fs::path& v) { spit(v / "a.save", ""); }},
        {"a file filled with NUL bytes", [](const fs::path& v) { spit(v / "a.save", std::string(slurp(v / "a.save").size(), '\0')); }},
        {"a file cut at a line's end", [](const fs::path& v) { auto t = slurp(v / "a.save"); spit(v / "a.save", t.substr(0, t.find('\n') + 1)); }},
        {"a file cut inside a line", [](const fs::path& v) { auto t = slurp(v / "a.save"); spit(v / "a.save", t.substr(0, 5)); }},
        {"one byte flipped", [](const fs::path& v) { auto t = slurp(v / "b.save"); t[3] ^= 0x20; spit(v / "b.save", t); }},
        {"a byte added", [](const fs::path& v) { spit(v / "b.save", slurp(v / "b.save") + "\n"); }},
        {"a file missing", [](const fs::path& v) { fs::remove(v / "b.save"); }},
        {"an empty file given content", [](const fs::path& v) { spit(v / "empty.save", "{}\n"); }},
        {"a file of an older save", [](const fs::path& v) { spit(v / "a.save", slurp(v / "Backup" / "a.save")); }},
        {"the manifest cut", [](const fs::path& v) { auto t = slurp(v / ud::GENERATION_MANIFEST); spit(v / ud::GENERATION_MANIFEST, t.substr(0, t.size() / 2)); }},
        {"the manifest emptied", [](const fs::path& v) { spit(v / ud::GENERATION_MANIFEST, ""); }},
        {"the manifest's number changed", [](const fs::path& v) { auto t = slurp(v / ud::GENERATION_MANIFEST); t.replace(t.find("number 2"), 8, "number x"); spit(v / ud::GENERATION_MANIFEST, t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        ASSERT_TRUE(save("1"));
        ASSERT_TRUE(save("22"));
        c.damage(dir / "V");
        ud::Generation g = current();
        EXPECT_EQ(g.state, State::DAMAGED);
        EXPECT_FALSE(g.damaged.empty());
        ud::Generation b = backup();
        EXPECT_EQ(b.state, State::WHOLE);
        expect_files(b, "1");

        // The next save keeps the whole backup instead of the damaged generation, and is whole.
        ASSERT_TRUE(save("4444"));
        EXPECT_EQ(current().state, State::WHOLE);
        expect_files(current(), "4444");
        EXPECT_EQ(backup().state, State::WHOLE);
        expect_files(backup(), "1");
    }
}

TEST_F(SaveGenerationTest, ASaveWithoutAManifestIsReadAsItIsAndBecomesAWholeBackup) {
    fs::create_directories(dir / "V");
    spit(dir / "V" / "a.save", "old\n");
    ud::Generation g = current();
    EXPECT_EQ(g.state, State::UNMANAGED);
    EXPECT_EQ(g.files.size(), 1u);
    EXPECT_EQ(g.files.at("a.save"), "old\n");

    ASSERT_TRUE(save("1"));
    EXPECT_EQ(current().state, State::WHOLE);
    ud::Generation b = backup();
    EXPECT_EQ(b.state, State::WHOLE);
    EXPECT_EQ(b.files.size(), 1u);
    EXPECT_EQ(b.files.at("a.save"), "old\n");
}

TEST_F(SaveGenerationTest, WithoutKeepingTheCurrentOneTheBackupStays) {
    ASSERT_TRUE(save("1"));
    ASSERT_TRUE(save("22"));
    // The caller found the current generation damaged by its own checks.
    ASSERT_TRUE(save("333", false));
    expect_files(current(), "333");
    expect_files(backup(), "1");
    EXPECT_EQ(current().number, 3u);
}

TEST_F(SaveGenerationTest, AFailedWriteLeavesTheGenerationAsItWas) {
    ASSERT_TRUE(save("1"));
    ASSERT_TRUE(save("22"));
    // Something in the way of a temporary file (a folder cannot be replaced by a file).
    fs::create_directories(dir / "V" / "b.save.tmp");
    EXPECT_FALSE(save("333"));
    EXPECT_EQ(current().state, State::WHOLE);
    expect_files(current(), "22");
    EXPECT_FALSE(fs::exists(dir / "V" / "a.save.tmp"));
    EXPECT_EQ(backup().state, State::WHOLE);
}

TEST_F(SaveGenerationTest, ALinkPlantedBesideTheFilesIsNeverWrittenThrough) {
    ASSERT_TRUE(save("1"));
    const fs::path outside = dir / "outside.txt";
    spit(outside, "keep me");
    fs::create_symlink(outside, dir / "V" / "a.save.tmp");
    fs::create_symlink(outside, dir / "V" / (std::string(ud::GENERATION_MANIFEST) + ".tmp"));
    fs::create_directories(dir / "V" / "Backup");
    fs::create_symlink(outside, dir / "V" / "Backup" / "b.save.tmp");
    ASSERT_TRUE(save("22"));
    EXPECT_EQ(slurp(outside), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir / "V" / "a.save"));
    EXPECT_FALSE(fs::is_symlink(dir / "V" / "Backup" / "b.save"));
    EXPECT_EQ(current().state, State::WHOLE);
    expect_files(current(), "22");
    expect_files(backup(), "1");
}

TEST_F(SaveGenerationTest, NamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"../x.save", "a/b.save", "", "a b.save", ud::GENERATION_MANIFEST}) {
        EXPECT_FALSE(ud::write_generation("V", "V/Backup", {{bad, "x"}}, 1, true)) << bad;
    }
    EXPECT_FALSE(ud::write_generation("V", "V/Backup", {{"a.save", "x"}, {"a.save", "y"}}, 1, true));
    EXPECT_EQ(current().state, State::NONE);
}

}  // namespace
