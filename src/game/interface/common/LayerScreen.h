#pragma once
// A canvas layer used as a screen: shown while open and not hidden for zen mode. The
// settings are such a bare layer until their panel registers as the settings screen.
#include "interface/common/Screen.h"
#include "engine/core/Object.h"
#include "engine/scene/CanvasItem.h"

namespace game {

class LayerScreen : public Screen {
public:
    explicit LayerScreen(gf::CanvasLayer* layer) : layer_(layer) { apply(); }

    bool is_screen_open() const override { return open_; }
    void open_screen() override;
    void close_screen() override;
    void set_screen_shown(bool shown) override;

private:
    void apply();

    gf::Weak<gf::CanvasLayer> layer_;
    bool open_ = false;
    bool shown_ = true;
};

}  // namespace game
