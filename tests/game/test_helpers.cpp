// Money, time and label formatting, picture paths and the small per-set tables.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <map>

#include "app/GameSetup.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "engine/text/Translation.h"

using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::Helpers;
using game::Rarity;

namespace {

// The game's locales, as it registers them at start.
void set_locale(const std::string& code) {
    // Done before each switch, so a test can run alone or in any order; registration therefore
    // runs many times in one process.
    game::register_game();
    // A failed ASSERT leaves only this helper, not the calling test, which goes on in the locale
    // it had.
    ASSERT_TRUE(gf::TranslationServer::get().set_locale(code));
}

// Puts an in-memory catalogue in place for a locale.
void use_catalogue(const std::string& locale, const std::map<std::string, std::string>& entries) {
    gf::Catalogue c;
    for (const auto& [k, v] : entries) c.add(k, v);
    // The server is shared by the whole process, so the words stay in place for later tests until
    // clear_catalogues is called.
    gf::TranslationServer::get().set_catalogue(locale, std::move(c));
}

// The amount is in cents, and the locale is handed to the formatter, so these cases do not depend
// on the one currently set.
struct MoneyCase {
    int64_t cents;
    const char* locale;
    const char* expected;
};

TEST(HelpersMoney, WorkedOutputsInEveryFormat) {
    // Cents are split into units and two padded digits, so 5 cents read 0.05, and the sign is
    // dropped. In fr, es and ru a four-digit unit part stays ungrouped, as in 1234,56, while en,
    // de_DE, pt_BR and it group it. For 12345678 in es, the units 123456 have six digits and are
    // grouped again.
    const MoneyCase cases[] = {
        {123456789, "en", "$1,234,567.89"},   {123456789, "fr", "1 234 567,89 €"},
        {123456789, "es", "$1 234 567,89"},   {123456789, "pt_BR", "$ 1.234.567,89"},
        {123456789, "de_DE", "1.234.567,89 €"}, {123456789, "ru", "1 234 567,89 $"},
        {123456, "en", "$1,234.56"},          {123456, "fr", "1234,56 €"},
        {123456, "es", "$1234,56"},           {123456, "pt_BR", "$ 1.234,56"},
        {123456, "de_DE", "1.234,56 €"},      {123456, "ru", "1234,56 $"},
        {5000, "en", "$50.00"},               {5000, "fr", "50,00 €"},
        {5000, "es", "$50,00"},               {5000, "pt_BR", "$ 50,00"},
        {5000, "de_DE", "50,00 €"},           {5000, "ru", "50,00 $"},
        {-5, "en", "$0.05"},                  {-5, "fr", "0,05 €"},
        {-5, "es", "$0,05"},                  {-5, "pt_BR", "$ 0,05"},
        {-5, "de_DE", "0,05 €"},              {-5, "ru", "0,05 $"},
        // The four-digit exception covers exactly four digits of units.
        {12345678, "es", "$123 456,78"},      {123456, "it", "1.234,56 €"},
        {99, "en", "$0.99"},                  {100, "en", "$1.00"},
        {-123456, "en", "$1,234.56"},         {0, "en", "$0.00"},
        {105, "de_DE", "1,05 €"},
        // The largest pack price, and locales without a row of their own.
        {1500000000000, "en", "$15,000,000,000.00"}, {123456, "pl_PL", "$1,234.56"},
        {123456, "ja_JP", "$1,234.56"},       {123456, "", "$1,234.56"},
        // The smallest 64-bit amount has no positive twin; it must still read without a sign.
        {INT64_MIN, "en", "$92,233,720,368,547,758.08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::money_to_string_in(c.cents, true, c.locale), c.expected)
            << c.cents << " in " << c.locale;
}

TEST(HelpersMoney, WithoutPenniesAndRealAmounts) {
    // The 56 cents are dropped, not rounded; rounding would show $1,235.
    EXPECT_EQ(Helpers::money_to_string_in(123456, false, "en"), "$1,234");
    // The decimal comma goes with the pennies, while the ungrouped four digits and the trailing
    // sign stay.
    EXPECT_EQ(Helpers::money_to_string_in(123456, false, "fr"), "1234 €");
    set_locale("en");
    // Real amounts are cut toward zero first.
    EXPECT_EQ(Helpers::money_to_string(500.4958, true), "$5.00");
    // Cutting gives -1234 and so $12.34; rounding down would give -1235 and $12.35.
    EXPECT_EQ(Helpers::money_to_string(-1234.99, true), "$12.34");
    // The int64_t marks the amount as whole cents, so nothing is cut on the way.
    EXPECT_EQ(Helpers::money_to_string(int64_t{267142857}, true), "$2,671,428.57");
}

TEST(HelpersMoney, FollowsTheCurrentLocale) {
    // The same amount is formatted under three locales in turn, so a format remembered from an
    // earlier call would show. Ending on English leaves the shared locale as other tests expect
    // it.
    set_locale("de_DE");
    EXPECT_EQ(Helpers::money_to_string(int64_t{123456}, true), "1.234,56 €");
    set_locale("fr");
    EXPECT_EQ(Helpers::money_to_string(int64_t{123456}, true), "1234,56 €");
    set_locale("en");
    EXPECT_EQ(Helpers::money_to_string(int64_t{123456}, true), "$1,234.56");
}

// Groups are counted from the right, so the first one may be short: 1234567 gives 1, 234 and 567.
// When the length is a multiple of three, as in 123456, no separator may come first. The exception
// spares exactly four digits, so 12345 is grouped even with it on.
TEST(HelpersCommas, GroupsByThreesFromTheRight) {
    struct Case {
        const char* in;
        const char* comma;
        bool exception;
        const char* out;
    } cases[] = {
        {"", ",", false, ""},           {"7", ",", false, "7"},
        {"123", ",", false, "123"},     {"1234", ",", false, "1,234"},
        {"1234", " ", true, "1234"},    {"12345", " ", true, "12 345"},
        {"1234567", ",", false, "1,234,567"}, {"123456", ".", false, "123.456"},
        {"1234567", "", false, "1234567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::add_commas(c.in, c.comma, c.exception), c.out) << c.in;
    // Left out, the separator is a comma and the four-digit exception is off.
    EXPECT_EQ(Helpers::add_commas("86400"), "86,400");
}

TEST(HelpersTime, LifetimesAsWords) {
    set_locale("en");
    // The unit is chosen before rounding, so 23.5 hours read 24 Hours and not 1 Day. Parts of a
    // day go up: 25 hours are 1.04 days and read 2 Days, where rounding to nearest would give 1.
    // Minutes take up small errors: 0.0833 hours are 4.998 minutes and read 5.
    struct Case {
        double hours;
        const char* out;
    } cases[] = {
        {0.0833, "5 Minutes"}, {0.5, "30 Minutes"}, {0.9, "54 Minutes"}, {1, "1 Hour"},
        {1.5, "2 Hours"},      {23.5, "24 Hours"},  {24, "1 Day"},       {25, "2 Days"},
        {26.4, "2 Days"},      {168, "7 Days"},     {336, "14 Days"},    {0.01, "1 Minutes"},
    };
    // The table is in hours but the function takes days, hence the division.
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::convert_time_days_to_string(c.hours / 24.0), c.out) << c.hours << " h";
    // 0.0833 * 3600; the value is not tidied up to a full 300 seconds.
    EXPECT_DOUBLE_EQ(Helpers::hours_to_seconds(0.0833), 299.88);
}

TEST(HelpersTime, WordsAreTranslated) {
    const std::map<std::string, std::string> fr = {{"Minutes", "minutes"}, {"Hour", "heure"},
                                                   {"Hours", "heures"},   {"Day", "jour"},
                                                   {"Days", "jours"}};
    // Number and unit word are joined after translation, so the catalogue needs the bare words,
    // with singular and plural as separate entries.
    use_catalogue("fr", fr);
    set_locale("fr");
    // One hour as a fraction of a day must come back as exactly one, or the plural form would be
    // picked.
    EXPECT_EQ(Helpers::convert_time_days_to_string(1.0 / 24), "1 heure");
    EXPECT_EQ(Helpers::convert_time_days_to_string(3), "3 jours");
    // Drops the test's words from the shared server, so later tests do not read them.
    gf::TranslationServer::get().clear_catalogues();
    set_locale("en");
}

TEST(HelpersLabels, TintAndRarityOrderFollowsTheLocale) {
    const std::map<std::string, std::string> fr = {{"Rainbow", "Arc-en-ciel"}, {"Common", "Commun"},
                                                   {"Golden", "Doré"},         {"Epic", "Épique"}};
    set_locale("en");
    // The VOID tint is shown to players as Rainbow.
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::VOID, Rarity::COMMON), "Rainbow Common");
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::GOLD, Rarity::EPIC), "Golden Epic");
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::PAINTED, Rarity::MYTHIC), "Painted Mythic");
    // The COMMON tint adds no word, so the rarity stands alone without a stray space.
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::COMMON, Rarity::LEGENDARY), "Legendary");
    use_catalogue("fr", fr);
    use_catalogue("ru", fr);  // same words, to show only the order changes
    set_locale("fr");
    // The rarity comes first here, the reverse of the English order.
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::VOID, Rarity::COMMON), "Commun Arc-en-ciel");
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::GOLD, Rarity::EPIC), "Épique Doré");
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::COMMON, Rarity::COMMON), "Commun");
    set_locale("ru");  // tint first outside the five rarity-first locales
    EXPECT_EQ(Helpers::translate_color_rarity(FishColor::GOLD, Rarity::EPIC), "Doré Épique");
    gf::TranslationServer::get().clear_catalogues();
    set_locale("en");
}

