#pragma once
// The name of the tank on show, "Freshwater Tank 2" or "Saltwater Tank 1", kept up to date
// every frame (a change of tank or language shows within a frame).
#include "engine/ui/Label.h"

namespace game {

class TankIDLabel : public gf::Label {
    GF_CLASS(TankIDLabel, gf::Label)
public:
    TankIDLabel();
    // The text for a tank of that water and id, in the current language.
    static std::string text_for(bool saltwater, int tank_id);
    void _process(double delta) override;

private:
    // What the text was last made from: it is made again only when one of them changed.
    bool shown_saltwater_ = false;
    int shown_id_ = -1;
    std::string shown_locale_;
};

}  // namespace game
