// The draw of packs: stack rolls, rarities and tints over a million cards, the gold and
// rainbow pity counters, the rainbow replacement, the gold climb, the alternative painted
// colours, the order of random draws, and the shop's rules for selling packs. The draw gets
// a catalogue, small stand-ins for the odds and the registry, and a generator of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rules/DrawOdds.h"
#include "rules/DrawRegistry.h"
#include "rules/FishCatalogue.h"
#include "rules/PackDraw.h"
#include "rules/PackPurchase.h"
#include "state/FishCosts.h"
#include "state/GameRandom.h"
#include "state/Globals.h"
#include "state/PackOdds.h"
#include "state/Helpers.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"

using game::FishCatalogue;
using game::FishCosts;
using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::PackDraw;
using game::PackPurchase;
using game::Rarity;

namespace {

constexpr uint64_t kSeed = 20240611;
constexpr int kGoldDue = 1024;      // twice the gold chance
constexpr int kRainbowDue = 16384;  // twice the rainbow chance

// Every rarity in set 0; set 1 has a species with three alternative painted colours as its
// only common and one with none as its only rare.
constexpr const char* kSmallCatalogue =
    "Name,Lifetime,Set,Rarity\n"
    "C1,1,0,0\nC2,1,0,0\nC3,1,0,0\nR1,1,0,1\nR2,1,0,1\nE1,1,0,2\nL1,1,0,3\nM1,1,0,4\n"
    "Betta,1,1,0\nGoldfish,1,1,1\nE2,1,1,2\nL2,1,1,3\nM2,1,1,4\n";

int idx(Rarity r) { return static_cast<int>(r); }

// Within four standard deviations of n Bernoulli trials of chance p.
void expect_frequency(const std::string& what, int64_t hits, int64_t n, double p) {
    double mean = double(n) * p, sd = std::sqrt(double(n) * p * (1 - p));
    EXPECT_NEAR(double(hits), mean, 4 * sd) << what << ": " << hits << " of " << n << ", expected " << p;
}

// The chances and counters the draw reads and moves, as a new game has them.
struct FakeOdds : game::DrawOdds {
    int rare_chance = 8, gold_chance = 512, void_chance = 8192, fish_per_pack = 4;
    int gold_counter = 0, rainbow_counter = 0;

    int chance_of(FishColor tint) const override {
        return tint == FishColor::PAINTED ? rare_chance
               : tint == FishColor::GOLD  ? gold_chance
               : tint == FishColor::VOID  ? void_chance
                                          : 0;
    }
    int cards_per_pack() const override { return fish_per_pack; }
    int pity(FishColor tint) const override { return tint == FishColor::VOID ? rainbow_counter : gold_counter; }
    void set_pity(FishColor tint, int cards) override { (tint == FishColor::VOID ? rainbow_counter : gold_counter) = cards; }
};

// The registry: the tints owned by species, over the catalogue under test.
struct FakeRegistry : game::DrawRegistry {
    const FishCatalogue* catalogue = nullptr;
    std::map<std::string, std::set<FishColor>> owned;
    bool mythics = true, alt_paints = true;

    bool owns(const std::string& fish, FishColor tint) const override {
        auto it = owned.find(fish);
        return it != owned.end() && it->second.count(tint) != 0;
    }
    bool owns_all(PackSet set, Rarity rarity, FishColor tint) const override {
        for (const auto& name : catalogue->get_all_fish_from_set_rarity(set, rarity))
            if (!owns(name, tint)) return false;
        return true;
    }
    bool draws_mythics() const override { return mythics; }
    bool draws_alt_paints() const override { return alt_paints; }
};

class DrawTest : public ::testing::Test {
protected:
    // An empty `text` reads the shipped catalogue.
    void start(const std::string& text = {}) {
        odds = {};
        registry = {};
        generator.seed(kSeed);
        std::optional<std::string> shipped;
        if (text.empty()) {
            gf::set_res_root(GF_TEST_RES_DIR);
            shipped = gf::read_res_file(FishCosts::CATALOGUE_PATH);
            ASSERT_TRUE(shipped);
        }
        catalogue.assign(FishCatalogue::read_rows(text.empty() ? *shipped : text, "catalogue under test"));
        registry.catalogue = &catalogue;
        ASSERT_FALSE(catalogue.fish_in_file_order().empty());
    }

