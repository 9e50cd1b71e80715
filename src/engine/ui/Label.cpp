/*
 * Two text controls: one shows a string in a single style, translated on demand and wrapped if
 * asked; the other turns simple markup into coloured and bold runs. In both, a new text is cleaned
 * and queues a layout, and a resize asks for a new minimum size where the height follows from the
 * width. The rich one passes runs() through arrange(), whose pieces serve both for measuring and
 * for drawing marked-up text. Its runs and pieces are not cached, so each measuring or drawing
 * parses the text again.
 */
#include "engine/ui/Label.h"

#include "engine/core/Binder.h"
#include "engine/text/Text.h"
#include "engine/ui/Translate.h"
#include "engine/text/Utf8.h"

namespace gf {

// ---------------------------------------------------------------- Label

Label::Label() { set_mouse_filter(MouseFilter::IGNORE); }
Label::Label(const std::string& text) : Label() { set_text(text); }

void Label::bind(Binder<Label>& b) {
    b.prop("text", &Label::text, [](Label& l, const std::string& t) { l.set_text(t); });
    b.prop("auto_translate", &Label::auto_translate, &Label::set_auto_translate);
    b.getter("displayed_text", [](const Label& l) { return l.displayed_text(); });
    b.prop("visible_characters", &Label::visible_characters, &Label::set_visible_characters);
    b.prop("autowrap", &Label::autowrap, &Label::set_autowrap);
    // Numbers from outside are clamped before the cast, so 7 becomes 2 and -1 becomes 0.
    b.prop("horizontal_alignment", [](const Label& l) { return int(l.horizontal_alignment()); },
           [](Label& l, int a) { l.set_horizontal_alignment(HAlign(std::clamp(a, 0, 2))); });
    b.prop("vertical_alignment", [](const Label& l) { return int(l.vertical_alignment()); },
           [](Label& l, int a) { l.set_vertical_alignment(VAlign(std::clamp(a, 0, 2))); });
    b.prop("font_size", &Label::font_size, &Label::set_font_size);
    b.prop("font_color", &Label::font_color, &Label::set_font_color);
}

void Label::set_text(const std::string& t) {
    std::string clean = utf8::sanitize(t);
    // Compared after cleaning, because text_ holds the cleaned form; setting the same text again
    // then costs no layout.
    if (clean == text_) return;
    text_ = std::move(clean);
    shown_gen_ = 0;
    queue_layout();
}

void Label::set_auto_translate(bool on) {
    if (on == translate_) return;
    translate_ = on;
    shown_gen_ = 0;
    queue_layout();
}

const std::string& Label::displayed_text() const {
    const uint64_t gen = locale_generation();
    // The cached string holds for one locale generation, one source text and one auto_translate
    // setting; a change in any of them redoes it. Callers get a reference into this cache, so its
    // content may change at a later call.
    if (shown_gen_ != gen || shown_src_ != text_ || shown_translated_ != translate_) {
        // The translation is cleaned too, since set_text() cleaned the source text and not what
        // the lookup returns.
        shown_ = translate_ ? utf8::sanitize(ui_translate(text_)) : text_;
        shown_gen_ = gen;
        shown_src_ = text_;
        shown_translated_ = translate_;
    }
    return shown_;
}

void Label::_locale_changed() {
    Control::_locale_changed();
    // The translation is looked up again when next shown; its size may differ.
    if (translate_) queue_layout();
}

void Label::set_autowrap(bool on) {
    autowrap_ = on;
    queue_layout();
}

TextStyle Label::text_style() const {
    TextStyle s;
    s.size = font_size();
    s.color = font_color();
    s.outline = int(get_theme_constant("outline_size", 0));
    s.outline_color = get_theme_color("font_outline_color", s.outline_color);
    s.bold = bold_;
    s.shadow = shadow_;
    s.locale = font_locale_;
    return s;
}

Vec2 Label::_get_minimum_size() const {
    const std::string& t = displayed_text();
    TextStyle st = text_style();
    // An empty label still claims the height of one line, so its row does not collapse while there
    // is no text.
    if (t.empty()) return {0, text_line_height(st)};
    if (autowrap_) {
        // Wrapped height needs a width: the current one, else the custom minimum. With neither,
        // the text is measured as if unwrapped.
        double w = size().x > 0 ? size().x : custom_minimum_size().x;
        if (w <= 0) return measure_text(t, st);
        // Asks for no width of its own; claiming the measured one could keep the label from being
        // narrowed again.
        return {0, measure_text(t, st, w).y};
    }
    return measure_text(t, st);
}

void Label::_resized() {
    // A narrower label may need more lines and so a greater minimum height. Without wrapping the
    // size has no influence on the minimum.
    if (autowrap_) update_minimum_size();
}

void Label::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    const std::string& t = displayed_text();
    if (t.empty() || visible_chars_ == 0) return;
    TextStyle st = text_style();
    st.color = st.color * modulate;
    st.outline_color = st.outline_color * modulate;
    rc.draw_text(t, Rect2({0, 0}, size()), xf, st, h_align_, v_align_, autowrap_, visible_chars_);
}

