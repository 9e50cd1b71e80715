// The translation catalogue as the game reads it (a compiled GNU .mo file; the .po sources
// are compiled at build time), and the game's texts built from what it holds: sentences with
// money in them, times, tints and rarities.
#include "interface/common/MoneySentence.h"
#include "state/MoneyLedger.h"
#include "state/Helpers.h"
#include "engine/text/Translation.h"
#include "FuzzSupport.h"

namespace {
// Keys whose translations the game takes apart or splices.
const char* const kKeys[] = {
    "While you were gone, your fish earned $x.yz!", "Minutes", "Hour", "Hours", "Day", "Days", "Painted",
    "Golden", "Rainbow", "Common", "Rare", "Epic", "Legendary", "Mythic", "Goldfish",
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    gf::set_supported_locales({"en", "de_DE"});
    gf::TranslationServer::get().set_catalogue("de_DE", gf::Catalogue());
    gf::TranslationServer::get().set_locale("de_DE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto c = gf::Catalogue::parse_mo(fuzz::text_of(data, size));
    if (!c) return 0;
    for (const char* k : kKeys) (void)c->find(k);
    auto& ts = gf::TranslationServer::get();
    ts.set_catalogue("de_DE", std::move(*c));
    for (const char* k : kKeys) (void)ts.tr(k);
    (void)game::MoneyLedger::offline_income_text(123456);
    (void)game::money_sentence("While you were gone, your fish earned $x.yz!", 9'000'000'000'000'000);
    for (double days : {0.001, 0.5, 1.0, 3.5}) (void)game::Helpers::convert_time_days_to_string(days);
    for (int color = 0; color < 4; ++color)
        for (int rarity = 0; rarity < 5; ++rarity)
            (void)game::Helpers::translate_color_rarity(game::FishColor(color), game::Rarity(rarity));
    return 0;
}
