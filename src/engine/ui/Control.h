#pragma once
// The base of every interface widget: a rectangle (position and size in the parent's
// units), a minimum size, anchors to the parent's rectangle, size flags for
// containers, how it takes the pointer (mouse filter), keyboard focus, and theme
// lookups with per-widget overrides. Widgets only say what they need and ask for
// a layout when it changed (queue_layout); the layout then places only what the
// change can reach (see LayoutPass.h).
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/CanvasItem.h"
#include "engine/render/Render.h"
#include "engine/core/Signal.h"
#include "engine/ui/StyleBox.h"

namespace gf {

class Gui;
class Theme;

// The logical canvas every top-level control is anchored to.
inline constexpr Vec2 UI_CANVAS_SIZE{1920, 1080};

enum class MouseFilter { STOP = 0, PASS = 1, IGNORE = 2 };
enum class FocusMode { NONE = 0, CLICK = 1, ALL = 2 };

// How a container places a child along each axis.
enum SizeFlags : int {
    SIZE_SHRINK_BEGIN = 0,
    SIZE_FILL = 1,
    SIZE_EXPAND = 2,
    SIZE_EXPAND_FILL = 3,
    SIZE_SHRINK_CENTER = 4,
    SIZE_SHRINK_END = 8,
};

enum class LayoutPreset {
    TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT,
    CENTER_LEFT, CENTER_TOP, CENTER_RIGHT, CENTER_BOTTOM, CENTER,
    LEFT_WIDE, TOP_WIDE, RIGHT_WIDE, BOTTOM_WIDE, VCENTER_WIDE, HCENTER_WIDE,
    FULL_RECT,
};

enum Side : int { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };

class Control : public CanvasItem {
    GF_CLASS(Control, CanvasItem)
public:
    Control();
    ~Control() override;
    static void bind(Binder<Control>& b);

