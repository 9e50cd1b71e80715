// The money ledger, the accrual of passive income, the early gold, mouse tracking and the clock.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <set>
#include <vector>

#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "engine/core/ClassInfo.h"
#include "state/RarityColors.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneTree.h"

using game::GlobalClock;
using game::Globals;

namespace {

// Puts a real Globals node into a scene tree and drives it as the game does: by direct calls on
// its ledger, odds and input pieces, by stepping frames, by dispatching input, and by name as
// scripts and saves do. Two money paths run side by side. A call to set_money may announce its
// change, while income from stepped frames stays silent, and the fixture's recording listener
// tells them apart. Amounts are whole cents, with the unpaid fraction kept beside them in
// small_order_changes. The clock test at the end uses a tree of its own.
class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree takes ownership; g is a borrowed pointer that stays valid as long as the node
        // is in the tree.
        g = tree.root()->add_child(std::make_unique<Globals>());
        // The listener notes the balance as well as the change, because the order of signal and
        // store is part of what is tested.
        g->ledger().money_changed.connect(nullptr, "record", [this](double v) {
            changes.push_back(v);
            money_at_signal.push_back(g->ledger().money);
        });
    }
    gf::SceneTree tree;
    Globals* g = nullptr;
    // An empty list after a test's actions means that no change was announced.
    std::vector<double> changes;
    // Filled in step with changes, so the same index in both belongs to one signal.
    std::vector<int64_t> money_at_signal;
};

TEST_F(GlobalsTest, StartsAsANewGame) {
    // 5000 cents, which is $50.00.
    EXPECT_EQ(g->ledger().money, 5000);
    EXPECT_EQ(g->ledger().initial_money, 5000);
    EXPECT_EQ(g->odds().mercy_timer(), 0);
    EXPECT_EQ(g->tank_capacity_progress, (std::vector<int>{0, 60, 80, 100}));
    // Adding the node to the tree is enough to make it the shared instance and to give it the path
    // looked up next.
    EXPECT_EQ(Globals::instance(), g);
    EXPECT_EQ(tree.resolve("/root/Globals"), g);
    EXPECT_EQ(game::RarityColors::rare.to_hex(), "53acf0");
    EXPECT_EQ(game::RarityColors::epic.to_hex(), "ff00ff");
    EXPECT_EQ(game::RarityColors::legendary.to_hex(), "ffd541");
    EXPECT_EQ(game::RarityColors::mythic.to_hex(), "df3e23");
    EXPECT_EQ(game::RarityColors::of(game::Rarity::COMMON), gf::Color(1, 1, 1, 1));
}

TEST_F(GlobalsTest, SetMoneyAnnouncesTheSignedChangeBeforeStoring) {
    // Passed as a whole number: 5000 - 1234 leaves 3766, and the signal carries -1234.
    g->ledger().set_money(int64_t{5000 - 1234}, true);  // a purchase of $12.34
    // Passed as a real: 4266.49 is announced as +500.49, but 4266 is stored.
    g->ledger().set_money(3766 + 500.49, true);         // the sale of a fish worth 500.49 cents
    g->ledger().set_money(int64_t{100}, false);         // accrual-style: silent
    // Three calls but two signals, since the last one passed false.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_DOUBLE_EQ(changes[0], -1234);
    // 3766 + 500.49 - 3766 need not give back 500.49 exactly in binary, hence the tolerance.
    EXPECT_NEAR(changes[1], 500.49, 1e-9);  // the difference before the cut
    EXPECT_EQ(money_at_signal[0], 5000);     // listeners run before the money moves
    EXPECT_EQ(money_at_signal[1], 3766);
    EXPECT_EQ(g->ledger().money, 100);
    // Rounding to nearest would give 4267 here, so this tells a cut from a rounding.
    g->ledger().set_money(4266.99, false);
    EXPECT_EQ(g->ledger().money, 4266);  // cut toward zero
}

TEST_F(GlobalsTest, SetMoneyHandlesAmountsBeyond32Bits) {
    // Far above 4,294,967,295, the largest unsigned 32-bit value, so a narrow type anywhere on the
    // way would show.
    g->ledger().set_money(int64_t{1'500'000'000'000}, true);
    EXPECT_EQ(g->ledger().money, 1'500'000'000'000);
    ASSERT_EQ(changes.size(), 1u);
    // The difference, 1,499,999,995,000, is well within the whole numbers a double holds exactly.
    EXPECT_DOUBLE_EQ(changes[0], 1'500'000'000'000.0 - 5000);
}

