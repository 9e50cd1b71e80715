// Saving and loading: the records, the files and their backups, the copies of the tanks not
// on show, the offline growth and income, damaged and hostile files, and failed writes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include "state/MoneyLedger.h"
#include "app/Main.h"
#include "interface/popups/CustomPopup.h"
#include "interface/popups/Popups.h"
#include "interface/popups/SavedAtLine.h"
#include "interface/shop/CosmeticElem.h"
#include "interface/shop/UpgradeElem.h"
#include "state/SaveLoadHandler.h"
#include "state/SaveRecord.h"
#include "engine/core/Log.h"
#include "engine/text/Translation.h"
#include "test_save_fixture.h"

namespace fs = std::filesystem;
using game::Fish;
using game::Globals;
using game::MoneyLedger;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::Money;
using game::SaveLoadHandler;
using Record = nlohmann::ordered_json;

namespace {

constexpr int64_t kDay = 86400;

// The game scene on a data folder of its own, which it can be started again on.
class SaveTest : public save_test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        slh = SaveLoadHandler::instance();
        ASSERT_NE(slh, nullptr);
    }
    // Ends the run without a save (as a kill would) and starts the game again on the same
    // folder, `later` seconds on.
    void restart(int64_t later = 0) {
        tree.reset();
        gf::fake_clock()->advance(double(later));
        tree = std::make_unique<gf::SceneTree>();
        game::build_game_scene(*tree);
        globals = Globals::instance();
        tank = game::Tank::instance();
        stats = game::PlayerStats::instance();
        slh = SaveLoadHandler::instance();
        step();
    }
    Fish* adult(const std::string& species) {
        Fish* f = add(species);
        f->set_xp(1'000'000);
        step();
        return f;
    }

public:
    fs::path file(const std::string& rel) const { return dir / rel; }
    std::string read(const std::string& rel) const {
        std::ifstream in(file(rel), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories(file(rel).parent_path());
        std::ofstream(file(rel), std::ios::binary) << text;
    }
    static std::vector<std::string> keys(const Record& r) {
        std::vector<std::string> k;
        for (auto it = r.begin(); it != r.end(); ++it) k.push_back(it.key());
        return k;
    }

protected:
    SaveLoadHandler* slh = nullptr;
};

