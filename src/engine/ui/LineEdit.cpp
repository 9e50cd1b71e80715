/*
 * Keeps one line of editable UTF-8 text and turns mouse, key, text and input-method events into
 * edits, caret moves and drawing. _gui_input routes events to the editing helpers; those that
 * alter text_ in response to input end in changed(), which restarts the caret blink, requests
 * layout and emits text_changed. Caret and selection are byte offsets into text_ that must sit on
 * character boundaries, while the public columns count characters. An unfinished composition stays
 * in preedit_, outside text_, until its final text arrives as a TEXT event. line_layout() works
 * out where everything stands for both draw_control and text_input_box, and draw_control stores
 * the resulting scroll for later mouse hits.
 */
#include "engine/ui/LineEdit.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_keycode.h>

#include <cmath>

#include "engine/core/Binder.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Text.h"
#include "engine/ui/Keys.h"
#include "engine/ui/Translate.h"
#include "engine/text/Utf8.h"

namespace gf {

// The key switch in _gui_input compares against the keys:: constants, so the build stops here if
// one of them differs from SDL's value.
static_assert(keys::BACKSPACE == SDLK_BACKSPACE && keys::DELETE == SDLK_DELETE && keys::RETURN == SDLK_RETURN);
static_assert(keys::LEFT == SDLK_LEFT && keys::RIGHT == SDLK_RIGHT && keys::HOME == SDLK_HOME && keys::END == SDLK_END);
static_assert(keys::KP_ENTER == SDLK_KP_ENTER && keys::MOD_CTRL == KMOD_CTRL && keys::MOD_SHIFT == KMOD_SHIFT);
static_assert(keys::UP == SDLK_UP && keys::DOWN == SDLK_DOWN && keys::ESCAPE == SDLK_ESCAPE && keys::TAB == SDLK_TAB);
static_assert(keys::SPACE == SDLK_SPACE);

LineEdit::LineEdit() {
    set_focus_mode(FocusMode::ALL);
    set_mouse_filter(MouseFilter::STOP);
    // A composition belongs to the field being typed into.
    focus_exited.connect(this, &LineEdit::clear_composition);
}

void LineEdit::bind(Binder<LineEdit>& b) {
    b.prop("text", &LineEdit::text, [](LineEdit& l, const std::string& t) { l.set_text(t); });
    b.prop("placeholder_text", &LineEdit::placeholder_text, [](LineEdit& l, const std::string& t) { l.set_placeholder_text(t); });
    b.prop("max_length", &LineEdit::max_length, &LineEdit::set_max_length);
    b.prop("editable", &LineEdit::editable, &LineEdit::set_editable);
    // Scripts see the caret as a character count; the field itself stores a byte offset.
    b.prop("caret_column", &LineEdit::caret_column, &LineEdit::set_caret_column);
    // The composition is exposed through getters only, since input events drive it.
    b.getter("preedit_text", &LineEdit::preedit_text);
    b.getter("preedit_caret_column", &LineEdit::preedit_caret_column);
    b.method("select_all", &LineEdit::select_all);
    b.method("clear", &LineEdit::clear);
}

namespace {
// Text for one line: line breaks become blanks, other control characters go.
std::string one_line(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Going byte by byte is fine for UTF-8: each byte of a multi-byte character is 0x80 or above,
    // so none is taken for a control character. A "\r\n" pair becomes two blanks.
    for (char c : utf8::sanitize(s)) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r' || c == '\t') out += ' ';
        else if (u >= 0x20 && u != 0x7F) out += c;
    }
    return out;
}
}  // namespace

// Replaces the whole text from code: drops any composition, cuts to max_length_ characters and
// puts the caret at the end with nothing selected. It does not emit text_changed, so a handler of
// that signal may call it without setting the signal off again.
void LineEdit::set_text(const std::string& t) {
    clear_composition();
    std::string clean = one_line(t);
    if (max_length_ > 0) clean = utf8::prefix(clean, size_t(max_length_));
    text_ = std::move(clean);
    caret_ = sel_begin_ = sel_end_ = sel_anchor_ = text_.size();
    scroll_ = 0;
    queue_layout();
}

