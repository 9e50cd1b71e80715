#include "engine/App.h"
#include "game/GameScene.h"

int main(int argc, char** argv) {
    game::register_game_scenes();
    return gf::run_app(argc, argv);
}
