// A game killed in the middle of saving: a child process saves in a loop and is killed at
// random moments; after every kill the files on the disk are whole and the game loads.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include "state/MoneyLedger.h"
#include "state/SaveLoadHandler.h"
#include "test_save_fixture.h"

namespace fs = std::filesystem;
using game::SaveLoadHandler;

namespace {

class SaveCrashTest : public save_test::DataFolderTest {
protected:
    // Every record line of the file parses and the file ends with its line feed.
    bool whole(const fs::path& p) const {
        if (!fs::exists(p)) return true;
        std::ifstream in(p, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        if (text.empty() || text.back() != '\n') return false;
        for (const std::string& line : SaveLoadHandler::file_str_to_list_str(text))
            if (!nlohmann::json::accept(line)) return false;
        return true;
    }
};

TEST_F(SaveCrashTest, EveryKillLeavesAWholeGame) {
    constexpr int kFish = 40;
    for (int i = 0; i < kFish; ++i) add("Neon Tetra");
    SaveLoadHandler::instance()->save_game();
    gf::rng().seed(99);
    int kills = 0;
    for (int round = 0; round < 220; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves as fast as it can, with money that changes every time.
            for (game::Money m = 1000;; ++m) {
                globals->ledger().money = m;
                SaveLoadHandler::instance()->save_game();
            }
        }
        ::usleep(static_cast<useconds_t>(gf::rng().below(20000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
        for (const char* f : {"V7/globals.save", "V7/tank_0_objects.save", "V7/Backup/globals.save",
                              "V7/Backup/tank_0_objects.save"})
            ASSERT_TRUE(whole(dir / f)) << f << " after kill " << kills;
    }
    EXPECT_GE(kills, 200);
    // The last of them loads as a whole game.
    tree.reset();
    tree = std::make_unique<gf::SceneTree>();
    game::build_game_scene(*tree);
    step();
    EXPECT_EQ(game::Tank::instance()->num_tank_fishes(), kFish);
    EXPECT_GE(game::Globals::instance()->ledger().money, 1000);
}

}  // namespace
