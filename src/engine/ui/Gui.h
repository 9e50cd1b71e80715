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
// and its parents until one accepts them; a Tab (Shift+Tab) that none takes moves the
// focus to the next (previous) control that takes it from the keyboard.
//
// The window owner starts and stops the platform's text input with the focus:
//   gui.text_input_changed.connect(nullptr, "window", [](bool on) {
//       on ? SDL_StartTextInput() : SDL_StopTextInput(); });
// and may place the input-method box at gui.text_input_rect().
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/Control.h"
#include "engine/ui/Modal.h"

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
    // A change of language: every control is measured and placed again (texts took other sizes).
    void _locale_changed() override;

    Control* focus_owner() const { return focus_.get(); }
    void set_focus(Control* c);
    // True when the focus should be marked: the last thing the player did was keyboard
    // navigation or a key press on the focused control, not a mouse press.
    bool focus_visible() const { return focus_visible_; }
    // Moves the focus as Tab (or Shift+Tab, `backward`) does; false when it stays.
    bool move_focus(bool backward);
    // The control after (before) `from` in tree order among those below `scope` that Tab
    // may reach (FocusMode::ALL, shown, enabled), wrapping around; `from` may be null or
    // elsewhere (then the first or the last). Null when there is none.
    static Control* next_focusable(Node* scope, const Control* from, bool backward);
    // Where Tab looks for controls: the top modal while one is up, else the whole tree.
    Node* focus_scope() const;
    // With true, Tab only walks the focus while a control has it or a modal is up, and is
    // otherwise left to the application's shortcuts (off by default: Tab always walks).
    void set_tab_needs_focus(bool on) { tab_needs_focus_ = on; }
    // True while the focused control takes typed text.
    bool wants_text_input() const;
    // The focused control's caret box while it takes typed text (canvas units), for the
    // input method's window; empty otherwise.
    Rect2 text_input_rect() const;
    // The topmost control that would take a pointer event at `canvas_pos` (inside the top
    // modal while one is up), or null.
    Control* control_at(Vec2 canvas_pos) const;
    Vec2 mouse_position() const { return mouse_; }

    // The focused control changed (null: nobody has the focus).
    Signal<Control*> focus_changed;
    // The platform's text input should start (true) or stop (false).
    Signal<bool> text_input_changed;

    // --- Modal layer ---
    // Puts `c` on top of the modal stack (back on top, with these options, when it is there).
    void push_modal(Control* c, ModalOptions options = {});
    // Takes `c` off the stack wherever it is (also done when it leaves the tree or is hidden).
    void pop_modal(Control* c);
    // The topmost modal that is shown (one under a hidden parent waits), or null.
    Control* top_modal() const;
    bool is_modal(const Control* c) const;
    // The action whose key asks the top modal to close ("" for none).
    void set_cancel_action(std::string action) { cancel_action_ = std::move(action); }
    // The platform's back request: true when a modal took it (cancel_requested).
    bool handle_back_request();
    // A press outside the top modal opened with close_on_outside_press.
    Signal<Control*> modal_outside_pressed;
    // The cancel action or the back request while this modal was on top.
    Signal<Control*> cancel_requested;

    // Called by Control when it leaves the tree.
    void control_exiting(Control* c);
    // Called by Control::queue_layout: `c` waits for the next layout.
    void queue_control(Control* c) { queue_.emplace_back(c); }

private:
    struct Hit { Control* control; int layer; int z; size_t order; };
    void collect(Node* n, const Transform2D& parent_xf, int layer, bool clipped_out, Vec2 pos, size_t& order,
                 std::vector<Hit>& hits) const;
    // Hands the event up from `start`, no further than `last` when given.
    bool deliver(Control* start, InputEvent& ev, bool is_wheel, Control* last = nullptr);
    void update_hover(Control* picked);
    void update_text_input();
    bool keyboard_input(InputEvent& ev, Control* modal);
    Control* focus_for_press(Control* picked);

    SceneTree* tree_;
    Weak<Control> focus_;
    Weak<Control> capture_;
    unsigned capture_buttons_ = 0;
    std::vector<Weak<Control>> hover_;  // innermost first
    Vec2 mouse_;
    bool mouse_known_ = false;
    bool accepted_ = false;
    bool text_input_on_ = false;
    bool focus_visible_ = false;
    bool tab_needs_focus_ = false;
    bool tab_taken_ = false;           // the held Tab moved the focus: its release is ours too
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
    std::unordered_map<const Node*, size_t> parked_at_;  // a live holder's entry in parked_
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

    struct Modal {
        Weak<Control> control;
        ModalOptions options;
        Weak<Control> focus_before;  // given back when it closes
        Weak<ModalBackdrop> backdrop;
    };
    std::vector<Modal> modals_;
    std::string cancel_action_;
    // Drops modals that are gone or hidden (their focus goes back).
    void prune_modals();
    void drop_modal(size_t index);
    void update_backdrop(Modal& m);
    // A press outside the top modal.
    void press_outside(Control* modal, const InputEvent& ev);
    // Emits cancel_requested when the key triggers the cancel action.
    void maybe_cancel(Control* modal, const InputEvent& ev);
};

// Creates the Gui of `tree` (a child of the root named "Gui") and registers its input
// stage, its back stage (SceneTree::request_back) and frame hook; returns the existing one
// when called again. Tooltips
// (Control::tooltip_text, translated) appear on a top layer after the pointer rests
// on a control for a moment.
Gui& install_gui(SceneTree& tree);

}  // namespace gf
