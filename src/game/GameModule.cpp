#include "GameScene.h"

#include <memory>

#include "Objects/Main.h"
#include "VFX/MoneyEffect.h"
#include "core/FishCosts.h"
#include "core/GlobalClock.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "engine/App.h"
#include "engine/SceneTree.h"

namespace game {

void build_game_scene(gf::SceneTree& tree) {
    gf::Node* root = tree.root();
    // The singletons start first, each as it is added, in this order. The save handler
    // (after FishCosts), the collection registry (after Helpers) and the interface sounds
    // take their places in this list when they exist.
    root->add_child(std::make_unique<FishCosts>());
    root->add_child(std::make_unique<Globals>());
    root->add_child(std::make_unique<GlobalClock>());
    root->add_child(std::make_unique<Helpers>());
    // The scene root starts last, after every object of its scene.
    root->add_child(std::make_unique<Main>());
}

void register_game_scenes() {
    MoneyEffect::register_prefab();
    gf::register_scene("game", build_game_scene);
}

}  // namespace game