// Zero or a negative number means no limit. Text that is already too long is cut at a character
// boundary and the selection collapses to the caret, which is pulled back if it stood in the
// removed part. No text_changed is emitted.
void LineEdit::set_max_length(int n) {
    max_length_ = std::max(0, n);
    if (max_length_ > 0 && utf8::length(text_) > size_t(max_length_)) {
        text_ = utf8::prefix(text_, size_t(max_length_));
        caret_ = std::min(caret_, text_.size());
        sel_begin_ = sel_end_ = sel_anchor_ = caret_;
        queue_layout();
    }
}

// Converts the byte offset to characters: in "añb", where ñ takes two bytes, caret_ 3 is column 2.
int LineEdit::caret_column() const { return int(utf8::chars_before(text_, caret_)); }

void LineEdit::set_caret_column(int chars) {
    caret_ = utf8::byte_index(text_, size_t(std::max(0, chars)));
    sel_begin_ = sel_end_ = sel_anchor_ = caret_;
}

std::string LineEdit::selected_text() const { return text_.substr(sel_begin_, sel_end_ - sel_begin_); }

void LineEdit::select_all() {
    sel_begin_ = 0;
    sel_end_ = text_.size();
    // The anchor is at the start and the caret at the end, so Shift+Left afterwards shrinks the
    // selection from its right side.
    sel_anchor_ = 0;
    caret_ = text_.size();
}

// Outside a tree there is no clock, so the blink start falls back to 0.
double LineEdit::now() const { return tree() ? tree()->elapsed() : 0.0; }

void LineEdit::changed() {
    blink_start_ = now();
    queue_layout();
    // Handlers get a copy, which keeps its value even if one of them calls set_text during the
    // emit.
    std::string copy = text_;
    text_changed.emit(copy);
}

// Removes the selected bytes and leaves the caret where they began. It does not report the edit:
// callers call changed() once their whole edit is done, so replacing a selection emits one signal
// rather than two.
void LineEdit::erase_selection() {
    if (!has_selection()) return;
    text_.erase(sel_begin_, sel_end_ - sel_begin_);
    caret_ = sel_begin_;
    sel_end_ = sel_anchor_ = sel_begin_;
}

void LineEdit::insert_text_at_caret(const std::string& t) {
    std::string add = one_line(t);
    bool had_sel = has_selection();
    if (add.empty() && !had_sel) return;
    // The selection goes before the room is counted, so the characters it held are available to
    // the new text. With a limit of 10 and 8 characters left after erasing, a paste of 5 keeps its
    // first 2.
    erase_selection();
    if (max_length_ > 0) {
        size_t room = size_t(max_length_) > utf8::length(text_) ? size_t(max_length_) - utf8::length(text_) : 0;
        add = utf8::prefix(add, room);
    }
    // With a selection erased there is still a change to report, even if nothing is inserted.
    if (add.empty() && !had_sel) return;
    text_.insert(caret_, add);
    caret_ += add.size();
    sel_begin_ = sel_end_ = sel_anchor_ = caret_;
    changed();
}

int LineEdit::preedit_caret_column() const { return int(utf8::chars_before(preedit_, preedit_caret_)); }

int LineEdit::preedit_selection_length() const {
    return int(utf8::length(preedit_.substr(preedit_caret_, preedit_sel_end_ - preedit_caret_)));
}

