// The shop screen: opening and closing by button, hotkeys, backdrop and close button;
// the muffled room (the music bus's high-pass, music and ambient volumes); sounds;
// tabs; the rainbow light relay; hiding the buy-max buttons; zen mode.
#include "world/Lamp.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Sprite2D.h"
#include "test_shop_fixture.h"

using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::Shop;
using shop_test::ShopTest;

namespace {

// The cutoff of the music bus's high-pass as the silent backend holds it.
double highpass_hz() {
    // Searches the effects by kind, so the result does not depend on where the high-pass sits in
    // the bus. If there is none, the test is marked failed but runs on with 0.
    auto& a = gf::AudioServer::get();
    int bus = a.get_bus_index("Music");
    for (int e = 0; e < a.get_bus_effect_count(bus); ++e)
        if (a.get_bus_effect_kind(bus, e) == gf::BusEffectKind::HIGH_PASS) return a.get_bus_effect_cutoff_hz(bus, e);
    ADD_FAILURE() << "the music bus has no high-pass";
    return 0;
}

// The latest start of a sound file, or null.
const gf::PlayRecord* last_play(const std::string& path) {
    // Walks the records from the newest back. The result points into the server's list, so look it
    // up again after clearing the records or starting more sounds.
    const auto& played = gf::AudioServer::get().played();
    for (auto it = played.rbegin(); it != played.rend(); ++it)
        if (it->path == path) return &*it;
    return nullptr;
}

class ShopScreenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The audio server is shared by all tests in the process, so a cutoff left by an earlier
        // test has to be undone. The base set-up comes first because it provides the tree and the
        // shop used below.
        gf::AudioServer::get().reset_buses();
        music = tree->root()->add_child(std::make_unique<gf::SoundPlayer>("Sounds/song_1.wav", "Music"));
        ambient = tree->root()->add_child(std::make_unique<gf::SoundPlayer>("Sounds/Ambient/water_loop.wav", "Ambient"));
        shop->set_music_player(music);
        shop->set_ambient_player(ambient);
        main = game::Main::instance();
    }
    gf::SoundPlayer* music = nullptr;
    gf::SoundPlayer* ambient = nullptr;
    game::Main* main = nullptr;
};

TEST_F(ShopScreenTest, OpeningMuffflesTheRoomAndClosingBringsItBack) {
    EXPECT_DOUBLE_EQ(highpass_hz(), Shop::CLOSED_CUTOFF_HZ);
    music->set_volume_db(-3);  // the tweens start from their fixed values, not from this
    shop->enter();
    // The change takes 0.3 seconds, so this is its midpoint. The cutoff goes from 10 to 600 Hz:
    // (10 + 600) / 2 = 305. The cubic easing gives 0.5^3 = 0.125, so the music is at 6 * 0.875 =
    // 5.25 dB and the ambient at -60 * 0.125 = -7.5 dB. The tolerances allow for time advancing in
    // whole frames.
    seconds(0.15);
    // Halfway: the cutoff linear, the music eased out, the ambient eased in.
    EXPECT_NEAR(highpass_hz(), 305, 12);
    EXPECT_NEAR(music->volume_db(), 6 * (1 - 0.125), 0.4);
    EXPECT_NEAR(ambient->volume_db(), -60 * 0.125, 1.5);
    // 0.35 seconds in all, past the end of the change, so the final values can be compared
    // exactly.
    seconds(0.2);
    EXPECT_DOUBLE_EQ(highpass_hz(), 600);
    EXPECT_DOUBLE_EQ(music->volume_db(), 6);
    EXPECT_DOUBLE_EQ(ambient->volume_db(), -60);
    seconds(2);
    EXPECT_DOUBLE_EQ(highpass_hz(), 600);  // stays while the shop is open

    shop->leave();
    // The midpoint values are the same as on the way in because the easings are swapped: the music
    // has lost 6 * 0.125 and stands at 5.25 dB, the ambient has regained 60 * 0.875 and stands at
    // -7.5 dB.
    seconds(0.15);
    EXPECT_NEAR(highpass_hz(), 305, 12);
    EXPECT_NEAR(music->volume_db(), 6 * (1 - 0.125), 0.4);   // eased in on the way back
    EXPECT_NEAR(ambient->volume_db(), -60 * 0.125, 1.5);     // eased out
    seconds(0.2);
    EXPECT_DOUBLE_EQ(highpass_hz(), 10);
    EXPECT_DOUBLE_EQ(music->volume_db(), 0);
    EXPECT_DOUBLE_EQ(ambient->volume_db(), 0);
}

