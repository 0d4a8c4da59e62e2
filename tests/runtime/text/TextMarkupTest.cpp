/*
 * Checks the way from markup to styled text and back. The MarkupTest cases go through a TextField
 * of default size 24 and compare what markup() writes, or the style at an offset. The Markup cases
 * call parseMarkup() and writeMarkup() directly with a plain ResolvedStyle as the base, size 12
 * and black. Broken input is not an error in these tests: an attribute value that cannot be read
 * leaves the surrounding style, and a tag or entity that cannot be read stays as text.
 */
#include <gtest/gtest.h>

#include "runtime/display/TextField.h"
#include "runtime/display/TextMarkup.h"
#include "runtime/system/TextUtil.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

// What markup() writes before the text of a field in the fixture's default style. The comparison
// is exact, so the order, case and quoting of the attributes count. Each expectation adds the
// closing tags itself.
constexpr const char* kWrap24 =
    R"(<P ALIGN="LEFT"><FONT FACE="IPAGothic" SIZE="24" COLOR="#000000" LETTERSPACING="0" KERNING="0">)";

class MarkupTest : public test::RuntimeFixture {
protected:
    // The default style is set before any text because it applies only to text set later.
    MarkupTest() {
        rt().setService<TextMeasurer>(std::make_shared<FixedMeasurer>());
        field = make<TextField>();
        field->setDefaultStyle(TextStyle{.size = 24});
    }
    std::shared_ptr<TextField> field;
};

TEST_F(MarkupTest, ReadBackIsWrappedInTheFieldsOwnFont) {
    field->setMarkup("あ");
    EXPECT_EQ(field->markup(), std::string(kWrap24) + "あ</FONT></P>");
    // Plain text is escaped on the way out, and a stored carriage return is written as a br tag.
    field->setText("a<b>&\rc");
    EXPECT_EQ(field->markup(), std::string(kWrap24) + "a&lt;b&gt;&amp;<br>c</FONT></P>");
}

