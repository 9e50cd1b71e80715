// The money counter: smoothing in whole cents, sounds by size of change, the floating
// signed amount and the language refresh.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "world/MoneyEffect.h"
#include "interface/bar/MoneyLabel.h"
#include "app/GameSetup.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "state/Helpers.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Label.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "engine/audio/AudioServer.h"

using game::Globals;
using game::MoneyEffect;
using game::MoneyLabel;

namespace {

// Runs the money counter in a small tree next to the Globals node that holds the ledger, and
// compares what the counter shows with the money there. A reported change plays a sound and adds a
// floating text under the label at once, while the shown amount closes in on the money frame by
// frame. Amounts are in cents, and the shown one is a whole number. The list of played sounds
// belongs to the audio server, not the tree, so it is cleared before sounds are checked.
class MoneyLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_game();  // the game's buses
        gf::AudioServer::get().init(false);
        gf::AudioServer::get().clear_played();
        ASSERT_TRUE(gf::TranslationServer::get().set_locale("en"));
        MoneyEffect::register_prefab();
        // The tree takes ownership through the unique_ptr and returns a plain pointer, so g and
        // label live as long as the tree and must not be deleted here. Globals goes in first,
        // ahead of the label that follows its ledger.
        g = tree.root()->add_child(std::make_unique<Globals>());
        label = tree.root()->add_child(std::make_unique<MoneyLabel>());
        // Start at rest on the money, as after the first seconds of a game.
        label->set_display_money(g->ledger().money);
    }
    // The language is process-wide, and the test that switches to German does not switch back
    // itself.
    void TearDown() override { gf::TranslationServer::get().set_locale("en"); }

    // An effect that has run out can still be among the children until the tree removes it, so
    // those queued for deletion are left out.
    std::vector<MoneyEffect*> effects() const {
        std::vector<MoneyEffect*> out;
        for (auto& c : label->children())
            if (auto* e = dynamic_cast<MoneyEffect*>(c.get()); e && !e->is_queued_for_deletion()) out.push_back(e);
        return out;
    }
    // Steps until the counter rests on the money; checks every step is whole and towards it.
    int roll(double delta, int max_frames = 6000) {
        int frames = 0;
        // The frame limit keeps a counter that has stalled from hanging the test. The loop then
        // ends early and the caller's comparison of the amounts fails.
        while (label->display_money() != g->ledger().money && frames < max_frames) {
            int64_t before = label->display_money();
            tree.step(delta);
            ++frames;
            int64_t gap_before = g->ledger().money - before, gap_after = g->ledger().money - label->display_money();
            EXPECT_LE(std::llabs(gap_after), std::llabs(gap_before));
            // The gap must keep its sign: from +5 to -2 is an overshoot and fails. The last clause
            // is needed when counting down, where a gap from -5 to 0 is a proper arrival although
            // 0 >= 0 does not match a negative start.
            EXPECT_TRUE(gap_before == 0 || (gap_after >= 0) == (gap_before > 0) || gap_after == 0) << "overshoot";
        }
        return frames;
    }

    gf::SceneTree tree;
    Globals* g = nullptr;
    MoneyLabel* label = nullptr;
};

TEST_F(MoneyLabelTest, APurchasePlaysOneSoundFloatsTheAmountAndRollsDownExactly) {
    // Spending 1234 of the 5000 cents leaves 3766, the amount expected at the end of the roll.
    g->ledger().set_money(int64_t{5000 - 1234}, true);
    const auto& played = gf::AudioServer::get().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, MoneyLabel::SMALL_SOUND);
    EXPECT_DOUBLE_EQ(played[0].from_position, 0.43);
    EXPECT_EQ(played[0].bus, "Effects");
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0]->text(), "");  // the text arrives at the end of the frame
    tree.step(1.0 / 60);
    EXPECT_EQ(effects()[0]->text(), "-$12.34");
    roll(1.0 / 60);
    EXPECT_EQ(label->display_money(), 3766);
    EXPECT_EQ(label->text(), "$37.66");
    // Rolling down takes many frames but belongs to one purchase, so no further sound may be
    // added.
    EXPECT_EQ(gf::AudioServer::get().played().size(), 1u);
}

