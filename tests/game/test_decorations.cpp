// Decorations: buying them in the shop, following the pointer on the floor band, setting
// them down, selecting them, flipping, deleting, and their records in the tank files.
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "state/MoneyLedger.h"
#include "world/Decoration.h"
#include "interface/shop/DecorationMenu.h"
#include "interface/shop/DecorationPanel.h"
#include "world/SFX.h"
#include "interface/shop/ShopCosmetic.h"
#include "interface/bar/TankSelector.h"
#include "interface/popups/CustomPopup.h"
#include "interface/popups/Popups.h"
#include "state/SaveLoadHandler.h"
#include "state/SaveRecord.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"
#include "test_shop_fixture.h"

namespace {

using game::Decoration;
using game::DecorationMenu;
using game::ShopCosmetic;

// The interface's panel and tank choice on a decoration.
game::DecorationPanel* panel_of(const Decoration* d) { return DecorationMenu::of(*d)->panel(); }
// Needs a decoration that carries its DecorationMenu, as one made from the prefab does; the result
// of the lookup is used without a check.
game::TankSelector* selector_of(const Decoration* d) { return DecorationMenu::of(*d)->tank_selector(); }

// Gives each test a user data folder of its own with two bought tanks in it, then starts the shop
// on top of it. Tests reach the tank files through slh and the decorations through the tank.
class DecorationTest : public shop_test::ShopTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("gf_decorations_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The override and the tank files must be in place before ShopTest::SetUp, because the
        // game started there reads its save from this folder.
        gf::userdata::set_root_override(dir.string());
        // Tanks 1 (freshwater) and 4 (saltwater) were bought and saved before.
        std::filesystem::create_directories(dir / "V7");
        // The file's number is the tank's id. Ids from 3 up get water type 1, so tank 1 is written
        // with 0 and tank 4 with 1.
        for (int id : {1, 4}) {
            std::ofstream f(dir / "V7" / ("tank_" + std::to_string(id) + "_objects.save"));
            // The pieces join into one JSON object on one line. A tank file holds one record per
            // line, so these start with a count of 1 and each decoration sent there adds one.
            f << R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank",)"
              << R"("pebbles":"Mossy Rocks","lamp_color":"ffffffff","lamp_energy":1.0,"lamp_rainbow":false,)"
              << R"("water_type":)" << (id >= 3 ? 1 : 0) << R"(,"max_num_fishes":60})" << "\n";
        }
        ShopTest::SetUp();
        slh = game::SaveLoadHandler::instance();
        ASSERT_NE(slh, nullptr);
        // A save of tank files alone lacks the game-wide file: the start tells of a damaged
        // save, and the notice is put away before the player's hands.
        if (game::CustomPopup* notice = game::Popups::generic_popup()) notice->hide_popup();
    }
    void TearDown() override {
        // The game is taken down while its folder still exists; only then is the override lifted
        // and the folder removed.
        ShopTest::TearDown();
        gf::userdata::set_root_override("");
        std::error_code ec;
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::filesystem::remove_all(dir, ec);
    }

    // The shop entries in the order of the tab's children. Without the tab the list is empty, so
    // callers that loop over it check nothing unless they also look at its size.
    std::vector<ShopCosmetic*> entries() const {
        std::vector<ShopCosmetic*> out;
        if (gf::Node* tab = shop->tabs()->find_child(ShopCosmetic::TAB_NAME))
            for (auto& c : tab->children())
                if (auto* e = dynamic_cast<ShopCosmetic*>(c.get())) out.push_back(e);
        return out;
    }
    ShopCosmetic* entry(const std::string& name) const { return by_name(entries(), name); }
    // The shop open on its decorations tab, settled.
    void open_decorations() {
        shop->enter();
        gf::Node* tab = shop->tabs()->find_child(ShopCosmetic::TAB_NAME);
        // The tab's place among its siblings serves as its number, so the test does not depend on
        // where the decorations tab stands.
        shop->tabs()->set_current_tab(tab->index_in_parent());
        seconds(0.5);
    }

