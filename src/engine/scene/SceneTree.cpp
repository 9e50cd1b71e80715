#include "engine/scene/SceneTree.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Tween.h"
#include "engine/text/Translation.h"

namespace gf {

namespace {
SceneTree*& current_tree() {
    static SceneTree* t = nullptr;
    return t;
}
// Every tree alive, for telling them of a change of language.
std::vector<SceneTree*>& live_trees() {
    static std::vector<SceneTree*> v;
    return v;
}
}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    current_tree() = this;
    live_trees().push_back(this);
    // Once for all trees; listeners connected before the first tree (fonts) are told first.
    TranslationServer::instance().locale_changed.connect(nullptr, "scene trees",
                                                         [](const std::string&) { announce_locale_change(); });
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    root_->propagate_exit();
    tweens_.clear();
    root_.reset();
    for (auto& t : teardowns_) t();
    std::erase(live_trees(), this);
    if (current_tree() == this) current_tree() = nullptr;
}

void SceneTree::announce_locale_change() {
    ++Node::locale_generation_ref();
    const std::vector<SceneTree*> trees = live_trees();  // a handler may make or end a tree
    for (SceneTree* t : trees)
        if (std::find(live_trees().begin(), live_trees().end(), t) != live_trees().end()) t->root_->follow_locale();
}

SceneTree* SceneTree::current() { return current_tree(); }

void SceneTree::add_input_stage(int order, std::function<bool(InputEvent&)> stage) {
    stages_.push_back({order, std::move(stage)});
    std::stable_sort(stages_.begin(), stages_.end(), [](const Stage& a, const Stage& b) { return a.order < b.order; });
}

void SceneTree::input_pass(Node* n, InputEvent& ev, bool unhandled) {
    if (input_handled_) return;
    if (!n->is_queued_for_deletion()) {
        if (unhandled) n->_unhandled_input(ev);
        else n->_input(ev);
    }
    // The children as they were before the handlers ran; those added meanwhile wait for the next event.
    auto& st = walk_stack();
    const size_t base = st.size();
    for (auto& c : n->children()) st.push_back(c.get());
    const size_t end = st.size();
    for (size_t i = base; i < end && !input_handled_; ++i)
        if (Node* c = st[i]; c && c->parent() == n) input_pass(c, ev, unhandled);
    st.resize(base);
}

void SceneTree::dispatch_input(InputEvent& ev) {
    Input::instance().feed(ev);
    input_handled_ = false;
    input_pass(root_.get(), ev, false);
    for (size_t i = 0; i < stages_.size() && !input_handled_; ++i) {
        // Stages of order below 100 are the interface; the unhandled pass sits between.
        if (stages_[i].order >= 100 && (i == 0 || stages_[i - 1].order < 100)) {
            input_pass(root_.get(), ev, true);
            if (input_handled_) break;
        }
        if (stages_[i].fn(ev)) {
            input_handled_ = true;
            // A key the interface took (an edit field typing it) is no hotkey.
            if (stages_[i].order < 100) Input::instance().forget_press(ev);
        }
    }
    if (!input_handled_ && (stages_.empty() || stages_.back().order < 100)) input_pass(root_.get(), ev, true);
    input_handled_ = false;
}

void SceneTree::request_back() {
    auto stages = back_stages_;  // a stage may add another
    for (auto& stage : stages)
        if (stage()) return;
    back_requested.emit();
}

namespace {
// The tree whose processing walk is running.
SceneTree*& walking_tree() {
    static SceneTree* t = nullptr;
    return t;
}

// Whether the node's class has a processing step of its own (the base one does nothing).
bool overrides_process(Node* n) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Fn = void (*)(Node*, double);
    static const Fn base = [] {
        Node probe;
        return reinterpret_cast<Fn>(probe.*(&Node::_process));
    }();
    return reinterpret_cast<Fn>(n->*(&Node::_process)) != base;
#pragma GCC diagnostic pop
#else
    (void)n;
    return true;  // no way to tell: every node is called
#endif
}

constexpr uint32_t NO_POS = ~uint32_t(0);
}  // namespace

void SceneTree::structure_changing(Node* at) {
    for (Node* n = at; n && !n->walk_dirty_; n = n->parent_) n->walk_dirty_ = true;
    SceneTree* t = walking_tree();
    if (t && at->tree_ == t && t->walk_current_ && !t->walk_materialized_) t->materialize_walk();
}

