// Damaged saves over a real game of four tanks: every file of the save emptied, filled with
// NUL bytes, cut at every record boundary and inside lines, a byte flipped, a field made
// unreadable; with the manifest, with a manifest made to match the damage (so the checks of
// the content decide), and without one (a save of older games). After each, a start finds
// the whole game and tells of the damage, an autosave and a second start find it again, and
// the damaged save never becomes the backup. Where no whole save exists, the start reads what
// it can and tells so.
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "state/MoneyLedger.h"
#include "app/Main.h"
#include "interface/popups/CustomPopup.h"
#include "interface/popups/Popups.h"
#include "interface/shop/UpgradeElem.h"
#include "state/SaveLoadHandler.h"
#include "state/SaveRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveGeneration.h"
#include "test_save_fixture.h"

namespace fs = std::filesystem;
using game::Fish;
using game::FishColor;
using game::Money;
using game::SaveLoadHandler;

namespace {

constexpr const char* kReplaced = "The save was damaged and has been replaced by the one from ";
constexpr const char* kManifest = "generation.manifest";

// What the player would call their game.
struct Game {
    Money money = 0;
    std::array<int, SaveLoadHandler::NUM_TANKS> fish{};
    std::array<bool, SaveLoadHandler::NUM_TANKS> bought{};
    bool goldie = false;       // the golden Goldfish named "Goldie", in tank 0
    bool collection = false;   // the golden Goldfish raised, the Betta seen
    bool operator==(const Game&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Game& g) {
    out << "$" << g.money << " fish";
    for (int n : g.fish) out << " " << n;
    out << " bought";
    for (bool b : g.bought) out << " " << b;
    return out << (g.goldie ? " Goldie" : " no Goldie") << (g.collection ? " collection" : " no collection");
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

// How the manifest is treated after the damage.
enum class Manifest {
    KEPT,     // as the game wrote it: the damage does not match it
    MATCHED,  // rewritten to match the damaged file: the content checks alone find it
    REMOVED,  // gone, as in the saves of older games
};

struct Damage {
    std::string what;
    std::string file;
    std::function<std::string(const std::string&)> change;
    Manifest manifest;
};

class SaveDamageTest : public save_test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        old_sink = gf::set_log_sink([](const std::string&) {});
        make_the_game();
    }
    void TearDown() override {
        gf::set_log_sink(std::move(old_sink));
        DataFolderTest::TearDown();
    }

    // Money, three tanks bought, fish in each, Goldie and the collection; saved twice, so
    // that the backup is a whole save of the same game.
    void make_the_game() {
        Fish* goldie = add("Goldfish", FishColor::GOLD);
        goldie->set_nickname("Goldie");
        for (int i = 0; i < 5; ++i) add("Neon Tetra");
        stats->unlock_fish_and_check_novelty("Goldfish", FishColor::GOLD);
        stats->new_fish_seen("Betta");
        globals->ledger().set_money(Money(100'000'000), false);
        const int fish_in[] = {0, 4, 3, 2};
        for (gf::Node* n : tree->nodes_in_group("Upgrade_Shop_Elems")) {
            auto* elem = dynamic_cast<game::UpgradeElem*>(n);
            if (!elem || elem->tank_id < 1 || elem->tank_id > 3) continue;
            elem->purchase();
            step();
            ASSERT_EQ(tank->tank_id(), elem->tank_id);
            for (int i = 0; i < fish_in[elem->tank_id]; ++i) add(elem->tank_id >= 3 ? "Clownfish" : "Zebra Danio");
        }
        tank->change_tank(0);
        step();
        globals->ledger().set_money(Money(1'000'000), false);
        SaveLoadHandler::instance()->save_game();
        SaveLoadHandler::instance()->save_game();
        the_game = now();
        ASSERT_EQ(the_game.fish, (std::array<int, 6>{6, 4, 3, 2, 0, 0}));
        ASSERT_TRUE(the_game.goldie && the_game.collection);
        fs::copy(dir / "V7", dir / "pristine", fs::copy_options::recursive);
    }

    // Quits without saving and starts the game again on the same folder.
    void start() {
        tree.reset();
        tree = std::make_unique<gf::SceneTree>();
        game::build_game_scene(*tree);
        globals = game::Globals::instance();
        tank = game::Tank::instance();
        stats = game::PlayerStats::instance();
        step();
    }

