#pragma once
// How interface texts reach the translation catalogue. The widgets know no catalogue:
// the translation module installs a translator here and announces locale changes,
// and every label, button and tab title follows.
//
//   gf::set_translator([](const std::string& key) { return tr(key); });
//   ...
//   text_set_locale(locale); gf::ui_locale_changed();   // after switching the catalogue
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Signal.h"

namespace gf {

using Translator = std::function<std::string(const std::string&)>;

// Installs the translator (an empty function restores the identity) and re-translates.
void set_translator(Translator fn);
// The translation of `key`, or `key` itself when no translator is installed.
std::string ui_translate(const std::string& key);
// Tells every translated widget that the locale (or the translator's catalogue) changed.
// Labels re-translate and re-measure before their next layout or drawing.
void ui_locale_changed();
// Grows by one with every locale change; widgets compare it with the value of their cached text.
uint64_t ui_locale_generation();
// Emitted by ui_locale_changed, after the generation moved on.
Signal<>& ui_locale_signal();

}  // namespace gf