// Money grows by whole cents only, silently, and the fraction is carried.
TEST_F(GlobalsTest, AccrualMovesWholeCentsAndCarriesTheFraction) {
    g->ledger().foreground_passive_income = 0.2;
    g->ledger().background_passive_income = 0.1;  // 0.3 cents a second in all
    int first_cent_frame = -1;
    // 6000 frames make 100 seconds, which at 0.3 cents a second come to 30 cents.
    for (int frame = 1; frame <= 60 * 100; ++frame) {
        tree.step(1.0 / 60.0);
        // The carry must stay under one cent after each frame; a whole cent left in it would be
        // money not yet paid out. ASSERT ends the test at the first bad frame instead of repeating
        // the failure thousands of times.
        ASSERT_LT(std::abs(g->ledger().small_order_changes), 1.0);
        // The negative start value marks "not seen yet", so later frames with the same balance do
        // not overwrite the first one.
        if (first_cent_frame < 0 && g->ledger().money == 5001) first_cent_frame = frame;
    }
    // One cent about every 3.3 s.
    EXPECT_GE(first_cent_frame, 199);
    // 1 / 0.3 is 3.33 seconds, or 200 frames; one frame either way allows for rounding in the
    // running sum.
    EXPECT_LE(first_cent_frame, 201);
    // Balance and carry are added because rounding may leave the last cent on either side: 29 with
    // 0.999... carried is as right as 30 with nothing carried.
    EXPECT_NEAR(static_cast<double>(g->ledger().money - 5000) + g->ledger().small_order_changes, 30.0, 1e-6);
    EXPECT_TRUE(changes.empty());
}

TEST_F(GlobalsTest, AccrualAtHighIncomeAndCarryRestoredFromASave) {
    g->ledger().foreground_passive_income = 3030.09;  // a golden epic of the tropical set
    // One step of a full second yields 3030.09 cents: 3030 go to the balance and 0.09 stays as
    // carry.
    tree.step(1.0);
    EXPECT_EQ(g->ledger().money, 5000 + 3030);
    EXPECT_NEAR(g->ledger().small_order_changes, 0.09, 1e-9);
    // A restored carry finishes its cent with the next bit of income.
    g->ledger().foreground_passive_income = 0.3;
    // Replaces the 0.09 left from above. The next step adds 0.3 * 0.2 = 0.06, making 1.01, so
    // exactly one more cent is paid.
    g->set("small_order_changes", 0.95);
    tree.step(0.2);
    EXPECT_EQ(g->ledger().money, 5000 + 3031);
    EXPECT_TRUE(changes.empty());
}

TEST_F(GlobalsTest, EarlyGoldGuaranteeLandsOnThe30thTo32ndCard) {
    // The set drops repeats, so 300 draws shrink to the distinct start values; that many are
    // needed for all three to turn up reliably.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        g->guarantee_early_gold();
        seen.insert(g->odds().mercy_timer());
    }
    EXPECT_EQ(seen, (std::set<int>{993, 994, 995}));
    // The draw forces gold once the counter has reached 1024, one step per card drawn.
    for (int t : seen) {
        // With 1024 as the threshold, a start of 995 gives card 30 and a start of 993 gives card
        // 32.
        int card = g->odds().gold_chance * 2 - t + 1;
        EXPECT_GE(card, 30);
        EXPECT_LE(card, 32);
        // Card numbers start at 1, hence the shift before and after the division. At four cards a
        // pack, (30 - 1) / 4 + 1 and (32 - 1) / 4 + 1 are both 8.
        EXPECT_EQ((card - 1) / g->odds().fish_per_pack + 1, 8);  // in the eighth pack
    }
    g->_on_new_game_detected();
    EXPECT_GE(g->odds().mercy_timer(), 993);
    EXPECT_EQ(g->odds().rainbow_mercy_timer, 0);
}

TEST_F(GlobalsTest, PropertiesByNameForTheLoaderAndScripts) {
    // A whole amount written as a real is accepted for the integer balance.
    EXPECT_TRUE(g->set("money", 123456.0));
    EXPECT_EQ(g->ledger().money, 123456);
    EXPECT_TRUE(changes.empty());  // set directly, no effect
    EXPECT_TRUE(g->set("mercy_timer", 17.0));
    EXPECT_EQ(g->odds().mercy_timer(), 17);
    EXPECT_TRUE(g->set("sell_all_warning_flag", false));
    EXPECT_FALSE(g->sell_all_warning_flag);
    // The vector comes back as a JSON array, so a script sees a list of numbers.
    EXPECT_EQ(*g->get("tank_capacity_progress"), gf::json::parse("[0,60,80,100]"));
    // Unlike setting the property, calling the method by name runs the real set_money, so the drop
    // from 123456 to 200 is announced.
    ASSERT_TRUE(g->call("set_money", {gf::json(200.0), gf::json(true)}));
    EXPECT_EQ(g->ledger().money, 200);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_DOUBLE_EQ(changes[0], 200.0 - 123456.0);
}

