// Platform services: the data folder and its confinement, safe writes, web
// addresses, the replaceable wall clock and the seeded random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

namespace fs = std::filesystem;
namespace ud = gf::userdata;

struct LogCapture {
    std::vector<std::string> lines;
    gf::LogSink old;
    LogCapture() { old = gf::set_log_sink([this](const std::string& l) { lines.push_back(l); }); }
    ~LogCapture() { gf::set_log_sink(std::move(old)); }
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh data folder for each test, given as if by --data-dir.
class DataDirTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // One level below a folder of the test's own, so that what a refused path would have
        // reached beside the data folder is the test's too.
        dir = fs::temp_directory_path() /
              ("gf_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) / "data";
        fs::remove_all(dir.parent_path());
        ud::set_root_override(dir.string());
    }
    void TearDown() override {
        ud::set_root_override("");
        fs::remove_all(dir.parent_path());
    }
};

TEST_F(DataDirTest, PathsStayInsideTheDataFolder) {
    ASSERT_EQ(ud::root(), dir.string());
    EXPECT_TRUE(fs::is_directory(dir));  // made on first use

    const char* good[] = {"V7", "V7/globals.save", "V7/Backup/tank_5_objects.save", "a b.txt", ".hidden", "x..y"};
    for (const char* rel : good) {
        auto p = ud::path(rel);
        ASSERT_TRUE(p) << rel;
        EXPECT_EQ(*p, dir.string() + "/" + rel);
    }
    // What a damaged or edited save might put in a name.
    const char* bad[] = {"", "/etc/passwd", "..", "../x", "V7/../../x", "V7/..", "V7\\..\\x", "C:/x", "c:x",
                         "V7//x", "V7/", "/", ".", "./V7", "V7/./x"};
    for (const char* rel : bad) {
        LogCapture log;
        EXPECT_FALSE(ud::path(rel)) << rel;
        EXPECT_FALSE(ud::exists(rel)) << rel;
        EXPECT_FALSE(ud::write_file(rel, "x")) << rel;
        EXPECT_FALSE(ud::read_file(rel)) << rel;
        EXPECT_FALSE(ud::make_dir(rel)) << rel;
        EXPECT_FALSE(ud::remove(rel)) << rel;
        EXPECT_FALSE(ud::copy(rel, "ok.txt")) << rel;
        EXPECT_FALSE(ud::copy("ok.txt", rel)) << rel;
        EXPECT_EQ(log.lines.size(), 8u) << rel;  // one line for each refusal
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "x"));
    EXPECT_FALSE(fs::exists(dir / "ok.txt"));
}

// Sets an environment variable for the life of the object, then puts the old value back.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(std::string n, const std::string& value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// The registered application's names: its environment variable, then its own per-user folder.
TEST(DataDirRoot, CommandLineBeatsEnvironmentBeatsTheApplicationsFolder) {
    const gf::AppInfo saved_app = gf::app_info();
    gf::AppInfo app;
    app.name = "Tide Pool";
    app.organization = "Shore Works";
    app.env_prefix = "GF_TEST_TIDE";
    gf::set_app_info(app);
    fs::path home = fs::temp_directory_path() / "gf_data_home";
    fs::path env_dir = fs::temp_directory_path() / "gf_data_env";
    fs::path cli_dir = fs::temp_directory_path() / "gf_data_cli";
    fs::remove_all(home);
    {
        ScopedEnv xdg("XDG_DATA_HOME", home.string());
        ud::set_root_override("");
        EXPECT_EQ(ud::root(), (home / "Shore Works" / "Tide Pool").string());
        EXPECT_TRUE(fs::is_directory(home / "Shore Works" / "Tide Pool"));
        {
            ScopedEnv env("GF_TEST_TIDE_DATA_DIR", env_dir.string() + "/");
            ud::set_root_override("");
            EXPECT_EQ(ud::root(), env_dir.string());
            ud::set_root_override(cli_dir.string());
            EXPECT_EQ(ud::root(), cli_dir.string());
            ud::set_root_override("");
            EXPECT_EQ(ud::root(), env_dir.string());
        }
        // Registering the application again takes effect at once.
        app.name = "Rock Pool";
        gf::set_app_info(app);
        EXPECT_EQ(ud::root(), (home / "Shore Works" / "Rock Pool").string());
    }
    gf::set_app_info(saved_app);
    ud::set_root_override("");
    fs::remove_all(home);
    fs::remove_all(env_dir);
    fs::remove_all(cli_dir);
}

