#pragma once
// The interface's share of input and its layout, for one scene tree.
//
//   gf::Gui& gui = gf::install_gui(tree);   // once, after the tree exists
//
// installs an input stage of order 10 (after the general _input pass, before
// _unhandled_input and the world's picking) and a frame hook that lays out the
// controls that changed (see LayoutPass.h) and refreshes hover when something
// on the canvas moved. Pointer events go to the topmost visible
// control under the pointer (by canvas layer, then absolute z, then the reverse
// of drawing order), then up through its parents: a PASS control hands the event
// on, a STOP control ends it (consumed); IGNORE controls are never hit but their
// children are. Wheel turns keep climbing through STOP controls until one accepts
// them (scrolling a list of buttons), and are consumed if they met a STOP control.
// A press captures the pointer: motion and the release go to the pressed control
// until every button is up. Keyboard and text events go to the focused control
// and its parents until one accepts them.
//
// The window owner starts and stops the platform's text input with the focus:
//   gui.text_input_changed.connect(nullptr, "window", [](bool on) {
//       on ? SDL_StartTextInput() : SDL_StopTextInput(); });
// and may place the input-method box at gui.text_input_rect().
#include <memory>
#include <vector>

#include "engine/ui/Control.h"

namespace gf {

class SceneTree;

class Gui : public Node {
    GF_CLASS(Gui, Node)
public:
    explicit Gui(SceneTree* tree);
    ~Gui() override;

    // The Gui installed on `tree`, or null.
    static Gui* of(const SceneTree* tree);
    // Marks every control of every installed Gui for measuring and placing again (theme, language).
    static void queue_layout_all();

    // The input stage: true when the interface consumed the event.
    bool handle_input(InputEvent& ev);
    // For handlers: the event must go no further.
    void accept_event() { accepted_ = true; }

    // Lays out now what changed since the last layout (everything the first time).
    void layout();
    // Lays out when something changed since the last layout.
    void ensure_layout();
    // Whether a change waits for the layout.
    bool layout_needed() const;
    // True when a layout ran after this frame's own (the drawing then re-reads transforms).
    bool relaid_since_frame() const { return relaid_since_frame_; }
    // The per-frame work: layout, hover under a resting pointer, focus of removed controls.
    void frame();

    Control* focus_owner() const { return focus_.get(); }
    void set_focus(Control* c);
    // True while the focused control takes typed text.
    bool wants_text_input() const;
    // Where typed text appears (canvas units), for the input-method window.
    Rect2 text_input_rect() const;
    // The topmost control that would take a pointer event at `canvas_pos`, or null.
    Control* control_at(Vec2 canvas_pos) const;
    Control* hovered_control() const { return hover_.empty() ? nullptr : hover_.front().get(); }
    Control* pointer_capture() const { return capture_.get(); }
    Vec2 mouse_position() const { return mouse_; }

    // The focused control changed (null: nobody has the focus).
    Signal<Control*> focus_changed;
    // The platform's text input should start (true) or stop (false).
    Signal<bool> text_input_changed;

    // Called by Control when it leaves the tree.
    void control_exiting(Control* c);
    // Called by Control::queue_layout: `c` waits for the next layout.
    void queue_control(Control* c) { queue_.emplace_back(c); }

private:
    struct Hit { Control* control; int layer; int z; size_t order; };
    void collect(Node* n, const Transform2D& parent_xf, int layer, bool clipped_out, Vec2 pos, size_t& order,
                 std::vector<Hit>& hits) const;
    bool deliver(Control* start, InputEvent& ev, bool is_wheel);
    void update_hover(Control* picked);
    void update_text_input();

    SceneTree* tree_;
    Weak<Control> focus_;
    Weak<Control> capture_;
    unsigned capture_buttons_ = 0;
    std::vector<Weak<Control>> hover_;  // innermost first
    Vec2 mouse_;
    bool mouse_known_ = false;
    bool accepted_ = false;
    bool text_input_on_ = false;
    bool relaid_since_frame_ = false;
    uint64_t hover_generation_ = 0;    // canvas_generation() when hover was last picked
    // Layout: the marked controls, and those waiting under a hidden node until it is shown.
    bool full_layout_ = true;
    std::vector<Weak<Control>> queue_;
    struct Parked {
        Weak<Node> holder;
        std::vector<Weak<Control>> controls;
    };
    std::vector<Parked> parked_;
    uint64_t shown_seen_ = 0;          // canvas_shown_generation() when the parked ones were last looked at
    void layout_round();
    void park(Node* holder, Control* c);
    void unpark_shown();
    // Tooltip: the control it belongs to, when the pointer came to rest there, the shown box.
    Weak<Control> tip_owner_;
    double tip_since_ = 0;
    Weak<Control> tip_box_;
    Weak<Control> tip_label_;
    void update_tooltip();
};

// Creates the Gui of `tree` (a child of the root named "Gui") and registers its input
// stage and frame hook; returns the existing one when called again. The first call
// loads the skin (Sprites/UI/skin.json) into Theme::current() when the resources have it. Tooltips
// (Control::tooltip_text, translated) appear on a top layer after the pointer rests
// on a control for a moment.
Gui& install_gui(SceneTree& tree);

}  // namespace gf
