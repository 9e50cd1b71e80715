#pragma once
// What a stored value must be before the loader gives it to an object: a finite number
// within a range, a plain name (one path piece: it goes into resource paths), a truth value,
// a text, or anything (the field's setter refuses a wrong type itself).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class FieldCheck {
public:
    // Any value; the setter decides.
    FieldCheck() = default;
    static FieldCheck number(double min, double max);
    static FieldCheck plain_name();
    // true or false.
    static FieldCheck truth();
    // Any text.
    static FieldCheck text();

    // Why v cannot be given to the field, or nothing when it can.
    std::optional<std::string> problem(const nlohmann::ordered_json& v) const;

private:
    enum class Kind { ANY, NUMBER, PLAIN_NAME, TRUTH, TEXT };
    Kind kind_ = Kind::ANY;
    double min_ = 0, max_ = 0;
};

}  // namespace game
