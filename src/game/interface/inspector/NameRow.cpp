/*
 * Lays out a name between two stretching spacers and swaps it for an edit field while it is being
 * renamed. The label and the field share one panel, so text written to the label also sizes the
 * field. Submitting the field goes through release_text_edit, which cleans the text and emits
 * new_nickname_entered; the label itself gets the final name only when set_display_name is called.
 * Each resize of the panel shares out the spacers anew to keep the name centred.
 */
#include "interface/inspector/NameRow.h"

#include "interface/common/Palette.h"

#include <algorithm>
#include <cmath>

#include "interface/common/ControlBuilder.h"
#include "state/PlayerStats.h"
#include "engine/core/Binder.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineEdit.h"

namespace game {
namespace {
const gf::Color kPainted{0xfd / 255.f, 0x7c / 255.f, 0x3a / 255.f, 1};
const gf::Color kGold{0xff / 255.f, 0xd5 / 255.f, 0x41 / 255.f, 1};
}  // namespace

NameRow::NameRow(int font_size) {
    set_name("NameRow");
    set_separation(6);
    set_mouse_filter(gf::MouseFilter::IGNORE);
    left_ = build<gf::Control>(*this, "Left_Spacer").click_through();
    left_->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);

    name_panel_ = build<gf::MarginContainer>(*this, "Name_Panel").click_through();
    name_panel_->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    name_label_ = build<gf::Label>(*name_panel_, "Name_Label").font(font_size).bold().outline(6, kTextOutline).click_through();
    name_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    name_label_->set_vertical_alignment(gf::VAlign::CENTER);
    font_size_ = font_size;

    rename_ = make_child<gf::Button>("Rename_Button");
    rename_->set_icon_path("Sprites/UI/Icon_Rename.png");
    rename_->set_icon_max_size(34);
    rename_->set_custom_minimum_size({56, 56});
    rename_->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    rename_->set_focus_mode(gf::FocusMode::NONE);
    rename_->set_tooltip_text("Rename");
    rename_->add_to_group("Buttons");
    rename_->pressed.connect(this, &NameRow::begin_rename);

    right_ = build<gf::Control>(*this, "Right_Spacer").click_through();
    right_->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    name_panel_->resized.connect(this, &NameRow::_on_name_panel_resized);
    set_process(true);
}

void NameRow::bind(gf::Binder<NameRow>& b) {
    b.field("rainbow", &NameRow::rainbow);
    b.field("timer", &NameRow::timer);
    b.method("release_text_edit", &NameRow::release_text_edit);
    b.method("begin_rename", &NameRow::begin_rename);
    b.getter("line_edit_has_focus", &NameRow::line_edit_has_focus);
    b.getter("editing", &NameRow::editing);
}

// A nickname wins over everything, even for a species not yet unlocked. Without one, the species'
// name shows only if the player's stats exist and list it as unlocked.
void NameRow::set_display_name(const std::string& fish_name, const std::string& fish_nickname) {
    if (!fish_nickname.empty()) {
        // As typed: never a key of the catalogue. The text engine picks the face of its script.
        name_label_->set_auto_translate(false);
        name_label_->set_text(fish_nickname);
        return;
    }
    PlayerStats* stats = PlayerStats::instance();
    if (!stats || !stats->is_fish_unlocked(fish_name)) {
        name_label_->set_auto_translate(false);
        name_label_->set_text("???");
        return;
    }
    // Translation must be turned on again here, as an earlier nickname, placeholder or typed text
    // may have turned it off on this same label.
    name_label_->set_auto_translate(true);
    name_label_->set_text(fish_name);
}

// Clears the rainbow first, so a fish shown after a VOID one keeps a steady colour. VOID starts
// white and is recoloured by the next _process.
void NameRow::set_color(FishColor fish_color) {
    rainbow = false;
    switch (fish_color) {
        case FishColor::PAINTED: name_label_->set_font_color(kPainted); break;
        case FishColor::GOLD: name_label_->set_font_color(kGold); break;
        case FishColor::VOID:
            name_label_->set_font_color({1, 1, 1, 1});
            rainbow = true;
            break;
        default: name_label_->set_font_color({1, 1, 1, 1}); break;
    }
}