    PackDraw stack(PackSet set, PackDraw::StackRolls rolls = {}) {
        PackDraw d(set, odds, catalogue, registry, random);
        d.set_rolls(rolls);
        return d;
    }
    void own(const std::string& name, FishColor tint) { registry.owned[name].insert(tint); }
    void own_all(int set, int color) {
        for (int r = 0; r <= idx(Rarity::MYTHIC); ++r)
            for (const auto& name : catalogue.get_all_fish_from_set_rarity(PackSet(set), Rarity(r))) own(name, FishColor(color));
    }
    Rarity rarity_of(const std::string& fish) const {
        const FishCatalogue::Species* s = catalogue.find(fish);
        EXPECT_TRUE(s) << fish;
        return s ? s->rarity : Rarity::COMMON;
    }
    void counters(int gold, int rainbow) {
        odds.gold_counter = gold;
        odds.rainbow_counter = rainbow;
    }
    // A card of the given index at the given counters, the counters raised after it.
    PackDraw::Card card_at(PackDraw& d, int index, int gold, int rainbow) {
        counters(gold, rainbow);
        PackDraw::Card c = d.draw_card(index);
        d.raise_counters();
        return c;
    }

    void TearDown() override { gf::rng().pin_seed(std::nullopt); }

    FishCatalogue catalogue;
    FakeOdds odds;
    FakeRegistry registry;
    gf::Random generator{kSeed};
    game::GameRandom random{generator};
};

// A million cards of the shipped catalogue, as the game draws them: fresh stack rolls for
// every pack and the counters running from a new game's zero. Every card is checked against
// the forcing rules; the cards nothing forced are tallied against the tint table.
TEST_F(DrawTest, AMillionCardsFollowTheTablesAndThePityRules) {
    start();
    constexpr int kPacks = 250'000;
    std::vector<PackDraw> stacks;
    for (int s = 0; s < 5; ++s) stacks.push_back(stack(static_cast<PackSet>(s)));

    int64_t all_rare = 0, all_gold = 0, all_painted = 0;
    std::array<std::array<int64_t, 5>, 2> rarity{};  // [first three cards | last card][rarity]
    std::array<int64_t, 4> tint{};                   // cards nothing forced, by tint
    std::array<int64_t, 4> tint_all{};
    int64_t unforced = 0;
    int gold_tested = odds.gold_counter, rainbow_tested = odds.rainbow_counter;
    int since_gold = 0, due_rainbows = 0, widest_gap = 0;
    int64_t faults = 0;  // cards breaking a rule; the first is described below
    std::string first_fault;
    auto fault = [&](int pack, int card) {
        if (!faults++) first_fault = "pack " + std::to_string(pack) + " card " + std::to_string(card);
    };

    for (int p = 0; p < kPacks; ++p) {
        PackDraw& d = stacks[p % 5];
        const auto& rolls = d.roll_stack();
        all_rare += rolls.all_rare;
        all_gold += rolls.all_gold;
        all_painted += rolls.all_painted;
        if (rolls.all_gold && rolls.all_painted) fault(p, -1);
        int i = 0;
        d.open([&](const PackDraw::Card& c) {
            const bool gold_due = gold_tested >= kGoldDue, rainbow_due = rainbow_tested >= kRainbowDue;
            const auto& row = catalogue.fish_data_csv.at(c.fish);
            bool ok = row.set == d.pack_type() && row.rarity == c.rarity && c.pack_type == d.pack_type();
            ok &= c.alt_painted_color == -1;  // nothing is owned painted
            if (i == 3 || rolls.all_rare) ok &= c.rarity != Rarity::COMMON;
            if (rainbow_due) ok &= c.tint == FishColor::VOID;
            if ((gold_due || rolls.all_gold) && c.tint != FishColor::VOID) ok &= c.tint == FishColor::GOLD;
            if (rolls.all_painted) ok &= c.tint != FishColor::COMMON;
            // The card's own counter reset comes before the hand-over, the rise after it.
            ok &= odds.gold_counter == (c.tint == FishColor::GOLD ? 0 : gold_tested);
            ok &= odds.rainbow_counter == (c.tint == FishColor::VOID ? 0 : rainbow_tested);
            if (!ok) fault(p, i);

            ++rarity[i == 3 ? 1 : 0][idx(c.rarity)];
            ++tint_all[c.tint];
            if (!gold_due && !rainbow_due && !rolls.all_gold && !rolls.all_painted) {
                ++tint[c.tint];
                ++unforced;
            }
            if (c.tint == FishColor::GOLD) {
                widest_gap = std::max(widest_gap, since_gold - due_rainbows);
                since_gold = due_rainbows = 0;
            } else {
                ++since_gold;
                if (c.tint == FishColor::VOID && gold_due) ++due_rainbows;
                if (since_gold - due_rainbows > 1023) fault(p, i);
            }
            gold_tested = odds.gold_counter + 1;
            rainbow_tested = odds.rainbow_counter + 1;
            ++i;
        });
        if (i != 4 || odds.gold_counter != gold_tested || odds.rainbow_counter != rainbow_tested)
            fault(p, i);
    }
    EXPECT_EQ(faults, 0) << "first at " << first_fault;
    EXPECT_EQ(widest_gap, 1023) << "the gold counter forces the 1024th card after a gold one";

    expect_frequency("all-rare packs", all_rare, kPacks, 1.0 / 128);
    expect_frequency("all-gold packs", all_gold, kPacks, 1.0 / 2048);
    expect_frequency("all-painted packs", all_painted, kPacks, 7.0 / 2048);

    // A rare card's rarity; the first three cards are rare by the 4 % test or an all-rare pack.
    const double split[5] = {0, 0.74, 0.215, 0.04, 0.005};
    const double first_rare = 1 - (1 - 0.04) * (1 - 1.0 / 128);
    const char* names[5] = {"COMMON", "RARE", "EPIC", "LEGENDARY", "MYTHIC"};
    for (int r = 0; r < 5; ++r) {
        double p_first = r == 0 ? 1 - first_rare : first_rare * split[r];
        expect_frequency(std::string("first three cards ") + names[r], rarity[0][r], 3 * int64_t{kPacks}, p_first);
        expect_frequency(std::string("last card ") + names[r], rarity[1][r], kPacks, split[r]);
    }
    const double tint_p[4] = {7.0 / 8, 63.0 / 512, 15.0 / 8192, 1.0 / 8192};
    const char* tint_names[4] = {"plain", "painted", "gold", "rainbow"};
    for (int t = 0; t < 4; ++t) expect_frequency(tint_names[t], tint[t], unforced, tint_p[t]);

    std::printf("packs %d: all-rare %lld, all-gold %lld, all-painted %lld\n", kPacks, (long long)all_rare,
                (long long)all_gold, (long long)all_painted);
    for (int r = 0; r < 5; ++r)
        std::printf("%-9s first three %.6f  last %.6f\n", names[r], rarity[0][r] / (3.0 * kPacks),
                    rarity[1][r] / double(kPacks));
    for (int t = 0; t < 4; ++t)
        std::printf("%-7s unforced %.6f (%lld of %lld)  all cards %lld\n", tint_names[t], tint[t] / double(unforced),
                    (long long)tint[t], (long long)unforced, (long long)tint_all[t]);
}

// The early gold as Globals sets it up for a new game, reaching the draw through its odds.
TEST_F(DrawTest, ANewGameGetsItsFirstGoldByCard32) {
    start();
    gf::rng().pin_seed(kSeed);
    Globals globals;
    game::PackOdds& globals_odds = globals.odds();
    std::map<int, int> first_gold_at;
    for (int game = 0; game < 1000; ++game) {
        registry.owned.clear();
        globals_odds.rainbow_mercy_timer = 0;
        globals_odds.guarantee_early_gold();
        const int forced_at = kGoldDue - globals_odds.mercy_timer() + 1;  // card 30, 31 or 32
        ASSERT_GE(forced_at, 30);
        ASSERT_LE(forced_at, 32);
        PackDraw d(PackSet::FRESHWATER_FRIENDS, globals_odds, catalogue, registry, random);
        int card = 0, first = 0, due_rainbows = 0;
        while (!first && card < 64) {
            d.roll_stack();
            d.open([&](const PackDraw::Card& c) {
                ++card;
                if (first) return;
                if (c.tint == FishColor::GOLD) first = card;
                if (c.tint == FishColor::VOID && card >= forced_at) ++due_rainbows;
            });
        }
        EXPECT_GE(first, 1);
        EXPECT_LE(first, forced_at + due_rainbows) << "game " << game;
        ++first_gold_at[first];
    }
    // Most new players meet the guarantee itself, on each of its three cards.
    EXPECT_GT(first_gold_at[30] + first_gold_at[31] + first_gold_at[32], 800);
    for (int n : {30, 31, 32}) EXPECT_GT(first_gold_at[n], 200) << "card " << n;
}

// All-gold packs: every card gold unless it turns rainbow; a pack without rainbow leaves the
// gold counter at 1; a rainbow due on the first card does not keep the others from gold.
TEST_F(DrawTest, AllGoldPacksResetTheCounterWithEveryCard) {
    start();
    PackDraw d = stack(PackSet::RIVER, {.all_rare = false, .all_gold = true});
    int plain_packs = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const bool rainbow_first = trial % 4 == 0;
        counters(trial * 7 % 1100, rainbow_first ? kRainbowDue : 0);
        auto cards = d.open();
        bool any_rainbow = false;
        for (size_t i = 0; i < cards.size(); ++i) {
            if (i == 0 && rainbow_first) {
                EXPECT_EQ(cards[i].tint, FishColor::VOID);
            }
            if (cards[i].tint == FishColor::VOID) {
                any_rainbow = true;
                continue;
            }
            EXPECT_EQ(cards[i].tint, FishColor::GOLD) << "trial " << trial << " card " << i;
        }
        if (cards.back().tint == FishColor::GOLD) {
            EXPECT_EQ(odds.gold_counter, 1);
        }
        plain_packs += !any_rainbow;
    }
    EXPECT_GT(plain_packs, 290);
}

