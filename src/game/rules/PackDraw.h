#pragma once
// The draw of one stack of packs: the stack rolls of the pack on top and the opening
// of a pack into cards, each with a rarity, a species of the stack's set and a tint,
// moving the gold and rainbow pity counters of the odds it is given. It holds no node;
// the pack stack on screen keeps one and shows what it yields.
#include <functional>
#include <string>
#include <vector>

#include "rules/DrawOdds.h"
#include "rules/DrawRegistry.h"
#include "rules/FishCatalogue.h"
#include "rules/RandomSource.h"
#include "rules/Vocabulary.h"

namespace game {

class PackDraw {
public:
    // The rolls of the pack now on top of the stack.
    struct StackRolls {
        bool all_rare = false;     // every card RARE or better
        bool all_gold = false;     // every card at least gold
        bool all_painted = false;  // every card at least painted (never with all_gold)
    };

    // What one card receives.
    struct Card {
        PackSet pack_type = PackSet::FRESHWATER_FRIENDS;
        Rarity rarity = Rarity::COMMON;
        std::string fish;
        FishColor tint = FishColor::COMMON;
        // -1 for the standard painted picture, 1 to n for an alternative one; -1 unless painted.
        int alt_painted_color = -1;
    };

    // Receives each card as soon as it is drawn, before the next one is.
    using HandOver = std::function<void(const Card&)>;

    static constexpr double common_to_rare_chance = 0.04;
    static constexpr double mythic_portion = 0.005;
    static constexpr double legendary_portion = 0.045;
    static constexpr double epic_portion = 0.26;
    static constexpr unsigned all_rare_chance = 128;
    static constexpr unsigned all_gold_chance = 2048;
    static constexpr unsigned all_painted_chance = 256;
    // A gold card of a rarity owned wholly in gold rises by one rarity with this chance, at most this often.
    static constexpr double gold_climb_chance = 0.25;
    static constexpr int gold_climb_steps = 4;

    // A stack of `pack_type`; the cards per pack are the odds' at this moment. No roll is made yet.
    // Everything handed in must outlast the draw.
    PackDraw(PackSet pack_type, DrawOdds& odds, const FishCatalogue& catalogue, const DrawRegistry& registry,
             RandomSource& random);

    PackSet pack_type() const { return pack_type_; }
    int fish_per_pack() const { return fish_per_pack_; }
    const StackRolls& rolls() const { return rolls_; }
    void set_rolls(const StackRolls& rolls) { rolls_ = rolls; }

    // New rolls for the pack on top: the tint roll first, then the rare roll.
    const StackRolls& roll_stack();

    // Opens the pack on top into fish_per_pack cards. Each card goes to `hand_over` before
    // the next is drawn; the counters rise by one after each. The stack rolls stay as they are.
    std::vector<Card> open(const HandOver& hand_over = {});

    // Card `index` of the pack on top, up to its tint and painted colour; the counters are
    // reset by a gold or rainbow card but not raised.
    Card draw_card(int index);
    // Both pity counters one up, after every card whatever its tint.
    void raise_counters();

    // -1 or an alternative painted colour from 1 to num, each as likely.
    static int alt_paint_roll(int num, RandomSource& random);

private:
    bool draw_rare(int index);
    Rarity draw_rarity(bool rare) const;
    void make_rainbow(Card& card);
    void make_gold(Card& card);
    void make_painted(Card& card);
    void gold_climb(Card& card);
    std::string sample(Rarity rarity) const;

    PackSet pack_type_;
    DrawOdds& odds_;
    const FishCatalogue& catalogue_;
    const DrawRegistry& registry_;
    RandomSource& random_;
    int fish_per_pack_;
    StackRolls rolls_;
};

}  // namespace game
