// Translations: reading catalogues made by msgfmt, the fallback to the key,
// switching and refusing locales, and which locale a platform setting picks.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/text/Translation.h"

namespace {

// A Spanish catalogue compiled by msgfmt from this source, in both byte orders
// (msgfmt --endianness=little / big):
//   msgid "Shop"        msgstr "Tienda"
//   msgid "Sell all"    msgstr "Vender todo"
//   msgid "Are you sure? This will delete your progress."  msgstr "¿Seguro? Esto borrará tu progreso."
//   msgid "%d fish" / msgid_plural "%d fishes"   msgstr[0] "%d pez"  msgstr[1] "%d peces"
//   msgctxt "menu" msgid "Open"  msgstr "Abrir"
//   msgid "Untranslated"  msgstr ""
const unsigned char kSpanishLE[] = {
  0xde, 0x12, 0x04, 0x95, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,
  0x1c, 0x00, 0x00, 0x00, 0x4c, 0x00, 0x00, 0x00, 0x0b, 0x00, 0x00, 0x00,
  0x7c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa8, 0x00, 0x00, 0x00,
  0x11, 0x00, 0x00, 0x00, 0xa9, 0x00, 0x00, 0x00, 0x2d, 0x00, 0x00, 0x00,
  0xbb, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0xe9, 0x00, 0x00, 0x00,
  0x04, 0x00, 0x00, 0x00, 0xf2, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,
  0xf7, 0x00, 0x00, 0x00, 0x60, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
  0x0f, 0x00, 0x00, 0x00, 0x62, 0x01, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00,
  0x72, 0x01, 0x00, 0x00, 0x0b, 0x00, 0x00, 0x00, 0x97, 0x01, 0x00, 0x00,
  0x06, 0x00, 0x00, 0x00, 0xa3, 0x01, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
  0xaa, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x04, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
  0x00, 0x25, 0x64, 0x20, 0x66, 0x69, 0x73, 0x68, 0x00, 0x25, 0x64, 0x20,
  0x66, 0x69, 0x73, 0x68, 0x65, 0x73, 0x00, 0x41, 0x72, 0x65, 0x20, 0x79,
  0x6f, 0x75, 0x20, 0x73, 0x75, 0x72, 0x65, 0x3f, 0x20, 0x54, 0x68, 0x69,
  0x73, 0x20, 0x77, 0x69, 0x6c, 0x6c, 0x20, 0x64, 0x65, 0x6c, 0x65, 0x74,
  0x65, 0x20, 0x79, 0x6f, 0x75, 0x72, 0x20, 0x70, 0x72, 0x6f, 0x67, 0x72,
  0x65, 0x73, 0x73, 0x2e, 0x00, 0x53, 0x65, 0x6c, 0x6c, 0x20, 0x61, 0x6c,
  0x6c, 0x00, 0x53, 0x68, 0x6f, 0x70, 0x00, 0x6d, 0x65, 0x6e, 0x75, 0x04,
  0x4f, 0x70, 0x65, 0x6e, 0x00, 0x43, 0x6f, 0x6e, 0x74, 0x65, 0x6e, 0x74,
  0x2d, 0x54, 0x79, 0x70, 0x65, 0x3a, 0x20, 0x74, 0x65, 0x78, 0x74, 0x2f,
  0x70, 0x6c, 0x61, 0x69, 0x6e, 0x3b, 0x20, 0x63, 0x68, 0x61, 0x72, 0x73,
  0x65, 0x74, 0x3d, 0x55, 0x54, 0x46, 0x2d, 0x38, 0x0a, 0x4c, 0x61, 0x6e,
  0x67, 0x75, 0x61, 0x67, 0x65, 0x3a, 0x20, 0x65, 0x73, 0x0a, 0x50, 0x6c,
  0x75, 0x72, 0x61, 0x6c, 0x2d, 0x46, 0x6f, 0x72, 0x6d, 0x73, 0x3a, 0x20,
  0x6e, 0x70, 0x6c, 0x75, 0x72, 0x61, 0x6c, 0x73, 0x3d, 0x32, 0x3b, 0x20,
  0x70, 0x6c, 0x75, 0x72, 0x61, 0x6c, 0x3d, 0x28, 0x6e, 0x20, 0x21, 0x3d,
  0x20, 0x31, 0x29, 0x3b, 0x0a, 0x00, 0x25, 0x64, 0x20, 0x70, 0x65, 0x7a,
  0x00, 0x25, 0x64, 0x20, 0x70, 0x65, 0x63, 0x65, 0x73, 0x00, 0xc2, 0xbf,
  0x53, 0x65, 0x67, 0x75, 0x72, 0x6f, 0x3f, 0x20, 0x45, 0x73, 0x74, 0x6f,
  0x20, 0x62, 0x6f, 0x72, 0x72, 0x61, 0x72, 0xc3, 0xa1, 0x20, 0x74, 0x75,
  0x20, 0x70, 0x72, 0x6f, 0x67, 0x72, 0x65, 0x73, 0x6f, 0x2e, 0x00, 0x56,
  0x65, 0x6e, 0x64, 0x65, 0x72, 0x20, 0x74, 0x6f, 0x64, 0x6f, 0x00, 0x54,
  0x69, 0x65, 0x6e, 0x64, 0x61, 0x00, 0x41, 0x62, 0x72, 0x69, 0x72, 0x00
};

std::string bytes_of(const unsigned char* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }
std::string spanish_le() { return bytes_of(kSpanishLE, sizeof kSpanishLE); }
// The same catalogue as msgfmt --endianness=big writes it: the header words, the two string
// tables (length, offset pairs) and the hash table swapped; the strings themselves are bytes.
std::string spanish_be() {
    std::string le = spanish_le();
    auto word = [&](size_t at) {
        return uint32_t(uint8_t(le[at])) | uint32_t(uint8_t(le[at + 1])) << 8 | uint32_t(uint8_t(le[at + 2])) << 16 |
               uint32_t(uint8_t(le[at + 3])) << 24;
    };
    std::string be = le;
    auto swap_at = [&](size_t at) { std::swap(be[at], be[at + 3]); std::swap(be[at + 1], be[at + 2]); };
    const uint32_t count = word(8), originals = word(12), translations = word(16);
    const uint32_t hash_size = word(20), hash_at = word(24);
    for (size_t at = 0; at < 28; at += 4) swap_at(at);
    for (uint32_t table : {originals, translations})
        for (size_t at = table; at < table + size_t(count) * 8; at += 4) swap_at(at);
    for (size_t at = hash_at; at < hash_at + size_t(hash_size) * 4; at += 4) swap_at(at);
    return be;
}

// Captures the log for the length of a test.
struct LogCapture {
    std::vector<std::string> lines;
    gf::LogSink old;
    LogCapture() { old = gf::set_log_sink([this](const std::string& l) { lines.push_back(l); }); }
    ~LogCapture() { gf::set_log_sink(std::move(old)); }
};

// A resource root of its own with translations/, and the server back at English afterwards.
class TranslationTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::string old_root;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gf_tr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "translations");
        old_root = gf::res_root();
        gf::set_res_root(dir.string());
        gf::set_supported_locales(twelve());
        auto& t = gf::TranslationServer::instance();
        t.clear_catalogues();
        t.set_locale("en");
    }
    // The twelve locales a game like ours registers.
    static std::vector<std::string> twelve() {
        return {"en", "es", "fr", "de_DE", "it", "ru", "pl_PL", "zh", "ja_JP", "pt_BR", "zh_HK", "ko_KR"};
    }
    void TearDown() override {
        auto& t = gf::TranslationServer::instance();
        t.set_locale("en");
        t.clear_catalogues();
        gf::set_res_root(old_root);
        std::filesystem::remove_all(dir);
    }
    void write_catalogue(const std::string& locale, const std::string& bytes) {
        std::ofstream(dir / "translations" / (locale + ".mo"), std::ios::binary) << bytes;
    }
};

