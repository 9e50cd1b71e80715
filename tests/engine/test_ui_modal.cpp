// The interface's modal layer: a popup takes the pointer and the keys, outside presses,
// the cancel request (key and back), stacking, dropping hidden or freed modals, focus,
// and the dimmed backdrop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Keys.h"
#include "engine/ui/UI.h"

#include "test_events.h"

using namespace gf;

namespace {

constexpr int HOTKEY = 'h';

using test_events::mouse_button;
using test_events::key_event;

// Counts the pointer presses that reach the world behind the interface.
struct World : Node {
    int presses = 0;
    void _unhandled_input(InputEvent& ev) override {
        if (ev.is_mouse_button() && ev.pressed) ++presses;
    }
};

// Takes every key press it is given.
struct KeyTaker : Control {
    int taken = 0;
    void _gui_input(InputEvent& ev) override {
        if (ev.is_key() && ev.pressed) {
            ++taken;
            accept_event();
        }
    }
};

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::instance().release_all();
        Input::instance().add_action("test_cancel", {InputBinding::Kind::KEY, keys::ESCAPE, MouseButton::NONE});
        Input::instance().add_action("test_hotkey", {InputBinding::Kind::KEY, HOTKEY, MouseButton::NONE});
        gui.set_cancel_action("test_cancel");
        gui.cancel_requested.connect(nullptr, "t", [this](Control* c) { cancels.push_back(c->name()); });
        gui.modal_outside_pressed.connect(nullptr, "t", [this](Control* c) { outside.push_back(c->name()); });
        behind = button(ui, "Behind", {{100, 100}, {200, 80}});
        edit = ui->make_child<LineEdit>("Edit");
        edit->set_position({100, 300});
        edit->set_size({300, 60});
        popup = panel("Popup", {{600, 300}, {600, 400}});
        ok = button(popup, "Ok", {{20, 20}, {200, 80}});
        ok->set_focus_mode(FocusMode::ALL);
        frame();
    }
    void TearDown() override {
        Input::instance().clear_action("test_cancel");
        Input::instance().clear_action("test_hotkey");
        Input::instance().release_all();
    }

    Button* button(Node* parent, const std::string& name, Rect2 r) {
        auto* b = parent->make_child<Button>(name);
        b->set_position(r.pos);
        b->set_size(r.size);
        b->pressed.connect(nullptr, "t", [this, name] { pressed.push_back(name); });
        return b;
    }
    Panel* panel(const std::string& name, Rect2 r) {
        auto* p = top->make_child<Panel>(name);
        p->set_position(r.pos);
        p->set_size(r.size);
        return p;
    }
    void click(Vec2 p, MouseButton b = MouseButton::LEFT) {
        tree.push_input(mouse_button(p, true, b));
        tree.push_input(mouse_button(p, false, b));
        frame();
    }
    // A key pressed and released within one frame; true when `action` started in it.
    bool tap(int k, const std::string& action) {
        tree.push_input(key_event(k));
        tree.push_input(key_event(k, false));
        frame();
        return Input::instance().is_action_just_pressed(action);
    }
    void frame() { tree.step(1.0 / 60); }

    SceneTree tree;
    Gui& gui = install_gui(tree);
    World* world = tree.root()->make_child<World>("World");
    CanvasLayer* ui = tree.root()->make_child<CanvasLayer>("Ui", 1);
    CanvasLayer* top = tree.root()->make_child<CanvasLayer>("Top", 2);
    Button* behind = nullptr;
    LineEdit* edit = nullptr;
    Panel* popup = nullptr;
    Button* ok = nullptr;
    std::vector<std::string> pressed, cancels, outside;
};

TEST_F(ModalTest, APopupTakesThePointerAndTheKeysWhileItIsOpen) {
    gui.push_modal(popup);
    EXPECT_EQ(gui.top_modal(), popup);
    click({150, 140});  // the button behind
    click({1500, 900});  // nothing at all: the world behind
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(world->presses, 0);
    InputEvent over_behind;
    over_behind.position = {150, 140};
    tree.push_input(over_behind);
    frame();
    EXPECT_FALSE(behind->is_hovered());
    EXPECT_FALSE(tap(HOTKEY, "test_hotkey"));  // no hotkey behind a popup
    click({700, 350});  // its own button works
    EXPECT_EQ(pressed, std::vector<std::string>{"Ok"});

    gui.pop_modal(popup);
    EXPECT_EQ(gui.top_modal(), nullptr);
    click({150, 140});
    click({1500, 900});
    EXPECT_EQ(pressed, (std::vector<std::string>{"Ok", "Behind"}));
    EXPECT_EQ(world->presses, 1);
    EXPECT_TRUE(tap(HOTKEY, "test_hotkey"));
}

