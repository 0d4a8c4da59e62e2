// The first run through the game's window under a virtual X server, at a screen that makes the
// window scale: from a fresh data folder by the in-process first run's recorded input (the
// title, the opening, the four dialogs, the three stories, the battle and refit lessons, the
// first day and its result, the second morning's pages), held against the headless binary on
// the same script. The window's clock is paced by the real one but never skips a tick's worth
// of game time, so the script meets the same ticks in the window, whatever the machine's load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runtime/display/Picture.h"
#include "support/UniqueTempDir.h"
#include "tests/integration/firstrun/BinaryRun.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr int kShotEvery = 48;

std::set<std::string> pngsIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    }
    return names;
}

// The pixels that differ between two screenshots; -1 when either is missing or their sizes do.
long differing(const fs::path& a, const fs::path& b) {
    const auto pa = rt::Picture::loadPng(a.string());
    const auto pb = rt::Picture::loadPng(b.string());
    if (!pa || !pb || pa->width() != pb->width() || pa->height() != pb->height()) return -1;
    long diff = 0;
    for (int y = 0; y < pa->height(); ++y)
        for (int x = 0; x < pa->width(); ++x) diff += pa->getPixel(x, y) != pb->getPixel(x, y);
    return diff;
}

// Two virtual X servers started at once may pick the same display; xvfb-run then fails before
// the game starts, and the run is tried again.
BinaryOutcome inWindow(const std::vector<std::string>& args, const fs::path& errFile, const std::string& prefix) {
    BinaryOutcome o;
    for (int attempt = 0; attempt < 3; ++attempt) {
        o = runGame(args, errFile, prefix);
        if (o.err.find("Xvfb failed to start") == std::string::npos) break;
    }
    return o;
}

class FirstRunWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (gameBinary().empty() || gameAppDir().empty()) GTEST_SKIP() << "no game binary: set VANTORO_BIN and VANTORO_APP_DIR";
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        tmp = ::test::uniqueTempDir("vantoro-first-run-window");
    }
    void TearDown() override {
        if (!tmp.empty() && !HasFailure()) fs::remove_all(tmp);
    }
    // The game on `script` from a fresh data folder, every kShotEvery ticks a screenshot.
    BinaryOutcome run(const std::string& name, const fs::path& script, bool window) {
        std::vector<std::string> args{"--app-dir", gameAppDir(), "--data-dir", (tmp / (name + "-data")).string(),
                                      "--seed", "20261", "--input", script.string(), "--screenshot-every",
                                      std::to_string(kShotEvery), (tmp / (name + "-frames")).string()};
        if (!window) {
            args.insert(args.begin(), "--headless");
            return runGame(args, tmp / (name + "-err.txt"));
        }
        // Silent sound runs on the game's clock, as headless; a mixer's channels end on its own.
        const std::string prefix = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 800x1200x24'";
        return inWindow(args, tmp / (name + "-err.txt"), prefix);
    }
    std::string row(const std::string& name, const std::string& key) { return savedRow(tmp / (name + "-data"), key); }
    // Every screenshot of the headless run, drawn the same by the window.
    void expectSameFrames() {
        const auto headless = pngsIn(tmp / "headless-frames");
        const auto window = pngsIn(tmp / "window-frames");
        ASSERT_FALSE(headless.empty());
        EXPECT_EQ(window, headless) << "the same ticks";
        for (const auto& name : headless) {
            if (!window.count(name)) continue;
            EXPECT_EQ(differing(tmp / "headless-frames" / name, tmp / "window-frames" / name), 0) << name;
        }
    }

    fs::path tmp;
};

TEST_F(FirstRunWindow, TheTitlesStartThroughTheWindowLeadsIntoTheOpening) {
    const fs::path script = fs::path(VANTORO_TEST_DATA_DIR) / "firstrun" / "window-start.txt";
    const fs::path png = tmp / "opening.png";
    const BinaryOutcome o =
        inWindow({"--app-dir", gameAppDir(), "--data-dir", (tmp / "data").string(), "--seed", "20261", "--input",
                 script.string(), "--screenshot", png.string()},
                tmp / "err.txt", "xvfb-run -a -s '-screen 0 800x1200x24'");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(savedRow(tmp / "data", "openingFlg"), "1") << "the opening runs";

    const auto picture = rt::Picture::loadPng(png.string());
    ASSERT_TRUE(picture) << "no screenshot at " << png;
    ASSERT_EQ(picture->width(), 640);
    // The opening's dark backdrop where the title's sky was, and the story window's white page
    // where its start button was.
    EXPECT_LT((picture->getPixel(100, 200) >> 16) & 0xFF, 0x60u) << std::hex << picture->getPixel(100, 200);
    for (const int shift : {0, 8, 16}) EXPECT_GT((picture->getPixel(320, 950) >> shift) & 0xFF, 0xF0u) << shift;
}

TEST_F(FirstRunWindow, TheWholeFirstRunThroughTheWindowMeetsTheHeadlessReplaysTicks) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Four minutes of game time: a sanitizer build draws each frame many times slower, and the
    // window runs that much later. The start below goes through the window there.
    GTEST_SKIP() << "a sanitizer build takes too long over the whole first run in the window";
#endif
    const fs::path script = fs::path(VANTORO_TEST_DATA_DIR) / "firstrun" / "window-first-run.txt";
    const BinaryOutcome headless = run("headless", script, false);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const BinaryOutcome window = run("window", script, true);
    ASSERT_EQ(window.exitCode, 0) << window.err;

    // The headless replay's end: every lesson done, the player as the dialogs made them.
    for (const char* flag : {"openingFlg", "BattletutorialFlg", "Ep02Flg", "ReFacilitytutorialFlg", "MaintutorialFlg",
                             "tutorialFlg"}) {
        EXPECT_EQ(row("headless", flag), "0") << flag << ": the script no longer reaches the second morning";
        EXPECT_EQ(row("window", flag), "0") << flag;
    }
    EXPECT_EQ(row("window", "gender"), "1");
    EXPECT_EQ(row("window", "firstPerson"), "僕");
    EXPECT_EQ(row("window", "playerName"), "ミナト");
    EXPECT_EQ(row("window", "dayCount"), "2");
    for (const char* key : {"gender", "firstPerson", "playerName", "dayCount", "money", "catLevel"})
        EXPECT_EQ(row("window", key), row("headless", key)) << key;
    expectSameFrames();
}

} // namespace
} // namespace game::test
