// After a build, every picture the game builds a path to exists: each species in
// each tint and age, the cards and packs of each set, the gravel and decorations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "state/FishCosts.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "engine/platform/Resources.h"

namespace {

// Checks that picture and sound files the game needs are on disk. Each test takes resource paths
// from the game's path helper, from fixed names or from the item list and passes them to need(),
// which only notes the ones that are absent. TearDown then fails the test once with the collected
// list, so one run shows the gaps together and not just the first. SetUp sets the resource root
// before it loads the catalogue that the species test walks.
struct AssetWalk : ::testing::Test {
    game::FishCosts costs;
    std::vector<std::string> missing;
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        ASSERT_TRUE(costs.load_catalogue_file());
    }
    void need(const std::string& rel) {
        if (!gf::res_exists(rel)) missing.push_back(rel);
    }
    void TearDown() override {
        std::string list;
        // Names at most 20 files, while the count in the message covers the whole list: with 35
        // missing it says 35 and prints the first 20.
        for (size_t i = 0; i < missing.size() && i < 20; ++i) list += "\n  " + missing[i];
        EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing:" << list;
    }
};

TEST_F(AssetWalk, EverySpeciesInEveryTintAndAge) {
    // Pins the catalogue size, because a short or empty list would let the loop below pass with
    // little or nothing checked. The number has to change when species are added.
    ASSERT_EQ(costs.fish_in_file_order().size(), 130u);
    for (const auto& name : costs.fish_in_file_order()) {
        std::vector<std::pair<game::FishColor, int>> tints = {{game::FishColor::COMMON, -1}, {game::FishColor::PAINTED, -1},
                                                  {game::FishColor::GOLD, -1}, {game::FishColor::VOID, -1}};
        // Numbered paintings start at 1, and -1 goes with the four entries that have no number. A
        // species with 2 numbered paintings gets 4 + 2 = 6 entries, and 6 x 3 ages = 18 paths.
        for (int alt = 1; alt <= game::Helpers::get_num_alt_painted_colors(name); ++alt)
            tints.push_back({game::FishColor::PAINTED, alt});
        for (auto [tint, alt] : tints)
            for (int age = 0; age <= 2; ++age) need(game::Helpers::get_fish_texture_path(name, tint, age, false, alt));
    }
    for (auto tint : {game::FishColor::COMMON, game::FishColor::PAINTED, game::FishColor::GOLD})
        need(game::Helpers::get_fish_texture_path("Goldfish", tint, 2, true));
}

TEST_F(AssetWalk, CardsPacksAndCollection) {
    for (const char* kind : {"Freshwater", "River", "Tropical", "Ocean", "Giant", "Gold", "Rainbow"})
        for (int r = 1; r <= 5; ++r)
            need(std::string("Sprites/Card_Background/") + kind + "/Card_Background" + std::to_string(r) + ".png");
    // This series counts from 0, unlike the other numbered ones in this test.
    for (int s = 0; s <= 4; ++s) need("Sprites/Fish_Card_Backgrounds/Card_Background" + std::to_string(s) + ".png");
    for (const char* p : {"Painted_Background", "Gold_Background", "Rainbow_Background"})
        need(std::string("Sprites/Fish_Card_Backgrounds/") + p + ".png");
    for (const char* pack : {"Freshwater Friends", "River Fish", "Tropical Fish", "Ocean Zone", "Giants"}) {
        need(std::string("Sprites/Packs/") + pack + "_Background.png");
        need(std::string("Sprites/Packs/") + pack + "_Front.png");
    }
    need("Sprites/Packs_Background6.png");
    for (int i = 1; i <= 5; ++i) {
        need("Sprites/Rarity_Gems" + std::to_string(i) + ".png");
        need("Sprites/Collection_Backgrounds/Collection_Background" + std::to_string(i) + ".png");
        need("Sprites/Food_Thumbnails/Food_Can" + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 6; ++i) need("Sprites/Food/Food" + std::to_string(i) + ".png");
    for (const char* w : {"Tank", "Salt"})
        for (const char* s : {"Small", "Medium", "Large"})
            need(std::string("Sprites/Tank_Thumbnails/") + w + "_Thumbnail_" + s + ".png");
    for (const char* p : {"Sprites/Icons/Question_Mark.png", "Sprites/Hybrid_Masks/Mask10.png",
                          "Sprites/Logo_Layers/6.png", "Sprites/Logo_Layers/Shiny.png", "Sprites/Logo_Layers/Blue_Fish.png",
                          "Sprites/Logo_Layers/Moon_Fish.png", "Sprites/Logo_Layers/Green_Fish.png",
                          "Sprites/Logo_Layers/Parrot_Fish.png"})
        need(p);
}

TEST_F(AssetWalk, GravelAndDecorationsOfTheItemList) {
    std::ifstream in(GF_ITEMS_JSON);
    ASSERT_TRUE(in) << GF_ITEMS_JSON;
    auto items = nlohmann::json::parse(in);
    // A missing key reads as null, which also counts as empty, so this stops a renamed or empty
    // list from passing unchecked.
    ASSERT_FALSE(items["gravel"].empty());
    for (const auto& g : items["gravel"]) {
        need("Sprites/Backgrounds/" + g.get<std::string>() + ".png");
        need("Sprites/Pebble_Thumbnails/" + g.get<std::string>() + ".png");
    }
    for (const auto& d : items["decorations"]) need("Sprites/Decorations/" + d.get<std::string>() + ".png");
}

TEST_F(AssetWalk, EverySoundOfTheGeneratorIsThere) {
    for (const char* s : {"Sounds/song_1.wav", "Sounds/song_2.wav", "Sounds/song_3.wav"}) need(s);
}

}  // namespace
