// Saving onto a disk that refuses the writes: a child process changes the game and saves onto
// a full disk or a read-only data folder, and goes on running; afterwards the previous save
// is on the disk as it was and loads.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "state/MoneyLedger.h"
#include "state/SaveLoadHandler.h"
#include "engine/core/Log.h"
#include "test_save_fixture.h"

namespace fs = std::filesystem;
using game::Money;
using game::SaveLoadHandler;

namespace {

// What the child could not do: the disk still took a write, so the trial proves nothing.
constexpr int kDiskStillWritable = 77;

struct FailingDisk {
    const char* name;
    // Runs in the parent before the child starts, and after it ended.
    std::function<void(const fs::path& data)> before, after;
    // Runs in the child before it changes the game; false when the disk could not be broken.
    std::function<bool(const fs::path& data)> break_disk;
};

// The save folders, writable again.
void make_writable(const fs::path& data) {
    for (const char* d : {"V7", "V7/Backup"}) fs::permissions(data / d, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec);
}

// Whether a new file can still be made in the folder.
bool can_create_in(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    fs::remove(probe);
    return true;
}

const FailingDisk kDisks[] = {
    // A full disk: any file grows to a few bytes at most, further writes fail (EFBIG).
    {"FullDisk", [](const fs::path&) {}, [](const fs::path&) {},
     [](const fs::path&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{64, 64};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
     }},
    // A read-only data folder. The superuser writes through the folders' permissions, so a
    // child running as root also gives up its rights for those of "nobody".
    {"ReadOnlyFolder",
     [](const fs::path& data) {
         for (const char* d : {"V7", "V7/Backup"}) fs::permissions(data / d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     },
     make_writable,
     [](const fs::path& data) {
         if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
             return false;
         return !can_create_in(data / "V7") && !can_create_in(data / "V7/Backup");
     }},
};

class SaveFailingDiskTest : public save_test::DataFolderTest, public ::testing::WithParamInterface<FailingDisk> {
protected:
    void TearDown() override {
        if (fs::exists(dir / "V7")) make_writable(dir);
        DataFolderTest::TearDown();
    }
    // Every file below the save folder with its content.
    std::map<std::string, std::string> files_on_disk() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                out[fs::relative(e.path(), dir).string()] = std::string{std::istreambuf_iterator<char>(in), {}};
            }
        return out;
    }
};

TEST_P(SaveFailingDiskTest, TheGameGoesOnAndThePreviousSaveStays) {
    // The previous save: money, five fish in tank 0, a second tank, every file with a backup.
    auto* slh = SaveLoadHandler::instance();
    globals->ledger().set_money(Money(1000), false);
    for (int i = 0; i < 5; ++i) add("Goldfish");
    slh->save_game();
    // Tank 1 as a save without a manifest holds it, read at a start.
    fs::copy_file(dir / "V7" / SaveLoadHandler::tank_file_name(0), dir / "V7" / SaveLoadHandler::tank_file_name(1),
                  fs::copy_options::overwrite_existing);
    fs::remove(dir / "V7" / "generation.manifest");
    slh->load_all_tanks_into_memory();
    slh->save_game();
    slh->save_game();
    const auto before = files_on_disk();
    ASSERT_EQ(before.size(), 16u);  // the manifest and seven files, in the folder and its backup

    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    GetParam().before(dir);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe_fds[0]);
        auto report = [&](const std::string& line) {
            std::string l = line + "\n";
            (void)!::write(pipe_fds[1], l.data(), l.size());
        };
        if (!GetParam().break_disk(dir)) ::_exit(kDiskStillWritable);
        gf::set_log_sink([&](const std::string& l) { report("log " + l); });
        slh->write_failed.connect(nullptr, "trial", [&](const std::string& rel) { report("failed " + rel); });
        // Changes every file: money, a fish more in tank 0, one moved into tank 1.
        globals->ledger().set_money(Money(2000), false);
        add("Neon Tetra");
        slh->swap_fish(add("Neon Tetra"), 1);
        step();
        slh->save_game();
        step(60);
        report(globals->ledger().money >= 2000 && tank->num_tank_fishes() == 6 ? "running" : "changed");
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    GetParam().after(dir);
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by a signal\n" << out;
    if (WEXITSTATUS(status) == kDiskStillWritable) GTEST_SKIP() << "the data folder could not be made to refuse writes";
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;

    // One console line for each failed save (the move saves at once, then the save itself),
    // the game told of each, and it went on.
    const std::string failed = "log Could not keep the backup of " + dir.string() + "/V7\nfailed V7\n";
    EXPECT_EQ(out, "log fish queued for deletion, skipped\n" + failed + failed + "running\n");
    // The files and backups as they were, no temporary file left.
    EXPECT_EQ(files_on_disk(), before);

    // The previous save loads.
    tree.reset();
    tree = std::make_unique<gf::SceneTree>();
    game::build_game_scene(*tree);
    step();
    EXPECT_EQ(game::Globals::instance()->ledger().money, 1000);
    EXPECT_EQ(game::Tank::instance()->num_tank_fishes(), 5);
    EXPECT_EQ(SaveLoadHandler::instance()->tank_lines(1).size(), 6u);  // the tank and its five fish
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveFailingDiskTest, ::testing::ValuesIn(kDisks),
                         [](const ::testing::TestParamInfo<FailingDisk>& i) { return std::string(i.param.name); });

}  // namespace
