// Semantics of the scene tree: deferred calls, removal at the end of the frame,
// signals, groups, timers and tweens.
#include <vector>
#include <gtest/gtest.h>

#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Timer.h"
#include "engine/scene/Tween.h"
#include "engine/scene/CanvasItem.h"

using namespace gf;

namespace {

// Nodes log into a vector they only borrow, so tests declare the vector before the tree: locals
// are destroyed in reverse order, and the tree with its nodes goes first.
struct Recorder : Node {
    GF_CLASS(Recorder, Node)
public:
    std::vector<std::string>* log = nullptr;
    // Shared by the property setter and both signal handlers, so a test that mixes them sees the
    // sum.
    int hits = 0;
    double value = 0;
    explicit Recorder(std::vector<std::string>* l = nullptr, std::string n = "R") : Node(std::move(n)), log(l) {}
    static void bind(Binder<Recorder>& b) {
        // Counting each write lets a test tell that the setter ran, even when the value stays the
        // same.
        b.prop("value", [](const Recorder& r) { return r.value; }, [](Recorder& r, double v) { r.value = v; r.hits++; });
    }
    void _enter_tree() override { if (log) log->push_back("enter " + name()); }
    void _ready() override { if (log) log->push_back("ready " + name()); }
    void _exit_tree() override { if (log) log->push_back("exit " + name()); }
    void on_signal() { ++hits; }
    // Adds the argument rather than one, so the total also shows that the right value was passed.
    void on_value(int v) { hits += v; }
};

TEST(Tree, EnterTopDownReadyBottomUpExitBottomUp) {
    std::vector<std::string> log;
    SceneTree tree;
    auto a = std::make_unique<Recorder>(&log, "A");
    a->add_child(std::make_unique<Recorder>(&log, "B"));
    // The branch is built while A is still outside the tree. The expected log starts with "enter
    // A", so no handler may run before the whole branch is added to the root.
    a->child(0)->add_child(std::make_unique<Recorder>(&log, "C"));
    Node* raw = tree.root()->add_child(std::move(a));
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "enter C", "ready C", "ready B", "ready A"}));
    EXPECT_EQ(raw->get_node("B/C")->path(), "/root/A/B/C");
    EXPECT_EQ(tree.root()->get_node("/root/A/B"), raw->child(0));
    EXPECT_EQ(raw->get_node("B/C")->get_node("../.."), raw);
    EXPECT_EQ(raw->get_node("Missing"), nullptr);
    log.clear();
    // The returned owner is dropped here, which destroys A and its children; raw must not be used
    // after this line.
    tree.root()->remove_child(raw);
    EXPECT_EQ(log, (std::vector<std::string>{"exit C", "exit B", "exit A"}));
}

// Handlers that change the tree while it is being entered or left.
struct Spawner : Recorder {
    using Recorder::Recorder;
    // Weak, because the handler below destroys this node: a later look gives null instead of a
    // dangling pointer.
    Weak<Node> remove_on_exit;
    void _enter_tree() override {
        Recorder::_enter_tree();
        // The lookup keeps a second entry into the tree from adding another child. The new child
        // joins while its parent is still entering, and must be entered once, not again by the
        // walk that is already under way.
        if (!get_node("Spawned")) add_child(std::make_unique<Recorder>(log, "Spawned"));
    }
    void _exit_tree() override {
        Recorder::_exit_tree();
        // Drops an earlier sibling and puts a new one in its parent.
        if (Node* v = remove_on_exit.get()) v->parent()->remove_child(v);
        // parent() must still be set while _exit_tree runs. The parent's child list changes under
        // the removal in progress: Before, S, After becomes S, After, then S, After, Late, so a
        // position of S found before the handlers ran would now point at After.
        parent()->add_child(std::make_unique<Node>("Late"));
    }
};

