// The whole game with the debug tools on, headless from a fresh folder, driven in process by taps
// on what shows and recorded stage by stage as input scripts: the new player's first run; days 2
// to 6 as the game gives them (in the long chain only); then, from the title the home's idle skip
// leads back to, the day skips while the next play stays short of the top, hunts for what the
// shop's plan lacks, one real day to the top, the last main story, the thanks picture, the last
// story and the review prompt, and the title again.
// The chained scripts are replayed through the binary with the same seed from a fresh folder, and
// the store it leaves is read afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/StoreCodec.h"
#include "game/debug/BalanceDebugger.h"
#include "runtime/sql/SqlConnection.h"
#include "runtime/sql/SqlStatement.h"
#include "tests/integration/wholegame/TopSteps.h"
#include "tests/support/TabFields.h"

namespace game::test {
namespace {

// The rows of a stored list in another process's save file, decoded as the game's store does.
std::vector<std::string> savedList(const std::filesystem::path& dataDir, const std::string& key) {
    rt::SqlConnection db(dataDir / "vantoroDB.db", rt::SqlConnection::Mode::ReadOnly, 0);
    rt::SqlStatement query("SELECT value, type FROM etc_data_vantoro WHERE key = ?1");
    std::vector<std::string> out;
    if (!query.prepare(db)) return out;
    query.bindText(1, key);
    if (query.step() != rt::SqlStep::Row) return out;
    const auto list = StoreCodec::decode(query.columnText(1), query.columnText(0));
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) out.push_back(list->at(i).toString());
    return out;
}

class WholeGame : public TopSteps {
protected:
    WholeGame() {
        debugTools = true;
        gameAds = true; // the binary replays the run on its own facade
        shots /= "whole-game";
        std::filesystem::create_directories(shots);
    }

    // Ends the stage's script: what was recorded since the last one.
    void endStage(const std::string& name) {
        scripts_.push_back({name, recorded.str()});
        recorded.str("");
    }

    void throughTheFirstRun();
    void replayThroughTheBinary();
    void expectTheFirstDaysRow();

