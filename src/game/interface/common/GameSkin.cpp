/*
 * Fills a gf::Theme with the look of the game's controls in two layers. The install method first
 * has apply_drawn_look clear the theme and describe the controls with flat style boxes, colours
 * and sizes, most of the shared colours coming from palette. If the skin file exists, it then
 * loads that file on top, with skin_map telling which skin piece belongs to which theme slot. The
 * order matters because the first layer wipes the theme. Slot and type names are plain strings, so
 * a name has to be spelled the same in both layers.
 */
#include "interface/common/GameSkin.h"

#include "engine/platform/Resources.h"
#include "engine/ui/StyleBox.h"

namespace game {

namespace {
// Only install uses this path, both to test for the skin and to load it.
constexpr const char* SKIN_FILE = "Sprites/UI/skin.json";
}  // namespace

const GameSkin::Palette& GameSkin::palette() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Palette p;
    return p;
}

void GameSkin::apply_drawn_look(gf::Theme& t) {
    using gf::Color;
    using gf::StyleBox;
    // Starting from an empty theme means a repeated call leaves no entries of an earlier look
    // behind. It also discards whatever the caller had set, so additions of one's own belong after
    // this call.
    t.clear();
    t.set_default_font_size(28);

    const Palette& p = palette();

    // Panels: deep sea blue with a light rim and a soft shadow.
    auto panel = StyleBox::flat(p.panel, 24, 4, p.panel_border);
    // The shadow is shifted 8 pixels down by the offset below, which makes the panel seem to float
    // above the page.
    panel->shadow_size = 14;
    panel->shadow_offset = {0, 8};
    panel->shadow = {0, 0.02f, 0.08f, 0.55f};
    panel->set_margins(24);
    t.set_stylebox("Panel", "panel", panel);
    t.set_stylebox("PanelContainer", "panel", panel);
    t.set_stylebox("Popup", "panel", panel);
    auto dark = StyleBox::flat(p.panel_dark, 18, 3, {0.25f, 0.50f, 0.72f, 1});
    dark->set_margins(16);
    t.set_stylebox("PanelDark", "panel", dark);
    auto light = StyleBox::flat({0.95f, 0.97f, 1.0f, 1}, 24, 4, {0.33f, 0.58f, 0.85f, 1});
    light->shadow_size = 10;
    light->shadow_offset = {0, 6};
    light->shadow = {0, 0.02f, 0.08f, 0.4f};
    light->set_margins(24);
    t.set_stylebox("PanelLight", "panel", light);
    // A copy, so that the wider margins of 32 do not change the box already handed to the three
    // panel types above.
    auto window = panel->copy();
    window->set_margins(32);
    t.set_stylebox("PopupWindow", "panel", window);
    auto tip = StyleBox::flat({0.03f, 0.09f, 0.18f, 0.94f}, 12, 2, p.panel_border);
    tip->set_margins(14, 8, 14, 10);
    t.set_stylebox("Tooltip", "panel", tip);

    // Buttons: warm yellow, darker orange outline, a gloss on top; pressed sinks a little.
    auto make_button = [&](Color fill, Color border, float gloss, double drop) {
        // The drop is how far the shadow lies below the face: 5 for a raised button, 1 for a
        // pressed one. A drop of 0 would also remove the shadow's size. Callers may still change
        // the returned box, as the pressed looks do with their margins.
        auto b = StyleBox::flat(fill, 18, 4, border);
        b->gloss = gloss;
        b->shadow_size = drop > 0 ? 6 : 0;
        b->shadow_offset = {0, drop};
        b->shadow = {0.1f, 0.05f, 0.0f, 0.45f};
        b->set_margins(26, 12, 26, 14);
        return b;
    };
    auto normal = make_button(p.button, p.button_border, 1.0f, 5);
    auto hover = make_button(p.button_hover, p.button_border, 1.0f, 5);
    auto pressed = make_button(p.button_pressed, p.button_border, 0.4f, 1);
    // The top margin grows from 12 to 15 and the bottom one shrinks from 14 to 11. Both pairs add
    // up to 26, so the text moves 3 pixels while the height the margins take stays the same. Keep
    // the sums equal, or a button would need a different height when pressed.
    pressed->set_margins(26, 15, 26, 11);  // the face sinks: text moves down
    auto disabled = make_button(p.disabled, p.disabled_border, 0.3f, 3);
    auto focus = StyleBox::flat({0, 0, 0, 0}, 20, 3, {1, 1, 1, 0.85f});
    // The focus mark is only a rim: without a centre it leaves the button's face visible, and the
    // expansion by 4 pixels sets it outside the button's edge.
    focus->draw_center = false;
    focus->set_expand(4, 4, 4, 4);
    for (const char* type : {"Button", "TextureButton"}) {
        t.set_stylebox(type, "normal", normal);
        t.set_stylebox(type, "hover", hover);
        t.set_stylebox(type, "pressed", pressed);
        t.set_stylebox(type, "disabled", disabled);
        t.set_stylebox(type, "focus", focus);
    }
    // A button that is switched on looks just like one held down. TextureButton gets no such
    // entry.
    t.set_stylebox("Button", "toggled", pressed);
    // Colour variations (theme_type_variation "BlueButton", "GreenButton", "RedButton").
    struct Variant { const char* type; Color fill, hover, press, border; };
    // The colours follow the order of the struct's fields: fill, hover, press, border. All four
    // have the same type, so a swapped pair would compile and only show on screen.
    const Variant variants[] = {
        {"BlueButton", {0.29f, 0.71f, 0.96f, 1}, {0.42f, 0.78f, 1.0f, 1}, {0.22f, 0.60f, 0.88f, 1}, {0.06f, 0.20f, 0.38f, 1}},
        {"GreenButton", {0.37f, 0.83f, 0.42f, 1}, {0.48f, 0.90f, 0.52f, 1}, {0.30f, 0.72f, 0.35f, 1}, {0.11f, 0.35f, 0.16f, 1}},
        {"RedButton", {1.0f, 0.42f, 0.35f, 1}, {1.0f, 0.53f, 0.47f, 1}, {0.90f, 0.33f, 0.27f, 1}, {0.48f, 0.08f, 0.13f, 1}},
    };
    for (const Variant& v : variants) {
        t.set_stylebox(v.type, "normal", make_button(v.fill, v.border, 1.0f, 5));
        t.set_stylebox(v.type, "hover", make_button(v.hover, v.border, 1.0f, 5));
        auto vp = make_button(v.press, v.border, 0.4f, 1);
        // The same sinking margins as for the plain button; the two places have to be changed
        // together.
        vp->set_margins(26, 15, 26, 11);
        t.set_stylebox(v.type, "pressed", vp);
        t.set_stylebox(v.type, "toggled", vp);
        // The coloured buttons share one grey look with the plain button when disabled, so their
        // colour is not kept in that state.
        t.set_stylebox(v.type, "disabled", disabled);
        t.set_color(v.type, "font_outline_color", v.border);
    }
    t.set_color("Button", "font_color", p.text);
    t.set_color("Button", "font_disabled_color", {0.92f, 0.94f, 0.96f, 1});
    t.set_color("Button", "font_outline_color", p.button_text_outline);
    t.set_color("Button", "font_disabled_outline_color", p.disabled_border);
    t.set_constant("Button", "outline_size", 4);
    t.set_constant("Button", "icon_separation", 10);
    t.set_font_size("Button", "font_size", 30);

    // Switches: a blue button face holding a sliding knob.
    auto check_normal = make_button({0.16f, 0.38f, 0.62f, 1}, {0.05f, 0.16f, 0.3f, 1}, 0.6f, 4);
    auto check_hover = make_button({0.21f, 0.45f, 0.70f, 1}, {0.05f, 0.16f, 0.3f, 1}, 0.6f, 4);
    auto check_pressed = make_button({0.13f, 0.32f, 0.55f, 1}, {0.05f, 0.16f, 0.3f, 1}, 0.3f, 1);
    check_pressed->set_margins(26, 15, 26, 11);
    t.set_stylebox("CheckButton", "normal", check_normal);
    t.set_stylebox("CheckButton", "hover", check_hover);
    t.set_stylebox("CheckButton", "pressed", check_pressed);
    // A switch that is on keeps the normal face, unlike Button, whose toggled look is the pressed
    // one. The state shows in the switch_on and switch_off colours instead.
    t.set_stylebox("CheckButton", "toggled", check_normal);
    t.set_color("CheckButton", "font_outline_color", p.text_outline);
    t.set_color("CheckButton", "switch_on", p.accent);
    t.set_color("CheckButton", "switch_off", {0.05f, 0.13f, 0.25f, 1});
    t.set_color("CheckButton", "knob", {1, 0.97f, 0.88f, 1});
    t.set_constant("CheckButton", "switch_width", 76);
    t.set_constant("CheckButton", "switch_height", 40);

    // Labels: white with a dark outline.
    t.set_color("Label", "font_color", p.text);
    t.set_color("Label", "font_outline_color", p.text_outline);
    t.set_constant("Label", "outline_size", 4);
    t.set_constant("Label", "line_spacing", 0);
    t.set_font_size("Label", "font_size", 28);
    t.set_color("RichTextLabel", "default_color", p.text);
    t.set_color("RichTextLabel", "font_outline_color", p.text_outline);
    t.set_constant("RichTextLabel", "outline_size", 4);
    t.set_font_size("RichTextLabel", "normal_font_size", 28);

    // Edit field: a dark well with a light rim; the rim turns warm while typing.
    auto field = StyleBox::flat(p.field, 14, 3, {0.33f, 0.58f, 0.82f, 1});
    field->set_margins(16, 8, 16, 10);
    // Copied because the plain field still serves the normal and read_only slots. The margins stay
    // those of the plain field; only the rim changes, from 3 pixels to 4 and to the button's
    // yellow.
    auto field_focus = field->copy();
    field_focus->border = p.button;
    field_focus->border_width = 4;
    t.set_stylebox("LineEdit", "normal", field);
    t.set_stylebox("LineEdit", "focus", field_focus);
    t.set_stylebox("LineEdit", "read_only", field);
    t.set_color("LineEdit", "font_color", p.text);
    t.set_color("LineEdit", "font_placeholder_color", p.placeholder);
    t.set_color("LineEdit", "caret_color", p.button_hover);
    t.set_color("LineEdit", "selection_color", {0.36f, 0.62f, 0.95f, 0.55f});
    t.set_font_size("LineEdit", "font_size", 28);
    t.set_constant("LineEdit", "minimum_character_width", 4);
    t.set_constant("LineEdit", "caret_width", 3);

    // Bars: a dark groove, a bright green fill with a gloss.
    auto groove = StyleBox::flat({0.03f, 0.10f, 0.19f, 0.95f}, 14, 3, {0.30f, 0.55f, 0.80f, 1});
    // The margin of 4 is wider than the groove's own rim of 3.
    groove->set_margins(4);
    auto fill = StyleBox::flat(p.accent, 11, 0);
    fill->gloss = 0.9f;
    t.set_stylebox("ProgressBar", "background", groove);
    t.set_stylebox("ProgressBar", "fill", fill);
    t.set_color("ProgressBar", "font_color", p.text);
    t.set_color("ProgressBar", "font_outline_color", p.text_outline);
    t.set_font_size("ProgressBar", "font_size", 22);

    // Slider: a groove, a water-blue filled part and a round yellow grabber.
    auto track = StyleBox::flat({0.03f, 0.10f, 0.19f, 0.95f}, 9, 2, {0.30f, 0.55f, 0.80f, 1});
    track->set_margins(0, 8, 0, 8);
    auto track_fill = StyleBox::flat(p.water, 9, 0);
    track_fill->gloss = 0.7f;
    // The same margins as the groove's, so that the filled part and the groove are measured alike.
    track_fill->set_margins(0, 8, 0, 8);
    t.set_stylebox("HSlider", "slider", track);
    t.set_stylebox("HSlider", "grabber_area", track_fill);
    // The filled part does not react to the pointer; only the grabber has a highlight colour of
    // its own.
    t.set_stylebox("HSlider", "grabber_area_highlight", track_fill);
    t.set_color("HSlider", "grabber", p.button);
    t.set_color("HSlider", "grabber_highlight", p.button_hover);
    t.set_color("HSlider", "grabber_border", p.button_border);
    // A radius of 19 makes the grabber 38 pixels across, so centred on the 18 pixel track it
    // stands out by 10 above and below.
    t.set_constant("HSlider", "grabber_radius", 19);
    t.set_constant("HSlider", "track_height", 18);

    // Scroll bars: a faint groove and a light grabber.
    auto sc_track = StyleBox::flat({0.0f, 0.04f, 0.1f, 0.35f}, 9, 0);
    auto sc_grab = StyleBox::flat({0.62f, 0.84f, 1.0f, 0.85f}, 9, 2, {0.2f, 0.45f, 0.7f, 1});
    auto sc_grab_hi = StyleBox::flat({0.80f, 0.93f, 1.0f, 0.95f}, 9, 2, {0.2f, 0.45f, 0.7f, 1});
    t.set_stylebox("ScrollContainer", "scroll", sc_track);
    t.set_stylebox("ScrollContainer", "grabber", sc_grab);
    t.set_stylebox("ScrollContainer", "grabber_highlight", sc_grab_hi);
    t.set_constant("ScrollContainer", "bar_width", 18);
    t.set_constant("ScrollContainer", "bar_margin", 6);
    t.set_constant("ScrollContainer", "wheel_step", 90);

    // Tabs: the chosen tab is a yellow button face, the others blue.
    auto tab_sel = StyleBox::flat(p.button, 16, 4, p.button_border);
    tab_sel->gloss = 0.9f;
    // All tab faces use these same margins, so choosing or hovering a tab does not change the
    // space around its title.
    tab_sel->set_margins(26, 10, 26, 12);
    auto tab_un = StyleBox::flat({0.14f, 0.34f, 0.56f, 1}, 16, 3, {0.06f, 0.18f, 0.32f, 1});
    tab_un->gloss = 0.4f;
    tab_un->set_margins(26, 10, 26, 12);
    // Only the fill differs from an unselected tab, so later changes to that tab's rim or margins
    // carry over to the hovered one.
    auto tab_hov = tab_un->copy();
    tab_hov->bg = {0.22f, 0.46f, 0.70f, 1};
    t.set_stylebox("TabContainer", "tab_selected", tab_sel);
    t.set_stylebox("TabContainer", "tab_unselected", tab_un);
    t.set_stylebox("TabContainer", "tab_hovered", tab_hov);
    // A disabled tab has no face of its own and looks like any unselected one.
    t.set_stylebox("TabContainer", "tab_disabled", tab_un);
    auto tab_panel = StyleBox::flat(p.panel_dark, 18, 3, {0.25f, 0.50f, 0.72f, 1});
    tab_panel->set_margins(18);
    t.set_stylebox("TabContainer", "panel", tab_panel);
    t.set_color("TabContainer", "font_selected_color", p.text);
    t.set_color("TabContainer", "font_unselected_color", {0.86f, 0.93f, 1.0f, 1});
    t.set_color("TabContainer", "font_outline_color", p.text_outline);
    t.set_color("TabContainer", "font_selected_outline_color", p.button_text_outline);
    t.set_constant("TabContainer", "outline_size", 4);
    t.set_constant("TabContainer", "tab_separation", 8);
    t.set_constant("TabContainer", "side_margin", 16);
    t.set_font_size("TabContainer", "font_size", 28);

    // Containers.
    t.set_constant("BoxContainer", "separation", 8);
    t.set_constant("GridContainer", "h_separation", 8);
    t.set_constant("GridContainer", "v_separation", 8);
    // MarginContainer starts with no margins at all, so a container that wants some has to set
    // them itself.
    for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        t.set_constant("MarginContainer", side, 0);
}