TEST(Tree, ChildrenAddedOrSiblingsRemovedByTreeHandlersEnterAndLeaveOnce) {
    std::vector<std::string> log;
    SceneTree tree;
    tree.root()->make_child<Node>("Before");
    auto* s = tree.root()->add_child(std::make_unique<Spawner>(&log, "S"));
    tree.root()->make_child<Node>("After");
    EXPECT_EQ(log, (std::vector<std::string>{"enter S", "enter Spawned", "ready Spawned", "ready S"}));

    s->remove_on_exit = tree.root()->get_node("Before");
    log.clear();
    // Keeping the returned owner holds S alive for the comparison below.
    auto out = tree.root()->remove_child(s);
    ASSERT_EQ(out.get(), s);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Spawned", "exit S"}));
    std::vector<std::string> left;
    for (auto& c : tree.root()->children()) left.push_back(c->name());
    EXPECT_EQ(left, (std::vector<std::string>{"After", "Late"}));
}

// The first duplicate gets 2, so there is no "Fish1".
TEST(Tree, SiblingNamesStayUnique) {
    SceneTree tree;
    Node* a = tree.root()->make_child<Node>("Fish");
    Node* b = tree.root()->make_child<Node>("Fish");
    EXPECT_EQ(a->name(), "Fish");
    EXPECT_EQ(b->name(), "Fish2");
}

TEST(Tree, ManySiblingsTakeTheFirstFreeNumberAndAreFoundByName) {
    // Enough children for the parent to keep an index of their names.
    SceneTree tree;
    Node* root = tree.root();
    std::vector<Node*> fish;
    // The node at index i is called Fish followed by i + 1, except the first, which has no number;
    // index 16 is therefore Fish17.
    for (int i = 0; i < 40; ++i) fish.push_back(root->make_child<Node>("Fish"));
    EXPECT_EQ(fish[0]->name(), "Fish");
    EXPECT_EQ(fish[39]->name(), "Fish40");
    EXPECT_EQ(root->get_node("Fish17"), fish[16]);
    // A number given up (removal or rename) is the next one taken.
    root->remove_child(fish[4]);     // Fish5
    // Together with the removal above this leaves two gaps, 5 and 10. The next three children take
    // 5, then 10, then 41, the first number past the end.
    fish[9]->set_name("Renamed");    // Fish10
    EXPECT_EQ(root->get_node("Fish5"), nullptr);
    EXPECT_EQ(root->get_node("Renamed"), fish[9]);
    EXPECT_EQ(root->make_child<Node>("Fish")->name(), "Fish5");
    EXPECT_EQ(root->make_child<Node>("Fish")->name(), "Fish10");
    EXPECT_EQ(root->make_child<Node>("Fish")->name(), "Fish41");
    // A name that already ends in a number, and renaming a node to its own name.
    EXPECT_EQ(root->make_child<Node>("Fish4")->name(), "Fish42");
    // A node must not count as a clash with itself, or this rename would push it on to another
    // number.
    fish[20]->set_name("Fish21");
    EXPECT_EQ(fish[20]->name(), "Fish21");
    fish[20]->set_name("Fish");
    EXPECT_EQ(fish[20]->name(), "Fish21");  // its own old number was the first free one
    EXPECT_EQ(root->get_node("Fish21"), fish[20]);
}

// The inner call is queued while the flush runs, behind the call that pushes 2. It must still run
// in the same step, so a flush that handled only the calls present at its start would give 1, 2.
TEST(Deferred, RunInOrderIncludingCallsQueuedDuringTheFlush) {
    SceneTree tree;
    std::vector<int> order;
    Node* n = tree.root()->make_child<Node>("N");
    n->call_deferred([&] {
        order.push_back(1);
        n->call_deferred([&] { order.push_back(3); });
    });
    n->call_deferred([&] { order.push_back(2); });
    tree.step(0.016);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Deferred, CallsToDeadNodesAreSkipped) {
    SceneTree tree;
    int ran = 0;
    Node* n = tree.root()->make_child<Node>("N");
    n->queue_free();
    tree.step(0.016);  // n is gone
    Node* m = tree.root()->make_child<Node>("M");
    m->call_deferred([&] { ++ran; });
    // Resetting the returned owner destroys M while its call is still queued, so the flush has to
    // notice that the target is gone.
    tree.root()->remove_child(m).reset();
    tree.step(0.016);
    EXPECT_EQ(ran, 0);
}

