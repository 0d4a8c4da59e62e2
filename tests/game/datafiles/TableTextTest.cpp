/*
 * Pins down how TableText turns raw text into rows of cells. One parameterized test feeds each
 * text to parse and compares the whole result. The plain tests after it cover line-end
 * normalization, separators other than the tab, and a table of 5001 rows. The cases rest on one
 * order of work: line ends become LF first, then lines are split into cells, and an empty line
 * ends the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/TableText.h"

namespace {

using game::TableText;
using Rows = TableText::Rows;

struct ParseCase {
    const char* what;
    std::string text;
    Rows expected;
};

class TableTextParse : public ::testing::TestWithParam<ParseCase> {};

// what is printed on failure because the generated case names carry only an index.
TEST_P(TableTextParse, GivesTheRowsTheGameSees) {
    EXPECT_EQ(TableText::parse(GetParam().text), GetParam().expected) << GetParam().what;
}

const Rows kTwoRows = {{"No", "名前"}, {"1", "ツノウサギ"}};

// Blanks are trimmed at the two ends of the whole text, not per cell: " a b \t c \t d " gives "a b
// ", " c " and " d". A line of spaces yields an empty row, while a truly empty line stops reading.
// The NUL case passes its length, 5, since a string built from a plain literal would end at the
// first NUL.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TableTextParse,
    ::testing::Values(
        ParseCase{"LF", "No\t名前\n1\tツノウサギ\n", kTwoRows},
        ParseCase{"CR LF", "No\t名前\r\n1\tツノウサギ\r\n", kTwoRows},
        ParseCase{"LF CR", "No\t名前\n\r1\tツノウサギ\n\r", kTwoRows},
        ParseCase{"lone CR", "No\t名前\r1\tツノウサギ\r", kTwoRows},
        ParseCase{"byte-order mark", "\xEF\xBB\xBFNo\t名前\n1\tツノウサギ", kTwoRows},
        ParseCase{"trailing blank lines and spaces", "No\t名前\n1\tツノウサギ  \n\n\n  ", kTwoRows},
        ParseCase{"leading blank lines", "\n\r\n  No\t名前\n1\tツノウサギ", kTwoRows},
        ParseCase{"an empty cell ends its row", "a\tb\t\tc\td\n", {{"a", "b"}}},
        ParseCase{"a trailing tab loses only the empty piece", "a\tb\t\n", {{"a", "b"}}},
        ParseCase{"a line starting with a tab has no cells", "h\n\tx\ny", {{"h"}, {}, {"y"}}},
        ParseCase{"a line of spaces has no cells and reading goes on", "h\n   \ny", {{"h"}, {}, {"y"}}},
        ParseCase{"the first empty line ends the table", "h\n1\n\n2\n3", {{"h"}, {"1"}}},
        ParseCase{"an empty line made by CR LF ends the table too", "h\r\n1\r\n\r\n2", {{"h"}, {"1"}}},
        ParseCase{"fillers and line-break marks stay text", "│\t|\t-\ta@b＠c", {{"│", "|", "-", "a@b＠c"}}},
        ParseCase{"huge numbers stay text", "99999999999999999999\t-1e400", {{"99999999999999999999", "-1e400"}}},
        ParseCase{"spaces inside and between inner cells stay", " a b \t c \t d ", {{"a b ", " c ", " d"}}},
        ParseCase{"tabs and ideographic spaces are not trimmed from cells", "\xE3\x80\x80x\t", {{"\xE3\x80\x80x"}}},
        ParseCase{"no header: the first line is row 0 all the same", "1\t2\n", {{"1", "2"}}},
        ParseCase{"empty text", "", {}},
        ParseCase{"only blanks and line ends", " \r\n \n\r\r", {}},
        ParseCase{"only a byte-order mark", "\xEF\xBB\xBF", {}},
        ParseCase{"a mark elsewhere is text", "a\xEF\xBB\xBF", {{"a\xEF\xBB\xBF"}}},
        ParseCase{"invalid UTF-8 passes through", "\xFF\xFE\t\x80", {{"\xFF\xFE", "\x80"}}},
        ParseCase{"NUL bytes are ordinary bytes", std::string("a\0b\tc", 5), {{std::string("a\0b", 3), "c"}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "case" + std::to_string(info.index); });

TEST(TableText, LineEndsNormalizeInTheGamesOrder) {
    // CR LF first, then LF CR, then lone CRs: "\r\n\r" is a single line end.
    EXPECT_EQ(TableText::normalizeLineEnds("a\r\n\rb\rc\n\rd"), "a\nb\nc\nd");
    // Were the three characters taken as two line ends, the empty line between them would end the
    // table after "a".
    EXPECT_EQ(TableText::parse("a\r\n\rb"), (Rows{{"a"}, {"b"}}));
}

TEST(TableText, OtherSeparators) {
    // The empty piece between the two commas drops "c" but not the next line.
    EXPECT_EQ(TableText::parse("a,b,,c\nd", ","), (Rows{{"a", "b"}, {"d"}}));
    EXPECT_EQ(TableText::parse("a::b\n", "::"), (Rows{{"a", "b"}}));
    // An empty separator leaves the line as one cell, tab included.
    EXPECT_EQ(TableText::parse("a\tb\n", ""), (Rows{{"a\tb"}}));
}

TEST(TableText, LargeTableKeepsEveryRowAndCell) {
    std::string text = "h1\th2\th3\n";
    for (int i = 1; i <= 5000; ++i) text += std::to_string(i) + "\tx\t" + std::to_string(i * 7) + "\r\n";
    const Rows rows = TableText::parse(text);
    ASSERT_EQ(rows.size(), 5001u);
    // The header is row 0, so a row's index equals the number in its first cell.
    EXPECT_EQ(rows[4321], (TableText::Row{"4321", "x", std::to_string(4321 * 7)}));
}

}  // namespace
