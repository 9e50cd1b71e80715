#include "state/SaveLoadHandler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "state/Globals.h"
#include "state/InspectedFish.h"
#include "state/MoneyLedger.h"
#include "state/Persistent.h"
#include "state/PlayerStats.h"
#include "state/SaveRecord.h"
#include "state/Seam.h"
#include "state/TankOnShow.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/CanvasItem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"

namespace game {
namespace {
using Record = nlohmann::ordered_json;
namespace ud = gf::userdata;

std::string in_save_dir(const std::string& name) { return std::string(SaveLoadHandler::SAVE_DIR) + "/" + name; }
std::string in_backup_dir(const std::string& name) { return std::string(SaveLoadHandler::BACKUP_DIR) + "/" + name; }

bool skipped(const std::string& key, std::initializer_list<const char*> skip) {
    return std::any_of(skip.begin(), skip.end(), [&](const char* s) { return key == s; });
}

// Keys the loader handles itself or never sets: of a globals record, of a tank's records.
constexpr std::initializer_list<const char*> kGlobalsKeysNotSet = {"filename", "parent", "path", "current_time",
                                                                    "passive_income", "money"};
constexpr std::initializer_list<const char*> kTankKeysNotSet = {"filename", "parent", "path", "id", "level",
                                                                 "xp", "current_time", "color", "mypos"};
// Of a decoration record: those of a tank's records and its placement, applied on its own.
constexpr std::initializer_list<const char*> kDecorationKeysNotSet = {
    "filename", "parent", "path", "id", "level", "xp", "current_time", "color", "mypos", "pos_x", "pos_y", "flipped"};

TankOnShow* shown_tank() { return Seam<TankOnShow>::get(); }

void release_inspected_fish() {
    if (InspectedFish* inspector = Seam<InspectedFish>::get()) inspector->release_inspected_fish();
}

// The parent a record names, if it is in the scene; else `fallback`.
gf::Node* parent_for(gf::SceneTree* tree, const Record& r, gf::Node* fallback) {
    const std::string* p = SaveRecord::string_at(r, "parent");
    gf::Node* n = p && tree ? tree->resolve(*p) : nullptr;
    if (!n && fallback) gf::log_line("ERROR: node not found: " + (p ? *p : std::string("(no parent)")));
    return n ? n : fallback;
}
}  // namespace

SaveLoadHandler::SaveLoadHandler() {
    set_name("SaveLoadHandler");
    Seam<TankStore>::offer_while_in_tree(*this, [this]() -> TankStore& { return *this; });
}

void SaveLoadHandler::bind(gf::Binder<SaveLoadHandler>& b) {
    b.method("save_game", &SaveLoadHandler::save_game);
    b.method("save_tank", &SaveLoadHandler::save_tank);
    b.method("save_globals", &SaveLoadHandler::save_globals);
    b.method("save_tanks_from_memory", &SaveLoadHandler::save_tanks_from_memory);
    b.method("load_game", &SaveLoadHandler::load_game);
    b.method("load_all_tanks_into_memory", &SaveLoadHandler::load_all_tanks_into_memory);
    b.method("tank_exists", &SaveLoadHandler::tank_exists);
    b.method("other_tank_exists", &SaveLoadHandler::other_tank_exists);
    b.method("get_next_extant_tank", &SaveLoadHandler::get_next_extant_tank);
    b.method("is_tank_full", &SaveLoadHandler::is_tank_full);
    b.method("is_tank_dec_full", &SaveLoadHandler::is_tank_dec_full);
    b.getter("num_tank_lines", [](const SaveLoadHandler& s) {
        std::vector<size_t> n;
        for (int id = 0; id < NUM_TANKS; ++id) n.push_back(s.tank_lines(id).size());
        return n;
    });
}

void SaveLoadHandler::_enter_tree() {
    gf::Node::_enter_tree();
    load_all_tanks_into_memory();
}

std::string SaveLoadHandler::tank_file_name(int tank_id) { return "tank_" + std::to_string(tank_id) + "_objects.save"; }

// ---- records ---------------------------------------------------------------------------

std::vector<std::string> SaveLoadHandler::file_str_to_list_str(const std::string& file_str) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = file_str.find('\n'); nl != std::string::npos; nl = file_str.find('\n', start)) {
        lines.push_back(file_str.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

std::string SaveLoadHandler::record_folder(const nlohmann::ordered_json& record) {
    auto it = record.find("filename");
    if (it == record.end() || !it->is_string()) return {};
    std::string f = it->get<std::string>();
    if (f.rfind("res://", 0) == 0) f.erase(0, 6);
    size_t slash = f.find('/');
    return slash == std::string::npos ? std::string() : f.substr(0, slash);
}

std::string SaveLoadHandler::record_stem(const nlohmann::ordered_json& record) {
    auto it = record.find("filename");
    if (it == record.end() || !it->is_string()) return {};
    std::string f = it->get<std::string>();
    size_t slash = f.find_last_of('/');
    if (slash != std::string::npos) f.erase(0, slash + 1);
    size_t dot = f.find_last_of('.');
    if (dot != std::string::npos && dot > 0) f.resize(dot);
    return f;
}

// ---- saving ----------------------------------------------------------------------------

bool SaveLoadHandler::make_folders() { return ud::make_dir(BACKUP_DIR); }

void SaveLoadHandler::write_tagged(const std::string& tag, const std::string& name) {
    gf::SceneTree* t = tree();
    if (!t) return;
    TankOnShow* tank = shown_tank();
    std::vector<std::string> lines;
    for (gf::Node* n : t->nodes_in_group(tag)) {
        auto* p = dynamic_cast<Persistent*>(n);
        std::string prefab = p ? p->prefab_path() : n->scene_file_path();
        if (prefab.empty()) {
            gf::log_line("persistent node '" + n->name() + "' is not an instanced scene, skipped");
            continue;
        }
        if (!p) {
            gf::log_line("persistent node '" + n->name() + "' is missing a save() function, skipped");
            continue;
        }
        // A fish being sold is paid for already; it must not come back with the next load.
        if (n->is_being_removed() || (tank && tank->is_sold(*n))) {
            gf::log_line("fish queued for deletion, skipped");
            continue;
        }
        lines.push_back(SaveRecord::text(p->save()));
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const std::string rel = in_save_dir(name);
    bool ok = make_folders() && ud::write_file_with_backup(rel, in_backup_dir(name), text);
    if (!ok) write_failed.emit(rel);
    if (tag == "Persistent_Tank_Objects" && tank) {
        // The copy holds what was meant to be written, also when the disk refused it.
        int id = tank->tank_id();
        if (id >= 0 && id < NUM_TANKS) {
            tank_files_[size_t(id)] = std::move(lines);
            tank_file_on_disk_[size_t(id)] = ok;
        }
    }
}

void SaveLoadHandler::save_tank() {
    TankOnShow* tank = shown_tank();
    if (!tank) return;
    write_tagged("Persistent_Tank_Objects", tank_file_name(tank->tank_id()));
}

void SaveLoadHandler::save_globals() { write_tagged("Persistent_Globals", GLOBALS_FILE); }

void SaveLoadHandler::save_tanks_from_memory() {
    TankOnShow* tank = shown_tank();
    int on_show = tank ? tank->tank_id() : -1;
    for (int id = 0; id < NUM_TANKS; ++id) {
        if (id == on_show || tank_files_[size_t(id)].empty() || file_holds_copy(id)) continue;
        const std::string rel = in_save_dir(tank_file_name(id));
        bool ok = make_folders() && ud::write_lines(rel, tank_files_[size_t(id)]);
        tank_file_on_disk_[size_t(id)] = ok;
        if (!ok) write_failed.emit(rel);
    }
}

bool SaveLoadHandler::file_holds_copy(int tank_id) const {
    if (!tank_file_on_disk_[size_t(tank_id)]) return false;
    // A file changed or removed behind the game's back is written again.
    auto p = ud::path(in_save_dir(tank_file_name(tank_id)));
    std::error_code ec;
    uintmax_t size = p ? std::filesystem::file_size(*p, ec) : 0;
    if (!p || ec) return false;
    uintmax_t expected = 0;
    for (const std::string& l : tank_files_[size_t(tank_id)]) expected += l.size() + 1;
    return size == expected;
}

void SaveLoadHandler::save_game() {
    // Every file is on the disk before its new name is; the names reach it together at the end.
    gf::userdata::FolderSyncBatch batch;
    save_tank();
    save_tanks_from_memory();
    save_globals();
}

// ---- the copies in memory --------------------------------------------------------------

void SaveLoadHandler::load_all_tanks_into_memory() {
    for (int id = 0; id < NUM_TANKS; ++id) load_tank_into_memory(id);
}

void SaveLoadHandler::load_tank_into_memory(int t_id) {
    if (t_id < 0 || t_id >= NUM_TANKS) return;
    const std::string name = tank_file_name(t_id);
    auto text = ud::read_file(in_save_dir(name));
    std::vector<std::string> lines = text ? file_str_to_list_str(*text) : std::vector<std::string>{};
    // The copy is what the file holds only when the file was read whole and without fault.
    size_t size = 0;
    for (const std::string& l : lines) size += l.size() + 1;
    bool as_on_disk = text && text->size() == size;
    if (!SaveRecord::all_parse(lines)) {
        as_on_disk = false;
        auto backup = ud::read_file(in_backup_dir(name));
        std::vector<std::string> b = backup ? file_str_to_list_str(*backup) : std::vector<std::string>{};
        if (backup && SaveRecord::all_parse(b)) {
            gf::log_line("Error: tank file " + std::to_string(t_id) + " corrupted. Reading from backup");
            lines = std::move(b);
        }
    }
    tank_file_on_disk_[size_t(t_id)] = as_on_disk;
    tank_files_[size_t(t_id)] = std::move(lines);
}

const std::vector<std::string>& SaveLoadHandler::tank_lines(int tank_id) const {
    static const std::vector<std::string> none;
    return tank_id >= 0 && tank_id < NUM_TANKS ? tank_files_[size_t(tank_id)] : none;
}

bool SaveLoadHandler::tank_exists(int tank_id) const { return !tank_lines(tank_id).empty(); }

bool SaveLoadHandler::other_tank_exists() const {
    TankOnShow* tank = shown_tank();
    int on_show = tank ? tank->tank_id() : -1;
    for (int id = 0; id < NUM_TANKS; ++id)
        if (id != on_show && tank_exists(id)) return true;
    return false;
}

int SaveLoadHandler::get_next_extant_tank() {
    TankOnShow* tank = shown_tank();
    int on_show = tank ? tank->tank_id() : 0;
    for (int step = 1; step < NUM_TANKS; ++step) {
        int id = (on_show + step) % NUM_TANKS;
        if (tank_exists(id)) return id;
    }
    return on_show;
}

bool SaveLoadHandler::is_tank_full(int tank_id) const {
    if (!tank_exists(tank_id)) return false;
    int fish = 0;
    double capacity = 0;
    for (const std::string& line : tank_lines(tank_id)) {
        Record r = SaveRecord::parse(line);
        if (r.is_discarded()) continue;
        if (record_folder(r) == "Fish") ++fish;
        else if (record_stem(r) == "Tank") capacity = SaveRecord::number_at(r, "max_num_fishes").value_or(0);
    }
    return fish >= capacity;
}

bool SaveLoadHandler::is_tank_dec_full(int tank_id) const {
    int decorations = 0;
    for (const std::string& line : tank_lines(tank_id))
        if (record_folder(SaveRecord::parse(line)) == "Decorations") ++decorations;
    TankOnShow* tank = shown_tank();
    return decorations >= (tank ? tank->decoration_capacity() : 3);
}

void SaveLoadHandler::swap_fish(gf::Node2D* fish, int tank_id) {
    TankOnShow* tank = shown_tank();
    auto* p = dynamic_cast<Persistent*>(fish);
    if (!p || fish->is_being_removed() || (tank && tank->is_sold(*fish))) {
        gf::log_line("Error: Attempting to swap nonexistent fish!");
        return;
    }
    bool usable = tank_id >= 0 && tank_id < NUM_TANKS && (!tank || tank_id != tank->tank_id());
    assert(usable && !is_tank_full(tank_id) && "fish moved into a full or missing tank");
    if (!usable || is_tank_full(tank_id)) {
        gf::log_line("Error: tank " + std::to_string(tank_id) + " cannot take a fish");
        return;
    }
    tank_files_[size_t(tank_id)].push_back(SaveRecord::text(p->save()));
    tank_file_on_disk_[size_t(tank_id)] = false;
    release_inspected_fish();
    fish->queue_free();
    update_incomes();
}

void SaveLoadHandler::swap_decoration(gf::Node2D* decoration, int tank_id) {
    auto* p = dynamic_cast<Persistent*>(decoration);
    if (!p || decoration->is_being_removed() || tank_id < 0 || tank_id >= NUM_TANKS) {
        gf::log_line("Error: Attempting to swap nonexistent decoration!");
        return;
    }
    tank_files_[size_t(tank_id)].push_back(SaveRecord::text(p->save()));
    tank_file_on_disk_[size_t(tank_id)] = false;
    decoration->queue_free();
}

// ---- loading ---------------------------------------------------------------------------

void SaveLoadHandler::load_game() {
    PlayerStats* ps = PlayerStats::instance();
    MoneyLedger* ledger = MoneyLedger::instance();
    if (ps) ps->start_noting_growth();
    if (ledger) ledger->offline_report = {};
    load_globals();
    load_tank(0);
    WelcomeBack back = ledger ? ledger->offline_report : WelcomeBack{};
    back.fish_grown = ps ? ps->raise_grown_while_away() : 0;
    if (back.worth_telling()) welcomed_back.emit(back);
}

void SaveLoadHandler::apply_fields(gf::Object& target, const nlohmann::ordered_json& record,
                                   std::initializer_list<const char*> skip) {
    const SavedFields* fields = SaveRecord::fields_of(target);
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (skipped(it.key(), skip)) continue;
        if (!fields || !fields->is_set_by_loader(it.key())) {
            gf::log_line("ERROR: " + target.class_name() + "." + it.key() + " is not a saved field, skipped");
            continue;
        }
        if (auto why = fields->impossible_value(it.key(), it.value())) {
            gf::log_line("ERROR: " + target.class_name() + "." + it.key() + " " + SaveRecord::text(it.value()) + " is " + *why +
                         ", skipped");
            continue;
        }
        // Refuses a value of the wrong type with a log line of its own.
        target.set(it.key(), gf::json(it.value()));
    }
}

void SaveLoadHandler::apply_player_stats(const nlohmann::ordered_json& record) {
    PlayerStats* ps = PlayerStats::instance();
    if (!ps) return;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (skipped(it.key(), kGlobalsKeysNotSet) || it.key() == "food_level") continue;
        std::string species = it.key() == "Morray Eel" ? "Moray Eel" : it.key();
        if (!SaveRecord::is_safe_resource_name(species) || !it->is_array()) {
            gf::log_line("ERROR: registry entry " + SaveRecord::text(Record(it.key())) + " unreadable, skipped");
            continue;
        }
        for (const auto& v : *it) {
            if (!v.is_number() || !std::isfinite(v.get<double>())) {
                gf::log_line("ERROR: registry value " + SaveRecord::text(v) + " of " + species + " unreadable, skipped");
                continue;
            }
            // Converted only when near the range, so a huge number is simply not a tint.
            const double d = v.get<double>();
            const long long n = d >= -1 && d < 1e9 ? static_cast<long long>(d) : -2;
            if (n == -1) {
                if (!ps->is_fish_seen(species)) ps->new_fish_seen(species);
            } else if (n >= 0 && n < enum_size<FishColor>) {
                ps->unlock_fish_and_check_novelty(species, static_cast<FishColor>(n));
            } else {
                gf::log_line("ERROR: registry tint " + SaveRecord::text(v) + " of " + species + " unknown, skipped");
            }
        }
    }
}

void SaveLoadHandler::load_globals(bool backup_load) {
    const std::string rel = in_save_dir(GLOBALS_FILE), bak = in_backup_dir(GLOBALS_FILE);
    bool has_file = ud::exists(rel), has_backup = ud::exists(bak);
    if (!has_file && !has_backup) {
        new_game_detected.emit();
        return;
    }
    if (!has_file && !backup_load) {
        load_globals(true);
        return;
    }
    auto text = ud::read_file(backup_load ? bak : rel);
    if (!text) {
        gf::log_line("ERROR: globals file unreadable");
        if (!backup_load) load_globals(true);
        return;
    }
    gf::SceneTree* t = tree();
    if (!t) return;
    std::vector<std::string> lines = file_str_to_list_str(*text);
    // A last record without its line feed is still read.
    size_t consumed = 0;
    for (const auto& l : lines) consumed += l.size() + 1;
    if (consumed < text->size()) lines.push_back(text->substr(consumed));
    // A damaged file is read from its backup as a whole, so that nothing (the offline income
    // above all) is applied twice; without a backup, the records before the damage are restored.
    auto bad = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return SaveRecord::parse(l).is_discarded(); });
    if (bad != lines.end()) {
        gf::log_line("ERROR: null line in globals file");
        if (!backup_load && has_backup) {
            load_globals(true);
            return;
        }
        lines.erase(bad, lines.end());
    }
    for (const std::string& line : lines) {
        Record r = SaveRecord::parse(line);
        const std::string* path = SaveRecord::string_at(r, "path");
        gf::Node* node = path ? t->resolve(*path) : nullptr;
        if (!node) {
            gf::log_line("ERROR: node not found: " + (path ? *path : std::string("(no path)")));
            continue;
        }
        if (auto* g = dynamic_cast<Globals*>(node)) {
            if (auto m = SaveRecord::number_at(r, "money"); m && !g->saved_fields().impossible_value("money", r["money"])) g->set("money", *m);
            else gf::log_line("ERROR: Globals.money unreadable, skipped");
            auto since = SaveRecord::number_at(r, "current_time");
            auto rate = SaveRecord::number_at(r, "passive_income");
            if (since && rate) g->add_offline_passive_money(static_cast<int64_t>(*since), *rate);
            else gf::log_line("ERROR: Globals.current_time or passive_income unreadable, no offline income");
        } else if (dynamic_cast<PlayerStats*>(node)) {
            apply_player_stats(r);
            continue;
        }
        apply_fields(*node, r, kGlobalsKeysNotSet);
    }
}

