/*
 * Draws a pack card by card: open has draw_card settle rarity, species and tint in that order,
 * hands the card over, then raises the pity counters. The tint comes last because a gold or
 * rainbow card may still swap its species and rarity. roll_stack or set_rolls has to come before
 * open for a pack to have stack rolls of its own, since open neither makes nor clears them. The
 * counters live in the shared odds, so they carry over between packs and stacks.
 */
#include "rules/PackDraw.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>

#include "state/FishCosts.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

// A tint roll hits a chance of one in `chance`; a chance below 1 never hits.
bool roll_hits(uint32_t roll, int chance) { return chance > 0 && roll % static_cast<uint32_t>(chance) == 0; }

// A pity counter forces its tint at twice its chance.
bool counter_due(int counter, int chance) { return chance > 0 && int64_t{counter} >= 2 * int64_t{chance}; }

// Stops at INT_MAX, since signed overflow is undefined.
int saturating_increment(int v) { return v < INT_MAX ? v + 1 : v; }

}  // namespace

PackDraw::PackDraw(PackSet pack_type, Globals& globals, const FishCosts& costs, const PlayerStats& stats)
    : pack_type_(pack_type), globals_(globals), costs_(costs), stats_(stats), fish_per_pack_(globals.odds().fish_per_pack) {}

const PackDraw::StackRolls& PackDraw::roll_stack() {
    auto& r = gf::rng();
    uint32_t tint = r.randi();
    uint32_t rare = r.randi();
    rolls_.all_rare = rare % all_rare_chance == 0;
    rolls_.all_gold = tint % all_gold_chance == 0;
    // 2048 is a multiple of 256, so every roll that hits gold would hit painted too; the first
    // test keeps the two apart. A roll of 4096 is gold, 256 only painted.
    rolls_.all_painted = !rolls_.all_gold && tint % all_painted_chance == 0;
    return rolls_;
}

std::vector<PackDraw::Card> PackDraw::open(const HandOver& hand_over) {
    std::vector<Card> cards;
    // The clamp bounds only the reservation and keeps a negative count from becoming a huge size;
    // the loop still draws the full count.
    cards.reserve(static_cast<size_t>(std::clamp(fish_per_pack_, 0, 16)));
    for (int i = 0; i < fish_per_pack_; ++i) {
        cards.push_back(draw_card(i));
        if (hand_over) hand_over(cards.back());
        raise_counters();
    }
    return cards;
}

PackDraw::Card PackDraw::draw_card(int index) {
    Card card;
    card.pack_type = pack_type_;
    card.rarity = draw_rarity(draw_rare(index));
    card.fish = sample(card.rarity);
    // One roll serves all three tints, tested from VOID down, so a roll that hits several gives
    // the first. A rainbow card leaves the gold counter alone, so a gold card that was due stays
    // due.
    uint32_t t = gf::rng().randi();
    if (roll_hits(t, globals_.odds().void_chance) || counter_due(globals_.odds().rainbow_mercy_timer, globals_.odds().void_chance))
        make_rainbow(card);
    else if (roll_hits(t, globals_.odds().gold_chance) || rolls_.all_gold ||
             counter_due(globals_.odds().mercy_timer(), globals_.odds().gold_chance))
        make_gold(card);
    else if (roll_hits(t, globals_.odds().rare_chance) || rolls_.all_painted)
        make_painted(card);
    return card;
}

void PackDraw::raise_counters() {
    globals_.odds().set_mercy_timer(saturating_increment(globals_.odds().mercy_timer()));
    globals_.odds().rainbow_mercy_timer = saturating_increment(globals_.odds().rainbow_mercy_timer);
}

int PackDraw::alt_paint_roll(int num) {
    if (num <= 0) return -1;
    // With num 3 the roll is 0 to 3, and 0 stands for the standard picture.
    int roll = static_cast<int>(gf::rng().randi() % static_cast<uint32_t>(num + 1));
    return roll == 0 ? -1 : roll;
}

bool PackDraw::draw_rare(int index) {
    // The last card is always rare and draws nothing; the others draw even in an all-rare pack.
    if (index == fish_per_pack_ - 1) return true;
    if (gf::rng().randf() < common_to_rare_chance) return true;
    return rolls_.all_rare;
}

Rarity PackDraw::draw_rarity(bool rare) const {
    if (!rare) return Rarity::COMMON;
    double u = gf::rng().randf();
    // The limits are cumulative: below 0.005 is MYTHIC, up to 0.045 LEGENDARY, up to 0.26 EPIC,
    // the rest RARE. While mythics are locked, their share falls to LEGENDARY.
    if (u < mythic_portion && stats_.mythic_fish_unlocked) return Rarity::MYTHIC;
    if (u < legendary_portion) return Rarity::LEGENDARY;
    if (u < epic_portion) return Rarity::EPIC;
    return Rarity::RARE;
}

void PackDraw::make_rainbow(Card& card) {
    card.tint = FishColor::VOID;
    globals_.odds().rainbow_mercy_timer = 0;
    // A species not yet owned in rainbow is kept; only a repeat is exchanged, and its rarity
    // changes with it.
    if (!stats_.is_fish_unlocked(card.fish, FishColor::VOID)) return;
    auto [fish, rarity] = costs_.sample_new_rainbow_from_set_rarity(pack_type_, card.rarity);
    card.fish = std::move(fish);
    card.rarity = rarity;
}

void PackDraw::make_gold(Card& card) {
    card.tint = FishColor::GOLD;
    globals_.odds().set_mercy_timer(0);
    // Climbs before the retry below, so that the retry samples from the final rarity.
    gold_climb(card);
    // One more try at a fish not yet owned in gold; whatever it gives stays.
    if (stats_.is_fish_unlocked(card.fish, FishColor::GOLD)) card.fish = sample(card.rarity);
}

void PackDraw::gold_climb(Card& card) {
    for (int step = 0; step < gold_climb_steps; ++step) {
        if (!stats_.check_if_all_fish_unlocked(pack_type_, card.rarity, FishColor::GOLD)) return;
        if (gf::rng().randf() >= gold_climb_chance) return;
        // At MYTHIC the rarity stays put, but a won step still samples a new species.
        card.rarity = std::min(static_cast<Rarity>(static_cast<int>(card.rarity) + 1), Rarity::MYTHIC);
        card.fish = sample(card.rarity);
    }
}

void PackDraw::make_painted(Card& card) {
    card.tint = FishColor::PAINTED;
    // Only a species already owned in painted gets a colour roll; a first one keeps -1.
    if (!stats_.alt_painted_colors_unlocked || !stats_.is_fish_unlocked(card.fish, FishColor::PAINTED)) return;
    card.alt_painted_color = alt_paint_roll(Helpers::get_num_alt_painted_colors(card.fish));
}

std::string PackDraw::sample(Rarity rarity) const {
    std::string fish = costs_.sample_fish_from_set_rarity(pack_type_, rarity);
    assert(!fish.empty() && "the catalogue holds every rarity of every set");
    return fish;
}

}  // namespace game
