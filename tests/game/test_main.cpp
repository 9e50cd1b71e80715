// The game scene as it starts, and the scene root's hotkeys, screens, zen mode, mute,
// settings flag and autosave.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "app/Main.h"
#include "interface/collection/Collection.h"
#include "interface/shop/Shop.h"
#include "test_screen_fake.h"
#include "world/Tank.h"
#include "interface/bar/MoneyLabel.h"
#include "state/FishCosts.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "state/Helpers.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "engine/audio/AudioServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Translate.h"
#include <map>

using game::Main;
using game::ScreenSlot;

namespace {

// Builds the complete game scene in a new tree for the test at hand, drives it through injected
// input, button clicks and direct calls, and reads the resulting state back. SetUp first puts the
// process-wide services (audio, input, translation) into a known state, then builds the scene and
// adds three fake screens that write their enter and leave events to one shared log. The fakes do
// not take part until register_screens() puts them into the screen slots, so a test can look at
// the scene's own screens first. Time moves by explicit tree.step() calls, so timers and counters
// do not depend on the wall clock.
class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        gf::AudioServer::get().init(false);
        // The audio server outlives the test, so a bus volume changed by an earlier one would
        // still be in force here.
        gf::AudioServer::get().reset_buses();
        // Held keys live in the input singleton and not in the tree. A test that stopped halfway
        // through a key press would otherwise hand the held key to the next one; TearDown releases
        // them for the same reason.
        gf::Input::instance().release_all();
        gf::TranslationServer::get().set_locale("en");
        game::register_game_scenes();
        gf::install_gui(tree);  // as the running game has it, before the scene
        game::build_game_scene(tree);
        main = Main::instance();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use main
        // without checking it again.
        ASSERT_NE(main, nullptr);
        // The three fakes get the address of the same log, so it shows the order of events across
        // screens and not just within one.
        shop = add_fake_screen(main->menus_layer(), "shop", &log);
        collection = add_fake_screen(main->menus_layer(), "collection", &log);
        tank_menu = add_fake_screen(main->menus_layer(), "tank_menu", &log);
    }
    // Replaces the scene's own screens in these slots, so that the bar's buttons and the hotkeys
    // act on the fakes. Tests that need the real screens or empty slots have to do their work
    // before calling it.
    void register_screens() {
        main->screens().set_screen(ScreenSlot::SHOP, shop);
        main->screens().set_screen(ScreenSlot::COLLECTION, collection);
        main->screens().set_screen(ScreenSlot::TANK_MENU, tank_menu);
    }
    void TearDown() override { gf::Input::instance().release_all(); }

    // A key that triggers the action, pressed for one frame and released the next.
    void press_action(const std::string& action) {
        // The key is looked up in the action's current bindings, so a changed default key does not
        // break the tests. The first binding is the one used.
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::KEY;
        ev.key = gf::Input::instance().bindings(action).at(0).key;
        ev.pressed = true;
        tree.push_input(ev);
        // The step between the two events lets a frame see the key held down. The step after the
        // release finishes the press, so that two calls in a row count as two presses.
        tree.step(1.0 / 60);
        ev.pressed = false;
        tree.push_input(ev);
        tree.step(1.0 / 60);
    }
    // Sends one half of a click and runs a frame, so a whole click takes two calls, pressed and
    // then released. The point is halfway across the 1920 wide canvas.
    void mouse(gf::MouseButton b, bool pressed) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
        ev.button = b;
        ev.pressed = pressed;
        ev.position = {960, 600};
        tree.push_input(ev);
        tree.step(1.0 / 60);
    }

    gf::SceneTree tree;
    Main* main = nullptr;
    FakeScreen *shop = nullptr, *collection = nullptr, *tank_menu = nullptr;
    std::vector<std::string> log;
};

