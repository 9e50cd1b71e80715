// Interface widgets: who gets the pointer, hover, buttons, the edit field, sliders,
// container layout, translated labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Text.h"
#include "engine/ui/Keys.h"
#include "engine/ui/UI.h"
#include "test_events.h"

using namespace gf;

namespace {

using test_events::mouse_button;
using test_events::mouse_motion;
using test_events::key_event;
using test_events::text_event;

// Counts what the world would get after the interface.
struct WorldSink : Node {
    int unhandled = 0;
    // Presses and releases both count here, which is why click compares the number directly after
    // the press.
    void _unhandled_input(InputEvent& ev) override {
        if (ev.is_mouse_button()) ++unhandled;
    }
};

// A control that records the pointer events it was given.
struct Probe : Control {
    // Set by GuiTest::add; a probe made without it has no log and records nothing.
    std::vector<std::string>* log = nullptr;
    // Only presses are noted, so a click leaves one entry per control reached, in the order of
    // delivery. The event is not marked as handled, which leaves its further way to the mouse
    // filter alone.
    void _gui_input(InputEvent& ev) override {
        if (log && ev.is_mouse_button() && ev.pressed) log->push_back(name());
    }
};

// Sets up a tree with the interface installed and a WorldSink behind it. Tests place controls with
// add, send events straight into the tree, and read from world and hits who received them.
class GuiTest : public ::testing::Test {
protected:
    SceneTree tree;
    // Members are initialised in the order they are declared, so the tree has to stand above this
    // line and above world.
    Gui& gui = install_gui(tree);
    WorldSink* world = tree.root()->make_child<WorldSink>("World");
    std::vector<std::string> hits;

    // T defaults to Probe. The rectangle is relative to the parent, and a container may override
    // it when it lays out its children.
    template <class T = Probe>
    T* add(Node* parent, const std::string& name, Rect2 r, MouseFilter f = MouseFilter::STOP) {
        T* c = parent->make_child<T>(name);
        c->set_position(r.pos);
        c->set_size(r.size);
        c->set_mouse_filter(f);
        // Only Probe types have a log member; the compile-time test lets add also build other
        // controls.
        if constexpr (std::is_base_of_v<Probe, T>) c->log = &hits;
        return c;
    }
    // Press and release at p; true when the interface consumed the press.
    bool click(Vec2 p) {
        InputEvent down = mouse_button(p, true);
        // The count is compared before the release is sent, so a release that reaches the world
        // does not change the answer.
        int before = world->unhandled;
        tree.dispatch_input(down);
        bool consumed = world->unhandled == before;
        InputEvent up = mouse_button(p, false);
        tree.dispatch_input(up);
        return consumed;
    }
    // Taking the event by value gives a temporary from the helpers a name, so that handlers can
    // modify it by reference.
    void send(InputEvent ev) { tree.dispatch_input(ev); }
    // Some changes, such as hiding a hovered or focused control, are noticed only when a frame
    // runs, so tests call this after them.
    void frame() { tree.step(1.0 / 60); }
};

// ---------------------------------------------------------------- pointer routing

TEST_F(GuiTest, TopmostControlTakesThePointer) {
    struct Case {
        const char* what;
        // A and B are siblings under the root unless a row gives them layer numbers.
        int z_a, z_b;      // z of the first and second sibling
        int layer_a, layer_b;
        const char* expect;
    };
    // Each row sets the stronger rule against the weaker one: in the last, B has z 5 but A wins
    // with layer 2 over layer 1.
    const Case cases[] = {
        {"later sibling is drawn on top", 0, 0, 0, 0, "B"},
        {"higher z wins over order", 1, 0, 0, 0, "A"},
        {"higher layer wins over z", 0, 5, 2, 1, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* la = tree.root()->make_child<CanvasLayer>("LA", c.layer_a);
        auto* lb = tree.root()->make_child<CanvasLayer>("LB", c.layer_b);
        // Layer 0 stands for no layer and puts the control under the root. The cast gives both
        // branches of the conditional the same pointer type.
        Probe* a = add(c.layer_a ? static_cast<Node*>(la) : tree.root(), "A", {100, 100, 200, 200});
        Probe* b = add(c.layer_b ? static_cast<Node*>(lb) : tree.root(), "B", {150, 150, 200, 200});
        a->set_z_index(c.z_a);
        b->set_z_index(c.z_b);
        hits.clear();
        // A covers 100 to 300 and B 150 to 350 on both axes, so this point lies in both and only
        // the drawing order decides.
        EXPECT_TRUE(click({200, 200}));
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0], c.expect);
        // The controls are removed before the layers that may hold them, because the loop still
        // needs each node and its parent when its turn comes.
        for (Node* n : std::vector<Node*>{a, b, la, lb}) n->parent()->remove_child(n);
    }
}

