/*
 * Builds a rule for one stored value and later tests a JSON value against it. Each factory fixes
 * the kind, and number also the range; problem then returns the first reason for refusal, or
 * nothing when the value fits. A default-made check accepts everything.
 */
#include "state/FieldCheck.h"

#include <cmath>

#include "state/SaveRecord.h"

namespace game {

FieldCheck FieldCheck::number(double min, double max) {
    FieldCheck c;
    c.kind_ = Kind::NUMBER;
    c.min_ = min;
    c.max_ = max;
    return c;
}

FieldCheck FieldCheck::plain_name() {
    FieldCheck c;
    c.kind_ = Kind::PLAIN_NAME;
    return c;
}

FieldCheck FieldCheck::truth() {
    FieldCheck c;
    c.kind_ = Kind::TRUTH;
    return c;
}

FieldCheck FieldCheck::text() {
    FieldCheck c;
    c.kind_ = Kind::TEXT;
    return c;
}

std::optional<std::string> FieldCheck::problem(const nlohmann::ordered_json& v) const {
    switch (kind_) {
        case Kind::NUMBER: {
            if (!v.is_number()) return "not a number";
            const double d = v.get<double>();
            // Both bounds are allowed: number(0, 10) takes 0 and 10 and refuses -1. NaN needs
            // isfinite, since it compares false with either bound.
            if (!std::isfinite(d) || d < min_ || d > max_) return "out of range";
            return std::nullopt;
        }
        case Kind::PLAIN_NAME:
            if (!v.is_string()) return "not a text";
            if (!SaveRecord::is_safe_resource_name(v.get<std::string>())) return "not a plain name";
            return std::nullopt;
        case Kind::TRUTH:
            if (!v.is_boolean()) return "not true or false";
            return std::nullopt;
        case Kind::TEXT:
            if (!v.is_string()) return "not a text";
            return std::nullopt;
        case Kind::ANY: break;
    }
    return std::nullopt;
}

}  // namespace game
