#pragma once
// The look of every widget: box styles, colours, sizes and icons, looked up by widget
// class and slot ("Button" / "hover"). A widget asks for its own class first, then for
// its base classes, so a class without entries looks like its base.
//
// The built-in look is plain and neutral (grey boxes, white text); an application
// installs its own look at start: its entries by the set_* calls, and pictures from a
// nine-slice skin description through load_skin(), with a table that says which
// slots each entry of the description fills.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/StyleBox.h"

namespace gf {

class Theme {
public:
    // The look every widget uses unless it has its own overrides.
    static Theme& current();

    Theme();
    // Back to the built-in neutral look.
    void reset_to_default();
    // No entries at all (widgets fall back to their own defaults).
    void clear();

    // Where one entry of a skin description goes: theme slots filled with its picture as a
    // nine-slice box (content margins -1: the slice margins), icons, and text colours that
    // suit the picture (light pictures take dark text).
    struct SkinUse {
        std::string type, slot;
        double ml = -1, mt = -1, mr = -1, mb = -1;
    };
    struct SkinColor {
        std::string type, name;
        Color color;
    };
    struct SkinSlot {
        std::string entry;
        std::vector<SkinUse> styles;
        std::vector<std::pair<std::string, std::string>> icons;  // type, icon name
        std::vector<SkinColor> colors = {};
    };
    using SkinMap = std::vector<SkinSlot>;
    // Reads a skin description below the resource root: a JSON object of entries
    // {"file": picture, "left", "top", "right", "bottom": slice margins}. Entries named in
    // `map` fill their slots; any other entry "Type/slot" fills that slot, and any other name
    // becomes a theme type of its own whose "panel" is the picture. A new box keeps the
    // focus expansion of the one it replaces. Returns the number of entries whose picture
    // was found; the slots of missing ones keep their look.
    int load_skin(const std::string& skin_json, const SkinMap& map = {});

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
    int default_font_size_ = 24;
};

}  // namespace gf
