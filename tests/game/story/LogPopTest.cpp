// The story log: the markup of a row (names and texts escaped, highlights found in the plain
// text only), the colours of the shown names, and the field's refresh and scroll place.
#include "game/story/LogPop.h"

#include <gtest/gtest.h>

#include <string>

#include "game/util/MyScroll.h"
#include "runtime/system/TextUtil.h"
#include "runtime/display/TextField.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

// Holds only the opening tag; each expected string that uses it writes its own </font>.
const std::string kRed = "<font color=\"#E72924\">";

// One row for entryMarkup. The tags field is a comma separated list in which only impWord_ entries
// ask for a highlight, so "│" and "txt_big" must leave no trace in the result. The expected field
// is a std::string, not a literal, because most cases build it from kRed.
struct MarkupCase {
    const char* name;
    const char* shownName;
    const char* text;
    const char* tags;
    std::string expected;
};

// GoogleTest finds this by argument lookup and prints the case name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class EntryMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(EntryMarkup, MatchesTheRowsPlainTextWithItsHighlights) {
    const auto& c = GetParam();
    // entryMarkup is called without a LogPop object, so these cases need neither a stage nor a
    // scene. The colour is the same for every case and shows up only where shownName is not empty.
    EXPECT_EQ(LogPop::entryMarkup(c.shownName, "#92b8b6", c.text, c.tags), c.expected);
}

// Words are taken in tag order, each only at its first occurrence. In カレーライスとカレー the longer word
// takes the first six characters; カレー is then found first inside that range and dropped, so the
// カレー at the end stays plain as well. In the "color" case a search over finished markup would hit
// the attribute of the font tag written for 肉, which is why the search must run on the plain text.
INSTANTIATE_TEST_SUITE_P(
    Rows, EntryMarkup,
    ::testing::Values(
        MarkupCase{"NoNameOnlyTheTextAndTheBlankLine", "", "やあ", "│", "やあ<br><br>"},
        MarkupCase{"NameLineInItsColour", "主人", "やあ", "", "<font color=\"#92b8b6\">【主人】</font><br>やあ<br><br>"},
        MarkupCase{"BothAtSignsBreakTheLine", "", "一@二＠三", "", "一<br>二<br>三<br><br>"},
        MarkupCase{"OnlyTheFirstOccurrenceIsRed", "", "肉と肉", "impWord_肉", kRed + "肉</font>と肉<br><br>"},
        MarkupCase{"AWordInsideOneTakenStaysPlain", "", "カレーライスとカレー", "impWord_カレーライス,impWord_カレー",
                   kRed + "カレーライス</font>とカレー<br><br>"},
        MarkupCase{"TheShorterWordFirstLeavesTheLongerPlain", "", "カレーライス", "impWord_カレー,impWord_カレーライス",
                   kRed + "カレー</font>ライス<br><br>"},
        MarkupCase{"WordsAreFoundInTheTextNotInTheMarkupBeforeThem", "", "肉 color", "impWord_肉,impWord_color",
                   kRed + "肉</font> " + kRed + "color</font><br><br>"},
        MarkupCase{"HighlightsInTextOrderWhateverTheTagOrder", "", "A B", "impWord_B,txt_big,impWord_A",
                   kRed + "A</font> " + kRed + "B</font><br><br>"},
        MarkupCase{"MarkupCharactersOfNameAndTextAreEscaped", "<b>&", "a<b>&c", "impWord_<b>",
                   "<font color=\"#92b8b6\">【&lt;b&gt;&amp;】</font><br>a" + kRed + "&lt;b&gt;</font>&amp;c<br><br>"},
        MarkupCase{"AnEmptyWordIsSkipped", "", "abc", "impWord_", "abc<br><br>"},
        MarkupCase{"AWordNotInTheTextChangesNothing", "", "abc", "impWord_xyz", "abc<br><br>"},
        MarkupCase{"AHighlightSpanningALineBreak", "", "x赤@青y", "impWord_赤@青", "x" + kRed + "赤<br>青</font>y<br><br>"}),
    [](const auto& info) { return std::string(info.param.name); });

class LogPopTest : public MainSceneFixture {
protected:
    LogPopTest() {
        log = rt::make<LogPop>();
        stage().addChild(log);
    }
    // Opening alone does not choose what is shown; changeContent selects the log page. Tests that
    // expect a refreshed field or scroll place go through both calls in this order.
    void open() {
        log->popOpen();
        log->changeContent(LogPop::CONTENT_LOG);
    }
    // Each row takes three lines, the name, the text and a blank one, so 40 rows make 120 lines
    // and need the scroll bar, while 2 rows do not.
    void rows(int n) {
        for (int i = 0; i < n; ++i) log->pushLogTxt("クロネコ", "行" + std::to_string(i), "");
    }
    rt::Clip& part(const char* name) { return *log->child<rt::Container>("mc_log")->child<rt::Clip>(name); }
    // The container moves up to show later rows, so its smallest y is the end of the log and maxY
    // is the beginning.
    double bottomY() const { return log->logScroll()->minY(); }