TEST_F(GuiTest, FiltersDecideWhereTheEventGoes) {
    // Panel (filter varies) holding Child (filter varies), over the world.
    struct Case {
        const char* what;
        MouseFilter panel, child;
        // The expected names are in order of delivery: the child is asked first, then its parent.
        std::vector<std::string> expect;
        bool consumed;
    };
    // STOP receives the event and ends its way, PASS receives it and hands it up, IGNORE does not
    // receive it at all. If no STOP is met, the press arrives at the world.
    const Case cases[] = {
        {"STOP child consumes", MouseFilter::STOP, MouseFilter::STOP, {"Child"}, true},
        {"PASS child hands on to a STOP parent", MouseFilter::STOP, MouseFilter::PASS, {"Child", "Panel"}, true},
        {"PASS all the way reaches the world", MouseFilter::PASS, MouseFilter::PASS, {"Child", "Panel"}, false},
        {"IGNORE child is transparent", MouseFilter::STOP, MouseFilter::IGNORE, {"Panel"}, true},
        {"IGNORE parent is skipped, the world gets it", MouseFilter::IGNORE, MouseFilter::PASS, {"Child"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The child covers 50 to 150 inside the panel, so the click at (80, 80) lies over both.
        Probe* panel = add(tree.root(), "Panel", {0, 0, 400, 400}, c.panel);
        add(panel, "Child", {50, 50, 100, 100}, c.child);
        hits.clear();
        EXPECT_EQ(click({80, 80}), c.consumed);
        EXPECT_EQ(hits, c.expect);
        // The child goes with its panel, which leaves an empty root for the next row.
        tree.root()->remove_child(panel);
    }
}

TEST_F(GuiTest, PointerOutsideHiddenOrClippedReachesTheWorld) {
    Probe* a = add(tree.root(), "A", {100, 100, 100, 100});
    EXPECT_FALSE(click({50, 50}));  // outside
    a->hide();
    EXPECT_FALSE(click({150, 150}));  // hidden
    a->show();
    EXPECT_TRUE(click({150, 150}));

    // A child scrolled out of a list's view cannot be clicked where it would be.
    auto* scroll = tree.root()->make_child<ScrollContainer>("Scroll");
    scroll->set_position({500, 0});
    scroll->set_size({200, 200});
    auto* list = scroll->make_child<VBoxContainer>("List");
    // Without gaps the rows lie at exact multiples of 100, which the click positions below count
    // on.
    list->set_separation(0);
    for (int i = 0; i < 4; ++i) {
        // The empty rectangle does not matter: the list gives each row its size from the custom
        // minimum.
        Probe* row = add(list, "Row" + std::to_string(i), {0, 0, 0, 0});
        row->set_custom_minimum_size({180, 100});
    }
    // No frame runs in this test, so the layout is called by hand; before it the rows have no
    // place to be clicked.
    gui.layout();
    hits.clear();
    // Row2 covers y 200 to 300 in the list, but the view ends at 200, so the view must also clip
    // the search for a control and not only the drawing.
    EXPECT_FALSE(click({550, 250}));  // Row2 lies there, outside the view
    EXPECT_TRUE(hits.empty());
    // Row1 covers y 100 to 200 and is in full view, so the same column does hit when the point is
    // inside.
    EXPECT_TRUE(click({550, 150}));
    EXPECT_EQ(hits, std::vector<std::string>{"Row1"});
}

TEST_F(GuiTest, WheelClimbsThroughButtonsToTheScrollList) {
    auto* scroll = tree.root()->make_child<ScrollContainer>("Scroll");
    scroll->set_size({300, 300});
    scroll->set_horizontal_scroll_mode(ScrollContainer::ScrollMode::DISABLED);
    auto* list = scroll->make_child<VBoxContainer>("List");
    // Ten buttons of height 100 need at least 1000 in a view of 300, so there is something to
    // scroll.
    for (int i = 0; i < 10; ++i) list->make_child<Button>("B" + std::to_string(i))->set_custom_minimum_size({100, 100});
    gui.layout();
    ASSERT_GT(scroll->max_scroll_vertical(), 0);
    int before = world->unhandled;
    // The pointer is over a button, which has no use for the wheel; the event has to climb past it
    // and the list to the scroll container.
    send(mouse_button({50, 50}, true, MouseButton::WHEEL_DOWN));
    EXPECT_GT(scroll->scroll_vertical(), 0);
    EXPECT_EQ(world->unhandled, before);
    // Scrolled to the end and beyond: clamped.
    for (int i = 0; i < 50; ++i) send(mouse_button({50, 50}, true, MouseButton::WHEEL_DOWN));
    // The extra notches must not push the offset past its maximum.
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical(), scroll->max_scroll_vertical());
}

// ---------------------------------------------------------------- hover

TEST_F(GuiTest, HoverEntersAndExitsOnce) {
    auto* b = tree.root()->make_child<Button>("B");
    b->set_position({100, 100});
    b->set_size({200, 80});
    auto* icon = b->make_child<TextureRect>("Icon");  // passes the pointer on: still hovering the button
    // On the screen the icon covers 110 to 150 on both axes, so the motion to (115, 115) is over
    // it.
    icon->set_position({10, 10});
    icon->set_size({40, 40});
    int entered = 0, exited = 0;
    b->mouse_entered.connect(nullptr, "t", [&] { ++entered; });
    b->mouse_exited.connect(nullptr, "t", [&] { ++exited; });
    send(mouse_motion({150, 120}));
    send(mouse_motion({115, 115}));  // over the icon
    send(mouse_motion({250, 150}));
    // Going from the button to its icon and back gives neither a second enter nor an exit.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 0);
    EXPECT_TRUE(b->is_hovered());
    send(mouse_motion({10, 10}));
    // A further motion outside must not send the exit again.
    send(mouse_motion({20, 20}));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
    // Hidden under a resting pointer: it exits at the next frame.
    send(mouse_motion({150, 120}));
    EXPECT_EQ(entered, 2);
    b->hide();
    // No motion event follows the hiding, so it is the frame that has to look again at what lies
    // under the pointer.
    frame();
    EXPECT_EQ(exited, 2);
    EXPECT_FALSE(b->is_hovered());
}

// ---------------------------------------------------------------- buttons

TEST_F(GuiTest, ButtonPressesOnReleaseInsideOnly) {
    auto* b = tree.root()->make_child<Button>("B");
    b->set_position({100, 100});
    b->set_size({200, 80});
    // The three counters are kept running through the whole test; each block below compares them
    // with the totals so far.
    int pressed = 0, down = 0, up = 0;
    b->pressed.connect(nullptr, "t", [&] { ++pressed; });
    b->button_down.connect(nullptr, "t", [&] { ++down; });
    b->button_up.connect(nullptr, "t", [&] { ++up; });

    click({150, 120});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 1);

    // Down inside, dragged out, up outside: no press, but down and up.
    send(mouse_button({150, 120}, true));
    send(mouse_motion({500, 500}));
    EXPECT_TRUE(b->is_held());
    send(mouse_button({500, 500}, false));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(up, 2);

    // Down outside, up inside: nothing.
    send(mouse_button({500, 500}, true));
    send(mouse_button({150, 120}, false));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 2);

    // Disabled: nothing, and the click still does not reach the world.
    b->set_disabled(true);
    EXPECT_TRUE(click({150, 120}));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 2);

    // A right click does not press a left-button button.
    b->set_disabled(false);
    send(mouse_button({150, 120}, true, MouseButton::RIGHT));
    send(mouse_button({150, 120}, false, MouseButton::RIGHT));
    EXPECT_EQ(pressed, 1);
}

