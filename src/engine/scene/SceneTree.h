#pragma once
// Owns the root node and runs frames: input, per-frame processing, tweens,
// overlap checks, then the deferred calls and the removals of the frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/Node.h"
#include "engine/core/Signal.h"

namespace gf {

class Tween;

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const { return root_.get(); }
    // The tree being stepped now (the one most recently made, in practice the only one).
    static SceneTree* current();

    // One frame of `delta` seconds.
    void step(double delta);
    uint64_t frame_count() const { return frames_; }
    // Seconds of game time since the tree started.
    double elapsed() const { return elapsed_; }

    // Queues an event for the start of the next frame.
    void push_input(const InputEvent& ev) { pending_input_.push_back(ev); }
    // Runs the input chain now: the general pass, then each stage in turn, until one consumes it.
    void dispatch_input(InputEvent& ev);
    // A stage of input dispatch after the general pass (the interface, then world picking).
    // Lower order runs first. The stage returns true when it consumed the event.
    void add_input_stage(int order, std::function<bool(InputEvent&)> stage);
    // Called by a handler to stop the event going further.
    void set_input_as_handled() { input_handled_ = true; }
    bool is_input_handled() const { return input_handled_; }

    // Runs fn at the end of this frame (or of the next, when called between frames).
    // Skipped when `owner` is given and has died by then.
    void call_deferred(Object* owner, std::function<void()> fn);
    // Runs the deferred calls and then the removals until both are empty.
    void flush_end_of_frame();

    // Nodes carrying the tag, in scene order (depth first). `skip_removed` leaves out marked nodes
    // and the nodes below them.
    std::vector<Node*> nodes_in_group(const std::string& tag, bool skip_removed = false) const;
    // First node of that name in scene order, or null.
    Node* find_first(const std::string& name) const;
    // "//Name" finds the first node of that name; anything else is an absolute or root-relative path.
    Node* resolve(const std::string& path) const;

    // A tween bound to `owner` (it stops when the owner dies); stepped after the nodes' processing.
    Tween* create_tween(Node* owner);

    // Systems that run every frame after processing (overlap checks and the like).
    void add_frame_hook(std::function<void(double)> hook) { frame_hooks_.push_back(std::move(hook)); }
    // Runs when the tree is destroyed, after every node has left it.
    void add_teardown(std::function<void()> fn) { teardowns_.push_back(std::move(fn)); }

    // Delivers the platform's back request: each back stage in turn may take it (the
    // interface closes a popup with it); back_requested is emitted only when none did.
    void request_back();
    // A stage of request_back, in the order added; returns true when it took the request.
    void add_back_stage(std::function<bool()> stage) { back_stages_.push_back(std::move(stage)); }
    // The platform's back request (the back button of phones) nothing else took; the game decides what it means.
    Signal<> back_requested;
    // The platform asks to close (the window's close button). The program ends right after.
    Signal<> close_requested;

    bool quit_requested() const { return quit_; }
    void quit(int code = 0) { quit_ = true; exit_code_ = code; }
    int exit_code() const { return exit_code_; }

    // Nodes that entered and left the tree since it was made (how much the scene churns).
    uint64_t nodes_entered() const { return nodes_entered_; }
    uint64_t nodes_exited() const { return nodes_exited_; }

    // Called by Node.
    void queue_delete(Node* n) { delete_queue_.push_back(Weak<Node>(n)); }

    // The language changed: every tree calls _locale_changed on its nodes, in tree order (see
    // Node). Run by each change of the translation server's locale; a module that swaps the
    // translation some other way calls it too.
    static void announce_locale_change();

private:
    friend class Node;
    // The per-frame processing of every node, depth first, a node before its children.
    void process_tree(double delta);
    // The same walk node by node: what the processing list falls back on once the tree changed
    // during the walk. walk_children goes through the children n has now.
    void process_node(Node* n, double delta);
    void walk_children(Node* n, double delta);
    // Called by Node before a child comes, goes or moves below `at`, or `at` is marked for removal.
    static void structure_changing(Node* at);
    // Brings the processing list up to date, reusing the stretches of unchanged subtrees.
    void rebuild_walk();
    void place_in_walk(Node* n, uint32_t old_pos);
    // Turns the list walk into the node by node walk at the node being processed: the children
    // each ancestor has yet to visit go on the walk stack, as the node by node walk would have them.
    void materialize_walk();
    // The children the walks below have yet to visit, one segment per walk level; a node
    // that dies during a walk is blanked out here (by its destructor), so no handle is needed.
    static std::vector<Node*>& walk_stack();
    static void forget_walked(Node* n);
    void input_pass(Node* n, InputEvent& ev, bool unhandled);

    std::unique_ptr<Node> root_;
    // The nodes of the tree depth first; each entry spans its subtree. Only the entries of nodes
    // whose class processes (walk_procs_) are visited while nothing changes, so the nodes that
    // only draw or lay out are never touched by the walk.
    struct WalkEntry {
        Node* node;
        uint32_t size;  // entries in its subtree, itself included
        uint8_t flags;  // WALK_PROCESSES, WALK_SKIPPED
    };
    static constexpr uint8_t WALK_PROCESSES = 1, WALK_SKIPPED = 2;
    std::vector<WalkEntry> walk_, walk_old_;
    std::vector<uint32_t> walk_procs_;
    // The walk in progress: the node being processed, and once the tree changed under it, the
    // ancestors' children still to visit (segments of the walk stack).
    struct WalkSegment { Node* parent; size_t begin, end; };
    Node* walk_current_ = nullptr;
    bool walk_materialized_ = false;
    std::vector<WalkSegment> walk_segments_;
    std::vector<Node*> walk_chain_;
    std::deque<InputEvent> pending_input_;
    struct Stage { int order; std::function<bool(InputEvent&)> fn; };
    std::vector<Stage> stages_;
    struct Deferred { bool owned; std::weak_ptr<LifeToken> owner; std::function<void()> fn; };
    std::deque<Deferred> deferred_;
    std::vector<Weak<Node>> delete_queue_;
    std::vector<Weak<Node>> doomed_;  // the removals being done (kept for its capacity)
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::function<void(double)>> frame_hooks_;
    std::vector<std::function<bool()>> back_stages_;
    std::vector<std::function<void()>> teardowns_;
    double delta_ = 0, elapsed_ = 0;
    uint64_t frames_ = 0;
    uint64_t nodes_entered_ = 0, nodes_exited_ = 0;
    // Nodes that entered in an older language than the current one.
    uint64_t stale_entered_ = 0;
    bool input_handled_ = false;
    bool quit_ = false;
    int exit_code_ = 0;
};

}  // namespace gf
