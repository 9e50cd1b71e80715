#pragma once
// What the save writer needs of an object that is saved with the game: the prefab it is
// made from (named in its record) and its record. Objects carry the tag of their file
// ("Persistent_Globals" or "Persistent_Tank_Objects") and implement this.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class Persistent {
public:
    virtual ~Persistent() = default;
    // The prefab path ("Fish/Goldfish"); an empty path means the object cannot be saved.
    virtual std::string prefab_path() const = 0;
    // The object's record: one flat JSON object, keys in the order the loader applies them.
    virtual nlohmann::ordered_json save() = 0;
};

// "res://{prefab}.prefab", as records name their prefab.
inline std::string prefab_resource_path(const std::string& prefab) { return "res://" + prefab + ".prefab"; }

}  // namespace game