TEST(HelpersPictures, FishTexturePaths) {
    struct Case {
        FishColor tint;
        int age;
        bool ancient;
        int alt;
        const char* path;
    } cases[] = {
        {FishColor::PAINTED, 2, false, 3, "Sprites/Fish/Betta/Alt3/Adult.png"},
        {FishColor::GOLD, 1, false, -1, "Sprites/Fish/Betta/Gold/Baby.png"},
        {FishColor::PAINTED, 0, false, -1, "Sprites/Fish/Betta/Rare/Egg.png"},
        {FishColor::COMMON, 2, false, -1, "Sprites/Fish/Betta/Adult.png"},
        {FishColor::VOID, 1, false, -1, "Sprites/Fish/Betta/Baby.png"},
        {FishColor::COMMON, 2, true, -1, "Sprites/Fish/Betta/Ancient.png"},
        {FishColor::GOLD, 2, true, 2, "Sprites/Fish/Betta/Gold/Ancient.png"},
    };
    // The tint picks the folder and the age the file: 0 is Egg, 1 Baby, 2 Adult. An alternative
    // painting counts for PAINTED alone, which falls back to Rare when it is -1; GOLD with
    // alternative 2 stays in Gold. An ancient fish uses Ancient.png in place of its age picture,
    // and VOID shares the plain folder with COMMON.
    for (const auto& c : cases)
        EXPECT_EQ(Helpers::get_fish_texture_path("Betta", c.tint, c.age, c.ancient, c.alt), c.path);
    // With the name alone, the path is that of a plain adult, and spaces in the name are kept.
    EXPECT_EQ(Helpers::get_fish_texture_path("Blue Grass Guppy"), "Sprites/Fish/Blue Grass Guppy/Adult.png");
}

