/*
 * Turns a platform language code into one of the registered locales and looks up texts in that
 * locale's GNU .mo catalogue. At start the platform's codes pass through the matcher, and the
 * result becomes the current locale. A lookup then goes from the current locale to its catalogue,
 * which is read on first use and kept, and falls back to the key itself. Locale codes must be
 * registered before the platform is asked, because both matching and switching consult that list.
 */
#include "engine/text/Translation.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace gf {

namespace {
// A function-local static, so the list exists from its first use, even if that comes from another
// static's initialisation. supported_locales() hands out a reference to this same vector, so
// replacing the list changes what its holders see.
std::vector<std::string>& locale_list() {
    static std::vector<std::string> codes = {"en"};
    return codes;
}
std::string lower(const std::string& s) {
    std::string out;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (char ch : s) out += char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}
}  // namespace

const std::vector<std::string>& supported_locales() { return locale_list(); }

void set_supported_locales(std::vector<std::string> codes) {
    if (codes.empty()) codes = {"en"};
    locale_list() = std::move(codes);
}

// An exact, case-sensitive comparison: with "de_DE" registered, "de_de" and "de" are both refused.
bool is_supported_locale(const std::string& code) {
    const auto& c = supported_locales();
    return std::find(c.begin(), c.end(), code) != c.end();
}

std::optional<std::string> match_platform_locale(const std::string& platform_code) {
    // Drop the encoding and modifier: "pt_PT.UTF-8@euro" -> "pt_PT".
    std::string code = platform_code.substr(0, platform_code.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string cur;
    for (char ch : code) {
        if (ch == '_' || ch == '-') { parts.push_back(cur); cur.clear(); }
        else cur += char(std::tolower(static_cast<unsigned char>(ch)));
    }
    parts.push_back(cur);
    // The push after the loop guarantees at least one part, so parts[0] exists even for an empty
    // code.
    const std::string& lang = parts[0];
    if (lang.empty() || lang == "c" || lang == "posix") return std::nullopt;
    std::string script, region;
    for (size_t i = 1; i < parts.size(); ++i) {
        // Four letters mark a script, anything else a region: "zh_Hant_TW" gives script "hant" and
        // region "tw", in whichever order they come.
        if (parts[i].size() == 4) script = parts[i];
        else if (region.empty()) region = parts[i];
    }

    // One catalogue per language: a country picks nothing but the Chinese script, where
    // Taiwan, Hong Kong, Macau or the script itself ask for traditional characters.
    auto traditional_region = [](const std::string& r) { return r == "tw" || r == "hk" || r == "mo"; };
    const bool traditional = lang == "zh" && (script == "hant" || traditional_region(region));
    std::optional<std::string> first;
    // The first match in registration order wins and is returned in its registered spelling, as
    // set_locale needs. With "de_DE" registered, "de-AT" gives "de_DE"; with "zh" and "zh_HK",
    // "zh_TW" skips "zh" and gives "zh_HK".
    for (const std::string& code : supported_locales()) {
        const std::string l = lower(code);
        const size_t cut = l.find('_');
        if (l.substr(0, cut) != lang) continue;
        const std::string own_region = cut == std::string::npos ? "" : l.substr(cut + 1);
        if (lang == "zh" && traditional_region(own_region) != traditional) continue;
        if (!first) first = code;
    }
    return first;
}

std::string platform_locale() {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::optional<std::string> found;
        // SDL ends the list with an entry whose language is null; the country may be null in any
        // entry.
        for (SDL_Locale* l = list; l->language && !found; ++l) {
            std::string code = l->language;
            if (l->country) code += std::string("_") + l->country;
            found = match_platform_locale(code);
        }
        // One call frees the whole list; `found` holds its own copy of the code and outlives it.
        SDL_free(list);
        if (found) return *found;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // A value such as "C" matches nothing, so the next variable still gets its turn.
        if (auto m = match_platform_locale(v)) return *m;
    }
    return "en";
}

// ---- GNU .mo catalogues -------------------------------------------------------