// The gold counter at 1023: the first card tests 1023 and is not forced; the second tests
// 1024 and is gold unless it turns rainbow, in which case the third is.
TEST_F(DrawTest, TheGoldCounterAt1023ForcesTheSecondCard) {
    start();
    PackDraw d = stack(PackSet::TROPICAL);
    int first_gold = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        counters(1023, 0);
        auto c = d.open();
        if (c[0].tint == FishColor::GOLD) {
            ++first_gold;
            continue;
        }
        if (c[1].tint == FishColor::VOID) {
            EXPECT_TRUE(c[2].tint == FishColor::GOLD || c[2].tint == FishColor::VOID);
        } else {
            EXPECT_EQ(c[1].tint, FishColor::GOLD) << "trial " << trial;
        }
    }
    EXPECT_LT(first_gold, 20);  // only its own roll, about 4 in 2000
}

// A rainbow card while gold is due keeps the gold counter due for the next card; in an
// all-painted pack the counters still make gold and rainbow cards.
TEST_F(DrawTest, RainbowWhileGoldIsDueDelaysTheGold) {
    start();
    PackDraw plain = stack(PackSet::OCEAN);
    int rainbow_after = 0;
    for (int trial = 0; trial < 500; ++trial) {
        counters(kGoldDue + trial % 3, kRainbowDue);
        const int gold_before = odds.gold_counter;
        std::vector<int> gold_at_hand_over;
        auto c = plain.open([&](const PackDraw::Card&) { gold_at_hand_over.push_back(odds.gold_counter); });
        EXPECT_EQ(c[0].tint, FishColor::VOID);
        EXPECT_EQ(gold_at_hand_over[0], gold_before) << "a rainbow card leaves the gold counter";
        if (c[1].tint == FishColor::VOID) {
            ++rainbow_after;
        } else {
            EXPECT_EQ(c[1].tint, FishColor::GOLD);
        }
    }
    EXPECT_LT(rainbow_after, 5);

    PackDraw painted = stack(PackSet::GIANT, {.all_painted = true});
    for (int trial = 0; trial < 200; ++trial) {
        counters(kGoldDue, trial % 2 ? kRainbowDue : 0);
        auto c = painted.open();
        EXPECT_EQ(c[0].tint, trial % 2 ? FishColor::VOID : FishColor::GOLD);
        for (size_t i = 1; i < c.size(); ++i) EXPECT_NE(c[i].tint, FishColor::COMMON);
    }
}

