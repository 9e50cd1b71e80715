#pragma once
// A tank menu row: the fish inspector in one line, for one fish. It leaves the menu (removes
// itself) when its fish is sold, moved or leaves the scene; a press on its picture shows
// the fish in the main inspector.
#include "interface/inspector/FishHighlight.h"

namespace game {

class HorizontalFishHighlight : public FishHighlight {
    GF_CLASS(HorizontalFishHighlight, FishHighlight)
public:
    static constexpr const char* PREFAB = "UI/HorizontalFishHighlight";
    HorizontalFishHighlight() : FishHighlight(false) {}

protected:
    void on_fish_gone() override;
};

}  // namespace game
