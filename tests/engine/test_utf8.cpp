// UTF-8 helpers on valid, cut-short, overlong and invalid bytes: cleaning and decoding agree on
// what a character is, and the character walks agree with both on the cleaned text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace {

using namespace gf;

// One table of byte strings, each with its expected sanitized and decoded forms, drives all three
// tests. The first checks sanitize(), decode() and encode() against the table. The second works
// out the character starts of the sanitized text and holds the index, step and prefix functions to
// them. The third walks the raw bytes, where only bounds and progress can be expected. A new row
// is therefore picked up by every test.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::string clean;       // what sanitize() keeps
    std::u32string decoded;  // what decode() gives
    bool shortest;           // every sequence in its shortest form: encode(decode()) gives the bytes back
};

const std::vector<Utf8Case>& utf8_cases() {
    static const std::vector<Utf8Case> cases = {
        {"empty", "", "", U"", true},
        {"ascii", "abc", "abc", U"abc", true},
        {"two bytes", "\xC3\xA9", "\xC3\xA9", U"\u00E9", true},
        {"three bytes", "\xE2\x82\xAC", "\xE2\x82\xAC", U"\u20AC", true},
        {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", U"\U0001F600", true},
        {"mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z",
         U"a\u00E9\u20AC\U0001F600z", true},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", std::u32string(1, char32_t(0xD800)), true},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", std::u32string(1, char32_t(0x110000)), true},
        {"largest four-byte form", "\xF7\xBF\xBF\xBF", "\xF7\xBF\xBF\xBF", std::u32string(1, char32_t(0x1FFFFF)), true},

        {"two bytes cut at the end", "a\xC3", "a", U"a\uFFFD", false},
        {"three bytes cut at the end", "\xE2\x82", "", U"\uFFFD\uFFFD", false},
        {"four bytes cut at the end", "\xF0\x9F\x98", "", U"\uFFFD\uFFFD\uFFFD", false},
        {"cut short before a letter", "\xE2\x82" "A", "A", U"\uFFFD\uFFFDA", false},
        {"cut short before the last letter", "\xE2" "A", "A", U"\uFFFDA", false},
        {"cut short by another lead", "\xC3\xC3\xA9", "\xC3\xA9", U"\uFFFD\u00E9", false},

        {"overlong nul", "\xC0\x80", "\xC0\x80", std::u32string(1, U'\0'), false},
        {"overlong two bytes", "\xC1\xBF", "\xC1\xBF", U"\u007F", false},
        {"overlong three bytes", "\xE0\x80\xAF", "\xE0\x80\xAF", U"/", false},
        {"overlong four bytes", "\xF0\x80\x80\x80", "\xF0\x80\x80\x80", std::u32string(1, U'\0'), false},

        {"stray continuation", "\x80", "", U"\uFFFD", false},
        {"continuation between letters", "a\xBF" "b", "ab", U"a\uFFFDb", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", "", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"bytes that lead nothing", "\xFE\xFF" "x", "x", U"\uFFFD\uFFFDx", false},
    };
    return cases;
}

// Byte indices where the characters of clean text start, then its size.
std::vector<size_t> boundaries(const std::string& clean) {
    // For "mixed" this gives 0, 1, 3, 6, 10 and the size 11. Empty text gives just 0. The loop
    // ends only if sequence_length() is above zero at each start before the end.
    std::vector<size_t> b{0};
    while (b.back() < clean.size()) b.push_back(b.back() + utf8::sequence_length(clean, b.back()));
    return b;
}

TEST(Utf8, CleaningAndDecodingAgree) {
    for (const Utf8Case& c : utf8_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::sanitize(c.bytes), c.clean);
        EXPECT_EQ(utf8::decode(c.bytes), c.decoded);
        // Sanitizing a second time must change nothing.
        EXPECT_EQ(utf8::sanitize(c.clean), c.clean);
        // One replacement for each byte the cleaning drops; the rest decodes as the clean text does.
        std::u32string kept;
        // This filter relies on no row holding a genuine, encoded U+FFFD, which would be taken for
        // a replacement and break the count below.
        for (char32_t cp : c.decoded)
            if (cp != U'\uFFFD') kept += cp;
        // For E2 82 followed by "A", decoding gives three code points of which one is kept, and
        // cleaning leaves one of three bytes, so both sides are 2.
        EXPECT_EQ(c.decoded.size() - kept.size(), c.bytes.size() - c.clean.size());
        EXPECT_EQ(utf8::decode(c.clean), kept);
        if (c.shortest) {
            // Overlong rows can't come back: C1 BF decodes to U+007F, which encodes as the single
            // byte 7F.
            EXPECT_EQ(utf8::encode(c.decoded), c.bytes);
        }
    }
}

TEST(Utf8, WalksMatchTheCharactersOfCleanText) {
    for (const Utf8Case& c : utf8_cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<size_t> b = boundaries(c.clean);
        // The last entry is the end of the text and not a start; since there is at least one
        // entry, this can't wrap below zero.
        const size_t chars = b.size() - 1;
        ASSERT_EQ(utf8::length(c.clean), chars);
        ASSERT_EQ(utf8::decode(c.clean).size(), chars);
        for (size_t k = 0; k < chars; ++k) {
            EXPECT_EQ(utf8::byte_index(c.clean, k), b[k]);
            EXPECT_EQ(utf8::chars_before(c.clean, b[k]), k);
            EXPECT_EQ(utf8::next(c.clean, b[k]), b[k + 1]);
            EXPECT_EQ(utf8::prev(c.clean, b[k + 1]), b[k]);
            EXPECT_EQ(utf8::prefix(c.clean, k), c.clean.substr(0, b[k]));
        }
        // An index past the last character stops at the end of the text.
        EXPECT_EQ(utf8::byte_index(c.clean, chars + 3), c.clean.size());
        EXPECT_EQ(utf8::prefix(c.clean, chars + 3), c.clean);
    }
}

TEST(Utf8, WalksStayInsideUncleanText) {
    for (const Utf8Case& c : utf8_cases()) {
        SCOPED_TRACE(c.name);
        const std::string& s = c.bytes;
        size_t steps = 0;
        // The step count stops a walk that makes no progress: each step must move at least one
        // byte, and the ASSERT leaves the test where an EXPECT would loop forever.
        for (size_t i = 0; i < s.size(); i = utf8::next(s, i)) ASSERT_LE(++steps, s.size());
        steps = 0;
        for (size_t i = s.size(); i > 0; i = utf8::prev(s, i)) ASSERT_LE(++steps, s.size());
        EXPECT_EQ(utf8::next(s, s.size()), s.size());
        EXPECT_EQ(utf8::prev(s, 0), 0u);
        // Text can't hold more characters than bytes, so this index is past the end for every row.
        EXPECT_LE(utf8::byte_index(s, s.size() + 1), s.size());
        EXPECT_EQ(utf8::sequence_length(s, s.size()), 0u);
    }
}

}  // namespace