TEST_F(GuiTest, ToggleSignalsAndRadioGroup) {
    auto* t = tree.root()->make_child<CheckButton>("T");
    t->set_size({300, 60});
    std::vector<std::string> events;
    t->toggled.connect(nullptr, "t", [&](bool on) { events.push_back(on ? "toggled:1" : "toggled:0"); });
    t->pressed.connect(nullptr, "t", [&] { events.push_back("pressed"); });
    click({20, 20});
    EXPECT_TRUE(t->button_pressed());
    // The order matters: toggled comes before pressed, so a handler of pressed already sees the
    // new state.
    EXPECT_EQ(events, (std::vector<std::string>{"toggled:1", "pressed"}));
    events.clear();
    // Changes the state silently, for code that mirrors a setting into the button and must not
    // trigger its own handler.
    t->set_pressed_no_signal(false);
    EXPECT_FALSE(t->button_pressed());
    EXPECT_TRUE(events.empty());
    t->set_pressed(true);
    t->set_pressed(true);  // no change, no signal
    EXPECT_EQ(events, std::vector<std::string>{"toggled:1"});

    // A group keeps exactly one pressed; pressing the pressed one keeps it.
    auto group = std::make_shared<ButtonGroup>();
    std::vector<Button*> tints;
    for (int i = 0; i < 3; ++i) {
        auto* b = tree.root()->make_child<Button>("Tint" + std::to_string(i));
        // The buttons start at y 100, 200 and 300, so the clicks at 110 and 310 hit the first and
        // the third.
        b->set_position({0, 100.0 + 100 * i});
        b->set_size({200, 80});
        b->set_button_group(group);
        tints.push_back(b);
    }
    click({10, 110});
    click({10, 310});
    EXPECT_EQ(group->pressed_button(), tints[2]);
    EXPECT_FALSE(tints[0]->button_pressed());
    // Outside a group a second click would switch a toggle off; here it must not, or the group
    // would have no choice left.
    click({10, 310});
    EXPECT_TRUE(tints[2]->button_pressed());
}

// ---------------------------------------------------------------- edit field

