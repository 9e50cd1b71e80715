/*
 * Builds the cards that sell decorations and the tab that holds them. A press on Buy runs buy(),
 * which either shows a message over the picture for a while or takes the price, closes the shop
 * and puts a new decoration into the tank, already moving. The card keeps its name and price as
 * plain values, and the setters write the labels and picture from them, so a change of language
 * only has to set them again.
 */
#include "interface/shop/ShopCosmetic.h"

#include "interface/common/Palette.h"

#include "world/Decoration.h"
#include "world/Tank.h"
#include "interface/common/ControlBuilder.h"
#include "interface/shop/Shop.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/MoneyLedger.h"
#include "engine/core/Binder.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {
// The look of the other item cards of the shop.
constexpr int kColumns = 6;

// Starts with the node itself and climbs its parents; null when the card does not stand inside a
// shop.
Shop* shop_of(gf::Node* n) {
    for (; n; n = n->parent())
        if (auto* s = dynamic_cast<Shop*>(n)) return s;
    return nullptr;
}
}  // namespace

ShopCosmetic::ShopCosmetic() {
    set_name("ShopCosmetic");
    set_theme_type_variation("PanelLight");
    gf::VBoxContainer* body = build<gf::VBoxContainer>(*this, "Body").separation(8);

    // The picture, with the message over it.
    gf::Control* slot = build<gf::Control>(*body, "Picture_Slot").min_size(0, 150).click_through();
    picture_ = build<gf::TextureRect>(*slot, "Picture").fill_parent().click_through();
    picture_->set_ignore_texture_size(true);
    picture_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    message_ = build<gf::CenterContainer>(*slot, "Message").fill_parent().click_through().hidden();
    auto* pill = build<gf::PanelContainer>(*message_, "Message_Panel").click_through().get();
    auto style = gf::StyleBox::flat(kMessagePanel, 16, 3, {1, 1, 1, 0.9f});
    style->set_margins(14, 8, 14, 8);
    pill->set_style(style);
    message_label_ = build<gf::Label>(*pill, "Message_Label").click_through();
    message_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    message_label_->set_autowrap(true);
    // A wrapping label asks for hardly any width of its own, and the centring container gives it
    // no more than its minimum. Without the 190 px the message would break into a thin column.
    message_label_->set_custom_minimum_size({190, 0});
    message_label_->set_font_size(22);
    message_label_->set_bold(true);
    message_label_->set_outline(4, kMessageOutline);

    name_label_ = build<gf::Label>(*body, "Name_Label").click_through();
    name_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    name_label_->set_font_size(24);
    name_label_->set_bold(true);
    name_label_->set_font_color(kInk);
    name_label_->add_theme_constant_override("outline_size", 0);

    // Takes up the spare height, so price and button sit at the bottom of the card even when a
    // neighbour in the row is taller.
    build<gf::Control>(*body, "Spacer").click_through()->set_size_flags_vertical(gf::SIZE_EXPAND_FILL);

    auto* price = build<gf::PanelContainer>(*body, "Price_Panel").click_through().get();
    auto pill_style = gf::StyleBox::flat(kPricePanel, 20);
    pill_style->set_margins(14, 4, 18, 4);
    price->set_style(pill_style);
    price->set_size_flags_horizontal(gf::SIZE_SHRINK_CENTER);
    gf::HBoxContainer* row = build<gf::HBoxContainer>(*price, "Price_Row").separation(8).click_through();
    build<gf::TextureRect>(*row, "Coin").picture("Sprites/UI/Icon_Coin.png").min_size(34, 34).center_vertically().click_through();
    price_label_ = build<gf::Label>(*row, "Price_Label").center_vertically().click_through();
    // The text is an already formatted amount, not a phrase to look up in a translation.
    price_label_->set_auto_translate(false);
    price_label_->set_font_size(22);
    price_label_->set_bold(true);
    price_label_->set_outline(4, kTextOutline);
    price_label_->set_vertical_alignment(gf::VAlign::CENTER);

    buy_button_ = body->make_child<gf::Button>("Buy_Button");
    buy_button_->set_text("Buy");
    buy_button_->set_font_size(28);
    buy_button_->set_custom_minimum_size({0, 62});
    buy_button_->set_focus_mode(gf::FocusMode::NONE);
    buy_button_->add_to_group("Buttons");
    buy_button_->pressed.connect(this, "buy", [this] { buy(); });

    message_timer_ = make_child<gf::Timer>("Message_Timer");
    message_timer_->set_one_shot(true);
    message_timer_->set_wait_time(MESSAGE_SECONDS);
    message_timer_->timeout.connect(this, "hide message", [this] { message_->hide(); });

    // Fills the labels and picture from the default values. This has to stay after the controls
    // are built, because both setters use them without a null check.
    set_display_name(display_name_);
    set_price(price_);
}

