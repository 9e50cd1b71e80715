#include "state/Globals.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "world/Fish.h"
#include "app/Main.h"
#include "world/Tank.h"
#include "interface/collection/Collection.h"
#include "interface/shop/CosmeticElem.h"
#include "interface/shop/ProgressiveElem.h"
#include "state/PlayerStats.h"
#include "engine/core/Binder.h"
#include "engine/scene/SceneTree.h"
#include "state/Helpers.h"
#include "state/SaveLoadHandler.h"
#include "engine/text/Translation.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace game {

Globals::Globals() {
    set_name("Globals");
    set_scene_file_path(PREFAB);
    add_to_group("Persistent_Globals");
}

void Globals::_enter_tree() {
    gf::Node::_enter_tree();
    if (SaveLoadHandler* slh = SaveLoadHandler::instance())
        slh->new_game_detected.connect(this, &Globals::_on_new_game_detected);
}

void Globals::bind(gf::Binder<Globals>& b) {
    b.field("initial_money", &Globals::initial_money);
    // Set directly (the loader restores it this way); announced changes go through set_money.
    b.prop("money", [](const Globals& g) { return g.money; },
           [](Globals& g, const nlohmann::json& v) { g.set_money_field(money_from_json(v)); });
    b.field("foreground_passive_income", &Globals::foreground_passive_income);
    b.field("background_passive_income", &Globals::background_passive_income);
    b.field("small_order_changes", &Globals::small_order_changes);
    b.field("xp_per_food", &Globals::xp_per_food);
    b.field("mouse_held", &Globals::mouse_held);
    b.field("card_mouse_toggle", &Globals::card_mouse_toggle);
    b.field("rsi_mode", &Globals::rsi_mode);
    b.prop("mercy_timer", &Globals::mercy_timer, &Globals::set_mercy_timer);
    b.field("rainbow_mercy_timer", &Globals::rainbow_mercy_timer);
    b.field("rare_chance", &Globals::rare_chance);
    b.field("gold_chance", &Globals::gold_chance);
    b.field("void_chance", &Globals::void_chance);
    b.field("max_num_tanks", &Globals::max_num_tanks);
    b.field("fish_per_pack", &Globals::fish_per_pack);
    b.field("sell_all_warning_flag", &Globals::sell_all_warning_flag);
    b.field("tank_capacity_progress", &Globals::tank_capacity_progress);
    b.getter("rare_text_color", [](const Globals&) { return rare_text_color; });
    b.getter("epic_text_color", [](const Globals&) { return epic_text_color; });
    b.getter("legendary_text_color", [](const Globals&) { return legendary_text_color; });
    b.getter("mythic_text_color", [](const Globals&) { return mythic_text_color; });
    b.method("set_money", &Globals::script_set_money);
    b.method("guarantee_early_gold", &Globals::guarantee_early_gold);
    b.getter("tank_id", &Globals::tank_id);
    b.method("update_foreground_passive_income", &Globals::update_foreground_passive_income);
    b.method("update_background_passive_income", &Globals::update_background_passive_income);
    b.method("add_offline_passive_money", &Globals::add_offline_passive_money);
    // Gives the new fish's path, or "" when the species has no prefab.
    b.method("add_fish_from_game", &Globals::script_add_fish);
    b.method("clear_fish", &Globals::clear_fish);
    b.method("clear_decorations", &Globals::clear_decorations);
    b.method("reset_tank", &Globals::reset_tank);
    b.method("clear_unlocks", &Globals::clear_unlocks);
    b.method("delete_files", &Globals::delete_files);
    b.method("reset", &Globals::reset);
}

gf::Color Globals::rarity_text_color(Rarity rarity) {
    switch (rarity) {
        case Rarity::RARE: return rare_text_color;
        case Rarity::EPIC: return epic_text_color;
        case Rarity::LEGENDARY: return legendary_text_color;
        case Rarity::MYTHIC: return mythic_text_color;
        case Rarity::COMMON: break;
    }
    return {1, 1, 1, 1};
}

void Globals::set_money_field(Money v) { money = v; }

