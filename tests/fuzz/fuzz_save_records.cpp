// The save loader: the input is a save file, loaded as the game-wide file and as the file of
// tank 0 (and through the in-memory copy of another tank) into a new fixture of the objects the
// loader sets (the game-wide singletons and the aquarium; not the interface, whose building
// would take a hundred times longer). Afterwards the game runs a second, answers questions about
// the tanks and writes every record again; what it writes must read back as records.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "interface/shop/ProgressiveElem.h"
#include "world/Decoration.h"
#include "world/Fish.h"
#include "world/Tank.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/Persistent.h"
#include "state/PlayerStats.h"
#include "state/SaveLoadHandler.h"
#include "state/SaveRecord.h"
#include "FuzzGame.h"

namespace fs = std::filesystem;
using game::SaveLoadHandler;
using game::SaveRecord;

namespace {
fs::path g_data;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare_game();
    g_data = gf::userdata::root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text_of(data, size);
    // The field tables of every saved kind.
    const game::SavedFields* kinds[] = {&game::Globals::fields(),  &game::PlayerStats::fields(),
                                        &game::Tank::fields(),     &game::Fish::fields(),
                                        &game::Decoration::fields(), &game::CosmeticElem::fields(),
                                        &game::ProgressiveElem::fields()};
    // The record helpers on their own, line by line.
    for (const std::string& line : SaveLoadHandler::file_str_to_list_str(text)) {
        auto r = SaveRecord::parse(line);
        if (r.is_discarded()) continue;
        (void)SaveLoadHandler::record_folder(r);
        (void)SaveLoadHandler::record_stem(r);
        for (auto it = r.begin(); it != r.end(); ++it)
            for (const game::SavedFields* kind : kinds) {
                (void)kind->is_set_by_loader(it.key());
                (void)kind->impossible_value(it.key(), it.value());
            }
        fuzz::check(!SaveRecord::parse(SaveRecord::text(r)).is_discarded(), "a record that does not read back", line);
    }

    std::error_code ec;
    fs::remove_all(g_data / SaveLoadHandler::SAVE_DIR, ec);
    fuzz::write_file(g_data / SaveLoadHandler::SAVE_DIR / SaveLoadHandler::GLOBALS_FILE, text);
    fuzz::write_file(g_data / SaveLoadHandler::SAVE_DIR / SaveLoadHandler::tank_file_name(0), text);
    fuzz::write_file(g_data / SaveLoadHandler::SAVE_DIR / SaveLoadHandler::tank_file_name(4), text);
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(fuzz::kStartTime));

    // The game loads as it does at its start (the handler reads every tank when it enters the
    // tree, Main loads when ready), then lives a second: a frame, the clock's tick, a frame.
    auto tree = fuzz::new_save_fixture();
    auto* slh = SaveLoadHandler::instance();
    fuzz::check(slh != nullptr, "no save handler");
    slh->load_game();
    tree->step(fuzz::kFrame);
    tree->step(1.0 - 2 * fuzz::kFrame);
    game::GlobalClock::instance()->second_elapsed.emit();
    slh->load_tank(4, true);
    tree->step(fuzz::kFrame);
    for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) {
        (void)slh->is_tank_full(id);
        (void)slh->is_tank_dec_full(id);
    }
    if (auto* g = game::Globals::instance()) g->update_background_passive_income();

    // What the writer would write reads back, record by record.
    for (const char* tag : {"Persistent_Globals", "Persistent_Tank_Objects"})
        for (gf::Node* n : tree->nodes_in_group(tag))
            if (auto* p = dynamic_cast<game::Persistent*>(n)) {
                const std::string line = SaveRecord::text(p->save());
                fuzz::check(!SaveRecord::parse(line).is_discarded(), "a saved record that does not read back", line);
            }
    return 0;
}
