#include "DemoScene.h"
#include "engine/platform/App.h"
#include "GameScene.h"

int main(int argc, char** argv) {
    game::register_game_scenes();
    demo::register_demo_scene();
    return gf::run_app(argc, argv);
}
