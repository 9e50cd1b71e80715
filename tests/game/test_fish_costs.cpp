// The fish catalogue: reading it, the shipped rows, pack prices and the two samplers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <set>

#include "world/FishPrefabs.h"
#include "world/Fish.h"
#include "state/FishCosts.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"

using game::FishCosts;
using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::Helpers;
using game::Rarity;

namespace {

TEST(FishCostsPrices, PackPricesAndPricePerFish) {
    FishCosts fc;
    // Amounts are in cents, so 1'000 is shown as $10.00. They need 64 bits: the fourth pack, at
    // 5'000'000'000, is already beyond a 32-bit integer.
    const int64_t pack[] = {1'000, 100'000, 20'000'000, 5'000'000'000, 1'500'000'000'000};
    // A quarter of the pack price in each set, as in 1'000 / 4 = 250.
    const int64_t per_fish[] = {250, 25'000, 5'000'000, 1'250'000'000, 375'000'000'000};
    const char* shown[] = {"$10.00", "$1,000.00", "$200,000.00", "$50,000,000.00", "$15,000,000,000.00"};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(FishCosts::PackCosts[s], pack[s]);
        EXPECT_EQ(fc.get_cost(static_cast<PackSet>(s)), per_fish[s]);
        // The language is passed in, so the expected text does not hang on the locale another test
        // may have left set.
        EXPECT_EQ(Helpers::money_to_string_in(FishCosts::PackCosts[s], true, "en"), shown[s]);
    }
    // Each price is the one before times 100, 200, 250 and 300.
    const int64_t step[] = {100, 200, 250, 300};
    for (int s = 1; s < 5; ++s) EXPECT_EQ(FishCosts::PackCosts[s], FishCosts::PackCosts[s - 1] * step[s - 1]);
}

TEST(FishCostsReading, QuotingLineEndsAndExtraColumns) {
    FishCosts fc;
    // The pieces join into one text of a header and five rows. It mixes both kinds of line end,
    // doubles quotes inside a quoted name and puts a line break inside another, which must not
    // split the row in two.
    fc.load_catalogue(
        "Name,Lifetime,Set,Rarity\r\n"
        "\"Fish, With Comma\",1.5,0,1\r\n"
        "\"Say \"\"Hi\"\" Fish\",0.0833,0,0\n"
        "Plain,24,3,4,ignored,columns\n"
        "\"Two\nLines\",2,1,0\n"
        "Last,336,4,4");  // no final line end
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(fc.fish_in_file_order().size(), 5u);
    EXPECT_EQ(fc.fish_in_file_order()[0], "Fish, With Comma");
    EXPECT_EQ(fc.fish_in_file_order()[1], "Say \"Hi\" Fish");
    EXPECT_EQ(fc.fish_in_file_order()[3], "Two\nLines");
    EXPECT_DOUBLE_EQ(fc.get_lifetime("Fish, With Comma"), 1.5);
    EXPECT_EQ(fc.get_rarity("Fish, With Comma"), Rarity::RARE);
    EXPECT_DOUBLE_EQ(fc.get_lifetime("Say \"Hi\" Fish"), 0.0833);
    EXPECT_EQ(fc.get_fish_set("Plain"), PackSet::OCEAN);
    EXPECT_EQ(fc.get_rarity("Plain"), Rarity::MYTHIC);
    EXPECT_DOUBLE_EQ(fc.get_lifetime("Last"), 336);
    // Only one row has set 0 and rarity 0. The comma fish shares the set but is rare, and the
    // two-line one shares the rarity but is in set 1.
    EXPECT_EQ(fc.get_all_fish_from_set_rarity(PackSet::FRESHWATER_FRIENDS, Rarity::COMMON),
              std::vector<std::string>{"Say \"Hi\" Fish"});
    // A pair with no fish gives an empty list, not an error.
    EXPECT_TRUE(fc.get_all_fish_from_set_rarity(PackSet::TROPICAL, Rarity::EPIC).empty());
}

TEST(FishCostsReading, RowsWhoseSetOrRarityNamesNoneAreSkipped) {
    FishCosts fc;
    // The first line is dropped as the header whatever it says. B and E lie one above the highest
    // set and rarity and C one below the lowest rarity, while D sits on both upper limits and
    // stays.
    fc.load_catalogue("h\nA,1,0,0\nB,1,5,0\nC,1,0,-1\nD,1,4,4\nE,1,0,5\n");
    EXPECT_EQ(fc.fish_in_file_order(), (std::vector<std::string>{"A", "D"}));
    // A script asking for a set or rarity that does not exist is refused.
    EXPECT_FALSE(fc.call("get_all_fish_from_set_rarity", {9, 0}));
    // A call by name brings plain numbers, so the range has to be checked before they become a
    // set; -1 would otherwise index in front of the price table.
    EXPECT_FALSE(fc.call("get_cost", {-1}));
    EXPECT_EQ(fc.call("get_all_fish_from_set_rarity", {4, 4}), gf::json::array({"D"}));
}

// Every row that is not sound is left out with one line naming the file and its line; the
// rows around it are kept. The prefabs come from the same table, so a refused row is no species.
TEST(FishCostsReading, BadRowsAreRefusedWithFileAndLine) {
    // Each row is paired with a word its log line must contain. The first row is wrong in three
    // columns but is reported for its lifetime, so that column is judged before the set and
    // rarity. A set of 1.5 is refused and not cut down to 1, and the last row repeats the name of
    // the sound row A.
    const struct {
        const char* row;
        const char* why;
    } bad[] = {
        {"Bogus,abc,x,y", "lifetime"},  {"Nan,nan,0,0", "lifetime"},     {"Inf,inf,0,0", "lifetime"},
        {"Huge,1e300,0,0", "lifetime"}, {"Over,1e400,0,0", "lifetime"},  {"Neg,-1,0,0", "lifetime"},
        {"SetNeg,1,-3,0", "set"},       {"SetHalf,1,1.5,0", "set"},      {"SetHuge,1,1e300,0", "set"},
        {"Rare99,1,0,99", "rarity"},    {"RareNan,1,0,nan", "rarity"},   {"Short,1,0", "fields"},
        {",1,0,0", "name"},             {"../up,1,0,0", "name"},         {"A,2,0,0", "twice"},
    };
    std::string text = "Name,Lifetime,Set,Rarity\nA,1,0,0\n";
    for (const auto& b : bad) text += std::string(b.row) + "\n";
    text += "Z,336,4,4\n";
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so the old one is put back before the first
    // ASSERT, which could leave the test early and let later lines be written to a vector that is
    // gone.
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    auto rows = FishCosts::read_catalogue(text, "Data/Test.txt");
    gf::set_log_sink(std::move(old));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "A");
    EXPECT_EQ(rows[1].name, "Z");
    // Exactly one line for each bad row, in file order, which lets the loop below match them by
    // index.
    ASSERT_EQ(log.size(), std::size(bad));
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_NE(log[i].find("Data/Test.txt:" + std::to_string(i + 3) + ":"), std::string::npos) << log[i];
        EXPECT_NE(log[i].find(bad[i].why), std::string::npos) << bad[i].row << ": " << log[i];
    }
    // Quiet when asked, for a second reader of the same file.
    log.clear();
    old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    // The last argument only silences the log; the same two rows come back.
    EXPECT_EQ(FishCosts::read_catalogue(text, "Data/Test.txt", false).size(), 2u);
    gf::set_log_sink(std::move(old));
    EXPECT_TRUE(log.empty());
}