TEST_F(DataDirTest, FoldersFilesAndLines) {
    EXPECT_FALSE(ud::exists("V7"));
    EXPECT_TRUE(ud::make_dir("V7/Backup"));
    EXPECT_TRUE(ud::make_dir("V7/Backup"));  // already there is fine
    EXPECT_TRUE(ud::is_dir("V7"));

    // Writing into a folder that does not exist fails; the writer makes folders first.
    LogCapture log;
    EXPECT_FALSE(ud::write_lines("Nowhere/globals.save", {"{}"}));
    EXPECT_EQ(log.lines.size(), 1u);

    ASSERT_TRUE(ud::write_lines("V7/globals.save", {R"({"money":5000})", R"({"path":"/root/Settings"})"}));
    EXPECT_EQ(slurp(dir / "V7/globals.save"), "{\"money\":5000}\n{\"path\":\"/root/Settings\"}\n");
    auto lines = ud::read_lines("V7/globals.save");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[1], R"({"path":"/root/Settings"})");

    // Lines as written by other tools: CRLF, and a last line without its line feed.
    std::ofstream(dir / "V7/edited.save", std::ios::binary) << "a\r\nb\n\nc";
    EXPECT_EQ(*ud::read_lines("V7/edited.save"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(*ud::read_lines("V7/globals.save"), *lines);
    std::ofstream(dir / "V7/empty.save", std::ios::binary) << "";
    EXPECT_TRUE(ud::read_lines("V7/empty.save")->empty());
    EXPECT_FALSE(ud::read_lines("V7/missing.save"));
    EXPECT_FALSE(ud::read_file("V7"));  // a folder is not a file

    // The backup copy replaces an older one.
    ASSERT_TRUE(ud::write_file("V7/Backup/globals.save", "old"));
    ASSERT_TRUE(ud::copy("V7/globals.save", "V7/Backup/globals.save"));
    EXPECT_EQ(*ud::read_file("V7/Backup/globals.save"), *ud::read_file("V7/globals.save"));
    EXPECT_FALSE(ud::copy("V7/missing.save", "V7/Backup/missing.save"));
    EXPECT_FALSE(ud::exists("V7/Backup/missing.save"));

    EXPECT_EQ(ud::list_dir("V7"), (std::vector<std::string>{"Backup", "edited.save", "empty.save", "globals.save"}));

    EXPECT_TRUE(ud::remove("V7/edited.save"));
    EXPECT_FALSE(ud::exists("V7/edited.save"));
    EXPECT_TRUE(ud::remove("V7/edited.save"));  // gone already
    EXPECT_FALSE(ud::remove("V7"));             // not empty: kept
    EXPECT_TRUE(ud::exists("V7/globals.save"));
}

TEST_F(DataDirTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(ud::make_dir("V7"));
    ASSERT_TRUE(ud::write_file("V7/tank_0_objects.save", "first\n"));
    ASSERT_TRUE(ud::write_file("V7/tank_0_objects.save", "second\n"));
    EXPECT_EQ(slurp(dir / "V7/tank_0_objects.save"), "second\n");
    // Nothing is left beside the file after a good write.
    EXPECT_EQ(ud::list_dir("V7"), (std::vector<std::string>{"tank_0_objects.save"}));

    // The new content cannot be written (its temporary file cannot be made): the old one stays.
    fs::create_directory(dir / "V7/tank_0_objects.save.tmp");
    LogCapture log;
    EXPECT_FALSE(ud::write_file("V7/tank_0_objects.save", "third\n"));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(slurp(dir / "V7/tank_0_objects.save"), "second\n");
}

TEST_F(DataDirTest, AWriteWithBackupMovesTheOldVersionOnlyWhenTheNewOneIsWritten) {
    ASSERT_TRUE(ud::make_dir("V7/Backup"));
    // No old file: nothing to back up.
    ASSERT_TRUE(ud::write_file_with_backup("V7/g.save", "V7/Backup/g.save", "one\n"));
    EXPECT_FALSE(fs::exists(dir / "V7/Backup/g.save"));
    ASSERT_TRUE(ud::write_file_with_backup("V7/g.save", "V7/Backup/g.save", "two\n"));
    EXPECT_EQ(slurp(dir / "V7/g.save"), "two\n");
    EXPECT_EQ(slurp(dir / "V7/Backup/g.save"), "one\n");

    struct Case {
        const char* blocked;  // a folder in the way of this temporary file
    };
    for (Case c : {Case{"V7/g.save.tmp"}, Case{"V7/Backup/g.save.tmp"}}) {
        fs::create_directory(dir / c.blocked);
        LogCapture log;
        EXPECT_FALSE(ud::write_file_with_backup("V7/g.save", "V7/Backup/g.save", "three\n")) << c.blocked;
        EXPECT_EQ(log.lines.size(), 1u) << c.blocked;
        EXPECT_EQ(slurp(dir / "V7/g.save"), "two\n") << c.blocked;
        EXPECT_EQ(slurp(dir / "V7/Backup/g.save"), "one\n") << c.blocked;
        EXPECT_FALSE(fs::exists(dir / "V7/g.save.tmp") && !fs::is_directory(dir / "V7/g.save.tmp"));
        fs::remove(dir / c.blocked);
    }
}

TEST(WebAddress, OnlyPlainHttpAndHttpsAreOpened) {
    const char* good[] = {"https://example.org", "http://example.org/", "https://example.org/path?q=1#frag",
                          "HTTPS://Example.org/Invite", "https://chat.example.org/invite/AbC123"};
    const char* bad[] = {"", "example.org", "ftp://example.org", "file:///etc/passwd", "javascript:alert(1)",
                         "https://", "https:///path", "https:// example.org", "https://example.org/a b",
                         "https://example.org/\n", "https://example.org/\x01", "https://example.org/\x7f",
                         "https:\\\\example.org", "mailto:someone@example.org", "-https://example.org",
                         "https://example.org/\"onload", "xdg-open https://example.org"};
    std::vector<std::string> opened;
    gf::set_url_opener([&](const std::string& u) { opened.push_back(u); return true; });
    for (const char* u : good) {
        EXPECT_TRUE(gf::is_safe_web_address(u)) << u;
        EXPECT_TRUE(gf::open_url(u)) << u;
    }
    for (const char* u : bad) {
        LogCapture log;
        EXPECT_FALSE(gf::is_safe_web_address(u)) << u;
        EXPECT_FALSE(gf::open_url(u)) << u;
        EXPECT_EQ(log.lines.size(), 1u) << u;
    }
    gf::set_url_opener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(good), std::end(good)));
    EXPECT_EQ(gf::opened_urls().back(), good[std::size(good) - 1]);
}

