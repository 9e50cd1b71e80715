#include "GameScene.h"

namespace game {
// Filled in as the game's scene comes together.
void register_game_scenes() {}
}  // namespace game
