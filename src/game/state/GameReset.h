#pragma once
// Starting the game over. Globals announces it and every part answers by itself, round by
// round in this order (a tank read back in the first round records its adults in the
// registry, which the second forgets; the last shows what is left):
//   1. tank_cleared: the tank on show goes back to tank 0 (its objects saved and read back
//      first) and is made new; whatever holds one of its fish lets go.
//   2. progress_forgotten: the registry forgets what was seen and raised.
//   3. unlocks_cleared: the shop takes back what was bought; only the first lamp and gravel
//      and the first tank at its first size stay. Also announced on its own.
//   4. new_game_shown: once the save files are gone, what shows the progress shows a new
//      game (the collection, the tank selector).
// No node: Globals owns the one of the game and offers it as Seam<GameReset> while it is in
// the tree.
#include "engine/core/Signal.h"
#include "state/Seam.h"

namespace game {

class GameReset {
public:
    // The reset of the game, or null when there is none in the tree.
    static GameReset* instance() { return Seam<GameReset>::get(); }

    gf::Signal<> tank_cleared;
    gf::Signal<> progress_forgotten;
    gf::Signal<> unlocks_cleared;
    gf::Signal<> new_game_shown;
};

}  // namespace game
