/*
 * Checks text laid out and drawn by Pango, from line breaks and caret positions down to pixels.
 * The fixture installs Pango on the runtime, so text fields made by a test are measured and drawn
 * with it. The first tests compare lines, metrics and carets, the latter also between two ways of
 * reading them. The later ones render a field into a Picture and look at its pixels: against a
 * stored image, at the edges of the box, and after scrolling. The exact widths assume the font
 * that the tests are set up with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Renderer.h"
#include "support/RuntimeFixture.h"
#include "support/SaveScreenshot.h"

namespace rt {
namespace {

class PangoTextTest : public test::RuntimeFixture {
protected:
    // Runs before each test body, so no field is made before Pango is in place.
    PangoTextTest() { installPangoText(rt()); }

    std::vector<std::string> lines(const TextField& f) const {
        std::vector<std::string> out;
        for (int i = 0; i < f.numLines(); ++i) out.push_back(f.lineText(i));
        return out;
    }

    // The Japanese field of the reference image: two colours, two sizes, a break.
    std::shared_ptr<TextField> sampleField() {
        // Two tests share this field, and the stored reference image shows it: a change of text,
        // size or colour here needs a new image.
        auto f = make<TextField>();
        f->setBoxSize(360, 100);
        f->setWordWrap(true);
        f->background = true;
        f->backgroundColor = 0xFFFFFF;
        f->setDefaultStyle(TextStyle{.size = 24, .color = 0x202020});
        f->setMarkup(R"(日本語の<FONT COLOR="#E72924" SIZE="32">テキスト</FONT>表示です。<br>)"
                     R"(<font color="#2060c0">二行目は青い文字</font>)");
        return f;
    }
};

TEST_F(PangoTextTest, LinesMeanWhatTheFixedLayoutMeans) {
    auto f = make<TextField>();
    f->setDefaultStyle(TextStyle{.size = 20});
    // "\r" ends a paragraph, and one at the very end still opens an empty third line.
    f->setText("a\rb\r");
    EXPECT_EQ((lines(*f)), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_GT(f->lineMetrics(2).height, 15); // an empty line is as high as its font
    EXPECT_NEAR(f->textHeight(), 3 * f->lineMetrics(0).height, 1e-9);

    f->setText("hello world");
    const double full = f->textWidth();
    f->setWordWrap(true);
    // The box is 4 pixels wider than the room for text, so three quarters of the full width
    // remain: enough for "hello", not for both words.
    f->setBoxWidth(full * 0.75 + 4);
    EXPECT_EQ((lines(*f)), (std::vector<std::string>{"hello ", "world"}));
    EXPECT_LT(f->lineMetrics(0).width, full * 0.6); // the hanging blank is not counted

    f->setText("あいうえおかきくけこ");
    // 105 pixels leave 101 for text: five kana of 20 pixels fit and a sixth does not.
    f->setBoxWidth(5 * 20 + 4 + 1); // IPA Gothic's kana are one em wide
    EXPECT_EQ((lines(*f)), (std::vector<std::string>{"あいうえお", "かきくけこ"}));
    f->setBoxWidth(10); // narrower than one character: one a line, no endless loop
    EXPECT_EQ(f->numLines(), 10);

    f->setText("ab");
    const TextLine& line = f->layout().lines[0];
    // Two characters have three caret places: before, between and after them. The last one is the
    // end of the line.
    ASSERT_EQ(line.caretX.size(), 3u);
    EXPECT_EQ(line.caretX[0], 0);
    EXPECT_LT(line.caretX[1], line.caretX[2]);
    EXPECT_NEAR(line.caretX[2], line.width, 1e-9);
}

// Carets read off the glyphs against Pango's own per-character answer, to the Pango unit: the
// line widths place aligned text, so any difference would move pixels.
TEST_F(PangoTextTest, CaretsReadOffTheGlyphsAreThoseThatPangoGives) {
    const auto fast = std::make_shared<PangoMeasurer>();
    // Both measurers share one engine and so the same fonts; only the way of reading carets
    // differs.
    const PangoMeasurer asking(fast->engine(), PangoMeasurer::CaretReading::AskPango);
    const ResolvedStyle base{.size = 24};
    struct Case {
        const char* what;
        const char* markup;
        double wrap;
    };
    // Plain text is the easy case. In ligatures, combined marks and emoji sequences several
    // characters share a glyph or cluster, and in right-to-left runs the carets move against the
    // order of the text. A wrap of 0 leaves the lines unbroken.
    const Case cases[] = {
        {"kerned latin", "AVAWAY To Tj Wa. yes", 0},
        {"ligatures", "office affluent ffi", 0},
        {"kana and kanji, wrapped", "日本語のテキスト表示です。二行目は青い文字もあります", 120},
        {"words wrapped, blanks hanging", "hello world  and  more words here", 90},
        {"word broken with a hyphen", "Supercalifragilisticexpialidocious", 80},
        {"runs of two sizes and spacing", R"(ab<FONT SIZE="40">CD</FONT><FONT LETTERSPACING="3">ef gh</FONT>ij)", 0},
        {"bold and colour", "<b>Bold</b> <FONT COLOR=\"#E72924\">red</FONT> plain", 0},
        {"paragraphs and empty lines", "one<br><br>three<br>", 0},
        {"tab and ideographic space", "a\tb\u3000c", 0},
        {"combined marks", "e\u0301te\u0301 cafe\u0301", 0},
        {"emoji sequences", "a\U0001F469\u200D\U0001F469\u200D\U0001F467b \U0001F1EF\U0001F1F5 \u2764\uFE0F", 0},
        {"right to left between", "abc \u05E9\u05DC\u05D5\u05DD def \u0645\u0631\u062D\u0628\u0627", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StyledText content = parseMarkup(c.markup, base);
        const LayoutRequest request{content.text, content.runs, base, c.wrap};
        const std::vector<LineBox> got = fast->breakLines(request);
        const std::vector<LineBox> want = asking.breakLines(request);
        // A different number of lines ends this test at once, as the loop indexes both lists by
        // the same k.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(got[k].begin, want[k].begin);
            EXPECT_EQ(got[k].end, want[k].end);
            // Compared for exact equality, with no tolerance.
            EXPECT_EQ(got[k].caretX, want[k].caretX);
            EXPECT_EQ(got[k].width, want[k].width);
        }
    }
}

TEST_F(PangoTextTest, SizesComeFromTheRuns) {
    auto f = sampleField();
    ASSERT_EQ(f->numLines(), 2);
    EXPECT_GT(f->lineMetrics(0).ascent, f->lineMetrics(1).ascent); // the 32 px run
    // The tags are gone from the plain text, and <br> has become "\r".
    EXPECT_EQ(f->text(), "日本語のテキスト表示です。\r二行目は青い文字");
}

// Shift 24 is alpha, 16 red, 8 green and 0 blue. The result is a double so that a difference of
// two channels can go below zero before abs(); unsigned values would wrap round.
double channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Compares two pictures loosely: hinting and antialiasing may move single pixels.
void expectSimilar(const Picture& actual, const Picture& reference) {
    ASSERT_EQ(actual.width(), reference.width());
    ASSERT_EQ(actual.height(), reference.height());
    int off = 0;
    double total = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const std::uint32_t a = actual.getPixel32(x, y), r = reference.getPixel32(x, y);
            double worst = 0;
            // A pixel counts by its worst channel, alpha included, so an error in one colour is
            // not thinned out by three good ones.
            for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(channel(a, s) - channel(r, s)));
            total += worst;
            if (worst > 64) ++off;
        }
    }
    const double pixels = double(actual.width()) * actual.height();
    // For the 360 x 100 field, 36000 pixels, fewer than 360 may differ by more than 64. The mean
    // catches the opposite case, a slight shift spread over the whole picture.
    EXPECT_LT(off, pixels * 0.01) << "pixels far from the reference";
    EXPECT_LT(total / pixels, 3.0) << "mean difference from the reference";
}

TEST_F(PangoTextTest, RendersLikeTheReferenceImage) {
    auto f = sampleField();
    Picture actual(360, 100, true, 0);
    Renderer renderer;
    renderer.renderNode(*f, actual, Matrix{}, nullptr, nullptr, true);
    const char* data = std::getenv("VANTORO_TEST_DATA");
    ASSERT_NE(data, nullptr);
    const std::string path = std::string(data) + "/text/japanese_field.png";
    // With this variable set the current drawing replaces the reference and is then compared with
    // itself, so only the colour counts below still test anything. Set it only after looking at
    // the new image.
    if (std::getenv("VANTORO_UPDATE_REFERENCE")) {
        ASSERT_TRUE(actual.savePng(path));
    }
    // Saved before the comparison, so the picture is there to look at when that fails.
    actual.savePng((rt::test::screenshotRoot().path() / "japanese_field_actual.png").string());
    const auto reference = Picture::loadPng(path);
    ASSERT_TRUE(reference) << path;
    expectSimilar(actual, *reference);

    // The red run is really red and the blue line really blue.
    int red = 0, blue = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 360; ++x) {
            const std::uint32_t p = actual.getPixel(x, y);
            // The run's colour E72924 is 231, 41, 36 and passes, while white and the dark grey
            // text do not. The second line, 2060c0, has blue 192 and red 32. Blurred edges mix
            // with the white background and may drop out, hence the modest minimum of 100.
            if (channel(p, 16) > 180 && channel(p, 8) < 90 && channel(p, 0) < 90) ++red;
            if (channel(p, 0) > 150 && channel(p, 16) < 90) ++blue;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

TEST_F(PangoTextTest, DrawsOnlyInsideTheBoxWithTheColourAdjustment) {
    auto f = make<TextField>();
    f->setDefaultStyle(TextStyle{.size = 30, .color = 0x000000});
    f->setBoxSize(60, 30); // the text runs past the box on the right and below
    f->setText("あいうえおかきくけこ\rさしすせそ");
    auto holder = make<Container>();
    holder->addChild(f);
    f->setPosition(10, 10);
    // The multipliers of 0 remove the black and the offsets of 255 put white in its place; alpha
    // keeps its factor of 1.
    f->setColorAdjust(ColorAdjust{0, 0, 0, 1, 255, 255, 255, 0}); // white
    holder->setAlpha(0.5);
    auto root = make<Container>();
    root->addChild(holder);

    Picture out(200, 100, true, 0);
    Renderer renderer;
    renderer.renderNode(*root, out, Matrix{}, nullptr, nullptr, true);
    int inked = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t p = out.getPixel32(x, y);
            if ((p >> 24) == 0) continue;
            ++inked;
            // The box is 60 x 30 at (10, 10), so ink may lie in columns 10 to 69 and rows 10 to
            // 39.
            EXPECT_TRUE(x >= 10 && x < 70 && y >= 10 && y < 40) << x << "," << y;
            // Half of 255 is 127.5, taken from the parent's alpha; 129 leaves room for rounding.
            EXPECT_LE(p >> 24, 129u);
            EXPECT_GE(channel(p, 16), 250);
        }
    }
    // Without ink the checks in the loop would never run, and the test would pass on an empty
    // picture.
    EXPECT_GT(inked, 50);
}

TEST_F(PangoTextTest, ScrolledFieldsDrawTheirVisibleLines) {
    auto f = make<TextField>();
    f->setDefaultStyle(TextStyle{.size = 20});
    // The field is still empty here, and its one line gives the height of the font. With the 4
    // pixels of margin the box shows a single line.
    f->setBoxSize(100, f->lineMetrics(0).height + 4);
    f->setText("\r\r\r■");
    Picture out(100, 40, true, 0);
    Renderer renderer;
    renderer.renderNode(*f, out, Matrix{}, nullptr, nullptr, true);
    // Takes the picture by reference, so the second call counts what the second drawing left.
    const auto inked = [&] {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) n += (out.getPixel32(x, y) >> 24) > 0;
        return n;
    };
    EXPECT_EQ(inked(), 0);
    f->setScrollV(4);
    renderer.renderNode(*f, out, Matrix{}, nullptr, nullptr, true);
    EXPECT_GT(inked(), 100);
}

} // namespace
} // namespace rt