    Game now() const {
        Game g;
        auto* slh = SaveLoadHandler::instance();
        g.money = globals->ledger().money;
        for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) {
            g.bought[size_t(id)] = slh->tank_exists(id);
            if (id == tank->tank_id()) {
                g.fish[size_t(id)] = tank->num_tank_fishes();
                continue;
            }
            for (const std::string& line : slh->tank_lines(id))
                g.fish[size_t(id)] += SaveLoadHandler::record_folder(game::SaveRecord::parse(line)) == "Fish";
        }
        for (const auto& c : tank->fishes()->children())
            if (auto* f = dynamic_cast<Fish*>(c.get()); f && f->nickname() == "Goldie" && f->color() == FishColor::GOLD)
                g.goldie = true;
        g.collection = stats->is_fish_unlocked("Goldfish", FishColor::GOLD) && stats->is_fish_seen("Betta");
        return g;
    }

    // The notice the start showed, or "".
    static std::string notice() {
        game::CustomPopup* p = game::Popups::generic_popup();
        if (!p || !p->is_screen_open() || p->shown_lines().empty()) return "";
        return p->shown_lines().front();
    }

    void lay_pristine() {
        fs::remove_all(dir / "V7");
        fs::copy(dir / "pristine", dir / "V7", fs::copy_options::recursive);
    }

    // Applies the damage to the save folder; false when it changes nothing.
    bool apply(const Damage& d) {
        const fs::path p = dir / "V7" / d.file;
        const std::string before = slurp(p), after = d.change(before);
        if (after == before) return false;
        spit(p, after);
        if (d.manifest == Manifest::REMOVED) fs::remove(dir / "V7" / kManifest);
        if (d.manifest == Manifest::MATCHED) {
            std::istringstream in(slurp(dir / "V7" / kManifest));
            std::string out, line;
            while (std::getline(in, line)) {
                if (line.rfind("file " + d.file + " ", 0) == 0)
                    line = "file " + d.file + " " + std::to_string(after.size()) + " " + gf::userdata::content_checksum(after);
                out += line + "\n";
            }
            spit(dir / "V7" / kManifest, out);
        }
        return true;
    }

    Game the_game;
    gf::LogSink old_sink;
};

