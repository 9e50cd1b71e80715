#pragma once
// The pointer flags as Globals keeps them today.
#include "state/PointerFlags.h"

namespace game {

class InputPointerFlags : public PointerFlags {
public:
    bool mouse_held() const override;
    bool rsi_mode() const override;
    bool card_mouse_toggle() const override;
    void set_card_mouse_toggle(bool on) override;
};

}  // namespace game