TEST(Removal, HappensAtTheEndOfTheFrameAndMarkedNodesAreSkippable) {
    SceneTree tree;
    Node* box = tree.root()->make_child<Node>("Box");
    // Held weakly because A is looked at again after the step that frees it; B survives and can
    // stay a plain pointer.
    Weak<Node> a = box->make_child<Node>("A");
    Node* b = box->make_child<Node>("B");
    a->add_to_group("Food");
    b->add_to_group("Food");
    Node* crumb = a->make_child<Node>("Crumb");  // goes with its parent
    crumb->add_to_group("Food");
    a->queue_free();
    EXPECT_TRUE(a.alive());
    EXPECT_TRUE(a->is_queued_for_deletion());
    EXPECT_EQ(tree.nodes_in_group("Food").size(), 3u);
    // With true, nodes on their way out are left out. Crumb was never marked itself, yet it is
    // skipped too because its parent A is, which leaves B out of the three.
    EXPECT_EQ(tree.nodes_in_group("Food", true), (std::vector<Node*>{b}));
    tree.step(0.016);
    EXPECT_FALSE(a.alive());
    EXPECT_EQ(box->child_count(), 1u);
}

TEST(Groups, AreListedInSceneOrder) {
    SceneTree tree;
    Node* x = tree.root()->make_child<Node>("X");
    Node* y = tree.root()->make_child<Node>("Y");
    Node* x1 = x->make_child<Node>("X1");
    // Joined in the reverse of scene order, so a list kept in joining order would fail. Scene
    // order puts a parent before its children and those before the parent's next sibling: X, X1,
    // Y.
    for (Node* n : {y, x1, x}) n->add_to_group("unlockable");
    EXPECT_EQ(tree.nodes_in_group("unlockable"), (std::vector<Node*>{x, x1, y}));
}

TEST(Signals, ConnectOnceDisconnectAndOneShot) {
    SceneTree tree;
    auto* r = tree.root()->make_child<Recorder>("R");
    Signal<> s;
    EXPECT_TRUE(s.connect(r, &Recorder::on_signal));
    // The same node and method connect only once; the refusal returns false and the emit below
    // adds one hit, not two.
    EXPECT_FALSE(s.connect(r, &Recorder::on_signal));
    EXPECT_TRUE(s.is_connected(r, &Recorder::on_signal));
    s.emit();
    EXPECT_EQ(r->hits, 1);
    s.disconnect(r, &Recorder::on_signal);
    s.emit();
    EXPECT_EQ(r->hits, 1);
    Signal<int> once;
    once.connect(r, &Recorder::on_value, CONNECT_ONE_SHOT);
    once.emit(5);
    once.emit(5);
    // One hit from before plus a single 5; a one-shot that outlived its first emission would give
    // 11.
    EXPECT_EQ(r->hits, 6);
}

TEST(Signals, DeadListenersAreSkippedAndDropped) {
    SceneTree tree;
    Signal<> s;
    auto* a = tree.root()->make_child<Recorder>("A");
    int calls = 0;
    s.connect(a, "count", [&] { ++calls; });
    // The listener touches only the local counter, not the dead node, so a wrong call would show
    // up as a count.
    tree.root()->remove_child(a).reset();
    s.emit();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signals, ListenersThatDieBeforeAnyEmissionAreNotKeptForever) {
    // Like a stack of packs following the language: each listens to a signal that may never be
    // emitted while thousands come and go. Connecting from inside an emission must bound it too.
    for (bool inside_emission : {false, true}) {
        SCOPED_TRACE(inside_emission ? "connected during an emission" : "never emitted");
        SceneTree tree;
        Signal<> s;
        auto* keeper = tree.root()->make_child<Recorder>("Keeper");
        s.connect(keeper, &Recorder::on_signal);
        auto churn = [&] {
            for (int i = 0; i < 2000; ++i) {
                auto* brief = tree.root()->make_child<Recorder>("Brief");
                s.connect(brief, &Recorder::on_signal);
                tree.root()->remove_child(brief).reset();
            }
        };
        // Without a node the listener has no lifetime to follow. As a one-shot it is gone after
        // the emit, which leaves the keeper as the only connection in both variants.
        if (inside_emission) s.connect(nullptr, "churn", [&] { churn(); }, CONNECT_ONE_SHOT);
        else churn();
        // slot_count also includes slots whose listener has died, so 2000 short-lived nodes stay
        // under the bound only if connecting clears out dead slots. In the other variant the churn
        // has not run yet, and the same check after the emit is the one that counts.
        EXPECT_LE(s.slot_count(), 64u);
        if (inside_emission) s.emit();
        EXPECT_LE(s.slot_count(), 64u);
        EXPECT_EQ(s.connection_count(), 1u);
        s.emit();
        // The keeper hears the emit that starts the churn and the last one, or just the last one
        // when the churn ran directly.
        EXPECT_EQ(keeper->hits, inside_emission ? 2 : 1);
    }
}

