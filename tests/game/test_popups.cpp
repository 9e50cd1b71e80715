// The message popup over the running game (lines, buttons, the offline-income line in every
// money format, how it hides), the reset question, and the popup window's open and close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "interface/popups/CustomPopup.h"
#include "interface/common/MoneySentence.h"
#include "interface/popups/Popups.h"
#include "interface/common/PopupWindow.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "state/SaveLoadHandler.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Keys.h"
#include "test_popups_fixture.h"

using game::CustomPopup;
using game::Popups;

namespace {

class PopupTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        popup = Popups::generic_popup();
        ASSERT_NE(popup, nullptr);
        popup->confirm.connect(nullptr, "count", [this] { ++confirms; });
        popup->cancel.connect(nullptr, "count", [this] { ++cancels; });
    }
    bool up() const { return popup->is_screen_open() && popup->visible(); }
    std::string confirm_text() const { return popup->confirm_button()->displayed_text(); }

    CustomPopup* popup = nullptr;
    int confirms = 0, cancels = 0;
};

TEST_F(PopupTest, OnlyConfirmShowsTheOneButtonForGoodAndANewShowReplacesTheLines) {
    EXPECT_FALSE(popup->visible());  // hidden until asked
    popup->popup(false, {"Cancel", "Close"});
    EXPECT_TRUE(popup->cancel_button()->visible());
    EXPECT_EQ(popup->shown_lines(), (std::vector<std::string>{"Cancel", "Close"}));
    popup->popup(true, {"OK"});  // again at once: only the second set of lines
    EXPECT_EQ(popup->shown_lines(), std::vector<std::string>{"OK"});
    EXPECT_FALSE(popup->cancel_button()->visible());
    EXPECT_EQ(confirm_text(), "Awesome!");
    EXPECT_EQ(popup->spacer()->stretch_ratio(), 2);
    frame();
    // Asked again with both buttons, it still shows only the confirm button.
    popup->popup(false, {"Back"});
    EXPECT_FALSE(popup->cancel_button()->visible());
    EXPECT_EQ(popup->shown_lines(), std::vector<std::string>{"Back"});
    // The buttons stay last, also after lines added later; the button text follows the language.
    popup->_add_line("Close");
    EXPECT_EQ(popup->shown_lines(), (std::vector<std::string>{"Back", "Close"}));
    gf::TranslationServer::get().set_locale("fr");
    EXPECT_EQ(confirm_text(), "Génial\u00a0!");
    EXPECT_EQ(popup->shown_lines(), (std::vector<std::string>{"Retour", "Fermer"}));
}

TEST_F(PopupTest, PopupOnelineShowsItsTextUnchangedInALargeArea) {
    popup->popup_oneline(true, "Génial ? [b]gras[/b]");
    ASSERT_EQ(popup->text_lines().size(), 1u);
    EXPECT_EQ(popup->shown_lines().front(), "Génial ? [b]gras[/b]");
    EXPECT_GE(popup->text_lines().front()->custom_minimum_size().x, CustomPopup::ONELINE_WIDTH);
    EXPECT_GE(popup->text_lines().front()->custom_minimum_size().y, CustomPopup::ONELINE_HEIGHT);
}

TEST_F(PopupTest, TheTutorialPopupRewritesItsMessageAndLinesInTheNewLanguage) {
    CustomPopup* tutorial = Popups::tutorial_popup();
    ASSERT_NE(tutorial, nullptr);
    const std::string message = "Your fish will grow up in real time, but they grow much faster if you feed them!";
    tutorial->popup_oneline(true, gf::tr(message));
    tutorial->_add_line("Quest: Raise 2 fish to adulthood.");
    tutorial->_add_line("Reward: $10.00");
    gf::TranslationServer::get().set_locale("fr");
    EXPECT_EQ(tutorial->shown_lines(),
              (std::vector<std::string>{gf::tr(message), "Quête\u00a0: élevez 2 poissons jusqu'à l'âge adulte.",
                                        "Récompense\u00a0: 10,00\u00a0€"}));
    EXPECT_NE(tutorial->shown_lines().front(), message);
}

