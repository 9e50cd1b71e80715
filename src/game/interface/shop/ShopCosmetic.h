#pragma once
// A decoration for sale in the shop: its picture, name, price and buy button. Buying pays,
// closes the shop and puts a new decoration into the tank, following the pointer; with too
// little money or a tank already holding its decorations, a message shows for 2 s instead.
#include <memory>
#include <string>

#include "interface/common/LanguageFollower.h"
#include "rules/ShopCatalogue.h"
#include "rules/Vocabulary.h"
#include "engine/ui/Containers.h"

namespace gf {
class Button;
class Label;
class TextureRect;
class Timer;
}  // namespace gf

namespace game {

class Decoration;
class Shop;

class ShopCosmetic : public gf::PanelContainer, public LanguageFollower {
    GF_CLASS(ShopCosmetic, gf::PanelContainer)
public:
    static constexpr double MESSAGE_SECONDS = 2.0;
    static constexpr const char* POOR_MESSAGE = "Insufficient funds!";
    static constexpr const char* FULL_MESSAGE = "Tank decorations full!";
    static constexpr const char* TAB_NAME = "Decorations";

    ShopCosmetic();
    static void bind(gf::Binder<ShopCosmetic>& b);

    // In cents; shown in the money format with cents.
    Money price() const { return price_; }
    void set_price(Money cents);
    // The kind it sells: picture "Sprites/Decorations/{name}.png" and the name label.
    const std::string& display_name() const { return display_name_; }
    void set_display_name(const std::string& name);

    // The buy button. Returns the new decoration, or null when it could not be bought.
    Decoration* buy();
    // The price again in the current locale's format.
    void update_language() override;

    // The message on show, "" when none.
    std::string message() const;

    gf::Button* buy_button() const { return buy_button_; }
    gf::Label* price_label() const { return price_label_; }
    gf::Timer* message_timer() const { return message_timer_; }

    void _ready() override;

private:
    void show_message(const std::string& text);

    Money price_ = 500;
    std::string display_name_ = "Treasure Chest";
    gf::TextureRect* picture_ = nullptr;
    gf::Label* name_label_ = nullptr;
    gf::Label* price_label_ = nullptr;
    gf::Control* message_ = nullptr;
    gf::Label* message_label_ = nullptr;
    gf::Timer* message_timer_ = nullptr;
    gf::Button* buy_button_ = nullptr;
};

// Adds the decorations tab, one entry per kind of the catalogue, to the shop.
gf::Control* add_decoration_tab(Shop& shop, const ShopCatalogue& items = ShopCatalogue::load());

}  // namespace game
