// Input order, overlap areas and the animation player.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Area2D.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneTree.h"

using namespace gf;

namespace {

// Small scenes are built in a fresh SceneTree and driven by hand, and signals and callbacks write
// to local logs and counters that the tests compare. An event given to dispatch_input() has run
// its whole route when the call returns, while pushed events are followed by step(), which also
// moves overlap checks and animations on. The action tests share the one Input instance, so each
// resets its actions at the end to leave nothing for the next test.
InputEvent click(Vec2 p, bool pressed = true, MouseButton b = MouseButton::LEFT) {
    InputEvent ev;
    ev.type = InputEvent::Type::MOUSE_BUTTON;
    ev.position = p;
    ev.button = b;
    ev.pressed = pressed;
    return ev;
}

// Writes each pass it sees to a log it doesn't own, so the order of entries is the order of
// delivery. _input() leaves the event unhandled, so later stages still get it.
struct Listener : Node {
    GF_CLASS(Listener, Node)
public:
    std::vector<std::string>* log;
    bool consume_unhandled = false;
    Listener(std::vector<std::string>* l, std::string n) : Node(std::move(n)), log(l) {}
    void _input(InputEvent&) override { log->push_back("input " + name()); }
    void _unhandled_input(InputEvent&) override {
        log->push_back("unhandled " + name());
        // Marked after logging, so the pass that consumes the event still shows in the log.
        if (consume_unhandled) tree()->set_input_as_handled();
    }
};

// The parent owns the new area; the returned pointer is only borrowed. Shapes are centred on pos,
// so a 400 by 400 rect at {100, 100} spans -100 to 300 on both axes.
Area2D* make_area(Node* parent, const std::string& name, Vec2 pos, Shape2D shape, int z = 0) {
    auto* a = parent->make_child<Area2D>(name);
    a->set_position(pos);
    a->set_z_index(z);
    a->add_shape(shape);
    return a;
}

TEST(InputOrder, GeneralPassThenInterfaceThenUnhandledThenWorldTopmostFirst) {
    SceneTree tree;
    std::vector<std::string> log;
    auto* l = tree.root()->add_child(std::make_unique<Listener>(&log, "L"));
    bool gui_consumes = false;
    // A stage that returns true ends the event's route; returning false lets it go on to the
    // unhandled pass.
    tree.add_input_stage(10, [&](InputEvent&) { log.push_back("gui"); return gui_consumes; });
    auto* low = make_area(tree.root(), "Water", {100, 100}, Shape2D::rect({400, 400}), 0);
    // It shares its centre with the water but has the higher z, so it is asked first.
    auto* high = make_area(tree.root(), "Fish", {100, 100}, Shape2D::circle(20), 2);
    bool fish_consumes = true;
    high->input_event.connect(high, "pick", [&](InputEvent&) {
        log.push_back("fish");
        if (fish_consumes) tree.set_input_as_handled();
    });
    low->input_event.connect(low, "pick", [&](InputEvent&) { log.push_back("water"); });

    // The same event object is dispatched several times below, so a handled mark from one dispatch
    // must not carry over to the next.
    auto ev = click({100, 100});
    tree.dispatch_input(ev);
    EXPECT_EQ(log, (std::vector<std::string>{"input L", "gui", "unhandled L", "fish"}));

    log.clear();
    fish_consumes = false;
    tree.dispatch_input(ev);
    EXPECT_EQ(log, (std::vector<std::string>{"input L", "gui", "unhandled L", "fish", "water"}));

    log.clear();
    // 180 from the shared centre on each axis: within the rect's half size of 200 and far beyond
    // the circle's radius of 20.
    auto far = click({280, 280});
    tree.dispatch_input(far);  // outside the fish, inside the water
    EXPECT_EQ(log.back(), "water");

    log.clear();
    gui_consumes = true;
    tree.dispatch_input(ev);
    EXPECT_EQ(log, (std::vector<std::string>{"input L", "gui"}));

    log.clear();
    gui_consumes = false;
    l->consume_unhandled = true;
    tree.dispatch_input(ev);
    EXPECT_EQ(log, (std::vector<std::string>{"input L", "gui", "unhandled L"}));
}

TEST(Actions, JustPressedOnlyInTheFrameOfThePress) {
    Input::instance().set_action("back", {InputBinding::of_key(SDLK_ESCAPE)});
    SceneTree tree;
    InputEvent key;
    key.type = InputEvent::Type::KEY;
    key.key = SDLK_ESCAPE;
    key.pressed = true;
    tree.push_input(key);
    bool seen_in_frame = false;
    // Looks at the action from inside the frame, since the point is that _process() of the same
    // step already sees the press.
    struct Probe : Node {
        GF_CLASS(Probe, Node)
    public:
        bool* seen;
        explicit Probe(bool* s) : seen(s) {}
        void _process(double) override { if (Input::instance().is_action_just_pressed("back")) *seen = true; }
    };
    tree.root()->add_child(std::make_unique<Probe>(&seen_in_frame));
    tree.step(0.016);
    EXPECT_TRUE(seen_in_frame);
    EXPECT_TRUE(Input::instance().is_action_pressed("back"));
    // No new event in this step: the key is still held, but the press is no longer new.
    tree.step(0.016);
    EXPECT_FALSE(Input::instance().is_action_just_pressed("back"));
    key.pressed = false;
    tree.push_input(key);
    tree.step(0.016);
    EXPECT_FALSE(Input::instance().is_action_pressed("back"));
    Input::instance().reset_actions();
}

TEST(Actions, StayHeldWhileAnotherOfTheirKeysIsDown) {
    SceneTree tree;
    auto& in = Input::instance();
    // The Input instance outlives each test, so keys left down by an earlier one would upset the
    // counting here.
    in.release_all();
    in.set_action("two_keys", {InputBinding::of_key(SDLK_s), InputBinding::of_key(SDLK_TAB)});
    // Runs one step for each event, so the just-pressed and just-released answers that follow
    // concern that event alone.
    auto key = [&](int k, bool down) {
        InputEvent ev;
        ev.type = InputEvent::Type::KEY;
        ev.key = k;
        ev.pressed = down;
        tree.push_input(ev);
        tree.step(0.016);
    };
    key(SDLK_s, true);
    key(SDLK_TAB, true);  // the same action's other key: no second press
    EXPECT_FALSE(in.is_action_just_pressed("two_keys"));
    // Tab is still down, so the action is neither ended nor reported as released until that key
    // goes up too.
    key(SDLK_s, false);
    EXPECT_TRUE(in.is_action_pressed("two_keys"));
    EXPECT_FALSE(in.is_action_just_released("two_keys"));
    key(SDLK_TAB, false);
    EXPECT_FALSE(in.is_action_pressed("two_keys"));
    EXPECT_TRUE(in.is_action_just_released("two_keys"));
    in.reset_actions();
}

TEST(Overlap, EnterAndExitOncePerCrossing) {
    SceneTree tree;
    auto* pellet = make_area(tree.root(), "Pellet", {0, 0}, Shape2D::circle(10));
    auto* fish = make_area(tree.root(), "Fish", {100, 0}, Shape2D::rect({40, 20}));
    // Makes the pellet report it through the body signals connected below.
    fish->set_is_body(true);
    int entered = 0, exited = 0;
    pellet->body_entered.connect(pellet, "in", [&](Area2D* a) { EXPECT_EQ(a, fish); ++entered; });
    pellet->body_exited.connect(pellet, "out", [&](Area2D*) { ++exited; });
    tree.step(0.016);
    EXPECT_EQ(entered, 0);
    fish->set_position({25, 0});  // rect edge at x = 5, inside the circle
    tree.step(0.016);
    // A second step with the overlap unchanged must not report another entry.
    tree.step(0.016);
    EXPECT_EQ(entered, 1);
    fish->set_position({300, 0});
    tree.step(0.016);
    EXPECT_EQ(exited, 1);
    // Coming back after an exit is a new crossing, so it counts again.
    fish->set_position({0, 0});
    tree.step(0.016);
    EXPECT_EQ(entered, 2);
    // The fish is gone after the next step, so its pointer must not be used from there on. The
    // exit handler only counts and never looks at the area it is given.
    fish->queue_free();  // leaving the tree counts as an exit
    tree.step(0.016);
    EXPECT_EQ(exited, 2);
}

// A pointer-only area (a fish's click area over the pellets) still takes the press, but
// neither it nor the watching areas around it ever report the other.
TEST(Overlap, PointerOnlyAreasTakeThePressButMeetNoArea) {
    SceneTree tree;
    auto* click_area = make_area(tree.root(), "ClickArea", {0, 0}, Shape2D::rect({100, 100}));
    click_area->set_pointer_only();
    auto* watcher = make_area(tree.root(), "Pellet", {0, 0}, Shape2D::circle(10));
    auto* body = make_area(tree.root(), "Body", {10, 0}, Shape2D::rect({40, 20}));
    body->set_is_body(true);
    std::vector<std::string> met;
    // Both signals go to one list, so any meeting shows up whichever way it is reported. The area
    // is captured by value because the loop variable changes with each round.
    for (Area2D* a : {click_area, watcher, body}) {
        a->area_entered.connect(a, "area", [&met, a](Area2D* o) { met.push_back(a->name() + " sees " + o->name()); });
        a->body_entered.connect(a, "body", [&met, a](Area2D* o) { met.push_back(a->name() + " sees " + o->name()); });
    }
    int presses = 0;
    click_area->input_event.connect(click_area, "press", [&](InputEvent&) { ++presses; });
    tree.step(0.016);
    // A meeting reported again in the second step would add an extra entry to the list.
    tree.step(0.016);
    // The order in which the areas report is not part of the check.
    std::sort(met.begin(), met.end());
    EXPECT_EQ(met, (std::vector<std::string>{"Body sees Pellet", "Pellet sees Body"}));
    // Only the click area holds this point: its half size is 50, while the circle reaches 10 and
    // the body spans y from -10 to 10.
    auto ev = click({30, 30});
    tree.dispatch_input(ev);
    EXPECT_EQ(presses, 1);
}

TEST(Overlap, PolygonsAndScaledShapes) {
    SceneTree tree;
    auto* tri = make_area(tree.root(), "Tri", {0, 0}, Shape2D::polygon({{0, 0}, {100, 0}, {0, 100}}));
    EXPECT_TRUE(tri->contains_point({10, 10}));
    // Within the triangle's bounding box but past its slanted edge, where x + y is 100, so a box
    // test alone would fail here.
    EXPECT_FALSE(tri->contains_point({80, 80}));
    auto* c = make_area(tree.root(), "C", {200, 0}, Shape2D::circle(50));
    EXPECT_TRUE(c->contains_point({240, 0}));
    // The point lies 40 from the centre: inside the radius of 50, but outside once scaling brings
    // it to 30.
    c->set_scale({0.6, 0.6});
    EXPECT_FALSE(c->contains_point({240, 0}));
}

TEST(Overlap, PointerEnterAndExit) {
    SceneTree tree;
    auto* a = make_area(tree.root(), "A", {500, 500}, Shape2D::rect({100, 100}));
    int in = 0, out = 0;
    a->mouse_entered.connect(a, "in", [&] { ++in; });
    a->mouse_exited.connect(a, "out", [&] { ++out; });
    InputEvent m;
    m.type = InputEvent::Type::MOUSE_MOTION;
    m.position = {510, 510};
    tree.push_input(m);
    tree.step(0.016);
    // The pointer rests inside for a second step, which must not count as another entry.
    tree.step(0.016);
    m.position = {900, 900};
    tree.push_input(m);
    tree.step(0.016);
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 1);
}

