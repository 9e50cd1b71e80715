#pragma once
// What the save handler needs of the fish inspector: that it lets go of its fish before the
// fish leaves the tank. The scene root offers it as Seam<InspectedFish>; without one no fish
// is inspected.

namespace game {

class InspectedFish {
public:
    virtual ~InspectedFish() = default;
    // The inspector closes on its fish (a move, a load, a reset of the tank).
    virtual void release_inspected_fish() = 0;
};

}  // namespace game