// Keys typed into a focused edit field are not hotkeys; keys it leaves alone still are.
TEST_F(GuiTest, KeysTheEditFieldTakesStartNoAction) {
    auto* e = tree.root()->make_child<LineEdit>("Name");
    e->set_position({100, 100});
    e->set_size({400, 60});
    auto& in = Input::instance();
    // Input is one instance for the whole process, so these actions outlive the test unless they
    // are reset at its end.
    in.set_action("letter_hotkey", {InputBinding::of_key('s')});
    in.set_action("delete_hotkey", {InputBinding::of_key(keys::DELETE)});
    in.set_action("back", {InputBinding::of_key(keys::ESCAPE)});
    // Focused says whether the edit field has the focus when the key goes down, and fires whether
    // the action should start.
    struct Case { int key; const char* action; bool focused; bool fires; };
    // The letter s starts its action without the focus and not with it. ESCAPE fires even with the
    // focus, because the field has no use for it.
    const Case cases[] = {
        {'s', "letter_hotkey", false, true}, {'s', "letter_hotkey", true, false},
        {keys::DELETE, "delete_hotkey", true, false}, {keys::RETURN, "ui_accept", true, false},
        {keys::ESCAPE, "back", true, true},
    };
    for (const auto& c : cases) {
        if (c.focused) e->grab_focus();
        else gui.set_focus(nullptr);
        frame();
        // The key goes in by push_input and takes effect in the frame after it, unlike send, which
        // dispatches at once.
        tree.push_input(key_event(c.key));
        frame();
        EXPECT_EQ(in.is_action_just_pressed(c.action), c.fires) << c.action << (c.focused ? " focused" : "");
        // Only the action is held back: the raw state of the key is still recorded as pressed.
        EXPECT_TRUE(in.is_key_pressed(c.key));
        // The key is released within the round, so the next row does not start with it held down.
        tree.push_input(key_event(c.key, false));
        frame();
        EXPECT_FALSE(in.is_action_pressed(c.action)) << c.action;
    }
    in.reset_actions();
}

TEST_F(GuiTest, LineEditTypingEditingAndSubmit) {
    auto* e = tree.root()->make_child<LineEdit>("Name");
    e->set_position({100, 100});
    e->set_size({400, 60});
    // The limit counts characters and not bytes, so an accented letter uses up one place.
    e->set_max_length(8);
    std::vector<bool> text_input;
    // Records each switch of text input on or off, which should follow the focus of the edit
    // field.
    gui.text_input_changed.connect(nullptr, "t", [&](bool on) { text_input.push_back(on); });
    std::vector<std::string> changed, submitted;
    e->text_changed.connect(nullptr, "t", [&](const std::string& s) { changed.push_back(s); });
    e->text_submitted.connect(nullptr, "t", [&](const std::string& s) { submitted.push_back(s); });

    // Typing before the field has the focus goes nowhere.
    send(text_event("x"));
    EXPECT_EQ(e->text(), "");

    click({120, 120});
    EXPECT_TRUE(e->has_focus());
    EXPECT_EQ(text_input, std::vector<bool>{true});

    send(text_event("Fin"));
    send(text_event("né"));
    EXPECT_EQ(e->text(), "Finné");
    // In UTF-8 this letter takes two bytes, so removing a single byte would leave broken text.
    send(key_event(keys::BACKSPACE));  // removes the whole "é"
    EXPECT_EQ(e->text(), "Finn");
    send(key_event(keys::HOME));
    send(key_event(keys::DELETE));
    EXPECT_EQ(e->text(), "inn");
    send(key_event(keys::END));
    // From the end one step left puts the caret between the two n, so y is inserted there and not
    // appended.
    send(key_event(keys::LEFT));
    send(text_event("y"));
    EXPECT_EQ(e->text(), "inyn");
    // The text has 4 of 8 characters, so only abcd fits. It goes in at the caret, after iny, and
    // the last n stays behind it.
    send(text_event("abcdefgh"));  // cut at 8 characters
    EXPECT_EQ(e->text(), "inyabcdn");
    EXPECT_EQ(changed.back(), "inyabcdn");

    send(key_event(keys::RETURN));
    EXPECT_EQ(submitted, std::vector<std::string>{"inyabcdn"});

    // A click elsewhere takes the focus away and stops text input.
    click({1000, 1000});
    EXPECT_FALSE(e->has_focus());
    EXPECT_EQ(text_input, (std::vector<bool>{true, false}));
    // The count is remembered so that both the typing without focus and set_text can be checked
    // for sending nothing.
    size_t n = changed.size();
    send(text_event("zz"));
    EXPECT_EQ(changed.size(), n);

    // set_text is not an edit: no text_changed.
    e->set_text("Bubbles");
    EXPECT_EQ(changed.size(), n);
}

TEST_F(GuiTest, FocusLeavesHiddenOrRemovedFieldsAndStaysInsideAFocusedParent) {
    auto* popup = tree.root()->make_child<Panel>("Popup");
    popup->set_size({600, 400});
    // The popup needs a focus mode of its own here so that grab_focus can give it the focus.
    popup->set_focus_mode(FocusMode::ALL);
    auto* ok = popup->make_child<Button>("Ok");
    ok->set_position({20, 20});
    ok->set_size({200, 80});
    int lost = 0;
    popup->focus_exited.connect(nullptr, "t", [&] { ++lost; });
    popup->grab_focus();
    // The button covers 20 to 220 by 20 to 100 in the popup. A press on a descendant of the focus
    // owner must not count as a press elsewhere, or the popup would lose the focus through its own
    // buttons.
    click({50, 50});  // its own button: the popup keeps the focus
    EXPECT_TRUE(popup->has_focus());
    EXPECT_EQ(lost, 0);
    click({1000, 800});  // outside
    EXPECT_EQ(lost, 1);

    auto* e = tree.root()->make_child<LineEdit>("Edit");
    e->set_position({700, 0});
    e->set_size({300, 60});
    std::vector<bool> text_input;
    gui.text_input_changed.connect(nullptr, "t", [&](bool on) { text_input.push_back(on); });
    click({720, 20});
    ASSERT_TRUE(e->has_focus());
    e->hide();
    // Hiding alone is not followed by an event, so the focus is checked after a frame.
    frame();
    EXPECT_FALSE(e->has_focus());
    EXPECT_EQ(text_input, (std::vector<bool>{true, false}));
    e->show();
    click({720, 20});
    // No frame runs between the removal and the checks: the focus must be dropped at once, because
    // a pointer kept until the next frame would lead to a freed node.
    tree.root()->remove_child(e);  // freed while focused
    EXPECT_EQ(gui.focus_owner(), nullptr);
    // Each true has its false, so text input is not left on after the field is gone.
    EXPECT_EQ(text_input, (std::vector<bool>{true, false, true, false}));
}