// A button held down when a popup opens over it does not act on its release.
TEST_F(ModalTest, AButtonHeldWhenThePopupOpensDoesNotAct) {
    tree.push_input(mouse_button({150, 140}, true));
    frame();
    gui.push_modal(popup);
    tree.push_input(mouse_button({150, 140}, false));
    frame();
    EXPECT_TRUE(pressed.empty());
}

// Typed text never reaches an edit field behind a popup, even one that kept the focus.
TEST_F(ModalTest, TextDoesNotReachAFieldBehind) {
    click({150, 320});
    ASSERT_TRUE(edit->has_focus());
    auto* empty = panel("Empty", {{600, 300}, {100, 100}});
    gui.push_modal(empty);
    gui.set_focus(edit);  // put back from outside: still no keys for it
    InputEvent t;
    t.type = InputEvent::Type::TEXT;
    t.text = "abc";
    tree.push_input(t);
    frame();
    EXPECT_EQ(edit->text(), "");
}

TEST_F(ModalTest, AnOutsidePressIsConsumedAndReportedOnlyWithTheOption) {
    const struct {
        bool option;
        MouseButton b;
        bool reported;
    } cases[] = {{false, MouseButton::LEFT, false},
                 {true, MouseButton::LEFT, true},
                 {true, MouseButton::RIGHT, true},
                 {true, MouseButton::WHEEL_DOWN, false}};
    for (const auto& c : cases) {
        outside.clear();
        ModalOptions o;
        o.close_on_outside_press = c.option;
        gui.push_modal(popup, o);
        click({150, 140}, c.b);
        EXPECT_EQ(outside.size(), c.reported ? 1u : 0u) << c.option << " " << int(c.b);
        click({700, 350}, c.b);  // inside never counts
        EXPECT_EQ(outside.size(), c.reported ? 1u : 0u) << c.option << " " << int(c.b);
        EXPECT_EQ(world->presses, 0);
        EXPECT_EQ(gui.top_modal(), popup);  // the signal alone closes nothing
        gui.pop_modal(popup);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"Ok", "Ok"}));  // the left and right clicks inside
}

TEST_F(ModalTest, CancelGoesToTheTopmostModalFirst) {
    auto* second = panel("Second", {{700, 400}, {300, 200}});
    gui.push_modal(popup);
    gui.push_modal(second);
    int backs = 0;
    tree.back_requested.connect(nullptr, "t", [&] { ++backs; });
    gui.cancel_requested.connect(nullptr, "close", [](Control* c) { c->hide(); });
    EXPECT_FALSE(tap(keys::ESCAPE, "test_cancel"));  // taken: no action either
    EXPECT_EQ(cancels, std::vector<std::string>{"Second"});
    EXPECT_EQ(gui.top_modal(), popup);
    tree.request_back();
    EXPECT_EQ(cancels, (std::vector<std::string>{"Second", "Popup"}));
    EXPECT_EQ(backs, 0);
    // With nothing modal the back request and the key go on as usual.
    EXPECT_EQ(gui.top_modal(), nullptr);
    tree.request_back();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(tap(keys::ESCAPE, "test_cancel"));
    EXPECT_EQ(cancels.size(), 2u);
}

// The engine knows no action names: without a cancel action the key is only swallowed.
TEST_F(ModalTest, WithoutACancelActionTheKeyIsOnlySwallowed) {
    gui.set_cancel_action("");
    gui.push_modal(popup);
    EXPECT_FALSE(tap(keys::ESCAPE, "test_cancel"));
    EXPECT_TRUE(cancels.empty());
    // A key the focused control takes is no cancel request either.
    gui.set_cancel_action("test_cancel");
    auto* taker = popup->make_child<KeyTaker>("Taker");
    taker->set_focus_mode(FocusMode::ALL);
    taker->grab_focus();
    tap(keys::ESCAPE, "test_cancel");
    EXPECT_EQ(taker->taken, 1);
    EXPECT_TRUE(cancels.empty());
}

