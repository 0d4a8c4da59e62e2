// The balance debugger over the real game: its panel, the rows (45 fields, times, day counting),
// what it stores and reloads, simulated plays on real saves, the title's reset, and the gate.
#include "tests/game/debug/DebugFixture.h"

#include <cmath>
#include <functional>

#include "game/data/Value.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "runtime/display/Clip.h"
#include "runtime/system/Numbers.h"

namespace game::test {
namespace {

// Milliseconds, the unit the wall clock shifts below are given in: 61 * kMinute is 3,660,000.
constexpr std::int64_t kMinute = 60'000;

using BalanceDebuggerTest = DebugFixture;

// Depth first, a node before its children. The two casts are tested separately rather than as
// either-or, so a node that is both clip and container is reported and still descended into.
void forEachClip(const rt::Node& node, const std::function<void(const rt::Clip&)>& fn) {
    if (const auto* clip = dynamic_cast<const rt::Clip*>(&node)) fn(*clip);
    if (const auto* c = dynamic_cast<const rt::Container*>(&node)) {
        for (const auto& child : c->children()) forEachClip(*child, fn);
    }
}

// Launching puts the header into rows() and the panel only. The store has no log key until a play
// row is logged, and that save then writes both rows together.
TEST_F(BalanceDebuggerTest, AFirstLaunchShowsTheHeaderAtOnceAndStoresItWithTheFirstRow) {
    launch();
    auto& d = debugger();
    ASSERT_EQ(d.rows().size(), 1u);
    // fields() returns one piece more than the row has tabs, so 45 pieces mean 44 tabs, and the
    // last piece is the empty text behind the closing tab.
    const auto header = fields(d.rows()[0]);
    ASSERT_EQ(header.size(), 45u);
    EXPECT_EQ(header[0], "操作");
    EXPECT_EQ(header[17], "追加オーダー(50%)");
    EXPECT_EQ(header[43], "VIP");
    EXPECT_EQ(header[44], "") << "every row ends with a tab";
    EXPECT_EQ(d.logViewer().records().size(), 1u);
    EXPECT_FALSE(store->has(BalanceDebugger::KEY_LOGS)) << "the header reaches the store with the next save";

    // The panel: 600 x 800 at (0, 100), 52 lines, closed, its magenta dot left; above the root's.
    EXPECT_EQ(d.logViewer().width(), 600);
    // The lines follow from the height: (800 - 20) / 15 = 52.
    EXPECT_EQ(d.logViewer().logViewLines(), 52u);
    EXPECT_EQ(d.logViewer().dot()->y(), 100);
    EXPECT_FALSE(d.logViewer().isOpen());
    EXPECT_EQ(d.logViewer().dot()->parent(), root.get());
    EXPECT_FALSE(root->logViewer->isOpen());

    // This one row triggers the first save: the stored list goes from absent to two entries,
    // header at 0 and the manual row at 1, while the play count is 1 because the header is no
    // play.
    Debug::loggingPlayData();
    EXPECT_EQ(storedRows().size(), 2u);
    EXPECT_EQ(store->get(BalanceDebugger::KEY_TOTAL_PLAY_COUNT).toInt(), 1);
    EXPECT_EQ(fields(storedRows()[1]).size(), 45u);
    EXPECT_EQ(fields(storedRows()[1])[0], "手動");
}

// Setting up again must hand back the same scene and must not build a second one, and ticking the
// game must not reach either scene, since neither has a parent.
TEST_F(BalanceDebuggerTest, TheOffScreenScenesAreMadeOnceNeverAttachedAndNeverRun) {
    launch();
    auto& d = debugger();
    ASSERT_TRUE(d.isSettedUp()) << "the title set it up";
    MainScene* mainScene = d.debugScene();
    BattleScene* battleScene = d.debugBattleScene();
    ASSERT_TRUE(mainScene && battleScene);
    // The title has already set the debugger up, so this is a repeated call; the pointer taken
    // above has to stay valid and equal.
    d.setUp();
    EXPECT_EQ(d.debugScene(), mainScene);
    tick(30);
    for (const rt::Node* scene : {static_cast<rt::Node*>(mainScene), static_cast<rt::Node*>(battleScene)}) {
        EXPECT_EQ(scene->parent(), nullptr);
        int playing = 0;
        // Counts playing clips at every depth, so a single nested clip left running is enough to
        // fail.
        forEachClip(*scene, [&](const rt::Clip& c) { playing += c.isPlaying() ? 1 : 0; });
        EXPECT_EQ(playing, 0);
    }
}

TEST_F(BalanceDebuggerTest, ManualRowsCountPlaysIntoDaysAndTimeTheRealPlay) {
    launch();
    // 3720 seconds are 62 minutes, which the row shows as 01:02. It stays the same in all four
    // rows because the column reads the store and not the wall clock.
    root->so->set("System.PlayTimeSec", Value(3720));
    struct Step {
        std::int64_t shiftMs; // the wall clock moves before the row
        const char* days;
        const char* count;
        const char* minutes;
    };
    // Minutes are whole and run from the previous row: 5 min 30 s gives 5, and 20 s more gives 0,
    // not 5 again. The row after the clock is set back still moves the starting point, so the last
    // step gives 61; measured from the older time it would give 51. Three plays fill a day, so the
    // fourth row is day 2, play 1.
    const std::vector<Step> steps{{5 * kMinute + 30'000, "1", "1", "5"},
                                  {20'000, "1", "2", "0"},
                                  {-10 * kMinute, "1", "3", "0"}, // a clock set back plays no minutes
                                  {61 * kMinute, "2", "1", "61"}};
    for (const auto& s : steps) {
        rt().virtualClock().shiftWall(s.shiftMs);
        Debug::loggingPlayData();
        EXPECT_EQ(lastField(1), "手動");
        EXPECT_EQ(lastField(2), "01:02") << "the store's play time";
        EXPECT_EQ(lastField(6), s.days);
        EXPECT_EQ(lastField(7), s.count);
        EXPECT_EQ(lastField(8), s.minutes);
    }
    // The total runs on across days, whereas the day's own count in field 7 went back to 1 with
    // the fourth row. The stored day and count below must equal those of that last row.
    EXPECT_EQ(lastField(3), "4");
    EXPECT_EQ(store->get(BalanceDebugger::KEY_CURRENT_DAYS).toInt(), 2);
    EXPECT_EQ(store->get(BalanceDebugger::KEY_CURRENT_DAYS_PLAY_COUNT).toInt(), 1);
    EXPECT_EQ(root->logViewer->records().back().message(), "最終所持金=" + rt::formatNumber(save().money()));
}

TEST_F(BalanceDebuggerTest, ARowReadsTheSaveAndThePlayState) {
    launch();
    // Logged before any value is set, so that loading the tutorial's end is over and cannot
    // disturb the numbers the rows are compared with.
    Debug::loggingPlayData(); // the new save's tutorial is pending: the row loads its end first
    EXPECT_EQ(save().dayCount(), 2);
    EXPECT_EQ(root->so->get("tutorialFlg").toInt(), 0);

    save().setMainScenario(3);
    save().setMapUnlook(4);
    pro().guestMax = 7;
    pro().revenueBonus = 5;
    pro().expectedRevenue = 1234;
    pro().tapGuestRevenue = 56;
    struct MapCase {
        std::int32_t selectMap;
        std::string shown;
    };
    // Map 3 shows its name from the tables; 0, 11 and a negative number show a dash, so a row can
    // be written whatever map is selected.
    const std::vector<MapCase> maps{{3, tables().getMapName(3)}, {0, "-"}, {11, "-"}, {-2, "-"}};
    for (const auto& c : maps) {
        pro().selectMap = c.selectMap;
        Debug::loggingPlayData();
        // These indexes count from 0, while lastField() counts from 1: row[13] here is field 14
        // there.
        const auto row = fields(debugger().rows().back());
        ASSERT_EQ(row.size(), 45u);
        EXPECT_EQ(row[13], c.shown) << c.selectMap;
        EXPECT_EQ(row[8], rt::formatNumber(save().dayCount()));
        EXPECT_EQ(row[9], rt::formatNumber(save().getCatLevel()));
        EXPECT_EQ(row[10], rt::formatNumber(save().getRankingNum()));
        EXPECT_EQ(row[11], "MAIN3");
        EXPECT_EQ(row[12], tables().getMapName(4));
        EXPECT_EQ(row[16], "1234");
        EXPECT_EQ(row[17], "56");
        // 40 percent of the 7 guests set above, times the upgrade bonus, rounded up: 2.8 with a
        // bonus of 1 shows 3, and 5.6 with a bonus of 2 shows 6. Dividing by 100.0 keeps the
        // fraction; whole-number division would make 2 of the 2.8.
        const double bonusMax = std::ceil(7 * 40 / 100.0 * save().upgradeBonus());
        EXPECT_EQ(row[18], rt::formatNumber(bonusMax));
        EXPECT_EQ(row[19], "7");
        EXPECT_EQ(row[20], rt::formatNumber(save().upgradeBonus()));
        EXPECT_EQ(row[20].find('.'), std::string::npos) << "a whole bonus has no fraction";
        EXPECT_EQ(row[21], "5");
        EXPECT_EQ(row[24], rt::formatNumber(save().money()));
        EXPECT_EQ(row[25], rt::formatNumber(save().upgradeShop(1)));
        EXPECT_EQ(row[33], rt::formatNumber(save().getFloorStat(2)));
        EXPECT_EQ(row[39], rt::formatNumber(save().upgradeShop(14)));
        EXPECT_EQ(row[43], rt::formatNumber(save().getFloorStat(4)));
    }
}

TEST_F(BalanceDebuggerTest, AutomaticPlaysCountTenMinutesEnteringTheTotalWithTheNextPlay) {
    launch();
    // Read before the plays, which move it on. From day 1 the end value is max(1, 2) + 4 = 6; from
    // a later day it is simply four more.
    const std::int32_t day = save().dayCount();
    Debug::autoPlay(4);
    const auto& rows = debugger().rows();
    ASSERT_EQ(rows.size(), 5u);
    // The pieces are row[0], row[1], row[2], row[5], row[6] and row[7]. The time in the second is
    // the total before the play's own ten minutes, so the first play shows 00:00 and the fourth
    // 00:30.
    const std::vector<std::vector<std::string>> expected{
        {"自動", "00:00", "1", "1", "1", "10"},
        {"自動", "00:10", "2", "1", "2", "10"},
        {"自動", "00:20", "3", "1", "3", "10"},
        {"自動", "00:30", "4", "2", "1", "10"}}; // the fourth play is day 2's first
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Row 0 is the header, so play i stands at i + 1.
        const auto row = fields(rows[i + 1]);
        ASSERT_EQ(row.size(), 45u);
        EXPECT_EQ(row[0], expected[i][0]);
        EXPECT_EQ(row[1], expected[i][1]) << i;
        EXPECT_EQ(row[2], expected[i][2]);
        EXPECT_EQ(row[5], expected[i][3]);
        EXPECT_EQ(row[6], expected[i][4]);
        EXPECT_EQ(row[7], expected[i][5]);
        // The hunts add up over the plays: 15, 30, 45, 60.
        EXPECT_EQ(row[14], rt::formatNumber(15 * (static_cast<double>(i) + 1))) << "fifteen hunts a play";
    }
    // The new save's tutorial end counts as its day 2; each play books one business day.
    EXPECT_EQ(save().dayCount(), std::max(day, 2) + 4);
    EXPECT_EQ(storedRows(), rows);
    // Four plays of ten minutes leave 30 in the total and 10 in the current value, because the
    // last play's minutes join the total only when another play starts.
    EXPECT_DOUBLE_EQ(store->get(BalanceDebugger::KEY_TOTAL_ELAPSED_MINUTES).toNumber(), 30);
    EXPECT_DOUBLE_EQ(store->get(BalanceDebugger::KEY_CURRENT_ELAPSED_MINUTES).toNumber(), 10);
}

// Nothing to buy (every area open, every upgrade at its top) and a stock to cook from: the
// money is the start, the idle bonus and the day's takings with the tap bonus (five times on a
// five), saved and shown alike.
TEST_F(BalanceDebuggerTest, ASimulatedPlayKeepsTheTapBonus) {
    launch();
    save().ClearedDataSet();
    // Thirty of every item, saved before the play, so that cooking has ingredients and the tap
    // revenue cannot be zero for want of stock.
    for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item) save().changedInventoryItem(item, 30);
    save().battleDataSave();
    // Start money and idle bonus are both read before the play, because the play books them into a
    // new money value.
    const std::int64_t start = save().money();
    const std::int64_t idle = save().yesterdayRevenue();
    Debug::autoPlay(1);
    // Only the expected revenue is scaled by the rate and cut to a whole number; the tap revenue
    // is added afterwards unscaled.
    const std::int64_t r = static_cast<std::int64_t>(std::trunc(pro().expectedRevenue.value() * BalanceDebugger::REVENUE_RATE));
    const std::int64_t t = pro().tapGuestRevenue.value();
    ASSERT_GT(t, 0) << "the fixture must cook";
    // A bonus of five multiplies takings and taps together, and any other bonus counts them once.
    // With 1000 at the start, 100 idle, 200 takings and 50 from taps, the money ends at 2350 or at
    // 1350.
    const std::int64_t k = pro().revenueBonus == 5 ? 5 : 1;
    EXPECT_EQ(save().money(), start + idle + (r + t) * k);
    EXPECT_EQ(root->so->get("money").toNumber(), static_cast<double>(save().money()));
    EXPECT_EQ(lastField(25), rt::formatNumber(static_cast<double>(save().money())));
}

TEST_F(BalanceDebuggerTest, ARelaunchShowsTheStoredRowsUnderOneHeader) {
    launch();
    Debug::loggingPlayData();
    Debug::loggingPlayData();
    const auto before = storedRows();
    ASSERT_EQ(before.size(), 3u);
    // The relaunch happens at another wall time, yet the rows must come back character for
    // character.
    rt().virtualClock().shiftWall(90 * kMinute);
    launch();
    auto& d = debugger();
    EXPECT_EQ(d.rows(), before);
    // Stored rows mean it is no first launch, so no second header is added and the count stays at
    // three.
    EXPECT_FALSE(d.isFirstTime());
    EXPECT_EQ(d.totalPlayCount(), 2);
    ASSERT_EQ(d.logViewer().records().size(), 3u);
    // Emptied so that shared[0] is certainly the share made on the next line.
    natives.share->shared.clear();
    Debug::sharePlayLogs();
    ASSERT_EQ(natives.share->shared.size(), 1u);
    const std::string& text = natives.share->shared[0].text;
    // The stamp has 19 characters, as in 2026/03/04 05:06:07. The two tabs around the empty name
    // bring the prefix to 21.
    const std::string stamp = d.logViewer().getLogs()[0].substr(0, 19);
    EXPECT_EQ(text.substr(0, 21), stamp + "\t\t") << "the time the row entered the panel, an empty name";
    EXPECT_EQ(text, d.logViewer().getLogs()[0] + "\n" + d.logViewer().getLogs()[1] + "\n" + d.logViewer().getLogs()[2]);
    EXPECT_NE(text.find(before[2]), std::string::npos);
    // Counting goes on from the stored 2 and does not restart.
    Debug::loggingPlayData();
    EXPECT_EQ(lastField(3), "3");
}

TEST_F(BalanceDebuggerTest, StoredValuesOfOtherTypesAreConvertedAndANonListLogReadsEmpty) {
    // All six values go in before launch(), since setting up the debugger is what reads them.
    store->set(BalanceDebugger::KEY_LOGS, Value("not a list"));
    store->set(BalanceDebugger::KEY_TOTAL_PLAY_COUNT, Value("7"));
    store->set(BalanceDebugger::KEY_CURRENT_DAYS, Value(2.9));
    store->set(BalanceDebugger::KEY_CURRENT_DAYS_PLAY_COUNT, Value(true));
    store->set(BalanceDebugger::KEY_TOTAL_ELAPSED_MINUTES, Value("12.5"));
    store->set(BalanceDebugger::KEY_CURRENT_ELAPSED_MINUTES, Value::null());
    launch();
    auto& d = debugger();
    EXPECT_TRUE(logged("is no list"));
    // An unreadable log counts as a first launch and gets a fresh header, but the counters are
    // still taken from the store: "7" gives 7, 2.9 is cut to 2 and true gives 1.
    EXPECT_TRUE(d.isFirstTime());
    EXPECT_EQ(d.rows().size(), 1u) << "the header alone";
    EXPECT_EQ(d.totalPlayCount(), 7);
    EXPECT_EQ(d.currentDays(), 2);
    EXPECT_EQ(d.currentDaysPlayCount(), 1);
    EXPECT_DOUBLE_EQ(d.totalElapsedMinutes(), 12.5);
    EXPECT_DOUBLE_EQ(d.currentElapsedMinutes(), 0) << "a stored null is taken, as 0";
}

TEST_F(BalanceDebuggerTest, TwentyThousandRowsLoadWhileThePanelAndTheShareHoldTheNewest2000) {
    std::vector<std::string> rows;
    // Rows 0 to 19999, so the newest 2000 begin at 20000 - 2000 = row 18000. The list is not
    // empty, so no header is added.
    for (int i = 0; i < 20'000; ++i) rows.push_back("row " + std::to_string(i) + "\t");
    store->set(BalanceDebugger::KEY_LOGS, Value::stringVector(rows));
    launch();
    auto& d = debugger();
    EXPECT_EQ(d.rows().size(), 20'000u);
    ASSERT_EQ(d.logViewer().records().size(), 2000u);
    EXPECT_EQ(d.logViewer().records().front().message(), "row 18000\t");
    // One more row moves the panel's window by one, from 18000 to 18001, while the store simply
    // grows.
    Debug::loggingPlayData();
    EXPECT_EQ(storedRows().size(), 20'001u) << "the store keeps every row";
    Debug::sharePlayLogs();
    ASSERT_FALSE(natives.share->shared.empty());
    const std::string& text = natives.share->shared.back().text;
    // 2000 lines are joined by 1999 line feeds, with none at the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1999);
    EXPECT_EQ(text.find("row 18000\t"), std::string::npos) << "the oldest dropped out";
    EXPECT_NE(text.find("row 18001\t"), std::string::npos);
}

TEST_F(BalanceDebuggerTest, APlayBeforeSetUpOrBeforeTheReloadedTablesRunsNothing) {
    launch();
    // A second debugger that was never set up has no scenes to play on, so it must log the refusal
    // and leave its count alone.
    BalanceDebugger fresh;
    fresh.autoPlay(1);
    EXPECT_TRUE(logged("not set up yet"));
    EXPECT_EQ(fresh.totalPlayCount(), 0);

    auto& d = debugger();
    Debug::autoPlay(1);
    ASSERT_EQ(d.rows().size(), 2u);
    const auto t = title();
    ASSERT_TRUE(t);
    tap(t->getChildByName("resetButton"));
    EXPECT_EQ(d.rows().size(), 1u) << "a reset leaves the header";
    EXPECT_EQ(store->get(BalanceDebugger::KEY_TOTAL_PLAY_COUNT).toInt(), 0);
    EXPECT_EQ(storedRows().size(), 1u) << "saved at once";
    EXPECT_EQ(root->so->get("System.PlayTimeSec").toInt(), 0);
    // The reset loads the data files again. The tables are ready once textFileManager is gone and
    // a title has started; the next line also waits for the loading curtain to go.
    ASSERT_TRUE(tickUntil([this] { return !root->textFileManager && titleStarted(); }));
    ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));

    // Until the reloaded files arrive, a play is refused.
    root->resetGameData();
    // While this object exists the reload is running, and a play in that time must add no row.
    ASSERT_TRUE(root->textFileManager);
    Debug::autoPlay(1);
    EXPECT_TRUE(logged("loading again"));
    EXPECT_EQ(d.rows().size(), 1u);

    // The new tables arrive, with a new title; a play then runs on the new save.
    ASSERT_TRUE(tickUntil([this] { return !root->textFileManager && titleStarted(); }));
    ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    // The debugger outlives the reset, so the reference d taken before it may still be used.
    EXPECT_EQ(Debug::balanceDebugger(), &d);
    Debug::autoPlay(1);
    ASSERT_EQ(d.rows().size(), 2u);
    // The count starts again at 1, although a play had been logged before the reset.
    EXPECT_EQ(lastField(3), "1");
    EXPECT_EQ(save().dayCount(), 3) << "the new save's tutorial end, then one day";
    EXPECT_EQ(lastField(9), "3");
}

TEST_F(BalanceDebuggerTest, TheBalanceCheckPresetFollowsTheResetInTheSameTap) {
    launch();
    tap(title()->getChildByName("balanceCheckButton"));
    // Checked without a tick loop in between: the preset is already on the save before the reload
    // starts to finish.
    EXPECT_EQ(save().dayCount(), 24);
    EXPECT_EQ(save().getRankingNum(), 92);
    EXPECT_EQ(debugger().rows().size(), 1u);
    ASSERT_TRUE(tickUntil([this] { return !root->textFileManager && titleStarted(); }));
    ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    EXPECT_EQ(save().dayCount(), 24) << "the reload keeps the preset";
    Debug::autoPlay(1);
    // Day 24 plus the one play.
    EXPECT_EQ(lastField(9), "25");
}

TEST_F(BalanceDebuggerTest, WithoutTheDebugSwitchNothingIsMadeAndNothingStored) {
    launch(false);
    EXPECT_EQ(Debug::balanceDebugger(), nullptr);
    EXPECT_EQ(root->logViewer, nullptr);
    // With the switch off balanceDebugger() is null, so these go through the static calls, each of
    // which has to do nothing. The fixture's debugger() would dereference the null.
    Debug::setUp();
    Debug::autoPlay(10);
    Debug::loggingPlayData();
    Debug::resetPlayData();
    Debug::sharePlayLogs();
    EXPECT_FALSE(anyDebugKey());
    EXPECT_TRUE(natives.share->shared.empty());
    for (const char* name : {"daySkipButton", "resetButton", "logButton", "balanceCheckButton", "mc_testLevelUP"}) {
        // The controls exist on the title and are only hidden, so a lookup by name must still find
        // them.
        const auto control = title()->getChildByName(name);
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(control->visible()) << name;
    }
}

} // namespace
} // namespace game::test
