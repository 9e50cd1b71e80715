#include "GameScene.h"

#include <memory>

#include "Decorations/Decoration.h"
#include "Fish/FishPrefabs.h"
#include "Objects/FishCard.h"
#include "Objects/Food.h"
#include "Objects/Main.h"
#include "Objects/Tank.h"
#include "Sounds/SFX.h"
#include "UI/Collection.h"
#include "UI/FishCollectionSticker.h"
#include "UI/FishHighlight.h"
#include "UI/GameSkin.h"
#include "UI/PackHolder.h"
#include "UI/Popups.h"
#include "UI/Shop.h"
#include "UI/ShopCosmetic.h"
#include "UI/TankMenu.h"
#include "UI/TankSwitch.h"
#include "UI/Pack.h"
#include "VFX/BlinkingLight.h"
#include "VFX/DayNightDarkness.h"
#include "VFX/MoneyEffect.h"
#include "VFX/PackOpenParticles.h"
#include "core/FishCosts.h"
#include "core/GameSetup.h"
#include "core/GlobalClock.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "core/SaveLoadHandler.h"
#include "engine/platform/App.h"
#include "engine/scene/SceneTree.h"

namespace game {

void build_game_scene(gf::SceneTree& tree) {
    // The interface's look, now that the resources are known.
    GameSkin::install();
    gf::Node* root = tree.root();
    // The singletons start first, each as it is added, in this order; the save handler
    // reads every tank file into memory as it starts.
    root->add_child(std::make_unique<FishCosts>());
    root->add_child(std::make_unique<SaveLoadHandler>());
    root->add_child(std::make_unique<Globals>());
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
    build_pack_holder(*main);
    add_decoration_tab(*build_shop(*main));
    build_collection(*main);
    build_tank_switch(*main);
    FishHighlight::build_main_inspector(*main);
    build_tank_menu(*main);
    Popups::build(*main);
    root->add_child(std::move(main));
}

void register_game_scenes() {
    register_game();
    MoneyEffect::register_prefab();
    Food::register_prefab();
    FishCard::register_prefab();
    FishCollectionSticker::register_prefab();
    BlinkingLight::register_prefab();
    Pack::register_prefabs();
    PackOpenParticles::register_prefab();
    Decoration::register_prefab();
    gf::register_scene("game", build_game_scene);
}

}  // namespace game