TEST(FishCostsReading, PrefabsComeFromTheSameValidatedRows) {
    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("gf_catalogue_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Data");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(dir / "Data" / "Fish_Data_Updated.txt") << "Name,Lifetime,Set,Rarity\nGoodfin,1,0,0\nBogus,abc,x,y\n";
    const std::string old_root = gf::res_root();
    // The resource root is shared by the whole process, so the old one is kept and put back at the
    // end.
    gf::set_res_root(dir.string());
    std::vector<std::string> log;
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    // Returns the number of species registered: Goodfin counts, and the refused Bogus row does
    // not.
    EXPECT_EQ(game::register_fish_prefabs(), 1);
    gf::set_log_sink(std::move(old));
    EXPECT_TRUE(gf::has_prefab("Fish/Goodfin"));
    EXPECT_FALSE(gf::has_prefab("Fish/Bogus"));
    gf::set_res_root(old_root);
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw, so cleaning up cannot fail
    // the test.
    fs::remove_all(dir, ec);
}

// A tuning value of the wrong type or out of range keeps the species' default, with a line
// naming the file, the species and the value; the species can still be added.
TEST(FishCostsReading, TuningValuesAreCheckedByTypeAndRange) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gf_tuning_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Data");
    std::ofstream(dir / "Data" / "Fish_Data_Updated.txt") << "Name,Lifetime,Set,Rarity\nGoodfin,1,0,0\nFlyer,1,0,0\n";
    // Goodfin has one sound value, friction, among five bad ones: out of range, of the wrong type,
    // or with an unknown name. Flyer has a number where an object of values belongs.
    std::ofstream(dir / "Data" / "Fish_Tuning.json")
        << R"({"Goodfin": {"max_speed": 1e308, "snail": "yes", "friction": 0.7, "accel_speed": -5,
                           "display_length": 3000000000, "bogus": 1},
               "Flyer": 5})";
    const std::string old_root = gf::res_root();
    gf::set_res_root(dir.string());
    std::vector<std::string> log;
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(game::register_fish_prefabs(), 2);
    // Both fish are made while the log is still being captured, so a complaint repeated at this
    // point would break the count of one for each value below.
    auto fish = gf::instantiate_as<game::Fish>("Fish/Goodfin");
    auto flyer = gf::instantiate_as<game::Fish>("Fish/Flyer");
    gf::set_log_sink(std::move(old));
    ASSERT_TRUE(fish && flyer);
    // A plain Fish supplies the expected defaults, so the test keeps working when those are
    // changed.
    game::Fish plain;
    EXPECT_EQ(fish->max_speed, plain.max_speed);
    EXPECT_EQ(fish->accel_speed, plain.accel_speed);
    EXPECT_EQ(fish->display_length, plain.display_length);
    EXPECT_FALSE(fish->snail);
    // The sound value is applied although its neighbours were refused: values are judged one by
    // one, not as a block.
    EXPECT_DOUBLE_EQ(fish->friction, 0.7);
    for (const char* what : {"Goodfin.max_speed", "Goodfin.snail", "Goodfin.accel_speed", "Goodfin.display_length",
                             "Goodfin.bogus", "Flyer"}) {
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [&](const std::string& l) {
                                    return l.find(std::string("Data/Fish_Tuning.json: ") + what) != std::string::npos;
                                }),
                  1)
            << what;
    }
    // A damaged file: one line, every species on its defaults.
    std::ofstream(dir / "Data" / "Fish_Tuning.json") << std::string(100000, '[');
    log.clear();
    old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    // The file now holds 100,000 opening brackets. It has to be refused for its depth, and both
    // species must still be registered without it.
    EXPECT_EQ(game::register_fish_prefabs(), 2);
    gf::set_log_sink(std::move(old));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("nested deeper"), std::string::npos) << log[0];
    gf::set_res_root(old_root);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(FishCostsReading, AnEmptyCatalogueSaysSo) {
    FishCosts fc;
    std::vector<std::string> log;
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    // A header with no rows is not a failure to read, but it must leave one line in the log.
    fc.load_catalogue("Name,Lifetime,Set,Rarity\n");
    gf::set_log_sink(std::move(old));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no species"), std::string::npos) << log[0];
}

