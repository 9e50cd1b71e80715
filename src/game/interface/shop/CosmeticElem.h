#pragma once
// The base of every item panel in the shop: a picture, a name, a price in its
// price panel and a buy button. It knows the three ways of buying: unlockable
// items are bought once and then equipped for free, progressive items are bought
// level by level, conditional items can be bought again while their condition holds.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rules/Vocabulary.h"
#include "state/FieldTable.h"
#include "state/Persistent.h"

#include "engine/ui/Containers.h"

namespace gf {
class Button;
class Label;
}  // namespace gf

namespace game {

class CosmeticElem : public gf::PanelContainer, public Persistent {
    GF_CLASS(CosmeticElem, gf::PanelContainer)
public:
    // Node names of the parts, for scripts and tests.
    static constexpr const char* BUY_BUTTON = "Buy_Button";
    static constexpr const char* PRICE_LABEL = "Price_Label";

    CosmeticElem();
    static void bind(gf::Binder<CosmeticElem>& b);

    // Shown in the name label through the translation catalogue; lights and gravels are found by it.
    const std::string& display_name() const { return display_name_; }
    void set_display_name(const std::string& name);
    Money cost() const { return cost_; }
    // Stores the price and writes it into the price label in the current locale's money format.
    void set_cost(Money cost);
    bool unlocked() const { return unlocked_; }
    // Unlockable and unlocked: "Equip" without a price; otherwise "Buy" with the price.
    void set_unlocked(bool on);
    bool unlockable = true;
    bool progressive = false;
    bool purchase_conditions_met() const { return get_purchase_conditions_met(); }

    // The buy button: pays and applies the item as its kind says; too little money does nothing.
    void purchase();

    // What kinds of item replace.
    virtual bool get_purchase_conditions_met() const { return true; }
    virtual void communicate_purchase_conditions_failed() {}
    virtual void equip() {}
    virtual void progress() {}
    // The fields of its record in the globals file: the prefab, where the item stands, and `unlocked`.
    static const FieldTable<CosmeticElem>& fields();
    nlohmann::ordered_json save() override { return fields().write(*this); }
    const SavedFields& saved_fields() const override { return fields(); }
    // The game starts over: only the first lamp and gravel stay bought.
    virtual void forget_purchase();
    // Price in the new locale's money format, name in the new language.
    virtual void update_language();
    // Runs update_language.
    void _locale_changed() override;

    // The prefab named in the record.
    virtual std::string prefab() const { return "UI/Cosmetic_Elem"; }
    std::string prefab_path() const override { return prefab(); }

    gf::Signal<> purchase_conditions_failed;

    gf::Control* picture_slot() const { return picture_; }
    gf::Label* name_label() const { return name_label_; }
    gf::Control* price_panel() const { return price_panel_; }
    gf::Label* price_label() const { return price_label_; }
    gf::Button* buy_button() const { return buy_button_; }
    // The column holding the parts, for items that add their own.
    gf::VBoxContainer* body() const { return body_; }

    void _ready() override;

protected:
    // Takes `amount` off the money with the money effect; nothing for 0.
    static void pay(Money amount);
    // The price panel follows the buy state; progressive items show it themselves.
    void show_price(bool on);

private:
    std::string display_name_ = "Bright White";
    Money cost_ = 0;
    bool unlocked_ = false;

    gf::VBoxContainer* body_ = nullptr;
    gf::Control* picture_ = nullptr;
    gf::Label* name_label_ = nullptr;
    gf::Control* price_panel_ = nullptr;
    gf::Label* price_label_ = nullptr;
    gf::Button* buy_button_ = nullptr;
};

}  // namespace game
