// The fish inspector: what it shows of a fish, selling and locking, renaming with typed text
// in any script, and moving a fish to another tank.
#include "state/MoneyLedger.h"
#include "world/Fish.h"
#include "app/Main.h"
#include "interface/inspector/FishHighlight.h"
#include "interface/inspector/LockButton.h"
#include "interface/inspector/NameRow.h"
#include "interface/bar/TankSelector.h"
#include "interface/inspector/XpBar.h"
#include "state/Helpers.h"
#include "engine/render/Texture.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "test_tank_ui_fixture.h"

using game::Fish;
using game::FishHighlight;
using game::NameRow;
using tank_ui_test::TankUiTest;

namespace {

class InspectorTest : public TankUiTest {
protected:
    FishHighlight* inspector() const { return game::Main::instance()->fish_highlight(); }
};

TEST(NicknameTest, TypedNamesAreCutAtThirtyTwoCharactersNeverInsideOne) {
    // The break is dropped before the characters are counted: the 17 of "Bubbles the Brave" and
    // the first 15 of the second line make up the 32 kept. Counting first would keep only 14 of
    // the second line.
    const std::string latin40 = "Bubbles the Brave\nGoldfish of Tank One!!";  // 40 characters with the break
    struct Case {
        std::string typed, kept;
    } cases[] = {
        {"Nemo", "Nemo"},
        {latin40, "Bubbles the BraveGoldfish of Tan"},
        {"Золотая рыбка по имени Василиса Прекрасная", "Золотая рыбка по имени Василиса "},
        {std::string(40, 'a'), std::string(32, 'a')},
        {"金魚ちゃんはとてもかわいいですね、本当にかわいい魚です。毎日えさをあげます", "金魚ちゃんはとてもかわいいですね、本当にかわいい魚です。毎日えさ"},
        {"🐟🐠🐡🦈🐙🦑🦐🦞🦀🐚🪸🐳🐋🐬🦭🐊🐢🦎🐍🐸🐟🐠🐡🦈🐙🦑🦐🦞🦀🐚🪸🐳🐋🐬", "🐟🐠🐡🦈🐙🦑🦐🦞🦀🐚🪸🐳🐋🐬🦭🐊🐢🦎🐍🐸🐟🐠🐡🦈🐙🦑🦐🦞🦀🐚🪸🐳"},
        {"\r\n", ""},
    };
    for (const Case& c : cases) {
        std::string kept = NameRow::clean_nickname(c.typed);
        EXPECT_EQ(kept, c.kept) << c.typed;
        // The limit counts characters, not bytes: 32 emoji of four bytes each are 128 bytes and
        // still fit.
        EXPECT_LE(gf::utf8::length(kept), NameRow::max_nickname_len);
        // A cut through a multi-byte character would leave an invalid sequence, which sanitizing
        // would change; a string that comes back equal was cut between characters.
        EXPECT_EQ(gf::utf8::sanitize(kept), kept) << "a cut inside a character: " << c.typed;
    }
}

TEST_F(InspectorTest, ShowsTheFishAndFollowsItsGrowth) {
    Fish* baby = add("Goldfish", game::FishColor::GOLD, game::Rarity::RARE);
    step();
    FishHighlight* h = inspector();
    ASSERT_TRUE(h);
    // Adding a fish does not open the inspector; only set_fish below does.
    EXPECT_FALSE(h->visible());
    h->set_fish(baby);
    EXPECT_TRUE(h->visible());
    EXPECT_TRUE(baby->highlight());
    EXPECT_FALSE(h->income_label()->visible());  // babies earn nothing
    EXPECT_EQ(h->name_row()->name_label()->text(), "???");  // never raised yet
    EXPECT_EQ(h->rarity_label()->text(), "Golden Rare");
    EXPECT_EQ(h->price_label()->text(), game::Helpers::money_to_string(game::Money(baby->get_value()), true));
    EXPECT_FALSE(h->switch_tank_button()->visible());  // no other tank
    EXPECT_TRUE(h->name_row()->rainbow == false);

    // Grown up while shown: after that frame the adult income and value.
    baby->set_xp(10'000'000);
    tick();
    step(3);
    EXPECT_TRUE(baby->is_adult());
    // set_fish is not called again after the growth, so the labels and the bar must have followed
    // the fish by themselves.
    EXPECT_TRUE(h->income_label()->visible());
    EXPECT_EQ(h->income_label()->text(), FishHighlight::income_text(baby->passive_income));
    EXPECT_EQ(h->price_label()->text(), game::Helpers::money_to_string(game::Money(baby->get_value()), true));
    EXPECT_EQ(h->name_row()->name_label()->text(), "Goldfish");
    EXPECT_EQ(h->xp_bar()->value(), h->xp_bar()->max_value());

    // The least income shows as one cent a day.
    EXPECT_EQ(FishHighlight::income_text(0.000001), "Earning $0.01 per day.");
    // 0.4 x 86400 = 34560 cents, printed as $345.60.
    EXPECT_EQ(FishHighlight::income_text(0.4), "Earning $345.60 per day.");

    // "ui_end" lets go.
    press_action("ui_end");
    EXPECT_FALSE(h->visible());
    // Hiding alone is not enough: the inspector must also drop its pointer to the fish and take
    // the highlight off it.
    EXPECT_EQ(h->fish(), nullptr);
    EXPECT_FALSE(baby->highlight());
}

TEST_F(InspectorTest, OnlyAGoldfishOlderThanThirtyDaysLooksAncient) {
    // One xp stands for one second of age, so thirty days are 30 x 86400 = 2'592'000. That value
    // itself is not yet ancient, one more is. The Neon Tetra, far beyond the limit, shows that age
    // alone does not do it.
    struct Case {
        const char* species;
        int64_t xp;
        bool ancient;
    } cases[] = {{"Goldfish", 2'592'000, false}, {"Goldfish", 2'592'001, true}, {"Neon Tetra", 9'000'000, false}};
    for (const Case& c : cases) {
        Fish* f = add(c.species);
        f->set_xp(c.xp);
        tick();
        step(3);
        // Without setting it back, the first case would stand at 2'592'001 and fall on the wrong
        // side of the limit.
        f->set_xp(c.xp);  // the tick aged it by a second
        inspector()->set_fish(f);
        auto want = game::Helpers::get_fish_texture_path(c.species, game::FishColor::COMMON, f->level(), c.ancient);
        ASSERT_TRUE(inspector()->picture()->texture());
        EXPECT_EQ(inspector()->picture()->texture()->name(), want) << c.species << " " << c.xp;
        // Checks the helper that built the expected path: if it ignored the ancient flag, the
        // comparison above could pass with the wrong picture.
        EXPECT_EQ(want.find("Ancient") != std::string::npos, c.ancient) << want;
    }
}

TEST_F(InspectorTest, LockedFishAreNotSoldAndTheHotkeyWaitsForTheNameField) {
    Fish* f = add_adult("Goldfish");
    tick();
    step(3);
    FishHighlight* h = inspector();
    h->set_fish(f);
    const game::Money before = globals->ledger().money;

    h->lock_button()->click();
    step();
    EXPECT_TRUE(f->locked());
    EXPECT_TRUE(h->lock_button()->locked());
    EXPECT_TRUE(h->sell_button()->disabled());
    // The hotkey is a second way to sell, so the lock has to hold there as well as on the disabled
    // button.
    press_action("sell_fish_hotkey");
    EXPECT_FALSE(f->sold());

    h->lock_button()->click();
    step();
    EXPECT_FALSE(f->locked());
    EXPECT_FALSE(h->sell_button()->disabled());
    // While the name is typed, the hotkey's key is text.
    h->name_row()->rename_button()->click();
    step();
    EXPECT_TRUE(h->name_row()->line_edit_has_focus());
    press_action("sell_fish_hotkey");
    EXPECT_FALSE(f->sold());
    // Ending the edit gives the keyboard back to the hotkeys; the same action that was ignored two
    // steps earlier now sells.
    h->name_row()->release_text_edit("");
    step();
    press_action("sell_fish_hotkey");
    EXPECT_TRUE(f->sold());
    EXPECT_FALSE(h->visible());
    // The fish counts as sold at once, while the money is only checked after half a second.
    step(30);
    EXPECT_GT(globals->ledger().money, before);
}

TEST_F(InspectorTest, RenamingShowsTheNicknameUntranslatedEverywhere) {
    Fish* f = add_adult("Goldfish");
    tick();
    step(3);
    FishHighlight* h = inspector();
    h->set_fish(f);
    NameRow* row = h->name_row();
    row->rename_button()->click();
    EXPECT_FALSE(row->rename_button()->visible());
    EXPECT_TRUE(row->line_edit()->visible());
    row->line_edit()->insert_text_at_caret("Золотая рыбка по имени Василиса Прекрасная");
    // Long typing widens the hidden label with the text so far, cut.
    EXPECT_EQ(row->name_label()->text(), "Золотая рыбка по имени Василиса ");
    // Emits the field's own signal in place of an Enter key press, so the rename runs through the
    // row's handler.
    row->line_edit()->text_submitted.emit(row->line_edit()->text());
    step(2);
    EXPECT_EQ(f->nickname(), "Золотая рыбка по имени Василиса ");
    // With translation left on, a nickname that happens to equal a translatable text would be
    // shown as something else.
    EXPECT_FALSE(row->name_label()->auto_translate());
    EXPECT_EQ(row->name_label()->text(), f->nickname());
    EXPECT_TRUE(row->rename_button()->visible());
    EXPECT_EQ(row->line_edit()->text(), "");
    // A name in a locale where "Goldfish" has a translation stays as typed.
    gf::TranslationServer::get().set_locale("ja_JP");
    step();
    // text() is what was set, displayed_text() what appears after any translation; only the second
    // would show a nickname being translated.
    EXPECT_EQ(row->name_label()->displayed_text(), f->nickname());
}

TEST_F(InspectorTest, SellingAFishOnceShownHidesTheInspectorShowingAnother) {
    Fish* a = add("Goldfish");
    Fish* b = add("Goldfish");
    step();
    inspector()->set_fish(a);
    inspector()->set_fish(b);
    // Showing another fish takes the highlight off the previous one, so at most one of the two is
    // marked.
    EXPECT_FALSE(a->highlight());
    EXPECT_TRUE(inspector()->visible());
    a->sell();
    EXPECT_FALSE(inspector()->visible());
}

TEST_F(InspectorTest, MovingAFishAppendsItsRecordAndAFilledTankTakesNone) {
    // The arguments are the tank's id, its capacity and the fish already in it: tank 1 has one
    // fish and room for three, tank 2 is empty with room for sixty.
    store_tank(1, 3, 1);
    store_tank(2, 60, 0);
    Fish* f = add("Goldfish");
    Fish* g = add("Goldfish");
    step();
    FishHighlight* h = inspector();
    h->set_fish(f);
    EXPECT_TRUE(h->switch_tank_button()->visible());
    h->switch_tank_button()->click();
    // The button gives way to the selector it opens.
    EXPECT_FALSE(h->switch_tank_button()->visible());
    game::TankSelector* sel = h->selector();
    EXPECT_TRUE(sel->visible());
    EXPECT_TRUE(sel->button(1)->visible() && !sel->button(1)->disabled());
    EXPECT_FALSE(sel->button(3)->visible());  // the other water

    // Tank 1 fills (to 3 of 3) while the selector is open: the press moves nothing.
    auto* slh = game::SaveLoadHandler::instance();
    // These moves go straight to the save handler, past the inspector: one stored fish, g and a
    // new one make the three that fill tank 1.
    slh->swap_fish(g, 1);
    slh->swap_fish(add("Goldfish"), 1);
    ASSERT_TRUE(slh->is_tank_full(1));
    h->set_fish(f);
    h->switch_tank_button()->click();
    sel->button(1)->click();
    // The refused press must leave the fish where it is, otherwise it would vanish from this tank
    // without a record in the other.
    EXPECT_FALSE(f->is_being_removed());
    EXPECT_TRUE(sel->button(1)->disabled());
    EXPECT_EQ(slh->tank_lines(1).size(), 4u);  // the tank record and three fish

    // Into tank 2: the record goes last, the fish leaves, the inspector lets go.
    sel->button(2)->click();
    EXPECT_TRUE(f->is_being_removed());
    EXPECT_EQ(h->fish(), nullptr);
    EXPECT_FALSE(h->visible());
    ASSERT_EQ(slh->tank_lines(2).size(), 2u);
    EXPECT_NE(slh->tank_lines(2).back().find("Goldfish"), std::string::npos);
    step();
    // g and the third Goldfish went to tank 1 and f to tank 2, so after a frame nothing is left in
    // the tank on show.
    EXPECT_EQ(tank->num_tank_fishes(), 0);
}

}  // namespace
