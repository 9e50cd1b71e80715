#pragma once
// The scene tree's node: a name, an owning parent, ordered children, tags,
// the enter / ready / exit lifecycle, per-frame processing and input callbacks.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace gf {

class SceneTree;
class CanvasItem;
class CanvasLayer;

class Node : public Object {
    GF_CLASS(Node, Object)
public:
    Node();
    explicit Node(std::string name);
    ~Node() override;

    static void bind(Binder<Node>& b);

    const std::string& name() const { return name_; }
    // Renames; a sibling with that name already makes the new name unique with a number.
    void set_name(const std::string& n);

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int index_in_parent() const;

    // Adds a child at the end (or at `index`); enters the tree when this node is in it.
    template <class T>
    T* add_child(std::unique_ptr<T> child, int index = -1) {
        T* raw = child.get();
        add_child_node(std::unique_ptr<Node>(std::move(child)), index);
        return raw;
    }
    // Creates, names and adds a child in one go.
    template <class T, class... A>
    T* make_child(const std::string& child_name, A&&... a) {
        auto c = std::make_unique<T>(std::forward<A>(a)...);
        c->set_name(child_name);
        return add_child(std::move(c));
    }
    // Detaches a child now (exit callbacks run) and hands ownership back.
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, int to_index);

    // Relative ("Board/Pieces", "..", ".") or absolute ("/root/Main/Board") lookup; null when missing.
    Node* get_node(const std::string& path) const;
    template <class T>
    T* get_node_as(const std::string& path) const { return dynamic_cast<T*>(get_node(path)); }
    // First descendant (depth first, this node excluded) with that name.
    Node* find_child(const std::string& child_name) const;
    // "/root/Main/Board/Pieces" while in the tree; the relative chain otherwise.
    std::string path() const;
    bool is_ancestor_of(const Node* n) const;

    void add_to_group(const std::string& tag);
    void remove_from_group(const std::string& tag);
    bool is_in_group(const std::string& tag) const { return groups_.count(tag) != 0; }

    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }

    // Marks the node for removal at the end of the frame.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // True when this node or an ancestor is marked for removal.
    bool is_being_removed() const;

    void set_process(bool on) { process_enabled_ = on; }
    bool is_processing() const { return process_enabled_; }

    // The prefab path this node was made from ("Enemies/Bat"), empty otherwise.
    const std::string& scene_file_path() const { return scene_file_; }
    void set_scene_file_path(const std::string& p) { scene_file_ = p; }

    // Runs fn at the end of the frame, unless this node is gone by then.
    void call_deferred(std::function<void()> fn);

    // Cheap checked casts for the drawing and picking walks (no dynamic_cast per node).
    bool is_canvas_item() const { return canvas_kind_ == 1; }
    bool is_canvas_layer() const { return canvas_kind_ == 2; }
    virtual CanvasItem* as_canvas_item() { return nullptr; }
    virtual const CanvasItem* as_canvas_item() const { return nullptr; }
    virtual CanvasLayer* as_canvas_layer() { return nullptr; }
    virtual const CanvasLayer* as_canvas_layer() const { return nullptr; }

    // Overridables. A derived class calls its base's version first.
    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    // Called after move_child changed the order of this node's children.
    virtual void _child_order_changed() {}
    virtual void _process(double /*delta*/) {}
    // General input pass, seen by every node before the interface.
    virtual void _input(InputEvent& /*ev*/) {}
    // Input nobody in the interface consumed.
    virtual void _unhandled_input(InputEvent& /*ev*/) {}
    // The language changed: texts written from code are written again. Called on every ready node
    // of the tree in tree order (a node before its children), hidden ones too, and on a node that
    // was outside the tree during the change once it has entered again.
    virtual void _locale_changed() {}

    // Grows with every change of language; a node built now writes its texts in it.
    static uint64_t locale_generation();
    // Calls _locale_changed on this node and on every node below it now, whatever language they
    // last saw, hidden or not.
    void propagate_locale_changed();

protected:
    // For a class whose own processing step is final: that step does nothing for now (a stopped
    // timer, a player that plays nothing), so the walk passes the node by without calling it.
    void set_process_idle(bool idle) { process_idle_ = idle; }

private:
    friend class SceneTree;
    void add_child_node(std::unique_ptr<Node> child, int index);
    void propagate_enter(SceneTree* t);
    void propagate_ready();
    void propagate_exit();
    // Calls _locale_changed on the nodes of this subtree that have not seen the current language.
    void follow_locale();
    // Both walks: with stale_only, only the nodes that have not seen the current language hear it.
    void walk_locale(bool stale_only);
    static uint64_t& locale_generation_ref();
    // Sibling names: `want`, or with the first number from 2 that no other child (but `self`) has.
    std::string free_child_name(const std::string& want, const Node* self);
    bool child_name_taken(const std::string& s, const Node* self) const;
    // Keeps the index of children's names in step (a parent of many children has one).
    void forget_child_name(const Node* child);
    void note_child_name(Node* child);

    friend class CanvasItem;
    friend class CanvasLayer;
    friend void invalidate_canvas_transforms(Node* n);
    // What the per-frame walks read comes first, close together.
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool process_enabled_ = true;
    bool process_idle_ = false;
    // Set by the constructors of CanvasItem (1) and CanvasLayer (2), for casts without a virtual call.
    uint8_t canvas_kind_ = 0;
    // A canvas item's cached global transform is out of date (kept here, with what the walks read).
    mutable bool xf_dirty_ = true;
    // The tree's processing list holds this node (placed since it last entered the tree), and
    // whether its stretch of that list is out of date (children came, went or moved below it).
    bool walk_listed_ = false;
    bool walk_dirty_ = true;
    // The language generation this node's texts were last written in.
    uint64_t locale_seen_;
    std::string name_;
    std::set<std::string> groups_;
    std::string scene_file_;
    // Made once a node has many children, so naming each new one costs no walk over its siblings.
    struct ChildNames;
    std::unique_ptr<ChildNames> child_names_;

public:
    Signal<> tree_entered;
    Signal<> ready_signal;
    Signal<> tree_exiting;
};

}  // namespace gf
