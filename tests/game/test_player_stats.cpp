// The collection registry: seen and raised species, its signals, its record and the food level.
#include <vector>
#include <nlohmann/json.hpp>

#include "world/Food.h"
#include "state/FishCosts.h"
#include "test_fish_fixture.h"

using aquarium_test::AquariumTest;
using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;

namespace {

// Listens to the registry's four signals and keeps what they carried, so a test can check both
// what was announced and what stayed silent. The base SetUp runs first because the connections go
// through stats.
class RegistryTest : public AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        // An entry joins the species and the number of its tint: gold is 2, so a gold Betta logs
        // as "Betta:2".
        stats->fish_unlocked_signal.connect(nullptr, "log", [this](const std::string& f, int c) {
            unlocked.push_back(f + ":" + std::to_string(c));
        });
        stats->gold_unlocked.connect(nullptr, "log", [this] { ++golds; });
        stats->rainbow_unlocked.connect(nullptr, "log", [this] { ++rainbows; });
        stats->new_fish_seen_signal.connect(nullptr, "log", [this](const std::string& f) { seen.push_back(f); });
    }
    std::vector<std::string> unlocked, seen;
    int golds = 0, rainbows = 0;
};

// Novelty belongs to the pair of species and tint. The second gold Betta returns false and adds no
// entry to unlocked, yet it still raises gold_unlocked, which is why golds ends at 2.
TEST_F(RegistryTest, NoveltyIsPerSpeciesAndTintWhileGoldAndRainbowAlwaysAnnounce) {
    EXPECT_TRUE(stats->unlock_fish_and_check_novelty("Betta", FishColor::GOLD));
    EXPECT_TRUE(stats->unlock_fish_and_check_novelty("Betta", FishColor::COMMON));
    EXPECT_FALSE(stats->unlock_fish_and_check_novelty("Betta", FishColor::GOLD));
    EXPECT_TRUE(stats->unlock_fish_and_check_novelty("Betta", FishColor::VOID));
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Betta:2", "Betta:0", "Betta:3"}));
    EXPECT_EQ(golds, 2);
    EXPECT_EQ(rainbows, 1);
    // The tints stay in the order they were raised (2, 0, 3), not sorted by number.
    EXPECT_EQ(stats->fish_unlocked["Betta"],
              (std::vector<FishColor>{FishColor::GOLD, FishColor::COMMON, FishColor::VOID}));
    EXPECT_TRUE(stats->is_fish_unlocked("Betta"));
    EXPECT_TRUE(stats->is_fish_unlocked("Betta", FishColor::GOLD));
    EXPECT_FALSE(stats->is_fish_unlocked("Betta", FishColor::PAINTED));
    EXPECT_FALSE(stats->is_fish_unlocked("Goldfish"));
    EXPECT_FALSE(stats->is_fish_seen("Betta"));  // recording does not mark as seen
}

TEST_F(RegistryTest, TheRecordMarksRaisedSpeciesAsSeenAndListsTints) {
    stats->new_fish_seen("Betta");
    stats->unlock_fish_and_check_novelty("Goldfish", FishColor::COMMON);
    stats->unlock_fish_and_check_novelty("Goldfish", FishColor::GOLD);
    // Drops the entry that new_fish_seen just logged, so what follows comes from save() alone.
    seen.clear();
    auto rec = stats->save();
    // Saving has a side effect: Goldfish was raised but not yet seen, so save() marks and
    // announces it. Betta was seen before and is not announced again.
    EXPECT_EQ(seen, (std::vector<std::string>{"Goldfish"}));
    EXPECT_EQ(rec["Betta"], nlohmann::ordered_json::array({-1}));
    // The -1 stands for seen and the raised tints follow as numbers, here common 0 and gold 2.
    EXPECT_EQ(rec["Goldfish"], nlohmann::ordered_json::array({-1, 0, 2}));
    EXPECT_EQ(rec["path"], "/root/PlayerStats");
    EXPECT_EQ(rec["food_level"], 0);
}

TEST_F(RegistryTest, OnlyGrowingUpRecordsAFish) {
    game::Fish* f = add("Goldfish", FishColor::PAINTED);
    step();
    EXPECT_TRUE(unlocked.empty());  // becoming a baby records nothing
    // Growing up records at once, with no further step of the tree; painted is tint 1.
    f->set_xp(300);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Goldfish:1"}));
}

TEST_F(RegistryTest, AllOfASetAndRarityOnceTheLastIsRaised) {
    auto* fc = game::FishCosts::instance();
    const auto& names = fc->get_all_fish_from_set_rarity(PackSet::FRESHWATER_FRIENDS, game::Rarity::COMMON);
    // With two names or more, the loop below raises at least one species and still leaves the last
    // one missing.
    ASSERT_GE(names.size(), 2u);
    for (size_t i = 0; i + 1 < names.size(); ++i) stats->unlock_fish_and_check_novelty(names[i], FishColor::GOLD);
    EXPECT_FALSE(stats->check_if_all_fish_unlocked(PackSet::FRESHWATER_FRIENDS, game::Rarity::COMMON, FishColor::GOLD));
    // The last species in another tint does not complete the gold set.
    stats->unlock_fish_and_check_novelty(names.back(), FishColor::COMMON);
    EXPECT_FALSE(stats->check_if_all_fish_unlocked(PackSet::FRESHWATER_FRIENDS, game::Rarity::COMMON, FishColor::GOLD));
    stats->unlock_fish_and_check_novelty(names.back(), FishColor::GOLD);
    EXPECT_TRUE(stats->check_if_all_fish_unlocked(PackSet::FRESHWATER_FRIENDS, game::Rarity::COMMON, FishColor::GOLD));
    // The draw's rainbow sampler asks the registry through the catalogue.
    EXPECT_TRUE(stats->is_fish_unlocked(names[0], FishColor::GOLD));
}

TEST_F(RegistryTest, ResetForgetsSilentlyAndLeavesThePelletsAlone) {
    stats->new_fish_seen("Betta");
    stats->unlock_fish_and_check_novelty("Betta", FishColor::GOLD);
    stats->set_food_level(4);
    // Empties the logs filled by the setup above, so the later check sees only what reset() itself
    // would announce.
    unlocked.clear();
    seen.clear();
    golds = 0;
    stats->reset();
    EXPECT_FALSE(stats->is_fish_seen("Betta"));
    EXPECT_FALSE(stats->is_fish_unlocked("Betta"));
    EXPECT_EQ(stats->food_level(), 0);
    EXPECT_TRUE(unlocked.empty() && seen.empty() && golds == 0);
    // The level is back at 0, but the pellet keeps the texture it had at level 4: reset() changes
    // the number without restyling the food.
    EXPECT_EQ(food->food(0)->get("my_active"), false);
    EXPECT_EQ(tree->resolve("/root/Main/FoodParent/Foods/Food0/Sprite")->get("texture"), "Sprites/Food/Food5.png");
}

}  // namespace
