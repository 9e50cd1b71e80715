/*
 * Turns amounts, durations, tints and species into the text the game shows and the paths it loads.
 * Money in real cents is cut to whole cents, then laid out by money_to_string_in from a small
 * table of locale formats. Durations and labels are put together from English keys that are
 * translated one by one. The locale lives in the translation server, so a change through the bound
 * property shows in the next text made, while text made earlier stays as it was.
 */
#include "state/Helpers.h"

#include <cmath>
#include <cstdlib>

#include "rules/FishCatalogue.h"
#include "state/FishCosts.h"
#include "engine/core/Binder.h"
#include "engine/text/Translation.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/render/Texture.h"

namespace game {
namespace {
// The pieces around an amount, in the order they are written: prefix, grouped whole units, decimal
// mark with two digits of cents, suffix. 1234567 cents becomes "$12,345.67" with kDollar and
// "12.345,67 €" with euro_dot.
struct MoneyFormat {
    const char* prefix;
    const char* group;
    bool four_digit_exception;  // units of exactly four digits stay ungrouped
    const char* decimal;
    const char* suffix;
};

const MoneyFormat kDollar{"$", ",", false, ".", ""};

// Codes are compared whole, so "de" without its region, like any other code not listed, gets the
// dollar format.
const MoneyFormat& money_format(const std::string& locale) {
    static const MoneyFormat fr{"", " ", true, ",", " €"};
    static const MoneyFormat es{"$", " ", true, ",", ""};
    static const MoneyFormat pt_br{"$ ", ".", false, ",", ""};
    static const MoneyFormat euro_dot{"", ".", false, ",", " €"};
    static const MoneyFormat ru{"", " ", true, ",", " $"};
    if (locale == "fr") return fr;
    if (locale == "es") return es;
    if (locale == "pt_BR") return pt_br;
    if (locale == "de_DE" || locale == "it") return euro_dot;
    if (locale == "ru") return ru;
    return kDollar;
}

// The locale money and words follow, and the translation of a key in it.
const std::string& current_locale() { return gf::TranslationServer::get().locale(); }
std::string translate(const std::string& key) { return gf::tr(key); }

// Rounds up, forgiving the last bits of a product of reals (0.9 / 24 * 1440 is 54, not 54.000001).
// Held within what a count can show: a broken value gives a large number, not a wrapped one.
long ceil_whole(double x) {
    // The comparison is negated so that NaN enters this branch too and gives 0. The limits come
    // before the cast because converting a real number outside the range of long is undefined.
    if (!(x > -1e15)) return std::isnan(x) ? 0 : -1000000000000000L;
    if (!(x < 1e15)) return 1000000000000000L;
    return static_cast<long>(std::ceil(x - 1e-9));
}
}  // namespace

Helpers::Helpers() { set_name("Helpers"); }

void Helpers::bind(gf::Binder<Helpers>& b) {
    // The locale money and words are shown in (the settings keep the player's choice).
    b.prop("locale", [](const Helpers&) { return current_locale(); },
           [](Helpers&, const std::string& code) { gf::TranslationServer::get().set_locale(code); });
    // money_to_string is overloaded, so its address alone would be ambiguous; the script_ members
    // have one signature each to bind.
    b.method("money_to_string", &Helpers::script_money_to_string);
    b.method("convert_time_days_to_string", &Helpers::script_time_string);
    b.method("translate_color_rarity", &Helpers::script_color_rarity);
    b.method("get_fish_texture_path", &Helpers::script_texture_path);
    b.method("spawn", &Helpers::script_spawn);
}

std::string Helpers::script_money_to_string(double money, bool with_pennies) {
    return money_to_string(money, with_pennies);
}
std::string Helpers::script_time_string(double days) { return convert_time_days_to_string(days); }
std::string Helpers::script_color_rarity(FishColor color, Rarity rarity) {
    return translate_color_rarity(color, rarity);
}
// Scripts cannot ask for the ancient or alternative pictures: both arguments keep their defaults,
// so a painted adult gives ".../Rare/Adult.png".
std::string Helpers::script_texture_path(std::string name, FishColor tint, int age) {
    return get_fish_texture_path(name, tint, age);
}

// The parent is looked up first, so a path that leads nowhere creates no node. Ownership passes to
// the parent in add_child, and the path is read from the pointer it returns because `made` is
// empty by then.
std::string Helpers::script_spawn(std::string prefab, std::string parent_path) {
    gf::Node* parent = tree() ? tree()->resolve(parent_path) : nullptr;
    auto made = parent ? gf::instantiate(prefab) : nullptr;
    if (!made) return {};
    return parent->add_child(std::move(made))->path();
}

const std::map<std::string, int>& Helpers::num_alt_painteds() { return FishCatalogue::alt_painteds(); }

std::string Helpers::add_commas(const std::string& digits, const std::string& comma_char, bool thousand_exception) {
    if (thousand_exception && digits.size() == 4) return digits;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * comma_char.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in front of a digit when the number of digits still to write is a
        // multiple of three. For "1234567" that is at i = 1 (six left) and i = 4 (three left),
        // giving "1,234,567". Testing i != 0 keeps "123456" from starting with one.
        if (i != 0 && (digits.size() - i) % 3 == 0) out += comma_char;
        out += digits[i];
    }
    return out;
}

