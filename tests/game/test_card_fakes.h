#pragma once
// Stand-ins for what fish cards, the pack holder and pack stacks are handed: a tank that
// records the fish it is asked for, pointer flags as plain fields, a registry and a
// catalogue of a few species, pack draws of a fixed size and hover sounds that count.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "interface/packs/CardServices.h"
#include "interface/packs/PackServices.h"
#include "engine/scene/CanvasItem.h"

namespace cards_test {

class FakeCardTank : public game::CardTank {
public:
    bool present = true;
    game::WaterType water = game::WaterType::FRESHWATER;
    bool full = false;
    // Where the fish made for a card swims, when set; none is made otherwise.
    gf::Node2D* made_fish = nullptr;
    std::vector<game::PackDraw::Card> added;
    // Runs as each fish is asked for, to see what happened before.
    std::function<void()> on_add;

    bool has_water(game::WaterType w) const override { return present && water == w; }
    bool is_full() const override { return !present || full; }
    gf::Node2D* add_fish_from_game(const game::PackDraw::Card& card) override {
        added.push_back(card);
        if (on_add) on_add();
        return made_fish;
    }
};

class FakePointer : public game::PointerFlags {
public:
    bool held = false, rsi = false, toggle = false;

    bool mouse_held() const override { return held; }
    bool rsi_mode() const override { return rsi; }
    bool card_mouse_toggle() const override { return toggle; }
    void set_card_mouse_toggle(bool on) override { toggle = on; }
};

class FakeRegistry : public game::FishRegistry {
public:
    std::set<std::string> seen;
    std::map<std::string, std::set<game::FishColor>> raised;

    bool is_fish_seen(const std::string& fish) const override { return seen.count(fish) != 0; }
    void new_fish_seen(const std::string& fish) override { seen.insert(fish); }
    bool is_fish_unlocked(const std::string& fish) const override {
        auto it = raised.find(fish);
        return it != raised.end() && !it->second.empty();
    }
    bool is_fish_unlocked(const std::string& fish, game::FishColor tint) const override {
        auto it = raised.find(fish);
        return it != raised.end() && it->second.count(tint) != 0;
    }
    void raise(const std::string& fish, game::FishColor tint) { raised[fish].insert(tint); }
};

// Growth times in hours of the species the tests deal.
class FakeCatalogue : public game::CatalogueLookup {
public:
    std::map<std::string, double> lifetimes{{"Goldfish", 5.0 / 60},  {"Betta", 1.5},     {"Platy", 0.5},
                                            {"Neon Tetra", 0.25},    {"Koi", 4},         {"Angelfish", 3},
                                            {"Swordtail", 1},        {"Zebra Danio", 0.5}, {"Clownfish", 2},
                                            {"Barreleye", 12},       {"Megalodon", 312}};

    bool has_fish(const std::string& fish) const override { return lifetimes.count(fish) != 0; }
    double get_lifetime(const std::string& fish) const override {
        auto it = lifetimes.find(fish);
        return it == lifetimes.end() ? 0.0 : it->second;
    }
};

// Draws made by `make` (none when unset), packs of `per_pack` cards.
class FakePackDraws : public game::PackDraws {
public:
    int per_pack = 4;
    std::function<std::unique_ptr<game::PackDraw>(game::PackSet)> make;
    std::vector<game::PackSet> made_for;

    int fish_per_pack() const override { return per_pack; }
    std::unique_ptr<game::PackDraw> make_draw(game::PackSet set) override {
        made_for.push_back(set);
        return make ? make(set) : nullptr;
    }
};

class FakeHoverSounds : public game::HoverSounds {
public:
    int bumps = 0, fades_in = 0, fades_out = 0;

    void play_bump_sfx() override { ++bumps; }
    void fade_in_hover() override { ++fades_in; }
    void fade_out_hover() override { ++fades_out; }
};

// One of each, and the services structs over them.
struct CardFakes {
    FakeCardTank tank;
    FakePointer pointer;
    FakeRegistry registry;
    FakeCatalogue catalogue;
    FakePackDraws draws;
    FakeHoverSounds sounds;

    game::CardServices cards() { return {tank, pointer, registry, catalogue}; }
    game::PackServices packs() { return {draws, pointer, sounds}; }
};

}  // namespace cards_test
