#include "engine/ui/Translate.h"

#include "engine/scene/SceneTree.h"
#include "engine/ui/Gui.h"

namespace gf {

namespace {
Translator& translator() {
    static Translator t;
    return t;
}
}  // namespace

void set_translator(Translator fn) {
    translator() = std::move(fn);
    ui_locale_changed();
}

std::string ui_translate(const std::string& key) {
    auto& t = translator();
    if (!t || key.empty()) return key;
    return t(key);
}

void ui_locale_changed() {
    // Also the interfaces of no tree, which the walk does not reach.
    Gui::queue_layout_all();
    SceneTree::announce_locale_change();
}

}  // namespace gf