// Values a script or an edited save can put into Globals: counters at their largest do not
// wrap round to negative (which would put the pity off for two billion cards), and a chance of
// zero or below means that tint is neither rolled nor forced instead of a division by zero.
TEST_F(DrawTest, HostileCountersAndChancesKeepTheDrawSound) {
    start();
    PackDraw d = stack(PackSet::FRESHWATER_FRIENDS);
    auto first = card_at(d, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(first.tint, FishColor::VOID);
    EXPECT_EQ(odds.gold_counter, INT_MAX) << "still due after a rainbow card";
    EXPECT_EQ(odds.rainbow_counter, 1);
    auto second = d.draw_card(1);
    if (second.tint != FishColor::VOID) {
        EXPECT_EQ(second.tint, FishColor::GOLD);
    }

    odds.void_chance = 0;
    odds.gold_chance = -512;
    odds.rare_chance = 0;
    int64_t tinted = 0;
    for (int n = 0; n < 20'000; ++n) tinted += card_at(d, n % 4, kGoldDue * 4, kRainbowDue * 4).tint != FishColor::COMMON;
    EXPECT_EQ(tinted, 0);
}

TEST_F(DrawTest, ARainbowOfAnOwnedFishBecomesAMissingOne) {
    start(kSmallCatalogue);
    PackDraw d = stack(PackSet::FRESHWATER_FRIENDS);
    // Everything owned in rainbow but C2: every rainbow card becomes C2, a common.
    own_all(0, FishColor::VOID);
    registry.owned["C2"] = {FishColor::COMMON};
    for (int trial = 0; trial < 200; ++trial) {
        auto c = card_at(d, trial % 4, 0, kRainbowDue);
        EXPECT_EQ(c.tint, FishColor::VOID);
        EXPECT_EQ(c.fish, "C2");
        EXPECT_EQ(c.rarity, Rarity::COMMON);
        EXPECT_EQ(odds.rainbow_counter, 1);
    }
    // The whole set owned: a fresh draw at the card's own rarity (the last card is rare).
    own("C2", FishColor::VOID);
    for (int trial = 0; trial < 200; ++trial) {
        auto c = card_at(d, 3, 0, kRainbowDue);
        EXPECT_NE(c.rarity, Rarity::COMMON);
        EXPECT_EQ(rarity_of(c.fish), c.rarity) << c.fish;
    }
    // Only the commons missing: a rare rainbow falls to a common; a common one stays what it is.
    registry.owned.clear();
    for (const char* name : {"R1", "R2", "E1", "L1", "M1"}) own(name, FishColor::VOID);
    for (int trial = 0; trial < 400; ++trial) {
        auto c = card_at(d, trial % 2 ? 3 : 0, 0, kRainbowDue);
        EXPECT_EQ(c.rarity, Rarity::COMMON) << c.fish;
        EXPECT_EQ(rarity_of(c.fish), Rarity::COMMON) << c.fish;
    }
}

// The gold climb, against the final rarities derived from the rarity table and the climb's
// chance of 1/4 per step, up to four steps, only while the present rarity is owned wholly in gold.
TEST_F(DrawTest, GoldCardsClimbWhileTheirRarityIsOwnedInGold) {
    struct Case {
        const char* name;
        std::vector<const char*> not_gold;  // species of set 0 not owned in gold
    };
    const Case cases[] = {{"whole set owned", {}}, {"one epic missing", {"E1"}}, {"nothing owned", {"C1", "R1", "E1", "L1", "M1"}}};
    const double start_p[5] = {0, 0.74, 0.215, 0.04, 0.005};  // the last card's rarity
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        start(kSmallCatalogue);
        own_all(0, FishColor::GOLD);
        for (const char* name : tc.not_gold) registry.owned.erase(name);
        bool owned[5];
        for (int r = 0; r < 5; ++r) owned[r] = registry.owns_all(PackSet::FRESHWATER_FRIENDS, Rarity(r), FishColor::GOLD);
        // Expected final rarities: mass still climbing moves up with 1/4 per step.
        double climbing[5], final_p[5] = {};
        std::copy(start_p, start_p + 5, climbing);
        for (int step = 0; step < PackDraw::gold_climb_steps; ++step) {
            double next[5] = {};
            for (int r = 0; r < 5; ++r) {
                if (!owned[r]) {
                    final_p[r] += climbing[r];
                    continue;
                }
                final_p[r] += climbing[r] * 0.75;
                next[std::min(r + 1, 4)] += climbing[r] * 0.25;
            }
            std::copy(next, next + 5, climbing);
        }
        for (int r = 0; r < 5; ++r) final_p[r] += climbing[r];

        PackDraw d = stack(PackSet::FRESHWATER_FRIENDS);
        constexpr int kCards = 60'000;
        int64_t got[5] = {}, golds = 0;
        for (int n = 0; n < kCards; ++n) {
            auto c = card_at(d, 3, kGoldDue, 0);
            if (c.tint == FishColor::VOID) continue;  // its own roll, one in 8192
            ASSERT_EQ(c.tint, FishColor::GOLD);
            ASSERT_EQ(rarity_of(c.fish), c.rarity) << c.fish;
            ++got[idx(c.rarity)];
            ++golds;
        }
        EXPECT_GT(golds, kCards - 40);
        for (int r = 1; r < 5; ++r) expect_frequency("rarity " + std::to_string(r), got[r], golds, final_p[r]);
    }
}

// A gold card of a fish owned in gold tries once more; two of three commons owned give the
// third with 1/3 + 2/3 x 1/3 = 5/9.
TEST_F(DrawTest, AGoldCardOfAnOwnedFishIsDrawnOnceMore) {
    start(kSmallCatalogue);
    own("C1", FishColor::GOLD);
    own("C2", FishColor::GOLD);
    PackDraw d = stack(PackSet::FRESHWATER_FRIENDS);
    int64_t commons = 0, third = 0;
    for (int n = 0; n < 30'000; ++n) {
        auto c = card_at(d, 0, kGoldDue, 0);
        if (c.rarity != Rarity::COMMON) continue;
        ++commons;
        third += c.fish == "C3";
    }
    expect_frequency("unowned gold common", third, commons, 5.0 / 9);
}

TEST_F(DrawTest, AlternativePaintedColoursOnlyForFishOwnedPainted) {
    start(kSmallCatalogue);
    PackDraw painted = stack(PackSet::RIVER, {.all_painted = true});
    // Betta's painted colours over many first cards; Goldfish has no alternatives.
    auto betta_colours = [&](PackDraw& d, int cards) {
        std::map<int, int64_t> seen;
        for (int n = 0; n < cards; ++n) {
            auto c = card_at(d, 0, 0, 0);
            if (c.tint == FishColor::PAINTED && c.fish == "Betta") {
                ++seen[c.alt_painted_color];
            } else {
                EXPECT_EQ(c.alt_painted_color, -1) << c.fish << " tint " << c.tint;
            }
        }
        return seen;
    };
    using Seen = std::map<int, int64_t>;
    own("Betta", FishColor::COMMON);
    own("Goldfish", FishColor::PAINTED);
    Seen plain_only = betta_colours(painted, 2000);
    EXPECT_EQ(plain_only.size(), 1u) << "owned plain only: the standard picture";
    EXPECT_GT(plain_only[-1], 1800);

    own("Betta", FishColor::PAINTED);
    Seen owned = betta_colours(painted, 40'000);
    int64_t total = 0;
    for (auto& [colour, n] : owned) total += n;
    EXPECT_EQ(owned.size(), 4u);
    for (int colour : {-1, 1, 2, 3}) expect_frequency("colour " + std::to_string(colour), owned[colour], total, 0.25);

    // Cards that are not painted never carry a colour.
    PackDraw plain = stack(PackSet::RIVER);
    Seen from_plain_stack = betta_colours(plain, 4000);
    EXPECT_EQ(from_plain_stack.size(), 4u);

    registry.alt_paints = false;
    EXPECT_EQ(betta_colours(painted, 2000).size(), 1u);
}

// One opening replayed on a second generator of the same seed: for each card the rare test
// (cards 0 to 2, also in an all-rare pack), the rarity (rare cards), the fish, the tint and, for
// a painted fish owned painted, its colour; the stack rolls take the tint roll first. Nothing is
// owned in gold or rainbow here, so those branches draw nothing more.
TEST_F(DrawTest, RandomDrawsComeInTheirOrder) {
    start(kSmallCatalogue);
    own("Betta", FishColor::PAINTED);
    gf::Random replica(kSeed);
    PackDraw d = stack(PackSet::RIVER);
    int all_rare_packs = 0, coloured = 0;
    for (int pack = 0; pack < 5000; ++pack) {
        counters(0, 0);
        const auto& rolls = d.roll_stack();
        const uint32_t T = replica.randi(), R = replica.randi();
        ASSERT_EQ(rolls.all_rare, R % 128 == 0) << pack;
        ASSERT_EQ(rolls.all_gold, T % 2048 == 0) << pack;
        ASSERT_EQ(rolls.all_painted, T % 2048 != 0 && T % 256 == 0) << pack;
        all_rare_packs += rolls.all_rare;
        auto cards = d.open();
        for (int i = 0; i < 4; ++i) {
            bool rare = i == 3 || replica.randf() < 0.04 || rolls.all_rare;
            Rarity r = Rarity::COMMON;
            if (rare) {
                double u = replica.randf();
                r = u < 0.005 ? Rarity::MYTHIC : u < 0.045 ? Rarity::LEGENDARY : u < 0.26 ? Rarity::EPIC : Rarity::RARE;
            }
            const auto& list = catalogue.get_all_fish_from_set_rarity(PackSet::RIVER, r);
            std::string fish = list[replica.randi() % list.size()];
            const uint32_t t = replica.randi();
            FishColor tint = t % 8192 == 0                   ? FishColor::VOID
                                      : t % 512 == 0 || rolls.all_gold ? FishColor::GOLD
                                      : t % 8 == 0 || rolls.all_painted ? FishColor::PAINTED
                                                                        : FishColor::COMMON;
            int alt = -1;
            if (tint == FishColor::PAINTED && fish == "Betta") {
                uint32_t a = replica.randi() % 4;
                alt = a == 0 ? -1 : int(a);
                ++coloured;
            }
            ASSERT_EQ(cards[i].rarity, r) << "pack " << pack << " card " << i;
            ASSERT_EQ(cards[i].fish, fish) << "pack " << pack << " card " << i;
            ASSERT_EQ(cards[i].tint, tint) << "pack " << pack << " card " << i;
            ASSERT_EQ(cards[i].alt_painted_color, alt) << "pack " << pack << " card " << i;
        }
    }
    EXPECT_EQ(generator.randi(), replica.randi()) << "no draw left over";
    EXPECT_GT(all_rare_packs, 10);
    EXPECT_GT(coloured, 500);
}

// The odds as the draw sees them: each tint's chance, the cards per pack, and the two
// counters, the gold one through its setter (which the developer readout hears).
TEST(PackOdds, EachTintReadsAndMovesItsOwnField) {
    game::PackOdds odds;
    odds.rare_chance = 3;
    odds.gold_chance = 5;
    odds.void_chance = 7;
    odds.fish_per_pack = 6;
    std::vector<int> heard;
    odds.mercy_timer_set.connect(nullptr, "readout", [&](int v) { heard.push_back(v); });
    EXPECT_EQ(odds.chance_of(FishColor::PAINTED), 3);
    EXPECT_EQ(odds.chance_of(FishColor::GOLD), 5);
    EXPECT_EQ(odds.chance_of(FishColor::VOID), 7);
    EXPECT_EQ(odds.cards_per_pack(), 6);
    odds.set_pity(FishColor::GOLD, 11);
    odds.set_pity(FishColor::VOID, 13);
    EXPECT_EQ(odds.mercy_timer(), 11);
    EXPECT_EQ(odds.rainbow_mercy_timer, 13);
    EXPECT_EQ(odds.pity(FishColor::GOLD), 11);
    EXPECT_EQ(odds.pity(FishColor::VOID), 13);
    EXPECT_EQ(heard, std::vector<int>{11});
}

// The rules a pack item applies to the tank on screen (Money in cents; set 0 costs 1,000).
TEST(PackPurchaseRules, RoomWaterMessagesAndBuyMax) {
    struct Case {
        const char* name;
        int num_fishes, max_num_fishes, tank_water, pack_set;
        double money_in_packs;
        bool met;
        const char* message;
        game::Money buy_max;  // packs; only when the conditions hold
    };
    const int F = WaterType::FRESHWATER, S = WaterType::SALTWATER;
    const Case cases[] = {
        {"52 of 60, nothing waiting", 52, 60, F, 0, 100, true, "", 2},
        {"56 of 60 after one pack", 56, 60, F, 0, 100, true, "", 1},
        {"60 of 60 after two packs", 60, 60, F, 0, 100, false, "Tank is full!", 0},
        {"50 fish and one card waiting", 51, 60, F, 1, 100, true, "", 2},
        {"money for 2.5 packs", 0, 60, F, 0, 2.5, true, "", 2},
        {"50 fish, money for 20 packs", 50, 60, F, 0, 20, true, "", 2},
        {"too little money", 0, 60, F, 1, 0.99, true, "", 0},
        {"saltwater pack, freshwater tank", 0, 60, F, 2, 100, false, "Requires a saltwater tank!", 0},
        {"saltwater pack, full freshwater tank", 60, 60, F, 4, 0.5, false, "Requires a saltwater tank!", 0},
        {"freshwater pack, saltwater tank", 0, 60, S, 1, 100, false, "Requires a freshwater tank!", 0},
        {"saltwater pack, saltwater tank", 96, 100, S, 3, 1, true, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackPurchase::TankRoom tank{c.num_fishes, c.max_num_fishes, WaterType(c.tank_water)};
        const auto water = game::Helpers::get_water_type_from_pack_type(PackSet(c.pack_set));
        const game::Money cost = FishCosts::PackCosts[c.pack_set];
        const auto money = static_cast<game::Money>(c.money_in_packs * double(cost));
        EXPECT_EQ(PackPurchase::conditions_met(tank, water, 4), c.met);
        EXPECT_EQ(PackPurchase::failure_message(tank, water, 4), c.message);
        if (c.met) {
            EXPECT_EQ(PackPurchase::buy_max_count(money, cost, tank, 4), c.buy_max);
        }
    }
}

}  // namespace
