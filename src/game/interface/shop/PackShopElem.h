#pragma once
// A pack of one set in the shop: bought again and again while the tank on show has
// the set's water and room for four more fish (waiting packs and cards counted).
// Buy max takes as many packs as the money and the room allow. A failed condition
// shows "Tank is full!" or "Requires a ... tank!" for a second.
#include "interface/shop/CosmeticElem.h"
#include "interface/packs/PackHolder.h"

namespace gf {
class Timer;
}

namespace game {

class Tank;

class PackShopElem : public CosmeticElem, public PackBoughtSource {
    GF_CLASS(PackShopElem, CosmeticElem)
public:
    static constexpr const char* BUY_MAX_BUTTON = "Buy_Max_Button";
    static constexpr double MESSAGE_SECONDS = 1.0;

    explicit PackShopElem(PackSet pack_type = PackSet::FRESHWATER_FRIENDS);
    static void bind(gf::Binder<PackShopElem>& b);

    PackSet pack_type() const { return pack_type_; }
    // The set's water: FRESHWATER for the first two sets, SALTWATER for the others.
    WaterType water_type = WaterType::FRESHWATER;

    // Room for one more pack and the right water, in the tank on show.
    bool get_purchase_conditions_met() const override;
    // Shows the message for the failed condition for a second.
    void communicate_purchase_conditions_failed() override;
    // pack_bought(pack_type, 1)
    void equip() override;
    std::string prefab() const override { return "UI/Pack_Shop_Elem"; }
    // The name stands on the pack's ribbon, in a smaller font where the language makes it long.
    void update_language() override;

    // As many packs as the money and the room allow; pack_bought(pack_type, count), also for 0.
    void buy_max();
    void hide_buy_max_button();

    // pack_bought(pack_type, count)
    gf::Signal<PackSet, int> pack_bought;
    gf::Signal<PackSet, int>& pack_bought_signal() override { return pack_bought; }

    gf::Button* buy_max_button() const { return buy_max_button_; }
    gf::Label* message_label() const { return message_label_; }
    // The message is up.
    bool message_shown() const;

    void _ready() override;

private:
    static Tank* tank();
    void _on_message_timer_timeout();
    void fit_name_to_ribbon();

    PackSet pack_type_ = PackSet::FRESHWATER_FRIENDS;
    gf::Button* buy_max_button_ = nullptr;
    gf::Control* message_ = nullptr;
    gf::Label* message_label_ = nullptr;
    gf::Timer* message_timer_ = nullptr;
};

}  // namespace game