// Every damage of one file of the save, with the manifest kept, matched or removed.
std::vector<Damage> damages(const fs::path& save, const std::string& file) {
    std::vector<std::string> files;
    if (file != kManifest) files.push_back(file);
    std::vector<Damage> out;
    auto each = [&](const std::string& what, const std::string& file, auto change, const std::vector<Manifest>& ms) {
        for (Manifest m : ms) out.push_back({what, file, change, m});
    };
    const std::vector<Manifest> kAll = {Manifest::KEPT, Manifest::MATCHED, Manifest::REMOVED};
    const std::vector<Manifest> kKept = {Manifest::KEPT}, kNotMatched = {Manifest::KEPT, Manifest::REMOVED};
    uint64_t lcg = 12345;
    auto next = [&](uint64_t below) {
        lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
        return (lcg >> 33) % below;
    };
    for (const std::string& f : files) {
        const std::string text = slurp(save / f);
        const bool globals = f == SaveLoadHandler::GLOBALS_FILE;
        // Emptied: a tank emptied under a matching manifest is a tank that was never bought.
        each("emptied", f, [](const std::string&) { return std::string(); },
             globals ? kAll : kNotMatched);
        each("NUL-filled", f, [](const std::string& s) { return std::string(s.size(), '\0'); }, kAll);
        // Cut at every record boundary: a tank cut there without the manifest is only fewer fish.
        std::vector<size_t> ends;
        for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', nl + 1)) ends.push_back(nl + 1);
        for (size_t k = 0; k + 1 < ends.size(); ++k)
            each("cut after record " + std::to_string(k + 1), f, [n = ends[k]](const std::string& s) { return s.substr(0, n); },
                 globals ? kAll : kKept);
        // Cut inside lines, at lengths spread over the file (about 200 over the whole save).
        for (int i = 0; i < 40; ++i) {
            size_t n = size_t(next(text.size()));
            if (n == 0 || text[n - 1] == '\n') continue;
            each("cut at " + std::to_string(n), f, [n](const std::string& s) { return s.substr(0, n); }, kAll);
        }
        // One byte flipped (about 100 places over the whole save): the manifest finds it.
        for (int i = 0; i < 20; ++i) {
            size_t at = size_t(next(text.size()));
            each("byte " + std::to_string(at) + " flipped", f,
                 [at](std::string s) {
                     s[at] = char(s[at] ^ 0x20);
                     return s;
                 },
                 kKept);
        }
    }
    // The manifest itself emptied, cut, or a byte of it flipped.
    if (file == kManifest) {
        const std::string text = slurp(save / kManifest);
        out.push_back({"emptied", kManifest, [](const std::string&) { return std::string(); }, Manifest::KEPT});
        out.push_back({"cut", kManifest, [](const std::string& s) { return s.substr(0, s.size() / 2); }, Manifest::KEPT});
        for (int i = 0; i < 10; ++i) {
            size_t at = size_t(next(text.size()));
            out.push_back({"byte " + std::to_string(at) + " flipped", kManifest,
                           [at](std::string s) {
                               s[at] = char(s[at] ^ 0x20);
                               return s;
                           },
                           Manifest::KEPT});
        }
    }
    // One field of each kind made unreadable: a number out of range or of the wrong type, a
    // name that is not a plain one, a tint of the collection.
    struct Field {
        const char* file;
        const char* record;  // a text its line holds
        const char* key;
        nlohmann::ordered_json value;
    };
    const Field fields[] = {
        {SaveLoadHandler::GLOBALS_FILE, "/root/Globals\"", "money", "lots"},
        {SaveLoadHandler::GLOBALS_FILE, "/root/Globals\"", "current_time", 1e300},
        {SaveLoadHandler::GLOBALS_FILE, "/root/Globals\"", "mercy_timer", -5},
        {SaveLoadHandler::GLOBALS_FILE, "/root/PlayerStats\"", "Goldfish", nlohmann::ordered_json::array({-1, "x"})},
        {SaveLoadHandler::GLOBALS_FILE, "Upgrade_Elem2\"", "progress_level", "high"},
        {SaveLoadHandler::GLOBALS_FILE, "/root/Globals\"", "sell_all_warning_flag", "no"},
        {SaveLoadHandler::GLOBALS_FILE, "Lights/Cosmetic_Elem\"", "unlocked", 1},
        {"tank_1_objects.save", "Objects/Tank", "pebbles", "../../etc/passwd"},
        {"tank_1_objects.save", "Objects/Tank", "max_num_fishes", "sixty"},
        {"tank_0_objects.save", "Goldie", "level", 99},
        {"tank_0_objects.save", "Goldie", "xp", "old"},
        {"tank_0_objects.save", "Goldie", "color", 12},
        {"tank_0_objects.save", "Goldie", "current_time", -9.3e18},
        {"tank_0_objects.save", "Goldie", "locked", "yes"},
        {"tank_0_objects.save", "Goldie", "nickname", 7},
        {"tank_1_objects.save", "Objects/Tank", "lamp_rainbow", nullptr},
    };
    for (const Field& fd : fields) {
        if (fd.file != file) continue;
        auto change = [fd](const std::string& s) {
            std::string out;
            for (const std::string& line : SaveLoadHandler::file_str_to_list_str(s)) {
                if (line.find(fd.record) == std::string::npos) {
                    out += line + "\n";
                    continue;
                }
                auto r = game::SaveRecord::parse(line);
                r[fd.key] = fd.value;
                out += game::SaveRecord::text(r) + "\n";
            }
            return out;
        };
        each(std::string(fd.key) + " unreadable", fd.file, change, kAll);
    }
    return out;
}