// Tests order and presence at once: filtering the root's children keeps their tree order, so a
// singleton that is absent, doubled or out of place makes the two lists differ.
TEST_F(MainTest, SingletonsStartFirstAndTheSceneRootLast) {
    std::vector<std::string> names;
    for (auto& c : tree.root()->children()) names.push_back(c->name());
    std::vector<std::string> expected = {"FishCosts", "Globals", "GlobalClock", "Helpers", "Main"};
    // Only the order of the game's own nodes matters (the engine may add its own).
    std::vector<std::string> ours;
    for (auto& n : names)
        if (std::find(expected.begin(), expected.end(), n) != expected.end()) ours.push_back(n);
    EXPECT_EQ(ours, expected);
    // The node found by path and the one returned by instance() must be the same object. A second
    // copy, in the tree or outside it, would split the state between those who look it up in
    // different ways.
    EXPECT_EQ(tree.resolve("/root/FishCosts"), game::FishCosts::instance());
    EXPECT_EQ(tree.resolve("/root/Globals"), game::Globals::instance());
    EXPECT_EQ(tree.resolve("/root/GlobalClock"), game::GlobalClock::instance());
    EXPECT_EQ(tree.resolve("/root/Helpers"), game::Helpers::instance());
    EXPECT_EQ(tree.resolve("/root/Main"), main);
    EXPECT_EQ(game::Main::instance(), main);
    // The catalogue was read before the scene started.
    EXPECT_EQ(game::FishCosts::instance()->fish_in_file_order().size(), 130u);
    // The text is compared whole, so a new version number has to be entered here too.
    EXPECT_EQ(main->version_label()->text(), "glimmerfin v 1.1.3");
    for (const char* layer : {"UI_Layer", "Menus_Layer", "Tutorial_Layer", "Settings_Layer"})
        EXPECT_NE(main->get_node(layer), nullptr) << layer;
    EXPECT_NE(main->get_node("Mercy_Label"), nullptr);
}

TEST_F(MainTest, ButtonsOfScreensNotYetBuiltAreDisabled) {
    // the shop, the collection and the tank menu are part of the scene
    EXPECT_FALSE(main->shop_button()->disabled());
    EXPECT_FALSE(main->collection_button()->disabled());
    EXPECT_FALSE(main->tank_menu_button()->disabled());
    // The type has to be spelled out because a bare nullptr gives the template nothing to deduce
    // it from. For the tank menu game::Shop serves as well, since no object is passed.
    main->screens().set_screen<game::Shop>(game::ScreenSlot::SHOP, nullptr);
    main->screens().set_screen<game::Collection>(game::ScreenSlot::COLLECTION, nullptr);
    main->screens().set_screen<game::Shop>(game::ScreenSlot::TANK_MENU, nullptr);
    EXPECT_TRUE(main->shop_button()->disabled());
    EXPECT_TRUE(main->collection_button()->disabled());
    EXPECT_TRUE(main->tank_menu_button()->disabled());
    // Nothing was put into the settings slot by this test, yet its button is disabled like the
    // three just emptied. Mute and community need no screen and stay usable.
    EXPECT_TRUE(main->settings_button()->disabled());
    EXPECT_FALSE(main->mute_button()->disabled());
    EXPECT_FALSE(main->community_button()->disabled());
    press_action("open_shop_hotkey");  // nothing to open: nothing happens
    EXPECT_FALSE(main->shop_button()->button_pressed());
    // Filling the slots enables the buttons again at once, without a step in between.
    register_screens();
    EXPECT_FALSE(main->shop_button()->disabled());
    EXPECT_FALSE(main->collection_button()->disabled());
    EXPECT_FALSE(main->tank_menu_button()->disabled());
    EXPECT_TRUE(main->settings_button()->disabled());  // the settings are still the bare layer
    main->tank_menu_button()->click();
    main->collection_button()->click();
    // The log has no "tank_menu leave": opening the collection leaves the tank menu open.
    EXPECT_EQ(log, (std::vector<std::string>{"tank_menu enter", "collection enter"}));
    // A registered settings screen enables its button too.
    auto* settings = add_fake_screen(main->settings_layer(), "settings", &log);
    main->screens().set_screen(ScreenSlot::SETTINGS, settings);
    EXPECT_FALSE(main->settings_button()->disabled());
    // The click has to reach both the screen in the slot and the settings flag, which are checked
    // separately below.
    main->settings_button()->click();
    EXPECT_TRUE(settings->open);
    EXPECT_TRUE(main->settings_up());
}

