/*
 * Writes the game to disk and restores it, as one globals file and one file per tank, each holding
 * one JSON record per line. Entering the tree reads the current and the backup generation, chooses
 * what to use and fills loaded_files_ and tank_files_; load_game later turns those texts into
 * nodes and field values. Tanks that are not on show exist just as lines in tank_files_, where
 * fish and decorations are moved by appending a record. Saving refreshes the lines of the tank on
 * show from the scene and writes all the files together.
 */
#include "state/SaveLoadHandler.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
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
#include "engine/platform/SaveGeneration.h"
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
    // A record without a parent path, or with one that does not resolve, costs a log line and not
    // the object. With a fallback given, the result is never null.
    const std::string* p = SaveRecord::string_at(r, "parent");
    gf::Node* n = p && tree ? tree->resolve(*p) : nullptr;
    if (!n && fallback) gf::log_line("ERROR: node not found: " + (p ? *p : std::string("(no parent)")));
    return n ? n : fallback;
}
}  // namespace

SaveLoadHandler::SaveLoadHandler() {
    set_name("SaveLoadHandler");
    // Code that needs the tanks can reach this object through Seam<TankStore>, without knowing
    // this class.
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
    // Read on entry so that tank_exists and the other questions have answers before load_game
    // runs. What was found wrong is only noted in notice_, and load_game announces it.
    load_all_tanks_into_memory();
}

std::string SaveLoadHandler::tank_file_name(int tank_id) { return "tank_" + std::to_string(tank_id) + "_objects.save"; }

// ---- records ---------------------------------------------------------------------------

