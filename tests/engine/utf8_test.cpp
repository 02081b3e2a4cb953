// Typed text is counted and cut by characters: well-formed UTF-8 sequences, with malformed
// bytes dropped rather than passed on to the font.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/utf8.h"

namespace {

TEST(Utf8, SplitsIntoWholeCharacters) {
    const std::string text = "a\xC3\xA9\xE2\x98\x85\xF0\x9F\x98\x80z";
    EXPECT_EQ(eng::utf8::characters(text),
              (std::vector<std::string>{"a", "\xC3\xA9", "\xE2\x98\x85", "\xF0\x9F\x98\x80", "z"}));
    EXPECT_EQ(eng::utf8::length(text), 5u);
    EXPECT_EQ(eng::utf8::length(""), 0u);
}

TEST(Utf8, DropsMalformedBytes) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"lone continuation byte", "\x80"},
        {"cut-off two-byte sequence", "\xC3"},
        {"cut-off four-byte sequence", "\xF0\x9F\x98"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong three-byte", "\xE0\x80\xAF"},
        {"overlong four-byte", "\xF0\x80\x80\xAF"},
        {"surrogate half", "\xED\xA0\x80"},
        {"beyond the last code point", "\xF4\x90\x80\x80"},
        {"invalid lead byte", "\xFF"},
        {"NUL", std::string(1, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::utf8::characters("a" + c.bytes + "b"), (std::vector<std::string>{"a", "b"})) << c.what;
    // The largest code point and the last before the surrogates are fine.
    EXPECT_EQ(eng::utf8::length("\xF4\x8F\xBF\xBF\xED\x9F\xBF"), 2u);
}

}  // namespace