// Follows three ways to open or close the shop: the hotkey, the button, and the shop closing by
// itself. In each the button's pressed state has to agree with the screen, as the next press
// depends on it.
TEST_F(MainTest, ShopHotkeyOpensAndClosesTheShopAndTheButtonFollows) {
    register_screens();
    press_action("open_shop_hotkey");
    EXPECT_TRUE(shop->open);
    EXPECT_TRUE(main->shop_button()->button_pressed());
    press_action("open_shop_hotkey");
    EXPECT_FALSE(shop->open);
    EXPECT_FALSE(main->shop_button()->button_pressed());
    // The counts show that one press caused one transition. A key handled twice in a frame could
    // leave the same final state but would count more.
    EXPECT_EQ(shop->enters, 1);
    EXPECT_EQ(shop->leaves, 1);
    // The shop closing itself (its close button) releases the button through `closed`.
    main->shop_button()->click();
    EXPECT_TRUE(main->shop_button()->button_pressed());
    main->shop_button()->click();  // pressed again while open: it stays open, the button pressed
    EXPECT_EQ(shop->enters, 2);
    EXPECT_TRUE(main->shop_button()->button_pressed());
    // Plays a shop that closes itself in two steps: the fake changes its own state, then the
    // handler for the signal is called by hand. The handler must not close the shop a second time,
    // just release the button.
    shop->set_open(false);
    main->_on_shop_closed();
    EXPECT_FALSE(main->shop_button()->button_pressed());
    // The hotkey opens it again rather than closing the closed shop.
    press_action("open_shop_hotkey");
    EXPECT_TRUE(shop->open);
}

// Fixes an uneven rule. Entering the shop first makes the collection leave, so "collection leave"
// stands before "shop enter", while opening the collection over the shop leaves both open.
TEST_F(MainTest, TheShopClosesTheCollectionButNotTheOtherWayRound) {
    register_screens();
    main->collection_button()->click();
    main->shop_button()->click();
    EXPECT_EQ(log, (std::vector<std::string>{"collection enter", "collection leave", "shop enter"}));
    log.clear();
    main->collection_button()->click();
    EXPECT_TRUE(shop->open);
    EXPECT_TRUE(collection->open);
    EXPECT_EQ(log, (std::vector<std::string>{"collection enter"}));
}

TEST_F(MainTest, UiEndClosesSettingsShopAndCollection) {
    register_screens();
    main->set_settings_up(true);
    main->enter_shop();
    main->collection_button()->click();
    // Opening the screens logged their enter events. Clearing here leaves the log with what the
    // key press causes.
    log.clear();
    press_action("ui_end");
    EXPECT_FALSE(main->settings_up());
    EXPECT_FALSE(main->settings_layer()->visible());
    EXPECT_FALSE(main->settings_button()->button_pressed());
    EXPECT_FALSE(main->shop_button()->button_pressed());
    // One press closes every screen, the last opened first.
    EXPECT_EQ(log, (std::vector<std::string>{"collection leave", "shop leave"}));
    // With nothing open it changes nothing.
    press_action("ui_end");
    // Counts still at one show that the second press did not send a leave to a screen already
    // closed.
    EXPECT_EQ(shop->leaves, 1);
    EXPECT_EQ(collection->leaves, 1);
}