TEST(OperatingSystem, NameIsOneOfTheKnownOnes) {
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_EQ(gf::os_name(), "Linux");
    EXPECT_FALSE(gf::is_mobile_os());
#else
    EXPECT_FALSE(gf::os_name().empty());
#endif
}

TEST(WallClock, FakeClockReplacesTheSystemOne) {
    auto fake = std::make_unique<gf::FakeClock>(1700000000.5);  // 22:13:20.5 UTC
    gf::FakeClock* f = fake.get();
    gf::set_wall_clock(std::move(fake));
    ASSERT_EQ(gf::fake_clock(), f);
    EXPECT_EQ(gf::wall_clock().unix_time(), 1700000000);
    auto lt = gf::wall_clock().local_time();
    EXPECT_EQ(lt.hour, 22);
    EXPECT_EQ(lt.minute, 13);
    EXPECT_EQ(lt.second, 20);

    f->advance(0.6);
    EXPECT_EQ(gf::wall_clock().unix_time(), 1700000001);
    // A local zone two hours ahead crosses midnight.
    f->set_utc_offset(2 * 3600);
    EXPECT_EQ(gf::wall_clock().local_time().hour, 0);
    EXPECT_EQ(gf::wall_clock().local_time().minute, 13);
    // Setting the time of day leaves the Unix time alone, and follows it afterwards.
    f->set_local_time(6, 59, 30);
    EXPECT_EQ(gf::wall_clock().unix_time(), 1700000001);
    f->advance(45);
    lt = gf::wall_clock().local_time();
    EXPECT_EQ(lt.hour, 7);
    EXPECT_EQ(lt.minute, 0);
    EXPECT_EQ(lt.second, 15);
    // Before 1970 (a fake clock can go anywhere) still gives a sensible time of day.
    f->set_unix_time(-60);
    f->set_utc_offset(0);
    EXPECT_EQ(gf::wall_clock().local_time().hour, 23);
    EXPECT_EQ(gf::wall_clock().local_time().minute, 59);

    gf::set_wall_clock(nullptr);
    EXPECT_EQ(gf::fake_clock(), nullptr);
    EXPECT_NEAR(double(gf::wall_clock().unix_time()), double(std::time(nullptr)), 2.0);
}