// ---------------------------------------------------------------- RichTextLabel

RichTextLabel::RichTextLabel() {
    set_mouse_filter(MouseFilter::PASS);
}

void RichTextLabel::bind(Binder<RichTextLabel>& b) {
    b.prop("text", &RichTextLabel::text, [](RichTextLabel& l, const std::string& t) { l.set_text(t); });
    b.getter("parsed_text", &RichTextLabel::parsed_text);
    b.prop("fit_content", &RichTextLabel::fit_content, &RichTextLabel::set_fit_content);
    b.prop("bbcode_enabled", &RichTextLabel::bbcode_enabled, &RichTextLabel::set_bbcode_enabled);
    b.prop("visible_characters", &RichTextLabel::visible_characters, &RichTextLabel::set_visible_characters);
    b.prop("horizontal_alignment", [](const RichTextLabel& l) { return int(l.horizontal_alignment()); },
           [](RichTextLabel& l, int a) { l.set_horizontal_alignment(HAlign(std::clamp(a, 0, 2))); });
}

void RichTextLabel::set_text(const std::string& t) {
    std::string clean = utf8::sanitize(t);
    if (clean == text_) return;
    text_ = std::move(clean);
    queue_layout();
}

// Splits the text at known tags. Bold is a nesting count and colours are a stack, so
// "[b]a[color=X]b[/color][/b]c" gives a bold, b bold in colour X, and c plain. Each tag flushes
// first, so that the text before it keeps the old style.
std::vector<RichTextLabel::Run> RichTextLabel::runs() const {
    std::vector<Run> out;
    if (!bbcode_) {
        out.push_back({text_, {}, false, false});
        return out;
    }
    std::vector<Color> colors;
    int bold = 0;
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        Run r;
        r.text = std::move(cur);
        r.colored = !colors.empty();
        if (r.colored) r.color = colors.back();
        r.bold = bold > 0;
        out.push_back(std::move(r));
        // A moved-from string has unspecified content, so it is cleared before it collects the
        // next run.
        cur.clear();
    };
    size_t i = 0;
    while (i < text_.size()) {
        if (text_[i] == '[') {
            // A bracket that is never closed, or that holds an unknown tag, stays as text: "[x] 1"
            // comes out unchanged, because the scan moves on by one character.
            size_t close = text_.find(']', i);
            if (close != std::string::npos) {
                std::string tag = text_.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") { flush(); ++bold; }
                else if (tag == "/b") { flush(); bold = std::max(0, bold - 1); }
                else if (tag.rfind("color=", 0) == 0) { flush(); colors.push_back(Color::from_hex(tag.substr(6))); }
                else if (tag == "/color") { flush(); if (!colors.empty()) colors.pop_back(); }
                else known = false;
                if (known) { i = close + 1; continue; }
            }
        }
        cur += text_[i++];
    }
    flush();
    return out;
}

std::string RichTextLabel::parsed_text() const {
    std::string s;
    for (auto& r : runs()) s += r.text;
    return s;
}

TextStyle RichTextLabel::base_style() const {
    TextStyle s;
    s.size = get_theme_font_size("normal_font_size");
    s.color = get_theme_color("default_color");
    s.outline = int(get_theme_constant("outline_size", 0));
    s.outline_color = get_theme_color("font_outline_color", s.outline_color);
    return s;
}