TEST_F(MarkupTest, NestedFontsReadBackWithWhatDiffers) {
    // The inner font takes over the red of the outer one. Read back, the nesting is gone: each run
    // is a sibling that names what differs from the wrapper, so 大 carries both SIZE and COLOR and
    // 普通 has no tag.
    field->setMarkup(R"(<font color="#FF0000">赤<FONT SIZE="30">大</FONT></font>普通<b>太</b>)");
    EXPECT_EQ(field->text(), "赤大普通太");
    EXPECT_EQ(field->markup(), std::string(kWrap24) +
                                   R"(<FONT COLOR="#ff0000">赤</FONT><FONT SIZE="30" COLOR="#ff0000">大</FONT>普通<B>太</B></FONT></P>)");
    EXPECT_EQ(field->styleAt(1).size, 30);
    EXPECT_EQ(field->styleAt(1).color, 0xFF0000u);
    EXPECT_EQ(field->styleAt(2).color, 0x000000u);
    EXPECT_TRUE(field->styleAt(4).bold);
    // What is read back reads in again as the same text and runs.
    const StyledText before = field->content();
    field->setMarkup(field->markup());
    EXPECT_EQ(field->content().text, before.text);
    EXPECT_EQ(field->content().runs, before.runs);
}

TEST_F(MarkupTest, TheWrapperCanBeSplitAndRefilledLikeAWriterDoes) {
    // Capture the wrapper around one character, change its SIZE, and refill it with lines.
    field->setMarkup("あ");
    const std::string html = field->markup();
    const auto at = html.find("あ");
    ASSERT_NE(at, std::string::npos);
    std::string start = html.substr(0, at);
    // Skips the character by its length in bytes, three in UTF-8; skipping one would leave broken
    // bytes at the start of the tail.
    const std::string end = html.substr(at + std::string("あ").size());
    // 9 is the length of SIZE="24" with its quotes. The new size must win over the field's own 24.
    start.replace(start.find("SIZE=\"24\""), 9, "SIZE=\"30\"");
    field->setMarkup(start + R"(一行目<br><FONT COLOR="#E72924">重要</FONT>)" + end);
    EXPECT_EQ(field->text(), "一行目\r重要");
    EXPECT_EQ(field->styleAt(0).size, 30);
    // The break takes offset 3, so 重 is at 4.
    EXPECT_EQ(field->styleAt(4).color, 0xE72924u);
    EXPECT_EQ(field->numLines(), 2);
}

TEST_F(MarkupTest, SettingTextResetsRangesToTheDefaultStyle) {
    field->setText("abc");
    field->setStyle(TextStyle{.color = 0x00FF00}, 1, 2);
    EXPECT_EQ(field->styleAt(0).color, 0u);
    EXPECT_EQ(field->styleAt(1).color, 0x00FF00u);
    field->setText("xyz");
    EXPECT_EQ(field->styleAt(1).color, 0u);
    // Without a range the style covers the whole text; setMarkup() then drops it just as setText()
    // does.
    field->setStyle(TextStyle{.color = 0x00FF00});
    field->setMarkup("pq");
    EXPECT_EQ(field->styleAt(0).color, 0u);
    EXPECT_EQ(field->styleAt(0).size, 24);
    // A new default applies to text set afterwards only.
    field->setDefaultStyle(TextStyle{.size = 10});
    EXPECT_EQ(field->styleAt(0).size, 24);
    field->setText("pq");
    EXPECT_EQ(field->styleAt(0).size, 10);
}

TEST_F(MarkupTest, SpanClassesTakeTheirStyleSheetColours) {
    // A class is found whether the sheet names it with or without the leading dot, and tag and
    // attribute names match in either case. A class the sheet lacks changes nothing.
    StyleSheet sheet;
    sheet.set("info", TextStyle{.color = 0xffffff});
    sheet.set(".warning", TextStyle{.color = 0xf3981d});
    field->setStyleSheet(sheet);
    field->setMarkup(R"(<span class="warning">W</span><SPAN CLASS="info">I</SPAN><span class="nope">N</span>)");
    EXPECT_EQ(field->text(), "WIN");
    EXPECT_EQ(field->styleAt(0).color, 0xf3981du);
    EXPECT_EQ(field->styleAt(1).color, 0xffffffu);
    EXPECT_EQ(field->styleAt(2).color, 0x000000u);
}

TEST(Markup, EntitiesAndBreaks) {
    const ResolvedStyle base;
    struct Case {
        std::string markup;
        std::u32string text;
    };
    // References that name no usable character stay as typed: an unknown name, no digits, a
    // surrogate, zero, a missing semicolon, or 1114112, which is 0x110000 and one past the last
    // code point. A line feed, a carriage return or both together become one "\r", also when
    // written as an entity. A paragraph breaks before what follows it but adds nothing at the end
    // of the text.
    const Case cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;&AMP;", U"&<>\"'&"},
        {"&#65;&#x3042;&#X3044;&nbsp;", U"Aあい\u00A0"},
        {"&foo; & &#; &#xD800; &#0; &#1114112; &amp", U"&foo; & &#; &#xD800; &#0; &#1114112; &amp"},
        {"a<br>b<BR/>c<br />d</br>e", U"a\rb\rc\rd\re"},
        {"a\r\nb\nc\rd", U"a\rb\rc\rd"},
        {"a&#10;b&#13;c&#xA;d", U"a\rb\rc\rd"},
        {"<p>a</p><P ALIGN='center'>b</P>c", U"a\rb\rc"},
        {R"(<TEXTFORMAT LEADING="2"><P>x</P></TEXTFORMAT>)", U"x"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseMarkup(c.markup, base).text, c.text) << c.markup;
    // The break between the paragraphs takes offset 1, so "b" is at 2.
    const StyledText p = parseMarkup("<p>a</p><P ALIGN='center'>b</P>", base);
    EXPECT_EQ(p.styleAt(2)->align, TextAlign::Center);
    EXPECT_EQ(parseMarkup(R"(<TEXTFORMAT LEADING="2">x</TEXTFORMAT>)", base).styleAt(0)->leading, 2);
}

TEST(Markup, FontAttributes) {
    const ResolvedStyle base; // size 12
    // A signed size is added to the surrounding one: 12 + 3 = 15 and 12 - 2 = 10. The short colour
    // doubles each digit, so #abc is 0xaabbcc. Quotes may be double, single or absent.
    const StyledText t = parseMarkup(
        R"(<font size="+3">a</font><font size='-2'>b</font><font face="MS Gothic" letterspacing="1.5">c</font><font color=#abc>d</font><font COLOR="0x102030">e</font>)",
        base);
    ASSERT_EQ(t.text, U"abcde");
    EXPECT_EQ(t.styleAt(0)->size, 15);
    EXPECT_EQ(t.styleAt(1)->size, 10);
    // The face is kept as written, not replaced by the family that would draw it.
    EXPECT_EQ(t.styleAt(2)->font, "MS Gothic");
    EXPECT_EQ(t.styleAt(2)->letterSpacing, 1.5);
    EXPECT_EQ(t.styleAt(3)->color, 0xaabbccu);
    EXPECT_EQ(t.styleAt(4)->color, 0x102030u);
}

TEST(Markup, MalformedMarkupNeverFailsAndShowsWhatItCannotRead) {
    const ResolvedStyle base;
    struct Case {
        std::string markup;
        std::u32string text;
        double size;          // of the first character
        std::uint32_t color;  // of the first character
    };
    // Sizes out of range are held at the limits, while values that are no finite number are
    // ignored. A "<" opens a tag only if a name or a slash follows at once, and a tag with no ">"
    // is shown as text. Unknown tags vanish but their content stays, and closing tags may be stray
    // or out of order.
    const Case cases[] = {
        {"<font color='#ff0000'>unclosed", U"unclosed", 12, 0xff0000},
        {"a < b > c", U"a < b > c", 12, 0},
        {"x</font></b></span>y", U"xy", 12, 0},
        {"<font color='red'>c</font>", U"c", 12, 0},
        {"<font color='#12345'>c</font>", U"c", 12, 0},
        {"<font size='99999'>h</font>", U"h", TextStyle::kMaxSize, 0},
        {"<font size='-9999'>h</font>", U"h", TextStyle::kMinSize, 0},
        {"<font size='nan'>h</font>", U"h", 12, 0},
        {"<font size='1e999'>h</font>", U"h", 12, 0},
        {"<<>>", U"<<>>", 12, 0},
        {"<font color=\"#ff0000", U"<font color=\"#ff0000", 12, 0},
        {"<font color=#ff0000>z", U"z", 12, 0xff0000},
        {"<unknown attr=1>t</unknown><i>u</i>", U"tu", 12, 0},
        {"<b><font size='20'>x</b>y</font>", U"xy", 20, 0},
        {"<1>", U"<1>", 12, 0},
        {"< font>q", U"< font>q", 12, 0},
        {"\xFF" "a", U"\uFFFDa", 12, 0},
        {"<font face=''>f</font>", U"f", 12, 0},
    };
    for (const auto& c : cases) {
        const StyledText t = parseMarkup(c.markup, base);
        EXPECT_EQ(t.text, c.text) << c.markup;
        // Stops here on an empty result, since front() of an empty vector is undefined.
        ASSERT_FALSE(t.runs.empty()) << c.markup;
        EXPECT_EQ(t.runs.front().style.size, c.size) << c.markup;
        EXPECT_EQ(t.runs.front().style.color, c.color) << c.markup;
    }
}

TEST(Markup, HostileNestingAndLengthStayCheap) {
    std::string deep;
    // Each level adds 10 to the size around it, which would come to 12 + 5000 * 10 = 50012 without
    // the upper limit.
    for (int i = 0; i < 5000; ++i) deep += "<font size='+10'>";
    deep += "x";
    const StyledText t = parseMarkup(deep, ResolvedStyle{});
    EXPECT_EQ(t.text, U"x");
    EXPECT_EQ(t.runs.front().style.size, TextStyle::kMaxSize);

    // No tag is ever closed, so all of it must come out as text. Time is not measured: searching
    // from each "<" to the end would take about 20 billion steps and show as a very slow run.
    std::string open(200000, '<');
    open += "font a=\"";
    EXPECT_EQ(parseMarkup(open, ResolvedStyle{}).text.size(), open.size());
}

// Written markup reads back as the same text in the same styles. Mended rows guard against a
// written tag that outgrew the reader's tag limit once its FACE was escaped.
TEST(Markup, WrittenMarkupReadsBackAsTheSameText) {
    const ResolvedStyle base;
    // The name goes between double quotes unescaped, so it must not hold one itself; the row with
    // 340 of them builds its own tag in single quotes. The "y" after the tag shows whether the
    // style ends where it should.
    const auto face = [](const std::string& name) { return "<font face=\"" + name + "\">x</font>y"; };
    struct Case {
        const char* what;
        std::string markup;
    };
    const Case cases[] = {
        {"nested fonts, bold and breaks", "<font color='#ff0000' size='+4'>a<b>b</b><br>c</font>&lt;d&gt;&amp;"},
        {"a line feed written as an entity", "a&#10;b"},
        {"a face of quotes and brackets", face("&quot;&lt;&gt;&apos;&amp;")},
        {"mended: a face of 600 '<'", face(std::string(600, '<'))},
        {"mended: a face of 340 '\"', six characters each when written",
         "<font face='" + std::string(340, '"') + "'>x</font>y"},
        {"a face of 256 '<' is kept", face(std::string(256, '<'))},
    };
    for (const auto& c : cases) {
        const StyledText parsed = parseMarkup(c.markup, base);
        // Compares parsed results, not strings, as the writer may spell the same styles with other
        // tags.
        const StyledText again = parseMarkup(writeMarkup(parsed, base), base);
        EXPECT_EQ(again.text, parsed.text) << c.what;
        EXPECT_EQ(again.runs, parsed.runs) << c.what;
    }
    // The loop would also pass if the face were lost in both readings, so this checks that 256
    // characters are really kept and 257 are not.
    EXPECT_EQ(parseMarkup(face(std::string(256, '<')), base).styleAt(0)->font, std::string(256, '<'));
    EXPECT_EQ(parseMarkup(face(std::string(257, 'a')), base).styleAt(0)->font, base.font)
        << "a longer face names no font and is ignored";
}

TEST(Markup, EscapedPlayerTextStaysText) {
    // The name holds an entity of its own: its "&" is escaped once more, so the reader shows the
    // five characters of "&amp;" and not a bare "&".
    const std::string name = "<font size='99'>&amp;</font>";
    const StyledText t = parseMarkup("<font color='#6b6363'>【" + escapeMarkup(name) + "】</font>", ResolvedStyle{});
    EXPECT_EQ(encodeUtf8(t.text), "【" + name + "】");
    // A single run means that the size inside the name styled nothing.
    EXPECT_EQ(t.runs.size(), 1u);
}

} // namespace
} // namespace rt