TEST(Animation, TracksCallsSeekAndFinish) {
    SceneTree tree;
    auto* holder = tree.root()->make_child<Node2D>("Holder");
    auto* sprite = holder->make_child<Node2D>("Sprite");
    auto* player = holder->make_child<AnimationPlayer>("AnimationPlayer");
    int calls = 0;
    std::vector<std::string> finished;
    Animation a;
    a.length = 1.0;
    // The path starts at the player's parent, so "Sprite" is the player's sibling.
    a.track("Sprite", "x", {{0.0, 0.0}, {1.0, 100.0}}).call(0.4, [&] { ++calls; });
    player->add_animation("Swim", a);
    player->animation_finished.connect(player, "done", [&](const std::string& n) { finished.push_back(n); });
    player->play("Swim");
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(player->current_animation(), "Swim");
    // Thirty steps make 0.5 s, halfway from 0 to 100 and past the call key at 0.4.
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    EXPECT_NEAR(sprite->position().x, 50.0, 1e-6);
    EXPECT_EQ(calls, 1);
    // Seeking applies the tracks at once, without a step. Ten more steps then add about 0.17 s,
    // which runs past the end at 1.0, and the call count must stay at 1.
    player->seek(0.9);
    EXPECT_NEAR(sprite->position().x, 90.0, 1e-6);
    for (int i = 0; i < 10; ++i) tree.step(1.0 / 60);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(finished, std::vector<std::string>{"Swim"});
    EXPECT_EQ(calls, 1);
}

