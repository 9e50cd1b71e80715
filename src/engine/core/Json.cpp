/*
 * Bounds nesting in one pass with a counter instead of recursion; mismatched brackets are left for
 * the parser.
 */
#include "engine/core/Json.h"

namespace gf {

int json_nesting_depth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Stops early; limit + 1 only means "too deep".
            if (deepest > limit) return limit + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string json_depth_error(std::string_view text) {
    if (json_nesting_depth(text, MAX_JSON_DEPTH) <= MAX_JSON_DEPTH) return {};
    return "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
}

}  // namespace gf