TEST(Signals, HandlersMayDisconnectAndFreeDuringEmit) {
    SceneTree tree;
    Signal<> s;
    auto* a = tree.root()->make_child<Recorder>("A");
    auto* b = tree.root()->make_child<Recorder>("B");
    s.connect(a, "first", [&] {
        a->hits++;
        s.disconnect(b, &Recorder::on_signal);  // b was copied into this emit already
        // A listener added during an emit waits for the next one: B stays at 0 in the first emit
        // and gets its 100 in the second.
        s.connect(b, "late", [&] { b->hits += 100; });
    });
    s.connect(b, &Recorder::on_signal);
    s.emit();
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 0);  // disconnected before its turn
    s.emit();
    EXPECT_EQ(b->hits, 100);
}

TEST(Signals, ACopyHasItsOwnListeners) {
    // Listeners subscribed to one sender: a copy starts with none, and neither side's
    // connects or disconnects reach the other; an assignment keeps the target's own.
    SceneTree tree;
    auto* r = tree.root()->make_child<Recorder>("R");
    Signal<> original;
    original.connect(r, &Recorder::on_signal);
    Signal<> copy(original);
    copy.emit();
    EXPECT_EQ(r->hits, 0);
    copy.connect(r, &Recorder::on_signal);
    // The same node and method are connected to the original, so a listener list shared by both
    // would lose the original's connection here and the hit expected below.
    copy.disconnect(r, &Recorder::on_signal);
    original.emit();
    EXPECT_EQ(r->hits, 1);

    Signal<> assigned;
    int own = 0;
    assigned.connect(r, "own", [&] { ++own; });
    // Neither replaces nor extends the target's listeners: the next emit runs the own one, while
    // the hits of R stay at 1.
    assigned = original;
    assigned.emit();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(r->hits, 1);
    original.disconnect_all();
    assigned.emit();
    EXPECT_EQ(own, 2);
}

// The signal is a member, so it is destroyed together with its node, even in the middle of its own
// emit.
struct Emitter : Node {
    Signal<> poke;
};

TEST(Signals, AHandlerMayDestroyTheSender) {
    SceneTree tree;
    auto* e = tree.root()->make_child<Emitter>("E");
    auto* l = tree.root()->make_child<Recorder>("L");
    int once = 0, after = 0;
    e->poke.connect(l, "once", [&] { ++once; }, CONNECT_ONE_SHOT);  // leaves a slot to drop after the emit
    // The returned owner is dropped, so E and its signal die inside this handler. The emit may not
    // touch the signal's members afterwards, neither to call the next listener nor to drop the
    // used one-shot slot.
    e->poke.connect(l, "destroy", [&] { tree.root()->remove_child(e); });
    e->poke.connect(l, "after", [&] { ++after; });
    e->poke.emit();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(after, 0);  // the sender is gone: the rest is not told
    EXPECT_EQ(tree.root()->get_node("E"), nullptr);
}

TEST(Timer, OneShotAndRepeatingOverFrames) {
    SceneTree tree;
    auto* t = tree.root()->add_child(std::make_unique<Timer>(0.25, true));
    int fired = 0;
    t->timeout.connect(nullptr, "count", [&] { ++fired; });
    t->start();
    for (int i = 0; i < 14; ++i) tree.step(1.0 / 60);  // 0.2333 s
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(t->is_stopped());
    EXPECT_NEAR(t->time_left(), 0.25 - 14.0 / 60, 1e-9);
    // Fifteen frames make 0.25 s on paper, but the sum of sixtieths may round to just below it.
    // The second step allows for that, and also shows that a one-shot does not fire twice.
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t->is_stopped());

    auto* rep = tree.root()->add_child(std::make_unique<Timer>(1.0, false));
    int ticks = 0;
    rep->timeout.connect(nullptr, "tick", [&] { ++ticks; });
    rep->start();
    // Ten ticks in 600 frames leave no room for a period that slips by a frame: ten periods of 61
    // frames would need 610.
    for (int i = 0; i < 600; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(ticks, 10);
}