TEST_F(ShopScreenTest, ClosingWhileOpeningEndsClosed) {
    shop->enter();
    // A third of the way through the opening. The wait after leave() outlasts both changes, so an
    // opening change still running beside the closing one would show up as 600 Hz and 6 dB at the
    // end.
    seconds(0.1);
    shop->leave();
    seconds(0.5);
    EXPECT_DOUBLE_EQ(highpass_hz(), 10);
    EXPECT_DOUBLE_EQ(music->volume_db(), 0);
    EXPECT_FALSE(shop->visible());
}

TEST_F(ShopScreenTest, WithoutMusicOrAmbientPlayersOnlyTheFilterMoves) {
    // Null is a valid player here: the shop skips that volume, and the music, which the shop no
    // longer knows, keeps its 0 dB.
    shop->set_music_player(nullptr);
    shop->set_ambient_player(nullptr);
    shop->enter();
    seconds(0.4);
    EXPECT_DOUBLE_EQ(highpass_hz(), 600);
    EXPECT_DOUBLE_EQ(music->volume_db(), 0);
}

TEST_F(ShopScreenTest, EnterAndLeavePlayTheirSoundsAndAnimations) {
    int closed = 0;
    shop->closed.connect(nullptr, "count", [&] { ++closed; });
    EXPECT_FALSE(shop->visible());  // a closed shop is not drawn
    shop->enter();
    EXPECT_TRUE(shop->open);
    EXPECT_TRUE(shop->visible());
    step();
    const gf::PlayRecord* in = last_play(Shop::ENTER_SOUND);
    ASSERT_NE(in, nullptr);
    // The enter sound skips the first 0.15 of its file, while the exit sound below plays from the
    // start.
    EXPECT_DOUBLE_EQ(in->from_position, 0.15);
    EXPECT_EQ(shop->animation_player()->assigned_animation(), "Enter");
    shop->leave();
    EXPECT_FALSE(shop->open);
    // The signal comes from leave() itself and not from the end of the fade: it has been counted
    // while the shop is still visible.
    EXPECT_EQ(closed, 1);
    step();
    const gf::PlayRecord* out = last_play(Shop::EXIT_SOUND);
    ASSERT_NE(out, nullptr);
    EXPECT_DOUBLE_EQ(out->from_position, 0.0);
    EXPECT_EQ(shop->animation_player()->assigned_animation(), "Leave");
    EXPECT_TRUE(shop->visible());  // fading out
    seconds(0.3);
    EXPECT_FALSE(shop->visible());
}

TEST_F(ShopScreenTest, TheShopButtonOpensAndTheCloseButtonReleasesIt) {
    EXPECT_FALSE(main->shop_button()->disabled());
    click(main->shop_button());
    EXPECT_TRUE(shop->open);
    EXPECT_TRUE(main->shop_button()->button_pressed());
    seconds(0.3);
    click(shop->close_button());
    EXPECT_FALSE(shop->open);
    // The shop was closed from its own window, so the button in the scene has to be released by
    // the shop's closing and not by a click of its own.
    EXPECT_FALSE(main->shop_button()->button_pressed());
}

TEST_F(ShopScreenTest, HotkeysOpenAndCloseThroughTheSceneRoot) {
    auto& input = gf::Input::instance();
    // The keys are read from the bindings, so the test follows a remapping. The order matters,
    // though: the first binding is taken as the letter key and the second as tab, and at() throws
    // if one is missing.
    const int s_key = input.bindings("open_shop_hotkey").at(0).key, tab_key = input.bindings("open_shop_hotkey").at(1).key;
    const int escape = input.bindings("ui_end").at(0).key;
    struct Case { int open_key, close_key; };
    // The pairs show that the closing key need not be the one that opened the shop.
    for (Case c : {Case{s_key, s_key}, Case{tab_key, escape}, Case{s_key, tab_key}}) {
        press_key(c.open_key);
        EXPECT_TRUE(shop->open) << c.open_key;
        EXPECT_TRUE(main->shop_button()->button_pressed());
        press_key(c.close_key);
        EXPECT_FALSE(shop->open) << c.close_key;
        EXPECT_FALSE(main->shop_button()->button_pressed());
        // Lets the closing change finish, so the next pair starts from a room that is fully
        // restored.
        seconds(0.4);
        EXPECT_DOUBLE_EQ(highpass_hz(), 10);
    }
}