std::vector<std::string> SaveLoadHandler::file_str_to_list_str(const std::string& file_str) {
    // Text after the last line feed is dropped: "a\nb" gives just "a". Callers that want that
    // piece, or treat it as damage, must look for it themselves. An empty line in the middle is
    // kept as an empty string.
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

// Turns the nodes of a group into record lines, in the order the tree lists them. A node that
// cannot be saved is logged and left out, and the others are still written. This calls save() on
// live objects, which may do more than read: PlayerStats marks species as seen and emits signals
// there.
std::vector<std::string> SaveLoadHandler::tagged_lines(const std::string& tag) const {
    gf::SceneTree* t = tree();
    std::vector<std::string> lines;
    if (!t) return lines;
    TankOnShow* tank = shown_tank();
    for (gf::Node* n : t->nodes_in_group(tag)) {
        auto* p = dynamic_cast<Persistent*>(n);
        // A node that is not Persistent still has its scene path looked up, so the log can tell a
        // node without a prefab from one without a save().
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
    return lines;
}

void SaveLoadHandler::keep_tank_on_show() {
    TankOnShow* tank = shown_tank();
    // Without a tank on show the id is -1 and no lines are replaced, so the copies in memory stay
    // as they were.
    const int on_show = tank ? tank->tank_id() : -1;
    if (on_show >= 0 && on_show < NUM_TANKS) tank_files_[size_t(on_show)] = tagged_lines("Persistent_Tank_Objects");
}

void SaveLoadHandler::save_game() {
    // Without a tree tagged_lines gives nothing, and going on would write an empty globals file.
    if (!tree()) return;
    auto text_of = [](const std::vector<std::string>& lines) {
        std::string text;
        // Each record ends with a line feed, the last one too; lines_problem takes a file without
        // it as cut short.
        for (const std::string& l : lines) text += l + "\n";
        return text;
    };
    // The copy of the tank on show holds what was meant to be written, also when the disk refuses it.
    keep_tank_on_show();
    std::vector<ud::GenerationFile> files;
    files.push_back({GLOBALS_FILE, text_of(tagged_lines("Persistent_Globals"))});
    // A file is written for each tank id. A tank without records becomes an empty text, which
    // content_problem accepts as a tank not owned.
    for (int id = 0; id < NUM_TANKS; ++id) files.push_back({tank_file_name(id), text_of(tank_files_[size_t(id)])});
    // If the folders cannot be made, nothing is written. The last argument tells whether the
    // generation now in SAVE_DIR was found whole; after a damaged read it is false until a save
    // succeeds.
    const bool ok = make_folders() &&
                    ud::write_generation(SAVE_DIR, BACKUP_DIR, files, gf::wall_clock().unix_time(), current_whole_);
    if (!ok) {
        // On failure loaded_files_ and current_whole_ keep describing the last good state, while
        // tank_files_ already holds the new lines, so a later save can try again with them.
        write_failed.emit(SAVE_DIR);
        return;
    }
    // Whole now: the next save keeps it as the backup.
    current_whole_ = true;
    loaded_files_.clear();
    // From here on, load_globals works from the text just written and not from what was read at
    // start. The contents can be moved because write_generation is done with them.
    for (ud::GenerationFile& f : files) loaded_files_[f.name] = std::move(f.contents);
}

// ---- reading the save ------------------------------------------------------------------

namespace {
std::vector<std::string> save_file_names() {
    std::vector<std::string> names{SaveLoadHandler::GLOBALS_FILE};
    for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) names.push_back(SaveLoadHandler::tank_file_name(id));
    return names;
}

// The record lines of a file's text, or why it is not whole: NUL bytes, a line that is not a
// record, a last line without its line feed.
std::optional<std::string> lines_problem(const std::string& text, std::vector<Record>& records) {
    if (text.find('\0') != std::string::npos) return "holds NUL bytes";
    // This must be tested on the whole text, since splitting it into lines silently drops an
    // unfinished last one. An empty text passes and yields no records.
    if (!text.empty() && text.back() != '\n') return "is cut inside a line";
    records.clear();
    for (const std::string& line : SaveLoadHandler::file_str_to_list_str(text)) {
        records.push_back(SaveRecord::parse(line));
        if (records.back().is_discarded()) return "has a line that is not a record";
    }
    return std::nullopt;
}

// The Unix time a file was last written, for a save without a manifest.
int64_t modified_at(const std::string& rel) {
    auto p = ud::path(rel);
    std::error_code ec;
    // Every failure gives 0, and the error_code form of last_write_time reports a missing file
    // without throwing.
    if (!p) return 0;
    auto t = std::filesystem::last_write_time(*p, ec);
    if (ec) return 0;
    auto since = std::chrono::file_clock::to_sys(t).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

// The kinds of shop items every save writes, with how many: the tanks' and the food's upgrades.
constexpr const char* kTankUpgrade = "res://UI/Upgrade_Elem.prefab";
constexpr const char* kFoodUpgrade = "res://UI/FoodUpgradeElem.prefab";
}  // namespace

// Tells whether the values of a record are possible, choosing the field table by the record's
// path. The registry's record is special because its keys beyond the table are species names.
// Other records use the table of Globals or whatever fields_of_record_ supplies.
bool SaveLoadHandler::record_readable(const nlohmann::ordered_json& record) const {
    const std::string* path = SaveRecord::string_at(record, "path");
    if (path && *path == "/root/PlayerStats") {
        const SavedFields& own = PlayerStats::fields();
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (own.has(it.key())) {
                if (own.impossible_value(it.key(), it.value())) return false;
                continue;
            }
            // A species: its tints, -1 for seen.
            if (!it->is_array()) return false;
            for (const auto& v : *it)
                if (!v.is_number() || !(v.get<double>() >= -1 && v.get<double>() < enum_size<FishColor>)) return false;
        }
        return true;
    }
    const SavedFields* fields = path && *path == "/root/Globals" ? &Globals::fields()
                                : fields_of_record_                ? fields_of_record_(record)
                                                                   : nullptr;
    // A record whose kind has no table cannot be judged, so it does not condemn the file. In the
    // same way, keys unknown to a table pass below and are left to apply_fields, which logs and
    // skips them.
    if (!fields) return true;
    for (auto it = record.begin(); it != record.end(); ++it)
        if (fields->has(it.key()) && fields->impossible_value(it.key(), it.value())) return false;
    return true;
}

// Gives the first problem found, as text for the log, or nothing when the generation can be used.
// The globals file must exist and hold its fixed records, while a tank file may be missing or
// empty. `witness` is the other generation, asked about just such tanks; it may be null.
std::optional<std::string> SaveLoadHandler::content_problem(const ud::Generation& generation,
                                                            const ud::Generation* witness) const {
    std::vector<Record> records;
    auto globals = generation.files.find(GLOBALS_FILE);
    if (globals == generation.files.end() || globals->second.empty()) return std::string(GLOBALS_FILE) + " is missing or empty";
    if (auto why = lines_problem(globals->second, records)) return std::string(GLOBALS_FILE) + " " + *why;
    bool has_globals = false, has_stats = false;
    int tank_upgrades = 0, food_upgrades = 0;
    for (const Record& r : records) {
        const std::string* path = SaveRecord::string_at(r, "path");
        const std::string* file = SaveRecord::string_at(r, "filename");
        has_globals |= path && *path == "/root/Globals";
        has_stats |= path && *path == "/root/PlayerStats";
        // The comparison adds 0 or 1, so these count the records made from each upgrade prefab.
        tank_upgrades += file && *file == kTankUpgrade;
        food_upgrades += file && *file == kFoodUpgrade;
        if (!record_readable(r)) return std::string(GLOBALS_FILE) + " has a field that cannot be read";
    }
    // A file cut exactly between two lines still parses line by line, and these counts reveal it:
    // with one tank upgrade record gone, the sum falls short of NUM_TANKS and the file is refused.
    if (!has_globals || !has_stats || tank_upgrades != NUM_TANKS || food_upgrades != 1)
        return std::string(GLOBALS_FILE) + " lacks records it always has";
    for (int id = 0; id < NUM_TANKS; ++id) {
        const std::string name = tank_file_name(id);
        auto f = generation.files.find(name);
        const bool empty = f == generation.files.end() || f->second.empty();
        if (empty) {
            // Without a manifest, a tank that has records in the other generation was bought.
            if (generation.state == ud::Generation::State::UNMANAGED && witness) {
                // If the current save has no text for a tank while the backup holds its records,
                // the current save is refused and the backup is tried. Without this, the next save
                // would write that tank as empty.
                auto w = witness->files.find(name);
                if (w != witness->files.end() && !w->second.empty()) return name + " is missing or empty";
            }
            continue;
        }
        if (auto why = lines_problem(f->second, records)) return name + " " + *why;
        for (const Record& r : records)
            if (!record_readable(r)) return name + " has a field that cannot be read";
    }
    return std::nullopt;
}

// Chooses file by file, so the result may join the globals of one generation with tanks of the
// other. It is the last resort, used when neither generation passed as a whole.
std::map<std::string, std::string> SaveLoadHandler::salvage(const ud::Generation& current,
                                                            const ud::Generation& backup) const {
    std::map<std::string, std::string> out;
    auto parses = [](const std::string& text, bool with_last_piece) {
        std::vector<std::string> lines = file_str_to_list_str(text);
        size_t consumed = 0;
        for (const auto& l : lines) consumed += l.size() + 1;
        // The unfinished last piece is judged just for the globals file, because load_globals
        // reads such a piece as a record. For tanks it is dropped when the text is split, so it
        // does not count against the file.
        if (with_last_piece && consumed < text.size()) lines.push_back(text.substr(consumed));
        return SaveRecord::all_parse(lines);
    };
    for (const std::string& name : save_file_names()) {
        auto a = current.files.find(name), b = backup.files.find(name);
        const bool has_a = a != current.files.end(), has_b = b != backup.files.end();
        // A missing file, or one with a damaged line, is taken from the backup when that one reads.
        const bool globals = name == GLOBALS_FILE;
        // The current text is kept when it parses, when there is no backup of it, or when the
        // backup does not parse either. So a damaged tank with a good backup comes from the
        // backup, and with both damaged the current one stays and loses just its bad records on
        // loading.
        if (has_a && (parses(a->second, globals) || !has_b || !parses(b->second, globals))) out[name] = a->second;
        else if (has_b) out[name] = b->second;
    }
    return out;
}

// ---- the copies in memory --------------------------------------------------------------

void SaveLoadHandler::load_all_tanks_into_memory() {
    using State = ud::Generation::State;
    const std::vector<std::string> names = save_file_names();
    const ud::Generation current = ud::read_generation(SAVE_DIR, names);
    const ud::Generation backup = ud::read_generation(BACKUP_DIR, names);
    notice_ = Notice::NONE;
    // Decides whether a generation can be read as a whole. An absent one is refused without a log
    // line, as that is no damage. The manifest is consulted before the contents, so a mismatch
    // ends the test early.
    auto usable = [&](const ud::Generation& g, const ud::Generation* witness, const char* which) {
        if (g.state == State::NONE) return false;
        if (g.state == State::DAMAGED) {
            gf::log_line(std::string("ERROR: the ") + which + " save does not match its manifest");
            return false;
        }
        if (auto why = content_problem(g, witness)) {
            gf::log_line(std::string("ERROR: the ") + which + " save is damaged: " + *why);
            return false;
        }
        return true;
    };
    // No save at all is a new game and not damage: loaded_files_ stays empty, which makes
    // load_globals emit new_game_detected, and no notice is left.
    if (current.state == State::NONE && backup.state == State::NONE) {
        loaded_files_.clear();
        current_whole_ = true;
    } else if (usable(current, &backup, "current")) {
        loaded_files_ = current.files;
        current_whole_ = true;
    } else {
        // A damaged generation never becomes the backup.
        current_whole_ = false;
        // The backup is tested without a witness, since the current generation has just been
        // refused and should not decide about it.
        if (usable(backup, nullptr, "backup")) {
            gf::log_line("Reading the whole backup instead");
            loaded_files_ = backup.files;
            notice_ = Notice::REPLACED;
            // A backup with a matching manifest carries its own time of saving. Otherwise the time
            // its globals file was last modified stands in, or 0 if that cannot be read.
            replaced_by_ = backup.state == State::WHOLE ? backup.saved_at : modified_at(in_backup_dir(GLOBALS_FILE));
        } else {
            gf::log_line("No whole save: reading what can be read");
            loaded_files_ = salvage(current, backup);
            notice_ = Notice::READ_IN_PART;
        }
    }
    for (int id = 0; id < NUM_TANKS; ++id) {
        auto f = loaded_files_.find(tank_file_name(id));
        // Each slot is assigned, so a tank without a file ends up empty and keeps no lines from an
        // earlier read.
        tank_files_[size_t(id)] = f != loaded_files_.end() ? file_str_to_list_str(f->second) : std::vector<std::string>{};
    }
}

const std::vector<std::string>& SaveLoadHandler::tank_lines(int tank_id) const {
    // The function returns a reference, so the empty list has to outlive the call. An id out of
    // range gets this list, which makes tank_exists(-1) false.
    static const std::vector<std::string> none;
    return tank_id >= 0 && tank_id < NUM_TANKS ? tank_files_[size_t(tank_id)] : none;
}

bool SaveLoadHandler::tank_exists(int tank_id) const { return !tank_lines(tank_id).empty(); }

bool SaveLoadHandler::other_tank_exists() const {
    TankOnShow* tank = shown_tank();
    // With no tank on show the id is -1, which matches no tank, so any tank with records counts.
    int on_show = tank ? tank->tank_id() : -1;
    for (int id = 0; id < NUM_TANKS; ++id)
        if (id != on_show && tank_exists(id)) return true;
    return false;
}

int SaveLoadHandler::get_next_extant_tank() {
    TankOnShow* tank = shown_tank();
    int on_show = tank ? tank->tank_id() : 0;
    for (int step = 1; step < NUM_TANKS; ++step) {
        // The ids wrap around: with four tanks and number 1 on show, the order tried is 2, 3, 0.
        // If none of them has records, the tank on show is returned.
        int id = (on_show + step) % NUM_TANKS;
        if (tank_exists(id)) return id;
    }
    return on_show;
}

// Counts from the lines in memory, so for the tank on show the answer is as of its last save or
// load. With a max_num_fishes of 20, the twentieth fish makes the tank full. A list of records
// without that number leaves the capacity at 0 and counts as full, but a tank with no records at
// all does not.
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
    // The limit is that of the tank on show, or 3 without one; with 3, the third decoration makes
    // the tank full.
    return decorations >= (tank ? tank->decoration_capacity() : 3);
}