TEST(MoCatalogue, ReadsMsgfmtOutputInBothByteOrders) {
    for (const std::string& bytes : {spanish_le(), spanish_be()}) {
        auto c = gf::Catalogue::parse_mo(bytes);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size(), 5u);  // the header and the untranslated entry are left out
        ASSERT_TRUE(c->find("Shop"));
        EXPECT_EQ(*c->find("Shop"), "Tienda");
        EXPECT_EQ(*c->find("Are you sure? This will delete your progress."), "¿Seguro? Esto borrará tu progreso.");
        // A plural entry answers to its singular with its first form.
        ASSERT_TRUE(c->find("%d fish"));
        EXPECT_EQ(*c->find("%d fish"), "%d pez");
        EXPECT_FALSE(c->find("Untranslated"));
        EXPECT_FALSE(c->find(""));
        // An entry with a context does not answer to its bare text.
        EXPECT_FALSE(c->find("Open"));
    }
}

TEST(MoCatalogue, RefusesDamagedFiles) {
    const std::string good = spanish_le();
    auto put32 = [](std::string s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
        return s;
    };
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"header only in part", good.substr(0, 20)},
        {"cut in the middle of the strings", good.substr(0, good.size() / 2)},
        {"wrong magic", put32(good, 0, 0x12345678u)},
        {"unknown major revision", put32(good, 4, 0x00020000u)},
        {"more entries than the file holds", put32(good, 8, 0x10000000u)},
        {"string table past the end", put32(good, 12, uint32_t(good.size()))},
        {"string offset past the end", put32(good, 28 + 8 + 4, 0xfffffff0u)},
    };
    for (const auto& c : cases) EXPECT_FALSE(gf::Catalogue::parse_mo(c.bytes)) << c.what;
}

