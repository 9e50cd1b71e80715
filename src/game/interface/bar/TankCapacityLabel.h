#pragma once
// "Tank Capacity: 12/60 " for the tank on show: the fish swimming in it (not cards
// waiting) against its capacity, kept up to date every frame.
#include <string>

#include "engine/ui/Label.h"

namespace game {

class Tank;

class TankCapacityLabel : public gf::Label {
    GF_CLASS(TankCapacityLabel, gf::Label)
public:
    TankCapacityLabel();
    // The text for a tank, in the current language.
    static std::string text_for(const Tank& tank);
    // Shows the tank's fill; the text is built anew only when the count, the capacity or the
    // language changed.
    void show(const Tank& tank);
    // Follows the tank on show every frame (unless processing is switched off: then whoever
    // holds the label calls show()).
    void _process(double delta) override;

private:
    // What the text shows now.
    int shown_count_ = -1;
    int shown_capacity_ = -1;
    std::string shown_locale_;
};

}  // namespace game
