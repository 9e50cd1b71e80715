#pragma once
// Writes and reads the save: the game-wide objects and every tank, written together as one
// generation (the previous whole one kept as the backup). At start the generation is read
// once and checked; a damaged one is replaced whole by the backup, and only when neither is
// whole is what can be read taken file by file. Only one tank is ever built; every tank's
// file is also kept here as record lines, which answer questions about the tanks not on show
// and receive what is moved there.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "state/TankStore.h"
#include "state/Singleton.h"
#include "state/WelcomeBack.h"
#include "engine/core/Signal.h"
#include "engine/scene/Node.h"

namespace gf {
class Node2D;
namespace userdata {
struct Generation;
}
}  // namespace gf

namespace game {

class SavedFields;

class SaveLoadHandler : public Singleton<SaveLoadHandler>, public TankStore {
    GF_CLASS(SaveLoadHandler, gf::Node)
public:
    static constexpr const char* SAVE_DIR = "V7";
    static constexpr const char* BACKUP_DIR = "V7/Backup";
    static constexpr const char* GLOBALS_FILE = "globals.save";
    static constexpr int NUM_TANKS = 6;

    SaveLoadHandler();
    static void bind(gf::Binder<SaveLoadHandler>& b);

    // "tank_{id}_objects.save"
    static std::string tank_file_name(int tank_id);

    // The field table of a saved record's kind (by its prefab), or null for a kind it does not know.
    using FieldsOfRecord = std::function<const SavedFields*(const nlohmann::ordered_json&)>;
    // The kinds defined above this room; handed in before the handler enters the tree, so that
    // the start can check every field of a save. Without it only the game-wide records are checked.
    void set_fields_of_record(FieldsOfRecord fields) { fields_of_record_ = std::move(fields); }

    // ---- saving ----------------------------------------------------------------------
    // One generation: the game-wide objects, the tank on show from the scene and the other
    // tanks from memory (a tank never bought is an empty file). write_failed when it fails.
    void save_game() override;
    // The same whole save, under the names scripts know.
    void save_tank() { save_game(); }
    void save_globals() { save_game(); }
    void save_tanks_from_memory() { save_game(); }
    void keep_tank_on_show() override;

    // ---- loading ---------------------------------------------------------------------
    // The game-wide objects, then tank 0, from the save read at start; then the notice of a
    // damaged save, if there was one; then the fish that grew up while the game was closed are
    // raised in the order they grew up, and the player is welcomed back.
    void load_game();
    void load_globals();
    // Rebuilds the tank on show from tank_id's records of the save read at start, or from its
    // copy in memory; a tank the save has no file for starts new.
    void load_tank(int tank_id, bool from_memory = false);
    void load_tank_from_memory(int tank_id) override { load_tank(tank_id, true); }

    // ---- the copies in memory --------------------------------------------------------
    // Reads the save (the generation of SAVE_DIR, or of BACKUP_DIR when that one is damaged,
    // or what can be read) and keeps every tank's record lines.
    void load_all_tanks_into_memory();
    // The record lines of tank_id (empty for a tank that does not exist or an id out of range).
    const std::vector<std::string>& tank_lines(int tank_id) const;
    bool tank_exists(int tank_id) const;
    // A file exists for a tank other than the one on show.
    bool other_tank_exists() const;
    int get_next_extant_tank() override;
    bool is_tank_full(int tank_id) const;
    bool is_tank_dec_full(int tank_id) const;

    // Moves a fish of the tank on show into tank_id's copy; it leaves the scene at the end of the frame.
    void swap_fish(gf::Node2D* fish, int tank_id);
    // The same for a decoration.
    void swap_decoration(gf::Node2D* decoration, int tank_id);

    // The record lines of a file's text: cut at every line feed, the last piece dropped.
    static std::vector<std::string> file_str_to_list_str(const std::string& file_str);
    // The first folder of a record's prefab ("Fish", "Decorations", ...); "" when it has none.
    static std::string record_folder(const nlohmann::ordered_json& record);
    // The file name's stem of a record's prefab ("Goldfish", "Tank").
    static std::string record_stem(const nlohmann::ordered_json& record);

    // Why the files of a generation are not a whole game, or nothing: a file with NUL bytes,
    // a line that is not a record or is cut, globals lacking a record it always has, a field
    // its kind cannot take. `witness` (another generation, may be null) tells whether a tank
    // file that is missing or empty was a bought tank, for saves without a manifest.
    std::optional<std::string> content_problem(const gf::userdata::Generation& generation,
                                               const gf::userdata::Generation* witness) const;

    gf::Signal<> new_game_detected;
    gf::Signal<> tank_changed;
    // The game was loaded after time away in which the fish earned money or grew up.
    gf::Signal<const WelcomeBack&> welcomed_back;
    // The save could not be written (the previous generation is untouched); the save folder
    // below the data directory. The player is told of it in a popup.
    gf::Signal<const std::string&> write_failed;
    // The save read at start was damaged and the whole backup saved at this Unix time was
    // loaded instead; emitted once, by load_game.
    gf::Signal<int64_t> damaged_save_replaced;
    // The save read at start was damaged and no whole backup existed: what could be read was
    // loaded; emitted once, by load_game.
    gf::Signal<> damaged_save_read_in_part;

    void _enter_tree() override;

private:
    bool make_folders();
    // The record lines of the saveable objects of a tag, in scene order.
    std::vector<std::string> tagged_lines(const std::string& tag) const;
    // Each file of a generation that cannot be trusted whole: the file of SAVE_DIR when it
    // reads, else the backup's, as the loader always did.
    std::map<std::string, std::string> salvage(const gf::userdata::Generation& current,
                                               const gf::userdata::Generation& backup) const;
    // Whether the record's fields are all values its kind can take.
    bool record_readable(const nlohmann::ordered_json& record) const;
    // Sets every field of the record on the object except the keys in `skip`, in order.
    static void apply_fields(gf::Object& target, const nlohmann::ordered_json& record,
                             std::initializer_list<const char*> skip);
    void apply_player_stats(const nlohmann::ordered_json& record);
    // One record of a tank file into the scene.
    void restore_tank_record(const nlohmann::ordered_json& record);
    void restore_fish(const nlohmann::ordered_json& record);
    void restore_decoration(const nlohmann::ordered_json& record);
    void update_incomes();

    enum class Notice { NONE, REPLACED, READ_IN_PART };

    std::array<std::vector<std::string>, NUM_TANKS> tank_files_;
    // The texts of the save as last read or written, by file name (a file it lacks is not there).
    std::map<std::string, std::string> loaded_files_;
    // The generation now in SAVE_DIR is whole, so the next save may make it the backup.
    bool current_whole_ = true;
    Notice notice_ = Notice::NONE;
    int64_t replaced_by_ = 0;  // the Unix time the loaded backup was saved
    FieldsOfRecord fields_of_record_;
};

}  // namespace game