TEST_F(ModalTest, HiddenOrFreedModalsAreDropped) {
    auto* second = panel("Second", {{700, 400}, {300, 200}});
    gui.push_modal(popup);
    gui.push_modal(second);
    second->hide();
    frame();
    EXPECT_FALSE(gui.is_modal(second));
    second->show();  // showing it again does not make it modal again
    frame();
    EXPECT_EQ(gui.top_modal(), popup);
    // Under a hidden layer a modal waits; it takes the input again once the layer shows.
    top->set_visible(false);
    frame();
    EXPECT_EQ(gui.top_modal(), nullptr);
    click({150, 140});
    EXPECT_EQ(pressed, std::vector<std::string>{"Behind"});
    top->set_visible(true);
    frame();
    EXPECT_EQ(gui.top_modal(), popup);
    popup->queue_free();
    frame();
    EXPECT_EQ(gui.top_modal(), nullptr);
    click({150, 140});
    EXPECT_EQ(pressed, (std::vector<std::string>{"Behind", "Behind"}));
}

TEST_F(ModalTest, FocusMovesIntoTheModalAndBackWhereItWas) {
    click({150, 320});
    ASSERT_TRUE(edit->has_focus());
    gui.push_modal(popup);
    EXPECT_TRUE(ok->has_focus());
    auto* second = panel("Second", {{700, 400}, {300, 200}});  // nothing in it takes the focus
    gui.push_modal(second);
    EXPECT_EQ(gui.focus_owner(), nullptr);
    gui.pop_modal(second);
    EXPECT_TRUE(ok->has_focus());
    gui.pop_modal(popup);
    EXPECT_TRUE(edit->has_focus());

    // Closed out of order: the one left on top goes back to where the first one came from.
    gui.push_modal(popup);
    gui.push_modal(second);
    popup->hide();
    frame();
    EXPECT_EQ(gui.top_modal(), second);
    gui.pop_modal(second);
    EXPECT_TRUE(edit->has_focus());

    // Taken out of the tree while it has the focus.
    popup->show();
    gui.push_modal(popup);
    ASSERT_TRUE(ok->has_focus());
    auto owned = top->remove_child(popup);
    EXPECT_FALSE(gui.is_modal(popup));
    EXPECT_TRUE(edit->has_focus());
}

// Tab goes round the modal's own controls and never reaches one behind it.
TEST_F(ModalTest, TabStaysInsideTheModal) {
    behind->set_focus_mode(FocusMode::ALL);
    auto* cancel = button(popup, "Cancel", {{300, 20}, {200, 80}});
    cancel->set_focus_mode(FocusMode::ALL);
    gui.push_modal(popup);
    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        tap(keys::TAB, "test_hotkey");
        visited.push_back(gui.focus_owner() ? gui.focus_owner()->name() : "-");
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Cancel", "Ok", "Cancel", "Ok"}));
}

TEST_F(ModalTest, TheBackdropDimsWhatLiesUnderTheModalOnly) {
    auto* above = top->make_child<Panel>("Above");  // drawn after the popup: stays bright
    above->set_size({100, 100});
    ModalOptions o;
    o.dim = true;
    gui.push_modal(popup, o);
    frame();
    CanvasRenderer r;
    std::vector<std::string> order;
    for (const auto& it : r.collect(tree.root())) order.push_back(it.item->name());
    auto at = [&](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    ASSERT_LT(at("Modal_Backdrop"), long(order.size()));
    EXPECT_LT(at("Behind"), at("Modal_Backdrop"));
    EXPECT_LT(at("Modal_Backdrop"), at("Popup"));
    EXPECT_LT(at("Popup"), at("Above"));
    // Not a control: never laid out nor picked.
    EXPECT_EQ(gui.control_at({1500, 900}), nullptr);

    gui.pop_modal(popup);
    frame();
    EXPECT_EQ(top->find_child("Modal_Backdrop"), nullptr);
    gui.push_modal(popup);  // without dimming
    frame();
    EXPECT_EQ(top->find_child("Modal_Backdrop"), nullptr);
}

}  // namespace