// Escape with popups over the shop: each popup takes one press, and no hotkey fires behind
// them; then one press closes the screens, the settings and lets the inspector go, in that order.
TEST_F(MainTest, UiEndClosesPopupsOneByOneBeforeTheScreensBehindThem) {
    register_screens();
    auto* settings = add_fake_screen(main->settings_layer(), "settings", &log);
    auto* inspector = add_fake_screen(main->ui_container(), "inspector", &log, {{0, 800}, {400, 280}});
    main->screens().set_screen(ScreenSlot::SETTINGS, settings);
    main->screens().set_screen(ScreenSlot::INSPECTOR, inspector);
    // Shop, settings and inspector are opened before the popups, so there is something behind them
    // that a press could wrongly close.
    main->enter_shop();
    main->set_settings_up(true);
    inspector->set_open(true);
    FakeScreen* popups[2];
    for (int i = 0; i < 2; ++i) {
        popups[i] = add_fake_screen(main->tutorial_layer(), "popup" + std::to_string(i), &log,
                                    {{660, 340}, {600, 400}});
        // Modality is set before the popup is opened, so it is in place from the moment the popup
        // becomes the front one.
        popups[i]->modal = true;
        main->screens().open_popup(popups[i]);
    }
    // Cleared after the popups are open, because their own enter events would otherwise stand at
    // the head of the lists compared below.
    log.clear();
    press_action("open_shop_hotkey");  // behind a popup: no hotkey
    EXPECT_TRUE(shop->open);
    press_action("ui_end");
    // popup1 was opened last and closes first. The whole log is compared, so a leave of popup0 or
    // of the shop in the same press would fail here.
    EXPECT_EQ(log, std::vector<std::string>{"popup1 leave"});
    press_action("ui_end");
    EXPECT_EQ(log, (std::vector<std::string>{"popup1 leave", "popup0 leave"}));
    EXPECT_TRUE(shop->open);
    EXPECT_TRUE(main->settings_up());
    press_action("ui_end");
    // The third press finds no popup and closes the three remaining screens together. Compared
    // with the two entries of the previous check, exactly three are added.
    EXPECT_EQ(log, (std::vector<std::string>{"popup1 leave", "popup0 leave", "shop leave", "settings leave",
                                             "inspector leave"}));
    EXPECT_FALSE(main->shop_button()->button_pressed());
    EXPECT_FALSE(main->settings_button()->button_pressed());
}

// On phones the back request closes a popup first and flips the settings otherwise;
// elsewhere it only closes popups.
TEST_F(MainTest, BackRequestClosesThePopupFirstThenFlipsTheSettingsOnPhones) {
    // Runs four combinations, phone or not and modal popup or not. In each the popup has to take
    // the request and the settings must stay closed.
    for (bool phone : {true, false}) {
        main->set_back_opens_settings(phone);
        // The phone round ends with the settings open, so the flag is put back before the next
        // round starts.
        main->set_settings_up(false);
        for (bool modal : {true, false}) {
            auto* p = add_fake_screen(main->tutorial_layer(), "popup", &log, {{660, 340}, {600, 400}});
            p->modal = modal;
            main->screens().open_popup(p);
            tree.request_back();
            EXPECT_FALSE(p->open) << phone << modal;
            EXPECT_FALSE(main->settings_up()) << phone << modal;
            // The popup is closed but still in the tree. It is queued for deletion here, and the
            // step at the end of the round gives the tree a frame to remove it.
            p->queue_free();
        }
        // With no popup left the same request reaches the settings: they open when phone is true
        // and stay closed when it is false, so the flag has to equal phone.
        tree.request_back();
        EXPECT_EQ(main->settings_up(), phone);
        tree.step(1.0 / 60);
    }
}

TEST_F(MainTest, SettingsFlagShowsTheLayerAndTheButton) {
    EXPECT_FALSE(main->settings_up());
    // Setting the property by name must have the same side effects as the setter: the layer and
    // the button follow at once, without a frame.
    EXPECT_TRUE(main->set("settings_up", true));
    EXPECT_TRUE(main->settings_layer()->visible());
    EXPECT_TRUE(main->settings_button()->button_pressed());
    main->_on_settings_x_button_proxy();
    EXPECT_FALSE(main->settings_layer()->visible());
    EXPECT_FALSE(main->settings_button()->button_pressed());
    // The platform's back request only acts on phones, where it flips the settings.
    EXPECT_EQ(main->back_opens_settings(), gf::is_mobile_os());
    main->set_back_opens_settings(false);
    tree.request_back();
    EXPECT_FALSE(main->settings_up());
    main->set_back_opens_settings(true);
    tree.request_back();
    EXPECT_TRUE(main->settings_up());
    EXPECT_TRUE(main->settings_layer()->visible());
    tree.request_back();
    EXPECT_FALSE(main->settings_up());
}