    struct Script {
        std::string name;
        std::string text;
    };
    std::vector<Script> scripts_;
    std::string firstDaysRow_;
    std::filesystem::path binaryData_;
};

void WholeGame::throughTheFirstRun() {
    ASSERT_NO_FATAL_FAILURE(throughTheOpening());
    ASSERT_NO_FATAL_FAILURE(throughTheBattleLesson());
    ASSERT_NO_FATAL_FAILURE(throughTheSecondStory());
    ASSERT_NO_FATAL_FAILURE(throughTheRefitLesson());
    ASSERT_NO_FATAL_FAILURE(throughTheFirstDay());
    ++realResults_;
    ASSERT_EQ(debugger().rows().size(), 2u) << "the header and the first day's row";
    firstDaysRow_ = debugger().rows()[1];
    // The row is written as the result is left, after the lesson's flags are stored: it shows
    // the booked day, and the booked save stays as it is.
    const auto row = tabFields(firstDaysRow_);
    ASSERT_EQ(row.size(), 45u) << firstDaysRow_;
    EXPECT_EQ(row[0], "手動");
    EXPECT_EQ(row[2], "1") << "the first play";
    EXPECT_EQ(row[8], onDisk("dayCount"));
    EXPECT_EQ(row[10], onDisk("rankingNum"));
    EXPECT_EQ(row[23], onDisk("yesterdayRevenue"));
    EXPECT_EQ(row[24], onDisk("money")) << "the money booked at the result";
    EXPECT_EQ(onDisk("dayCount"), "2");
    EXPECT_EQ(std::to_string(save().money()), onDisk("money")) << "nothing left unstored";
    ASSERT_NO_FATAL_FAILURE(throughTheSecondMorning());
    EXPECT_EQ(debugger().totalPlayCount(), 1) << "the first day's result is a manual row";
}

// The chained scripts through the binary, from a fresh folder with the same seed and clock.
void WholeGame::replayThroughTheBinary() {
    std::string all = "# Recorded by the in-process whole-game run.\n";
    for (const auto& s : scripts_) {
        std::ofstream(shots / (s.name + "-input.txt")) << s.text;
        all += "# " + s.name + "\n" + s.text;
    }
    const auto script = replayDir() / "whole-game-input.txt";
    std::ofstream(script) << all;
    binaryData_ = replayDir() / "whole-game-binary-data";
    const auto ticks = static_cast<long long>(rt().ticker().tickCount());
    const BinaryOutcome o = runGame({"--headless", "--debug", "--app-dir", gameAppDir(), "--data-dir", binaryData_.string(),
                                     "--seed", std::to_string(kSeed), "--input", script.string(), "--frames",
                                     std::to_string(ticks + 24), "--screenshot",
                                     (shots / "whole-game-binary-end.png").string()},
                                    replayDir() / "whole-game-binary-err.txt");
    ASSERT_EQ(o.exitCode, 0) << o.err;
}

// The first day's row in the binary's store: the header, then the row this run wrote.
void WholeGame::expectTheFirstDaysRow() {
    const auto rows = savedList(binaryData_, BalanceDebugger::KEY_LOGS);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(tabFields(rows[0]).front(), "操作") << "the header";
    const auto row = tabFields(rows[1]);
    ASSERT_EQ(row.size(), 45u) << rows[1];
    EXPECT_EQ(row[0], "手動");
    EXPECT_EQ(rows[1], firstDaysRow_);
    EXPECT_EQ(rows.size(), debugger().rows().size()) << "a row for every play";
}

TEST_F(WholeGame, FromAFreshFolderToTheTopAndBackToTheTitle) {
    boot();
    ASSERT_NO_FATAL_FAILURE(throughTheFirstRun());
    endStage("stage-1-first-run");
    ASSERT_NO_FATAL_FAILURE(toTheTop());
    endStage("stage-3-to-the-top");
    EXPECT_EQ(debugger().totalPlayCount(), 10 * tenfold_ + single_ + realResults_);

    if (gameBinary().empty() || gameAppDir().empty()) GTEST_SKIP() << "no game binary: set VANTORO_BIN and VANTORO_APP_DIR";
    ASSERT_NO_FATAL_FAILURE(replayThroughTheBinary());
    expectTheBinarysStore(binaryData_);
    expectTheFirstDaysRow();
}

// The three stages as one chain: the first run, days 2 to 6 as the game gives them, and the climb
// to the top from the state the days leave, replayed through the binary as one.
TEST_F(WholeGame, FromAFreshFolderThroughTheDaysToTheTopAndBackToTheTitle) {
    // Its own folder: CTest may run it beside the shorter run.
    shots = shots.parent_path() / "whole-game-chain";
    std::filesystem::create_directories(shots);
    boot();
    ASSERT_NO_FATAL_FAILURE(throughTheFirstRun());
    endStage("stage-1-first-run");
    ASSERT_NO_FATAL_FAILURE(throughDays2To6());
    realResults_ += daysResults_;
    endStage("stage-2-days");
    EXPECT_EQ(debugger().totalPlayCount(), realResults_) << "a play counted for every real result";
    ASSERT_NO_FATAL_FAILURE(toTheTop());
    endStage("stage-3-to-the-top");
    EXPECT_EQ(debugger().totalPlayCount(), 10 * tenfold_ + single_ + realResults_);

    if (gameBinary().empty() || gameAppDir().empty()) GTEST_SKIP() << "no game binary: set VANTORO_BIN and VANTORO_APP_DIR";
    ASSERT_NO_FATAL_FAILURE(replayThroughTheBinary());
    expectTheBinarysStore(binaryData_);
    expectTheFirstDaysRow();
    expectTheDaysStored([this](const std::string& key) { return savedRow(binaryData_, key); });
}

} // namespace
} // namespace game::test
