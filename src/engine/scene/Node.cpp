/*
 * Keeps the tree of nodes: parents own their children, sibling names stay unique, and paths are
 * resolved by name. Adding a child to a node in a tree sends the whole subtree through enter from
 * the top down, then ready from the bottom up; removal sends it through exit from the bottom up
 * before it is detached. Handlers may change the tree while these passes run, so the passes walk
 * copied lists and check each child again before going on. Language changes travel down the same
 * tree, with each node remembering the last generation it saw.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/Binder.h"
#include "engine/scene/CanvasItem.h"
#include "engine/scene/SceneTree.h"

namespace gf {

// The children's names of a node with many children, and for a name that was made unique with
// a number, the number to try first next time (every smaller one is taken; forgotten whenever
// a name is given up).
struct Node::ChildNames {
    // From this many children on, names are looked up in a map; shorter lists are simply scanned.
    // Once made, the map stays until the node dies.
    static constexpr size_t FROM_CHILDREN = 16;
    std::unordered_map<std::string, Node*> names;
    std::unordered_map<std::string, int> next_number;
};

Node::Node() : locale_seen_(locale_generation()), name_("Node") {}
Node::Node(std::string name) : locale_seen_(locale_generation()), name_(std::move(name)) {}

Node::~Node() {
    // Children die before their parent; nobody is told (the tree exit ran earlier if needed).
    child_names_.reset();
    while (!children_.empty()) children_.pop_back();
    // A locale walk under way may hold this node's address on the shared stack, so it has to be
    // blanked out there.
    if (!SceneTree::walk_stack().empty()) SceneTree::forget_walked(this);
}

void Node::bind(Binder<Node>& b) {
    b.getter("name", &Node::name);
    b.getter("path", &Node::path);
    b.getter("child_count", &Node::child_count);
    b.getter("queued_for_deletion", &Node::is_queued_for_deletion);
    b.method("queue_free", &Node::queue_free);
}

void Node::set_name(const std::string& n) {
    std::string want = n.empty() ? std::string("Node") : n;
    // Without a parent there are no siblings to clash with, so the name is taken as it is.
    if (!parent_) {
        name_ = std::move(want);
        return;
    }
    // The old entry has to go while name_ still holds the old name, since that is the key it is
    // found by.
    parent_->forget_child_name(this);
    name_ = parent_->free_child_name(want, this);
    parent_->note_child_name(this);
}

// The node itself is passed over, so keeping one's own name is not a clash.
bool Node::child_name_taken(const std::string& s, const Node* self) const {
    if (child_names_) {
        auto it = child_names_->names.find(s);
        return it != child_names_->names.end() && it->second != self;
    }
    for (auto& c : children_)
        if (c.get() != self && c->name_ == s) return true;
    return false;
}

std::string Node::free_child_name(const std::string& want, const Node* self) {
    if (!child_name_taken(want, self)) return want;
    // Numbering starts at 2: with Coin and Coin2 present, a further Coin becomes Coin3, and with a
    // name map the next search for Coin starts at 4.
    int i = 2;
    if (child_names_)
        if (auto it = child_names_->next_number.find(want); it != child_names_->next_number.end()) i = it->second;
    while (child_name_taken(want + std::to_string(i), self)) ++i;
    if (child_names_) child_names_->next_number[want] = i + 1;
    return want + std::to_string(i);
}

void Node::forget_child_name(const Node* child) {
    if (!child_names_) return;
    auto it = child_names_->names.find(child->name_);
    // The entry may belong to a sibling: a newly added child can still carry a name that is taken
    // until set_name gives it another. Erasing by name alone would lose that sibling.
    if (it == child_names_->names.end() || it->second != child) return;
    child_names_->names.erase(it);
    child_names_->next_number.clear();  // a number may have come free
}

void Node::note_child_name(Node* child) {
    if (child_names_) child_names_->names[child->name_] = child;
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Takes ownership of a child that has no parent. A negative index, or one past the end, appends.
void Node::add_child_node(std::unique_ptr<Node> child, int index) {
    assert(child && !child->parent_);
    SceneTree::structure_changing(this);
    Node* raw = child.get();
    raw->parent_ = this;
    // The map is filled before the new child joins the list, so it holds only names already made
    // unique; the newcomer is entered by set_name below.
    if (!child_names_ && children_.size() + 1 >= ChildNames::FROM_CHILDREN) {
        child_names_ = std::make_unique<ChildNames>();
        for (auto& c : children_) child_names_->names[c->name_] = c.get();
    }
    if (index < 0 || index > static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    // Not a no-op: now that there is a parent, this makes the name unique among the siblings and
    // records it.
    raw->set_name(raw->name_);
    invalidate_canvas_transforms(raw);
    if (SceneTree* t = tree_) {
        // The counter grows for each entering node with an outdated language, so comparing it
        // afterwards saves walking a subtree that has none.
        const uint64_t stale_before = t->stale_entered_;
        raw->propagate_enter(t);
        raw->propagate_ready();
        // Built, or last in the tree, in another language: it catches up now that it is ready.
        if (t->stale_entered_ != stale_before && raw->tree_ == t) raw->follow_locale();
    }
}

// Hands ownership back to the caller. The result is null when the node is not a child here, or
// when an exit handler has already taken it out.
std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    SceneTree::structure_changing(this);
    if (tree_) {
        // The exit pass runs with the parent link intact, because handlers such as CanvasItem's
        // still look upwards.
        child->propagate_exit();
        // Exit handlers may add or remove siblings: find the child again.
        it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
        if (it == children_.end()) return nullptr;
    }
    std::unique_ptr<Node> out = std::move(*it);
    forget_child_name(out.get());
    children_.erase(it);
    out->parent_ = nullptr;
    // The cached transforms still included the old ancestors.
    invalidate_canvas_transforms(out.get());
    return out;
}

void Node::move_child(Node* child, int to_index) {
    int from = child->index_in_parent();
    if (from < 0 || child->parent_ != this) return;
    SceneTree::structure_changing(this);
    auto owned = std::move(children_[from]);
    children_.erase(children_.begin() + from);
    // The target index counts the list without the child: moving A to 1 in A, B, C gives B, A, C.
    // No enter or exit runs.
    to_index = std::clamp(to_index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + to_index, std::move(owned));
    _child_order_changed();
}

void Node::propagate_enter(SceneTree* t) {
    // Set before the handler, so that children added from _enter_tree enter at once and the loop
    // below can tell them by their tree_.
    tree_ = t;
    ++t->nodes_entered_;
    if (locale_seen_ != locale_generation()) ++t->stale_entered_;
    _enter_tree();
    tree_entered.emit();
    // Copy: a child's enter may add siblings. A child added by an enter handler
    // has entered (and readied) already.
    std::vector<Node*> kids;
    for (auto& c : children_) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->parent_ == this && c->tree_ != t) c->propagate_enter(t);
}

void Node::propagate_ready() {
    std::vector<Node*> kids;
    for (auto& c : children_) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->parent_ == this && c->tree_) c->propagate_ready();
    // A child's ready handler may have taken this node out of the tree.
    if (!tree_) return;
    bool first = !ready_done_;
    // Marked before the call, so a nested pass cannot run _ready twice. The exit pass leaves the
    // mark, so a node that comes back enters again but is not readied again.
    ready_done_ = true;
    if (first) {
        _ready();
        ready_signal.emit();
    }
}

void Node::propagate_exit() {
    // Copied in reverse, so the last child leaves first and handlers may alter the list.
    std::vector<Node*> kids;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) kids.push_back(it->get());
    for (Node* c : kids)
        if (c->parent_ == this) c->propagate_exit();
    tree_exiting.emit();
    _exit_tree();
    if (tree_) ++tree_->nodes_exited_;
    // Cleared last: the signal and _exit_tree can still reach the tree.
    tree_ = nullptr;
    walk_listed_ = false;
}

uint64_t& Node::locale_generation_ref() {
    static uint64_t g = 1;
    return g;
}

uint64_t Node::locale_generation() { return locale_generation_ref(); }

void Node::follow_locale() { walk_locale(true); }

void Node::propagate_locale_changed() { walk_locale(false); }

void Node::walk_locale(bool stale_only) {
    if (!stale_only || locale_seen_ != locale_generation()) {
        // Stamped before the call, so a catch-up started from the handler does not call it again.
        // A node that is not ready yet is only stamped.
        locale_seen_ = locale_generation();
        if (ready_done_) _locale_changed();
    }
    // The children as they are after the call; one freed meanwhile is blanked out of the stack,
    // and one that left this tree during a catch-up is passed by.
    auto& st = SceneTree::walk_stack();
    // Nested walks push onto the same stack and may move its storage, so entries are reached by
    // index, and each level cuts the stack back to its own base.
    const size_t base = st.size();
    for (auto& c : children_) st.push_back(c.get());
    const size_t end = st.size();
    for (size_t i = base; i < end; ++i)
        if (Node* c = st[i]; c && c->parent_ == this && (!stale_only || c->tree_ == tree_)) c->walk_locale(stale_only);
    st.resize(base);
}

// Accepts paths relative to this node and, with a leading slash, from the topmost one, whose name
// must match the first part. A part that is not found gives null.
Node* Node::get_node(const std::string& p) const {
    if (p.empty()) return nullptr;
    const Node* cur = this;
    size_t i = 0;
    if (p[0] == '/') {
        while (cur->parent_) cur = cur->parent_;
        // "/root/..." names the root itself first.
        size_t next = p.find('/', 1);
        std::string first = p.substr(1, next == std::string::npos ? std::string::npos : next - 1);
        if (first != cur->name_) return nullptr;
        if (next == std::string::npos) return const_cast<Node*>(cur);
        i = next + 1;
    }
    while (i <= p.size()) {
        size_t next = p.find('/', i);
        std::string part = p.substr(i, next == std::string::npos ? std::string::npos : next - i);
        // Empty parts are skipped, so A//B means A/B and a trailing slash changes nothing.
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            cur = cur->parent_;
            if (!cur) return nullptr;
        } else {
            const Node* found = nullptr;
            if (cur->child_names_) {
                auto it = cur->child_names_->names.find(part);
                if (it != cur->child_names_->names.end()) found = it->second;
            } else {
                for (auto& c : cur->children_)
                    if (c->name_ == part) { found = c.get(); break; }
            }
            if (!found) return nullptr;
            cur = found;
        }
        if (next == std::string::npos) break;
        i = next + 1;
    }
    return const_cast<Node*>(cur);
}

// Searches depth first: a match deep below the first child wins over the second child itself. This
// node is not tested.
Node* Node::find_child(const std::string& n) const {
    for (auto& c : children_) {
        if (c->name_ == n) return c.get();
        if (Node* f = c->find_child(n)) return f;
    }
    return nullptr;
}

std::string Node::path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Only a path inside a tree starts with a slash: /root/Game there, but Game/Hud in a
        // detached branch.
        if (tree_ || it != chain.rbegin()) out += "/";
        out += (*it)->name_;
    }
    return out;
}

bool Node::is_ancestor_of(const Node* n) const {
    for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::add_to_group(const std::string& tag) { groups_.insert(tag); }
void Node::remove_from_group(const std::string& tag) { groups_.erase(tag); }

void Node::queue_free() {
    // Repeated calls queue the node only once.
    if (queued_free_) return;
    SceneTree::structure_changing(this);
    queued_free_ = true;
    if (tree_) tree_->queue_delete(this);
    else if (SceneTree* t = SceneTree::current()) t->queue_delete(this);
}

bool Node::is_being_removed() const {
    // A node also counts as going when any ancestor is queued, since it dies with its owner.
    for (const Node* n = this; n; n = n->parent_)
        if (n->queued_free_) return true;
    return false;
}

void Node::call_deferred(std::function<void()> fn) {
    // A detached node borrows the current tree; with no tree at all, fn is dropped without
    // running.
    SceneTree* t = tree_ ? tree_ : SceneTree::current();
    if (t) t->call_deferred(this, std::move(fn));
}

}  // namespace gf