void NameRow::_process(double delta) {
    gf::HBoxContainer::_process(delta);
    if (!rainbow) return;
    timer += delta;
    // Sines below zero are cut to 0, so a channel stays dark for half of its cycle. At timer 0 the
    // three sines are about 0, 0.88 and -0.84, which gives a green name.
    auto channel = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
    name_label_->set_font_color({channel(std::sin(timer)), channel(std::sin(timer + 2.07345)),
                                 channel(std::sin(timer + 4.14)), 1});
}

gf::LineEdit* NameRow::line_edit() {
    // Made on the first rename: a tank menu of many rows carries no hidden fields.
    if (edit_) return edit_;
    edit_ = name_panel_->make_child<gf::LineEdit>("LineEdit");
    edit_->set_font_size(font_size_ - 6);
    edit_->set_alignment(gf::HAlign::CENTER);
    edit_->set_custom_minimum_size({160, 0});
    edit_->hide();
    edit_->text_changed.connect(this, &NameRow::_on_text_changed);
    edit_->text_submitted.connect(this, &NameRow::release_text_edit);
    return edit_;
}

// line_edit() must run before edit_ is used, since it creates the field on the first call.
void NameRow::begin_rename() {
    rename_->hide();
    line_edit()->show();
    name_label_->set_visible_characters(0);  // the label keeps its size under the field
    edit_->grab_focus();
}

bool NameRow::editing() const { return edit_ && edit_->visible(); }

bool NameRow::line_edit_has_focus() const { return edit_ && edit_->has_focus(); }

void NameRow::_on_text_changed(const std::string& text) {
    // Long names widen the panel (and the field in it) as they are typed.
    if (gf::utf8::length(text) > WIDEN_FROM) {
        name_label_->set_auto_translate(false);
        name_label_->set_text(gf::utf8::prefix(text, max_nickname_len));
    }
}

// Sanitizing comes first, so the byte loop sees valid UTF-8, where a line break byte is never part
// of a longer character. The cut comes last, so removed breaks don't count towards the limit.
std::string NameRow::clean_nickname(const std::string& typed) {
    std::string flat;
    flat.reserve(typed.size());
    for (char c : gf::utf8::sanitize(typed))
        if (c != '\n' && c != '\r') flat.push_back(c);
    return gf::utf8::prefix(flat, max_nickname_len);
}

// Also works when no field was ever made. Empty text closes the field without emitting anything,
// and so does text that is empty once cleaned, such as line breaks alone.
void NameRow::release_text_edit(const std::string& new_text) {
    rename_->show();
    if (edit_) edit_->hide();
    // -1 shows all characters again, undoing the 0 set by begin_rename.
    name_label_->set_visible_characters(-1);
    if (!new_text.empty()) {
        std::string nickname = clean_nickname(new_text);
        if (!nickname.empty()) new_nickname_entered.emit(nickname);
    }
    if (edit_) {
        edit_->clear();
        edit_->release_focus();
    }
}

void NameRow::_on_name_panel_resized() {
    if (!is_inside_tree()) return;
    const double W = size().x, P = name_panel_->size().x;
    const double R = rename_->visible() ? rename_->size().x : 0.0;
    const double S = (W - P) / 2;
    // The free room is shared so that the name itself, not the name and the button, stands in the middle.
    left_->set_stretch_ratio(1.0);
    // With W 600, P 200 and R 56, S is 200 and the ratio 144/200 = 0.72. Leaving the gaps aside,
    // the free 344 splits into 200 and 144, so the name's middle falls at 300. The 0.01 floors
    // keep the ratio positive and avoid dividing by zero when the name fills the row.
    right_->set_stretch_ratio(std::max(S - R, 0.01) / std::max(S, 0.01));
}

}  // namespace game