void SaveLoadHandler::swap_fish(gf::Node2D* fish, int tank_id) {
    TankOnShow* tank = shown_tank();
    auto* p = dynamic_cast<Persistent*>(fish);
    // A null fish fails the cast, so !p must come first: it stops the test before the pointer is
    // used. A fish being sold is refused because it would otherwise be both paid for and kept.
    if (!p || fish->is_being_removed() || (tank && tank->is_sold(*fish))) {
        gf::log_line("Error: Attempting to swap nonexistent fish!");
        return;
    }
    // The tank on show is no valid target: save_game rebuilds its lines from the scene, so a
    // record appended to them would be overwritten.
    bool usable = tank_id >= 0 && tank_id < NUM_TANKS && (!tank || tank_id != tank->tank_id());
    assert(usable && !is_tank_full(tank_id) && "fish moved into a full or missing tank");
    // Where assertions are compiled out, a bad target ends here, before the fish or any list has
    // been touched.
    if (!usable || is_tank_full(tank_id)) {
        gf::log_line("Error: tank " + std::to_string(tank_id) + " cannot take a fish");
        return;
    }
    // The record is taken while the fish is still intact, before it is queued for removal.
    tank_files_[size_t(tank_id)].push_back(SaveRecord::text(p->save()));
    release_inspected_fish();
    // The node leaves the tree later, but tagged_lines passes over nodes being removed, so the
    // save below does not write this fish into its old tank as well.
    fish->queue_free();
    update_incomes();
    // Saved at once, so the fish is in exactly one tank on the disk.
    save_game();
}

