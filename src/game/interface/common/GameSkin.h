#pragma once
// The game's look for every widget: deep sea blue panels, warm yellow buttons with a
// darker outline, white text with a dark outline, the blue, green and red button
// variations ("BlueButton", "GreenButton", "RedButton" as theme_type_variation), and the
// nine-slice pictures of Sprites/UI/skin.json over them. Entries of the skin and the
// slots they fill:
//   Panel_Dark      Panel, PanelContainer, Popup, PanelDark, TabContainer "panel"
//   Panel_Light     PanelLight "panel" (a light card; use dark text on it)
//   Popup_Window    PopupWindow "panel" (a window with a title band)
//   Button_Orange_Normal|Hover|Pressed, Button_Disabled   Button normal, hover, pressed (+toggled), disabled
//   Button_Normal|Hover|Pressed   BlueButton and CheckButton; Button_Green_*: GreenButton; Button_Red_*: RedButton
//   Edit_Field, Edit_Field_Focus   LineEdit normal / read_only, focus
//   Progress_Background, Progress_Fill   ProgressBar background, fill
//   Slider_Track, Slider_Fill, Slider_Grabber   HSlider slider, grabber_area, icon "grabber"
//   Scroll_Track, Scroll_Grabber   ScrollContainer scroll, grabber
//   Tab_Active, Tab_Inactive   TabContainer tab_selected, tab_unselected / hovered / disabled
//   Toggle_On, Toggle_Off   CheckButton icons "checked", "unchecked"
// Any other entry becomes a theme type of its own whose "panel" is the picture (for
// set_theme_type_variation("Sticker_Panel_Rare") on a Panel).
#include "engine/ui/Theme.h"

namespace game {

class GameSkin {
public:
    // The palette, for game code that draws its own pieces in the same colours.
    struct Palette {
        gf::Color panel{0.10f, 0.27f, 0.46f, 0.96f};
        gf::Color panel_dark{0.05f, 0.15f, 0.28f, 0.97f};
        gf::Color panel_border{0.45f, 0.76f, 0.95f, 1};
        gf::Color button{1.0f, 0.72f, 0.19f, 1};
        gf::Color button_hover{1.0f, 0.80f, 0.33f, 1};
        gf::Color button_pressed{0.93f, 0.58f, 0.08f, 1};
        gf::Color button_border{0.62f, 0.30f, 0.02f, 1};
        gf::Color disabled{0.55f, 0.60f, 0.66f, 1};
        gf::Color disabled_border{0.33f, 0.38f, 0.45f, 1};
        gf::Color text{1, 1, 1, 1};
        gf::Color text_outline{0.04f, 0.11f, 0.21f, 1};
        gf::Color button_text_outline{0.45f, 0.20f, 0.0f, 1};
        gf::Color accent{0.38f, 0.88f, 0.55f, 1};
        gf::Color water{0.36f, 0.76f, 1.0f, 1};
        gf::Color field{0.04f, 0.12f, 0.23f, 1};
        gf::Color placeholder{0.62f, 0.74f, 0.86f, 1};
    };
    static const Palette& palette();

    // Replaces every entry of the theme by the game's drawn look.
    static void apply_drawn_look(gf::Theme& theme);
    // The skin's entry names and the theme slots each one fills.
    static const gf::Theme::SkinMap& skin_map();
    // The drawn look, then the skin pictures over it when the resources have them.
    static void install(gf::Theme& theme = gf::Theme::current());
};

}  // namespace game