// A stopped or paused timer is passed by in the walk: each way of waking it must bring it back.
TEST(Timer, PausedStoppedAndRestartedTimersRunAgain) {
    SceneTree tree;
    auto* t = tree.root()->add_child(std::make_unique<Timer>(0.5, true));
    int fired = 0;
    int restarts = 0;
    t->timeout.connect(nullptr, "count", [&] {
        ++fired;
        if (restarts > 0) {  // starts itself again from its own timeout
            --restarts;
            // Runs inside the timer's own timeout, so a one-shot that was marked stopped only
            // after the emit would undo this start.
            t->start(0.25);
        }
    });
    auto frames = [&](int n) { for (int i = 0; i < n; ++i) tree.step(1.0 / 60); };
    // The action runs first, then the frames; fired is the running total since the test began, not
    // the count of this step.
    struct Step { const char* what; std::function<void()> act; int frames; int fired; bool stopped; };
    const Step steps[] = {
        {"paused before it starts", [&] { t->set_paused(true); t->start(); }, 60, 0, false},
        {"unpaused", [&] { t->set_paused(false); }, 31, 1, true},
        {"started again", [&] { t->start(); }, 31, 2, true},
        {"stopped halfway", [&] { t->start(); }, 15, 2, false},
        {"and left stopped", [&] { t->stop(); }, 60, 2, true},
        {"restarting itself twice", [&] { restarts = 2; t->start(0.25); }, 60, 5, true},
        {"paused while running, then unpaused", [&] { t->start(0.5); t->set_paused(true); }, 60, 5, false},
        {"", [&] { t->set_paused(false); }, 31, 6, true},
    };
    // All steps share one timer, so their order matters. Waits of 0.5 s get 31 frames, one more
    // than the 30 they need, to allow for rounding. The self-restarting step fires three times,
    // once for its start and once for each restart, taking the total from 2 to 5 in about 45 of
    // its 60 frames.
    for (const Step& s : steps) {
        s.act();
        frames(s.frames);
        EXPECT_EQ(fired, s.fired) << s.what;
        EXPECT_EQ(t->is_stopped(), s.stopped) << s.what;
    }
}

TEST(Tween, SequentialParallelAndFromValues) {
    SceneTree tree;
    auto* r = tree.root()->make_child<Recorder>("R");
    auto* n = tree.root()->make_child<Node2D>("N");
    Tween* tw = tree.create_tween(r);
    tw->tween_property(r, "value", 10.0, 1.0).from(0.0);
    // Has no start value of its own and begins where the first step ended: after 90 frames it is
    // halfway from 10 to 20, at 15.
    tw->tween_property(r, "value", 20.0, 1.0);
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    EXPECT_NEAR(r->value, 5.0, 1e-6);
    for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);
    EXPECT_NEAR(r->value, 15.0, 1e-6);

    Tween* par = tree.create_tween(n);
    par->set_parallel();
    par->tween_property(n, "x", 100.0, 1.0).from(0.0).set_trans(Trans::CUBIC).set_ease(Ease::OUT);
    par->tween_property(n, "y", 50.0, 0.5).from(0.0);
    // Half a second ends the y step exactly and brings x to half time, where cubic out gives 1 -
    // 0.5³ = 0.875, so 87.5.
    for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    EXPECT_NEAR(n->position().y, 50.0, 1e-6);
    EXPECT_NEAR(n->position().x, 100.0 * (1 - 0.125), 1e-6);  // cubic out at half time
}

TEST(Tween, AFinishedParallelStepLeavesItsPropertyAlone) {
    SceneTree tree;
    auto* n = tree.root()->make_child<Node2D>("N");
    Tween* par = tree.create_tween(n);
    par->set_parallel();
    par->tween_property(n, "x", 100.0, 0.1).from(0.0);
    par->tween_property(n, "y", 50.0, 1.0).from(0.0);
    // Twice the duration of the x step: it must stop at 100 and not overshoot, while y has reached
    // 10.
    tree.step(0.2);
    EXPECT_NEAR(n->position().x, 100.0, 1e-9);
    n->set_position({7, n->position().y});  // the game moves it while the other step runs
    tree.step(0.2);
    EXPECT_NEAR(n->position().x, 7.0, 1e-9);
    // After 0.4 s of its one second y stands at 20, so the tween is still running while it leaves
    // x at 7.
    EXPECT_NEAR(n->position().y, 20.0, 1e-6);
}

