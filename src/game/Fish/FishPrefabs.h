#pragma once
// One prefab per species of the catalogue, "Fish/{name}", with the species' swimming
// values and drawn length from "Data/Fish_Tuning.json".
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class Fish;

constexpr const char* FISH_TUNING_PATH = "Data/Fish_Tuning.json";

// Registers every species of the catalogue file (read from the resource root) as a prefab.
// Safe to call again; returns the number of species registered.
int register_fish_prefabs();
// Writes a species' tuning values onto a fish.
void apply_fish_tuning(Fish& fish, const nlohmann::json& tuning);

}  // namespace game