Money Globals::money_from_json(const nlohmann::json& v) {
    const std::string most = " (the most is " + std::to_string(MAX_MONEY) + " cents)";
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(MAX_MONEY)) throw std::out_of_range(v.dump() + " cents is too much money" + most);
        return static_cast<Money>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < 0) throw std::out_of_range("money cannot be negative: " + v.dump());
        if (n > MAX_MONEY) throw std::out_of_range(v.dump() + " cents is too much money" + most);
        return n;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d)) throw std::out_of_range("money must be a finite number, not " + v.dump());
        if (d < 0) throw std::out_of_range("money cannot be negative: " + v.dump());
        if (d > double(MAX_MONEY)) throw std::out_of_range(v.dump() + " cents is too much money" + most);
        return static_cast<Money>(std::trunc(d));
    }
    throw std::invalid_argument("money must be a number of cents, not " + v.dump());
}

Money Globals::capped(Money v, const char* who) const {
    if (v <= MAX_MONEY) return v;
    if (money < MAX_MONEY)
        gf::log_line(std::string(who) + ": money held at the most a player can have, " + std::to_string(MAX_MONEY) +
                     " cents");
    return MAX_MONEY;
}

Money Globals::money_plus(double cents) const {
    if (std::isnan(cents)) return money;
    const double sum = std::trunc(static_cast<double>(money) + std::trunc(cents));
    if (sum <= 0) return 0;
    // Past the cap as a real number: no conversion to a whole number that could overflow.
    if (sum > static_cast<double>(MAX_MONEY)) return MAX_MONEY + 1;
    // Below 2^53 whole cents are exact, so the integer sum is the real one.
    return money + static_cast<Money>(std::trunc(cents));
}

void Globals::set_money(double new_value, bool play_effect) {
    assert(new_value >= 0 && "money must not become negative");
    if (!(new_value >= 0) || std::isinf(new_value)) {
        gf::log_line("Globals.set_money: amount " + std::to_string(new_value) + " refused");
        return;
    }
    const Money v = new_value > static_cast<double>(MAX_MONEY) ? capped(MAX_MONEY + 1, "Globals.set_money")
                                                               : static_cast<Money>(std::trunc(new_value));
    if (play_effect) money_changed.emit(std::min(new_value, static_cast<double>(MAX_MONEY)) - static_cast<double>(money));
    set_money_field(v);
}

void Globals::set_money(Money new_value, bool play_effect) {
    assert(new_value >= 0 && "money must not become negative");
    if (new_value < 0) {
        gf::log_line("Globals.set_money: negative amount " + std::to_string(new_value) + " refused");
        return;
    }
    const Money v = capped(new_value, "Globals.set_money");
    if (play_effect) money_changed.emit(static_cast<double>(v - money));
    set_money_field(v);
}

void Globals::script_set_money(const nlohmann::json& value, bool play_effect) {
    if (value.is_number_float()) {
        // A real amount keeps its fraction for the effect, as from the game.
        money_from_json(value);
        set_money(value.get<double>(), play_effect);
    } else {
        set_money(money_from_json(value), play_effect);
    }
}

void Globals::set_mercy_timer(int v) {
    mercy_timer_ = v;
    if (Main* m = main()) m->show_mercy_timer(v);
}

