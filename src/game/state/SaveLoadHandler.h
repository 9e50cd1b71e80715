#pragma once
// Writes and reads the save files: the tank on show and the game-wide objects, each file
// with a backup of its previous version, falling back to the backup when a file is missing
// or damaged. Only one tank is ever built; every tank's file is also kept here as record
// lines, which answer questions about the tanks not on show and receive what is moved there.
#include <array>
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
}

namespace game {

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

    // ---- saving ----------------------------------------------------------------------
    // The tank on show, the other tanks from memory, then the game-wide objects.
    void save_game();
    // Writes the tank on show (with a backup) and reads the file back into its copy.
    void save_tank() override;
    // Writes the objects tagged "Persistent_Globals" (with a backup).
    void save_globals();
    // Writes the copies of the tanks not on show, whole or not at all.
    void save_tanks_from_memory();

    // ---- loading ---------------------------------------------------------------------
    // The globals file, then tank 0 from its file; then the fish that grew up while the game
    // was closed are raised in the order they grew up, and the player is welcomed back.
    void load_game();
    void load_globals(bool backup_load = false);
    // Rebuilds the tank on show from tank_id's file (or its backup) or from its copy.
    void load_tank(int tank_id, bool from_memory = false, bool backup_load = false);
    void load_tank_from_memory(int tank_id) override { load_tank(tank_id, true); }

    // ---- the copies in memory --------------------------------------------------------
    void load_all_tanks_into_memory();
    // The file's record lines; a file with a damaged line is replaced by its backup when that is whole.
    void load_tank_into_memory(int t_id);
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

    gf::Signal<> new_game_detected;
    gf::Signal<> tank_changed;
    // The game was loaded after time away in which the fish earned money or grew up.
    gf::Signal<const WelcomeBack&> welcomed_back;
    // A save file could not be written (its old version and backup are untouched); the
    // file's path below the data directory. The player is told of it in a popup.
    gf::Signal<const std::string&> write_failed;

    void _enter_tree() override;

private:
    bool make_folders();
    // Writes the saveable objects of a tag into SAVE_DIR/name, backing up the old file.
    void write_tagged(const std::string& tag, const std::string& name);
    // Sets every field of the record on the object except the keys in `skip`, in order.
    static void apply_fields(gf::Object& target, const nlohmann::ordered_json& record,
                             std::initializer_list<const char*> skip);
    void apply_player_stats(const nlohmann::ordered_json& record);
    // One record of a tank file into the scene.
    void restore_tank_record(const nlohmann::ordered_json& record);
    void restore_fish(const nlohmann::ordered_json& record);
    void restore_decoration(const nlohmann::ordered_json& record);
    void update_incomes();

    // Whether the tank's file on the disk holds its copy as it is (then it need not be written again).
    bool file_holds_copy(int tank_id) const;

    std::array<std::vector<std::string>, NUM_TANKS> tank_files_;
    std::array<bool, NUM_TANKS> tank_file_on_disk_{};
};

}  // namespace game