void SaveLoadHandler::load_tank(int tank_id, bool from_memory, bool backup_load) {
    if (tank_id < 0 || tank_id >= NUM_TANKS) {
        gf::log_line("Error: no tank " + std::to_string(tank_id));
        return;
    }
    Globals* g = Globals::instance();
    release_inspected_fish();
    if (g) {
        g->clear_fish();
        g->clear_decorations();
    }
    // Each line is parsed once, for the check and for the restore.
    std::vector<Record> records;
    auto parse_all = [&](const std::vector<std::string>& lines) {
        records.clear();
        records.reserve(lines.size());
        for (const std::string& line : lines) records.push_back(SaveRecord::parse(line));
    };
    if (!from_memory) {
        const std::string name = tank_file_name(tank_id);
        const std::string rel = in_save_dir(name), bak = in_backup_dir(name);
        bool has_file = ud::exists(rel), has_backup = ud::exists(bak);
        if (!has_file && !has_backup) {
            if (g) g->reset_tank(false);
            return;
        }
        if (!has_file && !backup_load) {
            load_tank(tank_id, false, true);
            return;
        }
        auto text = ud::read_file(backup_load ? bak : rel);
        if (text) parse_all(file_str_to_list_str(*text));
        if (!text || std::any_of(records.begin(), records.end(), [](const Record& r) { return r.is_discarded(); })) {
            gf::log_line("Error: tank file " + std::to_string(tank_id) + " corrupted. Reading from backup");
            if (!backup_load) load_tank(tank_id, false, true);
            return;
        }
    } else {
        parse_all(tank_files_[size_t(tank_id)]);
    }
    for (const Record& r : records) {
        if (r.is_discarded()) {
            gf::log_line("Error: a record of tank " + std::to_string(tank_id) + " is unreadable, skipped");
            continue;
        }
        restore_tank_record(r);
    }
    update_incomes();
    tank_changed.emit();
}

