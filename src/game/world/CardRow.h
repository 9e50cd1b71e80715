#pragma once
// What the tank needs of the pack holder: the fish waiting in its packs and cards, and
// dropping them all. The pack holder offers itself as Seam<CardRow>; without one no fish
// wait.

namespace game {

class CardRow {
public:
    virtual ~CardRow() = default;
    // 4 for every unopened pack and 1 for every card on show.
    virtual int num_fish() const = 0;
    // Removes every pack and card.
    virtual void clear_fish_cards() = 0;
};

}  // namespace game
