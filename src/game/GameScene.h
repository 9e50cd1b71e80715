#pragma once
// Registers the game's scenes with the engine (the game itself and its test scenes).
namespace game {
void register_game_scenes();
}