void SaveLoadHandler::restore_tank_record(const nlohmann::ordered_json& record) {
    const std::string folder = record_folder(record);
    if (folder == "Fish") return restore_fish(record);
    if (folder == "Decorations") return restore_decoration(record);
    const std::string* path = SaveRecord::string_at(record, "path");
    gf::Node* node = path && tree() ? tree()->resolve(*path) : nullptr;
    if (!node) {
        gf::log_line("ERROR: node not found: " + (path ? *path : std::string("(no path)")));
        return;
    }
    apply_fields(*node, record, kTankKeysNotSet);
}

void SaveLoadHandler::restore_fish(const nlohmann::ordered_json& record) {
    std::string species = record_stem(record);
    if (species == "Morray Eel") species = "Moray Eel";
    const std::string prefab = "Fish/" + species;
    if (!SaveRecord::is_safe_resource_name(species) || !gf::has_prefab(prefab)) {
        gf::log_line("ERROR: unknown fish " + SaveRecord::text(Record(species)) + ", skipped");
        return;
    }
    TankOnShow* tank = shown_tank();
    std::unique_ptr<gf::Node> fish = tank ? tank->make_fish(record, species) : nullptr;
    if (!fish) return;
    gf::Node* parent = parent_for(tree(), record, &tank->fish_container());
    if (!tank->holds(*parent)) parent = &tank->fish_container();
    gf::Node* raw = parent->add_child(std::move(fish));
    apply_fields(*raw, record, kTankKeysNotSet);
}

