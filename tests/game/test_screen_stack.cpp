// The screen stack: which screens close which, the way back, popups over everything (modal
// through the interface), zen mode, screens that go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/common/LayerScreen.h"
#include "app/ScreenStack.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Gui.h"
#include "test_screen_fake.h"

using game::ScreenSlot;
using game::ScreenStack;

namespace {

// A popup whose own opening goes through the stack again, as a popup's show method may.
struct SelfOpeningPopup : FakeScreen {
    ScreenStack* stack = nullptr;
    void open_screen() override {
        stack->open_popup(this);
        FakeScreen::open_screen();
    }
};

class ScreenStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        stack.attach_gui(&gui);
        shop = add_fake_screen(layer, "shop", &log);
        collection = add_fake_screen(layer, "collection", &log);
        tank_menu = add_fake_screen(layer, "tank_menu", &log);
        settings = add_fake_screen(layer, "settings", &log);
        inspector = add_fake_screen(layer, "inspector", &log, {{0, 800}, {400, 280}});
        stack.set_screen(ScreenSlot::SHOP, shop);
        stack.set_screen(ScreenSlot::COLLECTION, collection);
        stack.set_screen(ScreenSlot::TANK_MENU, tank_menu);
        stack.set_screen(ScreenSlot::SETTINGS, settings);
        stack.set_screen(ScreenSlot::INSPECTOR, inspector);
    }
    FakeScreen* popup(const std::string& name, bool modal = true) {
        auto* p = add_fake_screen(popups, name, &log, {{660, 340}, {600, 400}});
        p->modal = modal;
        return p;
    }
    void click(gf::Vec2 p, gf::MouseButton b = gf::MouseButton::LEFT) {
        for (bool down : {true, false}) {
            gf::InputEvent ev;
            ev.type = gf::InputEvent::Type::MOUSE_BUTTON;
            ev.position = p;
            ev.button = b;
            ev.pressed = down;
            tree.push_input(ev);
        }
        tree.step(1.0 / 60);
    }

    gf::SceneTree tree;
    gf::Gui& gui = gf::install_gui(tree);
    gf::CanvasLayer* layer = tree.root()->make_child<gf::CanvasLayer>("Screens", 2);
    gf::CanvasLayer* popups = tree.root()->make_child<gf::CanvasLayer>("Popups", 3);
    ScreenStack stack;
    FakeScreen *shop = nullptr, *collection = nullptr, *tank_menu = nullptr, *settings = nullptr,
               *inspector = nullptr;
    std::vector<std::string> log;
};

TEST_F(ScreenStackTest, TheShopComesInAloneButTheCollectionLeavesTheShopOpen) {
    const struct {
        std::vector<ScreenSlot> opened;
        std::vector<std::string> log;
    } cases[] = {
        {{ScreenSlot::COLLECTION, ScreenSlot::SHOP}, {"collection enter", "collection leave", "shop enter"}},
        {{ScreenSlot::SHOP, ScreenSlot::COLLECTION}, {"shop enter", "collection enter"}},
        {{ScreenSlot::TANK_MENU, ScreenSlot::SHOP}, {"tank_menu enter", "shop enter"}},
        {{ScreenSlot::SHOP, ScreenSlot::SHOP}, {"shop enter"}},  // open already: no second enter
    };
    for (const auto& c : cases) {
        for (FakeScreen* s : {shop, collection, tank_menu}) s->open = false;
        log.clear();
        for (ScreenSlot s : c.opened) stack.open(s);
        EXPECT_EQ(log, c.log);
    }
    // The inspector lets go of its fish when the shop opens.
    stack.close(ScreenSlot::SHOP);
    inspector->set_open(true);
    log.clear();
    stack.open(ScreenSlot::SHOP);
    EXPECT_EQ(log, (std::vector<std::string>{"inspector leave", "shop enter"}));
}

TEST_F(ScreenStackTest, BackClosesTheTopPopupAloneThenEverythingElseWithTheInspectorLast) {
    stack.attach_gui(nullptr);  // popups that are not modal: the way back reaches them here
    stack.open(ScreenSlot::SHOP);
    stack.open(ScreenSlot::SETTINGS);
    stack.open(ScreenSlot::COLLECTION);
    inspector->set_open(true);  // a fish picked (after the shop opened, which lets it go)
    auto* first = popup("first", false);
    auto* second = popup("second", false);
    stack.open_popup(first);
    stack.open_popup(second);
    log.clear();
    EXPECT_TRUE(stack.back());
    EXPECT_EQ(log, std::vector<std::string>{"second leave"});
    EXPECT_EQ(stack.top_popup(), first);
    EXPECT_TRUE(stack.back());
    EXPECT_TRUE(stack.back());
    EXPECT_EQ(log, (std::vector<std::string>{"second leave", "first leave", "collection leave", "shop leave",
                                             "settings leave", "inspector leave"}));
    EXPECT_FALSE(stack.back());  // nothing left
    EXPECT_EQ(log.size(), 6u);
    // A popup that closed by itself is out of the way.
    stack.open_popup(first);
    first->set_open(false);
    EXPECT_EQ(stack.top_popup(), nullptr);
    EXPECT_FALSE(stack.back());
}

