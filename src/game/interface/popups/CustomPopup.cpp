/*
 * Runs a message window with a confirm and an optional cancel button. The public calls clear the
 * old text, put new lines above the button row and then open the window, through the screen host
 * when there is one. Pressing a button emits a signal that the popup itself answers by hiding; a
 * click beside the buttons or a loss of focus to another control hides it too. Lines that contain
 * money, times or counts are built here from kept values, so that a change of language can build
 * them again.
 */
#include "interface/popups/CustomPopup.h"

#include "interface/common/ScreenHost.h"
#include "interface/common/ControlBuilder.h"
#include "interface/common/GameSkin.h"
#include "interface/common/MoneySentence.h"
#include "state/Helpers.h"
#include "state/Seam.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

namespace game {
namespace {
constexpr int kLineFont = 34;
constexpr double kPanelMinWidth = 900;
const gf::Color kDim{0.01f, 0.05f, 0.12f, 0.55f};

// Tells the text in the list from the button row, which is a child of the same list.
bool is_text_line(const gf::Node* n) {
    return dynamic_cast<const gf::Label*>(n) || dynamic_cast<const gf::RichTextLabel*>(n);
}

gf::Button* add_button(gf::Node& row, const std::string& name, const std::string& text, const char* variation) {
    auto* b = row.make_child<gf::Button>(name);
    b->set_text(text);
    // A null variation leaves the button with its default theme look.
    if (variation) b->set_theme_type_variation(variation);
    b->set_custom_minimum_size({260, 76});
    b->set_font_size(32);
    b->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    b->add_to_group("Buttons");
    return b;
}
}  // namespace

CustomPopup::CustomPopup() {
    set_name("Custom_Popup");
    set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    set_mouse_filter(gf::MouseFilter::STOP);

    auto* center = build<gf::CenterContainer>(*this, "Center").fill_parent().click_through().get();
    // A light card, opaque so nothing behind shows through; a message has no title band.
    auto* panel = center->make_child<gf::PanelContainer>("Panel");
    panel->set_theme_type_variation("PanelLight");
    panel->set_mouse_filter(gf::MouseFilter::PASS);  // a press on the panel reaches the popup
    // The width has a floor and the height follows the text. With 48 on each side, a panel of 900
    // leaves 804 for the lines.
    panel->set_custom_minimum_size({kPanelMinWidth, 0});
    panel_ = panel;
    panel->resized.connect(this, &CustomPopup::_on_panel_resized);
    auto* margin = panel->make_child<gf::MarginContainer>("Margin");
    // Ignoring the mouse here lets a press on the margin reach the panel, which passes it on to
    // the popup.
    margin->set_mouse_filter(gf::MouseFilter::IGNORE);
    for (const char* side : {"margin_left", "margin_right"}) margin->add_theme_constant_override(side, 48);
    margin->add_theme_constant_override("margin_top", 28);
    margin->add_theme_constant_override("margin_bottom", 12);
    list_ = build<gf::VBoxContainer>(*margin, "List").separation(16).click_through();

    buttons_ = build<gf::HBoxContainer>(*list_, "Buttons").separation(28).click_through();
    buttons_->set_alignment(gf::BoxContainer::Alignment::CENTER);
    // Taller than the buttons on purpose: a button 76 high, centred in 112, keeps 18 free above
    // and below.
    buttons_->set_custom_minimum_size({0, 112});
    spacer_ = build<gf::Control>(*buttons_, "Spacer").click_through();
    confirm_ = add_button(*buttons_, "Confirm_Button", "Confirm", "GreenButton");
    cancel_ = add_button(*buttons_, "Cancel_Button", "Cancel", "RedButton");
    build_animation();
    confirm_->pressed.connect(this, &CustomPopup::_on_confirm_pressed);
    cancel_->pressed.connect(this, &CustomPopup::_on_cancel_pressed);
    // The popup hears its own buttons and hides on either.
    confirm.connect(this, &CustomPopup::hide_popup);
    cancel.connect(this, &CustomPopup::hide_popup);
    apply_visibility();
}

CustomPopup::~CustomPopup() = default;

// Scripts get flat arguments: the script_ methods wrap the calls that take a list of lines or a
// WelcomeBack.
void CustomPopup::bind(gf::Binder<CustomPopup>& b) {
    b.field("offline_income", &CustomPopup::offline_income);
    b.method("popup_oneline", &CustomPopup::script_popup_oneline);
    b.method("popup_line", &CustomPopup::script_popup_line);
    b.method("_add_line", &CustomPopup::_add_line);
    b.method("clear_text", &CustomPopup::clear_text);
    b.method("translate_passive_income", &CustomPopup::translate_passive_income);
    b.method("show_offline_income", &CustomPopup::show_offline_income);
    b.method("show_welcome_back", &CustomPopup::script_welcome_back);
    b.method("hide_popup", &CustomPopup::hide_popup);
    b.getter("open", [](const CustomPopup& p) { return p.is_screen_open(); });
    b.getter("first_line", [](const CustomPopup& p) {
        // An empty popup reports an empty string, since front() needs at least one line.
        auto lines = p.shown_lines();
        return lines.empty() ? std::string() : lines.front();
    });
    b.getter("lines", [](const CustomPopup& p) { return p.shown_lines(); });
    b.getter("line_count", [](const CustomPopup& p) { return int(p.text_lines().size()); });
    b.getter("cancel_shown", [](const CustomPopup& p) { return p.cancel_->visible(); });
}

// The parameter hides the method of the same name, hence the call through this. An empty list of
// lines opens the window with its buttons alone.
void CustomPopup::popup(bool only_confirm, const std::vector<std::string>& textlines) {
    clear_text();
    for (const std::string& t : textlines) _add_line(t);
    if (only_confirm) this->only_confirm(ONLY_CONFIRM_TEXT);
    show_popup();
}

void CustomPopup::popup_oneline(bool only_confirm, const std::string& text) {
    clear_text();
    // A single rich text area of fixed size instead of labels. The income translation looks for a
    // Label and so leaves this text alone.
    auto* area = list_->make_child<gf::RichTextLabel>("Text");
    area->set_text(text);
    area->set_custom_minimum_size({ONELINE_WIDTH, ONELINE_HEIGHT});
    area->set_font_size(kLineFont);
    area->set_default_color(GameSkin::palette().text_outline);
    area->add_theme_constant_override("outline_size", 0);
    area->set_horizontal_alignment(gf::HAlign::CENTER);
    area->set_vertical_alignment(gf::VAlign::CENTER);
    area->set_mouse_filter(gf::MouseFilter::IGNORE);
    move_buttons_last();
    if (only_confirm) this->only_confirm(ONLY_CONFIRM_TEXT);
    show_popup();
}

void CustomPopup::_add_line(const std::string& text) {
    gf::Label* line =
        build<gf::Label>(*list_, "Line").font(kLineFont).click_through();
    line->set_font_color(GameSkin::palette().text_outline);  // dark on the light window, no outline
    line->set_outline(0, GameSkin::palette().text_outline);
    line->set_text(text);
    line->set_horizontal_alignment(gf::HAlign::CENTER);
    line->set_autowrap(true);
    // An empty string serves as a spacer with a minimum height of 8; other lines take their height
    // from the text.
    line->set_custom_minimum_size({0, text.empty() ? 8.0 : 0.0});
    // The new line was appended after the button row, so the row has to move back to the end.
    move_buttons_last();
}

void CustomPopup::only_confirm(const std::string& text) {
    cancel_->hide();
    confirm_->set_text(text);
    spacer_->set_stretch_ratio(2);
}

void CustomPopup::clear_text() {
    // Forgetting the income state here keeps a later language change from writing an old sentence
    // over the next message.
    showing_income_ = false;
    welcome_keys_.clear();
    for (gf::Control* line : text_lines()) {
        line->hide();  // out of the layout at once; gone at the end of the frame
        line->queue_free();
    }
}

// Returns the lines in list order. Those that clear_text has hidden or queued stay children for a
// while but are left out, so old and new text never mix. The result is a separate list, which
// callers can walk while they hide or queue its entries.
std::vector<gf::Control*> CustomPopup::text_lines() const {
    std::vector<gf::Control*> out;
    for (const auto& c : list_->children())
        if (is_text_line(c.get()) && !c->is_being_removed())
            if (auto* ctl = dynamic_cast<gf::Control*>(c.get()); ctl && ctl->visible()) out.push_back(ctl);
    return out;
}

std::vector<std::string> CustomPopup::shown_lines() const {
    std::vector<std::string> out;
    for (gf::Control* c : text_lines()) {
        // A label reports the text it displays, a rich text area the text it was given.
        if (auto* l = dynamic_cast<gf::Label*>(c)) out.push_back(l->displayed_text());
        else if (auto* r = dynamic_cast<gf::RichTextLabel*>(c)) out.push_back(r->text());
    }
    return out;
}

void CustomPopup::translate_passive_income() {
    auto lines = text_lines();
    if (lines.empty()) return;
    auto* first = dynamic_cast<gf::Label*>(lines.front());
    if (!first) return;
    // With automatic translation left on, the finished sentence would itself be treated as a key.
    first->set_auto_translate(false);  // the sentence is built here, money and all
    first->set_text(money_sentence(INCOME_KEY, offline_income));
}

void CustomPopup::show_offline_income(Money interest, bool full_week) {
    gf::log_line(gf::tr(INCOME_KEY) + " " + gf::TranslationServer::get().locale());
    offline_income = interest;
    // The second line is either the full week notice or an empty spacer. The first goes in as a
    // bare key and is replaced by the full sentence just below.
    popup(true, {INCOME_KEY, full_week ? FULL_WEEK_LINE : ""});
    translate_passive_income();
    // Must follow popup, whose clear_text resets the flag.
    showing_income_ = true;
}

namespace {
// The translation of `key` with its placeholder replaced by `value`; a translation without
// the placeholder gets the value after it.
std::string filled(const char* key, const std::string& placeholder, const std::string& value) {
    std::string text = gf::tr(key);
    // For example, "{n} fish grew" with the value "3" finds the placeholder at 0, replaces its
    // three characters and gives "3 fish grew". Only the first occurrence is replaced.
    const size_t at = text.find(placeholder);
    if (at == std::string::npos) return text + " " + value;
    return text.replace(at, placeholder.size(), value);
}
}  // namespace

void CustomPopup::show_welcome_back(const WelcomeBack& back) {
    std::vector<std::string> keys;
    // Each part appears only when it has something to tell. The full week line depends on there
    // being income, and an absence of 0 seconds still gets its line while a negative one does not.
    // Earnings of 500, 7200 seconds away and no grown fish give two lines: income, then time away.
    if (back.earned > 0) {
        keys.push_back(INCOME_KEY);
        if (back.full_week) keys.push_back(FULL_WEEK_LINE);
    }
    if (back.seconds_away >= 0) keys.push_back(TIME_AWAY_KEY);
    if (back.fish_grown > 0) keys.push_back(GROWN_KEY);
    offline_income = back.earned;
    popup(true, keys);
    // Stored only after popup, because its clear_text empties welcome_keys_. Set earlier, the keys
    // would be gone and the lines would stay bare keys.
    welcome_ = back;
    welcome_keys_ = std::move(keys);
    translate_welcome_back();
    gf::log_line("Welcome back: " + [this] {
        std::string all;
        for (const std::string& l : shown_lines()) all += (all.empty() ? "" : " / ") + l;
        return all;
    }() + " " + gf::TranslationServer::get().locale());
}

void CustomPopup::translate_welcome_back() {
    const std::vector<gf::Control*> lines = text_lines();
    // Line i belongs to key i, so the keys must keep the order in which popup added the lines. The
    // loop stops at the shorter of the two lists.
    for (size_t i = 0; i < lines.size() && i < welcome_keys_.size(); ++i) {
        auto* line = dynamic_cast<gf::Label*>(lines[i]);
        const std::string& key = welcome_keys_[i];
        if (!line) continue;
        line->set_auto_translate(false);  // built here, with its number
        if (key == FULL_WEEK_LINE) line->set_text(gf::tr(FULL_WEEK_LINE));
        else if (key == INCOME_KEY) line->set_text(money_sentence(INCOME_KEY, welcome_.earned));
        else if (key == TIME_AWAY_KEY)
            line->set_text(filled(TIME_AWAY_KEY, "{time}",
                                  Helpers::convert_time_days_to_string(double(welcome_.seconds_away) / 86400.0)));
        else if (key == GROWN_KEY) line->set_text(filled(GROWN_KEY, "{n}", std::to_string(welcome_.fish_grown)));
    }
}

void CustomPopup::_on_language_changed() {
    // Only while the lines are the offline income's: a later notice keeps its own first line.
    if (!welcome_keys_.empty()) translate_welcome_back();
    else if (showing_income_) translate_passive_income();
}

void CustomPopup::show_popup() {
    ScreenHost* host = Seam<ScreenHost>::get();
    // Opening through the host needs the popup in the tree. Otherwise it opens itself directly,
    // without the host.
    if (host && is_inside_tree()) host->screens().open_popup(this);
    else open_screen();
}

void CustomPopup::hide_popup() {
    if (!open_) return;
    // Cleared before the host is told, so that a nested call, for example through close_screen,
    // returns at the check above instead of closing twice.
    open_ = false;
    apply_visibility();
    if (ScreenHost* host = Seam<ScreenHost>::get()) host->screens().close_popup(this);
}

// Plays the opening animation on each call, even if the popup was open already.
void CustomPopup::open_screen() {
    open_ = true;
    apply_visibility();
    anim_->play("Open");
}

void CustomPopup::build_animation() {
    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    gf::Animation in;
    in.length = 0.22;
    // The panel grows from 92 percent to full size; the BACK curve carries it slightly past 1
    // before it settles.
    in.track("Center/Panel", "scale", {{0.0, gf::json::array({0.92, 0.92})}, {0.22, gf::json::array({1.0, 1.0})}},
             gf::Trans::BACK, gf::Ease::OUT);
    anim_->add_animation("Open", std::move(in));
}

// Scaling works around the pivot, so it has to follow the size to stay in the middle: a panel of
// 900 by 300 gets (450, 150). New text can change the height, hence the signal.
void CustomPopup::_on_panel_resized() { panel_->set_pivot_offset(panel_->size() * 0.5); }

void CustomPopup::close_screen() { hide_popup(); }

void CustomPopup::set_screen_shown(bool shown) {
    // Kept apart from open_: a popup hidden this way still counts as open and comes back without
    // replaying its animation.
    shown_ = shown;
    apply_visibility();
}

gf::ModalOptions CustomPopup::modal_options() const {
    gf::ModalOptions o;
    o.dim = true;
    o.dim_color = kDim;
    return o;
}

// The one place that sets visibility from the two flags. Code that changes either flag must call
// it afterwards.
void CustomPopup::apply_visibility() { set_visible(open_ && shown_); }

// The index counts all children, including old lines still waiting to be freed.
void CustomPopup::move_buttons_last() { list_->move_child(buttons_, int(list_->children().size()) - 1); }

void CustomPopup::_gui_input(gf::InputEvent& ev) {
    // Any mouse button on the popup outside its buttons hides it, press or release; the wheel does not.
    if (ev.is_mouse_button() && !gf::is_wheel(ev.button)) hide_popup();
}

void CustomPopup::_enter_tree() {
    gf::Control::_enter_tree();
    if (gf::Gui* gui = gf::Gui::of(tree())) gui->focus_changed.connect(this, &CustomPopup::_on_focus_changed);
}

void CustomPopup::_exit_tree() {
    // Pairs with the connection in _enter_tree, so leaving and entering again does not leave two
    // connections. It runs before the base class handles the exit, while the tree is still at
    // hand.
    if (gf::Gui* gui = gf::Gui::of(tree())) gui->focus_changed.disconnect(this, &CustomPopup::_on_focus_changed);
    gf::Control::_exit_tree();
}

void CustomPopup::_on_focus_changed(gf::Control* now) {
    // The keyboard focus went to something outside (another window took it): the popup steps aside.
    if (open_ && visible() && now && now != this && !is_ancestor_of(now)) hide_popup();
}

void CustomPopup::_locale_changed() {
    // The base class handles the change first; the sentences built here are then written in the
    // new language.
    gf::Control::_locale_changed();
    _on_language_changed();
}
void CustomPopup::script_popup_line(bool only, std::string text) { popup(only, {text}); }
void CustomPopup::script_popup_oneline(bool only, std::string text) { popup_oneline(only, text); }
void CustomPopup::script_welcome_back(Money earned, bool full_week, int64_t seconds_away, int fish_grown) {
    show_welcome_back({earned, full_week, seconds_away, fish_grown});
}

// Emits only. Hiding follows from the connection made in the constructor, so emitting the signal
// from elsewhere closes the popup as well.
void CustomPopup::_on_confirm_pressed() { confirm.emit(); }
void CustomPopup::_on_cancel_pressed() { cancel.emit(); }

}  // namespace game