std::optional<Catalogue> Catalogue::parse_mo(const std::string& bytes) {
    const size_t size = bytes.size();
    // The .mo header is seven 32-bit words, 28 bytes, so the fixed-offset reads below stay inside
    // the buffer.
    if (size < 28) return std::nullopt;
    auto byte = [&](size_t at) { return uint32_t(static_cast<unsigned char>(bytes[at])); };
    auto le32 = [&](size_t at) { return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24; };
    auto be32 = [&](size_t at) { return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3); };
    bool big;
    if (le32(0) == 0x950412deu) big = false;
    else if (be32(0) == 0x950412deu) big = true;
    else return std::nullopt;
    auto u32 = [&](size_t at) { return big ? be32(at) : le32(at); };

    uint32_t revision = u32(4);
    // The major revision is in the upper 16 bits; a differing minor revision is accepted.
    if ((revision >> 16) > 1) return std::nullopt;
    // Widened to 64 bits so that the bounds sums, here and in string_at, cannot wrap around for
    // huge 32-bit values in a damaged file.
    uint64_t count = u32(8), originals = u32(12), translations = u32(16);
    if (originals + count * 8 > size || translations + count * 8 > size) return std::nullopt;

    // A string table entry: length and offset; the string is followed by a NUL.
    auto string_at = [&](uint64_t entry, std::string& out) {
        uint64_t len = u32(size_t(entry)), off = u32(size_t(entry) + 4);
        if (off + len > size) return false;
        out.assign(bytes, size_t(off), size_t(len));
        // Plural forms follow the first after a NUL; only the first is used.
        if (size_t nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
        return true;
    };
    Catalogue c;
    std::string key, text;
    for (uint64_t i = 0; i < count; ++i) {
        // One entry out of bounds rejects the whole catalogue rather than leaving it half filled.
        if (!string_at(originals + i * 8, key) || !string_at(translations + i * 8, text)) return std::nullopt;
        if (key.empty() || text.empty()) continue;  // the header, and untranslated entries
        c.entries_[key] = text;
    }
    return c;
}

const std::string* Catalogue::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// ---- the server ---------------------------------------------------------------

TranslationServer& TranslationServer::instance() {
    static TranslationServer s;
    return s;
}

void TranslationServer::bind(Binder<TranslationServer>& b) {
    // The lambda drops set_locale's result, so a refused code set through the property just leaves
    // the old value in place.
    b.prop("locale", &TranslationServer::locale, [](TranslationServer& t, const std::string& c) { t.set_locale(c); });
    b.method("tr", &TranslationServer::tr);
}

void TranslationServer::init_from_platform() {
    std::string l = platform_locale();
    log_line("Language from the system: " + l);
    set_locale(l);
}

// True means the locale is now current, not that its catalogue was found; without one, tr returns
// the keys.
bool TranslationServer::set_locale(const std::string& code) {
    if (!is_supported_locale(code)) {
        log_line("Refused unknown locale: " + code);
        return false;
    }
    if (code == locale_) return true;
    locale_ = code;
    catalogue(code);  // read it now rather than in the middle of drawing
    // Emitted last, so a listener that calls tr already gets texts in the new locale.
    locale_changed.emit(locale_);
    return true;
}

bool TranslationServer::load_catalogue(const std::string& locale) {
    if (!is_supported_locale(locale)) {
        log_line("Refused unknown locale: " + locale);
        return false;
    }
    const std::string rel = "translations/" + locale + ".mo";
    auto bytes = res_exists(rel) ? read_res_file(rel) : std::nullopt;
    if (!bytes) {
        if (locale != "en") log_line("Missing translation catalogue: " + rel);
        // The empty entry records the failure, so catalogue() does not try the file again until
        // clear_catalogues or a direct load_catalogue call.
        catalogues_[locale] = std::nullopt;
        return false;
    }
    auto c = Catalogue::parse_mo(*bytes);
    if (!c) log_line("Damaged translation catalogue: " + rel);
    catalogues_[locale] = std::move(c);
    return catalogues_[locale].has_value();
}

void TranslationServer::set_catalogue(const std::string& locale, Catalogue c) { catalogues_[locale] = std::move(c); }

void TranslationServer::clear_catalogues() { catalogues_.clear(); }

// Loads on first use, hence the mutable map and the const_cast. The pointer refers into the map
// and holds only until that locale's catalogue is replaced or cleared.
const Catalogue* TranslationServer::catalogue(const std::string& locale) const {
    auto it = catalogues_.find(locale);
    if (it == catalogues_.end()) {
        const_cast<TranslationServer*>(this)->load_catalogue(locale);
        // Searched again because the load inserts an entry, except for an unsupported locale,
        // which leaves the map untouched.
        it = catalogues_.find(locale);
    }
    return it != catalogues_.end() && it->second ? &*it->second : nullptr;
}

std::string TranslationServer::tr_in(const std::string& locale, const std::string& key) const {
    if (!is_supported_locale(locale)) return key;
    if (const Catalogue* c = catalogue(locale))
        if (const std::string* t = c->find(key)) return *t;
    return key;
}

std::string TranslationServer::tr(const std::string& key) const { return tr_in(locale_, key); }

// Tells a missing entry from a translation equal to its key, which tr alone cannot show.
bool TranslationServer::has_translation(const std::string& key) const {
    const Catalogue* c = catalogue(locale_);
    return c && c->find(key);
}

std::string tr(const std::string& key) { return TranslationServer::instance().tr(key); }

}  // namespace gf
