// The interface's link to the scene root it is built into (ScreenHost), with a small host:
// popups open and close through the host on offer and answer the way back themselves without
// one; the popups' builder puts them on the host's layers, where the one-call ways find them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interface/common/PopupWindow.h"
#include "interface/common/ScreenHost.h"
#include "interface/popups/CustomPopup.h"
#include "interface/popups/NewFishPopup.h"
#include "interface/popups/Popups.h"
#include "state/Seam.h"
#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Control.h"
#include "engine/ui/Keys.h"

namespace {

// Records what the interface asks of the screen stack.
struct RecordingScreens : game::Screens {
    std::vector<std::string> log;
    void close_popup(game::Screen* popup) override { log.push_back("close " + name_of(popup)); }
    void set_entry(game::ScreenSlot slot, game::Screen*, gf::Node* node) override {
        log.push_back("screen " + std::to_string(int(slot)) + " " + node->name());
    }
    void add_popup(game::Screen* popup, gf::Node*) override { log.push_back("popup " + name_of(popup)); }
    static std::string name_of(game::Screen* s) {
        auto* n = dynamic_cast<gf::Node*>(s);
        return n ? n->name() : "?";
    }
};

// A scene root with the layers the interface is built on; it offers itself while in the tree.
struct FakeHost : gf::Node2D, game::ScreenHost {
    FakeHost() {
        set_name("Host");
        menus_ = make_child<gf::CanvasLayer>("Menus_Layer", 2);
        tutorial_ = make_child<gf::CanvasLayer>("Tutorial_Layer", 3);
        settings_ = make_child<gf::CanvasLayer>("Settings_Layer", 4);
        ui_ = make_child<gf::Control>("UI_Container");
        game::Seam<game::ScreenHost>::offer_while_in_tree(*this, [this]() -> game::ScreenHost& { return *this; });
    }
    gf::Node2D& scene_root() override { return *this; }
    gf::Control* ui_container() const override { return ui_; }
    gf::CanvasLayer* menus_layer() const override { return menus_; }
    gf::CanvasLayer* tutorial_layer() const override { return tutorial_; }
    gf::CanvasLayer* settings_layer() const override { return settings_; }
    game::Screens& screens() override { return stack; }
    game::FishHighlight* fish_highlight() const override { return nullptr; }

    RecordingScreens stack;
    gf::CanvasLayer *menus_ = nullptr, *tutorial_ = nullptr, *settings_ = nullptr;
    gf::Control* ui_ = nullptr;
};

class ScreenHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        gf::AudioServer::get().init(false);
        gf::Input::instance().release_all();
        gf::Input::instance().set_action("ui_end", {gf::InputBinding::of_key(gf::keys::ESCAPE)});
    }
    void TearDown() override { gf::Input::instance().release_all(); }
    void frame() { tree.step(1.0 / 60); }
    void escape() {
        for (bool down : {true, false}) {
            gf::InputEvent ev;
            ev.type = gf::InputEvent::Type::KEY;
            ev.key = gf::keys::ESCAPE;
            ev.pressed = down;
            tree.push_input(ev);
            frame();
        }
    }
    FakeHost* add_host() { return tree.root()->add_child(std::make_unique<FakeHost>()); }

    gf::SceneTree tree;
};

TEST_F(ScreenHostTest, APopupWindowGoesThroughTheHostOnOfferAndAnswersTheWayBackAloneWithout) {
    FakeHost* host = add_host();
    auto* w = host->menus_layer()->add_child(std::make_unique<game::PopupWindow>("Close"));
    w->set_name("Window");
    frame();
    w->open();
    escape();  // the host's stack answers the way back: the window waits for it
    EXPECT_TRUE(w->is_open);
    w->close();
    EXPECT_EQ(host->stack.log, (std::vector<std::string>{"popup Window", "close Window"}));

    // Moved out of the host's scene, the window has no stack to ask.
    std::unique_ptr<gf::Node> loose = w->parent()->remove_child(w);
    tree.root()->add_child(std::move(loose));
    EXPECT_EQ(game::Seam<game::ScreenHost>::get(), host);
    tree.root()->remove_child(host);
    EXPECT_EQ(game::Seam<game::ScreenHost>::get(), nullptr);
    frame();
    w->open();
    frame();
    escape();
    EXPECT_FALSE(w->is_open);
}

TEST_F(ScreenHostTest, ThePopupsGoOnTheHostsLayersAndAreFoundThroughIt) {
    FakeHost* host = add_host();
    game::Popups::build(*host);
    frame();
    ASSERT_NE(game::Popups::generic_popup(), nullptr);
    EXPECT_EQ(game::Popups::generic_popup()->path(), host->path() + "/Popups_Layer/Custom_Popup");
    ASSERT_NE(game::Popups::reset_popup(), nullptr);
    EXPECT_EQ(game::Popups::reset_popup()->parent(), host->settings_layer());
    ASSERT_NE(game::Popups::tutorial_popup(), nullptr);
    EXPECT_EQ(game::Popups::tutorial_popup()->parent(), host->tutorial_layer());
    // The announcement's layer is drawn with the tutorial's and comes just before it.
    ASSERT_NE(game::Popups::announcement(), nullptr);
    auto* announcements = game::Popups::announcement()->parent();
    EXPECT_EQ(announcements->index_in_parent() + 1, host->tutorial_layer()->index_in_parent());

    game::Popups::show_notice("Saved");
    EXPECT_EQ(host->stack.log, (std::vector<std::string>{"popup Custom_Popup"}));
    tree.root()->remove_child(host);
    EXPECT_EQ(game::Popups::generic_popup(), nullptr);  // no scene root in the tree
}

}  // namespace
