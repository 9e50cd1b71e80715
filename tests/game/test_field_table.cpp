// The field tables of the saved kinds: one declaration of a field writes it, binds it for the
// loader and checks what a file holds for it; the tables of the game's kinds keep their records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "interface/shop/ProgressiveElem.h"
#include "world/Decoration.h"
#include "world/Fish.h"
#include "world/Tank.h"
#include "state/FieldTable.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "state/Persistent.h"
#include "state/PlayerStats.h"
#include "state/SaveLoadHandler.h"
#include "state/SaveRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneTree.h"
#include "test_save_fixture.h"

namespace {

using game::FieldCheck;
using game::SavedFields;
using Record = nlohmann::ordered_json;

// A kind of saved object that only this test knows: its one field is declared in its table alone.
class Buoy : public gf::Node, public game::Persistent {
    GF_CLASS(Buoy, gf::Node)
public:
    Buoy() { set_name("Buoy"); }
    static void bind(gf::Binder<Buoy>& b) { fields().bind(b); }
    // The table is a function-local static, built on the first call and shared from then on.
    // bind(), save() and saved_fields() all go through it, so the bound property, the written
    // record and the checks come from one list.
    static const game::FieldTable<Buoy>& fields() {
        using F = game::FieldTable<Buoy>;
        // filename and path have a writer but no member behind them, and OWN keeps them out of the
        // keys the loader sets. depth names its member, so one row serves writing, binding and
        // checking. The order of the rows is the order of the keys in the written text, which the
        // first test compares as one string.
        static const F table({
            F::written("filename", [](const Buoy&) { return Record("res://Test/Buoy.prefab"); }, SavedFields::Load::OWN),
            F::written("path", [](const Buoy& b) { return Record(b.path()); }, SavedFields::Load::OWN),
            F::member("depth", &Buoy::depth, FieldCheck::number(0, 10)),
        });
        return table;
    }
    nlohmann::ordered_json save() override { return fields().write(*this); }
    const SavedFields& saved_fields() const override { return fields(); }
    std::string prefab_path() const override { return "Test/Buoy"; }

