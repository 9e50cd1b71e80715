#include "app/GameScene.h"

#include <memory>

#include "world/Decoration.h"
#include "world/Fish.h"
#include "interface/shop/CosmeticElem.h"
#include "interface/shop/ProgressiveElem.h"
#include "world/FishPrefabs.h"
#include "world/Food.h"
#include "app/Main.h"
#include "world/Tank.h"
#include "world/SFX.h"
#include "interface/collection/Collection.h"
#include "interface/collection/FishCollectionSticker.h"
#include "interface/inspector/FishHighlight.h"
#include "interface/common/GameSkin.h"
#include "interface/packs/PackHolder.h"
#include "interface/popups/Popups.h"
#include "interface/shop/DecorationMenu.h"
#include "interface/shop/Shop.h"
#include "interface/shop/ShopCosmetic.h"
#include "interface/tankmenu/TankMenu.h"
#include "interface/bar/TankSwitch.h"
#include "interface/packs/Pack.h"
#include "world/BlinkingLight.h"
#include "world/DayNightDarkness.h"
#include "world/MoneyEffect.h"
#include "interface/packs/PackOpenParticles.h"
#include "state/FishCosts.h"
#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "state/GlobalClock.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "state/SaveLoadHandler.h"
#include "engine/platform/App.h"
#include "engine/scene/SceneTree.h"

namespace game {
namespace {
// The field tables of the kinds saved by the rooms above the save handler, by the record's prefab.
const SavedFields* fields_of_record(const nlohmann::ordered_json& record) {
    const std::string folder = SaveLoadHandler::record_folder(record), stem = SaveLoadHandler::record_stem(record);
    if (folder == "Fish") return &Fish::fields();
    if (folder == "Decorations") return &Decoration::fields();
    if (stem == "Tank") return &Tank::fields();
    if (stem == "Pebble_Elem" || stem == "Light_Elem") return &CosmeticElem::fields();
    if (stem == "Upgrade_Elem" || stem == "FoodUpgradeElem") return &ProgressiveElem::fields();
    return nullptr;
}

// Saves the game; false when the handler reported a file it could not write.
bool save_whole_game(SaveLoadHandler& saves) {
    bool written = true;
    saves.write_failed.connect(&saves, "quit_save", [&written](const std::string&) { written = false; });
    saves.save_game();
    saves.write_failed.disconnect(&saves, "quit_save");
    return written;
}
}  // namespace

void build_game_scene(gf::SceneTree& tree) {
    // The interface's look, now that the resources are known.
    GameSkin::install();
    gf::Node* root = tree.root();
    // The singletons start first, each as it is added, in this order; the save handler
    // reads every tank file into memory as it starts.
    root->add_child(std::make_unique<FishCosts>());
    auto made_saves = std::make_unique<SaveLoadHandler>();
    made_saves->set_fields_of_record(fields_of_record);
    SaveLoadHandler* saves = root->add_child(std::move(made_saves));
    Globals* globals = root->add_child(std::make_unique<Globals>());
    root->add_child(std::make_unique<GlobalClock>());
    root->add_child(std::make_unique<Helpers>());
    root->add_child(std::make_unique<PlayerStats>());
    root->add_child(std::make_unique<SFX>());
    // The species prefabs come from the catalogue and tuning files of the resource folder.
    register_fish_prefabs();
    // The scene root starts last, after every object of its scene.
    auto main = std::make_unique<Main>();
    build_aquarium(*main);
    build_day_night(*main);
    build_blinking_lights(*main);
    // The cards and packs get today's game-wide objects through small adapters.
    GameServices& services = GameServices::get();
    build_pack_holder(*main, services.cards(), services.packs());
    Shop* shop = build_shop(*main);
    // Closing the shop releases the shop button.
    shop->closed.connect(main.get(), &Main::_on_shop_closed);
    add_decoration_tab(*shop);
    build_collection(*main);
    main->set_tank_swap_selector(build_tank_switch(*main));
    main->set_fish_highlight(FishHighlight::build_main_inspector(*main));
    build_tank_menu(*main);
    Popups::build(*main);
    main->set_quit_save_action([saves] { return save_whole_game(*saves); });
    Main* shown = root->add_child(std::move(main));
    // The scene root answers the game-wide state: the reset hides the tank selector, the
    // developer readout follows the gold pity counter, and the inspector lets go of the fish
    // of a tank being made new.
    globals->game_reset().new_game_shown.connect(shown, &Main::reset_tank_swap_selector);
    globals->odds().mercy_timer_set.connect(shown, &Main::show_mercy_timer);
    if (Tank* tank = Tank::instance()) tank->emptying.connect(shown, &Main::release_inspected_fish);
}

void register_game_scenes() {
    register_game();
    MoneyEffect::register_prefab();
    Food::register_prefab();
    FishCollectionSticker::register_prefab();
    BlinkingLight::register_prefab();
    Pack::register_prefabs();
    PackOpenParticles::register_prefab();
    // Each decoration comes with its panel and its choice of tank.
    Decoration::register_prefab(&DecorationMenu::attach);
    gf::register_scene("game", build_game_scene);
}

}  // namespace game