TEST_F(SaveTest, RecordsHoldTheirKeysInOrderWithIntegersAsIntegers) {
    Fish* f = adult("Goldfish");
    stats->new_fish_seen("Betta");
    tank->set_lamp_color({1, 0.5f, 0, 1});
    struct Case {
        const char* what;
        Record rec;
        std::vector<std::string> keys;
        std::vector<std::string> integers;
    };
    const Case cases[] = {
        {"Globals", globals->save(),
         {"filename", "parent", "path", "money", "small_order_changes", "passive_income", "current_time",
          "mercy_timer", "rainbow_mercy_timer", "sell_all_warning_flag"},
         {"money", "current_time", "mercy_timer", "rainbow_mercy_timer"}},
        {"Tank", tank->save(),
         {"filename", "parent", "path", "pebbles", "lamp_color", "lamp_energy", "lamp_rainbow", "water_type",
          "max_num_fishes"},
         {"water_type", "max_num_fishes"}},
        {"Fish", f->save(),
         {"filename", "parent", "xp", "nickname", "level", "birth_time", "passive_income", "current_time", "color",
          "fish_set", "rarity", "locked", "alt_painted_color"},
         {"xp", "level", "birth_time", "current_time", "color", "fish_set", "rarity", "alt_painted_color"}},
        {"PlayerStats", stats->save(), {"filename", "parent", "path", "food_level", "Betta", "Goldfish"}, {"food_level"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys(c.rec), c.keys) << c.what;
        for (const std::string& k : c.integers) EXPECT_TRUE(c.rec[k].is_number_integer()) << c.what << " " << k;
    }
    EXPECT_EQ(cases[0].rec["path"], "/root/Globals");
    EXPECT_EQ(cases[1].rec["lamp_color"], "ffff8000");
    EXPECT_EQ(cases[1].rec["filename"], "res://Objects/Tank.prefab");
    EXPECT_EQ(cases[2].rec["filename"], "res://Fish/Goldfish.prefab");
    EXPECT_EQ(cases[3].rec["Betta"], Record::array({-1}));
    EXPECT_EQ(cases[3].rec["Goldfish"], Record::array({-1, 0}));
}

TEST_F(SaveTest, ANewGameHasTheEarlyGoldAndANewTank) {
    EXPECT_GE(globals->odds().mercy_timer(), 993);
    EXPECT_LE(globals->odds().mercy_timer(), 995);
    EXPECT_EQ(globals->odds().rainbow_mercy_timer, 0);
    EXPECT_EQ(globals->ledger().money, 5000);
    EXPECT_EQ(tank->max_num_fishes(), 60);
    EXPECT_EQ(tank->pebbles(), "Ocean Floor");
    EXPECT_EQ(tank->lamp_color(), (gf::Color{1, 1, 1, 1}));
    EXPECT_FALSE(fs::exists(file("V7")));  // nothing is written before the first save
}

TEST_F(SaveTest, EveryPersistentObjectIsWrittenAndComesBack) {
    for (int i = 0; i < 3; ++i) add("Neon Tetra");
    adult("Goldfish")->set_nickname("Goldie");
    globals->ledger().set_money(Money(123456), false);
    globals->odds().set_mercy_timer(17);
    globals->sell_all_warning_flag = false;
    tank->set_pebbles("Mossy Rocks");
    slh->save_game();
    std::string globals_file = read("V7/globals.save");
    EXPECT_NE(globals_file.find("\"path\":\"/root/Globals\""), std::string::npos);
    EXPECT_NE(globals_file.find("\"path\":\"/root/PlayerStats\""), std::string::npos);
    EXPECT_EQ(SaveLoadHandler::file_str_to_list_str(read("V7/tank_0_objects.save")).size(), 5u);

    restart();
    EXPECT_EQ(globals->ledger().money, 123456);
    EXPECT_EQ(globals->odds().mercy_timer(), 17);
    EXPECT_FALSE(globals->sell_all_warning_flag);
    EXPECT_EQ(tank->pebbles(), "Mossy Rocks");
    EXPECT_EQ(tank->num_tank_fishes(), 4);
    EXPECT_TRUE(stats->is_fish_unlocked("Goldfish"));
    auto* goldie = dynamic_cast<Fish*>(tank->fishes()->get_node("Goldfish"));
    ASSERT_NE(goldie, nullptr);
    EXPECT_EQ(goldie->nickname(), "Goldie");
}

TEST_F(SaveTest, BabiesGrowWhileAwayAndAdultsEarnUpToAWeek) {
    add("Goldfish");
    Fish* earner = adult("Neon Tetra");
    double rate = earner->passive_income;
    ASSERT_GT(rate, 0);
    slh->save_game();
    Money before = globals->ledger().money;
    restart(3 * kDay);
    EXPECT_NEAR(double(globals->ledger().money), double(before) + std::trunc(3 * kDay * rate), 1.0);
    tick();
    step();
    auto levels = tank->get("fish_levels")->get<std::vector<int>>();
    EXPECT_EQ(levels, (std::vector<int>{2, 2}));
}

TEST_F(SaveTest, OfflineIncomeIsCutToAWeekAndNeedsAnEarner) {
    struct Case {
        int64_t away;
        double rate;
        Money paid;
        bool week;
        int effects;
    };
    const Case cases[] = {
        {10 * kDay, 2.0, 1209600, true, 1},
        {kDay, 0.0, 0, false, 0},
        {-kDay, 5.0, 0, false, 0},  // a clock set back pays nothing
        {100, 0.3, 30, false, 1},
    };
    for (const Case& c : cases) {
        globals->ledger().money = 0;
        int effects = 0, notices = 0;
        bool week = false;
        globals->ledger().money_changed.connect(nullptr, "t", [&](double) { ++effects; });
        globals->ledger().offline_income_paid.connect(nullptr, "t", [&](game::Money, bool w) { ++notices, week = w; });
        globals->add_offline_passive_money(gf::wall_clock().unix_time() - c.away, c.rate);
        EXPECT_EQ(globals->ledger().money, c.paid) << c.away;
        EXPECT_EQ(effects, c.effects) << c.away;
        EXPECT_EQ(notices, c.effects) << c.away;
        EXPECT_EQ(week, c.week) << c.away;
        globals->ledger().money_changed.disconnect(nullptr, "t");
        globals->ledger().offline_income_paid.disconnect(nullptr, "t");
    }
    EXPECT_EQ(MoneyLedger::offline_income_text(1209600), "While you were gone, your fish earned $12,096.00!");
}

// Two saves, so that the backup is the first; then the damage to one file, then a start:
// the whole first save comes back (never a mix of both), and the player is told once.
TEST_F(SaveTest, ADamagedOrMissingFileBringsBackTheWholePreviousSave) {
    struct Case {
        const char* what;
        std::function<void(SaveTest&)> damage;
    };
    const Case cases[] = {
        {"globals deleted", [](SaveTest& t) { fs::remove(t.file("V7/globals.save")); }},
        {"globals line cut",
         [](SaveTest& t) {
             std::string s = t.read("V7/globals.save");
             t.write("V7/globals.save", s.substr(0, 30) + "\n" + s);
         }},
        {"tank second line cut",
         [](SaveTest& t) {
             auto lines = SaveLoadHandler::file_str_to_list_str(t.read("V7/tank_0_objects.save"));
             t.write("V7/tank_0_objects.save", lines[0] + "\n" + lines[1].substr(0, lines[1].size() / 2) + "\n");
         }},
        {"tank deleted", [](SaveTest& t) { fs::remove(t.file("V7/tank_0_objects.save")); }},
    };
    for (const Case& c : cases) {
        globals->clear_fish();
        step();
        add("Goldfish");
        add("Goldfish");
        globals->ledger().set_money(Money(1000), false);
        slh->save_game();
        const int64_t first_saved = gf::wall_clock().unix_time();
        restart(100);
        add("Goldfish");
        globals->ledger().set_money(Money(2000), false);
        slh->save_game();
        c.damage(*this);
        restart();
        EXPECT_EQ(globals->ledger().money, 1000) << c.what;
        EXPECT_EQ(tank->num_tank_fishes(), 2) << c.what;
        auto* popup = game::Popups::generic_popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->is_screen_open()) << c.what;
        EXPECT_EQ(popup->shown_lines().front(),
                  "The save was damaged and has been replaced by the one from " +
                      game::SavedAtLine::local_time_text(first_saved) + ".")
            << c.what;
        popup->hide_popup();
    }
}

