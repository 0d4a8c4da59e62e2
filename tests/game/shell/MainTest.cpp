/*
 * Covers the root's start from Main::create to the title, and the ways it can stop short. The
 * managers are made at once; twenty data files then load over later ticks, and when the last is
 * in, the table is there to read and the title follows. A missing file leaves the root waiting,
 * while one that is refused shows an error screen and ends the runtime with code 1. Further tests
 * check a second root, the command-line settings, the callbacks' log lines, the interstitial check
 * and the debug build's viewer.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/debug/Debug.h"
#include "game/debug/LogViewer.h"
#include "game/shell/Log.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/data/MyDB.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/DataFileErrorScreen.h"
#include "game/data/StoreErrorScreen.h"
#include "game/data/TextFileManager.h"
#include "runtime/backend/LaunchOptions.h"
#include "ShellFixture.h"

namespace game::test {
namespace {

class MainStartTest : public ShellFixture {};

TEST_F(MainStartTest, ManagersAreMadeInOrderAndTheDataFilesLoadBeforeTheTitle) {
    // When this returns the managers are made but the files are not in yet, so the checks down to
    // tickUntil see the root between those two stages.
    startRoot();
    EXPECT_TRUE(openedWhileShoriExisted) << "the life-cycle object comes with the root, before the store";
    EXPECT_TRUE(adsMadeAfterShoriInit) << "the ad facade follows the store and the life-cycle's init";
    EXPECT_EQ(Main::getInstance(), root.get());
    EXPECT_EQ(root->so, store);
    for (const bool made : {root->sceneController != nullptr, root->myClickManager != nullptr, root->pro != nullptr,
                            root->saveDataManager != nullptr, root->soundMaster != nullptr,
                            root->bitmapDataMaster != nullptr, root->buttonManager != nullptr,
                            root->mcInBmpDisposer != nullptr}) {
        EXPECT_TRUE(made);
    }
    EXPECT_DOUBLE_EQ(root->myClickManager->commonDownMeido, -0.3);
    EXPECT_TRUE(logged("[MyDB] <WARNING> _error() @ report not answered: no HTTP client"))
        << "start-up asks for the install report";
    EXPECT_EQ(root->serverAccess, nullptr);
    EXPECT_EQ(root->logViewer, nullptr);
    EXPECT_FALSE(root->DEBUG_MODE);
    EXPECT_TRUE(ads->getChudanFukkiOn());
    EXPECT_DOUBLE_EQ(ads->videoLoadingPop.bgAlpha(), 0.5);
    // Nothing may ask for game data before the files are in.
    EXPECT_EQ(root->dataTable, nullptr);
    EXPECT_FALSE(root->sceneController->isChanging());

    ASSERT_TRUE(tickUntil([&] { return titleStarted(); }));
    // The product comes before the division, so 1 gives 100 / 20 = 5% and 19 gives 95%. A count of
    // exactly one per line means that no step is reported twice.
    for (int loaded = 1; loaded <= 20; ++loaded) {
        const std::string line = "[Main] progressHandler() @ ファイルロード状況: " + std::to_string(loaded) +
                                 "/20 (" + std::to_string(loaded * 100 / 20) + "%)";
        EXPECT_EQ(countLogged(line), 1) << line;
    }
    const int done = lineOf("全てのファイルのロードが完了した。");
    ASSERT_GE(done, 0);
    EXPECT_LT(lineOf("20/20 (100%)"), done);
    // The three lines must come in this order: last file, load complete, app start.
    EXPECT_LT(done, lineOf("appStartCallback() @ アプリ起動。"));
    EXPECT_EQ(countLogged("アプリ起動。"), 1);

    ASSERT_NE(root->dataTable, nullptr);
    EXPECT_EQ(root->dataTable->fileCount(), 20u);
    const std::string* text = root->dataTable->textData("SubScenarioList.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, dataFileText("SubScenarioList.txt"));
    EXPECT_EQ(root->textFileManager, nullptr) << "the loader is dropped after its completion";
    EXPECT_TRUE(root->saveDataManager->created() && root->saveDataManager->loaded());
}

TEST_F(MainStartTest, TheTitleWaitsForAFileThatArrivesLate) {
    // The reads run one after the other on one worker: a pipe as the last file holds the
    // twentieth arrival until the test writes into it.
    rt().setService(std::make_shared<rt::FileSystem>(rt().tasks(), false));
    const auto late = appDir / "textfile" / "SubScenarioList.txt";
    // mkfifo fails on a path that exists, so the regular file has to go first.
    std::filesystem::remove(late);
    ASSERT_EQ(::mkfifo(late.c_str(), 0600), 0);
    startRoot();

    // The result is kept and checked without ASSERT: leaving the test here would strand the
    // worker, which is blocked on the pipe until a writer opens it.
    const bool nineteen = tickUntil([&] { return logged("19/20 (95%)"); });
    // Two hundred more ticks pass with the pipe still unwritten; neither the count nor the scene
    // may move.
    tick(200);
    EXPECT_TRUE(nineteen);
    EXPECT_FALSE(logged("20/20"));
    EXPECT_EQ(root->dataTable, nullptr);
    EXPECT_FALSE(root->sceneController->isChanging()) << "the title was requested before the last file";

    const int fd = ::open(late.c_str(), O_WRONLY); // waits for the reader
    ASSERT_GE(fd, 0);
    const std::string body = dataFileText("SubScenarioList.txt");
    // A pipe has no end while a writer holds it open, so the close below is what lets a read to
    // the end finish.
    EXPECT_EQ(::write(fd, body.data(), body.size()), static_cast<ssize_t>(body.size()));
    ::close(fd);

    ASSERT_TRUE(tickUntil([&] { return titleStarted(); }));
    EXPECT_EQ(*root->dataTable->textData("SubScenarioList.txt"), body);
}

TEST_F(MainStartTest, AMissingFileIsLoggedAndTheTitleNeverComes) {
    std::filesystem::remove(appDir / "textfile" / "MapData.txt");
    startRoot();
    // The 19 good files still arrive, and the failed one is not counted, so the total stays short
    // of 20. The table is not built, and the loader, which completion would drop, stays.
    EXPECT_TRUE(tickUntil([&] { return logged("19/20 (95%)"); }));
    tick(100);
    EXPECT_TRUE(logged("[TextFileLoader] <ERROR> completeListener() @ 読み込み失敗。fileName: MapData.txt"));
    EXPECT_EQ(root->dataTable, nullptr);
    EXPECT_EQ(root->sceneController->getStartClass(), std::nullopt);
    EXPECT_NE(root->textFileManager, nullptr);
}

// One bad file: text replaces the content of file, and problem is the phrase expected both on the
// screen and in the log.
struct GarbledCase {
    const char* file;
    std::string text;
    const char* problem;
};

class GarbledDataFile : public ShellFixture, public ::testing::WithParamInterface<GarbledCase> {};

TEST_P(GarbledDataFile, ShowsTheErrorScreenNamingFileAndProblemAndEndsWithOne) {
    const GarbledCase& c = GetParam();
    writeFile(appDir / "textfile" / c.file, c.text);
    startRoot();
    ASSERT_TRUE(tickUntil([&] { return rt().exitRequested(); }));
    EXPECT_EQ(rt().exitCode(), 1);
    ASSERT_NE(root->textFileManager, nullptr);
    const auto* screen = root->textFileManager->errorScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->message().find(c.file), std::string::npos) << screen->message();
    const std::string shown = screen->screen().text()->text();
    EXPECT_NE(shown.find(c.problem), std::string::npos) << shown;
    EXPECT_TRUE(logged(std::string("fileName: ") + c.file + " (" + c.problem));
    EXPECT_EQ(root->dataTable, nullptr) << "no table is built from a refused file";
    EXPECT_FALSE(logged("アプリ起動。"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GarbledDataFile,
    ::testing::Values(GarbledCase{"CookingData.txt", ShellFixture::dataFileText("CookingData.txt") + "2\t\xFF\xFE\n",
                                  "not UTF-8 text (line 3)"},
                      GarbledCase{"MapData.txt", ShellFixture::dataFileText("RankingData.txt"),
                                  "the header row is not this file's"}),
    [](const ::testing::TestParamInfo<GarbledCase>& info) { return info.index == 0 ? "NotUtf8" : "ForeignHeader"; });

TEST_F(MainStartTest, ASecondRootStaysIdle) {
    startRoot();
    // Empty settings are enough, because a root that finds another one registered does not open a
    // store.
    const auto second = Main::create(Main::Settings{});
    EXPECT_EQ(Main::getInstance(), root.get());
    EXPECT_FALSE(second->isRegistered());
    EXPECT_EQ(second->so, nullptr);
    EXPECT_EQ(second->sceneController, nullptr);
    EXPECT_EQ(second->soundMaster, nullptr);
    EXPECT_EQ(second->textFileManager, nullptr);
    // These two objects exist on an idle root as well, unlike the managers checked above.
    ASSERT_NE(second->mainShori, nullptr);
    ASSERT_NE(second->myDB, nullptr);
    EXPECT_EQ(MainShori::instance(), root->mainShori.get()) << "the second life-cycle object is not registered";
    EXPECT_EQ(second->myDB->install_chu, 0);
    EXPECT_EQ(second->mainShori->analytics, nullptr) << "never started";
}

TEST_F(MainStartTest, TheCommandLineReachesTheRoot) {
    rt::LaunchOptions options;
    options.debug = true;
    options.server = "https://example.test";
    options.privacyUrl = "https://example.test/privacy";
    // Built directly rather than through Main::create, which is enough to read the settings back;
    // the server option arrives as domain.
    const auto idle = std::make_shared<Main>(Main::settingsFrom(options), false);
    EXPECT_TRUE(idle->DEBUG_MODE);
    EXPECT_EQ(idle->domain, "https://example.test");
    EXPECT_EQ(idle->privacyUrl(), "https://example.test/privacy");
    EXPECT_EQ(std::make_shared<Main>(Main::settingsFrom(rt::LaunchOptions{}), false)->privacyUrl(), "");
}

TEST_F(MainStartTest, CallbacksWriteTheirLines) {
    startRoot();
    logLines.clear();
    root->appStartCallback();
    // The flag picks the wording: true writes 動画 for a video, false writes 静止 for a still. The
    // second argument is put at the end of the line unchanged.
    root->interAdStartCallback(true, "SceneChange");
    root->interAdEndCallback(false, "Chudan");
    root->activateCallback();
    root->deactivateCallback();
    root->exitCallback();
    root->rebootCallback();
    root->serverTimeUpdatedCallback("1767225600");
    // The whole list is compared, so an extra line, a lost one or a changed order fails.
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            "[Main] appStartCallback() @ アプリ起動。",
                            "[Main] interAdStartCallback() @ 動画インステ開始。 区分: SceneChange",
                            "[Main] interAdEndCallback() @ 静止インステ終了。 区分: Chudan",
                            "[Main] activateCallback() @ アプリ復帰。",
                            "[Main] deactivateCallback() @ アプリ中断。",
                            "[Main] exitCallback() @ アプリ終了。",
                            "[Main] rebootCallback() @ ゲーム再起動。",
                            "[Main] serverTimeUpdatedCallback() @ サーバー時刻更新: 1767225600",
                        }));
}

TEST_F(MainStartTest, OnlyLeavingTheReplaySceneAllowsAnInterstitial) {
    startRoot();
    // Both ads are ready and nine scene changes are counted, so the pair of scene names is all
    // that differs between the cases.
    ads->readyInterstitial = true;
    ads->readyInterAdRectan = true;
    for (int i = 0; i < 9; ++i) ads->addSceneChangeCnt();
    struct Case {
        const char* mae;
        const char* tugi;
        bool allowed;
    };
    for (const Case c : {Case{"", "TitleScene", false}, Case{"TitleScene", "MainScene", false},
                         Case{"MainScene", "ReplayScene", false}, Case{"BattleScene", "MainScene", false},
                         Case{"ReplayScene", "MainScene", true}}) {
        logLines.clear();
        EXPECT_EQ(root->interAdCheckCallback(c.mae, c.tugi), c.allowed) << c.mae;
        // Six lines are written whether the ad is allowed or not. The count still reads 9 in each
        // case, so the check itself does not advance it.
        ASSERT_EQ(logLines.size(), 6u);
        EXPECT_EQ(logLines[0], "[Main] ************** interAdCheckCallback ***************");
        EXPECT_NE(logLines[2].find(c.tugi), std::string::npos);
        EXPECT_NE(logLines[3].find(": 9"), std::string::npos) << logLines[3];
    }
}

TEST_F(MainStartTest, TheLogViewerExistsOnlyInTheDebugBuild) {
    startRoot();
    root->log(std::string(Log::LEVEL_DEBUG), "floor", "FloorSim"); // no viewer: nothing happens
    EXPECT_EQ(root->logViewer, nullptr);
    EXPECT_EQ(Debug::balanceDebugger(), nullptr);
}

TEST_F(MainStartTest, DebugBuildMakesTheLogViewerAndTheBalanceDebugger) {
    startRoot(true);
    EXPECT_TRUE(root->DEBUG_MODE);
    ASSERT_NE(root->logViewer, nullptr);
    EXPECT_FALSE(root->logViewer->isOpen());
    EXPECT_EQ(root->logViewer->width(), 315) << "raised to the header's width";
    EXPECT_EQ(root->logViewer->height(), 100);
    EXPECT_EQ(root->logViewer->y(), root->adjY);
    EXPECT_NE(Debug::balanceDebugger(), nullptr);
    root->log(std::string(Log::LEVEL_DEBUG), "floor", "FloorSim");
    // One call to root->log gives one record in the viewer, and the third argument becomes the
    // record's name.
    ASSERT_EQ(root->logViewer->records().size(), 1u);
    EXPECT_EQ(root->logViewer->records()[0].name(), "FloorSim");
}

} // namespace
} // namespace game::test