TEST_F(ShopScreenTest, TheBackdropClosesOnAnyButtonButTheWheel) {
    const gf::Vec2 outside{40, 600};  // beside the window
    shop->enter();
    seconds(0.3);
    for (gf::MouseButton wheel : {gf::MouseButton::WHEEL_UP, gf::MouseButton::WHEEL_DOWN, gf::MouseButton::WHEEL_LEFT,
                                  gf::MouseButton::WHEEL_RIGHT}) {
        // The wheel arrives as a mouse button too, so the backdrop has to tell it apart; otherwise
        // scrolling beside the window would close the shop.
        click(outside, wheel);
        EXPECT_TRUE(shop->open);
    }
    // Clicks on the window and its cards are the window's.
    click(shop->panel()->global_rect().pos + gf::Vec2{300, 40});
    click(shop->pack_items()[2]->name_label());
    EXPECT_TRUE(shop->open);
    click(outside, gf::MouseButton::RIGHT);
    EXPECT_FALSE(shop->open);
    EXPECT_FALSE(main->shop_button()->button_pressed());
    seconds(0.3);
    // The right button was tried above. Each click closes the shop, so it is opened afresh for
    // every button.
    for (gf::MouseButton b : {gf::MouseButton::LEFT, gf::MouseButton::MIDDLE}) {
        shop->enter();
        seconds(0.3);
        click(outside, b);
        EXPECT_FALSE(shop->open);
        seconds(0.3);
    }
}

TEST_F(ShopScreenTest, TheBackdropKeepsTheClickFromTheTank) {
    shop->enter();
    seconds(0.3);
    // Compared with the count after the click, so pellets already in the tank make no difference.
    size_t pellets = tree->nodes_in_group("Food").size();
    click({40, 600});
    EXPECT_EQ(tree->nodes_in_group("Food").size(), pellets);  // no food dropped through the shop
}

TEST_F(ShopScreenTest, ChangingTabsPlaysTheTabSoundAtASlightlyRandomPitch) {
    shop->enter();
    seconds(0.3);
    gf::TabContainer* tabs = shop->tabs();
    // Each entry differs from the one before it, so every click really changes the tab.
    for (int i : {1, 2, 0, 2}) {
        // Without this, last_play could find the sound of an earlier round and hide a silent
        // click.
        gf::AudioServer::get().clear_played();
        gf::Rect2 r = tabs->tab_rect(i);
        // The tab's rectangle is relative to the container. With the container at {200, 150} and a
        // tab at {100, 0} of size {80, 40}, the click lands on the tab's centre, {340, 170}.
        click(tabs->global_rect().pos + r.pos + r.size * 0.5);
        EXPECT_EQ(tabs->current_tab(), i);
        const gf::PlayRecord* p = last_play(Shop::TAB_SOUND);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_GE(p->pitch, 0.95);
        EXPECT_LE(p->pitch, 1.05);
    }
}

TEST_F(ShopScreenTest, OnlyTabsWithItemsShow) {
    gf::TabContainer* tabs = shop->tabs();
    ASSERT_EQ(tabs->tab_count(), 5);
    std::vector<std::string> names, titles;
    for (int i = 0; i < tabs->tab_count(); ++i) {
        // Node name and title are separate: the node "Fish" is shown as "Packs" and "Pebbles" as
        // "Gravel". Code that looks a tab up must not mix them.
        names.push_back(tabs->tab_control(i)->name());
        titles.push_back(tabs->tab_title(i));
        EXPECT_FALSE(tabs->is_tab_hidden(i));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Fish", "Pebbles", "Lights", "Upgrades", "Decorations"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Packs", "Gravel", "Lights", "Upgrades", "Decorations"}));
    // A tab that a later part of the game fills: hidden while empty, in its place once it has items.
    auto grid = std::make_unique<gf::GridContainer>();
    grid->set_name("Tanks");
    // Index 1 puts the new tab right after the packs. It is hidden at once, with no refresh,
    // because it holds nothing yet.
    gf::Control* tanks = shop->add_tab(std::move(grid), "Tanks", 1);
    EXPECT_EQ(tanks->index_in_parent(), 1);
    EXPECT_TRUE(tabs->is_tab_hidden(1));
    tanks->add_child(std::make_unique<game::PebbleElem>());
    shop->refresh_tabs();
    EXPECT_FALSE(tabs->is_tab_hidden(1));
    EXPECT_EQ(tabs->tab_title(1), "Tanks");
}

TEST_F(ShopScreenTest, AnEmptyCurrentTabGivesWayToTheFirstWithItems) {
    gf::TabContainer* tabs = shop->tabs();
    auto empty = std::make_unique<gf::GridContainer>();
    empty->set_name("Decorations");
    shop->add_tab(std::move(empty), "Decorations", 0);
    shop->refresh_tabs();
    EXPECT_TRUE(tabs->is_tab_hidden(0));
    // Asks only that the current tab is a visible one; which of them it is remains open here.
    EXPECT_FALSE(tabs->is_tab_hidden(tabs->current_tab()));
}

