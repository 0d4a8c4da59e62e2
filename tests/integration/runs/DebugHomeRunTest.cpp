// The home screen's debug tools through the built binary with --debug, from a fresh data folder:
// the title's "tutorials done" preset and the start, then the play-data pop-up, its copy and its
// close. The store is read back with the savetransfer tool and written with it before a second
// launch over the same folder (money, stock, every story seen): a business day, its result left
// into the next day's home, and there the upgrade skip. The balance rows are read from the store.
#include "tests/integration/runs/StoredRunFixture.h"
#include "tests/support/TabFields.h"

namespace game::test {
namespace {

class DebugHomeRun : public StoredRunFixture {
protected:
    GameRun debugPlay(const std::string& script, const std::string& label) const {
        return play(script, label, false, 24, {"--debug"});
    }
    // Error lines but the debug report of the ad extension's version, which the desktop build
    // does not have.
    static std::vector<std::string> errors(const GameRun& run) {
        std::vector<std::string> out;
        for (const auto& line : run.lines("<ERROR>"))
            if (line.find("getExtensionVersion()") == std::string::npos) out.push_back(line);
        return out;
    }
    static bool near(std::uint32_t p, std::uint32_t want) {
        const auto close = [](int a, int b) { return a - b < 0x10 && b - a < 0x10; };
        return close(red(p), red(want)) && close(green(p), green(want)) && close(blue(p), blue(want));
    }
};

TEST_F(DebugHomeRun, ThePlayDataPopUpTheResultsManualRowAndTheUpgradeSkip) {
    const GameRun home = debugPlay("debug-home.txt", "home");
    ASSERT_EQ(home.exitCode, 0) << home.log;
    EXPECT_EQ(errors(home), std::vector<std::string>{});
    // The preset's day 2 and rank 1000, its money doubled by what was made while away; nothing
    // played yet, so no balance row is stored.
    EXPECT_EQ(scalar("tutorialFlg"), 0);
    EXPECT_EQ(scalar("dayCount"), 2);
    EXPECT_EQ(scalar("rankingNum"), 1000);
    EXPECT_EQ(scalar("logGetAllMoney"), 105);
    EXPECT_EQ(scalar("money"), 210);
    EXPECT_EQ(get("DEBUG.logs"), "undefined");

    // The pop-up (opened at 12.5 s) over the home screen: its title bar, panel and two buttons;
    // still up after the copy (14.5 s), gone a second after the close (15.5 s).
    const auto open = frame("home", 336), copied = frame("home", 360), closed = frame("home", 408);
    ASSERT_TRUE(open && copied && closed);
    for (const auto& shot : {open, copied}) {
        EXPECT_TRUE(near(shot->getPixel(320, 200), 0x6B4A2B)) << std::hex << shot->getPixel(320, 200);
        EXPECT_TRUE(near(shot->getPixel(320, 560), 0xFFF8E8)) << std::hex << shot->getPixel(320, 560);
        EXPECT_TRUE(near(shot->getPixel(210, 870), 0x3A78C8)) << std::hex << shot->getPixel(210, 870);
        EXPECT_TRUE(near(shot->getPixel(430, 870), 0xB03A2E)) << std::hex << shot->getPixel(430, 870);
    }
    EXPECT_FALSE(near(closed->getPixel(320, 560), 0xFFF8E8)) << "the floor shows again";
    EXPECT_TRUE(near(closed->getPixel(110, 960), 0xD05030)) << "the work button, not dimmed";

    // A later day: money for the upgrades, stock for the one known dish, every story seen so the
    // result leads to the next day's home.
    put({"money=5000000", "floorTutorial=0", "inventoryDatas=" + list(53, 0, {{1, 30}}),
         "mainScenarioStats=" + list(15, 1), "mainScenarioEndFlg=" + list(15, 1), "subScenarioStats=" + list(21, 1)});
    const auto levelsBefore = entries("shopUpgradeDatas");
    const GameRun day = debugPlay("debug-day.txt", "day");
    ASSERT_EQ(day.exitCode, 0) << day.log;
    EXPECT_EQ(errors(day), std::vector<std::string>{});

    // Leaving the result stored a manual row of the booked day under the one header.
    const int takings = scalar("yesterdayRevenue");
    EXPECT_GT(takings, 0);
    EXPECT_EQ(scalar("dayCount"), 3);
    const auto rows = entries("DEBUG.logs");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(tabFields(rows[0]).front(), "操作");
    const auto row = tabFields(rows[1]);
    ASSERT_EQ(row.size(), 45u);
    EXPECT_EQ(row[0], "手動");
    EXPECT_EQ(row[2], "1") << "the first play";
    EXPECT_EQ(row[8], "3");
    EXPECT_EQ(row[10], std::to_string(scalar("rankingNum")));
    EXPECT_EQ(row[23], std::to_string(takings));
    EXPECT_EQ(row[24], std::to_string(5000000 + takings)) << "the money booked at the result";
    EXPECT_EQ(row[44], "") << "every row ends with a tab";
    EXPECT_EQ(scalar("DEBUG.totalPlayCount"), 1);

    // The upgrade skip at the next home bought what the money affords and stored it.
    const auto levelsAfter = entries("shopUpgradeDatas");
    ASSERT_EQ(levelsAfter.size(), levelsBefore.size());
    int raised = 0;
    for (std::size_t i = 1; i < levelsAfter.size(); ++i) {
        EXPECT_GE(std::stoi(levelsAfter[i]), std::stoi(levelsBefore[i])) << "row " << i;
        raised += std::stoi(levelsAfter[i]) - std::stoi(levelsBefore[i]);
    }
    EXPECT_GT(raised, 0);
    EXPECT_GT(scalar("logCntshopUpgrade"), 0);
    EXPECT_LT(scalar("money"), 5000000 + takings);
    EXPECT_GT(scalar("money"), 0);
}

} // namespace
} // namespace game::test
