// The first run's start through the game's window under a virtual X server, on the real clock:
// from a fresh data folder by input script through the title, the opening pictures and the
// gender, first-person and name dialogs into the confirmation. The save file holds what the
// three dialogs chose; the last frame shows the confirmation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/display/Picture.h"
#include "tests/integration/firstrun/BinaryRun.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(FirstRunWindow, TheStartThroughTheWindowSavesTheThreeChoicesAndShowsTheConfirmation) {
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
    const fs::path png = tmp / "confirmation.png";
    const BinaryOutcome o =
        runGame({"--app-dir", gameAppDir(), "--data-dir", (tmp / "data").string(), "--seed", "20261", "--input",
                 script.string(), "--screenshot", png.string()},
                tmp / "err.txt", "xvfb-run -a -s '-screen 0 800x1200x24'");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(savedRow(tmp / "data", "gender"), "2");
    EXPECT_EQ(savedRow(tmp / "data", "firstPerson"), "僕");
    EXPECT_EQ(savedRow(tmp / "data", "playerName"), "ミナト") << "typed with a space, which goes";
    EXPECT_EQ(savedRow(tmp / "data", "openingFlg"), "1") << "the confirmation's OK is still to come";

    const auto picture = rt::Picture::loadPng(png.string());
    ASSERT_TRUE(picture) << "no screenshot at " << png;
    ASSERT_EQ(picture->width(), 640);
    // The confirmation's OK: a red-orange button in the dialog's lower middle.
    const std::uint32_t ok = picture->getPixel(250, 710);
    EXPECT_GT((ok >> 16) & 0xFF, 0xB0u) << std::hex << ok;
    EXPECT_LT((ok >> 8) & 0xFF, 0x70u) << std::hex << ok;
    fs::remove_all(tmp);
}

} // namespace
} // namespace game::test