    std::shared_ptr<LogPop> log;
};

TEST_F(LogPopTest, NamesAreWrittenInTheColourOfTheirSlotAndTheFieldShowsMarkupCharactersAsTheyAre) {
    struct Case {
        const char* name;
        std::uint32_t color;
    };
    // The player's own name has no slot, whatever it holds.
    const Case cases[] = {{"主人", 0x92b8b6}, {"？？？", 0x92b8b6}, {"クロネコ", 0xbf6e58}, {"<ken>&", 0x6b6363}};
    for (const auto& c : cases) log->pushLogTxt(c.name, "x", "");
    open();
    const rt::TextField& field = *log->logField();
    const std::string shown = field.text();
    // Each <br> of the markup reads back as one \r, and the escaped name comes back as the plain
    // <ken>&.
    EXPECT_EQ(shown, "【主人】\rx\r\r【？？？】\rx\r\r【クロネコ】\rx\r\r【<ken>&】\rx\r\r");
    // Start of the current row in the shown text. Reading the style at at + 1 steps over the
    // opening bracket to the first character of the name.
    int at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(field.styleAt(at + 1).color, c.color);
        // Offsets count UTF-16 units, not the UTF-8 bytes of the std::string. The 4 stands for the
        // \r after the name, the x and the two closing \r: 【主人】 is 4 units, so the second row
        // starts at 8 and its name at 9.
        at += static_cast<int>(rt::utf16Length(std::string("【") + c.name + "】")) + 4;
    }
}

TEST_F(LogPopTest, AChangedLogOpensAtItsNewestRowsAndAnUnchangedOneWhereThePlayerLeftIt) {
    rows(40);
    open();
    EXPECT_EQ(log->addLogFlg(), 0);
    EXPECT_DOUBLE_EQ(log->logContainer()->y(), bottomY());
    EXPECT_TRUE(part("mc_logBar").visible());
    EXPECT_TRUE(part("mc_logCircle").visible());
    const double top = log->logScroll()->maxY();
    // Stands in for the player scrolling back to the oldest rows.
    log->logContainer()->setY(top);
    log->popClose();
    open();
    EXPECT_DOUBLE_EQ(log->logContainer()->y(), top) << "unchanged: kept";
    log->pushLogTxt("", "もう一行", "");
    EXPECT_DOUBLE_EQ(log->logContainer()->y(), top) << "appending does not refresh a closed log";
    open();
    // After the extra row the place is compared within one unit of the new bottom, not exactly.
    EXPECT_LT(log->logContainer()->y(), bottomY() + 1);
    EXPECT_GT(log->logContainer()->y(), bottomY() - 1);
    EXPECT_NE(log->logField()->text().find("もう一行"), std::string::npos);
}

TEST_F(LogPopTest, AShortLogHasNoBarAndAResetEmptiesItAndPutsTheContainerBack) {
    // Taken before the first opening, since this is the place a reset has to restore.
    const double startY = log->logContainer()->y();
    rows(2);
    open();
    EXPECT_FALSE(part("mc_logBar").visible());
    EXPECT_FALSE(part("mc_logCircle").visible());
    // These rows are added while the log is still shown, and open() runs again without a close in
    // between; the refresh must work in that state too.
    rows(40);
    open();
    // If the container had not moved, the check after the reset would hold without the reset doing
    // anything.
    ASSERT_NE(log->logContainer()->y(), startY);
    log->resetLogTxt();
    EXPECT_EQ(log->logStr(), "");
    EXPECT_EQ(log->logField()->text(), "");
    EXPECT_DOUBLE_EQ(log->logContainer()->y(), startY);
    log->changeContent(2);
    EXPECT_FALSE(log->logContainer()->visible()) << "no other content is shown";
}

TEST_F(LogPopTest, TheSeparatorIsItsOwnEntry) {
    log->pushLogTxt("", "a", "");
    log->changeScenario();
    // The separator is closed with the same two breaks as a row without a name.
    EXPECT_EQ(log->logStr(), "a<br><br>" + std::string(LogPop::SEPARATOR) + "<br><br>");
    EXPECT_EQ(log->entryCount(), 2u);
}

} // namespace
} // namespace game::test
