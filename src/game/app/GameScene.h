#pragma once
// Registers the game's scenes with the engine (the game itself and its test scenes).
namespace gf {
class SceneTree;
}

namespace game {
// Registers the game with the engine (register_game), then the "game" scene and the game's prefabs.
void register_game_scenes();
// Builds the game into a tree: the interface's look, the singletons under /root in their
// start order, then the scene root Main.
void build_game_scene(gf::SceneTree& tree);
}  // namespace game