TEST(Tween, StopsWhenItsOwnerDies) {
    SceneTree tree;
    auto* owner = tree.root()->make_child<Node>("Owner");
    auto* target = tree.root()->make_child<Recorder>("Target");
    Tween* tw = tree.create_tween(owner);
    tw->tween_property(target, "value", 10.0, 1.0).from(0.0);
    tree.step(0.1);
    // Each write by the tween adds a hit, so this number shows whether it still runs; the target
    // itself stays alive throughout.
    int before = target->hits;
    owner->queue_free();
    tree.step(0.1);
    tree.step(0.1);
    // The owner goes at the end of the first step, so the tween may still write once in that step.
    // A second write would mean it outlived its owner.
    EXPECT_LE(target->hits, before + 1);
}

TEST(Easing, EndpointsAndShapes) {
    for (Trans t : {Trans::LINEAR, Trans::CUBIC, Trans::SINE, Trans::QUAD})
        for (Ease e : {Ease::IN, Ease::OUT, Ease::IN_OUT}) {
            EXPECT_NEAR(apply_easing(0, t, e), 0, 1e-9);
            EXPECT_NEAR(apply_easing(1, t, e), 1, 1e-9);
        }
    // Half time cubed: 0.5³ = 0.125.
    EXPECT_NEAR(apply_easing(0.5, Trans::CUBIC, Ease::IN), 0.125, 1e-9);
}

TEST(Properties, GetAndSetByNameThroughSetters) {
    SceneTree tree;
    auto* r = tree.root()->make_child<Recorder>("R");
    EXPECT_TRUE(r->set("value", 3.5));
    EXPECT_EQ(r->hits, 1);
    EXPECT_EQ(r->get("value")->get<double>(), 3.5);
    EXPECT_EQ(r->get("name")->get<std::string>(), "R");
    std::vector<std::string> lines;
    // Catches the log lines of the refused writes, one for each: an unknown name, a text for a
    // number and a read-only property.
    auto old = set_log_sink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(r->set("nope", 1));
    EXPECT_FALSE(r->set("value", "text"));
    EXPECT_FALSE(r->set("name", "other"));  // read only
    // The sink writes into a local vector, so the old one has to be back before the test returns.
    set_log_sink(old);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_FALSE(r->get("nope").has_value());
}

TEST(Canvas, SetGlobalPositionIsWhatGlobalPositionReadsBack) {
    SceneTree tree;
    auto* tank = tree.root()->make_child<Node2D>("Tank");
    tank->set_position({100, 50});
    tank->set_scale({2, 2});
    auto* layer = tree.root()->make_child<CanvasLayer>("Layer");
    layer->set_offset({30, 40});
    // A plain node has no transform of its own, so a child must find the one further up. Under the
    // tank, at (100, 50) with scale 2, the global point (500, 300) needs the local position (200,
    // 125), and the same holds below "Plain".
    Node* parents[] = {tree.root(), tank, tank->make_child<Node>("Plain"), layer, layer->make_child<Node>("PlainInLayer")};
    for (Node* p : parents) {
        auto* n = p->make_child<Node2D>("N");
        n->set_global_position({500, 300});
        EXPECT_NEAR(n->global_position().x, 500, 1e-9) << p->path();
        EXPECT_NEAR(n->global_position().y, 300, 1e-9) << p->path();
    }
}

TEST(Weak, TellsWhetherTheNodeStillExists) {
    SceneTree tree;
    Weak<Node> w = tree.root()->make_child<Node>("N");
    EXPECT_TRUE(w.alive());
    w->queue_free();
    tree.step(0.016);
    EXPECT_FALSE(w.alive());
    // Gives null once the node is gone, so a caller can test the pointer instead of asking alive()
    // first.
    EXPECT_EQ(w.get(), nullptr);
}

}  // namespace