// Sets the runs in lines of equal height and gives each word a box; `content` receives the widest
// line and the total height. A width of 0 or less turns off wrapping and alignment.
std::vector<RichTextLabel::Piece> RichTextLabel::arrange(double width, Vec2& content) const {
    std::vector<Piece> pieces;
    auto rs = runs();
    TextStyle base = base_style();
    const double line_h = text_line_height(base);
    auto style_of = [&](const Run& r) { TextStyle s = base; s.bold = r.bold; return s; };
    // A blank is measured as the difference it makes between two letters: widths of 26 and 18 give
    // 8. The minimum of 1 keeps x moving forward.
    const double space_w = std::max(1.0, measure_text("a a", base).x - measure_text("aa", base).x);
    double x = 0, y = 0, widest = 0;
    size_t line_start = 0;
    auto end_line = [&] {
        // Align the finished line.
        double used = x;
        widest = std::max(widest, used);
        double shift = 0;
        // Alignment has to wait for the end of the line, when its used width is known: with width
        // 100 and 61 used, the shift is floor(19.5) = 19.
        if (width > 0 && h_align_ == HAlign::CENTER) shift = std::floor((width - used) * 0.5);
        else if (width > 0 && h_align_ == HAlign::RIGHT) shift = width - used;
        for (size_t k = line_start; k < pieces.size(); ++k) pieces[k].box.pos.x += shift;
        line_start = pieces.size();
        x = 0;
        y += line_h;
    };
    auto place = [&](const std::string& word, size_t run, const TextStyle& st) {
        Vec2 m = measure_text(word, st);
        // With width 100, x at 70 and a word 50 wide, 120 is too much, so the word starts the next
        // line. The x > 0 test avoids an empty line before a word that is too wide for any line.
        if (width > 0 && x > 0 && x + m.x > width) end_line();
        if (width > 0 && m.x > width) {
            // A word wider than the line (or text without blanks): break between characters.
            std::string part;
            size_t i = 0;
            while (i < word.size()) {
                // Steps by whole characters, so a UTF-8 sequence is not cut in two.
                size_t j = utf8::next(word, i);
                std::string trial = part + word.substr(i, j - i);
                // A part takes at least one character before it can be broken off, so the loop
                // advances even when the width is less than one character.
                if (!part.empty() && x + measure_text(trial, st).x > width) {
                    Vec2 pm = measure_text(part, st);
                    pieces.push_back({part, Rect2(x, y, pm.x, line_h), run});
                    x += pm.x;
                    end_line();
                    part = word.substr(i, j - i);
                } else {
                    part = std::move(trial);
                }
                i = j;
            }
            if (!part.empty()) {
                Vec2 pm = measure_text(part, st);
                pieces.push_back({part, Rect2(x, y, pm.x, line_h), run});
                x += pm.x;
            }
            return;
        }
        pieces.push_back({word, Rect2(x, y, m.x, line_h), run});
        x += m.x;
    };
    for (size_t ri = 0; ri < rs.size(); ++ri) {
        const Run& r = rs[ri];
        TextStyle st = style_of(r);
        size_t i = 0;
        while (i < r.text.size()) {
            char c = r.text[i];
            if (c == '\n') { end_line(); ++i; continue; }
            if (c == ' ') {
                // Blanks at the start of a line take no room.
                if (x > 0) x += space_w;
                ++i;
                continue;
            }
            // A run's end also ends a word, so "a[b]b[/b]" makes two pieces without a gap, and a
            // line may break between them.
            size_t j = i;
            while (j < r.text.size() && r.text[j] != ' ' && r.text[j] != '\n') ++j;
            place(r.text.substr(i, j - i), ri, st);
            i = j;
        }
    }
    // Closes a last line that has content: "a\n" therefore has the height of one line, and empty
    // text has none.
    if (x > 0 || pieces.size() > line_start) end_line();
    content = {widest, y};
    return pieces;
}

double RichTextLabel::content_height(double width) const {
    Vec2 content;
    arrange(width, content);
    return content.y;
}

Vec2 RichTextLabel::_get_minimum_size() const {
    if (!fit_content_) return {};
    double w = size().x > 0 ? size().x : custom_minimum_size().x;
    Vec2 content;
    arrange(w, content);
    // Once a width is known just the height is demanded; otherwise the unwrapped text sets both.
    return {w > 0 ? 0 : content.x, content.y};
}

void RichTextLabel::_resized() {
    if (fit_content_) update_minimum_size();
}

void RichTextLabel::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    if (text_.empty() || visible_chars_ == 0) return;
    TextStyle base = base_style();
    base.color = base.color * modulate;
    base.outline_color = base.outline_color * modulate;
    auto rs = runs();
    // A single unstyled run goes straight to the renderer, which wraps and aligns it, with no need
    // for arrange().
    bool plain = rs.size() == 1 && !rs[0].colored && !rs[0].bold;
    if (plain) {
        rc.draw_text(rs[0].text, Rect2({0, 0}, size()), xf, base, h_align_, v_align_, true, visible_chars_);
        return;
    }
    Vec2 content;
    auto pieces = arrange(size().x, content);
    double dy = 0;
    if (v_align_ == VAlign::CENTER) dy = std::floor((size().y - content.y) * 0.5);
    else if (v_align_ == VAlign::BOTTOM) dy = size().y - content.y;
    // The pieces share one budget of characters: with 5 visible and pieces of 3 and 4, the first
    // shows 3 and the second 2; `left` is then -2 and the loop ends. A negative visible_chars_
    // means no limit.
    long left = visible_chars_;
    for (const Piece& p : pieces) {
        if (visible_chars_ >= 0 && left <= 0) break;
        TextStyle st = base;
        const Run& r = rs[p.run];
        // The run's colour replaces the base colour, which was modulated above, so it needs its
        // own modulation.
        if (r.colored) st.color = r.color * modulate;
        st.bold = r.bold;
        int n = int(utf8::length(p.text));
        int vis = visible_chars_ < 0 ? -1 : int(std::min<long>(left, n));
        Rect2 box = p.box;
        box.pos.y += dy;
        box.size.x += 2;  // measured width is exact; leave the renderer a pixel of room
        rc.draw_text(p.text, box, xf, st, HAlign::LEFT, VAlign::TOP, false, vis);
        if (visible_chars_ >= 0) left -= n;
    }
}

}  // namespace gf