    // A decoration standing on the floor, as the loader makes one.
    Decoration* place(const std::string& name, gf::Vec2 at) {
        auto d = gf::instantiate_as<Decoration>(Decoration::PREFAB);
        // The tank's decorations node takes ownership; the returned pointer is good only until the
        // decoration is freed or sent to another tank. It arrives neither moving nor selected,
        // unlike a bought one, which follows the pointer.
        Decoration* raw = tank->decorations()->add_child(std::move(d));
        raw->set_display_name(name);
        raw->set_position(at);
        step();
        return raw;
    }
    // Counts the plays of one sound from index "from" on. Callers note the size of the played list
    // before they act, so earlier sounds stay out of the count.
    int sounds_of(const std::string& path, size_t from) const {
        const auto& played = gf::AudioServer::get().played();
        int n = 0;
        for (size_t i = from; i < played.size(); ++i) n += played[i].path == path;
        return n;
    }

    std::filesystem::path dir;
    game::SaveLoadHandler* slh = nullptr;
};

TEST_F(DecorationTest, TheShopSellsEveryDecorationWithAPictureAtItsPrice) {
    auto all = entries();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.front()->display_name(), "Treasure Chest");
    // Money is counted in cents: 500 is shown as $5.00.
    EXPECT_EQ(all.front()->price(), 500);
    EXPECT_EQ(all.front()->price_label()->text(), "$5.00");
    // The picture's path is built from the display name, so renaming an entry also means renaming
    // its file.
    for (ShopCosmetic* e : all) EXPECT_TRUE(gf::res_exists("Sprites/Decorations/" + e->display_name() + ".png"));
}

TEST_F(DecorationTest, BuyingChecksTheTankBeforeTheMoney) {
    struct Case {
        game::Money money;
        int placed;
        const char* message;
    };
    // An empty message stands for a purchase that goes through. 499 and 500 lie on both sides of
    // the chest's price, and 2 and 3 placed on both sides of the limit of three.
    const Case cases[] = {
        {499, 0, "Insufficient funds!"},
        {500, 0, ""},
        {100000, 3, "Tank decorations full!"},
        {100, 3, "Tank decorations full!"},  // both short: the tank is what the player is told
        {500, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " cents, " << c.placed << " placed");
        // Clears what the round before left standing; the step lets the removal take effect before
        // new ones are counted.
        globals->clear_decorations();
        step();
        for (int i = 0; i < c.placed; ++i) place("Kelp", {300.0 + 200 * i, 890});
        globals->ledger().set_money(c.money, false);
        open_decorations();
        ShopCosmetic* chest = entry("Treasure Chest");
        click(chest->buy_button());
        EXPECT_EQ(chest->message(), c.message);
        const bool bought = std::string(c.message).empty();
        // Only a purchase takes money: 500 cents become 0, while a refused 499 stays 499.
        EXPECT_EQ(globals->ledger().money, bought ? c.money - 500 : c.money);
        EXPECT_EQ(tank->num_decorations(), c.placed + (bought ? 1 : 0));
        // A purchase closes the shop so the decoration can be set down; a refusal leaves it open
        // with the message showing.
        EXPECT_EQ(shop->open, !bought);
        if (bought) {
            // The newest decoration is the last child of the node.
            auto* d = dynamic_cast<Decoration*>(tank->decorations()->children().back().get());
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->moving);
            EXPECT_FALSE(d->selected());
            EXPECT_EQ(d->display_name(), "Treasure Chest");
            // Stops it from following the pointer, or the clicks of the next round would set it
            // down.
            d->moving = false;
        } else {
            shop->leave();
        }
        // Waits until the message has run out, so the next round cannot read the old one.
        seconds(ShopCosmetic::MESSAGE_SECONDS + 0.1);
    }
}

TEST_F(DecorationTest, TheMessageShowsForTwoSeconds) {
    globals->ledger().set_money(499, false);
    open_decorations();
    ShopCosmetic* chest = entry("Treasure Chest");
    click(chest->buy_button());
    seconds(1.9);
    EXPECT_EQ(chest->message(), "Insufficient funds!");
    // Together with the 1.9 seconds above this makes 2.1, so the two checks stand just before and
    // just after the end of the message.
    seconds(0.2);
    EXPECT_EQ(chest->message(), "");
}