// Takes the input method's current unfinished text, with cursor and selection given in characters,
// and stores them as byte offsets into preedit_. For "abcd" with cursor 1 and selection 2, the
// active part is bytes 1 to 3. max_length_ is not applied here; it limits the final text in
// insert_text_at_caret. An empty text ends the composition.
void LineEdit::set_composition(const std::string& text, int cursor_chars, int selection_chars) {
    std::string shown = one_line(text);
    if (shown.empty()) {
        clear_composition();
        return;
    }
    // The composition replaces the selection, as its text will when it arrives.
    if (preedit_.empty() && has_selection()) {
        // Happens only at the first update of a composition, while preedit_ is still empty. This
        // edit touches text_ itself, so it is reported even if the composition is later abandoned.
        erase_selection();
        changed();
    }
    preedit_ = std::move(shown);
    preedit_caret_ = utf8::byte_index(preedit_, size_t(std::max(0, cursor_chars)));
    preedit_sel_end_ = utf8::byte_index(preedit_, utf8::chars_before(preedit_, preedit_caret_) + size_t(std::max(0, selection_chars)));
    blink_start_ = now();
    queue_layout();
}

void LineEdit::clear_composition() {
    if (preedit_.empty()) return;
    preedit_.clear();
    preedit_caret_ = preedit_sel_end_ = 0;
    queue_layout();
}

// Moves the caret to a byte offset, clamped to the text's end. When extending, the anchor is fixed
// at the old caret as a selection starts and then stays: from caret 3, extending to 5 selects 3 to
// 5, and extending on to 1 selects 1 to 3. Without extending, the selection collapses to the new
// caret.
void LineEdit::move_caret(size_t to, bool extend) {
    to = std::min(to, text_.size());
    if (extend) {
        if (!has_selection()) sel_anchor_ = caret_;
        caret_ = to;
        sel_begin_ = std::min(sel_anchor_, caret_);
        sel_end_ = std::max(sel_anchor_, caret_);
    } else {
        caret_ = to;
        sel_begin_ = sel_end_ = sel_anchor_ = caret_;
    }
    blink_start_ = now();
}

// Measuring and drawing both start from this style, so caret, selection and click positions line
// up with the drawn characters. Drawing changes only its colour.
TextStyle LineEdit::text_style() const {
    TextStyle s;
    s.size = get_theme_font_size("font_size");
    s.color = get_theme_color("font_color");
    s.outline = 0;
    return s;
}

std::shared_ptr<StyleBox> LineEdit::current_style() const {
    // A field that is not editable keeps the read-only look even when it has focus.
    if (!editable_) return get_theme_stylebox("read_only");
    return get_theme_stylebox(has_focus() ? "focus" : "normal");
}

Vec2 LineEdit::_get_minimum_size() const {
    TextStyle st = text_style();
    Vec2 m{0, text_line_height(st)};
    double chars = get_theme_constant("minimum_character_width", 4);
    // The base width is a number of "0" widths: with a "0" 10 wide and a constant of 4, it is 40
    // before margins.
    m.x = measure_text("0", st).x * chars;
    // An expanding field also fits its content, composition included, or the translated
    // placeholder when empty. This is why edits call queue_layout().
    if (expand_) {
        const std::string shown = text_.substr(0, caret_) + preedit_ + text_.substr(caret_);
        m.x = std::max(m.x, measure_text(shown.empty() ? ui_translate(placeholder_) : shown, st).x + 8);
    }
    Vec2 margins;
    // Takes the larger margins of the two styles, so gaining or losing focus does not change the
    // minimum size.
    for (const char* n : {"normal", "focus"})
        if (auto s = get_theme_stylebox(n)) {
            Vec2 sm = s->minimum_size();
            margins = {std::max(margins.x, sm.x), std::max(margins.y, sm.y)};
        }
    return m + margins;
}

// Finds the character boundary nearest to x, measured from the start of the text. Each prefix is
// measured whole, as the caret position is in line_layout. With boundaries at 0, 10 and 20 and x =
// 14, the distances are 14, 4 and 6, so the boundary at 10 wins; the search stops at 20, the first
// one past x. Empty text gives 0.
size_t LineEdit::byte_at_x(double x) const {
    TextStyle st = text_style();
    size_t best = 0;
    double best_d = std::abs(x);
    for (size_t i = utf8::next(text_, 0); i <= text_.size() && !text_.empty(); i = utf8::next(text_, i)) {
        double w = measure_text(text_.substr(0, i), st).x;
        double d = std::abs(w - x);
        if (d < best_d) { best_d = d; best = i; }
        if (w > x) break;
        if (i == text_.size()) break;
    }
    return best;
}