// One test for each file of the save, so that they run side by side.
class SaveDamageOfFileTest : public SaveDamageTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SaveDamageOfFileTest, EveryDamageBringsBackTheWholeGame) {
    const std::vector<Damage> cases = damages(dir / "pristine", GetParam());
    int tried = 0;
    for (const Damage& d : cases) {
        const std::string label = d.file + " " + d.what + " (manifest " +
                                  (d.manifest == Manifest::KEPT ? "kept" : d.manifest == Manifest::MATCHED ? "matched" : "removed") + ")";
        lay_pristine();
        if (!apply(d)) continue;
        ++tried;
        start();
        EXPECT_EQ(now(), the_game) << label;
        // A flipped byte of the manifest may leave it a whole manifest of the same files.
        if (d.file != kManifest) {
            EXPECT_EQ(notice().rfind(kReplaced, 0), 0u) << label << ": " << notice();
        }
        // The autosave, then a second start: the whole game, and nothing to tell.
        SaveLoadHandler::instance()->save_game();
        start();
        EXPECT_EQ(now(), the_game) << label << ", after the autosave";
        EXPECT_EQ(notice(), "") << label << ", after the autosave";
        // The damaged save did not become the backup: the backup is a whole save of the game.
        std::vector<std::string> names{SaveLoadHandler::GLOBALS_FILE};
        for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) names.push_back(SaveLoadHandler::tank_file_name(id));
        const gf::userdata::Generation backup = gf::userdata::read_generation(SaveLoadHandler::BACKUP_DIR, names);
        EXPECT_TRUE(backup.whole()) << label;
        EXPECT_EQ(SaveLoadHandler::instance()->content_problem(backup, nullptr), std::nullopt) << label;
        for (const auto& [name, text] : backup.files)
            if (name != SaveLoadHandler::GLOBALS_FILE) EXPECT_EQ(text, slurp(dir / "pristine" / name)) << label << " " << name;
        if (HasFailure()) break;
    }
    EXPECT_GT(tried, 10);
    std::cout << tried << " damaged saves of " << GetParam() << " tried\n";
}

INSTANTIATE_TEST_SUITE_P(Files, SaveDamageOfFileTest,
                         ::testing::Values("globals.save", "tank_0_objects.save", "tank_1_objects.save",
                                           "tank_2_objects.save", "tank_3_objects.save", "generation.manifest"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n = i.param.substr(0, i.param.find('.'));
                             return n;
                         });

// The same damage in the save and its backup: no whole save exists, so what can be read is
// read, as before generations, and the player is told.
TEST_F(SaveDamageTest, WithoutAWholeSaveWhatCanBeReadIsLoaded) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> damage;
        std::function<void(Game&)> expected;
    };
    const Case cases[] = {
        {"tank 1 NUL-filled",
         [](const fs::path& f) { spit(f / "tank_1_objects.save", std::string(slurp(f / "tank_1_objects.save").size(), '\0')); },
         [](Game& g) {
             g.fish[1] = 0;
             g.bought[1] = false;
         }},
        {"tank 2 cut inside its last line",
         [](const fs::path& f) {
             std::string s = slurp(f / "tank_2_objects.save");
             spit(f / "tank_2_objects.save", s.substr(0, s.size() - 10));
         },
         [](Game& g) { g.fish[2] -= 1; }},
        {"globals cut after the Globals record",
         [](const fs::path& f) {
             std::string s = slurp(f / "globals.save");
             spit(f / "globals.save", s.substr(0, s.find('\n') + 1) + "{\"cut");
         },
         [](Game& g) { g.collection = false; }},
    };
    for (const Case& c : cases) {
        lay_pristine();
        c.damage(dir / "V7");
        c.damage(dir / "V7" / "Backup");
        start();
        Game expected = the_game;
        c.expected(expected);
        EXPECT_EQ(now(), expected) << c.what;
        EXPECT_EQ(notice(), game::Popups::SAVE_READ_IN_PART_NOTICE) << c.what;
    }
}

// A bought tank whose file is missing comes from the backup, with the rest of that save.
TEST_F(SaveDamageTest, ABoughtTankWhoseFileIsMissingComesFromTheBackup) {
    for (bool manifest : {true, false}) {
        lay_pristine();
        fs::remove(dir / "V7" / "tank_2_objects.save");
        if (!manifest) fs::remove(dir / "V7" / kManifest);
        start();
        EXPECT_EQ(now(), the_game) << manifest;
        EXPECT_EQ(notice().rfind(kReplaced, 0), 0u) << manifest;
    }
}

}  // namespace
