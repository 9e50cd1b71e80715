#pragma once
// The game's look for every widget: box styles, colours, sizes and icons, looked up
// by widget class and slot ("Button" / "hover"). A widget asks for its own class
// first, then for its base classes, so a class without entries looks like its base.
//
// The built-in look is drawn (deep sea blue panels, warm yellow buttons with a
// darker outline, white text with a dark outline). load_skin() replaces entries by
// the nine-slice pictures of Sprites/UI/skin.json; an entry whose picture is
// missing keeps the drawn look. Skin entries and the slots they fill:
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
// set_theme_type_variation("Sticker_Panel_Rare") on a Panel); "Type/slot" names fill that slot.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/StyleBox.h"

namespace gf {

class Theme {
public:
    // The look every widget uses unless it has its own overrides.
    static Theme& current();

    Theme();
    // Back to the built-in drawn look.
    void reset_to_default();
    // Reads the skin description (file, slice margins per entry) below the resource root.
    // Returns the number of entries whose picture was found; missing ones keep the drawn look.
    int load_skin(const std::string& skin_json = "Sprites/UI/skin.json");

    void set_stylebox(const std::string& type, const std::string& name, std::shared_ptr<StyleBox> s);
    void set_color(const std::string& type, const std::string& name, Color c);
    void set_constant(const std::string& type, const std::string& name, double v);
    void set_font_size(const std::string& type, const std::string& name, int v);
    void set_icon(const std::string& type, const std::string& name, std::shared_ptr<Texture> t);

    std::shared_ptr<StyleBox> find_stylebox(std::string_view type, std::string_view name) const;
    std::optional<Color> find_color(std::string_view type, std::string_view name) const;
    std::optional<double> find_constant(std::string_view type, std::string_view name) const;
    std::optional<int> find_font_size(std::string_view type, std::string_view name) const;
    std::shared_ptr<Texture> find_icon(std::string_view type, std::string_view name) const;

    // Size of plain text when no widget or type sets one.
    int default_font_size() const { return default_font_size_; }
    void set_default_font_size(int s) { default_font_size_ = s; }

    // The palette, for game code that draws its own pieces in the same colours.
    struct Palette {
        Color panel{0.10f, 0.27f, 0.46f, 0.96f};
        Color panel_dark{0.05f, 0.15f, 0.28f, 0.97f};
        Color panel_border{0.45f, 0.76f, 0.95f, 1};
        Color button{1.0f, 0.72f, 0.19f, 1};
        Color button_hover{1.0f, 0.80f, 0.33f, 1};
        Color button_pressed{0.93f, 0.58f, 0.08f, 1};
        Color button_border{0.62f, 0.30f, 0.02f, 1};
        Color disabled{0.55f, 0.60f, 0.66f, 1};
        Color disabled_border{0.33f, 0.38f, 0.45f, 1};
        Color text{1, 1, 1, 1};
        Color text_outline{0.04f, 0.11f, 0.21f, 1};
        Color button_text_outline{0.45f, 0.20f, 0.0f, 1};
        Color accent{0.38f, 0.88f, 0.55f, 1};
        Color water{0.36f, 0.76f, 1.0f, 1};
        Color field{0.04f, 0.12f, 0.23f, 1};
        Color placeholder{0.62f, 0.74f, 0.86f, 1};
    };
    const Palette& palette() const { return palette_; }

private:
    // type -> slot -> value; looked up without building strings.
    template <class V>
    using Table = std::map<std::string, std::map<std::string, V, std::less<>>, std::less<>>;
    template <class V>
    static const V* find_in(const Table<V>& t, std::string_view type, std::string_view name) {
        auto a = t.find(type);
        if (a == t.end()) return nullptr;
        auto b = a->second.find(name);
        return b == a->second.end() ? nullptr : &b->second;
    }
    Table<std::shared_ptr<StyleBox>> styles_;
    Table<Color> colors_;
    Table<double> constants_;
    Table<int> font_sizes_;
    Table<std::shared_ptr<Texture>> icons_;
    int default_font_size_ = 28;
    Palette palette_;
};

}  // namespace gf