void LineEdit::_gui_input(InputEvent& ev) {
    auto style = current_style();
    Rect2 content = style ? style->content_rect(Rect2({0, 0}, size())) : Rect2({0, 0}, size());
    // Mouse events come before the focus check below, because a click is what gives the field its
    // focus.
    if (ev.is_mouse_button() && ev.button == MouseButton::LEFT) {
        if (ev.pressed && editable_ && is_composing()) {
            // The caret stays with the composition until the input method is done.
            if (!has_focus()) grab_focus();
        } else if (ev.pressed && editable_) {
            if (!has_focus()) grab_focus();
            // Adding the scroll of the last draw turns a position in the box into one in the text.
            // Shift extends the selection to the click.
            move_caret(byte_at_x(ev.position.x - content.pos.x + scroll_), (ev.mods & keys::MOD_SHIFT) != 0);
            dragging_ = true;
        } else if (!ev.pressed) {
            // A release ends the drag even if the field stopped being editable meanwhile.
            dragging_ = false;
        }
        accept_event();
        return;
    }
    if (ev.is_mouse_motion()) {
        if (dragging_) move_caret(byte_at_x(ev.position.x - content.pos.x + scroll_), true);
        return;
    }
    if (!has_focus() || !editable_) return;
    if (ev.type == InputEvent::Type::TEXT) {
        // Final text replaces the composition, so the preview goes first; otherwise both would
        // show.
        clear_composition();
        insert_text_at_caret(ev.text);
        accept_event();
        return;
    }
    if (ev.is_text_editing()) {
        set_composition(ev.text, ev.edit_start, ev.edit_length);
        accept_event();
        return;
    }
    if (ev.is_key() && is_composing()) {
        // While composing, keys belong to the input method (Enter chooses, not submits).
        accept_event();
        return;
    }
    if (!ev.is_key() || !ev.pressed) {
        // Releases of keys we act on are ours too, so no hotkey sees half a keystroke.
        if (ev.is_key() && !(ev.mods & (keys::MOD_CTRL | keys::MOD_ALT | keys::MOD_GUI)) &&
            ((ev.key >= 32 && ev.key < 127) || ev.key == keys::BACKSPACE))
            accept_event();
        return;
    }
    const bool shift = ev.mods & keys::MOD_SHIFT;
    // Ctrl and the GUI key (Command on a Mac) count alike for the shortcuts below.
    const bool ctrl = ev.mods & (keys::MOD_CTRL | keys::MOD_GUI);
    switch (ev.key) {
        case keys::BACKSPACE:
            // Deletes the selection if there is one, otherwise the whole character before the
            // caret, however many bytes it has. At the start of the text nothing changes and no
            // signal goes out, but the key is still accepted after the switch.
            if (has_selection()) erase_selection();
            else if (caret_ > 0) {
                size_t p = utf8::prev(text_, caret_);
                text_.erase(p, caret_ - p);
                caret_ = sel_begin_ = sel_end_ = sel_anchor_ = p;
            } else break;
            changed();
            break;
        case keys::DELETE:
            if (has_selection()) erase_selection();
            else if (caret_ < text_.size()) text_.erase(caret_, utf8::next(text_, caret_) - caret_);
            else break;
            changed();
            break;
        case keys::LEFT:
            // With a selection, a plain arrow jumps to its edge instead of moving by one
            // character: with 2 to 5 selected, Left puts the caret at 2 and Right at 5.
            if (!shift && has_selection()) move_caret(sel_begin_, false);
            else move_caret(utf8::prev(text_, caret_), shift);
            break;
        case keys::RIGHT:
            if (!shift && has_selection()) move_caret(sel_end_, false);
            else move_caret(utf8::next(text_, caret_), shift);
            break;
        case keys::HOME: move_caret(0, shift); break;
        case keys::END: move_caret(text_.size(), shift); break;
        case keys::RETURN:
        case keys::KP_ENTER: {
            std::string copy = text_;
            // The event is taken before the handlers run, and nothing here touches the field after
            // the emit.
            accept_event();
            text_submitted.emit(copy);
            return;
        }
        default:
            if (ctrl && ev.key == 'a') select_all();
            else if (ctrl && (ev.key == 'c' || ev.key == 'x')) {
                // With nothing selected, the clipboard keeps its content, though the shortcut is
                // still accepted.
                if (has_selection()) {
                    SDL_SetClipboardText(selected_text().c_str());
                    if (ev.key == 'x') { erase_selection(); changed(); }
                }
            } else if (ctrl && ev.key == 'v') {
                // SDL hands over a string the caller must release with SDL_free, so it is copied
                // first. Pasting goes through insert_text_at_caret, which flattens line breaks and
                // applies the length limit.
                if (char* clip = SDL_GetClipboardText()) {
                    std::string s = clip;
                    SDL_free(clip);
                    insert_text_at_caret(s);
                }
            } else if (!ctrl && !(ev.mods & keys::MOD_ALT) && ev.key >= 32 && ev.key < 127) {
                // Printable keys arrive again as TEXT; take the key so hotkeys stay quiet while typing.
            } else {
                return;  // not ours (Escape, Tab, function keys...)
            }
            break;
    }
    accept_event();
}

