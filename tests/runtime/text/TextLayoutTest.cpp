/*
 * Checks line breaking, measuring, auto size, alignment, scrolling and hit testing of a TextField
 * with fixed character widths, so the expected pixels can be worked out by hand. The LayoutTest
 * cases share a field made by the fixture: they set box, style and text, then read lines, metrics
 * or boxes back. The two cases outside the fixture build their own Runtime, as one needs a
 * measurer that counts layouts and the other none at all. Character offsets and line indices start
 * at 0, scroll positions at 1.
 */
#include <gtest/gtest.h>

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

// Fixed metrics: 10 px a character (20 px wide ones), lines 16 + 4 = 20 px high.
class LayoutTest : public test::RuntimeFixture {
protected:
    // The measurer is installed before the field is made. GoogleTest builds a new fixture for each
    // test, so no setting carries over between tests.
    LayoutTest() {
        rt().setService<TextMeasurer>(std::make_shared<FixedMeasurer>());
        field = make<TextField>();
    }
    // Blanks at the end of a line are kept, the break itself is not: "one\rtwo three" gives "one",
    // "two ", "three" in a 64 px box.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int i = 0; i < field->numLines(); ++i) out.push_back(field->lineText(i));
        return out;
    }
    std::shared_ptr<TextField> field;
};

TEST_F(LayoutTest, WrapsLatinAtSpacesAndWideTextAnywhere) {
    struct Case {
        std::string text;
        double boxWidth; // the text area is 4 px narrower
        std::vector<std::string> lines;
    };
    // A box of 104 leaves 100 px, ten narrow characters: "hello world" needs 110, so the line ends
    // after the blank and "world foo" (90) goes below. In a box of 64, "abcあ" takes 30 + 20 = 50
    // of 60 px and one more wide character would make 70. A box of 0 still puts one character on
    // each line.
    const Case cases[] = {
        {"hello world foo", 104, {"hello ", "world foo"}},
        {"hello world", 114, {"hello world"}}, // exactly fits
        {"hello  world", 84, {"hello  ", "world"}}, // blanks hang at the end
        {"abcdefghijklmno", 54, {"abcde", "fghij", "klmno"}}, // a long word breaks anywhere
        {"あいうえおかきくけこ", 104, {"あいうえお", "かきくけこ"}},
        {"abcあいう", 64, {"abcあ", "いう"}},
        {"ab あい cd", 64, {"ab あ", "い cd"}},
        {"ああ", 20, {"あ", "あ"}}, // wider than the field: one a line
        {"abc", 0, {"a", "b", "c"}},
        {"one\rtwo three", 64, {"one", "two ", "three"}},
    };
    for (const auto& c : cases) {
        field->setWordWrap(true);
        field->setBoxWidth(c.boxWidth);
        field->setText(c.text);
        EXPECT_EQ(lines(), c.lines) << c.text << " in " << c.boxWidth;
    }
}

