/*
 * Shows one fish with its name, rarity, growth, income and price, and lets the player sell, lock,
 * rename or move it. With highlight true it is the main inspector, which lights its fish and
 * follows the clock and the tank; otherwise it is a row of a menu. set_fish() is the way in: it
 * moves the refresh listeners from the old fish to the new one and calls Update(), which refills
 * the parts. Later changes of the fish come back through refresh_later(). The fish is held weakly,
 * so methods ask fish() each time and must cope with null.
 */
#include "interface/inspector/FishHighlight.h"

#include "interface/common/Palette.h"

#include <cassert>
#include <cmath>
#include <memory>

#include "world/Fish.h"
#include "world/FoodParent.h"
#include "interface/common/ScreenHost.h"
#include "world/Tank.h"
#include "interface/common/ControlBuilder.h"
#include "interface/inspector/LockButton.h"
#include "interface/inspector/NameRow.h"
#include "interface/bar/TankSelector.h"
#include "interface/inspector/XpBar.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/RarityColors.h"
#include "state/SaveLoadHandler.h"
#include "state/Seam.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/scene/Area2D.h"
#include "engine/ui/StyleBox.h"

namespace game {
namespace {
const gf::Color kPanel{0.05f, 0.13f, 0.25f, 0.9f};
const gf::Color kRow{0.08f, 0.19f, 0.34f, 0.95f};

// The translation of key without its currency signs, cut at its money placeholder.
std::pair<std::string, std::string> split_money_key(const std::string& key) {
    // A text such as "Earns $x.yz a day" gives "Earns " and " a day". Without a placeholder the
    // whole text comes first and the tail is empty, so the amount lands at the end.
    std::string t = gf::tr(key);
    for (const std::string sign : {"$", "€"}) {
        // size() counts bytes, so the euro sign, several bytes long in UTF-8, goes as a whole.
        for (size_t at; (at = t.find(sign)) != std::string::npos;) t.erase(at, sign.size());
    }
    for (const char* mark : {"x.yz", "x,yz"}) {
        size_t at = t.find(mark);
        // Both marks are four characters long, hence the 4.
        if (at != std::string::npos) return {t.substr(0, at), t.substr(at + 4)};
    }
    return {t, ""};
}
}  // namespace

FishHighlight::FishHighlight(bool highlight) : highlight_(highlight) {
    set_name(highlight ? "Fish_Highlight" : "HorizontalFishHighlight");
    // Every row of the menu shares one box.
    static const std::shared_ptr<gf::StyleBox> row_box = [] {
        auto b = gf::StyleBox::flat(kRow, 22);
        b->set_margins(14);
        return b;
    }();
    if (highlight) {
        auto box = gf::StyleBox::flat(kPanel, 22);
        box->set_margins(22);
        set_style(box);
    } else {
        set_style(row_box);
    }
    // build_parts() makes the shared widgets as direct children of this panel; build_main() or
    // build_row() then moves them into its own layout, so this call has to come first.
    build_parts();
    if (highlight_) build_main();
    else build_row();
    if (highlight_) build_animations();  // rows make theirs when the pointer first comes
    // Nothing is shown until set_fish() brings a fish.
    hide();
    set_process(true);
}

FishHighlight::~FishHighlight() = default;

// Listeners connected with a lambda are found again by their owner and name, so "refresh" and
// "gone" here must match the names used in set_fish().
void FishHighlight::_exit_tree() {
    // A row goes with the menu's rebuilds while its fish stays: it leaves no listener behind.
    if (Fish* f = fish_.get(); f && f->is_inside_tree()) {
        // The fish was read from fish_ and not through fish(), so one that is being removed but
        // still stands in the tree is let go as well.
        f->evolved.disconnect(this, &FishHighlight::_on_evolved);
        for (const char* key : {"refresh"}) {
            f->nickname_changed.disconnect(this, key);
            f->lock_changed.disconnect(this, key);
        }
        f->just_sold.disconnect(this, "gone");
        f->tree_exiting.disconnect(this, "gone");
    }
    gf::PanelContainer::_exit_tree();
}

void FishHighlight::bind(gf::Binder<FishHighlight>& b) {
    b.getter("highlight", &FishHighlight::highlight);
    b.getter("has_fish", [](const FishHighlight& h) { return h.fish() != nullptr; });
    // An empty path stands for no fish.
    b.getter("fish_path", [](const FishHighlight& h) { return h.fish() ? h.fish()->path() : std::string(); });
    b.method("sell_fish", &FishHighlight::sell_fish);
    b.method("clear_fish", &FishHighlight::clear_fish);
    b.method("update_language", &FishHighlight::update_language);
}

// ---- building -------------------------------------------------------------------------

void FishHighlight::build_parts() {
    // Made first, placed by the form below.
    picture_ = add_child(std::make_unique<gf::TextureRect>());
    // build_animations() ends its track path with this name.
    picture_->set_name("Picture");
    picture_->set_ignore_texture_size(true);
    picture_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    name_row_ = add_child(std::make_unique<NameRow>(highlight_ ? 36 : 28));
    name_row_->new_nickname_entered.connect(this, &FishHighlight::_on_new_nickname_entered);
    rarity_label_ = build<gf::Label>(*this, "Rarity_Label").untranslated().font(highlight_ ? 28 : 22).bold()
                        .outline(5, kTextOutline).click_through();
    xp_bar_ = add_child(std::make_unique<XpBar>());
    income_label_ = build<gf::Label>(*this, "Income_Label").untranslated().font(highlight_ ? 26 : 22)
                        .outline(4, kTextOutline).click_through();
    price_label_ = build<gf::Label>(*this, "Price_Label").untranslated().font(highlight_ ? 30 : 24).bold()
                       .outline(5, kTextOutline).text_centered_vertically().click_through();
    sell_button_ = make_child<gf::Button>("Sell_Button");
    sell_button_->set_text("Sell");
    sell_button_->set_icon_path("Sprites/UI/Icon_Sell.png");
    sell_button_->set_icon_max_size(34);
    sell_button_->set_theme_type_variation("GreenButton");
    sell_button_->set_custom_minimum_size({highlight_ ? 170.0 : 150.0, highlight_ ? 64.0 : 56.0});
    sell_button_->set_focus_mode(gf::FocusMode::NONE);
    sell_button_->add_to_group("Buttons");
    sell_button_->pressed.connect(this, &FishHighlight::sell_fish);
    lock_button_ = add_child(std::make_unique<LockButton>());
    lock_button_->pressed.connect(this, &FishHighlight::_on_lock_pressed);
    switch_button_ = make_child<gf::Button>("Switch_Tank_Button");
    switch_button_->set_icon_path("Sprites/UI/Icon_Move.png");
    switch_button_->set_icon_max_size(40);
    switch_button_->set_custom_minimum_size({64, 64});
    switch_button_->set_tooltip_text("Change Tank");
    switch_button_->set_focus_mode(gf::FocusMode::NONE);
    switch_button_->add_to_group("Buttons");
    switch_button_->pressed.connect(this, &FishHighlight::_on_switch_tank_pressed);
    // After a change of tank the selector's buttons are worked out again.
    tank_changed_proxy.connect(this, "selector refresh", [this] {
        // Runs once the current calls are over and looks at selector_ only then, since a row may
        // not have made one yet.
        call_deferred([this] {
            if (selector_) selector_->set_buttons_disabled();
        });
    });
    if (highlight_) {
        // Rows have no such player; set_fish() tests the pointer, so a row takes its fish
        // silently.
        select_sound_ = make_child<gf::SoundPlayer>("SFXSelect", "Sounds/UI/select.wav", "Effects");
    }
}

void FishHighlight::build_main() {
    // A column: picture, name, tint and rarity, growth, income, the sell row, the move.
    auto* col = make_child<gf::VBoxContainer>("Column");
    col->set_separation(10);
    col->set_mouse_filter(gf::MouseFilter::IGNORE);
    picture_->set_custom_minimum_size({420, 160});
    picture_->set_mouse_filter(gf::MouseFilter::IGNORE);
    for (gf::Control* c : std::initializer_list<gf::Control*>{picture_, name_row_, rarity_label_, xp_bar_, income_label_}) {
        // remove_child() hands back the ownership, which is released here and taken up again on
        // the next line. Nothing owns the part in between, so the two steps must stay together.
        // The order of the list is the order in the column.
        remove_child(c).release();
        col->add_child(std::unique_ptr<gf::Control>(c));
    }
    rarity_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    income_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    auto* sell_row = col->make_child<gf::HBoxContainer>("Sell_Row");
    sell_row->set_separation(12);
    sell_row->set_alignment(gf::BoxContainer::Alignment::CENTER);
    sell_row->set_mouse_filter(gf::MouseFilter::IGNORE);
    for (gf::Control* c : std::initializer_list<gf::Control*>{price_label_, sell_button_, lock_button_, switch_button_}) {
        remove_child(c).release();
        sell_row->add_child(std::unique_ptr<gf::Control>(c));
    }
    // The label fills the height of the row, so its vertically centred text stands level with the
    // buttons.
    price_label_->set_size_flags_vertical(gf::SIZE_FILL);
    // Has to be set before ensure_selector(), which adds the selector to it.
    selector_holder_ = col;
    ensure_selector();
}

void FishHighlight::build_row() {
    // One line: picture | name (with the lock), rarity, growth, income | price and sell | move.
    auto* line = make_child<gf::HBoxContainer>("Line");
    line->set_separation(16);
    line->set_mouse_filter(gf::MouseFilter::IGNORE);
    picture_->set_custom_minimum_size({190, 120});
    // The picture takes presses and hovering itself, while the containers around it ignore the
    // pointer.
    picture_->set_mouse_filter(gf::MouseFilter::STOP);
    picture_->gui_input.connect(this, &FishHighlight::_on_picture_input);
    picture_->mouse_entered.connect(this, &FishHighlight::_on_picture_entered);
    picture_->mouse_exited.connect(this, &FishHighlight::_on_picture_exited);
    remove_child(picture_).release();
    line->add_child(std::unique_ptr<gf::Control>(picture_));

    auto* info = line->make_child<gf::VBoxContainer>("Info");
    info->set_separation(4);
    info->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    info->set_mouse_filter(gf::MouseFilter::IGNORE);
    for (gf::Control* c : std::initializer_list<gf::Control*>{name_row_, rarity_label_, xp_bar_, income_label_}) {
        remove_child(c).release();
        info->add_child(std::unique_ptr<gf::Control>(c));
    }
    // The lock goes to the name row, which owns it from here on; that is why it is missing from
    // the sale list below, unlike in build_main().
    remove_child(lock_button_).release();
    name_row_->add_trailing(std::unique_ptr<LockButton>(lock_button_));
    lock_button_->set_custom_minimum_size({52, 52});
    lock_button_->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    rarity_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    income_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    // Only the height is asked for; the width is left to the column.
    xp_bar_->set_custom_minimum_size({0, 32});

    auto* sale = line->make_child<gf::VBoxContainer>("Sale");
    sale->set_separation(6);
    sale->set_alignment(gf::BoxContainer::Alignment::CENTER);
    sale->set_mouse_filter(gf::MouseFilter::IGNORE);
    for (gf::Control* c : std::initializer_list<gf::Control*>{price_label_, sell_button_}) {
        remove_child(c).release();
        sale->add_child(std::unique_ptr<gf::Control>(c));
    }
    price_label_->set_horizontal_alignment(gf::HAlign::CENTER);

    auto* move = line->make_child<gf::VBoxContainer>("Move");
    move->set_alignment(gf::BoxContainer::Alignment::CENTER);
    move->set_mouse_filter(gf::MouseFilter::IGNORE);
    // The selector is added here later, below the move button whose place it takes while open.
    selector_holder_ = move;
    for (gf::Control* c : std::initializer_list<gf::Control*>{switch_button_}) {
        remove_child(c).release();
        move->add_child(std::unique_ptr<gf::Control>(c));
    }
    switch_button_->set_size_flags_horizontal(gf::SIZE_SHRINK_CENTER);
}

void FishHighlight::build_animations() {
    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    // The picture grows around the middle of its minimum size: 420 x 160 in the main inspector
    // gives (210, 80), 190 x 120 in a row gives (95, 60). The picture must already be in its
    // layout, since the path below is read from its parents.
    picture_->set_pivot_offset(picture_->custom_minimum_size() * 0.5);
    // The path from this panel to the picture.
    std::string rel = picture_->parent()->name() + "/Picture";
    // With the picture directly in the column or line the path is "Column/Picture" or
    // "Line/Picture"; one container more in between puts that container's parent in front.
    if (picture_->parent()->parent() != this) rel = picture_->parent()->parent()->name() + "/" + rel;
    gf::Animation hover;
    hover.length = 0.3;
    // Overshoots to 1.12 at 0.12 s, then settles at 1.06 and stays there until "RESET" is played.
    hover.track(rel, "scale", {{0.0, gf::json::array({1.0, 1.0})}, {0.12, gf::json::array({1.12, 1.12})},
                               {0.3, gf::json::array({1.06, 1.06})}},
                gf::Trans::CUBIC, gf::Ease::OUT);
    anim_->add_animation("Hover", std::move(hover));
    gf::Animation reset;
    reset.length = 0.12;
    // Starts at 1.06, where "Hover" comes to rest, so a settled picture shrinks back without a
    // jump.
    reset.track(rel, "scale", {{0.0, gf::json::array({1.06, 1.06})}, {0.12, gf::json::array({1.0, 1.0})}});
    anim_->add_animation("RESET", std::move(reset));
}

void FishHighlight::_ready() {
    gf::PanelContainer::_ready();
    // A missing clock or tank just leaves its connection out, and rows take neither.
    if (GlobalClock* clock = GlobalClock::instance(); clock && highlight_)
        clock->second_elapsed.connect(this, &FishHighlight::tick);
    // The tank menu rebuilds its rows after a change of tank; the main inspector lets go.
    if (Tank* tank = Tank::instance(); tank && highlight_)
        tank->tank_changed.connect(this, &FishHighlight::_on_tank_changed);
}

// ---- selection ------------------------------------------------------------------------

Fish* FishHighlight::fish() const {
    // Null when no fish is set, when it has been freed and also while it is being removed. The
    // answer holds for the current call; deferred code has to ask again.
    Fish* f = fish_.get();
    return f && !f->is_being_removed() ? f : nullptr;
}

// Null empties the panel, and a fish that is being removed counts as null. The old fish has to be
// read before fish_ changes, or its highlight and listeners could no longer be taken off.
void FishHighlight::set_fish(Fish* f) {
    if (f && f->is_being_removed()) f = nullptr;
    // The previous fish lets go of its look and is no longer followed.
    Fish* previous = fish();
    if (previous) {
        if (highlight_) previous->set_highlight(false);
        previous->evolved.disconnect(this, &FishHighlight::_on_evolved);
        previous->nickname_changed.disconnect(this, "refresh");
        previous->lock_changed.disconnect(this, "refresh");
    }
    // From here on fish() answers with the new one, which Update() below relies on.
    fish_.reset(f);
    if (!f) {
        clear(previous);
        return;
    }
    // The new one is lit, shown and followed.
    if (highlight_) {
        f->set_highlight(true);
        // The constructor has made anim_ for the main inspector; for a row it may still be null,
        // so this stays inside the condition.
        anim_->play("Hover");
    }
    set_shown(true);
    f->evolved.connect(this, &FishHighlight::_on_evolved);
    f->nickname_changed.connect(this, "refresh", [this] { refresh_later(); });
    f->lock_changed.connect(this, "refresh", [this] { refresh_later(); });
    if (select_sound_) {
        // A randf() of 0.5 plays at the normal pitch of 1.0; 0 and 1 would give 0.95 and 1.05.
        select_sound_->set_pitch_scale(0.95 + 0.1 * gf::rng().randf());
        select_sound_->play(0.0);
    }
    // Update() asserts that there is a fish, so it may only come after the null case has returned.
    Update();
    // These stay when another fish is picked: the sale or removal of any fish once shown still hides the inspector.
    f->just_sold.connect(this, "gone", [this] { _on_fish_deleted(); });
    f->tree_exiting.connect(this, "gone", [this] { _on_fish_deleted(); });
}

// Brings the panel back to its empty state: name editing ends, the panel hides, and the selector
// gives its place back to the move button, ready for the next fish. The argument is not used.
void FishHighlight::clear(Fish*) {
    name_row_->release_text_edit("");
    set_shown(false);
    if (selector_) selector_->hide();
    switch_button_->show();
    switch_button_->set_disabled(false);
}

// shown_ keeps what the panel itself wants and zen_hidden_ can only veto it, so the two never
// overwrite each other.
void FishHighlight::set_shown(bool on) {
    shown_ = on;
    set_visible(shown_ && !zen_hidden_);
}

void FishHighlight::set_screen_shown(bool shown) {
    zen_hidden_ = !shown;
    // Hands the panel's own wish back unchanged: leaving zen mode shows the panel only if it would
    // have been visible without it.
    set_shown(shown_);
}

// ---- refresh --------------------------------------------------------------------------

std::string FishHighlight::income_text(double passive_income) {
    // The income counts per second and is multiplied by the 86400 seconds of a day: 0.001 gives
    // 86.4, cut to 86 cents. At 0.00001 the day brings 0.864, which is cut to 0 and raised to 1,
    // so the text never shows a zero income.
    auto [before, after] = split_money_key(INCOME_KEY);
    Money per_day = static_cast<Money>(std::trunc(passive_income * 86400.0));
    return before + Helpers::money_to_string(std::max<Money>(per_day, 1), true) + after;
}

void FishHighlight::Update() {
    Fish* f = fish();
    // The assert catches a call without a fish in debug builds; the return below covers builds
    // where asserts are compiled out.
    assert(f && "the inspector refreshes only with a fish");
    if (!f) return;
    // A locked fish cannot be sold.
    lock_button_->set_locked(f->locked());
    sell_button_->set_disabled(f->locked());
    // The picture of its level and tint; an old goldfish looks ancient.
    const bool ancient = f->fish_name == "Goldfish" && f->xp() > ANCIENT_XP;
    picture_->set_texture(Helpers::get_fish_texture(f->fish_name, f->color(), f->level(), ancient, f->alt_painted_color));
    // The name, unless it is being edited.
    if (!name_row_->editing()) name_row_->set_display_name(f->fish_name, f->nickname());
    // The income per day, from the first adult level on.
    income_label_->set_text(income_text(f->passive_income));
    income_label_->set_visible(f->level() >= Fish::ADULT_ONE_STAR);
    // What a sale pays.
    price_label_->set_text(Helpers::money_to_string(static_cast<Money>(std::trunc(f->get_value())), true));
    // The rainbow look of a void fish.
    picture_->set_shader_param("Voidfish", f->color() == FishColor::VOID);
    // The name and the rarity line in the tint's colours.
    name_row_->set_color(f->color());
    set_rarity_label_text();
    // The tank selector lists the tanks of this water.
    if (Tank* t = Tank::instance(); t && selector_) selector_->water_type = t->water_type;
    xp_bar_->Update(*f);
    // Moving the fish is offered once another tank exists, unless the selector is open.
    SaveLoadHandler* slh = SaveLoadHandler::instance();
    // Without a save handler the button stays hidden. The test of the selector keeps a refresh
    // from bringing the button back beside the open selector.
    switch_button_->set_visible(slh && slh->other_tank_exists() && !(selector_ && selector_->visible()));
}

void FishHighlight::set_rarity_label_text() {
    Fish* f = fish();
    if (!f) return;
    // The words name tint and rarity together, while the font colour follows the rarity alone.
    rarity_label_->set_text(Helpers::translate_color_rarity(f->color(), f->rarity));
    rarity_label_->set_font_color(RarityColors::of(f->rarity));
}

void FishHighlight::update_language() {
    if (selector_) selector_->update_language();
}

void FishHighlight::_locale_changed() {
    gf::PanelContainer::_locale_changed();
    // The labels are marked untranslated and hold finished text, so only another Update() writes
    // them in the new language.
    if (fish()) Update();
}

// Gives a panel that is used again the state of a new one. The selector has to be hidden before
// Update(), which offers the move button only while the selector is closed.
void FishHighlight::refresh_as_new() {
    if (name_row_->editing()) name_row_->release_text_edit("");
    if (selector_) {
        selector_->hide();
        selector_->update_language();
    }
    if (fish()) Update();
}

TankSelector* FishHighlight::ensure_selector() {
    // Rows make theirs on the first press of their move button.
    if (selector_) return selector_;
    // Needs selector_holder_, which build_main() or build_row() has set. The holder owns the
    // selector; selector_ only points to it.
    selector_ = selector_holder_->add_child(std::make_unique<TankSelector>(false));
    selector_->set_size_flags_horizontal(gf::SIZE_SHRINK_CENTER);
    selector_->tank_selected.connect(this, &FishHighlight::_on_tank_selected);
    // Update() sets this too, but a selector made between two refreshes would have to wait for the
    // next one.
    if (Tank* t = Tank::instance()) selector_->water_type = t->water_type;
    return selector_;
}

// Lets the call that reported the change finish first. The fish is asked for again when the
// refresh runs, as it may be gone by then.
void FishHighlight::refresh_later() {
    call_deferred([this] {
        if (fish()) Update();
    });
}

// ---- reactions ------------------------------------------------------------------------

void FishHighlight::_process(double delta) {
    gf::PanelContainer::_process(delta);
    Fish* f = fish();
    // Rows stop here; otherwise one press of the hotkey would reach the fish of every row.
    if (!highlight_ || !f || !shown_) return;
    xp_bar_->Update(*f);
    // Locked and sold fish are left out beforehand because sell_fish() asserts on a locked one.
    // The focus test keeps a key typed into the name from selling the fish.
    if (gf::Input::instance().is_action_just_pressed("sell_fish_hotkey") && !f->locked() && !f->sold() &&
        !name_row_->line_edit_has_focus())
        sell_fish();
}

void FishHighlight::sell_fish() {
    Fish* f = fish();
    assert(f && !f->locked() && "only a shown fish that is not locked is sold");
    // A second press while the sold fish is still leaving finds sold() true and changes nothing.
    if (!f || f->locked() || f->sold()) return;
    f->sell();
    // Hides at once, without relying on the "gone" listeners.
    set_shown(false);
}

void FishHighlight::_on_lock_pressed() {
    Fish* f = fish();
    if (!f) return;
    f->set_locked(!f->locked());
    // Refreshes immediately, so the sell button follows the lock without waiting for a deferred
    // refresh.
    Update();
}

void FishHighlight::_on_switch_tank_pressed() {
    switch_button_->hide();
    // A row gets its selector here on the first press; the main inspector has had one since it was
    // built.
    ensure_selector()->popup();
}

void FishHighlight::_on_tank_selected(int tank_id) {
    Fish* f = fish();
    SaveLoadHandler* slh = SaveLoadHandler::instance();
    if (!f || !slh) return;
    if (slh->is_tank_full(tank_id)) {
        // Filled since the selector opened: the button goes grey, nothing moves.
        selector_->set_buttons_disabled();
        return;
    }
    slh->swap_fish(f, tank_id);
    // The fish now belongs to another tank, so the panel closes without waiting for a signal from
    // it.
    on_fish_gone();
}

void FishHighlight::_on_new_nickname_entered(const std::string& nickname) {
    if (Fish* f = fish()) {
        f->set_nickname(nickname);
        Update();
    }
}

void FishHighlight::_on_evolved(Fish*) {
    // Twice deferred: after the fish's own deferred steps (its adult income) of that frame.
    call_deferred([this] { refresh_later(); });
}

void FishHighlight::_on_fish_deleted() { on_fish_gone(); }

// Only hides the panel: unlike clear(), it leaves fish_, the name editing and the selector as they
// are.
void FishHighlight::on_fish_gone() { set_shown(false); }

void FishHighlight::tick() {
    // Does not ask for shown_, unlike _process(), so the growth bar keeps up while the panel is
    // hidden.
    if (Fish* f = fish()) xp_bar_->Update(*f);
}

void FishHighlight::_on_tank_changed() {
    // The fish is let go before the proxy tells its own listeners, among them the selector refresh
    // from build_parts().
    set_fish(nullptr);
    tank_changed_proxy.emit();
}

void FishHighlight::_on_picture_input(gf::InputEvent& ev) {
    if (!ev.is_left_button() || !ev.pressed) return;
    accept_event();
    // Connected for rows only: a press on the picture picks the row's fish in the main inspector.
    // Without a host or an inspector nothing happens.
    if (Fish* f = fish())
        if (ScreenHost* host = Seam<ScreenHost>::get())
            if (FishHighlight* main_inspector = host->fish_highlight()) main_inspector->set_fish(f);
}

void FishHighlight::_on_picture_entered() {
    if (!anim_) build_animations();
    anim_->play("Hover");
    // The player is made on the first hover and found by its name from then on, so a row holds at
    // most one from here.
    auto* s = get_node_as<gf::SoundPlayer>("SFXKeypress");
    if (!s) {
        s = make_child<gf::SoundPlayer>("SFXKeypress", "Sounds/UI/keypress.wav", "Effects");
    }
    s->play(0.0);
}

void FishHighlight::_on_picture_exited() {
    if (anim_) anim_->play("RESET");
}

}  // namespace game