TEST_F(MainTest, SettingsBackgroundClosesThemExceptForTheWheel) {
    // The cases mix presses and releases on purpose. A wheel event leaves the settings open in
    // both forms, while the release of the right button closes them just as a press of the left
    // one does.
    const struct {
        gf::MouseButton b;
        bool pressed, stays_open;
    } cases[] = {{gf::MouseButton::WHEEL_UP, true, true},    {gf::MouseButton::WHEEL_DOWN, false, true},
                 {gf::MouseButton::WHEEL_LEFT, true, true},  {gf::MouseButton::WHEEL_RIGHT, true, true},
                 {gf::MouseButton::LEFT, true, false},       {gf::MouseButton::RIGHT, false, false},
                 {gf::MouseButton::MIDDLE, true, false}};
    for (const auto& c : cases) {
        // Opened again before each event, since the case before may have closed them and the next
        // would then pass or fail for the wrong reason.
        main->set_settings_up(true);
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
        ev.button = c.b;
        ev.pressed = c.pressed;
        main->_on_settings_background_input(ev);
        EXPECT_EQ(main->settings_up(), c.stays_open) << int(c.b);
    }
    // Mouse motion carries no click. If it were taken for one, the settings would close as soon as
    // the pointer moved over their background.
    gf::InputEvent motion;
    motion.type = gf::InputEvent::Type::MOUSE_MOTION;
    main->set_settings_up(true);
    main->_on_settings_background_input(motion);
    EXPECT_TRUE(main->settings_up());
}

// Zen hides screens without closing them, so the test keeps shown and open apart: the shop is
// hidden but still open, and can return as it was.
TEST_F(MainTest, ZenHidesEverythingUntilAKeyIsPressed) {
    register_screens();
    main->enter_shop();
    main->set_settings_up(true);
    main->_on_settings_zen_started();
    EXPECT_TRUE(main->zen());
    EXPECT_FALSE(main->ui_container()->visible());
    EXPECT_FALSE(main->settings_layer()->visible());
    EXPECT_TRUE(main->settings_up());  // zen leaves the flag alone
    EXPECT_FALSE(shop->shown);
    EXPECT_TRUE(shop->open);
    EXPECT_EQ(collection->shown_changes, 0);  // closed: nothing to hide
    mouse(gf::MouseButton::LEFT, true);
    mouse(gf::MouseButton::LEFT, false);
    EXPECT_TRUE(main->zen());  // the mouse does not end it
    // An ordinary letter, without looking up a binding: the way out of zen must not depend on a
    // particular hotkey.
    gf::InputEvent key;
    key.type = gf::InputEvent::Type::KEY;
    key.key = 'a';
    key.pressed = true;
    tree.push_input(key);
    tree.step(1.0 / 60);
    EXPECT_FALSE(main->zen());
    EXPECT_TRUE(main->ui_container()->visible());
    EXPECT_TRUE(main->settings_layer()->visible());  // back to the open settings
    EXPECT_TRUE(shop->shown);
    EXPECT_TRUE(shop->visible());
    // The collection was closed before zen, so leaving zen must not show it. No change of
    // visibility in either direction keeps the count at zero.
    EXPECT_EQ(collection->shown_changes, 0);
}