    // --- Geometry (parent units; the parent is the closest control, or the canvas) ---
    Vec2 position() const { return position_; }
    void set_position(Vec2 p);
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);
    Rect2 rect() const { return {position_, size_}; }
    // Position on the canvas (or the layer), through every canvas ancestor.
    Vec2 global_position() const { return global_transform().origin(); }
    void set_global_position(Vec2 p);
    // The canvas-axis box around the control (exact when nothing above rotates).
    Rect2 global_rect() const;
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; moved(); }
    double rotation() const { return rotation_; }
    void set_rotation(double r) { rotation_ = r; moved(); }
    // The point (in the control's own units) that scale and rotation turn around.
    Vec2 pivot_offset() const { return pivot_; }
    void set_pivot_offset(Vec2 p) { pivot_ = p; moved(); }
    Transform2D local_transform() const override;
    Rect2 local_bounds() const override { return {{0, 0}, size_}; }
    // The box (own units) this control and its shown descendants draw within, each grown by
    // DRAW_MARGIN; none when something below has no bounds (a sprite, a plain node). Cached until
    // something inside moves, resizes, appears or vanishes.
    std::optional<Rect2> drawn_box() const;
    // Canvas point to the control's own units and back.
    Vec2 to_local(Vec2 global_point) const { return global_transform().inverse().apply(global_point); }
    Vec2 to_global(Vec2 local_point) const { return global_transform().apply(local_point); }

    // --- Anchors: fractions of the parent's rectangle that the edges follow ---
    void set_anchor(Side s, double a, bool keep_offset = false);
    void set_offset(Side s, double o);
    // Sets the anchors of a preset and keeps the current rectangle (offsets follow).
    void set_anchors_preset(LayoutPreset p);
    // Sets the anchors and puts the control in place: stretched presets fill their band
    // (less `margin`), the others sit at their point with the control's present size.
    void set_anchors_and_offsets_preset(LayoutPreset p, double margin = 0);

    // --- Minimum size ---
    Vec2 custom_minimum_size() const { return custom_min_; }
    void set_custom_minimum_size(Vec2 s);
    // What the content needs (text, pictures, children); the custom minimum is added on top by max().
    virtual Vec2 _get_minimum_size() const { return {}; }
    // The larger of the custom minimum and the content's, per axis (cached until a change is announced).
    Vec2 combined_minimum_size() const;
    // Tells the layout that the content's size changed.
    void update_minimum_size() { queue_layout(); }

    // --- Size flags and stretch ratio (read by containers) ---
    int size_flags_horizontal() const { return flags_h_; }
    void set_size_flags_horizontal(int f);
    int size_flags_vertical() const { return flags_v_; }
    void set_size_flags_vertical(int f);
    double stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(double r);

    // --- Pointer ---
    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; canvas_changed(); }
    // Whether a point in the control's own units belongs to it (its rectangle by default; an
    // override stays inside local_bounds() grown by DRAW_MARGIN).
    virtual bool has_point(Vec2 local_point) const { return Rect2({0, 0}, size_).has_point(local_point); }
    // True while the pointer is over the control (or a child that passes the pointer on).
    bool is_hovered() const { return hovered_; }
    // Called for pointer events aimed at this control (position in its own units) and for
    // keyboard events while it has the focus. Call accept_event() to stop the event.
    virtual void _gui_input(InputEvent& /*ev*/) {}
    void accept_event();
    // Children drawn and picked only inside this control's rectangle.
    bool clip_contents() const { return clip_contents_; }
    void set_clip_contents(bool c) { clip_contents_ = c; canvas_changed(); }
    // The area children are clipped to (own units) when clip_contents is on.
    virtual Rect2 clip_rect() const { return {{0, 0}, size_}; }
    // Shown after the pointer rests on the control for a moment.
    const std::string& tooltip_text() const { return tooltip_; }
    void set_tooltip_text(const std::string& t) { tooltip_ = t; }
    // The canvas pointer position as the interface last saw it.
    Vec2 global_mouse_position() const;
    Vec2 local_mouse_position() const { return to_local(global_mouse_position()); }

    // --- Keyboard focus ---
    FocusMode focus_mode() const { return focus_mode_; }
    void set_focus_mode(FocusMode m) { focus_mode_ = m; }
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // Edit fields want the platform's text input (and its on-screen keyboard) while focused.
    virtual bool wants_text_input() const { return false; }
    // Where the input method's window belongs while typing here (own units).
    virtual Rect2 text_input_box() const { return {{0, 0}, size_}; }
    // Whether Tab may bring the focus here now (a disabled button may not).
    virtual bool can_take_keyboard_focus() const { return true; }
    // Whether a mouse press gives it the focus (buttons take it from the keyboard only).
    virtual bool focus_on_click() const { return true; }

    // --- Theme ---
    // A theme type looked up before the class chain ("PanelDark", "SmallButton"...).
    const std::string& theme_type_variation() const { return theme_variation_; }
    void set_theme_type_variation(const std::string& v) { theme_variation_ = v; queue_layout(); }
    void add_theme_stylebox_override(const std::string& name, std::shared_ptr<StyleBox> s);
    void add_theme_color_override(const std::string& name, Color c);
    void add_theme_constant_override(const std::string& name, double v);
    void add_theme_font_size_override(const std::string& name, int v);
    void remove_theme_overrides(const std::string& name);
    // Override, then the variation, then this class and its bases in the theme; null / default when none.
    std::shared_ptr<StyleBox> get_theme_stylebox(std::string_view name) const;
    Color get_theme_color(std::string_view name, Color def = {1, 1, 1, 1}) const;
    double get_theme_constant(std::string_view name, double def = 0) const;
    int get_theme_font_size(std::string_view name) const;
    std::shared_ptr<Texture> get_theme_icon(std::string_view name) const;

    // --- Drawing ---
    // Draws the control's own looks in its own units; `modulate` is its final colour.
    virtual void draw_control(RenderContext& /*rc*/, const Transform2D& /*xf*/, const Color& /*modulate*/) {}
    // Runs the layout if needed, clips to the clipping ancestors and calls draw_control.
    void _draw(RenderContext& rc, const Transform2D& xf) override;

    // --- Layout (called by the layout pass) ---
    virtual bool is_container() const { return false; }
    // Containers whose minimum size counts hidden children too (tabs) return true.
    virtual bool measures_hidden_children() const { return false; }
    // Containers place their children here (size already final).
    virtual void layout_children() {}
    // Puts a child into `r` as its size flags say (fill, or shrink to its minimum at begin/center/end).
    void fit_child_in_rect(Control* child, const Rect2& r);
    // Sets the rectangle as a container does (no minimum-size growth, no new layout request).
    void place(Vec2 pos, Vec2 size);
    // Asks for a layout before the next drawing or input: this control is placed again, and the
    // minimum sizes of the containers above it are measured again.
    void queue_layout();
    // The same, when the control's place in its parent changed too (position, size, anchors, size
    // flags, shown): its container places it again even when its minimum size stayed the same.
    void queue_placement();
    // The parent as a control, or null.
    Control* parent_control() const;
    // Visible in the tree and not being removed.
    bool is_shown() const { return is_visible_in_tree() && !is_being_removed(); }

    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> resized;
    Signal<> minimum_size_changed;
    Signal<InputEvent&> gui_input;

    // The interface this control is under (null outside a tree without an installed Gui).
    Gui* gui() const;

    Control* as_control() override { return this; }
    const Control* as_control() const override { return this; }
    void _enter_tree() override;
    void _exit_tree() override;
    void _child_order_changed() override;