void SaveLoadHandler::swap_decoration(gf::Node2D* decoration, int tank_id) {
    auto* p = dynamic_cast<Persistent*>(decoration);
    // As with the fish, !p comes first because it also catches a null pointer. The id is checked
    // here because it indexes tank_files_ directly below.
    if (!p || decoration->is_being_removed() || tank_id < 0 || tank_id >= NUM_TANKS) {
        gf::log_line("Error: Attempting to swap nonexistent decoration!");
        return;
    }
    // The same order as in swap_fish: record first, then removal, then a save that passes over the
    // node being removed.
    tank_files_[size_t(tank_id)].push_back(SaveRecord::text(p->save()));
    decoration->queue_free();
    save_game();
}

// ---- loading ---------------------------------------------------------------------------

void SaveLoadHandler::load_game() {
    PlayerStats* ps = PlayerStats::instance();
    MoneyLedger* ledger = MoneyLedger::instance();
    // Noting must be on before the tank is restored, or fish that grew up meanwhile would be
    // ignored. The report is emptied before load_globals, so what is read from it further down
    // belongs to this load.
    if (ps) ps->start_noting_growth();
    if (ledger) ledger->offline_report = {};
    load_globals();
    load_tank(0);
    // Told once, now that the popups listen.
    const Notice notice = std::exchange(notice_, Notice::NONE);
    if (notice == Notice::REPLACED) damaged_save_replaced.emit(replaced_by_);
    else if (notice == Notice::READ_IN_PART) damaged_save_read_in_part.emit();
    WelcomeBack back = ledger ? ledger->offline_report : WelcomeBack{};
    // This comes after load_tank, when the grown fish have been noted. Their unlock signals
    // therefore go out before welcomed_back, which is sent just when there is something to tell.
    back.fish_grown = ps ? ps->raise_grown_while_away() : 0;
    if (back.worth_telling()) welcomed_back.emit(back);
}

