#pragma once
// The game scene on a data folder of its own, with tanks not on show written as files and
// read into the save handler's copies, for the tank interface tests.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "state/SaveLoadHandler.h"
#include "test_save_fixture.h"

namespace tank_ui_test {

class TankUiTest : public save_test::DataFolderTest {
protected:
    bool with_gui() const override { return true; }

    // The main interface, where the tank switch and the inspector stand.
    gf::Control* main_ui() const { return game::Main::instance()->ui_container(); }

    // Writes tank `id`'s file with its tank record (water by id, `capacity`), `fish` baby
    // Goldfish records and `decorations` decoration records, and reads every file into memory.
    void store_tank(int id, int capacity, int fish = 0, int decorations = 0) {
        std::filesystem::create_directories(dir / "V7");
        std::ofstream out(dir / "V7" / game::SaveLoadHandler::tank_file_name(id));
        nlohmann::ordered_json tank_record = {{"filename", "res://Objects/Tank.prefab"}, {"parent", "/root/Main"},
                                              {"path", "/root/Main/Tank"}, {"pebbles", "Ocean Floor"},
                                              {"water_type", id >= 3 ? 1 : 0}, {"max_num_fishes", capacity}};
        out << tank_record.dump() << "\n";
        for (int i = 0; i < fish; ++i) out << fish_record("Goldfish").dump() << "\n";
        for (int i = 0; i < decorations; ++i)
            out << nlohmann::ordered_json{{"filename", "res://Decorations/Castle.prefab"},
                                          {"parent", "/root/Main/Tank/Decorations"}, {"pos_x", 400}, {"pos_y", 800}}
                       .dump()
                << "\n";
        out.close();
        game::SaveLoadHandler::instance()->load_all_tanks_into_memory();
    }
    // A key that triggers the action, pressed for one frame and released the next.
    void press_action(const std::string& action) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::KEY;
        ev.key = gf::Input::instance().bindings(action).at(0).key;
        ev.pressed = true;
        tree->push_input(ev);
        step();
        ev.pressed = false;
        tree->push_input(ev);
        step();
    }
    // An adult of the species in the tank on show (it grows up at its first tick).
    game::Fish* add_adult(const std::string& species, game::FishColor color = game::FishColor::COMMON,
                          game::Rarity rarity = game::Rarity::COMMON) {
        game::Fish* f = add(species, color, rarity);
        f->set_xp(10'000'000);
        return f;
    }
    static nlohmann::ordered_json fish_record(const std::string& species, int level = 1) {
        return {{"filename", "res://Fish/" + species + ".prefab"}, {"parent", "/root/Main/Tank/Fishes"},
                {"path", "/root/Main/Tank/Fishes/" + species}, {"level", level}, {"xp", 0},
                {"current_time", 1'700'000'000}, {"fish_set", 0}, {"rarity", 0},
                {"color", 0}};
    }
};

}  // namespace tank_ui_test
