/*
 * Sells fish packs, one at a time or as many as money and room allow. The constructor turns the
 * CosmeticElem card into a pack picture with its name on the ribbon and adds a water label, a
 * second button and a message that a timer hides. A single purchase runs through
 * `CosmeticElem::purchase` and ends in `equip`, while `buy_max` does its own checks and payment;
 * both report through `pack_bought` with the set and the number of packs. Both ask
 * `get_purchase_conditions_met`, which compares the current tank's water and free places with what
 * a pack needs.
 */
#include "interface/shop/PackShopElem.h"

#include "interface/common/Palette.h"

#include <algorithm>
#include <cassert>

#include "world/Tank.h"
#include "state/PackOdds.h"
#include "state/FishCosts.h"
#include "state/MoneyLedger.h"
#include "state/Helpers.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/scene/Timer.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/Translate.h"

namespace game {
namespace {

// "Freshwater Friends": the set's name, the file name of its pack prefab.
std::string pack_set_name(PackSet pack_type) {
    std::string path = Helpers::pack_prefab_path(pack_type);
    // For a path without a slash `find_last_of` gives `npos`, and adding 1 wraps it to 0, so the
    // whole path is returned.
    return path.substr(path.find_last_of('/') + 1);
}

// The pack picture (240 x 320) at its own size, and its name ribbon (x 10 to 230, y 236 to 276 of the
// picture) less the notches at its ends.
constexpr double kPackScale = 1.0;
constexpr gf::Vec2 kPackSize{240 * kPackScale, 320 * kPackScale};
// The ribbon runs from 10 to 230; 12 less at each end gives 22 to 218, a width of 196.
const gf::Rect2 kRibbon{22 * kPackScale, 236 * kPackScale, 196 * kPackScale, 40 * kPackScale};
constexpr int kRibbonFont = 21, kRibbonSmallestFont = 12;

int per_pack() {
    const PackOdds* odds = PackOdds::instance();
    // Without a PackOdds instance a pack counts as 4 fish.
    return odds ? odds->fish_per_pack : 4;
}
}  // namespace

PackShopElem::PackShopElem(PackSet pack_type) {
    assert(pack_type >= 0 && pack_type < int(FishCosts::PackCosts.size()) && "no such set");
    // The assert vanishes in builds with NDEBUG; the clamp then still keeps the set a valid index
    // into `PackCosts`.
    pack_type_ = PackSet(std::clamp(int(pack_type), 0, int(FishCosts::PackCosts.size()) - 1));
    set_name("Pack_Shop_Elem");
    add_to_group("Pack_Shop_Elems");
    // Sends `purchase` down its conditional way, so a pack can be bought again and is checked
    // against the tank each time.
    unlockable = false;
    water_type = Helpers::get_water_type_from_pack_type(pack_type_);
    set_display_name(pack_set_name(pack_type_));
    set_cost(FishCosts::PackCosts[size_t(pack_type_)]);

    // The pack as the holder shows it: its background with the set's fish in front, and the
    // set's name on the pack's ribbon.
    gf::Control* slot = picture_slot();
    slot->set_custom_minimum_size(kPackSize);
    slot->set_size_flags_horizontal(gf::SIZE_SHRINK_CENTER);
    // The display name is also part of the picture's file name, so it must be set before this and
    // must stay untranslated. The front layer is made second and lies over the background.
    const std::string base = "Sprites/Packs/" + display_name();
    for (const char* layer : {"_Background", "_Front"}) {
        auto* t = slot->make_child<gf::TextureRect>(std::string("Pack") + layer);
        t->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
        t->set_texture_path(base + layer + ".png");
        t->set_ignore_texture_size(true);
        t->set_stretch_mode(gf::StretchMode::SCALE);
        t->set_mouse_filter(gf::MouseFilter::IGNORE);
    }
    // The label moves from the column into the picture. `remove_child` hands over its ownership,
    // and the same object goes to the slot, so `name_label()` stays valid. Outside the column it
    // can be given a fixed position, and as the last child so far it lies over both layers.
    std::unique_ptr<gf::Node> name = body()->remove_child(name_label());
    slot->add_child(std::move(name));
    gf::Label* ribbon = name_label();
    ribbon->set_position(kRibbon.pos);
    ribbon->set_size(kRibbon.size);
    ribbon->set_vertical_alignment(gf::VAlign::CENTER);
    fit_name_to_ribbon();

    // The water the set needs, under its name.
    auto* water = body()->make_child<gf::Label>("Water_Label");
    water->set_text(water_type == WaterType::FRESHWATER ? "Freshwater" : "Saltwater");
    water->set_horizontal_alignment(gf::HAlign::CENTER);
    water->set_font_size(20);
    water->set_font_color(water_type == WaterType::FRESHWATER ? gf::Color{0.16f, 0.50f, 0.80f, 1}
                                                            : gf::Color{0.05f, 0.55f, 0.55f, 1});
    water->add_theme_constant_override("outline_size", 0);
    water->set_mouse_filter(gf::MouseFilter::IGNORE);
    // New children land at the end of the column, below the buy button; this moves the label
    // directly under the picture.
    body()->move_child(water, slot->index_in_parent() + 1);

    buy_max_button_ = body()->make_child<gf::Button>(BUY_MAX_BUTTON);
    buy_max_button_->set_text("Buy Max");
    buy_max_button_->set_theme_type_variation("BlueButton");
    buy_max_button_->set_font_size(24);
    buy_max_button_->set_custom_minimum_size({0, 52});
    buy_max_button_->set_focus_mode(gf::FocusMode::NONE);
    buy_max_button_->add_to_group("Buttons");
    buy_max_button_->pressed.connect(this, &PackShopElem::buy_max);

    // The message lies over the pack picture; it never takes the pointer.
    auto* over = slot->make_child<gf::CenterContainer>("Message");
    over->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    over->set_mouse_filter(gf::MouseFilter::IGNORE);
    message_ = over;
    auto* pill = over->make_child<gf::PanelContainer>("Message_Panel");
    auto style = gf::StyleBox::flat(kMessagePanel, 16, 3, {1, 1, 1, 0.9f});
    style->set_margins(16, 10, 16, 10);
    pill->set_style(style);
    pill->set_mouse_filter(gf::MouseFilter::IGNORE);
    message_label_ = pill->make_child<gf::Label>("Message_Label");
    message_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    message_label_->set_autowrap(true);
    message_label_->set_custom_minimum_size({kPackSize.x - 40, 0});
    message_label_->set_font_size(24);
    message_label_->set_bold(true);
    message_label_->set_outline(4, kMessageOutline);
    message_label_->set_mouse_filter(gf::MouseFilter::IGNORE);
    // Hidden until a purchase is refused.
    message_->hide();
    message_timer_ = make_child<gf::Timer>("Message_Timer");
    message_timer_->set_one_shot(true);
    message_timer_->set_wait_time(MESSAGE_SECONDS);
    message_timer_->timeout.connect(this, &PackShopElem::_on_message_timer_timeout);
}

void PackShopElem::bind(gf::Binder<PackShopElem>& b) {
    b.getter("pack_type", &PackShopElem::pack_type);
    b.field("water_type", &PackShopElem::water_type);
    b.method("buy_max", &PackShopElem::buy_max);
    b.method("hide_buy_max_button", &PackShopElem::hide_buy_max_button);
    // The label keeps its last text after the message is hidden, so the text is given out only
    // while the message shows.
    b.getter("message", [](const PackShopElem& p) { return p.message_shown() ? p.message_label_->text() : ""; });
}

void PackShopElem::_ready() {
    CosmeticElem::_ready();
    set_cost(FishCosts::PackCosts[size_t(pack_type_)]);
    fit_name_to_ribbon();
}

void PackShopElem::update_language() {
    CosmeticElem::update_language();
    fit_name_to_ribbon();
}

// Measures the translated name, as that is what the label shows. It starts from size 21 each time,
// so a shorter name in a new language gets its full size back, and goes down one step at a time to
// 12 at the least; a name still too wide there stays at 12.
void PackShopElem::fit_name_to_ribbon() {
    gf::Label* l = name_label();
    int size = kRibbonFont;
    l->set_font_size(size);
    const std::string shown = gf::ui_translate(display_name());
    // The style is read anew on each turn, so the width belongs to the size just set.
    while (size > kRibbonSmallestFont && gf::measure_text(shown, l->text_style()).x > kRibbon.size.x)
        l->set_font_size(--size);
}

Tank* PackShopElem::tank() {
    return Tank::instance();
}

// There must be room for a whole pack: with 4 fish per pack and a limit of 20, a tank with 16 fish
// still takes one and a tank with 17 does not. Without a tank the answer is no.
bool PackShopElem::get_purchase_conditions_met() const {
    Tank* t = tank();
    if (!t) return false;
    bool room = t->num_fishes() <= t->max_num_fishes() - per_pack();
    return room && t->water_type == water_type;
}

void PackShopElem::communicate_purchase_conditions_failed() {
    Tank* t = tank();
    if (!t) return;
    std::string text;
    // The wrong water is reported first, even if the tank is full as well, since making room would
    // not help there.
    if (t->water_type != water_type)
        text = water_type == WaterType::FRESHWATER ? "Requires a freshwater tank!" : "Requires a saltwater tank!";
    else if (t->num_fishes() >= t->max_num_fishes() - per_pack())
        text = "Tank is full!";
    if (text.empty()) return;
    message_label_->set_text(text);
    message_->show();
    // Each refusal starts the timer with the full time for its message.
    message_timer_->start(MESSAGE_SECONDS);
}

void PackShopElem::_on_message_timer_timeout() { message_->hide(); }

bool PackShopElem::message_shown() const { return message_->visible(); }

// Reached from `purchase` after the price has been paid, so listeners only have to deliver the
// pack.
void PackShopElem::equip() { pack_bought.emit(pack_type_, 1); }

void PackShopElem::buy_max() {
    if (!get_purchase_conditions_met()) {
        communicate_purchase_conditions_failed();
        purchase_conditions_failed.emit();
        return;
    }
    const MoneyLedger* g = MoneyLedger::instance();
    Tank* t = tank();
    // A price of 0 or less ends here, before it is used as a divisor.
    if (!g || !t || cost() <= 0) return;
    Money by_money = g->money / cost();
    Money by_room = (t->max_num_fishes() - t->num_fishes()) / per_pack();
    // Both quotients round down, so only whole packs count. With 1000 money, a price of 300, 9 of
    // 20 fish and 4 per pack, money allows 3 and room 11 / 4 = 2; 2 packs are bought for 600,
    // reported by one signal.
    int count = int(std::max<Money>(0, std::min(by_money, by_room)));
    if (count > 0) pay(cost() * count);
    pack_bought.emit(pack_type_, count);
}

void PackShopElem::hide_buy_max_button() { buy_max_button_->hide(); }

}  // namespace game