TEST(MoneySentence, PutsTheLocaleMoneyAtThePlaceholderAndDropsTheTranslationsSigns) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"You earned $x.yz!", "You earned 1,00 €!"},
        {"Vous avez gagné €x,yz !", "Vous avez gagné 1,00 € !"},  // the comma form, its own sign dropped
        {"€x.yz then $x.yz", "1,00 € then "},                     // one amount; a second placeholder is cut
        {"no placeholder", "no placeholder"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::insert_money(c.text, "1,00 €"), c.expected) << c.text;
}

TEST_F(PopupTest, TheOfflineIncomeLineFollowsTheLanguageWithTheSameAmount) {
    Popups::show_offline_income(123456, true);
    EXPECT_TRUE(up());
    EXPECT_EQ(popup->offline_income, 123456);
    EXPECT_EQ(popup->shown_lines(), (std::vector<std::string>{"While you were gone, your fish earned $1,234.56!",
                                                              "(Maximum one week offline income)"}));
    EXPECT_FALSE(popup->cancel_button()->visible());
    const struct {
        const char* locale;
        const char* first;
    } cases[] = {
        {"fr", "Pendant votre absence, vos poissons ont gagné 1234,56 €\u00a0!"},
        {"de_DE", "Während du weg warst, haben deine Fische 1.234,56 € verdient!"},
        {"en", "While you were gone, your fish earned $1,234.56!"},
    };
    for (const auto& c : cases) {
        gf::TranslationServer::get().set_locale(c.locale);
        EXPECT_EQ(popup->shown_lines().front(), c.first) << c.locale;
        EXPECT_EQ(popup->shown_lines().size(), 2u);
    }
    // Short of the week, the second line is empty.
    Popups::show_offline_income(5, false);
    EXPECT_EQ(popup->shown_lines(), (std::vector<std::string>{"While you were gone, your fish earned $0.05!", ""}));
    // A later notice in the same popup keeps its own first line through a change of language.
    Popups::show_notice("Cancel");
    gf::TranslationServer::get().set_locale("fr");
    EXPECT_EQ(popup->shown_lines(), std::vector<std::string>{"Annuler"});
}

TEST_F(PopupTest, TakesTheInputWhileOpenAndEscapeClosesTheTopOneWithoutASignal) {
    Popups::show_notice("OK");
    frame();
    // The shop button under the dimmed game does nothing; the press beside the panel hides the popup.
    click(middle(main->shop_button()));
    EXPECT_FALSE(main->screens().is_open(game::ScreenSlot::SHOP));
    EXPECT_FALSE(up());
    // Escape closes the popup alone: the settings under it stay.
    main->set_settings_up(true);
    Popups::show_notice("OK");
    frame();
    escape();
    EXPECT_FALSE(up());
    EXPECT_TRUE(main->settings_up());
    // Another popup taking the keyboard focus hides this one; Escape then closes the other.
    Popups::show_notice("OK");
    frame();
    CustomPopup* reset = Popups::reset_popup();
    Popups::open_reset_popup();
    frame();
    EXPECT_FALSE(up());
    EXPECT_EQ(main->screens().top_popup(), reset);
    escape();
    EXPECT_FALSE(reset->is_screen_open());
    EXPECT_TRUE(main->settings_up());
    EXPECT_EQ(main->screens().top_popup(), nullptr);
    EXPECT_EQ(confirms + cancels, 0);
}

TEST_F(PopupTest, ZenModeHidesAnOpenPopupAndBringsItBackTakingTheInput) {
    Popups::show_notice("OK");
    frame();
    main->set_zen(true);
    frame();
    EXPECT_FALSE(popup->visible());
    EXPECT_TRUE(popup->is_screen_open());
    click(middle(main->shop_button()));  // nothing to press in zen mode, nothing closes
    main->set_zen(false);
    frame();
    EXPECT_TRUE(up());
    EXPECT_EQ(gf::Gui::of(&tree)->top_modal(), popup);
}