// ---------------------------------------------------------------- slider

TEST_F(GuiTest, SliderStepsClampsAndFollowsThePointer) {
    auto* s = tree.root()->make_child<HSlider>("Volume");
    s->set_min(-30);
    s->set_max(0);
    s->set_step(1);
    s->set_position({100, 100});
    s->set_size({600, 40});
    std::vector<double> values;
    s->value_changed.connect(nullptr, "t", [&](double v) { values.push_back(v); });

    struct Case { double in, out; };
    // With step 1, -12.4 goes to the nearer -12 and -12.6 to -13. Values outside the range end on
    // its borders, and the last row leaves -30 for the check below.
    for (Case c : {Case{-12.4, -12}, Case{-12.6, -13}, Case{5, 0}, Case{-99, -30}}) {
        s->set_value(c.in);
        EXPECT_DOUBLE_EQ(s->value(), c.out) << c.in;
    }
    values.clear();
    s->set_value(-30);  // unchanged: no signal
    EXPECT_TRUE(values.empty());

    // Wheel: one step each way.
    send(mouse_button({300, 120}, true, MouseButton::WHEEL_UP));
    EXPECT_DOUBLE_EQ(s->value(), -29);
    send(mouse_button({300, 120}, true, MouseButton::WHEEL_DOWN));
    // The second notch down starts at -30 already and has to stay there.
    send(mouse_button({300, 120}, true, MouseButton::WHEEL_DOWN));
    EXPECT_DOUBLE_EQ(s->value(), -30);

    // A press on the track jumps there; dragging follows; beyond the end clamps.
    double mid_x = 100 + s->x_for_ratio(0.5);
    send(mouse_button({mid_x, 120}, true));
    EXPECT_DOUBLE_EQ(s->value(), -15);
    // The pointer is far outside the slider, so the drag has to hold the pointer once the track
    // was pressed.
    send(mouse_motion({5000, 120}));
    EXPECT_DOUBLE_EQ(s->value(), 0);
    send(mouse_button({5000, 120}, false));
    // The release ended the drag, so moving back across the track must leave the value alone.
    send(mouse_motion({mid_x, 120}));
    EXPECT_DOUBLE_EQ(s->value(), 0);  // no longer dragging
}

// ---------------------------------------------------------------- layout

TEST(UiLayout, BoxSharesRoomByStretchRatioAboveMinimums) {
    HBoxContainer box;
    box.set_separation(10);
    auto* fixed = box.make_child<Control>("Fixed");
    fixed->set_custom_minimum_size({50, 20});
    // Fill without expand: this child keeps its minimum width of 50 and takes no part in sharing
    // the rest.
    fixed->set_size_flags_horizontal(SIZE_FILL);
    auto* one = box.make_child<Control>("One");
    one->set_size_flags_horizontal(SIZE_EXPAND_FILL);
    auto* three = box.make_child<Control>("Three");
    three->set_size_flags_horizontal(SIZE_EXPAND_FILL);
    three->set_stretch_ratio(3);
    auto* centred = box.make_child<Control>("Centred");
    centred->set_custom_minimum_size({30, 10});
    // Across the row this child keeps its height of 10 and is centred: (100 - 10) / 2 puts it at y
    // 45.
    centred->set_size_flags_vertical(SIZE_SHRINK_CENTER);
    box.set_size({530, 100});
    layout_controls(&box);
    // 530 - 3 gaps = 500; fixed 50 and centred 30 leave 420 shared 1:3.
    EXPECT_EQ(fixed->rect(), Rect2(0, 0, 50, 100));
    // One share is 420 / 4 = 105. With gaps of 10, One runs from 60 to 165, Three from 175 to 490
    // and Centred starts at 500.
    EXPECT_EQ(one->rect(), Rect2(60, 0, 105, 100));
    EXPECT_EQ(three->rect(), Rect2(175, 0, 315, 100));
    EXPECT_EQ(centred->rect(), Rect2(500, 45, 30, 10));
    // Along the row the minimums add up with three gaps of 10; across it only the tallest child
    // counts, here 20.
    EXPECT_EQ(box.combined_minimum_size(), Vec2(50 + 30 + 30, 20));

    // A share below a child's minimum: that child keeps its minimum, the rest share again.
    one->set_custom_minimum_size({200, 0});
    layout_controls(&box);
    EXPECT_EQ(one->size().x, 200);
    EXPECT_EQ(three->size().x, 220);
    EXPECT_EQ(three->position().x, 270);

    // Hidden children take no room; the box cannot be smaller than its minimum.
    one->hide();
    box.set_size({10, 10});
    layout_controls(&box);
    // With One hidden there are three children and two gaps, and Three has no minimum of its own,
    // so 50 + 30 + 20 remains.
    EXPECT_EQ(box.size(), Vec2(50 + 30 + 20, 20));
}