TEST_F(LayoutTest, LineBreaksAreStoredAsCarriageReturns) {
    // The pair "\r\n" is one break, so this gives four lines, not five.
    field->setText("a\rb\nc\r\nd");
    EXPECT_EQ(field->text(), "a\rb\rc\rd");
    EXPECT_EQ((lines()), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A break at the end opens an empty last line, which counts in the height: 2 * 20 = 40.
    field->setText("a\r");
    EXPECT_EQ(field->numLines(), 2);
    EXPECT_EQ(field->textHeight(), 40);
    field->setText("a\r\rb");
    EXPECT_EQ((lines()), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(LayoutTest, MeasuresTextAndLines) {
    field->setText("ab \rあい");
    EXPECT_EQ(field->numLines(), 2);
    // The widest line counts: two wide characters make 40, "ab" only 20.
    EXPECT_EQ(field->textWidth(), 40);
    EXPECT_EQ(field->textHeight(), 40);
    const LineMetrics m = field->lineMetrics(0);
    EXPECT_EQ(m.width, 20); // the trailing blank is not counted
    EXPECT_EQ(m.ascent, 16);
    EXPECT_EQ(m.descent, 4);
    EXPECT_EQ(m.height, 20);
    // Half of the 4 px by which the text area is narrower than the box.
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(field->lineOffset(1), 4);
    EXPECT_EQ(field->lineLength(0), 4); // its break included
    EXPECT_EQ(field->lineLength(1), 2);
    // The break at offset 3 belongs to the line it ends; offset 4 starts the next line.
    EXPECT_EQ(field->lineIndexOfChar(3), 0);
    EXPECT_EQ(field->lineIndexOfChar(4), 1);
    // A line that does not exist answers -1 or zeroed metrics instead of failing.
    EXPECT_EQ(field->lineOffset(2), -1);
    EXPECT_EQ(field->lineMetrics(-1).height, 0);

    // Leading is added to the last line too: 2 * (20 + 5) = 50.
    field->setLeading(5);
    EXPECT_EQ(field->lineMetrics(0).height, 25);
    EXPECT_EQ(field->textHeight(), 50);
    // Spacing follows the last character as well: 2 * 20 + 2 * 1 = 42.
    field->setLetterSpacing(1);
    EXPECT_EQ(field->textWidth(), 42);

    // An empty text keeps one line but has no height, unlike the empty line after a break above.
    field->setText("");
    EXPECT_EQ(field->numLines(), 1);
    EXPECT_EQ(field->textWidth(), 0);
    EXPECT_EQ(field->textHeight(), 0);
}

TEST_F(LayoutTest, OffsetsCountSixteenBitUnits) {
    field->setText("\U0001F600a\rb");
    EXPECT_EQ(field->length(), 5);
    EXPECT_EQ(field->lineOffset(1), 4);
    // The emoji fills offsets 0 and 1, so "a" is at 2. The end is exclusive: 2 to 3 colours this
    // one character.
    field->setStyle(TextStyle{.color = 0xFF}, 2, 3);
    EXPECT_EQ(field->styleAt(2).color, 0xFFu);
    EXPECT_EQ(field->styleAt(0).color, 0u);
}

TEST_F(LayoutTest, AutoSizeMovesTheBoxByItsAnchor) {
    struct Case {
        TextAutoSize mode;
        double x; // box left after "abc" (30 px) in a 100 px box
        double xAfterLonger; // after "abcdefgh" (80 px)
    };
    // The box is the text plus 4 px each way: 34 x 24, then 84 x 24. Center gives (100 - 34) / 2 =
    // 33; the longer text keeps the middle at 50, so 50 - 42 = 8. Right keeps the edge at 100: 100
    // - 34 = 66, then 100 - 84 = 16.
    const Case cases[] = {
        {TextAutoSize::Left, 0, 0},
        {TextAutoSize::Center, 33, 8},
        {TextAutoSize::Right, 66, 16},
    };
    for (const auto& c : cases) {
        // A new field for each row, since the box left by one mode would be the starting box of
        // the next.
        auto f = make<TextField>();
        f->setBoxSize(100, 100);
        f->setAutoSize(c.mode);
        f->setText("abc");
        EXPECT_EQ(f->box(), (Rect{c.x, 0, 34, 24})) << int(c.mode);
        f->setText("abcdefgh");
        EXPECT_EQ(f->box(), (Rect{c.xAfterLonger, 0, 84, 24})) << int(c.mode);
        EXPECT_EQ(f->bounds(f.get()), f->box());
        EXPECT_EQ(f->x(), 0); // the node stays where the timeline put it
    }
    // A wrapping field keeps its width and grows downward.
    field->setBoxSize(54, 10);
    field->setWordWrap(true);
    field->setAutoSize(TextAutoSize::Center);
    // 50 px hold five characters, so twelve take three lines: 3 * 20 + 4 = 64. The x stays 0
    // although the mode is Center.
    field->setText("abcdefghijkl");
    EXPECT_EQ(field->box(), (Rect{0, 0, 54, 64}));
}

TEST_F(LayoutTest, AlignmentPlacesLinesInTheBox) {
    field->setBoxSize(104, 100);
    field->setDefaultStyle(TextStyle{.align = TextAlign::Center});
    field->setText("abc\rabcdef");
    // The 2 px margin plus half of the free space: (100 - 30) / 2 = 35 and (100 - 60) / 2 = 20.
    EXPECT_EQ(field->lineMetrics(0).x, 2 + 35);
    EXPECT_EQ(field->lineMetrics(1).x, 2 + 20);
    // Unlike a new default style, this moves text that is already set.
    field->setAlign(TextAlign::Right);
    EXPECT_EQ(field->lineMetrics(0).x, 2 + 70);
    field->setText("abcdefghijklmnop"); // wider than the box: starts at the left
    EXPECT_EQ(field->lineMetrics(0).x, 2);
}

TEST_F(LayoutTest, ScrollsByWholeLines) {
    field->setBoxSize(100, 44); // two lines visible
    field->setText("1\r2\r3\r4\r5");
    EXPECT_EQ(field->scrollV(), 1);
    // The highest scroll position still fills the box: 5 lines - 2 visible + 1 = 4.
    EXPECT_EQ(field->maxScrollV(), 4);
    EXPECT_EQ(field->bottomScrollV(), 2);
    field->setScrollV(3);
    EXPECT_EQ(field->bottomScrollV(), 4);
    EXPECT_EQ(field->scrollOffset(), 40);
    field->setScrollV(99);
    EXPECT_EQ(field->scrollV(), 4);
    // A shorter text pulls the scroll position back into its new range.
    field->setText("1");
    EXPECT_EQ(field->scrollV(), 1);
    EXPECT_EQ(field->maxScrollV(), 1);
}

// The field has no text here, so the hit comes from the box alone.
TEST_F(LayoutTest, HitsOverTheWholeBox) {
    field->setBoxSize(50, 30);
    EXPECT_TRUE(field->hitContent({49, 29}));
    EXPECT_FALSE(field->hitContent({51, 10}));
    EXPECT_EQ(field->width(), 50);
}

// A list of many fields is placed by its bounds before anything is drawn: a fixed box answers
// without laying its text out, and a text is laid out once however often it is read.
TEST(LayoutCount, FixedBoxesAreNotLaidOutToBePlaced) {
    // Passes the work on to FixedMeasurer and the base class, so the sizes stay the same and only
    // the count is added.
    struct Counting : TextMeasurer {
        RunMetrics measure(std::u32string_view run, const ResolvedStyle& style) const override {
            return fixed.measure(run, style);
        }
        std::vector<LineBox> breakLines(const LayoutRequest& request) const override {
            ++layouts;
            return TextMeasurer::breakLines(request);
        }
        FixedMeasurer fixed;
        // Mutable because breakLines() is const.
        mutable int layouts = 0;
    };
    Runtime runtime;
    const auto counting = std::make_shared<Counting>();
    runtime.setService<TextMeasurer>(counting);
    auto row = make<Container>();
    auto f = make<TextField>();
    row->addChild(f);
    f->setBoxSize(120, 40);
    f->setText("1000");
    f->setText("999");
    EXPECT_EQ(row->height(), 40);
    EXPECT_EQ(f->bounds(row.get()), (Rect{0, 0, 120, 40}));
    EXPECT_TRUE(f->hitContent({119, 39}));
    EXPECT_EQ(counting->layouts, 0);
    // The first question about the text lays it out; numLines() then reuses that result.
    EXPECT_EQ(f->textWidth(), 30);
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_EQ(counting->layouts, 1);

    // Changing the mode drops the kept layout: height() costs a second one, which box() shares.
    f->setAutoSize(TextAutoSize::Left); // now the box follows the text
    EXPECT_EQ(row->height(), 24);
    EXPECT_EQ(f->box(), (Rect{0, 0, 34, 24}));
    EXPECT_EQ(counting->layouts, 2);
}

TEST(LayoutWithoutService, FallsBackToTheFixedMeasurer) {
    Runtime runtime;
    auto f = make<TextField>();
    f->setText("abc");
    EXPECT_EQ(f->textWidth(), 30);
}

TEST_F(LayoutTest, UnknownFontsFallBackWithADebugLine) {
    EXPECT_EQ(fontFamilyFor("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(fontFamilyFor("ＭＳ　ゴシック"), "IPAGothic");
    EXPECT_EQ(fontFamilyFor("Meiryo"), "IPAGothic");
    EXPECT_EQ(fontFamilyFor("ipamincho"), "IPAMincho");
    // Starts as true, so the check below passes only if the lookup writes false. The returned name
    // alone cannot tell a fallback from a known font, as both can be IPAGothic.
    bool known = true;
    EXPECT_EQ(fontFamilyFor("Comic Whatever", &known), "IPAGothic");
    EXPECT_FALSE(known);
    field->setDefaultStyle(TextStyle{.font = "Arial"});
    // Has to come before the markup below, which is expected to log this very text.
    EXPECT_FALSE(logged("unknown font"));
    field->setMarkup("<font face='Comic Whatever'>x</font>");
    EXPECT_TRUE(logged("unknown font \"Comic Whatever\""));
}

} // namespace
} // namespace rt