protected:
    void _visibility_changed() override;
    void _canvas_child_changed() override { forget_drawn_box(); }
    // The control's place, size, transform or bounds changed: what is under the pointer and what
    // its ancestors draw within must be found again.
    void moved() {
        canvas_changed();
        transform_changed();
        forget_drawn_box();
    }
    void forget_drawn_box();
    // Called after the size changed (before `resized` is emitted).
    virtual void _resized() {}
    // Theme lookups by the class chain; `types` is filled once per class.
    const std::vector<std::string>& theme_types() const;
    // Colour of the whole widget for drawing (final modulate).
    Color draw_modulate() const { return final_modulate(); }

private:
    friend class Gui;
    friend class LayoutPass;
    void sync_offsets();
    Vec2 parent_size() const;
    void set_hovered(bool h);

    Vec2 position_, size_;
    Vec2 scale_{1, 1}, pivot_;
    double rotation_ = 0;
    std::array<double, 4> anchors_{0, 0, 0, 0};
    std::array<double, 4> offsets_{0, 0, 0, 0};
    Vec2 custom_min_;
    int flags_h_ = SIZE_FILL, flags_v_ = SIZE_FILL;
    double stretch_ratio_ = 1;
    MouseFilter mouse_filter_ = MouseFilter::STOP;
    FocusMode focus_mode_ = FocusMode::NONE;
    bool clip_contents_ = false;
    bool hovered_ = false;
    std::string tooltip_;
    std::string theme_variation_;
    std::map<std::string, std::shared_ptr<StyleBox>, std::less<>> style_over_;
    std::map<std::string, Color, std::less<>> color_over_;
    std::map<std::string, double, std::less<>> const_over_;
    std::map<std::string, int, std::less<>> font_over_;
    Vec2 last_size_;  // size at the last `resized`
    // The minimum size as last measured in a layout: what the parent placed this control by.
    // Kept when it goes stale, so the layout can tell whether it changed.
    mutable Vec2 min_cache_;
    mutable uint64_t min_generation_ = 0;  // LayoutPass::generation() of the measure
    mutable bool min_measured_ = false;     // min_cache_ holds a measure since entering the tree
    mutable bool min_valid_ = false;        // and nothing changed since
    bool layout_pending_ = false;  // this control must be placed again and its children arranged
    bool change_pending_ = false;  // and the layout has not yet looked at how far its change reaches
    bool placement_changed_ = false;  // queue_placement() was called since
    bool queued_ = false;          // the Gui holds an entry that will look at its next change
    bool parked_ = false;          // the Gui keeps it until the hidden node above it is shown
    Vec2 arranged_size_{-1, -1};   // the size its children were last arranged for
    uint64_t arranged_generation_ = 0;
    uint64_t visit_round_ = 0, root_round_ = 0, arranged_round_ = 0;  // marks of the layout rounds
    // drawn_box(): unknown until measured; a stale box makes its ancestors' stale too.
    enum class BoxState : uint8_t { STALE, KNOWN, UNBOUNDED };
    mutable BoxState box_state_ = BoxState::STALE;
    mutable Rect2 box_;
};

// Lays out every shown control below `root` now (anchors, containers, minimum sizes measured afresh).
// The installed Gui lays out what changed by itself; tests and tools without a Gui call this.
void layout_controls(Node* root);

}  // namespace gf