TEST(UiLayout, VBoxAlignmentWithoutExpanders) {
    VBoxContainer box;
    box.set_separation(0);
    box.set_alignment(BoxContainer::Alignment::CENTER);
    auto* a = box.make_child<Control>("A");
    a->set_custom_minimum_size({10, 40});
    box.set_size({100, 200});
    layout_controls(&box);
    // No child expands, so 200 - 40 = 160 is left over and half of it, 80, goes above. The width
    // is still filled to 100, since alignment acts only along the box.
    EXPECT_EQ(a->rect(), Rect2(0, 80, 100, 40));
}

TEST(UiLayout, GridColumnsTakeTheirWidestChild) {
    GridContainer grid;
    grid.set_columns(3);
    grid.set_h_separation(4);
    grid.set_v_separation(6);
    std::vector<Control*> cells;
    for (int i = 0; i < 7; ++i) {
        auto* c = grid.make_child<Control>("C" + std::to_string(i));
        // Cell 4 lies in the second column and widens it to 50; cell 6 stands alone in the third
        // row and makes it 30 high.
        c->set_custom_minimum_size({i == 4 ? 50.0 : 20.0, i == 6 ? 30.0 : 10.0});
        cells.push_back(c);
    }
    layout_controls(&grid);
    // The columns 20, 50 and 20 have two gaps of 4, and the rows 10, 10 and 30 have two gaps of 6,
    // which gives 98 by 62.
    EXPECT_EQ(grid.combined_minimum_size(), Vec2(20 + 50 + 20 + 8, 10 + 10 + 30 + 12));
    // Cell 1 asks for only 20 but gets the 50 that cell 4 below it needs.
    EXPECT_EQ(cells[1]->rect(), Rect2(24, 0, 50, 10));
    EXPECT_EQ(cells[4]->rect(), Rect2(24, 16, 50, 10));
    EXPECT_EQ(cells[5]->rect(), Rect2(78, 16, 20, 10));
    // The third row starts after two rows of 10 and two gaps of 6, at 32, and the incomplete row
    // begins again at the left.
    EXPECT_EQ(cells[6]->rect(), Rect2(0, 32, 20, 30));
}

TEST(UiLayout, AnchorsFollowTheParent) {
    Control parent;
    parent.set_size({400, 300});
    auto* full = parent.make_child<Control>("Full");
    // The second argument is a margin on all sides: 400 - 20 by 300 - 20 gives 380 by 280.
    full->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT, 10);
    auto* corner = parent.make_child<Control>("Corner");
    // The size is set before the preset, which keeps it and places the corner at 400 - 50 and 300
    // - 20.
    corner->set_size({50, 20});
    corner->set_anchors_and_offsets_preset(LayoutPreset::BOTTOM_RIGHT);
    layout_controls(&parent);
    EXPECT_EQ(full->rect(), Rect2(10, 10, 380, 280));
    EXPECT_EQ(corner->rect(), Rect2(350, 280, 50, 20));
    // Only the parent changes here. The children move because their anchors are relative to its
    // size: one grows, the other keeps its size and its distance from the corner.
    parent.set_size({800, 600});
    layout_controls(&parent);
    EXPECT_EQ(full->rect(), Rect2(10, 10, 780, 580));
    EXPECT_EQ(corner->rect(), Rect2(750, 580, 50, 20));
}

TEST_F(GuiTest, TabsShowOneChildAndReportChangesOnce) {
    // The translator is global, so it is cleared at the end of the test to keep it out of others.
    set_translator([](const std::string& k) { return k == "Pebbles" ? std::string("Gravier") : k; });
    auto* tabs = tree.root()->make_child<TabContainer>("Shop");
    tabs->set_size({900, 600});
    // The name of a child serves as the title of its tab.
    for (const char* n : {"Fish", "Pebbles", "Lights"}) tabs->make_child<Control>(n);
    std::vector<int> changed;
    tabs->tab_changed.connect(nullptr, "t", [&](int i) { changed.push_back(i); });
    gui.layout();
    // tab_title gives the untranslated name; the translation enters only where the bar shows and
    // measures it.
    EXPECT_EQ(tabs->tab_title(1), "Pebbles");
    EXPECT_TRUE(tabs->tab_control(0)->visible());
    EXPECT_FALSE(tabs->tab_control(1)->visible());
    // The bar's button is sized for the translated title.
    EXPECT_GT(tabs->tab_rect(1).size.x, measure_text("Gravier", TextStyle{}).x);
    // The rectangle can be used as a screen position because the container lies at the origin of
    // the root.
    Vec2 second = tabs->tab_rect(1).center();
    click(second);
    click(second);  // the same tab again: no second change
    EXPECT_EQ(tabs->current_tab(), 1);
    // Neither the first layout, which shows tab 0, nor the repeated click may be reported as a
    // change.
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_TRUE(tabs->tab_control(1)->visible());
    EXPECT_FALSE(tabs->tab_control(0)->visible());
    // Content sits below the bar, inside the panel.
    EXPECT_GE(tabs->tab_control(1)->position().y, tabs->tab_bar_height());
    set_translator({});
}