// Sets the fields of one object in the order of the record's keys. A key has to pass three gates:
// not in `skip`, open to the loader in the object's table, and holding a possible value. A key
// that fails costs just itself, so one bad value does not lose the rest of the record. An object
// without a table gets nothing set.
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
        // This spelling is read as the same species here and in restore_fish, so the registry and
        // the fish in the tank agree on one name.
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
            // The value -2 fits neither branch below: 5e12 becomes -2 and ends at the log line. A
            // fraction within the range loses its decimals, so 2.7 is read as 2.
            const long long n = d >= -1 && d < 1e9 ? static_cast<long long>(d) : -2;
            if (n == -1) {
                // The check is needed because new_fish_seen asserts on a species already seen,
                // which happens when the registry is loaded over existing entries or the list
                // repeats -1.
                if (!ps->is_fish_seen(species)) ps->new_fish_seen(species);
            } else if (n >= 0 && n < enum_size<FishColor>) {
                // Tints are restored through the same method as in play, so the unlock signals go
                // out during loading too, and a repeated tint is not stored twice.
                ps->unlock_fish_and_check_novelty(species, static_cast<FishColor>(n));
            } else {
                gf::log_line("ERROR: registry tint " + SaveRecord::text(v) + " of " + species + " unknown, skipped");
            }
        }
    }
}

