/*
 * Holds the tables of the look, fills them with the built-in greys and lays skin pictures over
 * them. The setters write one entry and queue a layout of all interfaces; the finders report a
 * missing entry as null or an empty optional, leaving the fallback to the caller. load_skin() goes
 * through the same setters and reads the box it replaces, so it belongs after the look it builds
 * on: a later reset_to_default() throws its pictures away.
 */
#include "engine/ui/Theme.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"

namespace gf {

// Built on the first call, and the constructor fills in the default look, so no caller sees an
// empty theme unless clear() was called.
Theme& Theme::current() {
    static Theme t;
    return t;
}

Theme::Theme() { reset_to_default(); }

// The default font size is not an entry and survives this; reset_to_default() sets it separately.
void Theme::clear() {
    styles_.clear();
    colors_.clear();
    constants_.clear();
    font_sizes_.clear();
    icons_.clear();
    Gui::queue_layout_all();
}

void Theme::reset_to_default() {
    clear();
    default_font_size_ = 24;
    // Neutral greys: dark boxes with a lighter rim, mid-grey button faces, white text.
    const Color box{0.16f, 0.17f, 0.19f, 0.96f}, rim{0.45f, 0.47f, 0.51f, 1}, well{0.09f, 0.09f, 0.10f, 1};
    const Color face{0.33f, 0.35f, 0.38f, 1}, face_hover{0.41f, 0.43f, 0.47f, 1}, face_down{0.25f, 0.26f, 0.29f, 1};
    const Color face_off{0.24f, 0.24f, 0.25f, 1}, text{1, 1, 1, 1}, dim_text{0.62f, 0.63f, 0.65f, 1};
    const Color outline{0.05f, 0.05f, 0.06f, 1}, accent{0.52f, 0.72f, 0.93f, 1};
    // Margins come last, in the order left, top, right, bottom.
    auto flat = [](Color bg, double radius, double border, Color edge, double ml, double mt, double mr, double mb) {
        auto st = StyleBox::flat(bg, radius, border, edge);
        st->set_margins(ml, mt, mr, mb);
        return st;
    };
    // One box object is shared by all five types. Changing its fields through one type would
    // change the others, while set_stylebox() swaps the pointer for that type alone.
    auto panel = flat(box, 8, 2, rim, 12, 12, 12, 12);
    for (const char* type : {"Panel", "PanelContainer", "Popup", "Tooltip", "TabContainer"})
        set_stylebox(type, "panel", panel);

    // Only an outline: the centre is not drawn, and the expansion puts the ring 3 outside the
    // widget, so a 100 by 40 button gets a 106 by 46 ring. load_skin() carries this expansion over
    // to a replacing picture.
    auto focus = StyleBox::flat({0, 0, 0, 0}, 8, 2, {1, 1, 1, 0.8f});
    focus->draw_center = false;
    focus->set_expand(3, 3, 3, 3);
    const std::pair<const char*, Color> faces[] = {
        {"normal", face}, {"hover", face_hover}, {"pressed", face_down}, {"toggled", face_down}, {"disabled", face_off}};
    for (const char* type : {"Button", "TextureButton"}) {
        // Every state has the same margins, so the content rectangle does not shift when a button
        // is hovered or pressed.
        for (auto& [slot, c] : faces) set_stylebox(type, slot, flat(c, 6, 2, rim, 16, 8, 16, 8));
        set_stylebox(type, "focus", focus);
    }
    for (const char* type : {"Button", "Label", "LineEdit", "ProgressBar", "TabContainer", "RichTextLabel"}) {
        set_color(type, "font_color", text);
        set_color(type, "font_outline_color", outline);
        set_constant(type, "outline_size", 2);
    }
    set_color("RichTextLabel", "default_color", text);
    set_color("Button", "font_disabled_color", dim_text);
    set_color("CheckButton", "switch_on", accent);
    set_color("CheckButton", "switch_off", well);
    set_color("CheckButton", "knob", text);

    set_stylebox("LineEdit", "normal", flat(well, 4, 2, rim, 10, 6, 10, 6));
    set_stylebox("LineEdit", "read_only", flat(well, 4, 2, rim, 10, 6, 10, 6));
    set_stylebox("LineEdit", "focus", flat(well, 4, 2, accent, 10, 6, 10, 6));
    set_color("LineEdit", "font_placeholder_color", dim_text);
    set_color("LineEdit", "caret_color", text);
    set_color("LineEdit", "selection_color", {accent.r, accent.g, accent.b, 0.45f});

    set_stylebox("ProgressBar", "background", flat(well, 4, 1, rim, 2, 2, 2, 2));
    set_stylebox("ProgressBar", "fill", StyleBox::flat(accent, 3, 0));
    // The 5 above and below gives this box a minimum height of 10 although it has no content.
    set_stylebox("HSlider", "slider", flat(well, 4, 1, rim, 0, 5, 0, 5));
    set_stylebox("HSlider", "grabber_area", flat(accent, 4, 0, accent, 0, 5, 0, 5));
    set_stylebox("HSlider", "grabber_area_highlight", flat(accent, 4, 0, accent, 0, 5, 0, 5));
    set_color("HSlider", "grabber", face_hover);
    set_color("HSlider", "grabber_highlight", text);
    set_color("HSlider", "grabber_border", rim);
    set_stylebox("ScrollContainer", "scroll", StyleBox::flat({0, 0, 0, 0.3f}, 4, 0));
    set_stylebox("ScrollContainer", "grabber", StyleBox::flat(face_hover, 4, 0));
    set_stylebox("ScrollContainer", "grabber_highlight", StyleBox::flat(dim_text, 4, 0));

    set_stylebox("TabContainer", "tab_selected", flat(face, 6, 2, rim, 16, 6, 16, 6));
    set_stylebox("TabContainer", "tab_unselected", flat(face_off, 6, 2, rim, 16, 6, 16, 6));
    set_stylebox("TabContainer", "tab_hovered", flat(face_hover, 6, 2, rim, 16, 6, 16, 6));
    set_stylebox("TabContainer", "tab_disabled", flat(face_off, 6, 2, rim, 16, 6, 16, 6));
    set_color("TabContainer", "font_selected_color", text);
    set_color("TabContainer", "font_unselected_color", dim_text);

    set_constant("BoxContainer", "separation", 8);
    set_constant("GridContainer", "h_separation", 8);
    set_constant("GridContainer", "v_separation", 8);
}

// Creates the type and slot on first use and replaces what is there. Widgets holding the old box
// keep it alive through their own pointer.
void Theme::set_stylebox(const std::string& type, const std::string& name, std::shared_ptr<StyleBox> s) {
    styles_[type][name] = std::move(s); Gui::queue_layout_all();
}
void Theme::set_color(const std::string& type, const std::string& name, Color c) { colors_[type][name] = c; Gui::queue_layout_all(); }
void Theme::set_constant(const std::string& type, const std::string& name, double v) { constants_[type][name] = v; Gui::queue_layout_all(); }
void Theme::set_font_size(const std::string& type, const std::string& name, int v) { font_sizes_[type][name] = v; Gui::queue_layout_all(); }
void Theme::set_icon(const std::string& type, const std::string& name, std::shared_ptr<Texture> t) {
    icons_[type][name] = std::move(t); Gui::queue_layout_all();
}

// Returns null both for a missing entry and for one stored as null.
std::shared_ptr<StyleBox> Theme::find_stylebox(std::string_view type, std::string_view name) const {
    auto* v = find_in(styles_, type, name);
    return v ? *v : nullptr;
}
std::optional<Color> Theme::find_color(std::string_view type, std::string_view name) const {
    auto* v = find_in(colors_, type, name);
    if (!v) return std::nullopt;
    return *v;
}
// The optional keeps a stored 0 apart from no entry at all.
std::optional<double> Theme::find_constant(std::string_view type, std::string_view name) const {
    auto* v = find_in(constants_, type, name);
    if (!v) return std::nullopt;
    return *v;
}
std::optional<int> Theme::find_font_size(std::string_view type, std::string_view name) const {
    auto* v = find_in(font_sizes_, type, name);
    if (!v) return std::nullopt;
    return *v;
}
std::shared_ptr<Texture> Theme::find_icon(std::string_view type, std::string_view name) const {
    auto* v = find_in(icons_, type, name);
    return v ? *v : nullptr;
}

// Entries are applied one by one as they are read, so a bad entry is skipped without undoing
// earlier ones. The early returns come before the first change and leave the theme as it was.
int Theme::load_skin(const std::string& skin_json, const SkinMap& map) {
    auto text = read_res_file(skin_json);
    if (!text) {
        log_line("ui: no skin at " + skin_json + ", keeping the current look");
        return 0;
    }
    std::string why;
    json j = parse_json(*text, &why);
    if (j.is_discarded()) {
        log_line("ui: unreadable skin " + skin_json + ": " + why);
        return 0;
    }
    if (!j.is_object()) {
        log_line("ui: skin " + skin_json + " is not an object of entries, keeping the current look");
        return 0;
    }
    int found = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const json& e = it.value();
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) continue;
        const std::string file = e["file"].get<std::string>();
        // The path check stands first, so the file system is only asked about paths that passed
        // it.
        if (!is_safe_relative_path(file) || !texture_exists(file)) {
            log_line("ui: skin picture missing: " + file);
            continue;
        }
        auto tex = load_texture(file);
        // A placeholder means the picture could not be used; skipping it here keeps the slot's
        // present look and leaves the entry out of the count.
        if (!tex || tex->is_placeholder()) continue;
        const std::string name = it.key();
        // A nine-patch border: whole pixels within the picture, else 0 with a line.
        auto num = [&](const char* k) {
            auto v = e.find(k);
            if (v == e.end() || v->is_null()) return 0;
            // The key's first letter picks the limit: left and right are held to the width, top
            // and bottom to the height.
            const bool across = k[0] == 'l' || k[0] == 'r';
            const int most = across ? tex->width() : tex->height();
            const double d = v->is_number() ? v->get<double>() : -1;
            // For a picture 64 wide, a left of 12 is taken, while -3, 12.5, 70 or a string is
            // logged and becomes 0. The finite test must come before the cast below, which is
            // undefined for such values.
            if (!v->is_number() || !std::isfinite(d) || d < 0 || d > most || d != std::trunc(d)) {
                log_line("ui: skin " + skin_json + ": " + name + "." + k + ": " + v->dump() +
                         " is not a whole number of pixels from 0 to " + std::to_string(most) + "; 0 is used");
                return 0;
            }
            return int(d);
        };
        const int left = num("left"), top = num("top"), right = num("right"), bottom = num("bottom");
        // Makes a fresh box for every slot, so slots filled from one picture share the texture but
        // not their margins. A negative ml leaves all four margins at the slice sizes, whatever
        // mt, mr and mb hold. From the old box only the expansion is taken.
        auto make_style = [&](const std::shared_ptr<StyleBox>& old, const SkinUse* use) {
            auto st = StyleBox::nine_patch(tex, left, top, right, bottom);
            if (use && use->ml >= 0) st->set_margins(use->ml, use->mt, use->mr, use->mb);
            if (old) st->set_expand(old->expand_left, old->expand_top, old->expand_right, old->expand_bottom);
            return st;
        };
        bool used = false;
        // No break, since several rows may name the same entry and each is applied. A matching row
        // marks the entry used even if its lists are empty, which keeps it from becoming a type of
        // its own below.
        for (const SkinSlot& slot : map) {
            if (name != slot.entry) continue;
            // The old box is looked up before set_stylebox() replaces it.
            for (const SkinUse& u : slot.styles) set_stylebox(u.type, u.slot, make_style(find_stylebox(u.type, u.slot), &u));
            for (auto& [type, sl] : slot.icons) set_icon(type, sl, tex);
            for (const SkinColor& c : slot.colors) set_color(c.type, c.name, c.color);
            used = true;
        }
        if (!used) {
            // "Type/slot" fills that slot; any other name becomes a theme type of its own
            // whose "panel" is the picture.
            auto slash = name.find('/');
            std::string type = name, sl = "panel";
            if (slash != std::string::npos) {
                // Names such as "/hover" or "Button/" lack a type or a slot; they are passed over
                // and not counted.
                if (slash == 0 || slash + 1 == name.size()) continue;
                // Split at the first slash: "Button/hover" gives type "Button" and slot "hover",
                // and "A/b/c" gives type "A" and slot "b/c".
                type = name.substr(0, slash);
                sl = name.substr(slash + 1);
            }
            set_stylebox(type, sl, make_style(find_stylebox(type, sl), nullptr));
            used = true;
        }
        if (used) ++found;
    }
    return found;
}

}  // namespace gf