// Computes the shown string, its scroll and its position without changing the field. The caret
// offset includes the part of the composition before the input method's cursor.
LineEdit::LineLayout LineEdit::line_layout() const {
    LineLayout lay;
    Rect2 r({0, 0}, size());
    auto style = current_style();
    lay.content = style ? style->content_rect(r) : r;
    const Rect2& content = lay.content;
    TextStyle st = text_style();
    // While composing, the composition stands at the caret and the rest of the text moves right.
    const std::string before = text_.substr(0, caret_) + preedit_.substr(0, preedit_caret_);
    lay.shown = text_.substr(0, caret_) + preedit_ + text_.substr(caret_);
    lay.placeholder = lay.shown.empty();
    if (lay.placeholder) lay.shown = ui_translate(placeholder_);
    lay.text_w = lay.shown.empty() ? 0 : measure_text(lay.shown, st).x;
    lay.caret_x = before.empty() ? 0 : measure_text(before, st).x;
    // Keep the caret in view.
    double scroll = scroll_;
    // Scrolls no more than needed, keeping 4 units free at the right. In a box 100 wide with the
    // caret at the end of text 150 wide, the scroll becomes 54 and the caret stands at 96. If the
    // text then shrinks to 120, the last rule lowers the scroll to 24, so no gap opens at the
    // right.
    if (lay.caret_x - scroll > content.size.x - 4) scroll = lay.caret_x - content.size.x + 4;
    if (lay.caret_x - scroll < 0) scroll = lay.caret_x;
    if (lay.text_w - scroll < content.size.x - 4) scroll = std::max(0.0, lay.text_w - content.size.x + 4);
    lay.scroll = scroll;
    lay.x0 = content.pos.x - scroll;
    // Alignment matters only while the text is narrower than the box; longer text is placed by the
    // scroll alone. Centring rounds down: text 61 wide in a box of 100 starts at 19.
    if (lay.text_w < content.size.x) {
        if (align_ == HAlign::CENTER) lay.x0 = content.pos.x + std::floor((content.size.x - lay.text_w) * 0.5);
        else if (align_ == HAlign::RIGHT) lay.x0 = content.pos.x + content.size.x - lay.text_w;
    }
    // The line is never taller than the content and is centred in it: a line of 24 in a content
    // height of 40 starts 8 down.
    lay.line_h = std::min(content.size.y, text_line_height(st));
    lay.line_y = content.pos.y + (content.size.y - lay.line_h) * 0.5;
    return lay;
}

