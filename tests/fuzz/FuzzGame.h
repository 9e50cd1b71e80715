#pragma once
// The game scene for the fuzz targets that need the running game: built once per process on a
// data folder of its own, with a fake clock, a pinned random generator and no sound device, and
// brought back to a new game between inputs (building it takes far longer than any input).
#include <memory>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "app/Main.h"
#include "app/ScreenStack.h"
#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "state/FishCosts.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "state/SaveLoadHandler.h"
#include "world/FishPrefabs.h"
#include "world/Tank.h"
#include "state/Persistent.h"
#include "state/SaveRecord.h"
#include "state/SavedFields.h"
#include "FuzzSupport.h"

namespace fuzz {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartTime = 1'700'000'000.0;

// Everything the game needs before its scene is built; the resource folder is `res` (the built
// game's when empty).
inline void prepare_game(const std::string& res = {}) {
    quiet_log();
    headless_environment();
    gf::set_res_root(res.empty() ? res_dir() : res);
    gf::userdata::set_root_override(scratch_dir("data").string());
    gf::set_wall_clock(std::make_unique<gf::FakeClock>(kStartTime));
    gf::rng().pin_seed(1234);
    gf::set_url_opener([](const std::string&) { return true; });
    gf::AudioServer::get().init(false);
    // Nothing is drawn: a picture is read only when something asks for its pixels.
    gf::set_pictures_read_ahead(false);
    gf::Input::instance().release_all();
    game::register_game_scenes();
    gf::TranslationServer::get().set_locale("en");
}

// A new game scene in a new tree.
inline std::unique_ptr<gf::SceneTree> new_game() {
    auto tree = std::make_unique<gf::SceneTree>();
    game::build_game_scene(*tree);
    tree->step(kFrame);
    return tree;
}

// The objects the save loader sets, without the interface: the game-wide singletons in their
// start order (the save handler reads every tank file as it enters) and a scene root "Main"
// holding the aquarium. Built in a few milliseconds, so each input gets a new one.
inline std::unique_ptr<gf::SceneTree> new_save_fixture() {
    auto tree = std::make_unique<gf::SceneTree>();
    gf::Node* root = tree->root();
    root->add_child(std::make_unique<game::FishCosts>());
    root->add_child(std::make_unique<game::SaveLoadHandler>());
    root->add_child(std::make_unique<game::Globals>());
    root->add_child(std::make_unique<game::GlobalClock>());
    root->add_child(std::make_unique<game::Helpers>());
    root->add_child(std::make_unique<game::PlayerStats>());
    static const int species = game::register_fish_prefabs();
    (void)species;
    auto main = std::make_unique<gf::Node2D>();
    main->set_name("Main");
    game::build_aquarium(*main);
    root->add_child(std::move(main));
    return tree;
}

// One game for the whole run. start_over() gives the next input a new game as the first one
// found it: the player's own reset (tank, registry, shop, save files, money), then every field
// the loader can set back to its value in the new game, the screens closed, the input
// released, the clock, the random generator and the language as at the start.
class KeptGame {
public:
    KeptGame() : tree_(new_game()) {
        for (const char* tag : {"Persistent_Globals", "Persistent_Tank_Objects"})
            for (gf::Node* n : tree_->nodes_in_group(tag))
                if (auto* p = dynamic_cast<game::Persistent*>(n)) fresh_.emplace_back(n->path(), p->save());
    }

    gf::SceneTree& tree() { return *tree_; }

    void start_over() {
        gf::Input::instance().release_all();
        gf::set_wall_clock(std::make_unique<gf::FakeClock>(kStartTime));
        gf::rng().pin_seed(1234);
        if (gf::TranslationServer::get().locale() != "en") gf::TranslationServer::get().set_locale("en");
        if (auto* main = dynamic_cast<game::Main*>(tree_->root()->get_node("Main"))) {
            game::ScreenStack& screens = main->screens();
            while (screens.close_top_popup()) {}
            for (size_t s = 0; s < game::SCREEN_SLOT_COUNT; ++s) screens.close(game::ScreenSlot(s));
            main->set_zen(false);
            if (main->mute()) main->set_mute(false);
        }
        if (game::Globals* g = game::Globals::instance()) g->reset();
        // The reset's last steps are deferred to the end of the frame.
        tree_->flush_end_of_frame();
        for (auto& [path, record] : fresh_) {
            gf::Node* node = tree_->resolve(path);
            const game::SavedFields* fields = node ? game::SaveRecord::fields_of(*node) : nullptr;
            for (auto it = record.begin(); it != record.end(); ++it)
                if (fields && fields->is_set_by_loader(it.key())) node->set(it.key(), gf::json(it.value()));
        }
    }

private:
    std::unique_ptr<gf::SceneTree> tree_;
    // The saved fields of every persistent object of the new game, by node path.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> fresh_;
};

}  // namespace fuzz