TEST(UiLayout, RichTextGrowsTallerWhenNarrower) {
    VBoxContainer box;
    auto* r = box.make_child<RichTextLabel>("Text");
    // With this on, the height follows the wrapped text, so it depends on the width the box hands
    // out.
    r->set_fit_content(true);
    r->set_text("Feed your babies to make them grow faster, then [color=#ffd541]sell[/color] the adults for money.");
    box.set_size({900, 10});
    // The width is known only after the first pass, and the second lets the height follow from it.
    // With a single pass the test could read a height from the width before.
    layout_controls(&box);
    layout_controls(&box);
    double wide = r->size().y;
    box.set_size({300, 10});
    layout_controls(&box);
    layout_controls(&box);
    // A third of the width needs more lines. The factor 1.5 is a loose bound, so the exact line
    // breaks of the font do not matter.
    EXPECT_GT(r->size().y, wide * 1.5);
    EXPECT_DOUBLE_EQ(r->size().y, r->content_height(300));
}

// ---------------------------------------------------------------- labels

class LabelTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> catalogue{{"Baby", "Bebé"}};
    void SetUp() override {
        // Unknown keys come back unchanged. The function reads the member map through this, so a
        // test can change a translation in the middle.
        set_translator([this](const std::string& k) {
            auto it = catalogue.find(k);
            return it == catalogue.end() ? k : it->second;
        });
    }
    // Must be cleared, because the function refers to this fixture and would be called after its
    // end.
    void TearDown() override { set_translator({}); }
};

TEST_F(LabelTest, TranslatesUnlessSwitchedOffAndFollowsTheLocale) {
    Label l("Baby");
    EXPECT_EQ(l.displayed_text(), "Bebé");
    l.set_auto_translate(false);
    EXPECT_EQ(l.displayed_text(), "Baby");
    l.set_auto_translate(true);
    catalogue["Baby"] = "Bébé";
    // The label cannot see that the map changed; this call is what tells it to look up its text
    // again.
    ui_locale_changed();
    EXPECT_EQ(l.displayed_text(), "Bébé");
    l.set_text("Unknown key");
    EXPECT_EQ(l.displayed_text(), "Unknown key");
    // Rich text is shown as given.
    RichTextLabel r;
    // Baby has an entry in the catalogue but stays as written, and the colour tags are removed
    // from the parsed text.
    r.set_text("Baby [color=#ffd541]Gold[/color]");
    EXPECT_EQ(r.parsed_text(), "Baby Gold");
}

TEST_F(LabelTest, HiddenCharactersKeepTheSize) {
    Label l;
    l.set_text("A nickname to hide");
    l.set_auto_translate(false);
    layout_controls(&l);
    // The size with all characters shown is the reference for the checks below.
    Vec2 full = l.size();
    ASSERT_GT(full.x, 0);
    EXPECT_EQ(full, measure_text("A nickname to hide", l.text_style()));
    // Hiding the characters affects drawing only. If the size shrank with them, a text revealed
    // bit by bit would move its neighbours.
    l.set_visible_characters(0);
    layout_controls(&l);
    EXPECT_EQ(l.size(), full);
    EXPECT_EQ(l.combined_minimum_size(), full);
}

// ---------------------------------------------------------------- theme

// Borders that are not whole pixels within the picture give a line naming the file, the entry
// and the field, and 0 in their place; the other borders of the entry stay.
TEST(Theme, SkinBordersOutsideThePictureAreRefusedByName) {
    namespace fs = std::filesystem;
    // The resource root is global to the process, so it is remembered here and restored at the
    // end.
    const std::string old_root = res_root();
    fs::path dir = fs::temp_directory_path() / ("gf_skin_bad_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Skin");
    set_res_root(dir.string());
    {
        SceneTree empty;
        // A screenshot of an empty tree supplies a real picture to load, so the test depends on no
        // asset.
        ASSERT_TRUE(save_screenshot(empty, (dir / "Skin" / "box.png").string()));
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before load_skin reads it. Only right 5 of Huge and bottom 7 of Words are usable borders.
    std::ofstream(dir / "Skin" / "skin.json") << R"({
        "Huge": {"file": "Skin/box.png", "left": 1e300, "top": 3000000000, "right": 5, "bottom": -4},
        "Words": {"file": "Skin/box.png", "left": "ten", "top": [1], "right": 2.5, "bottom": 7}
    })";
    Theme theme;
    std::vector<std::string> log;
    LogSink old_sink = set_log_sink([&](const std::string& l) { log.push_back(l); });
    // Both entries count as loaded: a bad border costs that border and not the whole entry.
    EXPECT_EQ(theme.load_skin("Skin/skin.json"), 2);
    set_log_sink(old_sink);
    for (const char* field : {"Huge.left", "Huge.top", "Huge.bottom", "Words.left", "Words.top", "Words.right"})
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [&](auto& l) { return l.find(std::string("Skin/skin.json: ") + field + ":") != std::string::npos; }),
                  1)
            << field;
    // Six bad borders, six lines: the two good ones must not be complained about.
    EXPECT_EQ(log.size(), 6u);
    // An entry without a slash in its name and without a table becomes a type of that name with
    // its picture in the panel slot.
    auto huge = theme.find_stylebox("Huge", "panel");
    ASSERT_TRUE(huge && huge->texture);
    EXPECT_EQ(huge->patch_left, 0);
    EXPECT_EQ(huge->patch_top, 0);
    EXPECT_EQ(huge->patch_right, 5);
    EXPECT_EQ(theme.find_stylebox("Words", "panel")->patch_bottom, 7);
    // The cache would otherwise still hold Skin/box.png, a path the next test uses for another
    // file under another root.
    clear_texture_cache(true);
    set_res_root(old_root);
    fs::remove_all(dir);
}