TEST_F(MoneyLabelTest, SoundAndSignedTextBySizeOfChange) {
    // The table sits on the edges: 999 is still small, 1000 medium, 9999 still medium, 10000
    // large. A loss of $1,500 keeps the small sound but starts at 0.43. Zero counts as a gain for
    // the sound and yet carries a minus sign. Fractions of a cent are cut off, so 999.99 shows
    // $9.99.
    const struct {
        double change;
        const char* sound;
        double from;
        const char* text;
    } cases[] = {
        {-1, MoneyLabel::SMALL_SOUND, 0.43, "-$0.01"},      {-150000, MoneyLabel::SMALL_SOUND, 0.43, "-$1,500.00"},
        {0, MoneyLabel::SMALL_SOUND, 0.2, "-$0.00"},        {999, MoneyLabel::SMALL_SOUND, 0.2, "+$9.99"},
        {999.99, MoneyLabel::SMALL_SOUND, 0.2, "+$9.99"},   {500.49, MoneyLabel::SMALL_SOUND, 0.2, "+$5.00"},
        {1000, MoneyLabel::MEDIUM_SOUND, 0, "+$10.00"},     {9999, MoneyLabel::MEDIUM_SOUND, 0, "+$99.99"},
        {10000, MoneyLabel::LARGE_SOUND, 0, "+$100.00"},    {1.5e12, MoneyLabel::LARGE_SOUND, 0, "+$15,000,000,000.00"},
    };
    for (const auto& c : cases) {
        gf::AudioServer::get().clear_played();
        label->_on_money_changed(c.change);
        // The text is filled in at the end of the frame, so it cannot be compared before this
        // step.
        tree.step(1.0 / 60);
        const auto& played = gf::AudioServer::get().played();
        ASSERT_EQ(played.size(), 1u) << c.change;
        EXPECT_EQ(played.back().path, c.sound) << c.change;
        EXPECT_DOUBLE_EQ(played.back().from_position, c.from) << c.change;
        ASSERT_FALSE(effects().empty());
        // Effects of earlier cases are still floating, as a case lasts one frame. The newest child
        // comes last.
        EXPECT_EQ(effects().back()->text(), c.text) << c.change;
    }
}

TEST_F(MoneyLabelTest, PassiveIncomeOnlyRollsTheCounter) {
    g->ledger().foreground_passive_income = 600;  // 10 cents a frame
    for (int i = 0; i < 120; ++i) tree.step(1.0 / 60);
    EXPECT_TRUE(gf::AudioServer::get().played().empty());
    EXPECT_TRUE(effects().empty());
    EXPECT_GT(label->display_money(), 5000);
    // The counter trails money that keeps growing, so the test asks for an upper bound and not for
    // equality.
    EXPECT_LE(label->display_money(), g->ledger().money);
}

TEST_F(MoneyLabelTest, AOneCentGapMovesAfterAboutAQuarterSecondAtAnyFrameRate) {
    for (double fps : {30.0, 60.0, 144.0}) {
        // Holds the part of a cent not yet shown. A remainder from the previous rate would shorten
        // the wait now being measured.
        label->small_order_changes = 0;
        g->ledger().set_money(g->ledger().money + 1, false);
        int frames = roll(1.0 / fps);
        double seconds = frames / fps;
        // At 60 fps a gap of one cent adds 4/60 of a cent a frame, so 15 frames make the cent,
        // 0.25 s. At 30 fps it takes 7.5 frames, rounded up to 8, or 0.267 s; hence the allowance
        // of one frame in the upper bound.
        EXPECT_GE(seconds, 0.25 - 1e-9) << fps;
        EXPECT_LT(seconds, 0.25 + 1.0 / fps + 1e-9) << fps;
    }
}

TEST_F(MoneyLabelTest, RollsUpFromZeroAtFourGapsASecond) {
    label->set_display_money(0);
    tree.step(1.0 / 60);
    EXPECT_EQ(label->display_money(), 333);  // $50.00 * 4 / 60 = $3.33 shown in the first frame
    EXPECT_EQ(label->text(), "$3.33");
    // After a quarter of a second about 37 % (one part in e) of the gap is left.
    for (int i = 1; i < 15; ++i) tree.step(1.0 / 60);
    // One frame leaves 1 - 4/60 of the gap, so 15 frames leave about 0.355 of it. The smooth curve
    // gives 0.368, and the tolerance of 0.03 covers the difference made by the frame length.
    double left = double(g->ledger().money - label->display_money()) / 5000.0;
    EXPECT_NEAR(left, std::exp(-1.0), 0.03);
    roll(1.0 / 60);
    EXPECT_EQ(label->display_money(), 5000);
    // At rest less than a whole cent may be left over, or the counter would owe a step it has not
    // shown.
    EXPECT_LT(std::abs(label->small_order_changes), 1.0);
}

