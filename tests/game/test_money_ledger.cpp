// The money ledger on its own, without a node or a scene: the income carried between frames,
// the offline income and its one-week limit, and how the game reaches the ledger of Globals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneTree.h"

using game::Money;
using game::MoneyLedger;

namespace {

// Frames of income on a bare ledger: the money moves by whole cents and the carry stays below one.
TEST(MoneyLedgerTest, EarningMovesWholeCentsAndCarriesTheRest) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Money money;
        double carry;
        double rate;  // cents per second
        int frames;   // of a tenth of a second
        Money money_after;
        double carry_after;
    };
    const Case cases[] = {
        {"a cent and a half", 100, 0.0, 3.0, 5, 101, 0.5},
        {"the carry of a save first", 100, 0.75, 1.0, 3, 101, 0.05},
        {"a negative carry from an edited save stops at zero", 0, -5.5, 0.0, 1, 0, -0.5},
        {"an income that is not a number is dropped", 100, 0.4, nan, 1, 100, 0.0},
        {"the cap holds, and the carry is not kept growing", MoneyLedger::MAX_MONEY - 1, 0.0, 1e6, 1,
         MoneyLedger::MAX_MONEY, 0.0},
    };
    auto old = gf::set_log_sink([](const std::string&) {});
    for (const Case& c : cases) {
        MoneyLedger ledger;
        ledger.money = c.money;
        ledger.small_order_changes = c.carry;
        ledger.foreground_passive_income = c.rate;
        int announced = 0;
        ledger.money_changed.connect(nullptr, "count", [&](double) { ++announced; });
        for (int i = 0; i < c.frames; ++i) ledger.earn(0.1);
        EXPECT_EQ(ledger.money, c.money_after) << c.what;
        EXPECT_NEAR(ledger.small_order_changes, c.carry_after, 1e-9) << c.what;
        EXPECT_EQ(announced, 0) << c.what;  // income is silent
    }
    gf::set_log_sink(old);
}

// The income of the time away, from a pinned clock.
TEST(MoneyLedgerTest, OfflineIncomeIsPaidUpToOneWeek) {
    constexpr int64_t kNow = 1'700'000'000;
    struct Case {
        const char* what;
        int64_t away;  // seconds before now the game was saved
        double rate;
        Money paid;
        bool full_week;
    };
    const Case cases[] = {
        {"an hour", 3600, 2.0, 7200, false},
        {"a fraction of a cent is not paid", 1, 0.5, 0, false},
        {"two weeks count as one", 2 * 604800, 1.0, 604800, true},
        {"a save from the future earns nothing", -3600, 5.0, 0, false},
        {"a negative rate earns nothing", 3600, -1.0, 0, false},
        {"an endless rate pays nothing", 3600, std::numeric_limits<double>::infinity(), 0, false},
    };
    auto old = gf::set_log_sink([](const std::string&) {});
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(double(kNow)));
    for (const Case& c : cases) {
        MoneyLedger ledger;
        ledger.money = 1000;
        std::vector<std::pair<Money, bool>> told;
        std::vector<double> effects;
        ledger.offline_income_paid.connect(nullptr, "told", [&](Money m, bool week) { told.emplace_back(m, week); });
        ledger.money_changed.connect(nullptr, "effect", [&](double d) { effects.push_back(d); });
        ledger.add_offline_passive_money(kNow - c.away, c.rate);
        EXPECT_EQ(ledger.money, 1000 + c.paid) << c.what;
        if (c.paid > 0) {
            EXPECT_EQ(told, (std::vector<std::pair<Money, bool>>{{c.paid, c.full_week}})) << c.what;
            EXPECT_EQ(effects, std::vector<double>{double(c.paid)}) << c.what;
        } else {
            EXPECT_TRUE(told.empty()) << c.what;
            EXPECT_TRUE(effects.empty()) << c.what;
        }
    }
    gf::set_wall_clock(nullptr);
    gf::set_log_sink(old);
}

// The ledger of Globals is the game's while Globals is in the tree, and its money is Globals' property.
TEST(MoneyLedgerTest, TheGameFindsTheLedgerOfGlobalsInTheTree) {
    EXPECT_EQ(MoneyLedger::instance(), nullptr);
    auto tree = std::make_unique<gf::SceneTree>();
    game::Globals* g = tree->root()->add_child(std::make_unique<game::Globals>());
    ASSERT_EQ(MoneyLedger::instance(), &g->ledger());
    ASSERT_TRUE(g->set("money", 1234));
    EXPECT_EQ(g->ledger().money, 1234);
    g->ledger().set_money(Money{99}, false);
    EXPECT_EQ(g->get("money"), gf::json(99));
    auto gone = tree->root()->remove_child(g);
    EXPECT_EQ(MoneyLedger::instance(), nullptr);
}

}  // namespace
