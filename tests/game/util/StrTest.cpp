/*
 * Pins the exact output of the Str helpers, including the surprising results that callers may
 * depend on. Most tests run a table of inputs and expected texts; just the date tests need the
 * runtime, because they read its time zone. Many cases use Japanese text to show that the helpers
 * treat UTF-8 as characters and do not cut into a byte sequence. Empty search and pad strings are
 * included because a careless loop over them would never end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/util/Color.h"
#include "game/util/Str.h"
#include "runtime/system/TimeZone.h"
#include "support/RuntimeFixture.h"

namespace {

using game::Str;

TEST(StrTest, NullAndEmptyHelpers) {
    // The answer is inverted against the name; callers rely on it.
    EXPECT_TRUE(Str::isNullOrEmpty("abc"));
    EXPECT_FALSE(Str::isNullOrEmpty(""));
    EXPECT_FALSE(Str::isNullOrEmpty(std::nullopt));

    EXPECT_EQ(Str::emptyToNull(""), std::nullopt);
    EXPECT_EQ(Str::emptyToNull(std::nullopt), std::nullopt);
    EXPECT_EQ(Str::emptyToNull("a"), "a");
    EXPECT_EQ(Str::nullToEmpty(std::nullopt), "");
    EXPECT_EQ(Str::nullToEmpty("a"), "a");
}

TEST(StrTest, ReplaceAll) {
    struct Case {
        const char *text, *search, *replacement, *expected;
    };
    // The first case continues behind the match: "aa" becomes "b" and the remaining "a" stays,
    // giving "ba". The second shows that "$&" has no special meaning in the replacement.
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},         // from the left, no overlap
        {"a.b.c", ".", "$&", "a$&b$&c"},  // replacement is literal
        {"abc", "x", "y", "abc"},
        {"ねこねこ", "こ", "ko", "ねkoねko"},
        {"abc", "", "x", "abc"},          // empty search: unchanged, and it finishes
        {"", "", "x", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Str::replaceAll(c.text, c.search, c.replacement), c.expected) << c.text;
}

TEST(StrTest, Repeat) {
    EXPECT_EQ(Str::repeat("ab", 3), "ababab");
    EXPECT_EQ(Str::repeat("ab", 0), "");
}

TEST(StrTest, TrimLineWise) {
    struct Case {
        const char *text, *expected;
    };
    // The hiragana letters and the ideographic space all begin with byte E3, so trimming by single
    // bytes would damage the neighbouring letters.
    const Case cases[] = {
        {"  abc  ", "abc"},
        {"a  \n  b", "a\nb"},             // a single break survives, its spaces go
        {"a\n\nb", "ab"},                 // an empty line vanishes with both line feeds
        {"a \n \n b", "a\nb"},        // spaces hold the empty line: its first line feed survives
        {"|abc|\n|def|", "abc\ndef"},     // "|" counts as space at line ends
        {"a b", "a b"},                   // inner spaces stay
        {"\xE3\x80\x80全角\xE3\x80\x80", "全角"},
        {"あい \xE3\x80\x80\nうえ", "あい\nうえ"}, // letters that share the ideographic space's first byte
        {"\t\r\f x", "x"},
        {"a|b", "a|b"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Str::trim(c.text), c.expected) << c.text;
}

TEST(StrTest, TrimAllRemovesEverySpaceCharacter) {
    // With true, spaces and line breaks inside the text go as well. The literal is split before
    // "d" because a hex escape takes in every hex digit that follows, and "\x80d" would be read as
    // one escape.
    EXPECT_EQ(Str::trim(" a b|c\n\xE3\x80\x80" "d\t", true), "abcd");
}

TEST(StrTest, SplitAndTrim) {
    EXPECT_EQ(Str::splitAndTrim(" a , b ,c"), (std::vector<std::string>{"a", "b", "c"}));
    // The tab is both the delimiter and a space character, so the text must be split before the
    // pieces are trimmed.
    EXPECT_EQ(Str::splitAndTrim("a b\tc d", "\t", true), (std::vector<std::string>{"ab", "cd"}));
    // An empty text gives one empty piece, not an empty list, and empty pieces between delimiters
    // are kept so that positions do not shift.
    EXPECT_EQ(Str::splitAndTrim(""), std::vector<std::string>{""});
    EXPECT_EQ(Str::splitAndTrim("a,,b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(StrTest, NormalizeCRLF) {
    struct Case {
        const char *text, *replacement, *expected;
    };
    // The replacement is inserted once per line end and may be longer than the break it replaces.
    // A lone CR and a lone LF each count as a line end.
    const Case cases[] = {
        {"a\r\nb", "\n", "a\nb"},
        {"a\n\rb", "\n", "a\nb"},         // LF CR is one line end
        {"a\r\n\rb", "\n", "a\nb"},       // CR LF then CR: one
        {"a\n\r\nb", "\n", "a\n\nb"},     // LF then CR LF: two
        {"a\rb\nc", "<br>", "a<br>b<br>c"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str::normalizeCRLF(c.text, c.replacement), c.expected);
}

TEST(StrTest, TrimLineBreaksOnlyAtBothEnds) {
    // Strips CR, LF, the plain space and the ideographic space from both ends, while the inner
    // break keeps its surrounding spaces. Tabs are not part of the set, as the next check shows.
    EXPECT_EQ(Str::trimLineBreaks("\r\n \xE3\x80\x80" "a \n b\n\r \xE3\x80\x80"), "a \n b");
    EXPECT_EQ(Str::trimLineBreaks("\ta\t"), "\ta\t");
    EXPECT_EQ(Str::trimLineBreaks(" \n "), "");
}

TEST(StrTest, HalfToFull) {
    EXPECT_EQ(Str::halfToFull("A1 !"), "Ａ１　！");
    // These four do not map to the full-width form of the same character, unlike letters and
    // digits, which sit at a fixed distance from ASCII.
    EXPECT_EQ(Str::halfToFull("'\"~\\"), "\u2019\u201D\uFFE3\uFFE5");
    EXPECT_EQ(Str::halfToFull("a.b"), "ａ.ｂ");  // the full stop stays
    EXPECT_EQ(Str::halfToFull("ねこ\t"), "ねこ\t");
}

TEST(StrTest, Padding) {
    EXPECT_EQ(Str::padding("7", 3), "  7");
    // Whole pads are added while the text is too short: "ab7" has 3 of 4 units, so another pad
    // makes it 5.
    EXPECT_EQ(Str::padding("7", 4, "ab"), "abab7");
    EXPECT_EQ(Str::padding("7", 2, "ab"), "ab7");       // a longer pad overshoots
    // Two units plus one pad make 3. Counted in UTF-8 bytes, the text would already be 6 long and
    // get no pad.
    EXPECT_EQ(Str::padding("ねこ", 3, "*"), "*ねこ");  // counted in 16-bit units
    EXPECT_EQ(Str::padding("long", 2), "long");
    EXPECT_EQ(Str::padding("7", 5, ""), "7");           // empty pad: unchanged, and it finishes
}

TEST(StrTest, ZeroPadding) {
    EXPECT_EQ(Str::zeroPadding(5, 3), "005");
    EXPECT_EQ(Str::zeroPadding(12345, 3), "12345");
    EXPECT_EQ(Str::zeroPadding(-5, 3), "0-5");  // the zeros go in front of the sign
}

TEST(StrTest, NumberFormat) {
    struct Case {
        double number;
        const char* expected;
    };
    // Digits are grouped in threes from the right and the sign stays outside the groups. A
    // fraction of one digit is left as it is.
    const Case cases[] = {
        {0, "0"},          {999, "999"},           {1000, "1,000"},
        {1234567, "1,234,567"}, {-1234567, "-1,234,567"}, {1234.5, "1,234.5"},
        {0.1234, "0.1,234"},    // the fraction is grouped from its own end
    };
    for (const Case& c : cases) EXPECT_EQ(Str::numberFormat(c.number), c.expected) << c.number;
}

TEST(StrTest, SecToTimeString) {
    struct Case {
        std::uint32_t seconds;
        const char* delimiter;
        bool hours, secs;
        const char* expected;
    };
    // 3700 s is 1 h 1 min 40 s, so without hours it reads "01:40". 3725 s is 1 h 2 min 5 s, so
    // without seconds it reads "01:02". The hours field grows past two digits when needed.
    const Case cases[] = {
        {0, ":", true, true, "00:00:00"},
        {360000, ":", true, true, "100:00:00"},
        {3700, ":", false, true, "01:40"},  // whole hours dropped, not folded into minutes
        {3725, ":", true, false, "01:02"},
        {59, "-", true, true, "00-00-59"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str::secToTimeString(c.seconds, c.delimiter, c.hours, c.secs), c.expected);
}

TEST(StrTest, NumToAlphabetFormat) {
    struct Case {
        double number;
        const char* expected;
    };
    // Each letter is a factor of 1000, so 1500 is 1.50B and a million is 1.00C. Z is the last
    // letter and stands for 1e75; 1e80 would need 100000 of them and is held at 999.99Z.
    const Case cases[] = {
        {0, "0.00A"},        {1500, "1.50B"},   {1000000, "1.00C"},   {999, "999.00A"},
        {999500, "999.99B"}, {1234, "1.23B"},   {12.5, "12.50A"},     {1e80, "999.99Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str::numToAlphabetFormat(c.number), c.expected) << c.number;
}

TEST(StrTest, ColourCodes) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // Unreadable text gives 0, which cannot be told apart from black. A fraction is cut off, and
    // "-1" wraps to the largest 32-bit value.
    const Case cases[] = {
        {"#FF0000", 16711680}, {"#0000ff", 255}, {"0x10", 16}, {"255", 255}, {"12.7", 12},
        {"-1", 4294967295u},   {"red", 0},       {"", 0},      {"#", 0},     {"#GG", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Str::colorToUint(c.text), c.value) << c.text;

    EXPECT_EQ(Str::uintToColor(255), "#0000ff");
    // Six digits is a minimum, not a limit: a value with a top byte writes all eight.
    EXPECT_EQ(Str::uintToColor(0xABCDEF12), "#abcdef12");
    EXPECT_EQ(game::Color::HexToCode(game::Color::CodeToHex("#12AB34")), "#12ab34");
}

TEST(StrTest, Format) {
    // Marks refer to arguments by position, so one may be used twice or out of order.
    EXPECT_EQ(Str::format("{0}/{1} {0}", "a", 2), "a/2 a");
    EXPECT_EQ(Str::format("{1}{0}", 1.5, true), "true1.5");
    EXPECT_EQ(Str::format(std::nullopt, 1), "");
    EXPECT_EQ(Str::format("no marks"), "no marks");
}

class StrDateTest : public rt::test::RuntimeFixture {
protected:
    // A fixed zone keeps the expected texts the same on every host.
    void SetUp() override { rt().setService(std::make_shared<rt::TimeZone>(rt::TimeZone::fixed(9 * 3600))); }
};

TEST_F(StrDateTest, DateFormatUsesLocalTime) {
    // 2026-01-01 00:00:00.045 UTC is 09:00 in a +09:00 zone.
    const std::int64_t t = 1767225600045LL;
    EXPECT_EQ(Str::dateFormat(t), "2026-01-01 09:00:00");
    // Single pattern letters print without leading zeros, while SSS fills the milliseconds to
    // three digits, 45 becoming 045.
    EXPECT_EQ(Str::dateFormat(t, "yy/M/d H:m:s.SSS"), "26/1/1 9:0:0.045");
    EXPECT_EQ(Str::dateFormat(t, "yyyy年MM月dd日(E) a h時"), "2026年01月01日(木) 午前 9時");
    // Fifteen hours after 09:00 is midnight of the next day, shown as 00 and not 24. Quoted text
    // is copied literally, and two quotes inside it produce one apostrophe.
    EXPECT_EQ(Str::dateFormat(t + 15 * 3600 * 1000LL, "'at' HH:mm 'o''clock'"), "at 00:00 o'clock");
}

} // namespace
