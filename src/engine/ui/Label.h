#pragma once
// Text widgets. A Label shows the translation of its text (the text is the
// catalogue key) and follows locale changes; translation can be switched off
// for texts that are not keys (nicknames, numbers). A RichTextLabel shows its
// text unchanged, with [color=#rrggbb]...[/color] and [b]...[/b] inline.
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace gf {

class Label : public Control {
    GF_CLASS(Label, Control)
public:
    Label();
    explicit Label(const std::string& text);
    static void bind(Binder<Label>& b);

    const std::string& text() const { return text_; }
    void set_text(const std::string& t);
    // On: shows ui_translate(text). Off: shows the text as it is.
    bool auto_translate() const { return translate_; }
    void set_auto_translate(bool on);
    // What is shown (the translation when translating).
    const std::string& displayed_text() const;

    HAlign horizontal_alignment() const { return h_align_; }
    void set_horizontal_alignment(HAlign a) { h_align_ = a; }
    VAlign vertical_alignment() const { return v_align_; }
    void set_vertical_alignment(VAlign a) { v_align_ = a; }
    // Wraps at the label's width; the minimum width is then only the custom one.
    bool autowrap() const { return autowrap_; }
    void set_autowrap(bool on);
    // Characters drawn (-1 all). The size stays that of the whole text.
    int visible_characters() const { return visible_chars_; }
    void set_visible_characters(int n) { visible_chars_ = n < 0 ? -1 : n; }

    // Shortcuts for the common overrides.
    void set_font_size(int px) { add_theme_font_size_override("font_size", px); }
    int font_size() const { return get_theme_font_size("font_size"); }
    void set_font_color(Color c) { add_theme_color_override("font_color", c); }
    Color font_color() const { return get_theme_color("font_color"); }
    void set_outline(int px, Color c) { add_theme_constant_override("outline_size", px); add_theme_color_override("font_outline_color", c); }
    void set_bold(bool b) { bold_ = b; queue_layout(); }
    void set_shadow(bool s) { shadow_ = s; }
    // Draws with the font of this locale ("ja_JP", ...) whatever the current one; empty: the current one.
    void set_font_locale(const std::string& l) { font_locale_ = l; queue_layout(); }

    TextStyle text_style() const;
    Vec2 _get_minimum_size() const override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;
    void _locale_changed() override;

protected:
    void _resized() override;

private:
    std::string text_;
    bool translate_ = true;
    HAlign h_align_ = HAlign::LEFT;
    VAlign v_align_ = VAlign::TOP;
    bool autowrap_ = false;
    int visible_chars_ = -1;
    bool bold_ = false;
    bool shadow_ = false;
    std::string font_locale_;
    mutable std::string shown_;
    mutable uint64_t shown_gen_ = 0;
    mutable std::string shown_src_;
    mutable bool shown_translated_ = false;
};

class RichTextLabel : public Control {
    GF_CLASS(RichTextLabel, Control)
public:
    RichTextLabel();
    static void bind(Binder<RichTextLabel>& b);

    const std::string& text() const { return text_; }
    void set_text(const std::string& t);
    // The text without its tags.
    std::string parsed_text() const;
    bool bbcode_enabled() const { return bbcode_; }
    void set_bbcode_enabled(bool on) { bbcode_ = on; queue_layout(); }
    // Grows to the height of its wrapped content.
    bool fit_content() const { return fit_content_; }
    void set_fit_content(bool on) { fit_content_ = on; queue_layout(); }
    HAlign horizontal_alignment() const { return h_align_; }
    void set_horizontal_alignment(HAlign a) { h_align_ = a; }
    void set_vertical_alignment(VAlign a) { v_align_ = a; }
    int visible_characters() const { return visible_chars_; }
    void set_visible_characters(int n) { visible_chars_ = n < 0 ? -1 : n; }
    void set_font_size(int px) { add_theme_font_size_override("normal_font_size", px); }
    void set_default_color(Color c) { add_theme_color_override("default_color", c); }

    // Height of the content wrapped at `width`.
    double content_height(double width) const;
    Vec2 _get_minimum_size() const override;
    void draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) override;

    struct Run {
        std::string text;
        Color color;
        bool colored = false;
        bool bold = false;
    };
    // The text cut into runs of one look.
    std::vector<Run> runs() const;

protected:
    void _resized() override;

private:
    struct Piece {
        std::string text;
        Rect2 box;
        size_t run = 0;
    };
    TextStyle base_style() const;
    // Lays the runs out at `width` (0: no wrapping); returns the pieces and the content size.
    std::vector<Piece> arrange(double width, Vec2& content) const;

    std::string text_;
    bool bbcode_ = true;
    bool fit_content_ = false;
    HAlign h_align_ = HAlign::LEFT;
    VAlign v_align_ = VAlign::TOP;
    int visible_chars_ = -1;
};

}  // namespace gf
