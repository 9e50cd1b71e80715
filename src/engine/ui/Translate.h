#pragma once
// How interface texts reach the translation catalogue. The widgets know no catalogue:
// the translation module installs a translator here, and every label, button and tab title
// shows its text through it. A change of the translation server's locale reaches every node
// by itself (Node::_locale_changed); a translator swapped in some other way is announced here.
//
//   gf::set_translator([](const std::string& key) { return tr(key); });
#include <functional>
#include <string>

namespace gf {

using Translator = std::function<std::string(const std::string&)>;

// Installs the translator (an empty function restores the identity) and re-translates.
void set_translator(Translator fn);
// The translation of `key`, or `key` itself when no translator is installed.
std::string ui_translate(const std::string& key);
// Tells every node that the translations changed without a change of locale (a new translator
// or catalogue): the same walk as a change of locale.
void ui_locale_changed();

}  // namespace gf