TEST_F(ScreenStackTest, ModalPopupsTakeTheInputAndCloseOnTheirCancelRequest) {
    stack.open(ScreenSlot::SHOP);
    auto* first = popup("first");
    auto* second = popup("second");
    second->options.close_on_outside_press = true;
    stack.open_popup(first);
    stack.open_popup(second);
    EXPECT_EQ(gui.top_modal(), second);
    log.clear();
    tree.request_back();  // the cancel request of the top one
    EXPECT_EQ(log, std::vector<std::string>{"second leave"});
    EXPECT_EQ(gui.top_modal(), first);
    click({100, 100});  // outside, but this one does not close on it
    EXPECT_TRUE(first->open);
    EXPECT_TRUE(shop->open);
    stack.open_popup(second);
    click({100, 100});
    EXPECT_FALSE(second->open);
    EXPECT_EQ(gui.top_modal(), first);
    // Closing by itself (its own button) gives the input back as well.
    first->set_open(false);
    tree.step(1.0 / 60);
    EXPECT_EQ(gui.top_modal(), nullptr);
    EXPECT_EQ(stack.top_popup(), nullptr);
}

TEST_F(ScreenStackTest, ZenHidesExactlyWhatIsOpenAndShowsItAgain) {
    stack.open(ScreenSlot::SHOP);
    stack.open(ScreenSlot::SETTINGS);
    auto* p = popup("popup");
    stack.open_popup(p);
    stack.set_hidden(true);
    EXPECT_FALSE(shop->visible());
    EXPECT_FALSE(settings->visible());
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(gui.top_modal(), nullptr);  // nothing to take the input while it is hidden
    EXPECT_EQ(collection->shown_changes, 0);
    EXPECT_TRUE(shop->open);  // hidden, not closed
    // Opened during zen mode: hidden like the rest. Closed during it: stays closed.
    stack.open(ScreenSlot::TANK_MENU);
    EXPECT_TRUE(tank_menu->open);
    EXPECT_FALSE(tank_menu->visible());
    stack.close(ScreenSlot::SETTINGS);
    stack.set_hidden(false);
    EXPECT_TRUE(shop->visible());
    EXPECT_TRUE(tank_menu->visible());
    EXPECT_TRUE(p->visible());
    EXPECT_FALSE(settings->visible());
    EXPECT_TRUE(settings->shown);  // no longer hidden: it shows when it opens next
    EXPECT_EQ(gui.top_modal(), p);
    EXPECT_EQ(collection->shown_changes, 0);
}

// The settings' bare layer stands in until the settings screen registers, and again after it is freed.
TEST_F(ScreenStackTest, StandInsAndFreedScreens) {
    ScreenStack fresh;
    auto* bare_layer = tree.root()->make_child<gf::CanvasLayer>("Bare", 4);
    fresh.set_stand_in(ScreenSlot::SETTINGS, std::make_unique<game::LayerScreen>(bare_layer));
    EXPECT_FALSE(bare_layer->visible());
    EXPECT_FALSE(fresh.has_screen(ScreenSlot::SETTINGS));
    fresh.open(ScreenSlot::SETTINGS);
    EXPECT_TRUE(bare_layer->visible());
    fresh.set_hidden(true);
    EXPECT_FALSE(bare_layer->visible());
    EXPECT_TRUE(fresh.is_open(ScreenSlot::SETTINGS));
    fresh.set_hidden(false);
    EXPECT_TRUE(bare_layer->visible());
    fresh.close(ScreenSlot::SETTINGS);
    EXPECT_FALSE(bare_layer->visible());

    fresh.set_screen(ScreenSlot::SETTINGS, settings);
    EXPECT_TRUE(fresh.has_screen(ScreenSlot::SETTINGS));
    fresh.open(ScreenSlot::SETTINGS);
    EXPECT_TRUE(settings->open);
    EXPECT_FALSE(bare_layer->visible());
    settings->queue_free();
    tree.step(1.0 / 60);
    EXPECT_FALSE(fresh.has_screen(ScreenSlot::SETTINGS));
    EXPECT_FALSE(fresh.is_open(ScreenSlot::SETTINGS));
    fresh.open(ScreenSlot::SETTINGS);
    EXPECT_TRUE(bare_layer->visible());

    // A freed screen or popup is simply gone.
    auto* p = popup("popup");
    stack.open_popup(p);
    p->queue_free();
    tank_menu->queue_free();
    tree.step(1.0 / 60);
    EXPECT_EQ(stack.top_popup(), nullptr);
    EXPECT_FALSE(stack.has_screen(ScreenSlot::TANK_MENU));
    stack.open(ScreenSlot::TANK_MENU);
    EXPECT_FALSE(stack.back());
}

TEST_F(ScreenStackTest, APopupThatOpensItselfThroughTheStackOpensOnce) {
    auto* p = popups->make_child<SelfOpeningPopup>("self");
    p->log = &log;
    p->stack = &stack;
    p->modal = true;
    stack.open_popup(p);
    EXPECT_EQ(p->enters, 1);
    EXPECT_EQ(stack.top_popup(), p);
    EXPECT_EQ(gui.top_modal(), p);
}

}  // namespace