TEST_F(PopupTest, TheWheelLeavesItOpenAndAnyOtherButtonOnItHidesItWithoutCancel) {
    const gf::Vec2 panel = popup->panel()->global_position() + gf::Vec2{20, 20};
    for (gf::MouseButton b : {gf::MouseButton::LEFT, gf::MouseButton::RIGHT, gf::MouseButton::MIDDLE}) {
        for (gf::Vec2 at : {panel, gf::Vec2{100, 900}}) {  // on the panel and beside it
            popup->popup(false, {"OK"});
            frame();
            for (gf::MouseButton wheel : {gf::MouseButton::WHEEL_UP, gf::MouseButton::WHEEL_DOWN,
                                          gf::MouseButton::WHEEL_LEFT, gf::MouseButton::WHEEL_RIGHT})
                click(at, wheel);
            EXPECT_TRUE(up());
            mouse(at, b, true);
            EXPECT_FALSE(up()) << int(b);
            mouse(at, b, false);
        }
    }
    EXPECT_EQ(confirms + cancels, 0);
}

// A data folder of the test's own while it lives (a reset saves and removes the save files).
struct OwnDataFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gf_popups_" + std::to_string(::getpid()));
    OwnDataFolder() {
        std::filesystem::create_directories(dir);
        gf::userdata::set_root_override(dir.string());
    }
    ~OwnDataFolder() {
        gf::userdata::set_root_override("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_F(PopupTest, ConfirmAndCancelAnnounceAndHide) {
    OwnDataFolder data;
    CustomPopup* reset = Popups::reset_popup();
    int resets = 0, kept = 0;
    reset->confirm.connect(nullptr, "reset", [&] { ++resets; });
    reset->cancel.connect(nullptr, "kept", [&] { ++kept; });
    main->set_settings_up(true);
    Popups::open_reset_popup();
    frame();
    EXPECT_EQ(reset->shown_lines(), std::vector<std::string>{Popups::RESET_QUESTION});
    ASSERT_TRUE(reset->cancel_button()->visible());
    click(middle(reset->cancel_button()));
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(reset->visible());
    // Asked again, the confirm button answers.
    Popups::open_reset_popup();
    frame();
    click(middle(reset->confirm_button()));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(reset->is_screen_open());
    EXPECT_EQ(main->screens().top_popup(), nullptr);
}

TEST_F(PopupTest, APopupWindowOpensAndClosesOnceWithItsAnimationAndSound) {
    auto* w = main->menus_layer()->add_child(std::make_unique<game::PopupWindow>("Close"));
    frame();
    std::vector<std::string> played;
    w->animation_player()->animation_started.connect(nullptr, "log",
                                                     [&](const std::string& a) { played.push_back(a); });
    w->open();
    w->open();
    EXPECT_TRUE(w->is_open);
    EXPECT_TRUE(w->open_sound()->is_playing());
    seconds(0.5);
    escape();
    escape();  // closed already: no second "Close"
    EXPECT_FALSE(w->is_open);
    EXPECT_EQ(played, (std::vector<std::string>{"Open", "Close"}));
    seconds(0.5);
    EXPECT_FALSE(w->visible());  // gone once the animation ended
    // A left press beside the window closes it, one on the window does not; the close button does.
    const struct {
        gf::Vec2 at;
        bool stays_open;
    } presses[] = {{middle(w->window()), true}, {{40, 1040}, false}, {middle(w->close_button()), false}};
    for (const auto& p : presses) {
        w->open();
        seconds(0.5);
        click(p.at);
        EXPECT_EQ(w->is_open, p.stays_open) << p.at.x;
        w->close();
        seconds(0.5);
    }
}

}  // namespace

namespace {

// The game's own events reach the player through the popups: a failed save once a run,
// and the reset question's confirm starts the game over.
TEST_F(PopupTest, AFailedSaveIsToldOnceAndTheResetConfirmResets) {
    auto* slh = game::SaveLoadHandler::instance();
    ASSERT_NE(slh, nullptr);
    slh->write_failed.emit("V7/globals.save");
    frame();
    EXPECT_TRUE(up());
    EXPECT_EQ(popup->shown_lines(), std::vector<std::string>{Popups::SAVE_FAILED_NOTICE});
    key(gf::keys::ESCAPE);
    EXPECT_FALSE(up());
    slh->write_failed.emit("V7/tank_0_objects.save");
    frame();
    EXPECT_FALSE(up());  // the console has the line; the player was told already

    auto* globals = game::Globals::instance();
    globals->ledger().set_money(123456, false);
    Popups::reset_popup()->confirm.emit();
    frame();
    EXPECT_EQ(globals->ledger().money, 5000);  // a new game's $50.00
}

}  // namespace