void SaveLoadHandler::restore_decoration(const nlohmann::ordered_json& record) {
    const std::string stem = record_stem(record);
    const std::string prefab = "Decorations/" + stem;
    TankOnShow* tank = shown_tank();
    if (!SaveRecord::is_safe_resource_name(stem) || !gf::has_prefab(prefab) || !tank) {
        gf::log_line("ERROR: unknown decoration " + SaveRecord::text(Record(stem)) + ", skipped");
        return;
    }
    auto node = gf::instantiate(prefab);
    if (!node) return;
    gf::Node* parent = parent_for(tree(), record, &tank->decoration_container());
    if (!tank->holds(*parent)) parent = &tank->decoration_container();
    gf::Node* raw = parent->add_child(std::move(node));
    const SavedFields* fields = SaveRecord::fields_of(*raw);
    if (auto* n2 = dynamic_cast<gf::Node2D*>(raw); n2 && fields) {
        auto x = SaveRecord::number_at(record, "pos_x"), y = SaveRecord::number_at(record, "pos_y");
        if (x && y && !fields->impossible_value("pos_x", record["pos_x"]) && !fields->impossible_value("pos_y", record["pos_y"]))
            n2->set_position({std::trunc(*x), std::trunc(*y)});
    }
    auto flipped = record.find("flipped");
    if (flipped != record.end() && flipped->is_boolean() && flipped->get<bool>()) raw->call("flip", {});
    apply_fields(*raw, record, kDecorationKeysNotSet);
}

void SaveLoadHandler::update_incomes() {
    if (Globals* g = Globals::instance()) {
        g->update_background_passive_income();
        g->update_foreground_passive_income();
    }
}

}  // namespace game
