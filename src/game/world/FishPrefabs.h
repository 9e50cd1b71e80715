#pragma once
// One prefab per species of the catalogue, "Fish/{name}", with the species' swimming
// values and drawn length from "Data/Fish_Tuning.json".
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class Fish;

constexpr const char* FISH_TUNING_PATH = "Data/Fish_Tuning.json";

// Registers every species of the catalogue file (read from the resource root) as a prefab.
// Safe to call again; returns the number of species registered.
int register_fish_prefabs();
// Writes a species' tuning values onto a fish; a value of the wrong type or out of range
// leaves the fish's default.
void apply_fish_tuning(Fish& fish, const nlohmann::json& tuning);
// The values of one species' entry that fit their fields; each one that does not gets a line
// naming the file, the species and the value (when `report`), and keeps the default.
nlohmann::json checked_fish_tuning(const nlohmann::json& entry, const std::string& file, const std::string& species,
                                   bool report);

}  // namespace game