TEST(Animation, DiscreteKeysTakeTheirValueAtTheirTime) {
    SceneTree tree;
    auto* holder = tree.root()->make_child<Node2D>("Holder");
    auto* player = holder->make_child<AnimationPlayer>("AnimationPlayer");
    Animation a;
    a.length = 1.0;
    a.discrete_track(".", "visible", {{0.0, false}, {0.5, true}, {0.8, false}});
    player->add_animation("Blink", a);
    player->play("Blink");
    // Pairs just before and exactly on a key show that the old value holds up to the key's time
    // with no blending, and that the last value stays to the end.
    const std::pair<double, bool> cases[] = {{0.0, false}, {0.49, false}, {0.5, true}, {0.79, true}, {0.8, false}, {1.0, false}};
    for (auto [t, want] : cases) {
        player->seek(t);
        EXPECT_EQ(holder->visible(), want) << "at " << t;
    }
}

TEST(Animation, ACallKeyAtTheEndMayPlayTheAnimationAgain) {
    SceneTree tree;
    auto* holder = tree.root()->make_child<Node>("Holder");
    auto* player = holder->make_child<AnimationPlayer>("AnimationPlayer");
    int ends = 0, finished = 0;
    Animation a;
    a.length = 0.1;
    // The first two calls start the animation again and the third doesn't. A restart from the key
    // at the very end must win over finishing, so the finished signal comes once, after the third
    // run.
    a.call(0.1, [&] { if (++ends < 3) player->play("Pulse"); });
    player->add_animation("Pulse", a);
    player->animation_finished.connect(player, "done", [&](const std::string&) { ++finished; });
    player->play("Pulse");
    // 1.5 s in all, well over the three runs of 0.1 s each.
    for (int i = 0; i < 30; ++i) tree.step(0.05);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->is_playing());
}

TEST(Animation, StateMachineTravelsAlongTransitions) {
    SceneTree tree;
    auto* holder = tree.root()->make_child<Node>("Holder");
    auto* player = holder->make_child<AnimationPlayer>("AnimationPlayer");
    for (const char* n : {"Idle", "Open", "Show"}) {
        Animation a;
        a.length = 0.1;
        player->add_animation(n, a);
    }
    auto* sm = holder->make_child<AnimationStateMachine>("StateMachine");
    sm->set_player(player);
    sm->add_state("idle", "Idle");
    sm->add_state("open", "Open");
    sm->add_state("show", "Show");
    sm->add_transition("idle", "open");
    sm->add_transition("open", "show");
    sm->start("idle");
    // There is no direct transition from idle to show, so the route goes through open, which is
    // entered at once.
    sm->travel("show");
    EXPECT_EQ(sm->current_state(), "open");
    // About 0.17 s, enough for the 0.1 s "Open" animation to end and let the machine move on.
    for (int i = 0; i < 10; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(sm->current_state(), "show");
}

}  // namespace