TEST_F(DecorationTest, AMovingDecorationKeepsToTheFloorBand) {
    struct Case {
        gf::Vec2 pointer, at;
    };
    // Each axis is limited on its own, x to 150 up to 1770 and y to 860 up to 920. A pointer at
    // 20, 300 therefore gives 150, 860, and a point inside the band or on its edge is kept.
    const Case cases[] = {
        {{20, 300}, {150, 860}},     // far left and high up
        {{1900, 1070}, {1770, 920}},  // far right and low down
        {{800, 900}, {800, 900}},
        {{150, 860}, {150, 860}},
    };
    Decoration* d = place("Anchor", {960, 890});
    d->moving = true;
    for (const Case& c : cases) {
        mouse_motion(c.pointer);
        step();
        EXPECT_EQ(d->position(), c.at) << c.pointer.x << ", " << c.pointer.y;
    }
}

TEST_F(DecorationTest, AClickSetsAMovingDecorationDown) {
    // On the decoration: at the press. Elsewhere: at the release.
    Decoration* d = place("Treasure Chest", {960, 890});
    d->moving = true;
    mouse_motion({700, 880});
    step();
    // The picture rises from the decoration's position, so y 840 hits a chest standing at 880. The
    // press alone sets it down, and the release of the same click must not select it.
    mouse_button(gf::MouseButton::LEFT, true, {700, 840});
    step();
    EXPECT_FALSE(d->moving);
    EXPECT_FALSE(d->selected());
    mouse_button(gf::MouseButton::LEFT, false, {700, 840});
    step();
    EXPECT_FALSE(d->selected());
    // It stays where the pointer's last move put it. Had it followed the press to y 840, the band
    // would have held it at 860.
    EXPECT_EQ(d->position(), gf::Vec2(700, 880));

    d->moving = true;
    // The band keeps the chest at 150, 860, well away from this pointer, so the press misses the
    // picture and only the release sets it down.
    mouse_motion({40, 500});
    step();
    mouse_button(gf::MouseButton::LEFT, true, {40, 500});
    step();
    EXPECT_TRUE(d->moving);
    mouse_button(gf::MouseButton::LEFT, false, {40, 500});
    step();
    EXPECT_FALSE(d->moving);
    EXPECT_EQ(d->position(), gf::Vec2(150, 860));
}

TEST_F(DecorationTest, AClickOnADecorationSelectsItAndAnotherLetsItGo) {
    Decoration* d = place("Treasure Chest", {960, 890});
    size_t from = gf::AudioServer::get().played().size();
    click(gf::Vec2{960, 840});
    EXPECT_TRUE(d->selected());
    EXPECT_EQ(sounds_of(game::SFX::PRESSED_SOUND, from), 1);
    EXPECT_EQ(d->z_index(), Decoration::SELECTED_Z);
    EXPECT_EQ(d->sprite()->get_shader_param("Highlight"), true);
    EXPECT_TRUE(panel_of(d)->visible());
    // A second click on the picture undoes everything the first did: the order of drawing, the
    // highlight and the panel.
    click(gf::Vec2{960, 840});
    EXPECT_FALSE(d->selected());
    EXPECT_EQ(d->z_index(), 0);
    EXPECT_EQ(d->sprite()->get_shader_param("Highlight"), false);
    EXPECT_FALSE(panel_of(d)->visible());
}

