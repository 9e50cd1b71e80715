/*
 * Answers questions about one key by searching the kind's key table from the front, so the first
 * entry of a name counts.
 */
#include "state/SavedFields.h"

#include <algorithm>

namespace game {

// The pointer goes into keys_ and may dangle once a key is added.
const SavedFields::Key* SavedFields::find(const std::string& key) const {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Key& k) { return k.key == key; });
    return it == keys_.end() ? nullptr : &*it;
}

bool SavedFields::is_set_by_loader(const std::string& key) const {
    const Key* k = find(key);
    return k && k->load == Load::SET;
}

std::optional<std::string> SavedFields::impossible_value(const std::string& key, const nlohmann::ordered_json& v) const {
    const Key* k = find(key);
    return k ? k->check.problem(v) : std::nullopt;
}

}  // namespace game