void SaveLoadHandler::load_globals() {
    auto text = loaded_files_.find(GLOBALS_FILE);
    // A missing globals file means a new game: listeners are told and no global state is changed.
    if (text == loaded_files_.end()) {
        new_game_detected.emit();
        return;
    }
    gf::SceneTree* t = tree();
    if (!t) return;
    const std::string& whole = text->second;
    std::vector<std::string> lines = file_str_to_list_str(whole);
    // A last record without its line feed is still read.
    size_t consumed = 0;
    // Each line counts its line feed as well: for "a\nb" the sum is 2 of 3 characters, and the
    // text from index 2, "b", is added as the last line.
    for (const auto& l : lines) consumed += l.size() + 1;
    if (consumed < whole.size()) lines.push_back(whole.substr(consumed));
    // Of a damaged file without a better one, the records before the damage are restored.
    auto bad = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return SaveRecord::parse(l).is_discarded(); });
    if (bad != lines.end()) {
        gf::log_line("ERROR: null line in globals file");
        // Everything from the first bad line on is dropped, even lines that would parse: with the
        // third of five damaged, two remain. A tank file is treated differently, as load_tank
        // skips just the bad lines.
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
            // `m` is tested first because r["money"] would insert a null under a missing key.
            // Money is in the list of keys apply_fields skips, so this is the one place that sets
            // it.
            if (auto m = SaveRecord::number_at(r, "money"); m && !g->saved_fields().impossible_value("money", r["money"])) g->set("money", *m);
            else gf::log_line("ERROR: Globals.money unreadable, skipped");
            // Range-checked before the time becomes an integer.
            const SavedFields& f = g->saved_fields();
            auto since = SaveRecord::number_at(r, "current_time");
            auto rate = SaveRecord::number_at(r, "passive_income");
            // Offline income needs both the time of the save and the rate, so if either is
            // unusable none is paid. The fields of Globals below are restored all the same.
            if (since && rate && !f.impossible_value("current_time", r["current_time"]) &&
                !f.impossible_value("passive_income", r["passive_income"]))
                g->add_offline_passive_money(static_cast<int64_t>(*since), *rate);
            else gf::log_line("ERROR: Globals.current_time or passive_income unreadable, no offline income");
        } else if (dynamic_cast<PlayerStats*>(node)) {
            // The registry's keys are species names and not fields, so its record must not reach
            // apply_fields, which would refuse each of them.
            apply_player_stats(r);
            continue;
        }
        apply_fields(*node, r, kGlobalsKeysNotSet);
    }
}

