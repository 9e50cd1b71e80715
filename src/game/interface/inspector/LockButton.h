#pragma once
// The inspector's lock: a button showing a closed lock while `locked`, an open one otherwise.
#include "engine/ui/Button.h"

namespace gf {
class TextureRect;
}

namespace game {

class LockButton : public gf::Button {
    GF_CLASS(LockButton, gf::Button)
public:
    static constexpr const char* CLOSED_PICTURE = "Sprites/Icons/Lock_Closed.png";
    static constexpr const char* OPEN_PICTURE = "Sprites/Icons/Lock_Open.png";

    LockButton();
    static void bind(gf::Binder<LockButton>& b);

    bool locked() const { return locked_; }
    // Shows the closed lock and hides the open one when true, the reverse when false.
    void set_locked(bool on);

private:
    bool locked_ = false;
    gf::TextureRect* closed_ = nullptr;
    gf::TextureRect* open_ = nullptr;
};

}  // namespace game
