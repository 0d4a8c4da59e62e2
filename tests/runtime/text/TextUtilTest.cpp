/*
 * Checks the string helpers for markup and text offsets: escaping, UTF-16 lengths and cuts, UTF-8
 * repair, and conversion between code point and UTF-16 indices. Two rules recur: a surrogate pair
 * is never split, and bytes that are not valid UTF-8 come out as U+FFFD.
 */
#include <gtest/gtest.h>

#include "runtime/system/TextUtil.h"

namespace rt {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(TextUtil, EscapeMarkupMakesPlayerTextInert) {
    EXPECT_EQ(escapeMarkup("<b>Tom & \"Jerry\" 'x'</b>"),
              "&lt;b&gt;Tom &amp; &quot;Jerry&quot; &apos;x&apos;&lt;/b&gt;");
    EXPECT_EQ(escapeMarkup("主人"), "主人");
    EXPECT_EQ(escapeMarkup(""), "");
}

TEST(TextUtil, Utf16LengthCountsPairsAsTwo) {
    EXPECT_EQ(utf16Length(std::string_view("abc")), 3u);
    EXPECT_EQ(utf16Length(std::string_view("主人")), 2u);
    // The literal is in two parts because "b" is a hex digit and would be read into the escape
    // before it. The sum is 1 + 2 + 1 = 4.
    EXPECT_EQ(utf16Length(std::string_view("a\xF0\x9F\x98\x80" "b")), 4u); // a😀b
    EXPECT_EQ(utf16Length(std::string_view("")), 0u);
}

TEST(TextUtil, CutNeverSplitsAPairOrASequence) {
    const std::string emoji = "\xF0\x9F\x98\x80"; // U+1F600, two units
    struct Case {
        std::string text;
        std::size_t units;
        std::string expected;
    };
    const Case cases[] = {
        {"a" + emoji + "b", 0, ""},
        {"a" + emoji + "b", 1, "a"},
        {"a" + emoji + "b", 2, "a"}, // the pair would be split: left out whole
        {"a" + emoji + "b", 3, "a" + emoji},
        {"a" + emoji + "b", 4, "a" + emoji + "b"},
        {"a" + emoji + "b", 100, "a" + emoji + "b"},
        {"ごしゅじんさまだよ", 6, "ごしゅじんさ"},
        {"ab\xE3\x81", 5, "ab" + kFffd}, // a truncated sequence comes out repaired
    };
    for (const auto& c : cases) EXPECT_EQ(cutUtf16(c.text, c.units), c.expected) << c.text << " / " << c.units;
}

TEST(TextUtil, InvalidUtf8IsRepairedWithReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::string repaired;
    };
    // A sequence that starts well but stops early gives one replacement for all its bytes, as with
    // E3 81. If the second byte already rules the sequence out, each byte gives its own: three for
    // ED A0 80, four for F4 90 80 80.
    const Case cases[] = {
        {"plain あ", "plain あ"},
        {"a\xFF" "b", "a" + kFffd + "b"},
        {"\xC0\x80", kFffd + kFffd},                   // overlong NUL
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},       // a surrogate
        {"\xE3\x81", kFffd},                           // truncated
        {"\xE3\x81" "a", kFffd + "a"},                 // cut short by a new character
        {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd}, // above U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(repairUtf8(c.bytes), c.repaired);
        // Text counts as valid exactly when repair leaves it unchanged.
        EXPECT_EQ(isValidUtf8(c.bytes), c.bytes == c.repaired);
        EXPECT_TRUE(isValidUtf8(repairUtf8(c.bytes)));
    }
    EXPECT_EQ(encodeUtf8(std::u32string{U'a', char32_t(0xD800), char32_t(0x110000)}), "a" + kFffd + kFffd);
}

TEST(TextUtil, IndexConversionsAroundPairs) {
    // Code points 0, 1, 2 start at units 0, 1, 3; the end is code point 3 and unit 4.
    const std::u32string text = U"a\U0001F600b";
    EXPECT_EQ(codePointIndexOfUtf16(text, 0), 0u);
    EXPECT_EQ(codePointIndexOfUtf16(text, 1), 1u);
    EXPECT_EQ(codePointIndexOfUtf16(text, 2), 1u); // inside the pair: its start
    EXPECT_EQ(codePointIndexOfUtf16(text, 3), 2u);
    // An index past the end gives the end, here 3.
    EXPECT_EQ(codePointIndexOfUtf16(text, 9), 3u);
    EXPECT_EQ(utf16IndexOfCodePoint(text, 2), 3u);
    EXPECT_EQ(utf16IndexOfCodePoint(text, 3), 4u);
}

} // namespace
} // namespace rt
