// The log panel: lines and their one time stamp, the bounded list, the shown window and its
// styles, copying in both forms, clearing, sizing, maximising, raising, and which parts take taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/debug/LogViewer.h"
#include "game/shell/Log.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/system/MemoryClipboard.h"
#include "runtime/system/TimeZone.h"
#include "support/RuntimeFixture.h"

namespace game::test {
namespace {

// 2026-03-04 05:06:07 UTC.
constexpr std::int64_t kStart = 1772600767000;

// Wall clock and zone are fixed before any viewer exists, which is what lets the tests compare
// whole time stamps.
class LogViewerTest : public rt::test::RuntimeFixture {
protected:
    LogViewerTest() {
        rt().virtualClock().setWallStart(kStart);
        rt().setService(std::make_shared<rt::TimeZone>(rt::TimeZone::utc()));
        rt().setService<rt::Clipboard>(clipboard);
        stage().addChild(parent);
    }

    std::vector<std::string> messages(const LogViewer& v) const {
        std::vector<std::string> out;
        for (const auto& r : v.records()) out.push_back(r.message());
        return out;
    }
    // Taps near the top left corner of the node's stage bounds. They are read anew at each call,
    // because maximising and restoring move the buttons.
    void tap(const std::shared_ptr<rt::Node>& node, double dx = 5, double dy = 5) {
        const rt::Rect r = node->bounds(&stage());
        tapAt({r.x + dx, r.y + dy});
    }
    // Press and release at one point with no tick between them, which makes a click.
    void tapAt(rt::Vec2 at) {
        input.pointerDown(at);
        input.pointerUp(at);
    }

    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    std::shared_ptr<rt::Container> parent = rt::make<rt::Container>();
    rt::InputDispatcher input{stage()};
};

TEST_F(LogViewerTest, AMessageSplitsAtLineFeedsUnderOneTimeStamp) {
    LogViewer v(parent.get());
    // The closing line feed leaves an empty third line, so two feeds make three records, all with
    // the time and name of the one call.
    v.info("one\ntwo\n", "Main");
    // Moves the clock on, so the next message has a later stamp.
    tick();
    v.info("three");
    ASSERT_EQ(messages(v), (std::vector<std::string>{"one", "two", "", "three"}));
    EXPECT_EQ(v.records()[0].time(), v.records()[2].time());
    EXPECT_EQ(v.records()[2].name(), "Main");
    EXPECT_LT(v.records()[2].time(), v.records()[3].time());
    EXPECT_EQ(v.records()[3].name(), std::nullopt);
}

TEST_F(LogViewerTest, TheBufferDropsOneOldLinePerNewOneAndALoweredBufferTrimsNothing) {
    LogViewer v;
    // One line more than the 500 held: "1" drops out and "2" becomes the oldest.
    for (int i = 1; i <= 501; ++i) v.debug(std::to_string(i));
    ASSERT_EQ(v.records().size(), 500u);
    EXPECT_EQ(v.records().front().message(), "2");
    v.setBufferSize(10);
    EXPECT_EQ(v.records().size(), 500u);
    v.debug("502");
    v.debug("503");
    EXPECT_EQ(v.records().size(), 500u) << "each later line pushes out exactly one";
    EXPECT_EQ(v.records().front().message(), "4");
    EXPECT_EQ(v.records().back().message(), "503");
}

TEST_F(LogViewerTest, SizesKeepTheirMinimumsAndSetTheShownLines) {
    struct Case {
        double w, h;
        double width, height;
        std::size_t lines;
    };
    // Shown lines are (height - 20) / 15 rounded down: 100 gives 5, 115 gives 6 and the least
    // height of 40 gives 1. A width of 200 is raised to 315, while zero, negative and unset widths
    // end at 400 here. One viewer runs through all cases in order.
    const std::vector<Case> cases{{200, 100, 315, 100, 5},  {600, 800, 600, 800, 52}, {400, 30, 400, 40, 1},
                                  {0, 0, 400, 40, 1},        {-5, -1, 400, 40, 1},      {LogViewer::UNSET, 115, 400, 115, 6}};
    LogViewer v;
    for (const auto& c : cases) {
        v.setSize(c.w, c.h);
        EXPECT_EQ(v.width(), c.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height(), c.height) << c.w << "x" << c.h;
        EXPECT_EQ(v.logViewLines(), c.lines) << c.w << "x" << c.h;
    }
}

TEST_F(LogViewerTest, ThePanelShowsTheNewestLinesInLevelClassesAndNeverAnUnknownLevel) {
    LogViewer v(parent.get());
    // Room for exactly three lines: 20 + 45 = 65. Five records follow, and the newest three, w, e
    // and i, fill the window.
    v.setSize(315, 20 + 3 * 15);
    v.debug("d");
    v.log("loglevel:trace", "hidden");
    v.warning("w", "Floor");
    v.error("e");
    v.info("i");
    const std::string shown = v.shownMarkup();
    EXPECT_EQ(shown, "<span class=\"warning\">[03/04 05:06:07]  [Floor] w</span><br/>"
                     "<span class=\"error\">[03/04 05:06:07]  e</span><br/>"
                     "<span class=\"info\">[03/04 05:06:07]  i</span>");
    EXPECT_EQ(v.records().size(), 5u) << "the unknown level is held";
    EXPECT_EQ(v.getLogs()[1], "[03/04 05:06:07] hidden");
    tick();
    // The field holds the breaks of the markup as carriage returns, and its first character has
    // the colour of the warning class.
    EXPECT_EQ(v.logText()->text(), "[03/04 05:06:07]  [Floor] w\r[03/04 05:06:07]  e\r[03/04 05:06:07]  i");
    EXPECT_EQ(v.logText()->styleAt(0).color, 0xF3981Du);
}

TEST_F(LogViewerTest, MarkupInAMessageOrNameIsShownAndCopiedLiterally) {
    LogViewer v(parent.get());
    // Holds characters that markup would swallow and a font tag that would change the size if it
    // were read as one.
    const std::string text = "a<b & <FONT SIZE='90'>";
    v.info(text, "<i>");
    tick();
    EXPECT_EQ(v.logText()->text(), "[03/04 05:06:07]  [<i>] " + text);
    // Stamp, two spaces and the bracketed name take 24 characters, so 30 is the opening bracket of
    // the font tag in the message.
    EXPECT_EQ(v.logText()->styleAt(30).size, v.logText()->styleAt(0).size) << "no size from the message";
    // The copied form has one space after the stamp where the panel has two.
    EXPECT_EQ(v.getLogs(), (std::vector<std::string>{"[03/04 05:06:07] [<i>] " + text}));
}

TEST_F(LogViewerTest, CopyingInNormalFormHasTheHeaderAndConfirmsWithALine) {
    LogViewer v(parent.get());
    tick();
    v.info("text", "Main");
    v.warning("careful");
    v.copyLogs();
    // Only the warning has a level tag; the info line goes without. The confirmation is added
    // after the text is taken, so it is in the panel and not on the clipboard.
    EXPECT_EQ(clipboard->get(), "ログ取得日時: 03/04 05:06:07\n\n"
                                "[03/04 05:06:07] [Main] text\n"
                                "[03/04 05:06:07] <WARNING> careful");
    ASSERT_EQ(v.records().size(), 3u);
    EXPECT_EQ(v.records().back().message(), "コピーしました。");
    EXPECT_EQ(v.records().back().name(), "LogViewer");
    EXPECT_NE(v.shownMarkup().find("コピーしました。"), std::string::npos);
}

TEST_F(LogViewerTest, SpreadsheetCopyHasThreeColumnsNoHeaderAndNoConfirmation) {
    LogViewer v(parent.get());
    v.enableSpreadSheetMode();
    v.error("broken");
    // Tabs inside a message are copied as they are, so they open further cells behind the time and
    // name columns. A missing name still keeps its empty column.
    v.debug("row\tof\tcells", "Sim");
    v.copyLogs();
    EXPECT_EQ(clipboard->get(), "2026/03/04 05:06:07\t\t<ERROR> broken\n2026/03/04 05:06:07\tSim\trow\tof\tcells");
    EXPECT_EQ(v.records().size(), 2u);
}

TEST_F(LogViewerTest, TimeStampsFollowTheInjectedZone) {
    // Nine hours ahead of UTC: 05:06:07 becomes 14:06:07.
    rt().setService(std::make_shared<rt::TimeZone>(rt::TimeZone::fixed(9 * 3600)));
    LogViewer v;
    v.info("x");
    EXPECT_EQ(v.getLogs()[0], "[03/04 14:06:07] x");
}

TEST_F(LogViewerTest, ClearingHoldsTheAuditLineUnseenUntilTheNextLine) {
    LogViewer v(parent.get());
    v.info("old");
    v.clear();
    ASSERT_EQ(messages(v), (std::vector<std::string>{"----- 操作ログ: ログクリア -----"}));
    // The audit line is already a record but is not drawn; the next line redraws the panel and
    // brings both into view.
    EXPECT_EQ(v.shownMarkup(), "");
    tick();
    EXPECT_EQ(v.logText()->text(), "");
    v.info("new");
    const std::string shown = v.shownMarkup();
    EXPECT_NE(shown.find("[LogViewer] ----- 操作ログ: ログクリア -----"), std::string::npos);
    EXPECT_NE(shown.find("new"), std::string::npos);

    // A silent viewer gets no audit line, and with no records its copy puts no header on the
    // clipboard either.
    LogViewer silent;
    silent.enableSilentMode();
    silent.info("old");
    silent.clear();
    EXPECT_TRUE(silent.records().empty());
    silent.copyLogs();
    EXPECT_EQ(clipboard->get(), "") << "silent: no header";
    EXPECT_TRUE(silent.records().empty()) << "silent: no confirmation";
}

TEST_F(LogViewerTest, MaximiseFillsTheStageAndRestoresTheLastRequestedPlace) {
    LogViewer v(parent.get());
    // Below both minimums on purpose: the request of 200 x 30 is what restoring uses again, and it
    // ends at 315 x 40 as it would the first time.
    v.setSize(200, 30, 10, 50);
    v.onMaximizeButton();
    EXPECT_TRUE(v.isMaximize());
    EXPECT_EQ(v.body()->x(), 0);
    EXPECT_EQ(v.dot()->y(), 0);
    EXPECT_EQ(v.width(), 640);
    EXPECT_EQ(v.height(), 1120);
    // (1120 - 20) / 15 is 73.3, cut to 73.
    EXPECT_EQ(v.logViewLines(), 73u);
    v.onMaximizeButton();
    EXPECT_FALSE(v.isMaximize());
    EXPECT_EQ(v.body()->x(), 10);
    EXPECT_EQ(v.dot()->y(), 50);
    EXPECT_EQ(v.width(), 315) << "the minimums apply again";
    EXPECT_EQ(v.height(), 40);

    // Without a parent only the flag flips.
    LogViewer loose;
    loose.setSize(400, 200, 30, 40);
    loose.onMaximizeButton();
    EXPECT_TRUE(loose.isMaximize());
    EXPECT_EQ(loose.width(), 400);
    EXPECT_EQ(loose.body()->x(), 30);
    loose.onMaximizeButton();
    EXPECT_FALSE(loose.isMaximize());
}

TEST_F(LogViewerTest, BodyAndDotComeBackOnTopOnThe21stTickAndEvery20th) {
    LogViewer v(parent.get());
    const auto game = rt::make<rt::Container>();
    // Added after the viewer, so it covers body and dot until they are raised.
    parent->addChild(game);
    tick(20);
    EXPECT_EQ(parent->getChildAt(parent->numChildren() - 1), game);
    tick();
    EXPECT_EQ(parent->getChildAt(parent->numChildren() - 1), v.dot());
    EXPECT_EQ(parent->getChildAt(parent->numChildren() - 2), v.body());
    // Adding a child that is already there moves it to the top, which covers the panel again for
    // the next 20 ticks.
    parent->addChild(game);
    tick(19);
    EXPECT_EQ(parent->getChildAt(parent->numChildren() - 1), game);
    tick();
    EXPECT_EQ(parent->getChildAt(parent->numChildren() - 1), v.dot());

    // Moved to another parent: only the new one is raised.
    const auto other = rt::make<rt::Container>();
    stage().addChild(other);
    v.setParent(other.get());
    EXPECT_EQ(parent->getChildIndex(v.body().get()), -1);
    // The body goes in first and the dot second, so the dot stays above the body under the new
    // parent too.
    EXPECT_EQ(other->getChildIndex(v.dot().get()), 1);
}

TEST_F(LogViewerTest, OnlyTheButtonsAndTheDotTakeTaps) {
    // Counts the clicks that get through to the rectangle under the panel, which fills the whole
    // stage.
    int beneath = 0;
    const auto game = rt::make<rt::Container>();
    game->graphics().beginFill(0x123456);
    game->graphics().drawRect(0, 0, 640, 1120);
    game->graphics().endFill();
    game->addListener(rt::EventType::Click, [&](rt::Event&) { ++beneath; });
    parent->addChild(game);
    LogViewer v(parent.get());
    v.setSize(600, 800, 0, 100);
    v.info("a line over the game");
    tick();

    tapAt({300, 500});                      // the log area
    tapAt({60, 110});                       // the clock box
    tapAt({40, 100 + 20 + 2});              // the first line of text
    EXPECT_EQ(beneath, 3);

    tap(v.copyButton());
    EXPECT_NE(clipboard->get().find("a line over the game"), std::string::npos);
    tap(v.maximizeButton());
    EXPECT_TRUE(v.isMaximize());
    // Restored before clearing, so the later taps meet the panel at its requested place.
    tap(v.maximizeButton());
    tap(v.clearButton());
    EXPECT_EQ(v.records().size(), 1u) << "the audit line";
    tap(v.dot());
    EXPECT_FALSE(v.isOpen());
    // With the panel closed the same point belongs to the game, and the count rises to 4.
    tapAt({300, 500});
    EXPECT_EQ(beneath, 4);
    tap(v.dot());
    EXPECT_TRUE(v.isOpen());
    EXPECT_EQ(beneath, 4) << "the dot's tap stays with the dot";
}

TEST_F(LogViewerTest, DisposeTakesTheOnesOffTheParentAndEmptiesThePanel) {
    auto v = std::make_unique<LogViewer>(parent.get());
    v->info("x");
    v->dispose();
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_FALSE(v->initialized());
    EXPECT_TRUE(v->records().empty());
    v->clear(); // before the parts exist: nothing
    // Runs past the 21st tick, when a living viewer would raise its parts, to show that a disposed
    // one does not put them back.
    tick(25);
    v.reset();
    EXPECT_EQ(parent->numChildren(), 0);
}

} // namespace
} // namespace game::test
