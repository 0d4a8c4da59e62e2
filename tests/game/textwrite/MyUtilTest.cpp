/*
 * Checks the helper functions of MyUtil against tables of inputs and exact results. The number,
 * time and trim formats are called directly with no runtime. Helpers that read text fields, draw
 * random numbers or change display objects run under the runtime fixture, where services such as
 * the platform facts and the random source are replaced by ones the test controls. The share and
 * link helpers also need a started root, whose domain goes into the addresses they build, and
 * their effects are read back from an in-memory clipboard and a recording link opener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "game/util/MyUtil.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/TextField.h"
#include "runtime/system/MemoryClipboard.h"
#include "runtime/system/Platform.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "support/RuntimeFixture.h"
#include "tests/support/ScriptedDraws.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;

// The sign and the fraction stand outside the digit count, so 3.5 with 3 digits is "003.5". A
// whole part that is too long loses its leading digits: 1500 with 3 gives "500". At most 25 zeros
// are put in front, which is why 30 digits for 4 give 26 characters, and 0 digits give the whole
// padded text uncut.
TEST(MyUtilFormats, FormatZero) {
    struct Case {
        double number;
        std::uint32_t digits;
        std::string text;
    };
    const Case cases[] = {
        {7, 3, "007"},   {-7, 3, "-007"}, {3.5, 3, "003.5"}, {1500, 3, "500"}, {1500, 0, std::string(25, '0') + "1500"},
        {0, 4, "0000"},  {123, 3, "123"}, {-0.25, 2, "-00.25"}, {4, 30, std::string(25, '0') + "4"},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtil::formatZero(c.number, c.digits), c.text) << c.number << " / " << c.digits;
}

// Digits are grouped in fours from the right and a unit follows each group but the last:
// 123456789012 splits into 1234, 5678 and 9012. Inner groups keep their zeros, as in 10000, which
// gives "1万0000".
TEST(MyUtilFormats, NumberFormatJP) {
    struct Case {
        double number;
        std::string text;
    };
    const Case cases[] = {
        {0, "0"},
        {9999, "9999"},
        {10000, "1万0000"},
        {99999999, "9999万9999"},
        {100000000, "1億0000万0000"},
        {123456789012, "1234億5678万9012"},
        {1e16, "9999兆9999億9999万9999"},
        {1e20, "1垓0000京0000兆0000億0000万0000"},
        {std::nan(""), "NaN"},
        // Sign and fraction stand outside the groups.
        {-12345, "-1万2345"},
        {-1234, "-1234"},
        {12345.5, "1万2345.5"},
        {1234.5, "1234.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtil::numberFormatJP(c.number), c.text) << c.number;
}

// Han2Zen changes only the ASCII digits; letters, the point and the space pass through.
TEST(MyUtilFormats, NumberFormatAndFullWidthDigits) {
    EXPECT_EQ(MyUtil::numberFormat(1000000), "1,000,000");
    EXPECT_EQ(MyUtil::numberFormat(999), "999");
    EXPECT_EQ(MyUtil::numberFormat(-1234.5678), "-1,234.5,678") << "a fraction gets commas too";
    EXPECT_EQ(MyUtil::Han2Zen("No.0129 x"), "No.０１２９ x");
}

// Numbers from files and sums: every format gives a defined text, never garbage or a crash.
TEST(MyUtilFormats, BadNumbersGiveADefinedText) {
    const double nan = std::nan(""), inf = INFINITY;
    struct Case {
        double number;
        std::string plain, jp, zero3;
    };
    // Text in exponent form is passed on without grouping, padding or cutting, so 1e21 stays
    // "1e+21" in the three formats. Negative zero loses its sign. The long row shows the double
    // nearest to the literal, 123456789012345683968, whose last three digits are what formatZero
    // keeps.
    const Case cases[] = {
        {nan, "NaN", "NaN", "NaN"},
        {inf, "Infinity", "Infinity", "Infinity"},
        {-inf, "-Infinity", "-Infinity", "-Infinity"},
        {-1, "-1", "-1", "-001"},
        {-0.0, "0", "0", "000"},
        {1e300, "1e+300", "1e+300", "1e+300"},
        {-1e300, "-1e+300", "-1e+300", "-1e+300"},
        {1e21, "1e+21", "1e+21", "1e+21"},
        // Below 1e21 the whole value is written out, digit by digit of the double.
        {123456789012345680000.0, "123,456,789,012,345,683,968", "1垓2345京6789兆0123億4568万3968", "968"},
        {-2147483648.5, "-2,147,483,648.5", "-21億4748万3648.5", "-648.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyUtil::numberFormat(c.number), c.plain) << c.number;
        EXPECT_EQ(MyUtil::numberFormatJP(c.number), c.jp) << c.number;
        EXPECT_EQ(MyUtil::formatZero(c.number, 3), c.zero3) << c.number;
    }
    EXPECT_EQ(MyUtil::secToArray(std::numeric_limits<std::int32_t>::min()), (Strings{"00", "00", "00"}));
    // 2147483647 s is 596523 h (2147482800 s) with 847 s left, which is 14 min 7 s. The smallest
    // int counts as zero, so it need not be negated, which would overflow.
    EXPECT_EQ(MyUtil::secToArray(std::numeric_limits<std::int32_t>::max()), (Strings{"596523", "14", "07"}));
}

// Spaces, carriage returns and line feeds go from both ends. A leading tab or ideographic space
// stays, and so does everything inside the text.
TEST(MyUtilFormats, Trim) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"  ab \r\n", "ab"},     {"\tab", "\tab"},   {"\u3000ab", "\u3000ab"},
        {"a b\n c", "a b\n c"}, {"\n\r  ", ""},     {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtil::trim(c.in), c.out) << c.in;
}

// Hours have at least two digits but may grow, so 360000 s gives "100". Negative times are shown
// as zero.
TEST(MyUtilFormats, SecToArray) {
    struct Case {
        std::int32_t seconds;
        Strings parts;
    };
    const Case cases[] = {
        {3661, {"01", "01", "01"}}, {0, {"00", "00", "00"}},     {-5, {"00", "00", "00"}},
        {59, {"00", "00", "59"}},   {360000, {"100", "00", "00"}}, {86399, {"23", "59", "59"}},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtil::secToArray(c.seconds), c.parts) << c.seconds;
}

class MyUtilTest : public rt::test::RuntimeFixture {};

// The field's text is trimmed first, then split. With a start index of 0 empty pieces are kept;
// from 1 up the list begins with that many empty strings and ends at the first empty piece.
// Leaving the index out gives the same result as 1 would, so the first real piece is at index 1.
TEST_F(MyUtilTest, FieldTextToLists) {
    auto f = rt::make<rt::TextField>();
    f->setText("  a,b,,c\n");
    EXPECT_EQ(MyUtil::textFieldToArray(*f, ",", 0), (Strings{"a", "b", "", "c"}));
    EXPECT_EQ(MyUtil::textFieldToArray(*f, ","), (Strings{"", "a", "b"})) << "stops at the first empty piece";
    EXPECT_EQ(MyUtil::textFieldToArray(*f, ",", 2), (Strings{"", "", "a", "b"}));

    f->setText("a,b \n c,,d\n\ne,f");
    // Rows and columns both start at 1 by default: row 0 is an empty list and column 0 an empty
    // string. Spaces around a row are dropped, "c,,d" ends after "c", and the blank line ends the
    // rows, so "e,f" is not read.
    const auto rows = MyUtil::textFieldToArrayArray(*f, ",");
    ASSERT_EQ(rows.size(), 3u) << "stops at the first empty row";
    EXPECT_TRUE(rows[0].empty());
    EXPECT_EQ(rows[1], (Strings{"", "a", "b"}));
    EXPECT_EQ(rows[2], (Strings{"", "c"}));
    const auto fromZero = MyUtil::textFieldToArrayArray(*f, ",", 0, 0);
    // With row index 0 the blank line still ends the rows, so two remain.
    ASSERT_EQ(fromZero.size(), 2u);
    EXPECT_EQ(fromZero[0], (Strings{"a", "b"}));
}

TEST_F(MyUtilTest, RandomCoversBothEnds) {
    rt().setRandom(std::make_unique<rt::test::CycledDraws>(std::vector<double>{0.0, 0.9999999, 0.5}));
    EXPECT_EQ(MyUtil::xGetRandom(1, 1000), 1);
    EXPECT_EQ(MyUtil::xGetRandom(1, 1000), 1000);
    EXPECT_EQ(MyUtil::xGetRandom(1, 1000), 501);
    rt().setRandom(std::make_unique<rt::test::CycledDraws>(std::vector<double>{0.9999999}));
    // 0.9999999 × 5 is cut to 4, and −5 + 4 = −1. Adding min before cutting toward zero would give
    // 0, outside the range.
    EXPECT_EQ(MyUtil::xGetRandom(-5, -1), -1) << "cut toward zero, then min added";
}

TEST_F(MyUtilTest, LanguageCheck) {
    EXPECT_FALSE(MyUtil::checkJP()) << "no platform facts";
    auto platform = std::make_shared<rt::Platform>();
    rt().setService(platform);
    EXPECT_FALSE(MyUtil::checkJP());
    // Changed on the object already registered, so the language is looked up at the call and not
    // remembered from the earlier one.
    platform->language = "ja";
    EXPECT_TRUE(MyUtil::checkJP());
}

TEST_F(MyUtilTest, LightnessKeepsAlpha) {
    struct Case {
        double lightness;
        double mul;
        double off;
    };
    // The multiplier is 1 − |lightness|, and only positive lightness adds an offset, 255 × 0.5 =
    // 127.5. The red offset of 30 set beforehand must be replaced and not added to, while the
    // alpha multiplier of 0.4 must survive.
    for (const Case c : {Case{-0.3, 0.7, 0}, Case{-1, 0, 0}, Case{0, 1, 0}, Case{0.5, 0.5, 127.5}}) {
        auto clip = rt::make<rt::Container>();
        rt::ColorAdjust start;
        start.alphaMul = 0.4;
        start.redOff = 30;
        clip->setColorAdjust(start);
        MyUtil::meidoChange(*clip, c.lightness);
        const rt::ColorAdjust& a = clip->colorAdjust();
        EXPECT_DOUBLE_EQ(a.redMul, c.mul);
        EXPECT_DOUBLE_EQ(a.blueMul, c.mul);
        EXPECT_DOUBLE_EQ(a.greenOff, c.off);
        EXPECT_DOUBLE_EQ(a.redOff, c.off);
        EXPECT_DOUBLE_EQ(a.alphaMul, 0.4);
    }
    // mended: a fully transparent clip is left alone, as by the pop-ups and the press lightness.
    auto hidden = rt::make<rt::Container>();
    hidden->setAlpha(0);
    MyUtil::meidoChange(*hidden, -1);
    EXPECT_TRUE(hidden->colorAdjust().isIdentity());
}

TEST_F(MyUtilTest, PicturesAndPoints) {
    auto parent = rt::make<rt::Container>();
    auto child = rt::make<rt::Container>();
    parent->addChild(child);
    parent->setX(5);
    child->setX(10);
    child->setY(20);
    // The parent's position is added to the child's: 5 + 10 = 15 across and 0 + 20 = 20 down.
    const rt::Vec2 p = MyUtil::getGlobalPoint(*child);
    EXPECT_DOUBLE_EQ(p.x, 15);
    EXPECT_DOUBLE_EQ(p.y, 20);

    rt::Picture red(10, 4, false, 0xFFFF0000);
    auto big = MyUtil::createReSizeBitmapData(red, 2);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width(), 20);
    EXPECT_EQ(big->height(), 8);
    EXPECT_TRUE(big->transparent());
    EXPECT_EQ(big->getPixel32(10, 4), 0xFFFF0000u);
    // A factor of zero or NaN gives no picture but a log line, so callers have to check the result
    // for null.
    EXPECT_FALSE(MyUtil::createReSizeBitmapData(red, 0));
    EXPECT_FALSE(MyUtil::createReSizeBitmapData(red, NAN));
    EXPECT_TRUE(logged("createReSizeBitmapData() @"));

    // The area of 30 x 10 is scaled by 0.5 to 15 x 5. A width of 100000 is refused with a null
    // result instead of a huge allocation.
    auto shot = MyUtil::movieClipToBitmapData(*parent, 0, 0, 30, 10, 0.5);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 15);
    EXPECT_EQ(shot->height(), 5);
    EXPECT_FALSE(shot->transparent());
    EXPECT_EQ(shot->getPixel32(3, 3), 0xFF000000u) << "nothing drawn: opaque black";
    EXPECT_FALSE(MyUtil::movieClipToBitmapData(*parent, 0, 0, 100000, 10, 1));
}

// Characters outside the kept set become one %XX for each UTF-8 byte, so 猫 turns into three
// groups. The space becomes %20 and not a plus sign, since plus is kept as it is.
TEST_F(MyUtilTest, EscapeKeepsTheSafeCharacters) {
    EXPECT_EQ(MyUtil::escape("aZ09@-_.*+/"), "aZ09@-_.*+/");
    EXPECT_EQ(MyUtil::escape("a b&=?\n猫"), "a%20b%26%3D%3F%0A%E7%8C%AB");
}

// Share text and links need the root's constants and the server setting.
class MyUtilShareTest : public ShellFixture {
protected:
    // The clipboard and the opener are registered before the root starts. The domain is set
    // afterwards because root is there only once startRoot has run; the expected links below are
    // built on this value.
    MyUtilShareTest() {
        rt().setService<rt::Clipboard>(clipboard);
        rt().setService<rt::UrlOpener>(opener);
        startRoot();
        root->domain = "https://app.example:8443";
    }
    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    std::shared_ptr<rt::RecordingUrlOpener> opener = std::make_shared<rt::RecordingUrlOpener>();
};

// The message stands between a title line and a link line, and an empty message drops its line
// altogether. The field holds its line breaks as carriage returns, and copyShare turns just the
// first of them into a line feed, so the break between "a" and "b" stays a carriage return on the
// clipboard.
TEST_F(MyUtilShareTest, ShareMessageLines) {
    EXPECT_EQ(MyUtil::shareMessage("今日も営業"), "ヴァントロ\n今日も営業\nアプリ→https://app.example:8443/qv-vantoro\n");
    EXPECT_EQ(MyUtil::shareMessage(""), "ヴァントロ\nアプリ→https://app.example:8443/qv-vantoro\n") << "two lines";

    auto f = rt::make<rt::TextField>();
    MyUtil::setShare(*f, "a\nb");
    EXPECT_EQ(f->text(), "ヴァントロ\ra\rb\rアプリ→https://app.example:8443/qv-vantoro\r");
    MyUtil::copyShare(*f);
    EXPECT_EQ(clipboard->get(), "ヴァントロ\na\rb\rアプリ→https://app.example:8443/qv-vantoro\r")
        << "only the first line break becomes a line feed";
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// The helpers called here are marked deprecated, hence the warning switched off around this test.
// The recorded list must match in order and length, so the refused app scheme leaves no entry. In
// the _line address the share text is escaped without its final line break.
TEST_F(MyUtilShareTest, OldLinkOpeners) {
    MyUtil::_review();
    MyUtil::_fb("a b");
    MyUtil::_line_friend();
    MyUtil::_line("猫");
    MyUtil::_line_kidou(); // an app scheme: refused by the desktop opener, nothing breaks
    const Strings expected = {
        "https://app.example:8443/api_v1/review.php?app_id=231",
        "https://app.example:8443/api_v1/fb.php?app_id=231&fb_ins=1&in_msg=a%20b",
        "https://app.example:8443/qv-friend?231-banner",
        "https://app.example:8443/api_v1/line_ver2.php?in_msg=" +
            MyUtil::escape("ヴァントロ\n猫\nアプリ→https://app.example:8443/qv-vantoro"),
    };
    EXPECT_EQ(opener->opened(), expected);

    // An empty domain means there is no server to link to: the call is logged and the number of
    // opened links stays the same.
    root->domain.clear();
    MyUtil::_review();
    EXPECT_EQ(opener->opened().size(), expected.size()) << "no server: nothing opened";
    EXPECT_TRUE(logged("webOpen() @"));
}
#pragma GCC diagnostic pop

} // namespace
} // namespace game::test