// Replaces the tank in the scene with the records of `tank_id`. The old fish and decorations are
// cleared before anything is restored, so the two never mix. With `from_memory` the lines in
// tank_files_ are used even if loaded_files_ has no such file, which suits a tank that came into
// being during play.
void SaveLoadHandler::load_tank(int tank_id, bool from_memory) {
    if (tank_id < 0 || tank_id >= NUM_TANKS) {
        gf::log_line("Error: no tank " + std::to_string(tank_id));
        return;
    }
    Globals* g = Globals::instance();
    // The inspector lets go before clear_fish, so it is not left with a fish that is being
    // cleared.
    release_inspected_fish();
    if (g) {
        g->clear_fish();
        g->clear_decorations();
    }
    // A tank the save read at start has no file for starts new.
    if (!from_memory && !loaded_files_.count(tank_file_name(tank_id))) {
        if (g) g->reset_tank(false);
        return;
    }
    // Each line is parsed once, for the check and for the restore.
    std::vector<Record> records;
    // The restore loop runs over these parsed copies, so a change to tank_files_ while nodes are
    // being added cannot disturb it.
    records.reserve(tank_files_[size_t(tank_id)].size());
    for (const std::string& line : tank_files_[size_t(tank_id)]) records.push_back(SaveRecord::parse(line));
    for (const Record& r : records) {
        if (r.is_discarded()) {
            gf::log_line("Error: a record of tank " + std::to_string(tank_id) + " is unreadable, skipped");
            continue;
        }
        restore_tank_record(r);
    }
    // The incomes are brought up to date after all the records are in place and before the signal,
    // so listeners find a complete tank and current figures.
    update_incomes();
    tank_changed.emit();
}

// Fish and decorations are made anew from their prefab. Any other record describes a node that
// already stands in the scene, such as the tank itself, so it is found by its path and just has
// its fields set.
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
    // The name comes from the file and becomes part of a prefab path, so it is checked before
    // has_prefab is asked about it.
    if (!SaveRecord::is_safe_resource_name(species) || !gf::has_prefab(prefab)) {
        gf::log_line("ERROR: unknown fish " + SaveRecord::text(Record(species)) + ", skipped");
        return;
    }
    TankOnShow* tank = shown_tank();
    std::unique_ptr<gf::Node> fish = tank ? tank->make_fish(record, species) : nullptr;
    // Without a tank on show `fish` is null as well, so this return also guards the uses of `tank`
    // below.
    if (!fish) return;
    gf::Node* parent = parent_for(tree(), record, &tank->fish_container());
    // The recorded parent may resolve to a node outside the tank, for instance "/root". The fish
    // then goes into the tank's own container.
    if (!tank->holds(*parent)) parent = &tank->fish_container();
    // add_child takes over the ownership, so the plain pointer it returns is used from here on.
    // The fields are set once the fish has its parent.
    gf::Node* raw = parent->add_child(std::move(fish));
    apply_fields(*raw, record, kTankKeysNotSet);
}

void SaveLoadHandler::restore_decoration(const nlohmann::ordered_json& record) {
    const std::string stem = record_stem(record);
    const std::string prefab = "Decorations/" + stem;
    TankOnShow* tank = shown_tank();
    // A missing tank is tested here along with the name, because both containers used below belong
    // to it.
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
        // The position is applied whole or not at all. Testing x and y first also ensures both
        // keys exist before the const record is indexed with them. Decimals are cut toward zero:
        // 120.7 and -3.5 become 120 and -3.
        if (x && y && !fields->impossible_value("pos_x", record["pos_x"]) && !fields->impossible_value("pos_y", record["pos_y"]))
            n2->set_position({std::trunc(*x), std::trunc(*y)});
    }
    auto flipped = record.find("flipped");
    // Called just for a stored true; a missing or non-boolean value leaves the decoration as its
    // prefab made it. The skip list keeps apply_fields from setting `flipped` a second time.
    if (flipped != record.end() && flipped->is_boolean() && flipped->get<bool>()) raw->call("flip", {});
    apply_fields(*raw, record, kDecorationKeysNotSet);
}

void SaveLoadHandler::update_incomes() {
    // Without Globals there is nothing to update, so callers need not check for it.
    if (Globals* g = Globals::instance()) {
        g->update_background_passive_income();
        g->update_foreground_passive_income();
    }
}

}  // namespace game