TEST(RandomGenerator, SameSeedSameNumbersEverywhere) {
    gf::Random a(42), b(42), c(43);
    std::vector<uint32_t> va, vb, vc;
    for (int i = 0; i < 100; ++i) {
        va.push_back(a.randi());
        vb.push_back(b.randi());
        vc.push_back(c.randi());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // Fixed values, so a replay with --seed means the same game on any machine and build.
    gf::Random g(1);
    const uint32_t first[] = {g.randi(), g.randi(), g.randi()};
    gf::Random h(1);
    for (uint32_t v : first) EXPECT_EQ(h.randi(), v);
    EXPECT_EQ(first[0], 0x52ddb679u);
    EXPECT_EQ(first[1], 0x021d7259u);
    EXPECT_EQ(first[2], 0x190d1ae4u);

    // Reseeding starts the sequence over.
    a.seed(42);
    EXPECT_EQ(a.randi(), va[0]);
    EXPECT_EQ(a.get_seed(), 42u);
}

TEST(RandomGenerator, RangesAndShuffle) {
    gf::Random r(7);
    double lo = 1, hi = 0;
    std::vector<int> buckets(10, 0);
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double f = r.randf();
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(f, 0.0);
        ASSERT_LE(f, 1.0);
        buckets[std::min(9, int(f * 10))]++;
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    for (int b : buckets) EXPECT_NEAR(b, n / 10, n / 40);  // loose: catches a skewed mapping, not chance

    std::set<int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int64_t v = r.randi_range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.randi_range(5, 5), 5);
    EXPECT_EQ(r.below(1), 0u);
    for (int i = 0; i < 100; ++i) {
        int64_t w = r.randi_range(INT64_MIN, INT64_MAX);  // the full range does not hang or overflow
        (void)w;
        uint32_t b = r.below(3000000000u);
        ASSERT_LT(b, 3000000000u);
    }
    double pitch = r.randf_range(1.2, 1.3);
    EXPECT_GE(pitch, 1.2);
    EXPECT_LE(pitch, 1.3);

    // A shuffle is a permutation, the same for the same seed, and moves things.
    std::vector<int> v(52);
    std::iota(v.begin(), v.end(), 0);
    auto s1 = v, s2 = v;
    gf::Random x(99), y(99);
    x.shuffle(s1);
    y.shuffle(s2);
    EXPECT_EQ(s1, s2);
    EXPECT_NE(s1, v);
    auto sorted = s1;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, v);
    std::vector<int> empty, one{5};
    x.shuffle(empty);
    x.shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(RandomGenerator, PinnedSeedMakesRandomizeRepeatable) {
    gf::Random& r = gf::rng();
    // --seed 5: the game's own randomize() at start then gives the same run every time.
    r.pin_seed(5);
    r.randomize();
    uint32_t a = r.randi();
    r.randomize();
    EXPECT_EQ(r.randi(), a);
    r.pin_seed(std::nullopt);
    r.randomize();
    uint32_t b1 = r.randi();
    r.randomize();
    uint32_t b2 = r.randi();
    EXPECT_NE(b1, b2);  // seeded from the clock and a counter: two calls differ
    gf::set_seed(5);
    EXPECT_EQ(r.randi(), a);
}

}  // namespace