TEST_F(TranslationTest, TextWithoutEntryStaysAsItIs) {
    auto& t = gf::TranslationServer::instance();
    // English has no catalogue and needs none.
    EXPECT_EQ(t.tr("Shop"), "Shop");
    write_catalogue("es", spanish_le());
    ASSERT_TRUE(t.set_locale("es"));
    EXPECT_EQ(t.tr("Shop"), "Tienda");
    EXPECT_EQ(gf::tr("Sell all"), "Vender todo");
    EXPECT_EQ(t.tr("Not in the catalogue"), "Not in the catalogue");
    EXPECT_EQ(t.tr("Untranslated"), "Untranslated");
    EXPECT_EQ(t.tr(""), "");
    EXPECT_TRUE(t.has_translation("Shop"));
    EXPECT_FALSE(t.has_translation("Not in the catalogue"));
}

TEST_F(TranslationTest, MissingCatalogueLogsOnceAndFallsBack) {
    LogCapture log;
    auto& t = gf::TranslationServer::instance();
    ASSERT_TRUE(t.set_locale("fr"));  // a known locale without its file is still a valid choice
    EXPECT_EQ(t.locale(), "fr");
    EXPECT_EQ(t.tr("Shop"), "Shop");
    EXPECT_EQ(t.tr("Sell all"), "Sell all");
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("fr.mo") != std::string::npos; }),
              1);
}

TEST_F(TranslationTest, SwitchingLocaleChangesTextsAndTellsListeners) {
    write_catalogue("es", spanish_be());
    gf::Catalogue de;
    de.add("Shop", "Laden");
    auto& t = gf::TranslationServer::instance();
    t.set_catalogue("de_DE", de);

    std::vector<std::string> heard;
    t.locale_changed.connect(nullptr, "test", [&](const std::string& l) { heard.push_back(l); });
    EXPECT_TRUE(t.set_locale("es"));
    EXPECT_EQ(t.tr("Shop"), "Tienda");
    EXPECT_TRUE(t.set_locale("es"));  // no change, no notice
    EXPECT_TRUE(t.set_locale("de_DE"));
    EXPECT_EQ(t.tr("Shop"), "Laden");
    EXPECT_EQ(t.tr_in("es", "Shop"), "Tienda");
    EXPECT_TRUE(t.set_locale("en"));
    EXPECT_EQ(t.tr("Shop"), "Shop");
    t.locale_changed.disconnect(nullptr, "test");
    EXPECT_EQ(heard, (std::vector<std::string>{"es", "de_DE", "en"}));
    // The locale is a property too, for scripts and the save loader.
    EXPECT_TRUE(t.set("locale", "ja_JP"));
    EXPECT_EQ(*t.get("locale"), "ja_JP");
}

TEST_F(TranslationTest, RefusesCodesThatAreNotOneOfTheTwelve) {
    auto& t = gf::TranslationServer::instance();
    ASSERT_TRUE(t.set_locale("pl_PL"));
    // Close misses of real codes, paths, and what a damaged save might hold.
    const char* bad[] = {"", "EN", "en_US", "de", "pl", "zh_TW", "pt", "ko", "xx",
                         "../en", "translations/es", "es.mo", "es ", " es", "es\n", "/etc/passwd"};
    for (const char* code : bad) {
        LogCapture log;
        EXPECT_FALSE(t.set_locale(code)) << code;
        EXPECT_EQ(t.locale(), "pl_PL") << code;
        EXPECT_EQ(log.lines.size(), 1u) << code;
    }
    for (const auto& code : gf::supported_locales()) EXPECT_TRUE(t.set_locale(code)) << code;
    EXPECT_EQ(gf::supported_locales().size(), 12u);
}