TEST(HelpersTables, PacksWaterAndAlternativePaintings) {
    const char* packs[] = {"Objects/Pack_Types/Freshwater Friends", "Objects/Pack_Types/River Fish",
                           "Objects/Pack_Types/Tropical Fish", "Objects/Pack_Types/Ocean Zone",
                           "Objects/Pack_Types/Giants"};
    const WaterType water[] = {WaterType::FRESHWATER, WaterType::FRESHWATER, WaterType::SALTWATER, WaterType::SALTWATER,
                         WaterType::SALTWATER};
    // Both tables are in the order of the PackSet values, so the index serves as the set; a
    // reordered enum would break this pairing.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(Helpers::pack_prefab_path(static_cast<PackSet>(s)), packs[s]);
        EXPECT_EQ(Helpers::get_water_type_from_pack_type(static_cast<PackSet>(s)), water[s]);
    }
    // Numbers from saves and scripts that name no set never become one.
    EXPECT_THROW(gf::json(5).get<PackSet>(), std::out_of_range);
    EXPECT_THROW(gf::json(-1).get<PackSet>(), std::out_of_range);
    // 4 is the highest valid number, the neighbour of the refused 5.
    EXPECT_EQ(gf::json(4).get<PackSet>(), PackSet::GIANT);
    // A kind without alternatives yields 0 rather than an error.
    EXPECT_EQ(Helpers::get_num_alt_painted_colors("Goldfish"), 0);
    EXPECT_EQ(Helpers::get_num_alt_painted_colors("Frogfish"), 4);
    EXPECT_EQ(Helpers::get_num_alt_painted_colors("Betta"), 3);
    // Adding or removing a kind with alternative paintings changes this count.
    EXPECT_EQ(Helpers::num_alt_painteds().size(), 18u);
}

}  // namespace