TEST_F(MainTest, MuteTogglesTheMasterBusAndUnmuteGoesToZeroDecibels) {
    auto& audio = gf::AudioServer::get();
    int master = audio.get_bus_index("Master");
    // Any level other than zero would do. It makes the check after unmuting meaningful: the bus
    // goes to 0 dB and does not return to -12.
    audio.set_bus_volume_db(master, -12);  // a lower master volume from the settings
    // The toggle flips mute whatever its own state says.
    main->mute_button()->click();
    EXPECT_TRUE(main->mute());
    // Muting sets the bus to -60 dB, so the former volume is overwritten and not kept on the bus.
    EXPECT_DOUBLE_EQ(audio.get_bus_volume_db(master), -60);
    main->mute_button()->set_pressed(false);
    EXPECT_FALSE(main->mute());
    EXPECT_DOUBLE_EQ(audio.get_bus_volume_db(master), 0);
    main->mute_button()->set_pressed(false);  // no change of state: no toggle
    EXPECT_FALSE(main->mute());
    // The other direction: a change of the property has to press the button, or the next click
    // would show the wrong state.
    EXPECT_TRUE(main->set("mute", true));
    EXPECT_TRUE(main->mute_button()->button_pressed());
    audio.reset_buses();
}

TEST_F(MainTest, AutosaveFiresEverySixtySeconds) {
    int saves = 0;
    // The counter takes the place of the save action, so the test observes when the timer fires
    // without looking at a save.
    main->set_autosave_action([&] { ++saves; });
    // 60 * 59 = 3540 frames are 59 seconds, one short of the interval.
    for (int i = 0; i < 60 * 59; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(saves, 0);
    // 61 frames and not 60: sums of 1/60 are not exact in floating point, and the spare frame
    // makes sure that the 60 second mark is passed.
    for (int i = 0; i < 61; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(main->autosave_timer()->is_stopped());
    // The timer has started over by itself, with 60 s less the spare frame left. The tolerance of
    // 0.05 s is three frames wide.
    EXPECT_NEAR(main->autosave_timer()->time_left(), 60 - 1.0 / 60, 0.05);
    // Another 3600 frames bring the total to 7201, just past 120 seconds, so the second save is
    // due and the third is far off.
    for (int i = 0; i < 60 * 60; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(saves, 2);
}

// A normal quit (the window's close, the platform's request, a stop signal) saves first; a save
// that fails is logged and the game quits all the same.
TEST_F(MainTest, TheQuitRequestSavesThenQuitsEvenWhenTheSaveFails) {
    std::vector<std::string> events;
    main->set_quit_save_action([&] {
        // The quit flag is read inside the save, which proves the order: a save made after the
        // tree had been told to quit would leave a different word in the list.
        events.push_back(tree.quit_requested() ? "save after the quit" : "save");
        return false;  // the disk refused it
    });
    // The sink refers to the local events list, so the old sink has to be back before the function
    // returns. The message is matched by a fragment; other log lines are ignored.
    gf::LogSink old = gf::set_log_sink([&](const std::string& l) {
        if (l.find("could not be saved") != std::string::npos) events.push_back("logged");
    });
    // An ordinary frame without a request must not run the quit save.
    tree.step(1.0 / 60);
    EXPECT_TRUE(events.empty());
    tree.close_requested.emit();
    gf::set_log_sink(old);
    EXPECT_EQ(events, (std::vector<std::string>{"save", "logged"}));
    EXPECT_TRUE(tree.quit_requested());
    // A failed save does not turn into an error code for the process.
    EXPECT_EQ(tree.exit_code(), 0);
}

// The change-tank button hides while the player picks a tank and comes back once the tank has changed.
TEST_F(MainTest, ChangeTankButtonComesBackWhenTheChangeIsComplete) {
    // Shown by hand to start from the state in which the player can click it.
    main->tank_swap_button()->show();
    main->tank_swap_button()->click();
    EXPECT_FALSE(main->tank_swap_button()->visible());
    // The change is complete when this call returns, so the button is expected back without a
    // step. The reset below hides it again.
    game::Tank::instance()->change_tank(1);
    EXPECT_TRUE(main->tank_swap_button()->visible());
    main->reset_tank_swap_selector();
    EXPECT_FALSE(main->tank_swap_button()->visible());
}

TEST_F(MainTest, CommunityChatOpensItsAddress) {
    std::vector<std::string> opened;
    // Replaces the opener so that no browser starts and the address can be compared. The function
    // refers to a local list, so it is taken out again before the test ends.
    gf::set_url_opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    main->community_button()->click();
    gf::set_url_opener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{Main::COMMUNITY_CHAT_URL});
}

// Assigning the property by name updates the label at once. The ledger's own change from inside
// does not pass that way, so the label keeps 17.
TEST_F(MainTest, MercyReadoutFollowsAssignmentsFromOutside) {
    auto* g = game::Globals::instance();
    g->set("mercy_timer", 17);
    EXPECT_EQ(main->mercy_label()->text(), "Mercy Timer: 17");
    g->guarantee_early_gold();  // from inside: the readout stays
    EXPECT_EQ(main->mercy_label()->text(), "Mercy Timer: 17");
}

// The bar's buttons stay on the canvas and clear of each other, also with longer words.
TEST_F(MainTest, TheBarFitsTheCanvasInLongerLanguages) {
    // The words are given here and not read from the translation files, so the layout is tested
    // against fixed lengths. The last entry in each list is the longest and puts the most strain
    // on the bar.
    const std::map<std::string, std::map<std::string, std::string>> words = {
        {"de_DE", {{"Shop", "Laden"}, {"Collection", "Sammlung"}, {"Tank Menu", "Aquarium-Menü"}}},
        {"fr", {{"Shop", "Boutique"}, {"Collection", "Collection"}, {"Tank Menu", "Menu de l'aquarium"}}},
        {"ru", {{"Shop", "Магазин"}, {"Collection", "Коллекция"}, {"Tank Menu", "Меню аквариума"}}},
    };
    // The button takes part in the overlap check, so it is made visible first.
    main->tank_swap_button()->show();
    for (const auto& [locale, entries] : words) {
        gf::Catalogue c;
        for (const auto& [k, v] : entries) c.add(k, v);
        gf::TranslationServer::get().set_catalogue(locale, std::move(c));
        ASSERT_TRUE(gf::TranslationServer::get().set_locale(locale));
        // Lays the controls out directly. No frame runs between the change of language and the
        // measurements, so the rectangles would otherwise belong to the previous words.
        gf::layout_controls(tree.root());
        std::vector<gf::Control*> parts = {main->shop_button(),      main->collection_button(),
                                           main->tank_menu_button(), main->community_button(),
                                           main->mute_button(),      main->settings_button(),
                                           main->tank_swap_button(), main->money_label()};
        for (size_t i = 0; i < parts.size(); ++i) {
            gf::Rect2 r = parts[i]->global_rect();
            EXPECT_GE(r.pos.x, 0) << locale << " " << parts[i]->name();
            EXPECT_LE(r.end().x, 1920) << locale << " " << parts[i]->name();
            EXPECT_GT(r.size.x, 0) << locale << " " << parts[i]->name();
            // Comparing with the parts before i tests each pair once and no part with itself: 8
            // parts give 28 pairs.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(r.intersects(parts[j]->global_rect()))
                    << locale << ": " << parts[i]->name() << " over " << parts[j]->name();
        }
        // Every word fits inside its button.
        for (gf::Button* b : {main->shop_button(), main->collection_button(), main->tank_menu_button()})
            EXPECT_GE(b->size().x, b->combined_minimum_size().x) << locale << " " << b->name();
    }
    // The catalogues belong to the translation singleton. Left in place they would translate the
    // buttons in later tests that choose one of these languages.
    gf::TranslationServer::get().clear_catalogues();
    gf::TranslationServer::get().set_locale("en");
}

TEST_F(MainTest, TheCounterShowsTheMoneyOnceItHasRolledUp) {
    auto* g = game::Globals::instance();
    // Six seconds are ample. Closing four gaps a second takes about 2.1 s from 5000 cents to the
    // last one (ln 5000 / 4), and the last cent needs about a quarter of a second more.
    for (int i = 0; i < 60 * 6; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(main->money_label()->display_money(), g->ledger().money);
    EXPECT_EQ(main->money_label()->text(), "$50.00");
}

}  // namespace
