#pragma once
// What the tank needs of the save handler to change tank: the handler keeps every tank
// that is not on show as records in memory. It offers itself as Seam<TankStore>; without
// one the tank on show stays as it is.

namespace game {

class TankStore {
public:
    virtual ~TankStore() = default;
    // Copies the records of the tank on show into memory (before it is left).
    virtual void keep_tank_on_show() = 0;
    // Saves the whole game: every tank and the game-wide objects, as one generation.
    virtual void save_game() = 0;
    // Rebuilds the tank on show from the records in memory of tank_id; a tank without
    // records leaves the gravel, lamp, water and capacity as they are.
    virtual void load_tank_from_memory(int tank_id) = 0;
    // The first tank after the one on show, going on from 5 to 0, whose file exists;
    // the one on show when there is no other.
    virtual int get_next_extant_tank() = 0;
};

}  // namespace game