// Every name scripts know of Globals stays on it, reaching the piece that now holds it.
TEST_F(GlobalsTest, ScriptsKeepEveryNameOfGlobals) {
    struct Case {
        const char* property;
        gf::json value;
        // Reads through references when called, so it returns the value after the property was
        // set, not the one at the time the table was built.
        std::function<gf::json()> piece;  // the value where it is held
    };
    const Case cases[] = {
        {"initial_money", 700, [&] { return gf::json(g->ledger().initial_money); }},
        {"foreground_passive_income", 1.5, [&] { return gf::json(g->ledger().foreground_passive_income); }},
        {"background_passive_income", 2.5, [&] { return gf::json(g->ledger().background_passive_income); }},
        {"small_order_changes", 0.5, [&] { return gf::json(g->ledger().small_order_changes); }},
        {"mouse_held", true, [&] { return gf::json(g->input().mouse_held); }},
        {"card_mouse_toggle", true, [&] { return gf::json(g->input().card_mouse_toggle); }},
        {"rsi_mode", true, [&] { return gf::json(g->input().rsi_mode); }},
        {"rainbow_mercy_timer", 3, [&] { return gf::json(g->odds().rainbow_mercy_timer); }},
        {"rare_chance", 2, [&] { return gf::json(g->odds().rare_chance); }},
        {"gold_chance", 3, [&] { return gf::json(g->odds().gold_chance); }},
        {"void_chance", 4, [&] { return gf::json(g->odds().void_chance); }},
        {"fish_per_pack", 5, [&] { return gf::json(g->odds().fish_per_pack); }},
        {"xp_per_food", 6, [&] { return gf::json(g->xp_per_food); }},
        {"max_num_tanks", 5, [&] { return gf::json(g->max_num_tanks); }},
    };
    for (const Case& c : cases) {
        // A name that cannot be set ends the test here, as the two reads below would tell nothing
        // more.
        ASSERT_TRUE(g->set(c.property, c.value)) << c.property;
        // Reads the piece directly, past the lookup by name. A property that kept a copy of its
        // own would pass the next check but fail this one.
        EXPECT_EQ(c.piece(), c.value) << c.property;
        EXPECT_EQ(g->get(c.property), c.value) << c.property;
    }
    for (const char* name : {"rare_text_color", "epic_text_color", "legendary_text_color", "mythic_text_color", "tank_id"})
        EXPECT_TRUE(g->get(name)) << name;
    // The methods are looked up but not called, so the state stays as it is.
    for (const char* name : {"set_money", "guarantee_early_gold", "update_foreground_passive_income",
                             "update_background_passive_income", "add_offline_passive_money", "add_fish_from_game",
                             "clear_fish", "clear_decorations", "reset_tank", "clear_unlocks", "delete_files", "reset"})
        EXPECT_TRUE(g->class_info().find_method(name)) << name;
}

