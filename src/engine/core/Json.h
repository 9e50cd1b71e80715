#pragma once
// Reading JSON that comes from outside the program (scripts, saves, data files): the
// nesting is bounded before the parser sees the text, so a hostile file cannot exhaust
// the stack of whatever later walks the value, and every failure has a readable reason.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gf {

// Arrays and objects nested deeper than this are refused. Real files stay below ten.
constexpr int MAX_JSON_DEPTH = 128;

// The deepest nesting of arrays and objects in `text` (strings skipped); stops counting
// once past `limit` and gives limit + 1.
int json_nesting_depth(std::string_view text, int limit = MAX_JSON_DEPTH);

// Empty when `text` is nested no deeper than MAX_JSON_DEPTH, else the reason.
std::string json_depth_error(std::string_view text);

// Parses `text`; a discarded value when it is not JSON or nested too deep, with the reason
// in `error` (when given).
template <class Json = nlohmann::json>
Json parse_json(std::string_view text, std::string* error = nullptr) {
    std::string why = json_depth_error(text);
    if (why.empty()) {
        try {
            return Json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            why = e.what();
        }
    }
    if (error) *error = why;
    return Json(nlohmann::json::value_t::discarded);
}

// A vector as JSON ([x, y]), as properties of vector type take it.
inline nlohmann::json json_vec2(double x, double y) { return nlohmann::json::array({x, y}); }

}  // namespace gf