namespace game {

// The container owns the panel, and the returned pointer is only borrowed. The width is 520, from
// 28 to 548; top and bottom offsets are both 436, so the height comes from the content.
FishHighlight* FishHighlight::build_main_inspector(ScreenHost& host) {
    // Bottom left, under the packs and cards above the water and over the tank's name.
    FishHighlight* h = build(*host.ui_container(), std::make_unique<FishHighlight>(true))
                           .anchors(0, 0, 0, 0)
                           .offsets(28, 436, 28 + 520, 436);
    host.screens().set_screen(ScreenSlot::INSPECTOR, h);
    // The pick handler is static and can outlive the inspector, so both lambdas hold it weakly and
    // do nothing once it is freed.
    gf::Weak<FishHighlight> weak(h);
    Fish::set_pick_handler([weak](Fish* f) {
        if (FishHighlight* i = weak.get()) i->set_fish(f);
    });
    if (auto* food = host.scene_root().get_node_as<FoodParent>("FoodParent"))
        food->water_area()->input_event.connect(h, "water press", [weak](gf::InputEvent& ev) {
            // Only the left button going down on the water lets go of the fish, not its release.
            if (!ev.is_left_button() || !ev.pressed) return;
            if (FishHighlight* i = weak.get()) i->set_fish(nullptr);
        });
    return h;
}

}  // namespace game
