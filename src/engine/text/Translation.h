#pragma once
// Translations keyed by the English text: one GNU .mo catalogue per locale,
// compiled at build time into translations/{locale}.mo below the resource
// root. English needs no catalogue; a text without an entry stays as it is.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Signal.h"

namespace gf {

// The locales the application ships, as it registers them at start ("en" alone until then);
// codes are a language, or a language and region ("de_DE", "zh_HK").
const std::vector<std::string>& supported_locales();
void set_supported_locales(std::vector<std::string> codes);
bool is_supported_locale(const std::string& code);

// Maps a platform locale ("en_US.UTF-8", "de-AT", "zh_Hant_TW", "pt_PT@euro") to the
// nearest supported one; nullopt when its language is not one the application has.
std::optional<std::string> match_platform_locale(const std::string& platform_code);
// The locale the platform prefers: SDL's preferred locales first, then LC_ALL,
// LC_MESSAGES and LANG; "en" when none of them is a language the application has.
std::string platform_locale();

// One locale's texts.
class Catalogue {
public:
    // Reads a GNU .mo file (either byte order); nullopt when the bytes are not one.
    static std::optional<Catalogue> parse_mo(const std::string& bytes);

    void add(const std::string& key, const std::string& text) { entries_[key] = text; }
    // The translation, or null when there is none.
    const std::string* find(const std::string& key) const;
    size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::string> entries_;
};

class TranslationServer : public Object {
    GF_CLASS(TranslationServer, Object)
public:
    static TranslationServer& instance();
    // The same, by the shorter name; get(property) of Object stays reachable beside it.
    static TranslationServer& get() { return instance(); }
    using Object::get;
    static void bind(Binder<TranslationServer>& b);

    // Sets the locale the platform prefers (the start of a first run).
    void init_from_platform();

    // Switches locale; an unknown code is refused with a log line and the old one kept.
    // Emits locale_changed when the locale really changes.
    bool set_locale(const std::string& code);
    const std::string& locale() const { return locale_; }

    // The text of `key` in the current locale, or `key` itself when it has no entry.
    std::string tr(const std::string& key) const;
    std::string tr_in(const std::string& locale, const std::string& key) const;
    bool has_translation(const std::string& key) const;

    // Loads translations/{locale}.mo below the resource root (again, if it was loaded).
    // False (with a log line, except for English) when it is missing or damaged.
    bool load_catalogue(const std::string& locale);
    // Puts a catalogue in place directly (tests, tools).
    void set_catalogue(const std::string& locale, Catalogue c);
    // Forgets every catalogue; they are read again on their next use.
    void clear_catalogues();

    Signal<const std::string&> locale_changed;

private:
    const Catalogue* catalogue(const std::string& locale) const;

    std::string locale_ = "en";
    // A locale maps to null once its file was found missing, so it is not looked for again.
    mutable std::map<std::string, std::optional<Catalogue>> catalogues_;
};

// Shorthand for TranslationServer::instance().tr(key).
std::string tr(const std::string& key);

}  // namespace gf
