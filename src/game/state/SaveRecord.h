#pragma once
// Reading the records of save files: parsing a line, typed look-ups, and the fields of the
// kind of record an object is saved as.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gf {
class Object;
}

namespace game {

class SavedFields;

class SaveRecord {
public:
    using Record = nlohmann::ordered_json;

    // A record line, or a discarded value when the line is not a JSON object.
    static Record parse(const std::string& line);
    // Every line is a record.
    static bool all_parse(const std::vector<std::string>& lines);
    // One line of JSON; text that is not UTF-8 is replaced rather than refused.
    static std::string text(const Record& r);
    // The text at key, or null.
    static const std::string* string_at(const Record& r, const char* key);
    // The finite number at key.
    static std::optional<double> number_at(const Record& r, const char* key);
    // The fields of the record kind of `target` (which keys the loader sets on it and what a
    // stored value must be), or null when it is not saved.
    static const SavedFields* fields_of(const gf::Object& target);
    // A name read from a save that is used in a resource path: one plain path piece.
    static bool is_safe_resource_name(const std::string& name);
};

}  // namespace game