TEST_F(TranslationTest, MapsSystemSettingsToTheNearestLocale) {
    struct Case { const char* system; const char* expect; };  // expect null: not a language the game has
    const Case cases[] = {
        {"en_US.UTF-8", "en"}, {"en_GB", "en"}, {"en", "en"}, {"en-AU", "en"},
        {"es_ES.UTF-8", "es"}, {"es_MX", "es"}, {"fr_CA", "fr"}, {"fr_FR@euro", "fr"},
        {"de_DE.UTF-8", "de_DE"}, {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"it_IT", "it"},
        {"ru_RU.UTF-8", "ru"}, {"pl_PL", "pl_PL"}, {"ja_JP.eucJP", "ja_JP"}, {"ja", "ja_JP"},
        {"ko_KR.UTF-8", "ko_KR"}, {"pt_BR", "pt_BR"}, {"pt_PT", "pt_BR"}, {"pt", "pt_BR"},
        {"zh_CN.UTF-8", "zh"}, {"zh_SG", "zh"}, {"zh", "zh"}, {"zh-Hans-CN", "zh"},
        {"zh_TW.UTF-8", "zh_HK"}, {"zh_HK", "zh_HK"}, {"zh_MO", "zh_HK"}, {"zh-Hant", "zh_HK"},
        {"zh_Hant_TW", "zh_HK"}, {"C", nullptr}, {"POSIX", nullptr}, {"C.UTF-8", nullptr},
        {"", nullptr}, {"sv_SE", nullptr}, {"uk_UA", nullptr},
    };
    for (const auto& c : cases) {
        auto got = gf::match_platform_locale(c.system);
        if (c.expect) {
            ASSERT_TRUE(got) << c.system;
            EXPECT_EQ(*got, c.expect) << c.system;
            EXPECT_TRUE(gf::is_supported_locale(*got));
        } else {
            EXPECT_FALSE(got) << c.system << " gave " << got.value_or("");
        }
    }
}

// The mapping follows whatever the application registered, not a fixed list.
TEST_F(TranslationTest, MapsSystemSettingsToTheRegisteredLocales) {
    gf::set_supported_locales({"en", "pt_PT", "zh_TW", "zh_CN"});
    struct Case { const char* system; const char* expect; };
    const Case cases[] = {{"pt_BR", "pt_PT"}, {"zh_HK", "zh_TW"}, {"zh-Hant", "zh_TW"}, {"zh_SG", "zh_CN"},
                          {"de_DE", nullptr}, {"en_US", "en"}};
    for (const auto& c : cases) EXPECT_EQ(gf::match_platform_locale(c.system), c.expect ? std::optional<std::string>(c.expect) : std::nullopt) << c.system;
    EXPECT_FALSE(gf::TranslationServer::instance().set_locale("de_DE"));
    gf::set_supported_locales({});
    EXPECT_EQ(gf::supported_locales(), std::vector<std::string>{"en"});
}

// Sets environment variables for one test and puts them back.
struct EnvGuard {
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    ~EnvGuard() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }
};

TEST_F(TranslationTest, PlatformLocaleComesFromTheEnvironmentAndFallsBackToEnglish) {
    struct Case { const char* lc_all; const char* lang; const char* expect; };
    const Case cases[] = {
        {"de_AT.UTF-8", nullptr, "de_DE"},
        {nullptr, "zh_TW.UTF-8", "zh_HK"},
        {"C", "ja_JP.UTF-8", "ja_JP"},  // an unusable first choice gives way to the next
        {"sv_SE.UTF-8", nullptr, "en"},
        {nullptr, nullptr, "en"},
    };
    for (const auto& c : cases) {
        EnvGuard env;
        env.set("LANGUAGE", nullptr);
        env.set("LC_MESSAGES", nullptr);
        env.set("LC_ALL", c.lc_all);
        env.set("LANG", c.lang);
        EXPECT_EQ(gf::platform_locale(), c.expect) << (c.lc_all ? c.lc_all : "-") << " " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