TEST_F(SaveTest, ADamagedGlobalsFileWithoutBackupKeepsTheRecordsBeforeTheDamage) {
    globals->ledger().set_money(Money(777), false);
    stats->new_fish_seen("Betta");
    slh->save_globals();
    auto lines = SaveLoadHandler::file_str_to_list_str(read("V7/globals.save"));
    ASSERT_GE(lines.size(), 2u);
    write("V7/globals.save", lines[0] + "\n{\"cut\n" + lines[1] + "\n");
    fs::remove(file("V7/Backup/globals.save"));
    restart();
    EXPECT_EQ(globals->ledger().money, 777);
    EXPECT_FALSE(stats->is_fish_seen("Betta"));
}

TEST_F(SaveTest, WrongOrHostileFieldsAreSkippedAndTheRestLoads) {
    write("V7/globals.save",
          R"({"filename":"res://Singletons/Globals.prefab","parent":"/root","path":"/root/Globals","money":"lots","small_order_changes":0.5,"passive_income":0,"current_time":1700000000,"mercy_timer":-5,"rainbow_mercy_timer":12,"sell_all_warning_flag":"no"})"
          "\n"
          R"({"filename":"res://Singletons/PlayerStats.prefab","parent":"/root","path":"/root/PlayerStats","food_level":0,"Betta":[-1,2,"x",9],"../Evil":[-1],"Morray Eel":[-1]})"
          "\n"
          R"({"filename":"x","parent":"/root","path":"/root/Nowhere"})"
          "\n");
    write("V7/tank_0_objects.save",
          R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank","pebbles":"../../../etc/passwd","lamp_color":"ff00ff00","lamp_energy":1e300,"lamp_rainbow":false,"water_type":7,"max_num_fishes":"sixty"})"
          "\n"
          R"({"filename":"res://Fish/../../Evil.prefab","parent":"/root/Main/Tank/Fishes","xp":1,"level":1})"
          "\n"
          R"({"filename":"res://Fish/Goldfish.prefab","parent":"/root/Main/UI_Layer","xp":"old","nickname":7,"level":99,"birth_time":1,"passive_income":0,"current_time":1700000000,"color":12,"fish_set":0,"rarity":0,"locked":true,"fish_name":"../../x","tank_id":3})"
          "\n");
    restart();
    EXPECT_EQ(globals->ledger().money, 5000);
    EXPECT_EQ(globals->ledger().small_order_changes, 0.5);
    EXPECT_EQ(globals->odds().mercy_timer(), 0);
    EXPECT_EQ(globals->odds().rainbow_mercy_timer, 12);
    EXPECT_TRUE(stats->is_fish_seen("Betta"));
    EXPECT_TRUE(stats->is_fish_unlocked("Betta", FishColor::GOLD));
    EXPECT_TRUE(stats->is_fish_seen("Moray Eel"));
    EXPECT_FALSE(stats->is_fish_seen("../Evil"));
    EXPECT_EQ(tank->pebbles(), "Ocean Floor");
    EXPECT_EQ(tank->lamp_color(), (gf::Color{0, 1, 0, 1}));
    EXPECT_EQ(tank->water_type, WaterType::FRESHWATER);
    EXPECT_EQ(tank->max_num_fishes(), 60);
    ASSERT_EQ(tank->num_tank_fishes(), 1);  // the Goldfish, put into the tank's own container
    auto* f = dynamic_cast<Fish*>(tank->fishes()->child(0));
    EXPECT_EQ(f->level(), Fish::BABY);
    EXPECT_EQ(f->color(), FishColor::COMMON);
    EXPECT_TRUE(f->locked());
    EXPECT_EQ(f->fish_name, "Goldfish");
    EXPECT_EQ(tank->tank_id(), 0);
}