TEST(FishCostsReading, RowsInFileOrderPerSetAndRarity) {
    FishCosts fc;
    // B stands between A and C with another rarity, so the common list shows that filtering keeps
    // the order of the file.
    fc.load_catalogue("h\nA,1,0,0\nB,1,0,1\nC,1,0,0\nD,1,1,0\n");
    EXPECT_EQ(fc.get_all_fish_from_set_rarity(PackSet::FRESHWATER_FRIENDS, Rarity::COMMON),
              (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(fc.get_all_fish_from_set_rarity(PackSet::RIVER, Rarity::COMMON), (std::vector<std::string>{"D"}));
}

// The shipped catalogue: the draw may ask any set for any rarity, and the collection grid
// of 26 columns shows one set per row.
TEST(FishCostsCatalogue, ShippedRowsFitTheGame) {
    gf::set_res_root(GF_TEST_RES_DIR);
    FishCosts fc;
    ASSERT_TRUE(fc.load_catalogue_file());
    const auto& order = fc.fish_in_file_order();
    ASSERT_EQ(order.size(), 130u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 130u) << "names must be unique";
    // The counts add up to 26, one full row of the grid, and five sets of 26 make the 130 species
    // checked above.
    const size_t per_rarity[] = {8, 7, 5, 4, 2};
    for (int s = 0; s < 5; ++s)
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(fc.get_all_fish_from_set_rarity(static_cast<PackSet>(s), static_cast<Rarity>(r)).size(),
                      per_rarity[r])
                << "set " << s << " rarity " << r;
    // Set order, then rarity order; lifetimes never fall within a set and rarity.
    for (size_t i = 1; i < order.size(); ++i) {
        auto a = fc.catalogue().fish_data_csv.at(order[i - 1]), b = fc.catalogue().fish_data_csv.at(order[i]);
        // Pairs compare by set first and by rarity only within the same set, so going from (0, 4)
        // to (1, 0) is in order.
        EXPECT_LE(std::make_pair(a.set, a.rarity), std::make_pair(b.set, b.rarity)) << order[i];
        // Lifetimes may drop where a new rarity or set begins, so only neighbours of the same
        // group are compared.
        if (a.set == b.set && a.rarity == b.rarity) {
            EXPECT_LE(a.lifetime, b.lifetime) << order[i];
        }
    }
    EXPECT_DOUBLE_EQ(fc.get_lifetime(order.front()), 0.0833);
    for (const char* named : {"Goldfish", "Viperfish", "Moray Eel"}) EXPECT_TRUE(fc.has_fish(named)) << named;
    // Species with alternative paintings are listed apart from the catalogue; a name spelt
    // differently there would match no fish.
    for (const auto& [name, n] : Helpers::num_alt_painteds()) EXPECT_TRUE(fc.has_fish(name)) << name;
    // The Goldfish lives in fresh water, the Moray Eel in the sea.
    EXPECT_LT(fc.get_fish_set("Goldfish"), 2);
    EXPECT_GE(fc.get_fish_set("Moray Eel"), 2);
}

TEST(FishCostsCatalogue, GrowthTimesOfTheShippedSpecies) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::SceneTree tree;
    // Entering the tree also makes this the shared instance, which has to be in place before the
    // helpers below are asked by name alone.
    auto* fc = tree.root()->add_child(std::make_unique<FishCosts>());  // reads the catalogue on entering
    ASSERT_EQ(FishCosts::instance(), fc);
    ASSERT_EQ(fc->fish_in_file_order().size(), 130u);
    EXPECT_EQ(Helpers::get_fish_time_string("Goldfish"), "5 Minutes");
    EXPECT_EQ(Helpers::get_fish_time_string("Harlequin Rasbora"), "1 Hour");
    EXPECT_EQ(Helpers::get_fish_time_string("Orca"), "14 Days");
}

// A small catalogue with three common, two rare, one epic, two legendary and one mythic fish in
// set 0. "Other" belongs to set 1 and must never turn up in a draw from set 0.
class FishCostsSamplers : public ::testing::Test {
protected:
    void SetUp() override {
        fc.load_catalogue(
            "Name,Lifetime,Set,Rarity\n"
            "C1,1,0,0\nC2,1,0,0\nC3,1,0,0\n"
            "R1,2,0,1\nR2,2,0,1\n"
            "E1,3,0,2\n"
            "L1,4,0,3\nL2,4,0,3\n"
            "M1,5,0,4\n"
            "Other,1,1,0\n");
        // The sampler asks this query about ownership. It reads rainbow_owned at the time of each
        // call, so a test can change the set after SetUp, and it answers yes for the rainbow tint
        // alone.
        fc.set_unlock_query([this](const std::string& name, FishColor color) {
            return color == FishColor::VOID && rainbow_owned.count(name) != 0;
        });
    }
    FishCosts fc;
    std::set<std::string> rainbow_owned;
};

TEST_F(FishCostsSamplers, SingleSpeciesAndEverySpeciesReached) {
    // One candidate leaves nothing to chance, so every draw must give it.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(fc.sample_fish_from_set_rarity(PackSet::FRESHWATER_FRIENDS, Rarity::EPIC), "E1");
    std::map<std::string, int> seen;
    for (int i = 0; i < 600; ++i) ++seen[fc.sample_fish_from_set_rarity(PackSet::FRESHWATER_FRIENDS, Rarity::COMMON)];
    ASSERT_EQ(seen.size(), 3u);
    // The spread around 200 is about 11.5, the square root of 600 * 1/3 * 2/3, so 120 lies some
    // seven spreads below and an even draw will practically never miss it.
    for (auto& [name, n] : seen) EXPECT_GT(n, 120) << name;  // about 200 each
    EXPECT_EQ(fc.sample_fish_from_set_rarity(PackSet::OCEAN, Rarity::COMMON), "");  // nothing to draw from
}

TEST_F(FishCostsSamplers, RainbowFallsToTheLowestRarityStillMissing) {
    rainbow_owned = {"C1", "C3", "R1", "R2", "E1", "L1", "L2", "M1"};
    // C2 is the only rainbow still missing, so every requested rarity, from common to mythic, has
    // to end at it.
    for (int requested = 0; requested <= 4; ++requested) {
        auto [name, rarity] =
            fc.sample_new_rainbow_from_set_rarity(PackSet::FRESHWATER_FRIENDS, static_cast<Rarity>(requested));
        EXPECT_EQ(name, "C2");
        EXPECT_EQ(rarity, Rarity::COMMON);
    }
    // Now only L1 is missing. Common, rare and epic are complete, so a request for rare passes
    // over them and ends at legendary.
    rainbow_owned = {"C1", "C2", "C3", "R1", "R2", "E1", "L2", "M1"};
    auto [name, rarity] = fc.sample_new_rainbow_from_set_rarity(PackSet::FRESHWATER_FRIENDS, Rarity::RARE);
    EXPECT_EQ(name, "L1");  // the rarity may also rise
    EXPECT_EQ(rarity, Rarity::LEGENDARY);
}

TEST_F(FishCostsSamplers, CompleteRainbowSetGivesTheRequestedRarity) {
    rainbow_owned = {"C1", "C2", "C3", "R1", "R2", "E1", "L1", "L2", "M1"};
    // With nothing left to find, the draw falls back to the requested rarity and gives a fish
    // already owned. Either legendary fish may come, so the draw is repeated and both names are
    // accepted.
    for (int i = 0; i < 20; ++i) {
        auto [name, rarity] = fc.sample_new_rainbow_from_set_rarity(PackSet::FRESHWATER_FRIENDS, Rarity::LEGENDARY);
        EXPECT_TRUE(name == "L1" || name == "L2") << name;
        EXPECT_EQ(rarity, Rarity::LEGENDARY);
    }
    // Owning other tints does not count: only rainbow does.
    rainbow_owned.clear();
    // This query claims every tint but rainbow as owned, so no species counts as found. The search
    // then ends at the lowest rarity, common, although mythic was asked for.
    fc.set_unlock_query([](const std::string&, FishColor color) { return color != FishColor::VOID; });
    EXPECT_EQ(fc.sample_new_rainbow_from_set_rarity(PackSet::FRESHWATER_FRIENDS, Rarity::MYTHIC).second, Rarity::COMMON);
}

}  // namespace
