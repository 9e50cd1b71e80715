#pragma once
// Small UTF-8 helpers for text widgets: counts and cuts by characters (code points).
#include <cstddef>
#include <string>

namespace gf::utf8 {

inline bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// Number of characters.
inline size_t length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += is_continuation(c) ? 0 : 1;
    return n;
}
// Byte index of character `chars` (the size when beyond the end).
inline size_t byte_index(const std::string& s, size_t chars) {
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && is_continuation(static_cast<unsigned char>(s[i]))) ++i;
        --chars;
    }
    return i;
}
// The first `chars` characters.
inline std::string prefix(const std::string& s, size_t chars) { return s.substr(0, byte_index(s, chars)); }
// Byte index of the character boundary after / before byte index `i`.
inline size_t next(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && is_continuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}
inline size_t prev(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && is_continuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}
// Characters before byte index `i`.
inline size_t chars_before(const std::string& s, size_t i) { return length(s.substr(0, std::min(i, s.size()))); }
// Drops bytes that cannot start or continue a character sequence properly (keeps valid text intact).
inline std::string sanitize(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = is_continuation(static_cast<unsigned char>(s[i + k]));
        if (ok) out.append(s, i, len);
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace gf::utf8