const gf::Theme::SkinMap& GameSkin::skin_map() {
    // Buttons have a lip at the bottom; pressed, the face sinks onto it, so the text moves down.
    auto btn = [](const char* type, const char* slot, bool pressed) {
        // The numbers are the left, top, right and bottom margins. Raised, the text has 10 above
        // and 16 below; pressed, 15 and 11. Both add up to 26, so the text drops by 5 pixels
        // without the margins asking for another height.
        return pressed ? gf::Theme::SkinUse{type, slot, 24, 15, 24, 11} : gf::Theme::SkinUse{type, slot, 24, 10, 24, 16};
    };
    // Each entry names a skin piece, then lists the style boxes it serves with their margins, then
    // its icon slots, and in two cases text colours. Those two, Edit_Field and Tab_Active, bring
    // dark text in place of the drawn look's text colour. One piece may serve several slots:
    // Panel_Dark covers five, with 28 pixel margins for popups and 24 for plain panels.
    // Popup_Window keeps 80 pixels free at the top, where the drawn window has 32. Tooltips,
    // TextureButton and the focus rim have no entry, so their look is defined only by
    // apply_drawn_look.
    static const gf::Theme::SkinMap slots = {
        {"Panel_Dark", {{"Panel", "panel", 24, 24, 24, 24}, {"PanelContainer", "panel", 24, 24, 24, 24},
                        {"Popup", "panel", 28, 28, 28, 28}, {"PanelDark", "panel", 18, 18, 18, 18},
                        {"TabContainer", "panel", 18, 18, 18, 18}}, {}},
        {"Panel_Light", {{"PanelLight", "panel", 24, 24, 24, 24}}, {}},
        {"Popup_Window", {{"PopupWindow", "panel", 32, 80, 32, 32}}, {}},
        {"Button_Orange_Normal", {btn("Button", "normal", false)}, {}},
        {"Button_Orange_Hover", {btn("Button", "hover", false)}, {}},
        {"Button_Orange_Pressed", {btn("Button", "pressed", true), btn("Button", "toggled", true)}, {}},
        {"Button_Disabled", {btn("Button", "disabled", false), btn("BlueButton", "disabled", false),
                             btn("GreenButton", "disabled", false), btn("RedButton", "disabled", false)}, {}},
        {"Button_Normal", {btn("BlueButton", "normal", false), btn("CheckButton", "normal", false),
                           btn("CheckButton", "toggled", false)}, {}},
        {"Button_Hover", {btn("BlueButton", "hover", false), btn("CheckButton", "hover", false)}, {}},
        {"Button_Pressed", {btn("BlueButton", "pressed", true), btn("BlueButton", "toggled", true),
                            btn("CheckButton", "pressed", true)}, {}},
        {"Button_Green_Normal", {btn("GreenButton", "normal", false)}, {}},
        {"Button_Green_Hover", {btn("GreenButton", "hover", false)}, {}},
        {"Button_Green_Pressed", {btn("GreenButton", "pressed", true), btn("GreenButton", "toggled", true)}, {}},
        {"Button_Red_Normal", {btn("RedButton", "normal", false)}, {}},
        {"Button_Red_Hover", {btn("RedButton", "hover", false)}, {}},
        {"Button_Red_Pressed", {btn("RedButton", "pressed", true), btn("RedButton", "toggled", true)}, {}},
        {"Edit_Field", {{"LineEdit", "normal", 18, 8, 18, 10}, {"LineEdit", "read_only", 18, 8, 18, 10}}, {},
         {{"LineEdit", "font_color", {0.09f, 0.18f, 0.32f, 1}},
          {"LineEdit", "font_placeholder_color", {0.48f, 0.58f, 0.70f, 1}},
          {"LineEdit", "caret_color", {0.95f, 0.50f, 0.05f, 1}},
          {"LineEdit", "selection_color", {0.40f, 0.65f, 1.0f, 0.45f}}}},
        {"Edit_Field_Focus", {{"LineEdit", "focus", 18, 8, 18, 10}}, {}},
        {"Progress_Background", {{"ProgressBar", "background", 5, 5, 5, 5}}, {}},
        {"Progress_Fill", {{"ProgressBar", "fill", 0, 0, 0, 0}}, {}},
        {"Slider_Track", {{"HSlider", "slider", 0, 0, 0, 0}}, {}},
        {"Slider_Fill", {{"HSlider", "grabber_area", 0, 0, 0, 0}, {"HSlider", "grabber_area_highlight", 0, 0, 0, 0}}, {}},
        {"Slider_Grabber", {}, {{"HSlider", "grabber"}}},
        {"Scroll_Track", {{"ScrollContainer", "scroll", 0, 0, 0, 0}}, {}},
        {"Scroll_Grabber", {{"ScrollContainer", "grabber", 0, 0, 0, 0}, {"ScrollContainer", "grabber_highlight", 0, 0, 0, 0}}, {}},
        {"Tab_Active", {{"TabContainer", "tab_selected", 24, 10, 24, 12}}, {},
         {{"TabContainer", "font_selected_color", {0.10f, 0.22f, 0.40f, 1}},
          {"TabContainer", "font_selected_outline_color", {1, 1, 1, 0.9f}}}},
        {"Tab_Inactive", {{"TabContainer", "tab_unselected", 24, 10, 24, 12}, {"TabContainer", "tab_hovered", 24, 10, 24, 12},
                          {"TabContainer", "tab_disabled", 24, 10, 24, 12}}, {}},
        {"Toggle_On", {}, {{"CheckButton", "checked"}}},
        {"Toggle_Off", {}, {{"CheckButton", "unchecked"}}},
    };
    // The table is built on the first call and shared by later ones, so the reference stays valid
    // after the return.
    return slots;
}

void GameSkin::install(gf::Theme& theme) {
    // This has to come first, since it clears the theme and would wipe a skin loaded before it.
    apply_drawn_look(theme);
    // Without the skin file the drawn look stands alone, so every slot the game relies on needs an
    // entry there and not just in the skin map.
    if (gf::res_exists(SKIN_FILE)) theme.load_skin(SKIN_FILE, skin_map());
}

}  // namespace game
