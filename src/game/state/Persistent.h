#pragma once
// What the save writer and loader need of an object that is saved with the game: the prefab
// it is made from (named in its record), its record, and the fields of its kind of record.
// Objects carry the tag of their file ("Persistent_Globals" or "Persistent_Tank_Objects")
// and implement this, most of it from their kind's FieldTable.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "state/SavedFields.h"

namespace game {

class Persistent {
public:
    virtual ~Persistent() = default;
    // The prefab path ("Fish/Goldfish"); an empty path means the object cannot be saved.
    virtual std::string prefab_path() const = 0;
    // The object's record: one flat JSON object, keys in the order the loader applies them.
    virtual nlohmann::ordered_json save() = 0;
    // The fields of its kind of record: what the loader sets and what a stored value must be.
    virtual const SavedFields& saved_fields() const = 0;
};

// "res://{prefab}.prefab", as records name their prefab.
inline std::string prefab_resource_path(const std::string& prefab) { return "res://" + prefab + ".prefab"; }

}  // namespace game
