// The real program started in broken surroundings: each start ends with one clear line and
// the expected exit, or plays on with the expected fallback.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds a scratch folder with differently damaged variants of the resource folder, then launches
// the game through a shell once per table row. The fixture owns the scratch folder, resources()
// makes a variant in it, and the test breaks one thing in each variant before any run starts.
// run_game() collects the exit code and the merged output, and count_of() checks that the expected
// message appears exactly once. The real resources are reached through symbolic links, so a link
// must be removed before anything is written in its place.
struct GameRun {
    int code = -1;
    std::string output;  // standard output and error together
};

// Runs the game headless with `args`, after `env` (NAME=value words), for a few frames.
GameRun run_game(const std::string& env, const std::string& args) {
    // Both strings are pasted in unquoted, so the shell splits them into words and a value with
    // special characters needs its own quotes, as in the garbage language row. A hung game is
    // ended by timeout with status 124, which no row expects.
    const std::string cmd = "env " + env + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 " GF_GAME_EXE
                            " --headless --fixed-delta 0.016666667 --seed 1 --frames 5 " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    // The code stays -1 here, which matches no row, so a failed launch cannot pass.
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // Called only after reading to end of file, so the game is never cut off while still writing;
    // it waits for the shell and returns its status.
    int status = pclose(p);
    // A death by signal is folded into the shell's own form: signal 11 gives 139, which cannot be
    // mistaken for an expected 0 or 1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class BadEnvironments : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("gf_env_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "a_file") << "not a folder\n";
        // A valid configuration that names no font folder, so fontconfig finds no fonts; its cache
        // is also directed into the scratch folder.
        std::ofstream(dir / "empty-fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                                       (dir / "fc-cache").string() + "</cachedir></fontconfig>\n";
    }
    void TearDown() override {
        std::error_code ec;
        // remove_all deletes symbolic links without following them, so the real resources survive.
        // The error code overload keeps a failed cleanup from throwing.
        fs::remove_all(dir, ec);
    }
    // A resource folder like the real one: links to its folders, then `change` applied.
    std::string resources(const std::string& name) {
        const fs::path res = dir / name;
        fs::create_directories(res / "Data");
        for (const auto& e : fs::directory_iterator(GF_TEST_RES_DIR)) {
            if (e.path().filename() == "Data") {
                // Data is copied, not linked, because the test rewrites files in it and a write
                // through a link would change the real ones. copy_file refuses an existing target,
                // so each variant needs a new name.
                for (const auto& d : fs::directory_iterator(e.path())) fs::copy_file(d.path(), res / "Data" / d.path().filename());
            } else {
                fs::create_directory_symlink(e.path(), res / e.path().filename());
            }
        }
        return res.string();
    }
    std::string data() const { return (dir / "data").string(); }
    fs::path dir;
};

