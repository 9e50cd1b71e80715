// The welcome back after time away: the fish that grew up while the game was closed are
// announced once each in the order they grew up, and one popup tells what was earned, how
// long the player was away and how many fish grew up, in the current language.
#include <string>
#include <vector>

#include "interface/popups/CustomPopup.h"
#include "interface/popups/NewFishPopup.h"
#include "interface/popups/Popups.h"
#include "state/MoneyLedger.h"
#include "state/SaveLoadHandler.h"
#include "test_save_fixture.h"

using game::Fish;
using game::FishColor;

namespace {

constexpr int64_t kDay = 86400;

class WelcomeBackTest : public save_test::DataFolderTest {
protected:
    // Saves, quits and starts the game again on the same folder `later` seconds on.
    void save_and_come_back(int64_t later) {
        game::SaveLoadHandler::instance()->save_game();
        tree.reset();
        gf::fake_clock()->advance(double(later));
        tree = std::make_unique<gf::SceneTree>();
        game::build_game_scene(*tree);
        globals = game::Globals::instance();
        tank = game::Tank::instance();
        stats = game::PlayerStats::instance();
        step();
    }
    Fish* baby(const std::string& species, int64_t xp = 0, FishColor tint = FishColor::COMMON) {
        Fish* f = add(species, tint);
        f->set_xp(xp);
        return f;
    }
    Fish* adult(const std::string& species) {
        Fish* f = add(species);
        f->set_xp(1'000'000);
        step();
        return f;
    }
    // Waits past the first tick and the announcement's start, then accepts every fish it shows.
    std::vector<std::string> announced() {
        step(90);
        std::vector<std::string> seen;
        game::NewFishPopup* ann = game::Popups::announcement();
        for (int i = 0; ann && ann->visible() && i < 20; ++i) {
            seen.push_back(ann->shown_fish() + (ann->fish_queue.empty() ? "" : ","));
            ann->accept();
        }
        return seen;
    }
    static std::vector<std::string> lines() { return game::Popups::generic_popup()->shown_lines(); }
    static bool popup_open() { return game::Popups::generic_popup()->is_screen_open(); }
};

TEST_F(WelcomeBackTest, FishGrownWhileClosedAreAnnouncedOnceEachInTheOrderTheyGrewUp) {
    // In the order of the tank: a pleco (six hours), a danio (nine minutes), a rasbora (an
    // hour) a hundred seconds short of adult, a second danio, and a golden goldfish whose tint
    // was raised before. A Neon Tetra adult when saved is missing from the registry.
    baby("Bristlenose Pleco");
    baby("Zebra Danio");
    baby("Harlequin Rasbora", 3500);
    baby("Zebra Danio");
    stats->unlock_fish_and_check_novelty("Goldfish", FishColor::GOLD);
    baby("Goldfish", 0, FishColor::GOLD);
    adult("Neon Tetra");
    stats->fish_unlocked.erase("Neon Tetra");
    save_and_come_back(3 * kDay);

    EXPECT_EQ(announced(), (std::vector<std::string>{"Harlequin Rasbora,", "Zebra Danio,", "Bristlenose Pleco"}));
    EXPECT_EQ(tank->get("fish_levels")->get<std::vector<int>>(), (std::vector<int>{2, 2, 2, 2, 2, 2}));
    // Nothing comes again at later ticks.
    step(180);
    EXPECT_FALSE(game::Popups::announcement()->visible());
    EXPECT_TRUE(stats->is_fish_unlocked("Neon Tetra", FishColor::COMMON));
    EXPECT_EQ(lines().back(), "Fish that grew up while you were away: 5");
}

TEST_F(WelcomeBackTest, FishNotGrownYetAndAFishGrownBeforeTheSaveAreNotAnnounced) {
    baby("Bristlenose Pleco");
    adult("Zebra Danio");
    save_and_come_back(3600);  // the pleco needs six hours; the danio earns less than a cent
    EXPECT_TRUE(announced().empty());
    EXPECT_FALSE(popup_open());
    EXPECT_TRUE(lines().empty());
}

TEST_F(WelcomeBackTest, ThePopupTellsWhatAppliesAndFollowsTheLanguage) {
    struct Case {
        const char* what;
        bool earner, grower;
        int64_t away;
        std::vector<std::string> english;  // "$" stands for the earned-money line
        std::vector<std::string> japanese;
    };
    const Case cases[] = {
        {"earned only", true, false, 3 * kDay, {"$", "Time away: 3 Days"}, {"$", "留守にしていた時間：3 日"}},
        {"grown only", false, true, 3 * kDay,
         {"Time away: 3 Days", "Fish that grew up while you were away: 1"},
         {"留守にしていた時間：3 日", "留守の間に大人になった魚：1"}},
        {"both", true, true, 2 * kDay,
         {"$", "Time away: 2 Days", "Fish that grew up while you were away: 1"},
         {"$", "留守にしていた時間：2 日", "留守の間に大人になった魚：1"}},
        {"both, past a week", true, true, 10 * kDay,
         {"$", "(Maximum one week offline income)", "Time away: 10 Days", "Fish that grew up while you were away: 1"},
         {"$", "（オフライン収入は最大1週間分までです）", "留守にしていた時間：10 日", "留守の間に大人になった魚：1"}},
        {"neither", false, false, 3 * kDay, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gf::TranslationServer::get().set_locale("en");
        globals->clear_fish();
        step();
        globals->update_foreground_passive_income();
        if (c.earner) adult("Zebra Danio");
        if (c.grower) baby("Harlequin Rasbora");
        save_and_come_back(c.away);
        ASSERT_EQ(popup_open(), !c.english.empty());
        if (c.english.empty()) continue;
        const game::Money earned = game::Popups::generic_popup()->offline_income;
        EXPECT_EQ(earned > 0, c.earner);
        for (const auto* expected : {&c.english, &c.japanese}) {
            if (expected == &c.japanese) gf::TranslationServer::get().set_locale("ja_JP");
            std::vector<std::string> want = *expected;
            if (want.front() == "$") want.front() = game::MoneyLedger::offline_income_text(earned);
            EXPECT_EQ(lines(), want);
        }
    }
    gf::TranslationServer::get().set_locale("en");
}

}  // namespace