TEST_F(SaveTest, TheWriterSkipsWhatCannotBeSavedAndFishOnTheirWayOut) {
    auto* bare = tank->make_child<gf::Node>("Bare");
    bare->add_to_group("Persistent_Tank_Objects");
    auto* unsaved = tank->make_child<gf::Node>("Unsaved");
    unsaved->set_scene_file_path("Objects/Unsaved");
    unsaved->add_to_group("Persistent_Tank_Objects");
    add("Goldfish");
    add("Neon Tetra")->queue_free();
    add("Betta")->set_sold(true);
    std::vector<std::string> log;
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    slh->save_tank();
    gf::set_log_sink(std::move(old));
    // In scene order: the fish container comes before the nodes added to the tank here.
    EXPECT_EQ(log, (std::vector<std::string>{"fish queued for deletion, skipped", "fish queued for deletion, skipped",
                                             "persistent node 'Bare' is not an instanced scene, skipped",
                                             "persistent node 'Unsaved' is missing a save() function, skipped"}));
    auto lines = SaveLoadHandler::file_str_to_list_str(read("V7/tank_0_objects.save"));
    ASSERT_EQ(lines.size(), 2u);  // the tank and the goldfish
    EXPECT_EQ(slh->tank_lines(0), lines);
}

// A save that fails leaves the generation in the save folder as it was; the backup may by
// then hold a copy of it (it is kept first), never anything newer. The game goes on and a
// restart loads the last whole save.
TEST_F(SaveTest, AFailedWriteLeavesTheSaveAsItWas) {
    globals->ledger().set_money(Money(1000), false);
    slh->save_game();
    globals->ledger().set_money(Money(2000), false);
    slh->save_game();
    const std::string file_before = read("V7/globals.save"), manifest_before = read("V7/generation.manifest");
    // The temporary file's place is taken, so the new file cannot be written.
    fs::create_directories(file("V7/globals.save.tmp"));
    std::vector<std::string> failed;
    slh->write_failed.connect(nullptr, "t", [&](const std::string& rel) { failed.push_back(rel); });
    globals->ledger().set_money(Money(3000), false);
    slh->save_game();
    EXPECT_EQ(failed, (std::vector<std::string>{"V7"}));  // once for the whole save
    EXPECT_EQ(read("V7/globals.save"), file_before);
    EXPECT_EQ(read("V7/generation.manifest"), manifest_before);
    EXPECT_EQ(read("V7/Backup/globals.save"), file_before);
    step();  // the game goes on
    restart();
    EXPECT_EQ(globals->ledger().money, 2000);
    EXPECT_FALSE(game::Popups::generic_popup()->is_screen_open());
}

