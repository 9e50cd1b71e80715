/*
 * Builds a shop item's card and carries out its purchase. The setters store a value and write it
 * to the label or button in the same step, so the card follows the state; the reset signal,
 * `_ready` and the saved `unlocked` field go through `set_unlocked` for that reason. A press of
 * the buy button runs `purchase`, which picks the way of buying from `unlockable` and
 * `progressive`, checks the money in the MoneyLedger, takes the price with `pay` and hands over to
 * the virtual hooks that item kinds override. A change of locale ends in `update_language`, which
 * writes the texts again.
 */
#include "interface/shop/CosmeticElem.h"

#include "interface/common/Palette.h"

#include "state/MoneyLedger.h"

#include "state/GameReset.h"
#include "state/Helpers.h"
#include "engine/core/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/TextureRect.h"

namespace game {

// The column stacks its children in the order they are made here, so the order of these blocks is
// the order on the card. Items that add parts of their own through `body()` append below the buy
// button unless they move them.
CosmeticElem::CosmeticElem() {
    set_name("Cosmetic_Elem");
    set_theme_type_variation("PanelLight");
    body_ = make_child<gf::VBoxContainer>("Body");
    body_->set_separation(8);

    picture_ = body_->make_child<gf::Control>("Picture");
    picture_->set_custom_minimum_size({0, 118});
    picture_->set_mouse_filter(gf::MouseFilter::IGNORE);

    name_label_ = body_->make_child<gf::Label>("Name_Label");
    name_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    name_label_->set_font_size(26);
    name_label_->set_bold(true);
    name_label_->set_font_color(kInk);
    name_label_->add_theme_constant_override("outline_size", 0);
    name_label_->set_mouse_filter(gf::MouseFilter::IGNORE);

    // Price and button keep to the bottom of the card, with or without the price.
    auto* spacer = body_->make_child<gf::Control>("Spacer");
    spacer->set_size_flags_vertical(gf::SIZE_EXPAND_FILL);
    spacer->set_mouse_filter(gf::MouseFilter::IGNORE);

    auto* price = body_->make_child<gf::PanelContainer>("Price_Panel");
    auto pill = gf::StyleBox::flat(kPricePanel, 20);
    pill->set_margins(14, 4, 18, 4);
    price->set_style(pill);
    price->set_size_flags_horizontal(gf::SIZE_SHRINK_CENTER);
    price->set_mouse_filter(gf::MouseFilter::IGNORE);
    price_panel_ = price;
    auto* row = price->make_child<gf::HBoxContainer>("Price_Row");
    row->set_separation(8);
    row->set_mouse_filter(gf::MouseFilter::IGNORE);
    auto* coin = row->make_child<gf::TextureRect>("Coin");
    coin->set_texture_path("Sprites/UI/Icon_Coin.png");
    coin->set_ignore_texture_size(true);
    coin->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    coin->set_custom_minimum_size({34, 34});
    coin->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    coin->set_mouse_filter(gf::MouseFilter::IGNORE);
    price_label_ = row->make_child<gf::Label>(PRICE_LABEL);
    // The text is a finished amount from `money_to_string`, not a catalogue key, so the label must
    // not look it up.
    price_label_->set_auto_translate(false);
    price_label_->set_font_size(22);
    price_label_->set_bold(true);
    price_label_->set_outline(4, kTextOutline);
    price_label_->set_vertical_alignment(gf::VAlign::CENTER);
    price_label_->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    price_label_->set_mouse_filter(gf::MouseFilter::IGNORE);

    buy_button_ = body_->make_child<gf::Button>(BUY_BUTTON);
    buy_button_->set_text("Buy");
    buy_button_->set_font_size(28);
    buy_button_->set_custom_minimum_size({0, 62});
    buy_button_->set_focus_mode(gf::FocusMode::NONE);
    buy_button_->add_to_group("Buttons");
    buy_button_->pressed.connect(this, &CosmeticElem::purchase);

    // Puts the member defaults into the labels. Both setters write through the label pointers, so
    // they can run only after the parts above exist.
    set_display_name(display_name_);
    set_cost(cost_);
}

// The table is built on the first call and shared by all items. The first three entries are
// computed from the item when the record is written, with an empty string for an item without a
// parent; `unlocked` is paired with its setter, so a value that comes in through the table also
// updates the button and the price.
const FieldTable<CosmeticElem>& CosmeticElem::fields() {
    using F = FieldTable<CosmeticElem>;
    using Record = nlohmann::ordered_json;
    using Load = SavedFields::Load;
    static const F table({
        F::written("filename", [](const CosmeticElem& e) { return Record(prefab_resource_path(e.prefab())); }, Load::OWN),
        F::written("parent", [](const CosmeticElem& e) { return Record(e.parent() ? e.parent()->path() : std::string()); },
                   Load::OWN),
        F::written("path", [](const CosmeticElem& e) { return Record(e.path()); }, Load::OWN),
        F::property("unlocked", &CosmeticElem::unlocked, &CosmeticElem::set_unlocked, FieldCheck::truth()),
    });
    return table;
}

void CosmeticElem::bind(gf::Binder<CosmeticElem>& b) {
    fields().bind(b);
    b.prop("display_name", &CosmeticElem::display_name, &CosmeticElem::set_display_name);
    b.prop("cost", &CosmeticElem::cost, &CosmeticElem::set_cost);
    b.field("unlockable", &CosmeticElem::unlockable);
    b.field("progressive", &CosmeticElem::progressive);
    b.getter("purchase_conditions_met", &CosmeticElem::purchase_conditions_met);
    b.method("purchase", &CosmeticElem::purchase);
    b.method("equip", &CosmeticElem::equip);
    b.method("update_language", &CosmeticElem::update_language);
}

// Takes the untranslated name: the label does the translating, while the code compares
// `display_name_` with English names.
void CosmeticElem::set_display_name(const std::string& name) {
    display_name_ = name;
    name_label_->set_text(name);
}

void CosmeticElem::set_cost(Money cost) {
    cost_ = cost;
    price_label_->set_text(Helpers::money_to_string(cost_, true));
}

// Stores the flag as given, but the card shows "Equip" only if the item is unlockable too. With
// `unlockable` false and `on` true, `unlocked_` becomes true and the card still says "Buy" with
// its price. The button text is overwritten on each call, so an item with a caption of its own has
// to set it again afterwards.
void CosmeticElem::set_unlocked(bool on) {
    unlocked_ = on;
    bool owned = unlockable && on;
    buy_button_->set_text(owned ? "Equip" : "Buy");
    show_price(!owned);
}

void CosmeticElem::show_price(bool on) { price_panel_->set_visible(on); }

void CosmeticElem::_ready() {
    gf::PanelContainer::_ready();
    // The light card of the skin, a little closer to its content.
    if (auto card = get_theme_stylebox("panel")) {
        // Margins are changed on a copy, so that other panels using the theme's style keep theirs.
        auto snug = card->copy();
        snug->set_margins(kShopCardMargin);
        set_style(snug);
    }
    // These two items are owned from the start. They are recognised by name, so the name must be
    // set before the item becomes ready; other items keep the state they already have.
    if (display_name_ == "Bright White" || display_name_ == "Ocean Floor") set_unlocked(true);
    set_display_name(display_name_);
    set_cost(cost_);
    // `unlockable` is true until an item kind changes it, so an earlier `set_unlocked(true)` may
    // have hidden the price of an item that is bought again and again.
    if (!unlockable) show_price(true);
    // The items bought once (tag "unlockable") or level by level (tag "Upgrade_Shop_Elems").
    if (is_in_group("unlockable") || is_in_group("Upgrade_Shop_Elems"))
        if (GameReset* r = GameReset::instance()) r->unlocks_cleared.connect(this, &CosmeticElem::forget_purchase);
}

// Locks the item again unless it is one of the two that `_ready` grants, and resets the button and
// price with it.
void CosmeticElem::forget_purchase() { set_unlocked(display_name() == "Bright White" || display_name() == "Ocean Floor"); }

// Does not check that the money suffices; callers compare it with the price first. Without a
// ledger, or for an amount of 0 or less, nothing changes.
void CosmeticElem::pay(Money amount) {
    MoneyLedger* g = MoneyLedger::instance();
    if (g && amount > 0) g->set_money(g->money - amount, true);
}

// `unlockable` is tested first, so `progressive` counts only when it is false. Money equal to the
// price is enough: with 500 in the ledger a price of 500 is paid and leaves 0.
void CosmeticElem::purchase() {
    const MoneyLedger* g = MoneyLedger::instance();
    if (!g) return;
    if (unlockable) {
        if (unlocked_) {
            equip();
        } else if (g->money >= cost_) {
            pay(cost_);
            // Unlocked before `equip`, so whatever reacts to equipping already finds the item
            // owned.
            set_unlocked(true);
            equip();
        }
    } else if (progressive) {
        if (g->money < cost_) return;
        // Paid before `progress`, because a new level can set the price of the next one; the other
        // way round the player would be charged for the level after this one.
        pay(cost_);
        progress();
        equip();
    } else {
        // Money is checked before the conditions, so a player who can't pay gets neither the
        // message nor the signal below.
        if (g->money < cost_) return;
        if (get_purchase_conditions_met()) {
            pay(cost_);
            equip();
        } else {
            communicate_purchase_conditions_failed();
            purchase_conditions_failed.emit();
        }
    }
}

void CosmeticElem::_locale_changed() {
    // The base class handles the change first; the virtual call after it lets item kinds add their
    // own language work.
    gf::PanelContainer::_locale_changed();
    update_language();
}

void CosmeticElem::update_language() {
    set_cost(cost_);
    // The label translates by itself; setting the text again makes it measure the new words.
    name_label_->set_text(display_name_);
}

}  // namespace game
