#pragma once
// What the interface asks of the scene root it is built into: the layers and the container
// its parts go on, the stack of what is open over the tank, and the main fish inspector.
// The builders of the interface are handed one; the scene root also offers itself as
// Seam<ScreenHost> while it is in the tree, for the popups and inspectors that can stand
// without it (they then answer the way back themselves).
#include "interface/common/Screens.h"

namespace gf {
class CanvasLayer;
class Control;
class Node2D;
}  // namespace gf

namespace game {

class FishHighlight;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // The node the scene's parts hang from: the tank, the food dropper, layers of their own.
    virtual gf::Node2D& scene_root() = 0;
    // The main interface over the tank (money, bar, labels).
    virtual gf::Control* ui_container() const = 0;
    // The screens' layer (shop, collection, tank menu), then the tutorial's and the settings'.
    virtual gf::CanvasLayer* menus_layer() const = 0;
    virtual gf::CanvasLayer* tutorial_layer() const = 0;
    virtual gf::CanvasLayer* settings_layer() const = 0;
    virtual Screens& screens() = 0;
    // The main fish inspector, once built.
    virtual FishHighlight* fish_highlight() const = 0;
};

}  // namespace game
