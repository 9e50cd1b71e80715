#include "engine/ui/Translate.h"

#include "engine/ui/Gui.h"

namespace gf {

namespace {
Translator& translator() {
    static Translator t;
    return t;
}
uint64_t& generation() {
    static uint64_t g = 1;
    return g;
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
    ++generation();
    Gui::queue_layout_all();
    ui_locale_signal().emit();
}

uint64_t ui_locale_generation() { return generation(); }

Signal<>& ui_locale_signal() {
    static Signal<> s;
    return s;
}

}  // namespace gf
