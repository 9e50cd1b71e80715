#pragma once
// Reading the records of save files: parsing a line, typed look-ups, and the checks a stored
// value passes before the loader gives it to an object's field.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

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
    // Whether the loader may set a record's key as the object's field of that name.
    static bool is_saved_field(const std::string& key);
    // Why a stored value cannot be given to the field of that name, or nothing when it can.
    // Fields not checked here are checked by their own setters (a wrong type is refused there).
    static std::optional<std::string> impossible_value(const std::string& key, const Record& v);
    // A name read from a save that is used in a resource path: one plain path piece.
    static bool is_safe_resource_name(const std::string& name);
};

}  // namespace game
