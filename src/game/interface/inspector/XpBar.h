#pragma once
// A fish's growth: a bar from the last level's threshold to the next one, and "XP: 1,234/5,000".
// Adults show a full bar at their adult threshold.
#include <string>

#include "engine/ui/Range.h"

namespace gf {
class Label;
}

namespace game {

class Fish;

class XpBar : public gf::ProgressBar {
    GF_CLASS(XpBar, gf::ProgressBar)
public:
    XpBar();
    // Refreshes from the fish.
    void Update(const Fish& fish);
    // The label's text for these numbers, in the current language.
    static std::string label_text(double xp, double threshold);

private:
    gf::Label* label_ = nullptr;
};

}  // namespace game