TEST_F(SaveTest, TanksNotOnShowLiveInMemory) {
    const std::string tank_rec =
        R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank","pebbles":"Ocean Floor","lamp_color":"ffffffff","lamp_energy":1.0,"lamp_rainbow":false,"water_type":1,"max_num_fishes":3})";
    auto fish_rec = [](double income) {
        return R"({"filename":"res://Fish/Goldfish.prefab","parent":"/root/Main/Tank/Fishes","xp":0,"nickname":"","level":2,"birth_time":1,"passive_income":)" +
               std::to_string(income) + R"(,"current_time":1700000000,"color":0,"fish_set":0,"rarity":0,"locked":false})";
    };
    write("V7/tank_4_objects.save", tank_rec + "\n" + fish_rec(1.5) + "\n" + fish_rec(2.5) + "\nnot json\n");
    write("V7/tank_2_objects.save", tank_rec + "\n" + fish_rec(1.0) + "\n" + fish_rec(1.0));  // no last line feed
    slh->load_all_tanks_into_memory();
    globals->update_background_passive_income();
    EXPECT_DOUBLE_EQ(globals->ledger().background_passive_income, 4.0 + 1.0);
    EXPECT_TRUE(slh->other_tank_exists());
    EXPECT_EQ(slh->get_next_extant_tank(), 2);
    EXPECT_FALSE(slh->is_tank_full(4));
    EXPECT_FALSE(slh->is_tank_full(2));
    EXPECT_FALSE(slh->is_tank_full(1));  // does not exist
    Fish* moved = add("Neon Tetra");
    slh->swap_fish(moved, 4);
    EXPECT_TRUE(slh->is_tank_full(4));
    step();
    EXPECT_EQ(tank->num_tank_fishes(), 0);
    slh->save_game();
    auto lines = SaveLoadHandler::file_str_to_list_str(read("V7/tank_4_objects.save"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines.back().find("Neon Tetra"), std::string::npos);
    EXPECT_EQ(SaveLoadHandler::file_str_to_list_str("a\nb"), (std::vector<std::string>{"a"}));
    // A change of tank builds the tank from its copy; the damaged line is left out.
    tank->change_tank(4);
    EXPECT_EQ(tank->num_tank_fishes(), 3);
    EXPECT_EQ(tank->water_type, WaterType::SALTWATER);
    EXPECT_EQ(tank->max_num_fishes(), 3);
}

// Every save writes the game-wide file and all six tanks as one generation: a tank never
// bought is an empty file, one changed behind the game's back is written again, a move is
// saved at once.
TEST_F(SaveTest, EverySaveWritesEveryTankAsOneGeneration) {
    const std::string whole =
        R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank","max_num_fishes":60})"
        "\n";
    slh->save_game();
    fs::remove(file("V7/generation.manifest"));  // tank 2 joins it as in a save of older games
    write("V7/tank_2_objects.save", whole);
    restart();
    slh->save_game();
    EXPECT_EQ(read("V7/tank_2_objects.save"), whole);
    for (int id : {1, 3, 4, 5}) EXPECT_EQ(read("V7/" + SaveLoadHandler::tank_file_name(id)), "") << id;
    EXPECT_TRUE(fs::exists(file("V7/generation.manifest")));
    write("V7/tank_2_objects.save", "{}\n");
    slh->save_game();
    EXPECT_EQ(read("V7/tank_2_objects.save"), whole);
    // A fish moved there is on the disk at once, and no longer in tank 0.
    slh->swap_fish(add("Goldfish"), 2);
    auto lines = SaveLoadHandler::file_str_to_list_str(read("V7/tank_2_objects.save"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Goldfish"), std::string::npos);
    EXPECT_EQ(SaveLoadHandler::file_str_to_list_str(read("V7/tank_0_objects.save")).size(), 1u);
}

TEST_F(SaveTest, TheAutosaveSavesTheGame) {
    add("Goldfish");
    step(int(61 / aquarium_test::kFrame));
    EXPECT_TRUE(fs::exists(file("V7/globals.save")));
    EXPECT_EQ(SaveLoadHandler::file_str_to_list_str(read("V7/tank_0_objects.save")).size(), 2u);
}

// Closing the window 50 s after the autosave keeps what the player did in those 50 s, and the
// time away counts from the close.
TEST_F(SaveTest, ClosingTheWindowSavesWhatWasDoneSinceTheAutosave) {
    Fish* earner = adult("Neon Tetra");
    step(int(61 / aquarium_test::kFrame));  // past the autosave
    ASSERT_TRUE(fs::exists(file("V7/globals.save")));
    step(int(50 / aquarium_test::kFrame));
    add("Goldfish");
    stats->new_fish_seen("Betta");
    globals->ledger().set_money(Money(777777), false);
    step();
    const double rate = earner->passive_income;
    const Money left_with = globals->ledger().money;
    tree->close_requested.emit();
    EXPECT_TRUE(tree->quit_requested());
    restart(kDay);
    EXPECT_EQ(tank->num_tank_fishes(), 2);
    EXPECT_TRUE(stats->is_fish_seen("Betta"));
    EXPECT_NEAR(double(globals->ledger().money), double(left_with) + std::trunc(kDay * rate), 1.0);
}

}  // namespace

namespace {

TEST_F(SaveTest, AResetStartsOverAndDeletesTheSaves) {
    adult("Goldfish");
    globals->ledger().set_money(Money(99999), false);
    globals->odds().rainbow_mercy_timer = 42;
    globals->ledger().small_order_changes = 0.5;
    slh->save_game();
    slh->save_game();
    write("V7/tank_3_objects.save",
          R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank","max_num_fishes":60})"
          "\n");
    slh->load_all_tanks_into_memory();
    tank->set_max_num_fishes(100);
    auto items = tree->nodes_in_group("unlockable");
    ASSERT_FALSE(items.empty());
    for (gf::Node* n : items) dynamic_cast<game::CosmeticElem*>(n)->set_unlocked(true);
    globals->reset();
    EXPECT_EQ(globals->ledger().money, 99999);  // the money comes at the end of the frame
    step();
    EXPECT_EQ(globals->ledger().money, 5000);
    EXPECT_EQ(globals->ledger().small_order_changes, 0.0);
    EXPECT_EQ(globals->odds().rainbow_mercy_timer, 42);
    EXPECT_GE(globals->odds().mercy_timer(), 993);
    EXPECT_LE(globals->odds().mercy_timer(), 995);
    EXPECT_EQ(tank->num_tank_fishes(), 0);
    EXPECT_EQ(tank->max_num_fishes(), 60);
    EXPECT_FALSE(stats->is_fish_seen("Goldfish"));
    for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) EXPECT_FALSE(slh->tank_exists(id)) << id;
    EXPECT_EQ(globals->ledger().background_passive_income, 0.0);
    for (const char* f : {"V7/globals.save", "V7/tank_0_objects.save", "V7/tank_3_objects.save",
                          "V7/Backup/globals.save", "V7/Backup/tank_0_objects.save"})
        EXPECT_FALSE(fs::exists(file(f))) << f;
    EXPECT_TRUE(fs::is_directory(file("V7/Backup")));
    for (gf::Node* n : items) {
        auto* item = dynamic_cast<game::CosmeticElem*>(n);
        bool first = item->display_name() == "Bright White" || item->display_name() == "Ocean Floor";
        EXPECT_EQ(item->unlocked(), first) << item->display_name();
    }
}

}  // namespace

namespace {

// How many fish named `name` the game holds, in the tank on show and in the other tanks' copies.
int fish_named(const std::string& name) {
    int n = 0;
    auto* tank = game::Tank::instance();
    for (const auto& c : tank->fishes()->children())
        if (auto* f = dynamic_cast<Fish*>(c.get()); f && !f->is_being_removed() && f->nickname() == name) ++n;
    for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) {
        if (id == tank->tank_id()) continue;
        for (const std::string& line : SaveLoadHandler::instance()->tank_lines(id)) {
            const Record r = game::SaveRecord::parse(line);
            const std::string* nick = game::SaveRecord::string_at(r, "nickname");
            n += nick && *nick == name;
        }
    }
    return n;
}

// A change of tank writes the game-wide file and every tank together: after a move and a
// change of tank the moved fish is in one tank, after a sale and a change of tank she is gone
// and paid for, whatever the start that follows without another save.
TEST_F(SaveTest, AChangeOfTankSavesTheWholeGame) {
    tank->change_tank(1);  // tank 1 exists from now on
    tank->change_tank(0);
    Fish* goldie = adult("Goldfish");
    goldie->set_nickname("Goldie");
    slh->save_game();
    slh->swap_fish(goldie, 1);
    step();
    tank->change_tank(1);
    ASSERT_EQ(fish_named("Goldie"), 1);
    restart();
    EXPECT_EQ(fish_named("Goldie"), 1);
    EXPECT_EQ(SaveLoadHandler::file_str_to_list_str(read("V7/tank_1_objects.save")).size(), 2u);  // the tank and Goldie

    tank->change_tank(1);
    ASSERT_EQ(tank->num_tank_fishes(), 1);
    globals->ledger().set_money(Money(1000), false);
    auto* her = dynamic_cast<Fish*>(tank->fishes()->child(0));
    her->sell();
    const Money paid = globals->ledger().money;
    ASSERT_GT(paid, 1000);
    tank->change_tank(0);
    restart();
    EXPECT_EQ(fish_named("Goldie"), 0);
    EXPECT_EQ(globals->ledger().money, paid);
}

// Buying a tank saves the game with the tank bought, its water and its size, and the money paid.
TEST_F(SaveTest, BuyingATankSavesItWithItsWaterAndSize) {
    globals->ledger().set_money(Money(100'000'000), false);
    for (gf::Node* n : tree->nodes_in_group("Upgrade_Shop_Elems"))
        if (auto* elem = dynamic_cast<game::UpgradeElem*>(n); elem && elem->tank_id == 3) elem->purchase();
    ASSERT_EQ(tank->tank_id(), 3);
    const Money paid = globals->ledger().money;
    ASSERT_LT(paid, 100'000'000);
    restart();
    EXPECT_EQ(globals->ledger().money, paid);
    ASSERT_TRUE(slh->tank_exists(3));
    tank->change_tank(3);
    EXPECT_EQ(tank->water_type, WaterType::SALTWATER);
    EXPECT_EQ(tank->max_num_fishes(), 60);
}

// Loaded values are held to what the game can make: a nickname as long as a typed one at
// most (cut between characters), times far outside the clock's range neither grow a fish nor
// pay an offline income.
TEST_F(SaveTest, LoadedNicknamesAndTimesAreHeldToWhatTheGameMakes) {
    const std::string tank_rec =
        R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank","max_num_fishes":60})";
    auto fish = [](const std::string& nickname, const std::string& time) {
        return R"({"filename":"res://Fish/Goldfish.prefab","parent":"/root/Main/Tank/Fishes","xp":5,"nickname":)" +
               game::SaveRecord::text(Record(nickname)) + R"(,"level":1,"birth_time":1,"passive_income":0,"current_time":)" + time +
               R"(,"color":0,"fish_set":0,"rarity":0,"locked":false})";
    };
    std::string japanese;
    for (int i = 0; i < 40; ++i) japanese += "金";  // three bytes each
    write("V7/tank_0_objects.save", tank_rec + "\n" + fish(std::string(100000, 'a'), "1700000000") + "\n" +
                                        fish(japanese, "-9.3e18") + "\n" + fish("Goldie", "9.3e18") + "\n" +
                                        fish("Bubbles", "1e300") + "\n");
    write("V7/globals.save",
          R"({"filename":"res://Singletons/Globals.prefab","parent":"/root","path":"/root/Globals","money":100,"passive_income":5,"current_time":-9.3e18})"
          "\n");
    restart();
    EXPECT_EQ(globals->ledger().money, 100);  // no offline income from a time out of range
    ASSERT_EQ(tank->num_tank_fishes(), 4);
    std::vector<std::string> names;
    std::vector<int64_t> xp;
    for (const auto& c : tank->fishes()->children()) {
        auto* f = dynamic_cast<Fish*>(c.get());
        names.push_back(f->nickname());
        xp.push_back(f->xp());
    }
    EXPECT_EQ(names, (std::vector<std::string>{std::string(32, 'a'), japanese.substr(0, 32 * 3), "Goldie", "Bubbles"}));
    EXPECT_EQ(xp, (std::vector<int64_t>{5, 5, 5, 5}));
    // Cut by characters, never inside one.
    Fish* typed = add("Goldfish");
    typed->set_nickname("ab" + japanese);
    EXPECT_EQ(typed->nickname(), "ab" + japanese.substr(0, 30 * 3));
}

// The notice of a damaged save names the time of the save loaded instead, in the player's
// language, and follows a change of language while it shows.
TEST_F(SaveTest, TheNoticeOfADamagedSaveFollowsTheLanguage) {
    slh->save_game();
    const int64_t saved = gf::wall_clock().unix_time();
    restart(600);
    slh->save_game();
    fs::remove(file("V7/tank_0_objects.save"));
    restart();
    auto* popup = game::Popups::generic_popup();
    ASSERT_TRUE(popup->is_screen_open());
    const std::string when = game::SavedAtLine::local_time_text(saved);
    EXPECT_EQ(popup->shown_lines(),
              std::vector<std::string>{"The save was damaged and has been replaced by the one from " + when + "."});
    gf::TranslationServer::get().set_locale("de_DE");
    step();
    EXPECT_EQ(popup->shown_lines(),
              std::vector<std::string>{"Der Spielstand war beschädigt und wurde durch den vom " + when + " ersetzt."});
    gf::TranslationServer::get().set_locale("en");
    // The time in the player's local time: the clock two hours ahead of UTC.
    gf::fake_clock()->set_unix_time(86400.0 * 365);
    gf::fake_clock()->set_utc_offset(2 * 3600);
    EXPECT_EQ(game::SavedAtLine::local_time_text(86400 * 365 + 3600 * 23 + 60 * 5), "1971-01-02 01:05");
}

}  // namespace