void SceneTree::place_in_walk(Node* n, uint32_t old_pos) {
    // An unchanged subtree listed last time: its stretch of the old list, as it was.
    if (old_pos != NO_POS && !n->walk_dirty_) {
        walk_.insert(walk_.end(), walk_old_.begin() + old_pos, walk_old_.begin() + old_pos + walk_old_[old_pos].size);
        return;
    }
    const size_t at = walk_.size();
    uint8_t flags = overrides_process(n) ? WALK_PROCESSES : 0;
    if (n->queued_free_ || !n->tree_) flags |= WALK_SKIPPED;
    walk_.push_back({n, 0, flags});
    n->walk_listed_ = true;
    n->walk_dirty_ = false;
    // Where the children were listed last time: a child listed then has stayed below this node
    // (leaving the tree unlists a node), mostly in the same order.
    uint32_t first = NO_POS, cursor = NO_POS, end = 0;
    if (old_pos != NO_POS) {
        first = cursor = old_pos + 1;
        end = old_pos + walk_old_[old_pos].size;
    }
    for (auto& owned : n->children_) {
        Node* c = owned.get();
        uint32_t found = NO_POS;
        if (c->walk_listed_ && first != NO_POS) {
            for (uint32_t k = cursor; k < end && found == NO_POS; k += walk_old_[k].size)
                if (walk_old_[k].node == c) found = k;
            for (uint32_t k = first; k < cursor && found == NO_POS; k += walk_old_[k].size)
                if (walk_old_[k].node == c) found = k;
            if (found != NO_POS) cursor = found + walk_old_[found].size;
        }
        place_in_walk(c, found);
    }
    walk_[at].size = static_cast<uint32_t>(walk_.size() - at);
}

void SceneTree::rebuild_walk() {
    walk_old_.swap(walk_);
    walk_.clear();
    const bool reuse = root_->walk_listed_ && !walk_old_.empty() && walk_old_[0].node == root_.get();
    place_in_walk(root_.get(), reuse ? 0 : NO_POS);
    walk_old_.clear();
    walk_procs_.clear();
    for (uint32_t i = 0; i < walk_.size();) {
        const WalkEntry& e = walk_[i];
        if (e.flags & WALK_SKIPPED) {
            i += e.size;
            continue;
        }
        if (e.flags & WALK_PROCESSES) walk_procs_.push_back(i);
        ++i;
    }
}

void SceneTree::materialize_walk() {
    walk_materialized_ = true;
    // The ancestors of the node being processed, the root last.
    walk_chain_.clear();
    for (Node* n = walk_current_; n; n = n->parent_) walk_chain_.push_back(n);
    auto& st = walk_stack();
    walk_segments_.clear();
    for (size_t i = walk_chain_.size() - 1; i > 0; --i) {
        Node* a = walk_chain_[i];
        Node* on_path = walk_chain_[i - 1];
        const size_t begin = st.size();
        bool after = false;
        for (auto& c : a->children_) {
            if (after) st.push_back(c.get());
            else after = c.get() == on_path;
        }
        walk_segments_.push_back({a, begin, st.size()});
    }
}

void SceneTree::process_tree(double delta) {
    if (!root_->walk_listed_ || root_->walk_dirty_) rebuild_walk();
    SceneTree* outer = walking_tree();
    walking_tree() = this;
    walk_materialized_ = false;
    for (uint32_t idx : walk_procs_) {
        Node* n = walk_[idx].node;
        if (!n->process_enabled_ || n->process_idle_) continue;
        walk_current_ = n;
        n->_process(delta);
        if (!walk_materialized_) continue;
        // The tree changed during this node's processing: from here on, node by node.
        walk_children(n, delta);
        auto& st = walk_stack();
        for (size_t level = walk_segments_.size(); level-- > 0;) {
            const WalkSegment seg = walk_segments_[level];
            for (size_t i = seg.begin; i < seg.end; ++i)
                if (Node* c = st[i]; c && c->parent() == seg.parent && c->is_inside_tree()) process_node(c, delta);
            st.resize(seg.begin);
        }
        walk_segments_.clear();
        break;
    }
    walk_current_ = nullptr;
    walk_materialized_ = false;
    walking_tree() = outer;
}

