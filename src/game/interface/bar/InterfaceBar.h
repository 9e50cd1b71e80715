#pragma once
// The rows of the main interface along the top of the canvas and what sits in them:
// picture buttons (with a word beside the picture when they have one) and panels of an
// icon and a label.
#include <memory>
#include <string>

#include "interface/common/ControlBuilder.h"

namespace gf {
class Button;
}

namespace game {

class InterfaceBar {
public:
    static constexpr double MARGIN = 28;  // from the canvas edges
    static constexpr double TOP = 22;
    static constexpr double HEIGHT = 92;
    static constexpr double GAP = 12;
    static constexpr gf::Color OUTLINE{0.04f, 0.11f, 0.21f, 1};

    // A row from the left margin to the fraction `to` of the width.
    static gf::HBoxContainer* top_left(gf::Control& parent, const std::string& name, double to);
    // A row from the fraction `from` of the width to the right margin, packed to the right.
    static gf::HBoxContainer* top_right(gf::Control& parent, const std::string& name, double from);

    struct ButtonLook {
        std::string name = {};
        std::string text = {};  // none: a square picture button
        std::string icon = {};
        std::string tooltip = {};
        bool toggle = false;
    };
    // A button at the end of the row, heard by the interface sounds (tag "Buttons").
    static gf::Button* add_button(gf::Control& bar, const ButtonLook& look);

    struct PanelNames {
        std::string panel, row, icon, icon_path;
    };
    // A panel at the end of the row holding an icon; returns the row inside it, where
    // the label goes next to the icon.
    static gf::HBoxContainer* add_icon_panel(gf::Control& bar, const PanelNames& names);
    // A gap of `width` pixels.
    static gf::Control* add_spacer(gf::Control& bar, const std::string& name, double width);
};

}  // namespace game