void Globals::guarantee_early_gold() {
    int k = static_cast<int>(gf::rng().randi() % 3);
    // In 64 bits: the chances are script-settable fields and may be anything.
    const int64_t t = int64_t(gold_chance) * 2 - (int64_t(fish_per_pack) * 7 + 1 + k);
    mercy_timer_ = int(std::clamp<int64_t>(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Globals::_on_new_game_detected() { guarantee_early_gold(); }

Main* Globals::main() const { return Main::instance(); }

Tank* Globals::tank() const { return Tank::instance(); }

gf::Node* Globals::fishes() const {
    Tank* t = tank();
    return t ? t->fishes() : nullptr;
}

int Globals::tank_id() const {
    Tank* t = tank();
    return t ? t->tank_id() : 0;
}

void Globals::update_foreground_passive_income() {
    double sum = 0.0;
    if (gf::Node* f = fishes())
        for (auto& c : f->children()) {
            auto* fish = dynamic_cast<Fish*>(c.get());
            if (!fish || fish->is_being_removed() || fish->sold()) continue;
            sum += fish->passive_income;
        }
    foreground_passive_income = sum;
}

void Globals::update_background_passive_income() {
    double sum = 0.0;
    if (SaveLoadHandler* slh = SaveLoadHandler::instance())
        for (int id = 0; id < max_num_tanks; ++id) {
            if (id == tank_id() || !slh->tank_exists(id)) continue;
            for (const std::string& line : slh->tank_lines(id)) {
                auto rec = gf::parse_json<nlohmann::ordered_json>(line);
                if (!rec.is_object() || SaveLoadHandler::record_folder(rec) != "Fish") continue;
                auto it = rec.find("passive_income");
                if (it != rec.end() && it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0)
                    sum += it->get<double>();
            }
        }
    background_passive_income = sum;
}

std::string Globals::offline_income_text(Money interest) {
    std::string text = gf::tr("While you were gone, your fish earned $x.yz!");
    std::string clean;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$') continue;
        if (text.compare(i, 3, "\xe2\x82\xac") == 0) {  // the euro sign
            i += 2;
            continue;
        }
        clean += text[i];
    }
    size_t at = clean.find("x.yz");
    if (at == std::string::npos) at = clean.find("x,yz");
    std::string amount = Helpers::money_to_string(interest, true);
    // A translation without the placeholder gets the amount after it.
    if (at == std::string::npos) return clean + " " + amount;
    std::string after = clean.substr(at + 4);
    size_t next = after.find("x.yz");
    if (next == std::string::npos) next = after.find("x,yz");
    if (next != std::string::npos) after.resize(next);
    return clean.substr(0, at) + amount + after;
}

void Globals::add_offline_passive_money(int64_t start_time, double total_passive_income) {
    int64_t now = gf::wall_clock().unix_time();
    int64_t time_passed = std::clamp<int64_t>(now - start_time, 0, MAX_OFFLINE_SECONDS);
    double rate = std::isfinite(total_passive_income) && total_passive_income > 0 ? total_passive_income : 0.0;
    const double earned = std::trunc(static_cast<double>(time_passed) * rate);
    Money interest = earned >= static_cast<double>(MAX_MONEY) ? MAX_MONEY : static_cast<Money>(earned);
    if (interest > 0) {
        gf::log_line(gf::tr("While you were gone, your fish earned $x.yz!") + " " +
                     gf::TranslationServer::get().locale());
        offline_income_paid.emit(interest, time_passed == MAX_OFFLINE_SECONDS);
    }
    set_money(money_plus(static_cast<double>(interest)), interest > 0);
    update_background_passive_income();
}

nlohmann::ordered_json Globals::save() {
    nlohmann::ordered_json r;
    r["filename"] = prefab_resource_path(PREFAB);
    r["parent"] = "/root";
    r["path"] = "/root/" + name();
    r["money"] = money;
    r["small_order_changes"] = small_order_changes;
    r["passive_income"] = foreground_passive_income + background_passive_income;
    r["current_time"] = gf::wall_clock().unix_time();
    r["mercy_timer"] = mercy_timer_;
    r["rainbow_mercy_timer"] = rainbow_mercy_timer;
    r["sell_all_warning_flag"] = sell_all_warning_flag;
    return r;
}

Fish* Globals::add_fish_from_game(const std::string& type, FishColor color, Rarity rarity, PackSet pack_type,
                                  int alt_color) {
    gf::Node* container = fishes();
    if (!container) {
        gf::log_line("Globals.add_fish_from_game: no tank to put " + type + " into");
        return nullptr;
    }
    std::unique_ptr<Fish> fish = gf::instantiate_as<Fish>("Fish/" + type);
    assert(fish && "species missing from the catalogue");
    if (!fish) return nullptr;
    fish->set_color(color);
    fish->rarity = rarity;
    fish->fish_set = pack_type;
    fish->birth_time = gf::wall_clock().unix_time();
    auto& r = gf::rng();
    double r1 = r.randf(), r2 = r.randf();
    fish->set_position({100.0 + r1 * 1720.0, 840.0 + r2 * 50.0});
    fish->set_level(Fish::BABY);
    fish->alt_painted_color = alt_color;
    Fish* raw = container->add_child(std::move(fish));
    fish_added.emit(raw);
    return raw;
}

std::string Globals::script_add_fish(std::string type, FishColor color, Rarity rarity, PackSet pack_type,
                                     int alt_color) {
    if (!gf::has_prefab("Fish/" + type)) {
        gf::log_line("Globals.add_fish_from_game: unknown species " + type);
        return {};
    }
    Fish* f = add_fish_from_game(type, color, rarity, pack_type, alt_color);
    return f ? f->path() : std::string();
}

void Globals::clear_fish() {
    if (gf::Node* f = fishes())
        for (auto& c : f->children()) c->queue_free();
}

void Globals::clear_decorations() {
    if (Tank* t = tank())
        for (auto& c : t->decorations()->children()) c->queue_free();
}

void Globals::reset_tank(bool reset_cards) {
    Tank* t = tank();
    // 1.
    if (Main* m = main()) m->release_inspected_fish();
    // 2.
    foreground_passive_income = 0.0;
    // 3.
    clear_fish();
    clear_decorations();
    if (!t) return;
    // 4.
    t->initialize_cosmetics();
    // 5.
    if (reset_cards) t->clear_fish_cards();
    // 6.
    if (tank_capacity_progress.size() > 1) t->set_max_num_fishes(tank_capacity_progress[1]);
}

void Globals::clear_unlocks() {
    if (gf::SceneTree* t = tree())
        for (gf::Node* n : t->nodes_in_group("unlockable"))
            if (auto* item = dynamic_cast<CosmeticElem*>(n))
                item->set_unlocked(item->display_name() == "Bright White" || item->display_name() == "Ocean Floor");
    // The tank of id 0 stays bought at its first size; every other tank and the food go back to unowned.
    if (gf::SceneTree* t = tree())
        for (gf::Node* n : t->nodes_in_group("Upgrade_Shop_Elems"))
            if (auto* item = dynamic_cast<ProgressiveElem*>(n)) item->set_progress_level(item->tank_id == 0 ? 1 : 0);
}

void Globals::delete_files(const std::string& directory_path) {
    std::vector<std::string> names{SaveLoadHandler::GLOBALS_FILE};
    for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) names.push_back(SaveLoadHandler::tank_file_name(id));
    for (const std::string& name : names) {
        const std::string rel = directory_path + "/" + name;
        if (gf::userdata::exists(rel)) gf::userdata::remove(rel);
    }
    if (directory_path != SaveLoadHandler::BACKUP_DIR) delete_files(SaveLoadHandler::BACKUP_DIR);
}

void Globals::reset() {
    // 1. Back to tank 0; the tank on show is saved first.
    if (Tank* t = tank()) t->change_tank(0);
    // 2.-4.
    reset_tank(true);
    small_order_changes = 0.0;
    if (PlayerStats* ps = PlayerStats::instance()) ps->reset();
    // 5. The collection; at the end, the tutorial resets here once it exists.
    if (Collection* c = Collection::instance()) c->reset();
    clear_unlocks();
    // 7.-10.
    guarantee_early_gold();
    delete_files(SaveLoadHandler::SAVE_DIR);
    if (SaveLoadHandler* slh = SaveLoadHandler::instance()) slh->load_all_tanks_into_memory();
    update_background_passive_income();
    // 11.
    if (Main* m = main()) m->reset_tank_swap_selector();
    // 12. Set directly, without the money effect, after everything else of the frame.
    call_deferred([this] { set_money_field(initial_money); });
}

void Globals::_process(double delta) {
    gf::Node::_process(delta);
    small_order_changes += (foreground_passive_income + background_passive_income) * delta;
    if (!std::isfinite(small_order_changes)) {
        gf::log_line("Globals: income is not a finite number, this frame's income dropped");
        small_order_changes = 0.0;
        return;
    }
    if (std::abs(small_order_changes) >= 1.0) {
        double whole = std::trunc(small_order_changes);
        // Income is never negative; a negative carry (from a hand-edited save) stops at zero.
        set_money(money_plus(whole), false);
        small_order_changes -= whole;
        // A carry too large to move (the money is at its cap) is not kept growing.
        if (std::abs(small_order_changes) >= 1.0) small_order_changes = 0.0;
    }
}

void Globals::_input(gf::InputEvent& ev) {
    gf::Node::_input(ev);
    if (ev.is_left_button()) mouse_held = ev.pressed;
}

}  // namespace game