// The sign is dropped, so -1250 and 1250 cents both read "$12.50" in the dollar format. Without
// pennies the cents are cut off, not rounded: 1999 gives "$19".
std::string Helpers::money_to_string_in(Money money, bool with_pennies, const std::string& locale) {
    const MoneyFormat& f = money_format(locale);
    // Magnitudes in unsigned arithmetic: the smallest 64-bit value has no positive twin.
    uint64_t mag = money < 0 ? uint64_t(0) - static_cast<uint64_t>(money) : static_cast<uint64_t>(money);
    std::string out = f.prefix;
    out += add_commas(std::to_string(mag / 100), f.group, f.four_digit_exception);
    if (with_pennies) {
        unsigned cents = static_cast<unsigned>(mag % 100);
        out += f.decimal;
        // The two digits are written separately so that 5 cents reads "05".
        out += static_cast<char>('0' + cents / 10);
        out += static_cast<char>('0' + cents % 10);
    }
    out += f.suffix;
    return out;
}

std::string Helpers::money_to_string(Money money, bool with_pennies) {
    return money_to_string_in(money, with_pennies, current_locale());
}

std::string Helpers::money_to_string(double money, bool with_pennies) {
    double t = std::trunc(money);
    // Beyond the 64-bit range only a broken caller goes; keep the text finite.
    if (!(std::abs(t) < 9.2e18)) t = 0;
    // The cast selects the whole-number overload; passing the double itself would call this
    // function again without end.
    return money_to_string(static_cast<Money>(t), with_pennies);
}

std::string Helpers::convert_time_days_to_string(double time_days) {
    long n;
    const char* word;
    if (time_days < 1.0 / 24.0) {
        n = ceil_whole(time_days * 24.0 * 60.0);
        word = "Minutes";
    } else if (time_days < 1.0) {
        n = ceil_whole(time_days * 24.0);
        word = n == 1 ? "Hour" : "Hours";
    } else {
        n = ceil_whole(time_days);
        word = n == 1 ? "Day" : "Days";
    }
    return std::to_string(n) + " " + translate(word);
}

// Lifetimes are handled as hours, hence the division by 24. Without a FishCosts instance the time
// is 0 and reads "0 Minutes".
std::string Helpers::get_fish_time_string(const std::string& fish_name) {
    FishCosts* fc = FishCosts::instance();
    double hours = fc ? fc->get_lifetime(fish_name) : 0.0;
    return convert_time_days_to_string(hours / 24.0);
}

// VOID adds no folder, so those fish use the plain pictures. alt_color counts only for PAINTED,
// and ancient only for ages other than 0 and 1. A painted adult with alt_color 2 ends in
// "/Alt2/Adult.png".
std::string Helpers::get_fish_texture_path(const std::string& fish_name, FishColor tint, int age,
                                           bool ancient, int alt_color) {
    std::string p = "Sprites/Fish/" + fish_name;
    if (tint == FishColor::PAINTED)
        p += alt_color == -1 ? std::string("/Rare") : "/Alt" + std::to_string(alt_color);
    else if (tint == FishColor::GOLD)
        p += "/Gold";
    switch (age) {
        case 0: p += "/Egg.png"; break;
        case 1: p += "/Baby.png"; break;
        default: p += ancient ? "/Ancient.png" : "/Adult.png"; break;
    }
    return p;
}

std::shared_ptr<gf::Texture> Helpers::get_fish_texture(const std::string& fish_name, FishColor tint,
                                                       int age, bool ancient, int alt_color) {
    return gf::load_texture(get_fish_texture_path(fish_name, tint, age, ancient, alt_color));
}

std::string Helpers::pack_prefab_path(PackSet pack_type) {
    // Indexed by the value of the set, so the names must stay in the order of PackSet.
    static const char* const names[enum_size<PackSet>] = {"Freshwater Friends", "River Fish",
                                                                  "Tropical Fish", "Ocean Zone", "Giants"};
    if (pack_type < 0 || pack_type >= enum_size<PackSet>) return {};  // names no set
    return std::string("Objects/Pack_Types/") + names[pack_type];
}

std::unique_ptr<gf::Node> Helpers::pack_int_to_instance(PackSet pack_type) {
    return gf::instantiate(pack_prefab_path(pack_type));
}

// Every value other than the two freshwater sets counts as saltwater, so a new freshwater set has
// to be added here.
WaterType Helpers::get_water_type_from_pack_type(PackSet pack_type) {
    return pack_type == PackSet::FRESHWATER_FRIENDS || pack_type == PackSet::RIVER ? WaterType::FRESHWATER
                                                                                  : WaterType::SALTWATER;
}

int Helpers::get_num_alt_painted_colors(const std::string& fish_name) {
    return FishCatalogue::num_alt_painted_colors(fish_name);
}

// The rarity indexes the table directly and must be one of the enum's values. A common tint has no
// word of its own, so the label is then the rarity alone.
std::string Helpers::translate_color_rarity(FishColor color, Rarity rarity) {
    static const char* const rarities[enum_size<Rarity>] = {"Common", "Rare", "Epic", "Legendary", "Mythic"};
    std::string rarity_word = translate(rarities[static_cast<int>(rarity)]);
    const char* tint = nullptr;
    switch (color) {
        case FishColor::PAINTED: tint = "Painted"; break;
        case FishColor::GOLD: tint = "Golden"; break;
        case FishColor::VOID: tint = "Rainbow"; break;
        case FishColor::COMMON: break;
    }
    if (!tint) return rarity_word;
    std::string tint_word = translate(tint);
    const std::string& loc = current_locale();
    // These locales put the tint word after the rarity; all others put it first, as in "Golden
    // Epic".
    bool rarity_first = loc == "es" || loc == "pt_BR" || loc == "it" || loc == "de_DE" || loc == "fr";
    return rarity_first ? rarity_word + " " + tint_word : tint_word + " " + rarity_word;
}

}  // namespace game
