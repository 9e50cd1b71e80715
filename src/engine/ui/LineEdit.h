#pragma once
// A one-line edit field. A click gives it the keyboard focus (and puts the caret
// there); typed text arrives as TEXT events while it has the focus, so the window
// should run the platform's text input then (see Gui::text_input_changed).
// Keys: Backspace, Delete, Left, Right, Home, End (Shift extends the selection),
// Ctrl+A selects all, Ctrl+C / Ctrl+X / Ctrl+V use the clipboard, Enter submits.
// An input method's composition (TEXT_EDITING events) is shown at the caret, underlined,
// until its text arrives as TEXT; it is not part of text() and goes when the focus does.
#include <string>

#include "engine/ui/Control.h"

namespace gf {

class LineEdit : public Control {
    GF_CLASS(LineEdit, Control)
public:
    LineEdit();
    static void bind(Binder<LineEdit>& b);

    const std::string& text() const { return text_; }
    // Replaces the text (cut to max_length); no text_changed, the caret goes to the end.
    void set_text(const std::string& t);
    // Shown greyed while the text is empty (translated).
    const std::string& placeholder_text() const { return placeholder_; }
    void set_placeholder_text(const std::string& p) { placeholder_ = p; queue_layout(); }
    // Longest text in characters; 0 for no limit.
    int max_length() const { return max_length_; }
    void set_max_length(int n);
    bool editable() const { return editable_; }
    void set_editable(bool e) { editable_ = e; if (!e) release_focus(); }
    // Caret position in characters.
    int caret_column() const;
    void set_caret_column(int chars);
    // Selection in characters; equal ends mean none.
    bool has_selection() const { return sel_begin_ != sel_end_; }
    std::string selected_text() const;
    void select_all();
    void deselect() { sel_begin_ = sel_end_ = caret_; }
    // Inserts at the caret (replacing the selection) as typing would; emits text_changed.
    void insert_text_at_caret(const std::string& t);
    // Empties the field; no signal.
    void clear() { set_text(""); }

    // The input method's text still being composed at the caret (empty when none).
    const std::string& preedit_text() const { return preedit_; }
    bool is_composing() const { return !preedit_.empty(); }
    // The input method's cursor and selection inside the composition, in characters.
    int preedit_caret_column() const;
    int preedit_selection_length() const;
    // Shows a composition as an input method does (a selection of the text goes first); an
    // empty text ends it. Cursor and selection are clamped to the text.
    void set_composition(const std::string& text, int cursor_chars, int selection_chars);
    void clear_composition();
    // The minimum width follows the text.
    void set_expand_to_text_length(bool on) { expand_ = on; queue_layout(); }
    void set_alignment(HAlign a) { align_ = a; }
    void set_font_size(int px) { add_theme_font_size_override("font_size", px); }

    Signal<const std::string&> text_changed;
    Signal<const std::string&> text_submitted;

    bool wants_text_input() const override { return editable_; }
    // The caret's box (inside the composition while composing).
    Rect2 text_input_box() const override;
    bool can_take_keyboard_focus() const override { return editable_; }
    Vec2 _get_minimum_size() const override;
    void _gui_input(InputEvent& ev) override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;
    // The translated placeholder may take another width.
    void _locale_changed() override {
        Control::_locale_changed();
        if (!placeholder_.empty()) queue_layout();
    }

private:
    // Where the line sits: the shown text (with the composition), its start and the caret.
    struct LineLayout {
        Rect2 content;
        std::string shown;
        bool placeholder = false;
        double x0 = 0, text_w = 0, caret_x = 0;
        double line_y = 0, line_h = 0;  // the box of one line of text
        double scroll = 0;
    };
    LineLayout line_layout() const;
    void draw_composition(RenderContext& rc, const LineLayout& lay, const Transform2D& xf, const Color& modulate);
    TextStyle text_style() const;
    std::shared_ptr<StyleBox> current_style() const;
    void erase_selection();
    void changed();
    void move_caret(size_t to, bool extend);
    size_t byte_at_x(double x) const;  // x in content units (scroll included)
    double now() const;

    std::string text_;
    std::string placeholder_;
    int max_length_ = 0;
    bool editable_ = true;
    bool expand_ = false;
    HAlign align_ = HAlign::LEFT;
    size_t caret_ = 0;                  // byte index
    size_t sel_begin_ = 0, sel_end_ = 0;  // byte indices, begin <= end
    size_t sel_anchor_ = 0;
    bool dragging_ = false;
    double scroll_ = 0;  // how far the text is shifted left to keep the caret in view
    std::string preedit_;
    size_t preedit_caret_ = 0;     // byte index into preedit_
    size_t preedit_sel_end_ = 0;   // byte index into preedit_, >= preedit_caret_
    double blink_start_ = 0;
};

}  // namespace gf