TEST_F(ShopScreenTest, TheRainbowLightEndsTheLampInItsColourCycle) {
    game::LightElem* rainbow = shop->rainbow_light();
    ASSERT_NE(rainbow, nullptr);
    EXPECT_EQ(rainbow->name(), "Cosmetic_Elem8");
    EXPECT_EQ(rainbow, shop->light_items().back());
    int relayed = 0;
    shop->rainbow_light_proxy.connect(nullptr, "count", [&] { ++relayed; });
    // Exactly the price of both lights, so the balance must come out at 0 after the two purchases.
    globals->ledger().money = rainbow->cost() + light("Coral Pink")->cost();
    light("Coral Pink")->purchase();
    // An ordinary light must not set off the relay.
    EXPECT_EQ(relayed, 0);
    EXPECT_FALSE(tank->lamp_rainbow());
    rainbow->purchase();
    EXPECT_EQ(relayed, 1);
    EXPECT_TRUE(tank->lamp_rainbow());
    EXPECT_DOUBLE_EQ(tank->lamp_energy(), 1.0);
    EXPECT_FALSE(tank->background_sprite()->get_shader_param("lamp_white").get<bool>());
    EXPECT_EQ(globals->ledger().money, 0);
    // Equipped again for free: the cycle again; a white light stops it.
    light("Bright White")->purchase();
    EXPECT_FALSE(tank->lamp_rainbow());
    // The balance is 0 by now, so this works only because an owned light costs nothing to equip.
    // The relay fires on equipping as well as on the first purchase, which is why the count
    // reaches 2.
    rainbow->purchase();
    EXPECT_EQ(relayed, 2);
    EXPECT_TRUE(tank->lamp_rainbow());
}

TEST_F(ShopScreenTest, TheTutorialHidesEveryBuyMaxButton) {
    // Checked first, as the loops below would pass without testing anything on an empty list.
    ASSERT_EQ(shop->pack_items().size(), 5u);
    for (game::PackShopElem* p : shop->pack_items()) EXPECT_TRUE(p->buy_max_button()->visible());
    shop->_on_Tutorial_hide_buy_max_buttons();
    for (game::PackShopElem* p : shop->pack_items()) EXPECT_FALSE(p->buy_max_button()->visible());
    EXPECT_EQ(shop->buy_ff_button(), pack(PackSet::FRESHWATER_FRIENDS)->buy_button());
    EXPECT_EQ(shop->pack_items().front()->pack_type(), PackSet::FRESHWATER_FRIENDS);
}

TEST_F(ShopScreenTest, ZenHidesTheShopAndShowsItAgainAsItWas) {
    shop->enter();
    seconds(0.3);
    main->set_zen(true);
    EXPECT_FALSE(shop->visible());
    // Zen mode changes only what is drawn. The open flag survives it and decides whether the shop
    // comes back afterwards.
    EXPECT_TRUE(shop->open);
    main->set_zen(false);
    EXPECT_TRUE(shop->visible());
    shop->leave();
    seconds(0.3);
    main->set_zen(true);
    main->set_zen(false);
    EXPECT_FALSE(shop->visible());  // a closed shop stays closed
}

TEST_F(ShopScreenTest, CosmeticsAreFoundAndLockedByName) {
    // The list holds the pebbles first and then the lights, each in shop order, as the checks on
    // its two ends show.
    std::vector<game::CosmeticElem*> all = shop->get_cosmetics();
    ASSERT_EQ(all.size(), shop->pebble_items().size() + shop->light_items().size());
    EXPECT_EQ(all.front(), shop->pebble_items().front());
    EXPECT_EQ(all.back(), shop->light_items().back());
    shop->unlock_cosmetic("Black Sand");
    shop->unlock_cosmetic("Moonlight");
    EXPECT_TRUE(pebble("Black Sand")->unlocked());
    // One call serves both kinds: the name alone decides whether the gravel or the lamp changes.
    shop->equip("Black Sand");
    EXPECT_EQ(tank->pebbles(), "Black Sand");
    shop->equip("Moonlight");
    EXPECT_EQ(tank->lamp_color(), light("Moonlight")->color());
    // Locking also takes off what is equipped: the tank falls back to the two defaults, which are
    // the only cosmetics left unlocked.
    shop->lock_cosmetics();
    EXPECT_EQ(tank->pebbles(), "Ocean Floor");
    EXPECT_EQ(tank->lamp_color(), (gf::Color{1, 1, 1, 1}));
    for (game::CosmeticElem* c : all)
        EXPECT_EQ(c->unlocked(), c->display_name() == "Ocean Floor" || c->display_name() == "Bright White") << c->display_name();
}

TEST_F(ShopScreenTest, BuyingAPackThroughTheWindowTakesItsPrice) {
    click(main->shop_button());
    seconds(0.3);
    // Set while the shop is already open, so the purchase has to go by the ledger's present
    // balance. 5000 going down to 4000 means a price of 1000, taken once for the one pack.
    globals->ledger().money = 5000;
    click(shop->buy_ff_button());
    EXPECT_EQ(globals->ledger().money, 4000);
    EXPECT_EQ(holder->packs, 1);
    EXPECT_EQ(tank->num_fishes(), 4);
}

}  // namespace