// A skin description over a theme of its own: the caller's table says which slots an entry
// fills; other entries fill "Type/slot" or become a type of their own; missing pictures are skipped.
TEST(Theme, SkinEntriesFillTheSlotsTheCallerNames) {
    namespace fs = std::filesystem;
    const std::string old_root = res_root();
    fs::path dir = fs::temp_directory_path() / ("gf_skin_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Skin");
    set_res_root(dir.string());
    {
        SceneTree empty;
        ASSERT_TRUE(save_screenshot(empty, (dir / "Skin" / "box.png").string()));
    }
    std::ofstream(dir / "Skin" / "skin.json") << R"({
        "Face": {"file": "Skin/box.png", "left": 10, "top": 11, "right": 12, "bottom": 13},
        "Knob": {"file": "Skin/box.png"},
        "Button/hover": {"file": "Skin/box.png", "left": 4, "top": 4, "right": 4, "bottom": 4},
        "Badge": {"file": "Skin/box.png", "left": 2, "top": 2, "right": 2, "bottom": 2},
        "Gone": {"file": "Skin/missing.png"},
        "Bad": {"file": "../outside.png"},
        "NoFile": {"left": 1}
    })";
    Theme theme;
    // Fetched before the skin is loaded, so that the reach of the old box can be compared with the
    // new one.
    auto focus = theme.find_stylebox("Button", "focus");
    ASSERT_TRUE(focus);
    // Face fills two slots and sets a colour. The four numbers after normal are content margins,
    // which focus leaves out. Knob goes to an icon slot and not to a stylebox.
    const Theme::SkinMap map = {
        {"Face", {{"Button", "normal", 20, 8, 20, 8}, {"Button", "focus"}}, {}, {{"Button", "font_color", {0, 0, 0, 1}}}},
        {"Knob", {}, {{"HSlider", "grabber"}}},
    };
    std::vector<std::string> log;
    LogSink old_sink = set_log_sink([&](const std::string& l) { log.push_back(l); });
    // Entries are counted and not slots: Face, Knob, Button/hover and Badge give 4. Gone, Bad and
    // NoFile supply no usable picture and are left out.
    EXPECT_EQ(theme.load_skin("Skin/skin.json", map), 4);
    set_log_sink(old_sink);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.find("missing.png") != std::string::npos; }), 1);
    auto normal = theme.find_stylebox("Button", "normal");
    ASSERT_TRUE(normal && normal->texture);
    // The slice borders come from the description file, while the margins below come from the
    // table when it has them.
    EXPECT_EQ(normal->patch_left, 10);
    EXPECT_EQ(normal->patch_bottom, 13);
    EXPECT_EQ(normal->margin_left, 20);  // the table's content margins
    auto new_focus = theme.find_stylebox("Button", "focus");
    ASSERT_TRUE(new_focus && new_focus->texture);
    EXPECT_EQ(new_focus->margin_top, 11);  // no margins in the table: the slice margins
    EXPECT_EQ(new_focus->expand_left, focus->expand_left);  // the old box's reach is kept
    EXPECT_EQ(*theme.find_color("Button", "font_color"), Color(0, 0, 0, 1));
    EXPECT_TRUE(theme.find_icon("HSlider", "grabber"));
    EXPECT_TRUE(theme.find_stylebox("Button", "hover")->texture);
    EXPECT_TRUE(theme.find_stylebox("Badge", "panel")->texture);
    // Without a table the same description makes types of their own of every name.
    Theme plain;
    // The count is the same as with the table, since the same four entries have a picture; only
    // their destinations differ.
    EXPECT_EQ(plain.load_skin("Skin/skin.json"), 4);
    // Nothing links Face to Button here, so the built-in box without a texture stays in place.
    EXPECT_FALSE(plain.find_stylebox("Button", "normal")->texture);
    EXPECT_TRUE(plain.find_stylebox("Face", "panel")->texture);
    // A description that does not exist loads nothing and is reported as 0 entries.
    EXPECT_EQ(plain.load_skin("Skin/nothing.json"), 0);
    clear_texture_cache(true);
    set_res_root(old_root);
    fs::remove_all(dir);
}

}  // namespace
