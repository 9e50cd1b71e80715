#include "DemoScene.h"
#include "engine/platform/App.h"
#include "app/GameScene.h"

int main(int argc, char** argv) {
    // The game registers itself first (name, actions, materials, buses); the demo shares that.
    game::register_game_scenes();
    demo::register_demo_scene();
    return gf::run_app(argc, argv);
}