void ShopCosmetic::bind(gf::Binder<ShopCosmetic>& b) {
    b.prop("price", &ShopCosmetic::price, &ShopCosmetic::set_price);
    b.prop("display_name", &ShopCosmetic::display_name, &ShopCosmetic::set_display_name);
    b.getter("message", &ShopCosmetic::message);
    b.method("update_language", &ShopCosmetic::update_language);
}

void ShopCosmetic::_ready() {
    gf::PanelContainer::_ready();
    if (auto card = get_theme_stylebox("panel")) {
        // A copy is changed because the theme's box is shared with other panels, which would get
        // the narrower margins too.
        auto snug = card->copy();
        snug->set_margins(kShopCardMargin);
        set_style(snug);
    }
    set_display_name(display_name_);
    set_price(price_);
}

void ShopCosmetic::set_price(Money cents) {
    price_ = cents;
    price_label_->set_text(Helpers::money_to_string(price_, true));
}

void ShopCosmetic::set_display_name(const std::string& name) {
    display_name_ = name;
    // The name doubles as the file name: an item called Castle would load
    // Sprites/Decorations/Castle.png. It must therefore be the untranslated name.
    picture_->set_texture_path("Sprites/Decorations/" + name + ".png");
    name_label_->set_text(name);
}

void ShopCosmetic::update_language() {
    set_price(price_);
    name_label_->set_text(display_name_);
}

void ShopCosmetic::_locale_changed() {
    gf::PanelContainer::_locale_changed();
    update_language();
}

// The label keeps its last text after the message is hidden, so visibility decides whether there
// is a message.
std::string ShopCosmetic::message() const { return message_->visible() ? message_label_->text() : std::string(); }

void ShopCosmetic::show_message(const std::string& text) {
    message_label_->set_text(text);
    message_->show();
    // Starting again resets the countdown, so a second failed purchase shows its message for the
    // full time.
    message_timer_->start(MESSAGE_SECONDS);
}

// Returns the new decoration, owned by the tank's decorations node, or null if there is no ledger
// or tank, a condition fails or the prefab cannot be made. Money is taken only after all of these
// have passed.
Decoration* ShopCosmetic::buy() {
    MoneyLedger* g = MoneyLedger::instance();
    Tank* tank = Tank::instance();
    if (!g || !tank) return nullptr;
    const bool full = tank->num_decorations() >= tank->max_num_decorations;
    // Having exactly the price is enough: 500 against a price of 500 buys the item and leaves 0.
    const bool poor = g->money < price_;
    // A full tank is the message that counts: more money would not help.
    if (full || poor) {
        show_message(full ? FULL_MESSAGE : POOR_MESSAGE);
        return nullptr;
    }
    // Made before the payment, so a prefab that fails to load costs the player nothing.
    auto made = gf::instantiate_as<Decoration>(Decoration::PREFAB);
    if (!made) return nullptr;
    g->set_money(g->money - price_, true);
    made->set_display_name(display_name_);
    // leave() is called only on an open shop, as it would otherwise play the closing sound and
    // emit closed again.
    if (Shop* shop = shop_of(this); shop && shop->open) shop->leave();
    Decoration* d = tank->decorations()->add_child(std::move(made));
    // Set after the decoration has joined the tank, so nothing done on joining can overwrite these
    // two states.
    d->set_selected(false);
    d->moving = true;
    return d;
}

// The cards go into the grid before add_tab(), whose own refresh then finds the tab filled and
// shows it. With no decorations in the catalogue the tab stays hidden.
gf::Control* add_decoration_tab(Shop& shop, const ShopCatalogue& items) {
    auto grid = std::make_unique<gf::GridContainer>();
    grid->set_name(ShopCosmetic::TAB_NAME);
    grid->set_columns(kColumns);
    grid->set_h_separation(16);
    grid->set_v_separation(14);
    for (size_t i = 0; i < items.decorations.size(); ++i) {
        auto* e = grid->add_child(std::make_unique<ShopCosmetic>());
        e->set_name(i == 0 ? std::string("ShopCosmetic") : "ShopCosmetic" + std::to_string(i + 1));
        e->set_display_name(items.decorations[i].name);
        e->set_price(items.decorations[i].cost);
        e->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    }
    return shop.add_tab(std::move(grid), "Decorations");
}

}  // namespace game
