/*
 * Ties the game's money, draw odds, input flags and reset signals to one node, saves some of that
 * state as a record and exposes it to scripts. The state sits in pieces that this node owns and
 * offers to other code while it is in the tree. Fish and tank calls go to the TankOnShow, looked
 * up afresh at each call, and cope when there is none. Each frame _process lets the ledger earn,
 * while two update methods refresh the income rates: the shown tank's from the tank itself, the
 * others' from their saved lines.
 */
#include "state/Globals.h"

#include "state/MoneyLedger.h"

#include <cmath>

#include "state/RarityColors.h"
#include "engine/core/Binder.h"
#include "state/SaveLoadHandler.h"
#include "engine/platform/SaveGeneration.h"
#include "state/TankOnShow.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Prefab.h"

namespace game {
namespace {
using Record = nlohmann::ordered_json;
using Load = SavedFields::Load;

// A property of Globals that is a field of one of its pieces.
template <class Part, class M>
void bind_piece_field(gf::Binder<Globals>& b, const char* name, Part& (Globals::*piece)(), M Part::*m) {
    // The piece is fetched through its accessor at every read and write, so no pointer into it is
    // kept. The accessor is not const, hence the const_cast; the getter only copies the field out.
    b.prop(
        name, [piece, m](const Globals& g) { return (const_cast<Globals&>(g).*piece)().*m; },
        [piece, m](Globals& g, M v) { (g.*piece)().*m = v; });
}
}  // namespace

// The ledger is made in the initialiser list because the body already dereferences it. Other code
// finds the four pieces through their Seam, so it must expect none while this node is outside the
// tree.
Globals::Globals() : ledger_(std::make_unique<MoneyLedger>()) {
    set_name("Globals");
    set_scene_file_path(PREFAB);
    add_to_group("Persistent_Globals");
    Seam<MoneyLedger>::offer_while_in_tree(*this, *ledger_);
    Seam<PackOdds>::offer_while_in_tree(*this, odds_);
    Seam<InputFlags>::offer_while_in_tree(*this, input_);
    Seam<GameReset>::offer_while_in_tree(*this, reset_);
}

Globals::~Globals() = default;

// The connection is made only if a SaveLoadHandler exists at this moment. Nothing here tries again
// later, so the handler has to come first for a new game to get its early gold.
void Globals::_enter_tree() {
    gf::Node::_enter_tree();
    if (SaveLoadHandler* slh = SaveLoadHandler::instance())
        slh->new_game_detected.connect(this, &Globals::_on_new_game_detected);
}

const FieldTable<Globals>& Globals::fields() {
    using F = FieldTable<Globals>;
    // Built on first use and then shared. The order of the entries is the order of the keys in the
    // record. Entries marked OWN are left to the loader: money is both a property and OWN, so
    // scripts can set it while the loader restores it itself.
    static const F table({
        F::written("filename", [](const Globals&) { return Record(prefab_resource_path(PREFAB)); }, Load::OWN),
        F::written("parent", [](const Globals&) { return Record("/root"); }, Load::OWN),
        F::written("path", [](const Globals& g) { return Record("/root/" + g.name()); }, Load::OWN),
        // Set directly (the loader restores it this way); announced changes go through set_money.
        F::property(
             "money", [](const Globals& g) { return g.ledger_->money; },
             [](Globals& g, const nlohmann::json& v) { g.ledger_->money = MoneyLedger::money_from_json(v); },
             FieldCheck::number(0, 9e15))
            .own(),
        F::property(
            "small_order_changes", [](const Globals& g) { return g.ledger_->small_order_changes; },
            [](Globals& g, double v) { g.ledger_->small_order_changes = v; }, FieldCheck::number(-1e6, 1e6)),
        // The rate and the time of saving: the offline income of the next start.
        F::written("passive_income", [](const Globals& g) { return Record(g.ledger_->total_passive_income()); },
                   Load::OWN, FieldCheck::number(0, 1e12)),
        F::written("current_time", [](const Globals&) { return Record(gf::wall_clock().unix_time()); }, Load::OWN,
                   FieldCheck::number(0, 9e15)),
        F::property(
            "mercy_timer", [](const Globals& g) { return g.odds_.mercy_timer(); },
            [](Globals& g, int v) { g.odds_.set_mercy_timer(v); }, FieldCheck::number(0, 1e9)),
        F::property(
            "rainbow_mercy_timer", [](const Globals& g) { return g.odds_.rainbow_mercy_timer; },
            [](Globals& g, int v) { g.odds_.rainbow_mercy_timer = v; }, FieldCheck::number(0, 1e9)),
        F::member("sell_all_warning_flag", &Globals::sell_all_warning_flag, FieldCheck::truth()),
    });
    return table;
}

void Globals::bind(gf::Binder<Globals>& b) {
    // Brings in the properties from the table. What is bound by hand below is not written to this
    // record, so a field that must be saved with it belongs in fields() instead.
    fields().bind(b);
    bind_piece_field(b, "initial_money", &Globals::ledger, &MoneyLedger::initial_money);
    bind_piece_field(b, "foreground_passive_income", &Globals::ledger, &MoneyLedger::foreground_passive_income);
    bind_piece_field(b, "background_passive_income", &Globals::ledger, &MoneyLedger::background_passive_income);
    b.field("xp_per_food", &Globals::xp_per_food);
    bind_piece_field(b, "mouse_held", &Globals::input, &InputFlags::mouse_held);
    bind_piece_field(b, "card_mouse_toggle", &Globals::input, &InputFlags::card_mouse_toggle);
    bind_piece_field(b, "rsi_mode", &Globals::input, &InputFlags::rsi_mode);
    bind_piece_field(b, "rare_chance", &Globals::odds, &PackOdds::rare_chance);
    bind_piece_field(b, "gold_chance", &Globals::odds, &PackOdds::gold_chance);
    bind_piece_field(b, "void_chance", &Globals::odds, &PackOdds::void_chance);
    b.field("max_num_tanks", &Globals::max_num_tanks);
    bind_piece_field(b, "fish_per_pack", &Globals::odds, &PackOdds::fish_per_pack);
    b.field("tank_capacity_progress", &Globals::tank_capacity_progress);
    b.getter("rare_text_color", [](const Globals&) { return RarityColors::rare; });
    b.getter("epic_text_color", [](const Globals&) { return RarityColors::epic; });
    b.getter("legendary_text_color", [](const Globals&) { return RarityColors::legendary; });
    b.getter("mythic_text_color", [](const Globals&) { return RarityColors::mythic; });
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

void Globals::script_set_money(const nlohmann::json& value, bool play_effect) {
    ledger_->set_money_from_json(value, play_effect);
}

void Globals::_on_new_game_detected() { odds_.guarantee_early_gold(); }

TankOnShow* Globals::tank_on_show() { return Seam<TankOnShow>::get(); }

// 0 is also the id of a real tank, so the result alone does not tell whether a tank is on show.
int Globals::tank_id() const {
    TankOnShow* t = tank_on_show();
    return t ? t->tank_id() : 0;
}

void Globals::update_foreground_passive_income() {
    TankOnShow* t = tank_on_show();
    ledger_->foreground_passive_income = t ? t->fish_income() : 0.0;
}

void Globals::update_background_passive_income() {
    double sum = 0.0;
    if (SaveLoadHandler* slh = SaveLoadHandler::instance())
        for (int id = 0; id < max_num_tanks; ++id) {
            // The shown tank's fish are already in the foreground rate, so adding its saved lines
            // would count them twice.
            if (id == tank_id() || !slh->tank_exists(id)) continue;
            for (const std::string& line : slh->tank_lines(id)) {
                auto rec = gf::parse_json<nlohmann::ordered_json>(line);
                if (!rec.is_object() || SaveLoadHandler::record_folder(rec) != "Fish") continue;
                auto it = rec.find("passive_income");
                // Only finite numbers above zero count, so a bad record can neither lower the sum
                // nor turn it into NaN. Fish with 2.5, -1, a text and 4 give 6.5.
                if (it != rec.end() && it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0)
                    sum += it->get<double>();
            }
        }
    // Assigned, not added, so repeated calls do not pile up; without a SaveLoadHandler the rate
    // becomes 0.
    ledger_->background_passive_income = sum;
}

void Globals::add_offline_passive_money(int64_t start_time, double total_passive_income) {
    ledger_->add_offline_passive_money(start_time, total_passive_income);
    update_background_passive_income();
}

Fish* Globals::add_fish_from_game(const std::string& type, FishColor color, Rarity rarity, PackSet pack_type,
                                  int alt_color) {
    TankOnShow* t = tank_on_show();
    if (!t) {
        gf::log_line("Globals.add_fish_from_game: no tank to put " + type + " into");
        return nullptr;
    }
    return t->add_baby({type, color, rarity, pack_type, alt_color});
}

std::string Globals::script_add_fish(std::string type, FishColor color, Rarity rarity, PackSet pack_type,
                                     int alt_color) {
    // Names from scripts are tested here because add_fish_from_game makes no such test itself. An
    // unknown species and a missing tank both end in an empty path.
    if (!gf::has_prefab("Fish/" + type)) {
        gf::log_line("Globals.add_fish_from_game: unknown species " + type);
        return {};
    }
    Fish* f = add_fish_from_game(type, color, rarity, pack_type, alt_color);
    TankOnShow* t = tank_on_show();
    return f && t ? t->fish_path(*f) : std::string();
}

void Globals::clear_fish() {
    if (TankOnShow* t = tank_on_show()) t->clear_fish();
}

void Globals::clear_decorations() {
    if (TankOnShow* t = tank_on_show()) t->clear_decorations();
}

void Globals::reset_tank(bool reset_cards) {
    // The tank takes its fish's income with them; without a tank the income goes all the same.
    if (TankOnShow* t = tank_on_show()) t->reset_to_new(reset_cards);
    else ledger_->foreground_passive_income = 0.0;
}

void Globals::clear_unlocks() { reset_.unlocks_cleared.emit(); }

void Globals::delete_files(const std::string& directory_path) {
    // Only these names are deleted, so other files in the directory stay. The tank ids run to
    // NUM_TANKS, not to max_num_tanks, which scripts can change.
    std::vector<std::string> names{SaveLoadHandler::GLOBALS_FILE, gf::userdata::GENERATION_MANIFEST};
    for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) names.push_back(SaveLoadHandler::tank_file_name(id));
    for (const std::string& name : names) {
        const std::string rel = directory_path + "/" + name;
        if (gf::userdata::exists(rel)) gf::userdata::remove(rel);
    }
    // The backups go too, whichever directory was asked for. The inner call gets BACKUP_DIR, fails
    // this test and so ends the recursion: another directory takes two passes, BACKUP_DIR itself
    // one.
    if (directory_path != SaveLoadHandler::BACKUP_DIR) delete_files(SaveLoadHandler::BACKUP_DIR);
}

void Globals::reset() {
    // The tank on show goes back to tank 0 (saved first) and empties.
    reset_.tank_cleared.emit();
    ledger_->foreground_passive_income = 0.0;
    ledger_->small_order_changes = 0.0;
    // The registry, then the shop, forget what was raised and bought.
    reset_.progress_forgotten.emit();
    reset_.unlocks_cleared.emit();
    odds_.guarantee_early_gold();
    // Comes after tank_cleared, which still saves the tank on show; deleting earlier would leave
    // that file behind.
    delete_files(SaveLoadHandler::SAVE_DIR);
    // The handler must read again after the deletion, or the sum on the next line could still
    // count fish of the old tanks.
    if (SaveLoadHandler* slh = SaveLoadHandler::instance()) slh->load_all_tanks_into_memory();
    update_background_passive_income();
    // Money still has its old value here, since the assignment below is deferred; a handler must
    // not expect initial_money yet.
    reset_.new_game_shown.emit();
    // Set directly, without the money effect, after everything else of the frame.
    call_deferred([this] { ledger_->money = ledger_->initial_money; });
}

void Globals::_process(double delta) {
    gf::Node::_process(delta);
    ledger_->earn(delta);
}

void Globals::_input(gf::InputEvent& ev) {
    gf::Node::_input(ev);
    // Events of other kinds leave the flag alone, so it keeps the last left-button state between
    // presses and releases.
    if (ev.is_left_button()) input_.mouse_held = ev.pressed;
}

}  // namespace game