    int depth = 3;
};

// A save handler and a buoy on a data folder of their own.
class FieldTableTest : public ::testing::Test {
protected:
    // The folder is emptied and made the data root before the save handler joins the tree, so the
    // handler starts out on this folder. The log sink comes last, which keeps lines from the setup
    // out of log. The buoy hangs directly under the root, hence its path /root/Buoy.
    void SetUp() override {
        // The process number keeps test programs that run side by side out of each other's folder.
        // The remove below clears what an earlier process with the same number may have left.
        dir = std::filesystem::temp_directory_path() / ("gf_field_table_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        gf::userdata::set_root_override(dir.string());
        tree.root()->add_child(std::make_unique<game::SaveLoadHandler>());
        buoy = tree.root()->add_child(std::make_unique<Buoy>());
        old_sink = gf::set_log_sink([this](const std::string& l) { log.push_back(l); });
    }
    // The sink goes back first because its lambda holds this and would write into a destroyed
    // fixture once the test is over. The delete takes an error_code, so a folder that can't be
    // removed doesn't throw out of the teardown.
    void TearDown() override {
        gf::set_log_sink(old_sink);
        gf::userdata::set_root_override("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Loads a globals file holding the one record.
    void load(const Record& r) {
        // ASSERT_TRUE returns from the function it stands in, so load() has to return void. A
        // failed write ends load() but not the test that called it.
        ASSERT_TRUE(gf::userdata::make_dir(game::SaveLoadHandler::BACKUP_DIR));
        ASSERT_TRUE(gf::userdata::write_file(std::string(game::SaveLoadHandler::SAVE_DIR) + "/" +
                                                 game::SaveLoadHandler::GLOBALS_FILE,
                                             game::SaveRecord::text(r) + "\n"));
        // A start reads the save (the file alone, which it reports as damaged), then the globals.
        game::SaveLoadHandler::instance()->load_all_tanks_into_memory();
        // The lines about the damaged save would count as refusals. After this clear, log holds
        // what load_globals() alone reports.
        log.clear();
        game::SaveLoadHandler::instance()->load_globals();
    }
    std::filesystem::path dir;
    gf::SceneTree tree;
    Buoy* buoy = nullptr;
    std::vector<std::string> log;
    gf::LogSink old_sink;
};

TEST_F(FieldTableTest, AFieldOfTheTableIsWrittenLoadedAndChecked) {
    // 4 differs from the default 3, so a writer that ignored the member would be noticed.
    buoy->depth = 4;
    const Record written = buoy->save();
    EXPECT_EQ(game::SaveRecord::text(written), R"({"filename":"res://Test/Buoy.prefab","path":"/root/Buoy","depth":4})");
    EXPECT_TRUE(buoy->has_property("depth"));  // bound by the table, for the loader and scripts

    // stored is JSON text, parsed before it goes into the record, so a case can also hold a value
    // of the wrong type.
    struct Case {
        const char* stored;
        int depth_after;  // from 3
        bool refused;
    };
    // Both ends belong to the range: 10 is taken and 11 refused. 2.5 lies within 0 to 10 and
    // passes the check, then the int member keeps 2 and nothing is logged.
    const Case cases[] = {
        {"7", 7, false},
        {"10", 10, false},
        {"11", 3, true},       // outside the table's range
        {"-1", 3, true},
        {"\"deep\"", 3, true},  // not a number
        {"2.5", 2, false},     // a number, cut by the field's own conversion
    };
    for (const Case& c : cases) {
        // Each case starts from 3 again. Without this the refused 11 would leave the 10 of the
        // case before it, and "unchanged" could not be told from "set".
        buoy->depth = 3;
        log.clear();
        // The copy keeps the filename and path that save() wrote, so the record still points at
        // this buoy, and depth is the one thing that differs between cases.
        Record r = written;
        r["depth"] = Record::parse(c.stored);
        load(r);
        EXPECT_EQ(buoy->depth, c.depth_after) << c.stored;
        EXPECT_EQ(!log.empty(), c.refused) << c.stored;
    }
}

TEST_F(FieldTableTest, KeysOutsideTheTableOrReadByTheLoaderAreNotSet) {
    // The loader has to go by the table and not by what is bound: set("name") would work on any
    // node and rename the buoy. path is a key of the table marked OWN, so it passes without a
    // report, which leaves exactly one line in the log, the one about name.
    Record r = buoy->save();
    r["name"] = "Anchor";  // a property of every node, but no field of a buoy
    r["path"] = "/root/Buoy";
    load(r);
    EXPECT_EQ(buoy->name(), "Buoy");
    // An ASSERT, because log[0] is read next and must exist.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Buoy.name is not a saved field"), std::string::npos) << log[0];
}

// The kinds of the game: the keys of their records in order, and what the loader does with each.
TEST(SavedKindsTest, EachKindListsItsRecordOnce) {
    using L = SavedFields::Load;
    struct Kind {
        const char* name;
        const SavedFields& fields;
        std::vector<std::string> keys;
        std::vector<std::string> set_by_loader;
    };
    // keys is the whole record in order, and set_by_loader is the part of it marked SET. A key
    // missing from the second list is still written: for Fish these are filename, parent, xp,
    // level, current_time and color. A new saved field has to be added here in its place.
    const Kind kinds[] = {
        {"Globals", game::Globals::fields(),
         {"filename", "parent", "path", "money", "small_order_changes", "passive_income", "current_time", "mercy_timer",
          "rainbow_mercy_timer", "sell_all_warning_flag"},
         {"small_order_changes", "mercy_timer", "rainbow_mercy_timer", "sell_all_warning_flag"}},
        {"PlayerStats", game::PlayerStats::fields(), {"filename", "parent", "path", "food_level"}, {}},
        {"Tank", game::Tank::fields(),
         {"filename", "parent", "path", "pebbles", "lamp_color", "lamp_energy", "lamp_rainbow", "water_type", "max_num_fishes"},
         {"pebbles", "lamp_color", "lamp_energy", "lamp_rainbow", "water_type", "max_num_fishes"}},
        {"Fish", game::Fish::fields(),
         {"filename", "parent", "xp", "nickname", "level", "birth_time", "passive_income", "current_time", "color",
          "fish_set", "rarity", "locked", "alt_painted_color"},
         {"nickname", "birth_time", "passive_income", "fish_set", "rarity", "locked", "alt_painted_color"}},
        {"Decoration", game::Decoration::fields(),
         {"filename", "parent", "path", "pos_x", "pos_y", "flipped", "display_name"}, {"display_name"}},
        {"CosmeticElem", game::CosmeticElem::fields(), {"filename", "parent", "path", "unlocked"}, {"unlocked"}},
        {"ProgressiveElem", game::ProgressiveElem::fields(), {"filename", "parent", "path", "progress_level"},
         {"progress_level"}},
    };
    // Both lists are rebuilt from keys() and compared as vectors, so a missing, extra, repeated or
    // moved key fails. is_set_by_loader() must also give the same answer as the load mark of each
    // key.
    for (const Kind& k : kinds) {
        std::vector<std::string> keys, set;
        for (const auto& key : k.fields.keys()) {
            keys.push_back(key.key);
            if (key.load == L::SET) set.push_back(key.key);
            EXPECT_EQ(k.fields.is_set_by_loader(key.key), key.load == L::SET) << k.name << "." << key.key;
        }
        EXPECT_EQ(keys, k.keys) << k.name;
        EXPECT_EQ(set, k.set_by_loader) << k.name;
        EXPECT_FALSE(k.fields.is_set_by_loader("tank_id")) << k.name;  // never taken from a file
    }
}

// What a stored value must be, per kind: a key checked in one kind is not checked in another.
TEST(SavedKindsTest, StoredValuesAreCheckedByTheirKind) {
    struct Case {
        const SavedFields& fields;
        const char* key;
        const char* stored;
        const char* problem;  // "" when the value is taken
    };
    // Several rows sit in pairs on a limit: money takes 9000000000000000 and refuses one more,
    // level takes 4 and refuses 5. Other rows have the wrong type, which gives its own message
    // instead of a range one. For plain names a space is fine and a slash is not.
    const Case cases[] = {
        {game::Globals::fields(), "money", "9000000000000000", ""},
        {game::Globals::fields(), "money", "9000000000000001", "out of range"},
        {game::Globals::fields(), "money", "\"5\"", "not a number"},
        {game::Globals::fields(), "small_order_changes", "-0.5", ""},
        {game::Globals::fields(), "mercy_timer", "-1", "out of range"},
        {game::Fish::fields(), "level", "4", ""},
        {game::Fish::fields(), "level", "5", "out of range"},
        {game::Fish::fields(), "alt_painted_color", "-1", ""},
        {game::Fish::fields(), "passive_income", "1e13", "out of range"},
        {game::Tank::fields(), "pebbles", "\"Ocean Floor\"", ""},
        {game::Tank::fields(), "pebbles", "\"../secret\"", "not a plain name"},
        {game::Tank::fields(), "pebbles", "3", "not a text"},
        {game::Tank::fields(), "water_type", "2", "out of range"},
        {game::Decoration::fields(), "display_name", "\"a/b\"", "not a plain name"},
        {game::Decoration::fields(), "pos_x", "1e7", "out of range"},
        {game::ProgressiveElem::fields(), "progress_level", "6", "out of range"},
        {game::CosmeticElem::fields(), "progress_level", "6", ""},  // no field of a shop item: not set at all
    };
    for (const Case& c : cases) {
        // No problem comes back as an empty optional, which value_or turns into "". A key the kind
        // doesn't have gives the same "", so an empty answer alone doesn't mean that the key would
        // be set.
        auto why = c.fields.impossible_value(c.key, Record::parse(c.stored));
        EXPECT_EQ(why.value_or(""), c.problem) << c.key << " " << c.stored;
    }
}

}  // namespace

namespace {

// The records the game writes, key by key and number by number, as the files have always held them.
class WrittenRecordsTest : public save_test::DataFolderTest {};

TEST_F(WrittenRecordsTest, EveryKindWritesItsRecordAsBefore) {
    // Tint, rarity and set are chosen away from 0, and each appears as 1 in the fish's expected
    // record, so a field left at zero would show.
    add("Goldfish", game::FishColor::PAINTED, game::Rarity::RARE, game::PackSet::RIVER);
    auto made = gf::instantiate_as<game::Decoration>(game::Decoration::PREFAB);
    ASSERT_TRUE(made);
    game::Decoration* deco = tank->decorations()->add_child(std::move(made));
    // These two calls make the species part of the PlayerStats record: the gold Betta gives
    // [-1,2], the Goldfish that was merely seen gives [-1].
    stats->unlock_fish_and_check_novelty("Betta", game::FishColor::GOLD);
    stats->new_fish_seen("Goldfish");
    step();
    // The values are set after the frame, with no further frame before save_game(), so per-frame
    // work can't change them. -3 is written as -3.0 because positions are floating point, while
    // money stays a whole number.
    deco->set_position({12.5, -3});
    deco->set_display_name("Treasure Chest");
    globals->ledger().money = 123456;
    globals->ledger().small_order_changes = 0.25;
    globals->ledger().foreground_passive_income = 1.5;
    globals->odds().rainbow_mercy_timer = 9;
    game::SaveLoadHandler::instance()->save_game();
    // The lines of both files go into one set, so their order doesn't matter and a count of 1
    // below means that the line is present.
    std::set<std::string> lines;
    for (const char* file : {"V7/globals.save", "V7/tank_0_objects.save"}) {
        auto text = gf::userdata::read_file(file);
        ASSERT_TRUE(text) << file;
        for (const std::string& l : game::SaveLoadHandler::file_str_to_list_str(*text)) lines.insert(l);
    }
    // The test doesn't set this timer, so its current value is read and spliced into the expected
    // text.
    const std::string m = std::to_string(globals->odds().mercy_timer());
    const std::string expected[] = {
        R"({"filename":"res://Singletons/Globals.prefab","parent":"/root","path":"/root/Globals","money":123456,"small_order_changes":0.25,"passive_income":1.5,"current_time":1700000000,"mercy_timer":)" +
            m + R"(,"rainbow_mercy_timer":9,"sell_all_warning_flag":true})",
        R"({"filename":"res://Singletons/PlayerStats.prefab","parent":"/root","path":"/root/PlayerStats","food_level":0,"Betta":[-1,2],"Goldfish":[-1]})",
        R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank","pebbles":"Ocean Floor","lamp_color":"ffffffff","lamp_energy":1.0,"lamp_rainbow":false,"water_type":0,"max_num_fishes":60})",
        R"({"filename":"res://Decorations/Decoration.prefab","parent":"/root/Main/Tank/Decorations","path":"/root/Main/Tank/Decorations/Decoration","pos_x":12.5,"pos_y":-3.0,"flipped":false,"display_name":"Treasure Chest"})",
    };
    for (const std::string& e : expected) EXPECT_EQ(lines.count(e), 1u) << e;
    bool fish = false, lamp = false, upgrade = false;
    for (const std::string& l : lines) {
        if (l.rfind(R"({"filename":"res://Fish/Goldfish.prefab")", 0) == 0) {
            fish = true;
            EXPECT_EQ(l, R"({"filename":"res://Fish/Goldfish.prefab","parent":"/root/Main/Tank/Fishes","xp":0,"nickname":"","level":1,"birth_time":1700000000,"passive_income":0.0,"current_time":1700000000,"color":1,"fish_set":1,"rarity":1,"locked":false,"alt_painted_color":-1})");
        }
        // The first matching shop item stands for the rest, since which items exist is not the
        // point here. Its path must follow a text value, and unlocked must be the last key.
        if (l.find(R"("unlocked":)") != std::string::npos && !lamp) {
            lamp = true;
            EXPECT_NE(l.find(R"(","path":")"), std::string::npos) << l;
            EXPECT_EQ(l.rfind(R"({"filename":"res://)", 0), 0u) << l;
            EXPECT_TRUE(l.ends_with(R"(,"unlocked":true})") || l.ends_with(R"(,"unlocked":false})")) << l;
        }
        if (l.find(R"("progress_level":)") != std::string::npos && !upgrade) {
            upgrade = true;
            EXPECT_EQ(l.find("unlocked"), std::string::npos) << l;
        }
    }
    // The checks above run inside conditions, so without this line a save lacking one of these
    // kinds would pass unnoticed.
    EXPECT_TRUE(fish && lamp && upgrade);
}

}  // namespace
