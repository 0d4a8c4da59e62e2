// A new player's whole first run, headless from a fresh save, then the same input through the
// binary from a fresh data folder with its save rows and screenshots held against this run's.
#include "tests/integration/firstrun/FirstRunSteps.h"

#include "runtime/backend/RunLoop.h"

namespace game::test {
namespace {

class FirstRun : public FirstRunSteps {};

TEST_F(FirstRun, ANewPlayerGoesFromTheTitleThroughEveryLessonToTheSecondMorningsPages) {
    gameAds = true; // the binary replays this run on its own facade
    boot();
    ASSERT_NO_FATAL_FAILURE(throughTheOpening());
    ASSERT_NO_FATAL_FAILURE(throughTheBattleLesson());

    ASSERT_NO_FATAL_FAILURE(throughTheSecondStory());
    ASSERT_NO_FATAL_FAILURE(throughTheRefitLesson());
    ASSERT_NO_FATAL_FAILURE(throughTheFirstDay());

    ASSERT_NO_FATAL_FAILURE(throughTheSecondMorning());

    // The same input through the binary from a fresh data folder, its clock and seed the same.
    if (gameBinary().empty() || gameAppDir().empty()) GTEST_SKIP() << "no game binary: set VANTORO_BIN and VANTORO_APP_DIR";
    const auto script = replayDir() / "first-run-input.txt";
    std::ofstream(script) << "# Recorded by the in-process first run.\n" << recorded.str();
    const auto data = replayDir() / "first-run-binary-data";
    const auto ticks = static_cast<long long>(rt().ticker().tickCount());
    const auto frames = replayDir() / "first-run-binary-frames";
    const BinaryOutcome o = runGame({"--headless", "--app-dir", gameAppDir(), "--data-dir", data.string(), "--seed",
                                     std::to_string(kSeed), "--input", script.string(), "--frames",
                                     std::to_string(ticks + 24), "--screenshot-every",
                                     std::to_string(kShotEvery), frames.string(), "--screenshot",
                                     (shots / "first-run-binary-end.png").string()},
                                    replayDir() / "first-run-binary-err.txt");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const auto row = [&data](const std::string& key) { return savedRow(data, key); };
    expectFlags(row, {"0", "0", "0", "0", "0", "0"}, "the binary's second morning");
    for (const char* key : {"gender", "firstPerson", "playerName", "dayCount", "money", "catLevel"})
        EXPECT_EQ(row(key), onDisk(key)) << key;
    // Every checkpoint's picture as the binary drew it, kept beside this run's and compared.
    for (const auto& [name, tick, exact] : shots_) {
        const auto file = frames / rt::RunLoop::frameFileName(tick);
        const auto kept = shots / (name + "-binary.png");
        if (!std::filesystem::exists(file)) {
            ADD_FAILURE() << "the binary drew no " << file;
            continue;
        }
        std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
        if (exact) {
            EXPECT_LT(differing(shots / (name + ".png"), kept), 0.01) << name << " at tick " << tick;
        }
    }
}

} // namespace
} // namespace game::test
