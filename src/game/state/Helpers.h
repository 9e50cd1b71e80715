#pragma once
// Small shared functions: money and growth times as shown text for the current
// locale, tint and rarity labels, fish picture paths, pack prefabs, water types and
// the species that have alternative painted pictures.
#include <map>
#include <memory>
#include <string>

#include "rules/Vocabulary.h"
#include "state/Singleton.h"
#include "engine/scene/Node.h"

namespace gf {
class Texture;
}

namespace game {

class Helpers : public Singleton<Helpers> {
    GF_CLASS(Helpers, gf::Node)
public:
    Helpers();
    static void bind(gf::Binder<Helpers>& b);

    // Species with alternative painted pictures, numbered from 1.
    static const std::map<std::string, int>& num_alt_painteds();

    // Groups a string of digits by threes. With thousand_exception, exactly four
    // characters stay ungrouped.
    static std::string add_commas(const std::string& digits, const std::string& comma_char = ",",
                                  bool thousand_exception = false);
    // Money in the current locale's format; never carries a sign.
    static std::string money_to_string(Money money, bool with_pennies = true);
    // A real amount is cut toward zero to whole cents first.
    static std::string money_to_string(double money, bool with_pennies = true);
    // The same in a given locale (the current one above).
    static std::string money_to_string_in(Money money, bool with_pennies, const std::string& locale);

    // A duration in days as "n Minutes", "n Hour(s)" or "n Day(s)", rounded up, translated.
    static std::string convert_time_days_to_string(double time_days);
    // The growth time of a species.
    static std::string get_fish_time_string(const std::string& fish_name);
    static double hours_to_seconds(double hours) { return hours * 3600.0; }

    // "Sprites/Fish/{name}[/Rare|/Alt{n}|/Gold]/{Egg|Baby|Adult|Ancient}.png".
    static std::string get_fish_texture_path(const std::string& fish_name, FishColor tint = FishColor::COMMON,
                                             int age = 2, bool ancient = false, int alt_color = -1);
    // The picture itself, loaded through the texture cache.
    static std::shared_ptr<gf::Texture> get_fish_texture(const std::string& fish_name,
                                                         FishColor tint = FishColor::COMMON, int age = 2,
                                                         bool ancient = false, int alt_color = -1);

    // The prefab path of a set's pack ("Objects/Pack_Types/River Fish").
    static std::string pack_prefab_path(PackSet pack_type);
    // A fresh pack of a set; null when its prefab is missing.
    static std::unique_ptr<gf::Node> pack_int_to_instance(PackSet pack_type);
    static WaterType get_water_type_from_pack_type(PackSet pack_type);
    static int get_num_alt_painted_colors(const std::string& fish_name);
    // "Golden Epic", "Common", "Épique Doré"...: the tint and rarity label in the current locale.
    static std::string translate_color_rarity(FishColor color, Rarity rarity);

private:
    // The script runner's view of the functions above.
    std::string script_money_to_string(double money, bool with_pennies);
    std::string script_time_string(double days);
    std::string script_color_rarity(FishColor color, Rarity rarity);
    std::string script_texture_path(std::string name, FishColor tint, int age);
    // Developer set-ups: a new instance of a prefab under the node at `parent_path`; its path, or "".
    std::string script_spawn(std::string prefab, std::string parent_path);
};

}  // namespace game
