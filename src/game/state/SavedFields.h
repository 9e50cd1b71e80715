#pragma once
// The keys of one kind of save record, in the order they are written, with what the loader
// does with each and what a stored value must be: the part of a kind's field table that the
// loader reads (FieldTable adds how each value is written and bound).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/FieldCheck.h"

namespace game {

class SavedFields {
public:
    enum class Load {
        SET,     // the loader gives the stored value to the object's property of that name
        OWN,     // the loader reads it itself (the record's place, a fish's age, the offline income)
        NEVER,   // written only
    };
    struct Key {
        std::string key;
        Load load;
        FieldCheck check;
    };

    const std::vector<Key>& keys() const { return keys_; }
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // Whether the loader may set the record's key as the object's property of that name.
    bool is_set_by_loader(const std::string& key) const;
    // Why a stored value cannot be given to the field of that name, or nothing when it can
    // (also for a key of no field: whether to take it at all is is_set_by_loader's answer).
    std::optional<std::string> impossible_value(const std::string& key, const nlohmann::ordered_json& v) const;

protected:
    const Key* find(const std::string& key) const;
    std::vector<Key> keys_;
};

}  // namespace game