TEST_F(MoneyLabelTest, LanguageChangeRewritesAtOnceAndKeepsRolling) {
    g->ledger().set_money(int64_t{123456}, false);
    // Five frames take the counter about 29 % of the way. The two assertions below make sure that
    // it is still rolling when the language changes.
    for (int i = 0; i < 5; ++i) tree.step(1.0 / 60);
    int64_t shown = label->display_money();
    ASSERT_GT(shown, 5000);
    ASSERT_LT(shown, 123456);
    ASSERT_TRUE(gf::TranslationServer::get().set_locale("de_DE"));
    EXPECT_EQ(label->display_money(), shown);
    // Compared without a step in between: the new format has to appear at once and for the amount
    // on show, not for the final one.
    EXPECT_EQ(label->text(), game::Helpers::money_to_string_in(shown, true, "de_DE"));
    roll(1.0 / 60);
    EXPECT_EQ(label->text(), "1.234,56 €");
}

TEST_F(MoneyLabelTest, TheFloatingTextGoesAwayByItself) {
    label->_on_money_changed(2500);
    tree.step(1.0 / 60);
    ASSERT_EQ(effects().size(), 1u);
    MoneyEffect* fx = effects()[0];
    double y0 = fx->get_node_as<gf::Node2D>("Relative_Position")->position().y;
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    // Checked before fx is used again, because the pointer is valid just as long as the effect is
    // alive.
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_LT(fx->get_node_as<gf::Node2D>("Relative_Position")->position().y, y0);  // it rises
    // The effect has already had 31 frames. Another whole lifetime plus two frames takes it well
    // past its end, with room for rounding and for the delayed removal.
    for (int i = 0; i < int(MoneyEffect::LIFETIME * 60) + 2; ++i) tree.step(1.0 / 60);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(label->child_count(), 3u);  // only the three sound players are left
}

// The counter never wraps or passes the money, whatever the amounts and the rate.
TEST_F(MoneyLabelTest, HugeAmountsAndRatesStayWithinTheMoney) {
    g->ledger().set_money(game::MoneyLedger::MAX_MONEY, false);
    label->set_display_money(0);
    // A step at this rate is far beyond what an int64_t can hold, so it has to be limited to the
    // gap before it is turned into whole cents.
    label->alpha = 1e300;
    tree.step(1.0 / 60);
    EXPECT_EQ(label->display_money(), game::MoneyLedger::MAX_MONEY);
    label->alpha = 4.0;
    // The setter brings a negative amount up to 0. The property, tried below, behaves differently:
    // it refuses a value out of range, returns false and leaves the 0 in place.
    label->set_display_money(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(label->display_money(), 0);
    EXPECT_FALSE(label->set("display_money", gf::json::parse("9223372036854775807")));
    EXPECT_FALSE(label->set("display_money", gf::json::parse("-5")));
    EXPECT_EQ(label->display_money(), 0);
    g->ledger().set_money(int64_t{0}, false);
    label->set_display_money(game::MoneyLedger::MAX_MONEY);
    roll(1.0 / 60);
    EXPECT_EQ(label->display_money(), 0);
    // Coming down from the largest amount must end in a plain zero, not in something like
    // "-$0.00".
    EXPECT_EQ(label->text().find('-'), std::string::npos);
}

// The fed-fish text uses the same object, silently.
TEST(MoneyEffectTest, PrefabWithTextProperty) {
    gf::AudioServer::get().init(false);
    gf::AudioServer::get().clear_played();
    MoneyEffect::register_prefab();
    // Built outside a tree, so setting the text has to reach the inner label at once, without a
    // frame to pass it on.
    auto node = gf::instantiate("VFX/MoneyEffect");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->scene_file_path(), "VFX/MoneyEffect");
    EXPECT_TRUE(node->set("text", "+10xp"));
    EXPECT_EQ(*node->get("text"), "+10xp");
    auto* label = node->get_node_as<gf::Label>("Relative_Position/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "+10xp");
    EXPECT_TRUE(gf::AudioServer::get().played().empty());
}

}  // namespace
