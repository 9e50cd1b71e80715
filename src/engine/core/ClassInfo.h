#pragma once
// What a class of objects offers by name: its properties and script methods, and its base.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace gf {

class Object;

struct ClassInfo {
    struct Property {
        std::function<nlohmann::json(const Object&)> get;
        std::function<void(Object&, const nlohmann::json&)> set;  // empty for read-only properties
        // Writes the value from plain numbers (1 for a number, 2 for a vector, 3 or 4 for a colour)
        // without going through JSON; false when the count does not fit. Empty for other types.
        std::function<bool(Object&, const double*, int)> set_numbers;
        // Reads a number (1) or a vector (2) into out without going through JSON; empty for other types.
        std::function<int(const Object&, double*)> get_numbers;
    };
    using Method = std::function<nlohmann::json(Object&, const std::vector<nlohmann::json>&)>;

    std::string name;
    const ClassInfo* base = nullptr;
    std::map<std::string, Property> properties;
    std::map<std::string, Method> methods;

    const Property* find_property(const std::string& n) const;
    const Method* find_method(const std::string& n) const;
};

}  // namespace gf