TEST_F(BadEnvironments, EachEndsWithItsMessageAndExitOrFallback) {
    const std::string res = resources("res");
    const std::string data_arg = " --data-dir " + data();
    const std::string quit = (dir / "quit.gfs").string();
    std::ofstream(quit) << "wait_frames 2\nquit\n";

    // Resources with one part missing, damaged or of the wrong kind.
    const std::string no_catalogue = resources("res_no_catalogue");
    fs::remove(fs::path(no_catalogue) / "Data" / "Fish_Data_Updated.txt");
    const std::string empty_catalogue = resources("res_empty_catalogue");
    // Truncates the copy to its header line, so the file exists and reads well but holds no rows.
    std::ofstream(fs::path(empty_catalogue) / "Data" / "Fish_Data_Updated.txt", std::ios::trunc) << "Name,Lifetime,Set,Rarity\n";
    const std::string folder_catalogue = resources("res_folder_catalogue");
    fs::remove(fs::path(folder_catalogue) / "Data" / "Fish_Data_Updated.txt");
    // Something with the right name exists but is not a regular file, so a check for mere
    // existence would not be enough.
    fs::create_directory(fs::path(folder_catalogue) / "Data" / "Fish_Data_Updated.txt");
    const std::string no_sounds = resources("res_no_sounds");
    fs::remove(fs::path(no_sounds) / "Sounds");
    const std::string no_translations = resources("res_no_translations");
    fs::remove(fs::path(no_translations) / "translations");
    const std::string bad_translations = resources("res_bad_translations");
    // The link has to go first; otherwise the garbage below would be written through it into the
    // real translations.
    fs::remove(fs::path(bad_translations) / "translations");
    fs::create_directories(fs::path(bad_translations) / "translations");
    for (const auto& e : fs::directory_iterator(fs::path(GF_TEST_RES_DIR) / "translations"))
        std::ofstream(fs::path(bad_translations) / "translations" / e.path().filename()) << "garbage, not a catalogue";
    const std::string pipe_catalogue = resources("res_pipe_catalogue");
    fs::remove(fs::path(pipe_catalogue) / "Data" / "Fish_Data_Updated.txt");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a game that simply opened it would hang until the timeout.
    ASSERT_EQ(mkfifo((fs::path(pipe_catalogue) / "Data" / "Fish_Data_Updated.txt").c_str(), 0644), 0);
    // The coin icon cut inside a short chunk near its start.
    const std::string cut_picture = resources("res_cut_picture");
    // Sprites and UI become real folders filled with links, so that one picture can be replaced
    // while the rest stay intact.
    fs::remove(fs::path(cut_picture) / "Sprites");
    fs::create_directories(fs::path(cut_picture) / "Sprites" / "UI");
    for (const auto& e : fs::directory_iterator(fs::path(GF_TEST_RES_DIR) / "Sprites"))
        if (e.path().filename() != "UI") fs::create_directory_symlink(e.path(), fs::path(cut_picture) / "Sprites" / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(GF_TEST_RES_DIR) / "Sprites" / "UI"))
        fs::create_symlink(e.path(), fs::path(cut_picture) / "Sprites" / "UI" / e.path().filename());
    {
        const fs::path coin = fs::path(cut_picture) / "Sprites" / "UI" / "Icon_Coin.png";
        std::ifstream in(fs::path(GF_TEST_RES_DIR) / "Sprites" / "UI" / "Icon_Coin.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 45u);
        // Removes only the link; writing without this step would cut the real picture.
        fs::remove(coin);
        // A PNG has an 8-byte signature, a 25-byte header chunk and then 8 bytes of length and
        // type for the next chunk, 41 in all, so 45 bytes end 4 bytes after that.
        std::ofstream(coin, std::ios::binary) << bytes.substr(0, 45);
    }
    // A link that points to itself can never be resolved; the system gives up with an error.
    fs::create_directory_symlink(dir / "loop", dir / "loop");
    const std::string bad_tuning = resources("res_bad_tuning");
    // Both braces are left open, so the text fails as JSON before the wrongly typed speed matters.
    std::ofstream(fs::path(bad_tuning) / "Data" / "Fish_Tuning.json", std::ios::trunc) << "{\"Goldfish\": {\"max_speed\": \"fast\"";

    // In these rows code 1 means the game refused to start and 0 that it played on. The message
    // must occur exactly once in the output.
    const struct {
        const char* what;
        std::string env, args;
        int code;
        const char* message;
    } cases[] = {
        {"no resource folder", "", "--res-dir " + (dir / "nope").string() + data_arg, 1, "Resource folder not found"},
        {"resource folder is a file", "", "--res-dir " + (dir / "a_file").string() + data_arg, 1,
         "Resource folder not found"},
        {"resource folder from the environment missing", "GLIMMERFIN_RES_DIR=" + (dir / "nope").string(), data_arg, 1,
         "Resource folder not found"},
        {"data folder is a file", "", "--res-dir " + res + " --data-dir " + (dir / "a_file").string(), 1,
         "Cannot use the data folder"},
        {"data folder below a file", "", "--res-dir " + res + " --data-dir " + (dir / "a_file" / "x").string(), 1,
         "Cannot use the data folder"},
        {"no catalogue", "", "--res-dir " + no_catalogue + data_arg, 0, "Fish catalogue missing"},
        {"empty catalogue", "", "--res-dir " + empty_catalogue + data_arg, 0, "lists no species"},
        {"catalogue is a folder", "", "--res-dir " + folder_catalogue + data_arg, 0, "Fish catalogue missing"},
        {"catalogue is a pipe", "", "--res-dir " + pipe_catalogue + data_arg, 0, "Fish catalogue missing"},
        {"data folder is a link to itself", "", "--res-dir " + res + " --data-dir " + (dir / "loop").string(), 1,
         "Cannot use the data folder"},
        {"cut picture", "", "--res-dir " + cut_picture + data_arg, 0, "Sprites/UI/Icon_Coin.png"},
        {"damaged tuning", "", "--res-dir " + bad_tuning + data_arg, 0, "Fish_Tuning.json is not a JSON object"},
        {"no fonts at all", "FONTCONFIG_FILE=" + (dir / "empty-fonts.conf").string(), "--res-dir " + res + data_arg, 1,
         "Cannot show any text"},
        {"no sounds", "", "--res-dir " + no_sounds + data_arg, 0, "Sound folder not found"},
        {"no translations", "LANG=de_DE.UTF-8 LC_ALL=", "--res-dir " + no_translations + data_arg, 0,
         "Missing translation catalogue: translations/de_DE.mo"},
        {"damaged translations", "LANG=fr_FR.UTF-8 LC_ALL=", "--res-dir " + bad_translations + data_arg, 0,
         "Damaged translation catalogue: translations/fr.mo"},
        {"garbage language", "LANG='@@@\x01zz-garbage.!!' LC_ALL= LC_MESSAGES=", "--res-dir " + res + data_arg, 0,
         "Language from the system: en"},
        {"script is a folder", "", "--res-dir " + res + data_arg + " --script " + dir.string(), 1, "it is a folder"},
        {"script without end", "", "--res-dir " + res + data_arg + " --script /dev/zero", 1, "longer than"},
        {"all well", "", "--res-dir " + res + data_arg + " --script " + quit, 0, "Language from the system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each row with an empty data folder, so nothing saved by one run can influence the
        // next.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const GameRun r = run_game(c.env, c.args);
        EXPECT_EQ(r.code, c.code) << r.output.substr(0, 2000);
        EXPECT_EQ(count_of(r.output, c.message), 1u) << r.output.substr(0, 2000);
        // One clear line, not one per file it would have read.
        EXPECT_LE(count_of(r.output, "\n"), 12u) << r.output.substr(0, 2000);
    }
}

}  // namespace
