#pragma once
// The engine's UTF-8 helpers: cleaning, decoding and encoding text, and counting and cutting
// it by characters (code points) for the text widgets.
#include <cstddef>
#include <string>

namespace gf::utf8 {

inline bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The helpers below walk text by its lead bytes: meant for clean text (as the widgets keep
// it, through sanitize()); on other bytes they never step outside the string.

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

// Bytes of the whole sequence that starts at byte index `i`; 0 when none starts there (a
// stray continuation, a byte that leads nothing, a sequence cut short). Overlong forms and
// surrogates are taken as the characters they spell: nothing here compares bytes for safety.
inline size_t sequence_length(const std::string& s, size_t i) {
    if (i >= s.size()) return 0;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if (!is_continuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return len;
}

// Drops each byte that is not part of a whole sequence (keeps valid text intact).
inline std::string sanitize(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t len = sequence_length(s, i);
        if (len > 0) out.append(s, i, len);
        i += len > 0 ? len : 1;
    }
    return out;
}

// The code points of `s`; each byte that sanitize() would drop becomes one U+FFFD.
inline std::u32string decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t len = sequence_length(s, i);
        if (len == 0) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        char32_t cp = len == 1 ? lead : len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += len;
    }
    return out;
}

// Appends code point `c` (at most 0x1FFFFF, as decode() gives) in UTF-8.
inline void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

inline std::string encode(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) append(out, c);
    return out;
}

}  // namespace gf::utf8