void SceneTree::process_node(Node* n, double delta) {
    if (n->is_queued_for_deletion()) return;
    if (n->is_processing() && !n->process_idle_) n->_process(delta);
    walk_children(n, delta);
}

void SceneTree::walk_children(Node* n, double delta) {
    // The children as they were after this node's processing; a child added during the walk
    // starts next frame, one removed or freed meanwhile is left out.
    auto& st = walk_stack();
    const size_t base = st.size();
    for (auto& c : n->children()) st.push_back(c.get());
    const size_t end = st.size();
    for (size_t i = base; i < end; ++i)
        if (Node* c = st[i]; c && c->parent() == n && c->is_inside_tree()) process_node(c, delta);
    st.resize(base);
}

std::vector<Node*>& SceneTree::walk_stack() {
    static std::vector<Node*> s;
    return s;
}

void SceneTree::forget_walked(Node* n) {
    auto& st = walk_stack();
    for (Node*& p : st)
        if (p == n) p = nullptr;
}

void SceneTree::step(double delta) {
    current_tree() = this;
    delta_ = delta;
    ++frames_;
    elapsed_ += delta;
    Input::instance().begin_frame();
    while (!pending_input_.empty()) {
        InputEvent ev = pending_input_.front();
        pending_input_.pop_front();
        dispatch_input(ev);
    }
    process_tree(delta);
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->step(delta)) tweens_[i].reset();
    }
    std::erase_if(tweens_, [](const auto& t) { return !t; });
    for (auto& h : frame_hooks_) h(delta);
    flush_end_of_frame();
}

void SceneTree::call_deferred(Object* owner, std::function<void()> fn) {
    Deferred d;
    d.owned = owner != nullptr;
    if (owner) d.owner = owner->life_token();
    d.fn = std::move(fn);
    deferred_.push_back(std::move(d));
}

void SceneTree::flush_end_of_frame() {
    while (!deferred_.empty() || !delete_queue_.empty()) {
        while (!deferred_.empty()) {
            Deferred d = std::move(deferred_.front());
            deferred_.pop_front();
            if (d.owned) {
                auto tok = d.owner.lock();
                if (!tok || !tok->object) continue;
            }
            d.fn();
        }
        // A local list (a removal may queue more), on the buffer of the last round.
        std::vector<Weak<Node>> doomed;
        doomed.swap(doomed_);
        doomed.clear();
        doomed.swap(delete_queue_);
        for (auto& w : doomed) {
            Node* n = w.get();
            if (!n) continue;
            if (Node* p = n->parent()) {
                auto owned = p->remove_child(n);
                owned.reset();
            } else if (n != root_.get()) {
                // A marked node outside the tree: nobody owns it here, so its owner frees it.
            }
        }
        doomed.clear();
        if (doomed_.capacity() < doomed.capacity()) doomed_.swap(doomed);
    }
}

std::vector<Node*> SceneTree::nodes_in_group(const std::string& tag, bool skip_removed) const {
    std::vector<Node*> out;
    // Below a marked node everything goes at the end of the frame too.
    std::function<void(Node*)> walk = [&](Node* n) {
        if (skip_removed && n->is_queued_for_deletion()) return;
        if (n->is_in_group(tag)) out.push_back(n);
        for (auto& c : n->children()) walk(c.get());
    };
    walk(root_.get());
    return out;
}

Node* SceneTree::find_first(const std::string& name) const {
    std::function<Node*(Node*)> walk = [&](Node* n) -> Node* {
        if (n->name() == name) return n;
        for (auto& c : n->children())
            if (Node* f = walk(c.get())) return f;
        return nullptr;
    };
    return walk(root_.get());
}

Node* SceneTree::resolve(const std::string& path) const {
    if (path.rfind("//", 0) == 0) {
        std::string rest = path.substr(2);
        size_t slash = rest.find('/');
        Node* first = find_first(slash == std::string::npos ? rest : rest.substr(0, slash));
        if (!first || slash == std::string::npos) return first;
        return first->get_node(rest.substr(slash + 1));
    }
    // Absolute paths and paths relative to the root both start from the root.
    return root_->get_node(path);
}

Tween* SceneTree::create_tween(Node* owner) {
    tweens_.push_back(std::make_unique<Tween>(owner));
    return tweens_.back().get();
}

}  // namespace gf