TEST_F(DecorationTest, SelectionDistances) {
    struct Case {
        gf::Vec2 offset;
        bool stays;
    };
    // The box reaches 128 to either side and 256 upwards, with the edge itself still inside: 128
    // stays and 129 goes, -256 stays and -257 goes. Downwards an offset of 180 still counts as
    // near.
    const Case cases[] = {
        {{129, 0}, false},
        {{-129, 0}, false},
        {{128, 0}, true},
        {{100, -200}, true},
        {{0, -256}, true},
        {{0, -257}, false},
        {{100, 180}, true},
        {{110, -90}, true},
    };
    const gf::Vec2 at{960, 890};
    for (const Case& c : cases) {
        EXPECT_EQ(Decoration::is_far(at, at + c.offset), !c.stays) << c.offset.x << ", " << c.offset.y;
    }
    // As the player does it: a release beside a selected decoration.
    Decoration* d = place("Treasure Chest", at);
    // Four of the eight cases get past the filter: 129, -129 and 128 at the height of the floor,
    // and 110, -90.
    for (const Case& c : cases) {
        // Beside the picture, clear of its panel; below the floor line is the canvas's edge.
        if (c.offset.y > 0 || c.offset.y < -100) continue;
        // Selected anew each round, since the far cases let it go. The click must miss the
        // picture, because a click on it would let it go as well.
        d->set_selected(true);
        click(at + c.offset);
        EXPECT_EQ(d->selected(), c.stays) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(DecorationTest, EveryPictureFitsItsSelectionBox) {
    // A click anywhere on a picture selects it and does not let it go at the release.
    for (ShopCosmetic* e : entries()) {
        Decoration* d = place(e->display_name(), {960, 890});
        // The scale is taken from y because flipping turns the sign of x.
        gf::Vec2 shown = d->sprite()->shown_size() * std::abs(d->sprite()->scale().y);
        // The position is the middle of the picture's foot, so half the width counts to the side
        // but the full height upwards.
        EXPECT_LE(shown.x / 2, Decoration::SELECT_DX) << e->display_name();
        EXPECT_LE(shown.y, Decoration::SELECT_DY) << e->display_name();
        EXPECT_GT(shown.y, 100) << e->display_name();
        // Four pixels inside the top right corner: a picture 200 wide and 180 high would be
        // clicked at 1056, 714. That is the point farthest from the foot, where a box too small
        // would let it go at the release.
        click(gf::Vec2{960 + shown.x / 2 - 4, 890 - shown.y + 4});
        EXPECT_TRUE(d->selected()) << e->display_name();
        // Removed before the next one is placed on the same spot, so that each click meets a
        // single picture.
        d->queue_free();
        step();
    }
}

TEST_F(DecorationTest, FlippingTwicePlaysOpenThenCloseAndLeavesItAsItWas) {
    Decoration* d = place("Diver", {960, 890});
    // Placing a decoration starts the timer that keeps flips quiet, so it has to run out before
    // the sounds can be heard.
    seconds(Decoration::FLIP_SFX_SECONDS + 0.1);
    ASSERT_TRUE(d->flip_sfx_timer()->is_stopped());
    auto& audio = gf::AudioServer::get();
    size_t from = audio.played().size();
    d->set_selected(true);
    seconds(0.1);
    click(panel_of(d)->flip_button());
    EXPECT_TRUE(d->flipped());
    EXPECT_LT(d->sprite()->scale().x, 0);
    click(panel_of(d)->flip_button());
    EXPECT_FALSE(d->flipped());
    // Only the open and close sounds are gathered, because the clicks on the panel may add others
    // to the list; their order is part of the check.
    std::vector<std::string> flips;
    for (size_t i = from; i < audio.played().size(); ++i) {
        const std::string& p = audio.played()[i].path;
        if (p == game::SFX::OPEN_SOUND || p == game::SFX::CLOSE_SOUND) flips.push_back(p);
    }
    EXPECT_EQ(flips, (std::vector<std::string>{game::SFX::OPEN_SOUND, game::SFX::CLOSE_SOUND}));
    EXPECT_TRUE(d->selected());
}

TEST_F(DecorationTest, AFlipWhileTheTimerRunsIsQuiet) {
    Decoration* d = place("Diver", {960, 890});
    // The flip comes right after placing, while the timer still runs: the picture turns but no
    // sound is played.
    ASSERT_FALSE(d->flip_sfx_timer()->is_stopped());
    size_t from = gf::AudioServer::get().played().size();
    d->flip();
    EXPECT_TRUE(d->flipped());
    EXPECT_EQ(sounds_of(game::SFX::OPEN_SOUND, from), 0);
}

TEST_F(DecorationTest, DeletingGivesNoMoneyBack) {
    globals->ledger().set_money(10000, false);
    open_decorations();
    click(entry("Giant Clam")->buy_button());
    ASSERT_EQ(tank->num_decorations(), 1);
    // The clam costs 3500 cents, which leaves 6500 of the 10000.
    EXPECT_EQ(globals->ledger().money, 6500);
    auto* d = dynamic_cast<Decoration*>(tank->decorations()->children().back().get());
    // The bought clam follows the pointer, so this brings it under the two clicks that set it down
    // and select it.
    mouse_motion({600, 890});
    seconds(0.5);  // the shop has closed
    click(gf::Vec2{600, 850});  // set down
    click(gf::Vec2{600, 850});  // selected
    ASSERT_TRUE(d->selected());
    seconds(0.1);
    click(panel_of(d)->delete_button());
    EXPECT_EQ(tank->num_decorations(), 0);
    // A second more, so that money paid back late would also be noticed. The decoration is gone by
    // now and its pointer must not be used.
    seconds(1);
    EXPECT_EQ(globals->ledger().money, 6500);
}

TEST_F(DecorationTest, TheRecordAndItsReturnThroughAnotherTank) {
    Decoration* d = place("Shipwreck", {412, 903});
    d->flip();
    auto r = d->save();
    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    // The order of the keys is checked too, so the record has to keep them as they were inserted;
    // a JSON object that sorts its keys would put display_name first.
    EXPECT_EQ(keys, (std::vector<std::string>{"filename", "parent", "path", "pos_x", "pos_y", "flipped", "display_name"}));
    EXPECT_EQ(r["filename"], "res://Decorations/Decoration.prefab");
    EXPECT_EQ(r["parent"], "/root/Main/Tank/Decorations");
    EXPECT_EQ(r["pos_x"], 412.0);
    EXPECT_EQ(r["pos_y"], 903.0);
    EXPECT_EQ(r["flipped"], true);
    EXPECT_EQ(r["display_name"], "Shipwreck");

    // Sent to tank 1, it leaves this tank and stands there, as it was, when tank 1 is shown.
    d->_on_TankSwapSelector_tank_selected(1);
    step();
    EXPECT_EQ(tank->num_decorations(), 0);
    ASSERT_EQ(slh->tank_lines(1).size(), 2u);  // the tank record and the decoration's
    // Showing tank 1 reads its records back, so this decoration is a new object and the earlier
    // pointer is of no use.
    tank->change_tank(1);
    step();
    ASSERT_EQ(tank->num_decorations(), 1);
    auto* back = dynamic_cast<Decoration*>(tank->decorations()->children().front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->display_name(), "Shipwreck");
    EXPECT_EQ(back->position(), gf::Vec2(412, 903));  // the stored y, not the floor line
    EXPECT_TRUE(back->flipped());
    EXPECT_FALSE(back->selected());
    EXPECT_FALSE(back->moving);
}

TEST_F(DecorationTest, ATankCopyWithThreeDecorationsIsFullAndTakesNoMore) {
    for (int i = 0; i < 3; ++i) {
        // Asked before each sending, so the tank must still have room with none, one and two
        // decorations in it; the third fills it.
        EXPECT_FALSE(slh->is_tank_dec_full(4)) << i;
        place("Kelp", {300.0 + 100 * i, 890})->_on_TankSwapSelector_tank_selected(4);
        step();
    }
    EXPECT_TRUE(slh->is_tank_dec_full(4));
    EXPECT_EQ(tank->num_decorations(), 0);
    // A fourth stays where it is, and so does one sent to a tank never bought or to this one.
    Decoration* d = place("Anchor", {960, 890});
    // Tank 4 is full, tank 2 has no file, and 0 is the tank being shown.
    for (int id : {4, 2, 0}) {
        d->_on_TankSwapSelector_tank_selected(id);
        step();
        EXPECT_EQ(tank->num_decorations(), 1) << id;
    }
    // The tank's own record and three decorations; the refused fourth has added no line.
    EXPECT_EQ(slh->tank_lines(4).size(), 4u);
}

TEST_F(DecorationTest, TheSelectorOffersOtherBoughtTanksOfBothWatersWithRoom) {
    for (int i = 0; i < 3; ++i) {
        place("Kelp", {300.0 + 100 * i, 890})->_on_TankSwapSelector_tank_selected(4);
        step();
    }
    Decoration* d = place("Anchor", {960, 890});
    click(gf::Vec2{960, 850});
    ASSERT_TRUE(d->selected());
    seconds(0.1);
    ASSERT_TRUE(panel_of(d)->swap_button()->visible());
    click(panel_of(d)->swap_button());
    game::TankSelector* s = selector_of(d);
    ASSERT_TRUE(s->visible());
    for (int id = 0; id < game::TankSelector::NUM_BUTTONS; ++id) {
        // A full tank is still shown but cannot be chosen, so tank 4 is visible and disabled while
        // tank 1 is open to the click below.
        EXPECT_EQ(s->button(id)->visible(), id == 1 || id == 4) << id;
        EXPECT_EQ(s->button(id)->disabled(), id == 4) << id;
    }
    // The numbers start anew for each water: id 1 is the second freshwater tank, id 4 the second
    // saltwater one after id 3.
    EXPECT_EQ(s->button(1)->text(), "Freshwater 2");
    EXPECT_EQ(s->button(4)->text(), "Saltwater 2");
    // The selector stands on the canvas, over the panel.
    seconds(0.1);
    gf::Rect2 strip = s->global_rect(), panel = panel_of(d)->global_rect();
    EXPECT_GE(strip.pos.x, 0);
    EXPECT_LE(strip.pos.x + strip.size.x, 1920);
    // The strip's lower edge may touch the panel's upper edge but not cover it, so both stay
    // clickable.
    EXPECT_LE(strip.pos.y + strip.size.y, panel.pos.y);
    click(s->button(1));
    EXPECT_EQ(tank->num_decorations(), 0);
    EXPECT_EQ(slh->tank_lines(1).size(), 2u);
}

TEST_F(DecorationTest, LettingGoHidesTheSelector) {
    Decoration* d = place("Anchor", {960, 890});
    d->set_selected(true);
    d->show_tank_selector();
    EXPECT_TRUE(selector_of(d)->visible());
    // 760 pixels to the left, far beyond the 128 that keep a selection; the selector has to close
    // together with the panel.
    click(gf::Vec2{200, 500});
    EXPECT_FALSE(d->selected());
    EXPECT_FALSE(selector_of(d)->visible());
    EXPECT_FALSE(panel_of(d)->visible());
}

// The panel and the tank choice come from the interface; the prefab puts them on, and a
// decoration made without them still selects, asks for the tank choice, flips and saves.
TEST_F(DecorationTest, ADecorationWithoutItsControlsStillWorks) {
    Decoration* dressed = place("Anchor", {600, 890});
    ASSERT_NE(DecorationMenu::of(*dressed), nullptr);
    EXPECT_NE(dressed->get_node("UI"), nullptr);
    EXPECT_NE(dressed->get_node("TankSwapSelector"), nullptr);

    // Made directly and not from the prefab, so nothing attaches the interface's controls. It
    // stands 600 pixels from the other one, out of reach of its clicks.
    Decoration* bare = tank->decorations()->add_child(std::make_unique<Decoration>());
    bare->set_display_name("Diver");
    bare->set_position({1200, 890});
    step();
    EXPECT_EQ(bare->controls(), nullptr);
    // The two missing children are the UI and the TankSwapSelector nodes checked above; everything
    // else must be there without the prefab.
    EXPECT_EQ(bare->children().size(), dressed->children().size() - 2);
    click(gf::Vec2{1200, 840});
    EXPECT_TRUE(bare->selected());
    // With no controls there is nothing to show, and the call must simply pass.
    bare->show_tank_selector();
    bare->flip();
    step();
    EXPECT_TRUE(bare->flipped());
    EXPECT_EQ(bare->save()["display_name"], "Diver");
    click(gf::Vec2{200, 500});
    EXPECT_FALSE(bare->selected());
}

}  // namespace