// The caret's rectangle in the field's own coordinates, at least 1 wide even if the theme sets a
// thinner caret.
Rect2 LineEdit::text_input_box() const {
    LineLayout lay = line_layout();
    return {lay.x0 + lay.caret_x, lay.line_y, std::max(1.0, get_theme_constant("caret_width", 2)), lay.line_h};
}

void LineEdit::draw_composition(RenderContext& rc, const LineLayout& lay, const Transform2D& xf, const Color& modulate) {
    // The composition is underlined; the part the input method is working on gets the
    // selection colour behind it and a heavier line.
    TextStyle st = text_style();
    const std::string head = text_.substr(0, caret_);
    // Each edge is the width of the text from the line's start up to that point, so the underline
    // matches the single string that draw_control draws. A head 30 wide and a composition adding
    // 20 give a line from 30 to 50 past x0.
    const double a = head.empty() ? 0 : measure_text(head, st).x;
    const double b = measure_text(head + preedit_, st).x;
    const double y = lay.line_y + lay.line_h - 2;
    const Color line = get_theme_color("font_color") * modulate;
    if (preedit_sel_end_ > preedit_caret_) {
        const double s0 = measure_text(head + preedit_.substr(0, preedit_caret_), st).x;
        const double s1 = measure_text(head + preedit_.substr(0, preedit_sel_end_), st).x;
        rc.draw_rounded_rect(Rect2(lay.x0 + s0, lay.line_y, s1 - s0, lay.line_h), xf, 4,
                             get_theme_color("selection_color") * modulate);
        rc.draw_line({lay.x0 + s0, y}, {lay.x0 + s1, y}, xf, line, 4);
    }
    rc.draw_line({lay.x0 + a, y}, {lay.x0 + b, y}, xf, line, 2);
}

void LineEdit::draw_control(RenderContext& rc, const Transform2D& xf, const Color& modulate) {
    Rect2 r({0, 0}, size());
    auto style = current_style();
    if (style) style->draw(rc, r, xf, modulate);
    LineLayout lay = line_layout();
    // Kept between frames: the next layout starts from it and moves the text only when the caret
    // or the text's end requires it.
    scroll_ = lay.scroll;
    const Rect2& content = lay.content;
    TextStyle st = text_style();
    // The style box is drawn before clipping starts; what follows is cut to the content area, so
    // scrolled text cannot run over the margins. The matching pop at the end must be reached on
    // every path.
    rc.push_clip_rect(content, xf);
    // The highlight is drawn before the text so the characters stay on top. It is left out without
    // focus, though the selection itself is kept.
    if (has_selection() && has_focus() && !is_composing()) {
        double a = measure_text(text_.substr(0, sel_begin_), st).x, b = measure_text(text_.substr(0, sel_end_), st).x;
        rc.draw_rounded_rect(Rect2(lay.x0 + a, content.pos.y, b - a, content.size.y), xf, 4, get_theme_color("selection_color") * modulate);
    }
    if (is_composing()) draw_composition(rc, lay, xf, modulate);
    if (!lay.shown.empty()) {
        TextStyle ts = st;
        ts.color = (lay.placeholder ? get_theme_color("font_placeholder_color") : st.color) * modulate;
        rc.draw_text(lay.shown, Rect2(lay.x0, content.pos.y, lay.text_w + 4, content.size.y), xf, ts, HAlign::LEFT, VAlign::CENTER);
    }
    if (has_focus() && editable_) {
        double t = rc.time() - blink_start_;
        // The caret shows for the first 0.65 of each 1.1 period: 1.5 after the blink start leaves
        // 0.4, so it is drawn, while at 0.8 it is not. A negative time counts as 0, which shows
        // it.
        if (std::fmod(std::max(0.0, t), 1.1) < 0.65) {
            double cw = get_theme_constant("caret_width", 2);
            rc.draw_rect(Rect2(lay.x0 + lay.caret_x, lay.line_y, cw, lay.line_h), xf, get_theme_color("caret_color") * modulate);
        }
    }
    rc.pop_clip_rect();
}

}  // namespace gf
