#pragma once
// The money counter of the interface bar. The shown amount runs towards the
// player's money a little every frame, in whole cents; every announced change
// (the ledger's money_changed) plays a sound by its size and lets the signed amount
// float up from the counter.
#include <cstdint>

#include "engine/ui/Label.h"

namespace gf {
class SoundPlayer;
}

namespace game {

class MoneyEffect;

class MoneyLabel : public gf::Label {
    GF_CLASS(MoneyLabel, gf::Label)
public:
    static constexpr const char* SMALL_SOUND = "Sounds/Money/money_small.wav";
    static constexpr const char* MEDIUM_SOUND = "Sounds/Money/money_medium.wav";
    static constexpr const char* LARGE_SOUND = "Sounds/Money/money_large.wav";

    MoneyLabel();
    ~MoneyLabel() override;
    static void bind(gf::Binder<MoneyLabel>& b);

    int64_t display_money() const { return display_money_; }
    // Writes the amount into the text in the current locale's money format, then stores it.
    void set_display_money(int64_t cents);

    // The part of a cent (or more) the smoothing has earned but not shown yet.
    double small_order_changes = 0.0;
    // Rate of approach, per second.
    double alpha = 4.0;

    // One step of the smoothing towards `money` over `delta` seconds.
    void smooth_towards(int64_t money, double delta);

    // An announced change of the money: new amount minus old, in cents.
    void _on_money_changed(double value);
    // Rewrites the text from display_money in the new locale's format.
    void _on_Settings_Layer_language_changed();

    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _locale_changed() override;

private:
    int64_t display_money_ = 0;
    gf::SoundPlayer* small_ = nullptr;
    gf::SoundPlayer* med_ = nullptr;
    gf::SoundPlayer* large_ = nullptr;
};

}  // namespace game
