// The debug tools end to end, headless, on a real save database in a fresh folder: the title's
// buttons tapped (day skips, share, reset, the balance-check preset, the level and save presets),
// both panels' dot, maximise, copy and clear, relaunches over the same files, twenty resets, and
// the same start without the debug switch. Screenshots go to vantoro-debug-runs/ (see
// SaveScreenshot.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/MySqlLite.h"
#include "game/data/SaveDataManager.h"
#include "game/debug/BalanceDebugger.h"
#include "game/debug/Debug.h"
#include "game/debug/LogViewer.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/Loading.h"
#include "game/shell/MainShori.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundDG.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/MemoryClipboard.h"
#include "support/PressNode.h"
#include "support/SaveScreenshot.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::test {
namespace {

class DebugRun : public ShellFixture {
protected:
    DebugRun() {
        useShippedGame();
        rt::installPangoText(rt());
        std::filesystem::create_directories(appDir / "storage");
        rt().setService<rt::Clipboard>(clipboard);
    }
    ~DebugRun() override {
        if (root) root->removeFromParent();
        root.reset();
        MySqlLite::resetLocals();
    }

    // The game on its own save database, at the title with the curtain open.
    void boot(bool debug = true) {
        if (root) {
            dropRoot();
            MySqlLite::resetLocals();
        }
        Main::Settings settings;
        settings.debug = debug;
        settings.makeAdManager = [this] { return ads; };
        root = Main::create(settings);
        stage().addChild(root);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    }
    // After a reset: the reloaded files arrive and a new title opens.
    void awaitNewTitle() {
        ASSERT_TRUE(tickUntil([this] { return !root->textFileManager && titleStarted() && !root->sceneController->isChanging(); }));
        ASSERT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
    }
    std::shared_ptr<TitleScene> title() {
        return std::dynamic_pointer_cast<TitleScene>(root->sceneController->getStartScene());
    }
    void tap(const std::shared_ptr<rt::Node>& node, const std::string& what) {
        ASSERT_TRUE(node) << what;
        rt::test::tapMiddle(input, stage(), node, [this] { tick(); });
        tick(3);
    }
    void tapTitle(const char* button) { tap(title()->getChildByName(button), button); }
    BalanceDebugger& debugger() { return *Debug::balanceDebugger(); }
    std::string field(const std::string& row, std::size_t n) {
        std::size_t from = 0;
        for (std::size_t i = 1; i < n; ++i) from = row.find('\t', from) + 1;
        return row.substr(from, row.find('\t', from) - from);
    }
    // What the database holds, read by a process of its own: the rows and the play count.
    std::vector<std::string> storedRows() {
        std::vector<std::string> rows;
        for (const auto& v : root->so->get(BalanceDebugger::KEY_LOGS).items()) rows.push_back(v.toString());
        return rows;
    }
    void shot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-debug-runs", name); }

    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    rt::InputDispatcher input{stage()};
};

TEST_F(DebugRun, TitleButtonsPanelsAndRelaunches) {
    boot();
    tick(200);
    shot("01-title-debug");
    tapTitle("daySkipButton");
    ASSERT_EQ(debugger().rows().size(), 2u);
    tapTitle("daySkipButton10");
    const auto& rows = debugger().rows();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(field(rows[4], 6), "2") << "the fourth play is on day 2";
    EXPECT_EQ(field(rows[4], 7), "1");
    EXPECT_EQ(field(rows[11], 3), "11");
    EXPECT_EQ(field(rows[11], 2), "01:40");

    // The share sheet is not on the desktop: the title stays as it is.
    tapTitle("logButton");
    EXPECT_TRUE(logged("この端末はサポートされていません。"));
    EXPECT_EQ(root->chudanFlg, 0);

    // The balance panel: its dot, maximise and back, copy, clear.
    LogViewer& sheet = debugger().logViewer();
    tap(sheet.dot(), "the balance dot");
    ASSERT_TRUE(sheet.isOpen());
    tick(2);
    shot("02-balance-panel");
    tap(sheet.maximizeButton(), "maximise");
    EXPECT_TRUE(sheet.isMaximize());
    tick(2);
    shot("03-balance-panel-maximised");
    tap(sheet.maximizeButton(), "restore");
    EXPECT_EQ(sheet.height(), 800);
    tap(sheet.copyButton(), "copy");
    EXPECT_EQ(clipboard->get().substr(0, 4), "2026");
    EXPECT_NE(clipboard->get().find(rows[11]), std::string::npos);
    tap(sheet.clearButton(), "clear");
    EXPECT_TRUE(sheet.records().empty()) << "silent: no audit line";
    EXPECT_EQ(debugger().rows().size(), 12u) << "the rows stay";
    tap(sheet.dot(), "the balance dot");
    EXPECT_FALSE(sheet.isOpen());

    // The general panel.
    LogViewer& general = *root->logViewer;
    tap(general.dot(), "the general dot");
    ASSERT_TRUE(general.isOpen());
    tap(general.copyButton(), "copy");
    EXPECT_EQ(clipboard->get().rfind("ログ取得日時: ", 0), 0u);
    tick(2);
    shot("04-general-panel");
    tap(general.clearButton(), "clear");
    ASSERT_EQ(general.records().size(), 1u);
    tap(general.dot(), "the general dot");

    // A relaunch shows the stored rows under one header.
    boot();
    EXPECT_EQ(debugger().rows().size(), 12u);
    EXPECT_EQ(debugger().logViewer().records().size(), 12u);
    EXPECT_EQ(field(debugger().rows()[0], 1), "操作");
    EXPECT_EQ(field(debugger().rows()[1], 1), "自動");

    // Reset: one header row, saved at once; then the balance-check preset and one play on it.
    tapTitle("resetButton");
    EXPECT_EQ(storedRows().size(), 1u);
    awaitNewTitle();
    tapTitle("balanceCheckButton");
    awaitNewTitle();
    EXPECT_EQ(root->saveDataManager->getRankingNum(), 92);
    tapTitle("daySkipButton");
    ASSERT_EQ(debugger().rows().size(), 2u);
    EXPECT_EQ(field(debugger().rows()[1], 9), "25");

    // The level button raises the cat by ten.
    const std::int32_t level = root->saveDataManager->getCatLevel();
    tapTitle("mc_testLevelUP");
    EXPECT_EQ(root->saveDataManager->getCatLevel(), level + 10);
    boot();
    EXPECT_EQ(root->saveDataManager->getCatLevel(), level + 10) << "stored";
    EXPECT_EQ(storedRows().size(), 2u);
}

TEST_F(DebugRun, ThreeTenfoldPressesOnAFreshFolderStore31Rows) {
    boot();
    for (int i = 0; i < 3; ++i) tapTitle("daySkipButton10");
    boot();
    const auto rows = storedRows();
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(root->so->get(BalanceDebugger::KEY_TOTAL_PLAY_COUNT).toInt(), 30);
    EXPECT_EQ(root->so->get(BalanceDebugger::KEY_CURRENT_DAYS).toInt(), 10);
    EXPECT_EQ(field(rows[30], 2), "04:50");
}

TEST_F(DebugRun, TwentyResetsLeaveNothingBehind) {
    boot();
    tapTitle("resetButton");
    awaitNewTitle();
    const int children = root->numChildren();
    MainScene* offScreen = debugger().debugScene();
    for (int i = 0; i < 20; ++i) {
        tapTitle("daySkipButton");
        tapTitle("resetButton");
        awaitNewTitle();
    }
    EXPECT_EQ(root->numChildren(), children);
    EXPECT_EQ(debugger().debugScene(), offScreen) << "made once";
    EXPECT_EQ(debugger().rows().size(), 1u);
    EXPECT_EQ(root->saveDataManager->dayCount(), 1) << "a fresh save";
}

TEST_F(DebugRun, WithoutTheSwitchNoControlPanelOrKey) {
    boot(false);
    tick(400);
    shot("05-title-plain");
    for (const char* name : {"daySkipButton", "daySkipButton10", "logButton", "resetButton", "balanceCheckButton",
                             "mc_testLevelUP", "tutorialEndButton", "zenkaihouButton", "EndingButton", "vipButton",
                             "versionText", "testButton"}) {
        const auto control = title()->getChildByName(name);
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(control->visible()) << name;
    }
    EXPECT_EQ(root->logViewer, nullptr);
    EXPECT_EQ(root->getChildByName("logViewer"), nullptr);
    EXPECT_EQ(root->getChildByName("logViewerDot"), nullptr);
    Debug::loggingPlayData();
    boot(false);
    for (const auto& [key, value] : root->so->data) EXPECT_NE(key.rfind("DEBUG.", 0), 0u) << key;
}

} // namespace
} // namespace game::test
