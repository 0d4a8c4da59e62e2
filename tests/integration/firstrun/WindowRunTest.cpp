// The first run's start through the game's window under a virtual X server, on the real clock:
// from a fresh data folder by input script through the title's skip and start into the opening's
// first picture and line. Only the start is scripted: later taps would have to meet story rows
// on a clock that a loaded machine does not keep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/display/Picture.h"
#include "tests/integration/firstrun/BinaryRun.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(FirstRunWindow, TheTitlesStartThroughTheWindowLeadsIntoTheOpening) {
    if (gameBinary().empty() || gameAppDir().empty()) GTEST_SKIP() << "no game binary: set VANTORO_BIN and VANTORO_APP_DIR";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The script's times are the real clock's; a sanitizer build falls behind them.
    GTEST_SKIP() << "a sanitizer build does not keep the window's pace";
#endif
    const fs::path tmp = fs::temp_directory_path() / "vantoro-first-run-window";
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    const fs::path script = fs::path(VANTORO_TEST_DATA_DIR) / "firstrun" / "window-start.txt";
    const fs::path png = tmp / "opening.png";
    const BinaryOutcome o =
        runGame({"--app-dir", gameAppDir(), "--data-dir", (tmp / "data").string(), "--seed", "20261", "--input",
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
    fs::remove_all(tmp);
}

} // namespace
} // namespace game::test