// Amounts from a script or a save: whole numbers stay exact up to the cap; anything past it,
// negative or not a number is refused with the reason, and the money keeps its value.
TEST_F(GlobalsTest, MoneyFromOutsideIsRangeCheckedAndExact) {
    std::vector<std::string> log;
    // The sink writes into the local vector by reference; the former sink is kept so that it can
    // be put back at the end.
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    // The cap lies below 2^53 (9,007,199,254,740,992), so whole amounts up to it also fit a double
    // exactly.
    const auto most = game::MoneyLedger::MAX_MONEY;
    EXPECT_TRUE(g->set("money", gf::json::parse("8999999999999999")));
    EXPECT_EQ(g->ledger().money, 8'999'999'999'999'999);  // no trip through a real number
    ASSERT_TRUE(g->call("set_money", {gf::json::parse("8999999999999997"), gf::json(false)}));
    EXPECT_EQ(g->ledger().money, 8'999'999'999'999'997);
    EXPECT_TRUE(g->set("money", gf::json(most)));
    EXPECT_EQ(g->ledger().money, most);
    // The second value would turn into -1 if forced into a signed 64-bit integer, and 1e300 has no
    // integer form at all. The first stray past the cap is 9000000000000001; the rest are negative
    // or of the wrong type, including true, which must not count as 1.
    const char* refused[] = {"9223372036854775807", "18446744073709551615", "9000000000000001", "1e300",
                             "-1", "-9223372036854775808", "\"lots\"", "[1]", "null", "true"};
    for (const char* text : refused) {
        // A known balance before each text, set silently, so that a refused value that got through
        // would show and changes stays empty.
        g->ledger().set_money(int64_t{1234}, false);
        log.clear();
        EXPECT_FALSE(g->set("money", gf::json::parse(text))) << text;
        EXPECT_FALSE(g->call("set_money", {gf::json::parse(text), gf::json(true)})) << text;
        EXPECT_EQ(g->ledger().money, 1234) << text;
        // One line from the property and one from the method.
        ASSERT_EQ(log.size(), 2u) << text;
        EXPECT_NE(log[0].find("money"), std::string::npos) << log[0];
    }
    // The refused calls asked for an announcement, so this shows that a refusal comes before the
    // signal.
    EXPECT_TRUE(changes.empty());
    gf::set_log_sink(std::move(old));
}

// Sums that pass the cap inside the game hold the money at it instead of wrapping.
TEST_F(GlobalsTest, MoneyGrowthStopsAtTheCap) {
    std::vector<std::string> log;
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) { log.push_back(l); });
    g->ledger().set_money(game::MoneyLedger::MAX_MONEY - 10, false);
    // The sum must be limited while it is still a real number, because converting 1e300 to a
    // 64-bit integer is undefined.
    g->ledger().foreground_passive_income = 1e300;
    tree.step(1.0);
    EXPECT_EQ(g->ledger().money, game::MoneyLedger::MAX_MONEY);
    // Starts at the cap already, so there is no room left for any growth.
    tree.step(1.0);
    EXPECT_EQ(g->ledger().money, game::MoneyLedger::MAX_MONEY);
    // The excess must not pile up in the carry, or it would be paid out later.
    EXPECT_LT(std::abs(g->ledger().small_order_changes), 1.0);
    // Infinity has no fraction to split off, as infinity minus infinity is not a number.
    g->ledger().foreground_passive_income = std::numeric_limits<double>::infinity();
    tree.step(1.0);
    EXPECT_EQ(g->ledger().money, game::MoneyLedger::MAX_MONEY);
    g->ledger().foreground_passive_income = 0;
    // Just above the largest signed 64-bit value, about 9.22e18, and this time through the
    // announcing path.
    g->ledger().set_money(9.3e18, true);
    EXPECT_EQ(g->ledger().money, game::MoneyLedger::MAX_MONEY);
    // Back to a small balance, so that reaching the cap below is the work of the offline payment
    // alone.
    g->ledger().set_money(int64_t{5}, false);
    g->add_offline_passive_money(gf::wall_clock().unix_time() - 3600, 1e300);
    EXPECT_EQ(g->ledger().money, game::MoneyLedger::MAX_MONEY);
    EXPECT_FALSE(log.empty());
    gf::set_log_sink(std::move(old));
}

TEST_F(GlobalsTest, MouseHeldFollowsTheLeftButtonOnly) {
    auto button = [](gf::MouseButton b, bool pressed) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
        ev.button = b;
        ev.pressed = pressed;
        return ev;
    };
    // The steps build on one another: the button state left by one row is the start of the next.
    // Rows two and three release other buttons while the left one is down, and the last presses
    // another while it is up.
    const struct {
        gf::MouseButton b;
        bool pressed, held_after;
    } steps[] = {{gf::MouseButton::LEFT, true, true},
                 {gf::MouseButton::RIGHT, false, true},
                 {gf::MouseButton::WHEEL_UP, false, true},
                 {gf::MouseButton::LEFT, false, false},
                 {gf::MouseButton::RIGHT, true, false}};
    for (const auto& s : steps) {
        auto ev = button(s.b, s.pressed);
        tree.dispatch_input(ev);
        EXPECT_EQ(g->input().mouse_held, s.held_after);
    }
}

TEST(GlobalClockTest, TicksOnceASecondForTheWholeRun) {
    gf::SceneTree tree;
    auto* clock = tree.root()->add_child(std::make_unique<GlobalClock>());
    int ticks = 0;
    clock->second_elapsed.connect(nullptr, "count", [&] { ++ticks; });
    EXPECT_EQ(GlobalClock::instance(), clock);
    // 59 frames are about 0.983 seconds, just short of a tick.
    for (int i = 0; i < 59; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(ticks, 0);
    // The 60th frame must tick even though sixty additions of 1/60 need not sum to exactly 1.
    tree.step(1.0 / 60.0);
    EXPECT_EQ(ticks, 1);
    for (int i = 0; i < 60 * 120; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(ticks, 121);  // no drift over two minutes of frames
    // 3.5 seconds in half-second steps bring three more ticks; the half left over brings none.
    for (int i = 0; i < 7; ++i) tree.step(0.5);
    EXPECT_EQ(ticks, 124);
}

}  // namespace
