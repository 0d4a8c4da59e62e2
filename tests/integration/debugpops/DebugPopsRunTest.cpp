// The debug title's story selectors and the home's play-data pop-up, headless with --debug on a
// fresh save, driven by input scripts; the display tree, Pro, the store, the clipboard and the
// recorded audio are checked, and screenshots are left for a person to look at.
#include "tests/integration/day/DayRunFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/debug/TestDataPop.h"
#include "game/debug/TestSelectListMC.h"
#include "game/debug/TestSelectPop.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/util/Str.h"
#include "runtime/display/TextField.h"
#include "runtime/system/MemoryClipboard.h"
#include "tests/game/debugpops/SelectorFrames.h"

namespace game::test {
namespace {

class DebugPopsRun : public DayRunFixture {
protected:
    DebugPopsRun() { rt().setService<rt::Clipboard>(clipboard); }

    // The game started with --debug on its own fresh save, at the title with the curtain open.
    void bootDebug() {
        Main::Settings settings;
        settings.debug = true;
        settings.makeAdManager = [this] { return ads; };
        root = Main::create(settings);
        stage().addChild(root);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
        title = std::dynamic_pointer_cast<TitleScene>(controller().getStartScene());
        ASSERT_TRUE(title);
    }
    static std::string at(const rt::Rect& r) {
        return std::to_string(static_cast<int>(r.x + r.width / 2)) + " " + std::to_string(static_cast<int>(r.y + r.height / 2));
    }
    std::string at(const std::shared_ptr<rt::Node>& node) { return at(node->bounds(&stage())); }
    // Script lines for a press on the node held `ms`: moved `dy` pixels up in eight steps over
    // the first half, then still until the release, so the list does not glide on.
    std::string pressOn(const std::shared_ptr<rt::Node>& node, int ms, int dy = 0) {
        const rt::Rect r = node->bounds(&stage());
        const int x = static_cast<int>(r.x + r.width / 2);
        const int y = static_cast<int>(r.y + r.height / 2);
        std::string s = "100 down " + std::to_string(x) + " " + std::to_string(y) + "\n";
        for (int i = 1; i <= 8 && dy != 0; ++i)
            s += std::to_string(100 + ms * i / 16) + " move " + std::to_string(x) + " " + std::to_string(y - dy * i / 8) + "\n";
        return s + std::to_string(100 + ms) + " up " + std::to_string(x) + " " + std::to_string(y - dy) + "\n";
    }
    // Drags the list (from the middle of its mask) until the row's button lies in the middle
    // half of the mask, then lets it settle.
    void scrollIntoView(const TestSelectPop& list, std::int32_t no) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const rt::Rect mask = list.mask()->bounds(&stage());
            const rt::Rect row = list.row(no)->button()->bounds(&stage());
            const double off = (row.y + row.height / 2) - (mask.y + mask.height / 2);
            if (std::abs(off) < mask.height / 4) return;
            const int dy = static_cast<int>(std::clamp(off, -mask.height / 3, mask.height / 3));
            const int x = static_cast<int>(mask.x + mask.width / 2);
            const int y = static_cast<int>(mask.y + mask.height / 2 + dy / 2);
            std::string s = "100 down " + std::to_string(x) + " " + std::to_string(y) + "\n";
            for (int i = 1; i <= 20; ++i) s += std::to_string(100 + 42 * i) + " move " + std::to_string(x) + " " + std::to_string(y - dy * i / 20) + "\n";
            s += "1500 up " + std::to_string(x) + " " + std::to_string(y - dy) + "\n";
            playScript(s, "scroll to row " + std::to_string(no));
            for (int i = 0; i < 72; ++i) frame();
        }
        ADD_FAILURE() << "row " << no << " not brought into view";
    }

    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    std::shared_ptr<TitleScene> title;
};

TEST_F(DebugPopsRun, TheSelectorsChooseOnlyByATapAndStartReplaysTheChoice) {
    bootDebug();
    playScript("300 tap 320 400\n", "intro skipped");
    ASSERT_TRUE(waitFor([this] { return title->getChildByName("startButton")->visible(); }, 600));
    ASSERT_EQ(controller().getStartScene(), title);
    const auto mainList = title->testSelect(1);
    const auto sideList = title->testSelect(2);

    // The side list: story 2, then story 10 (five rows further down), leave row 10 alone marked.
    playScript("100 tap " + at(title->getChildByName("button_testReset_2")) + "\n", "side list");
    ASSERT_TRUE(sideList->isShown());
    playScript("100 tap " + at(sideList->row(2)->button()) + "\n", "SUB_02");
    EXPECT_EQ(pro().testScenarioNo, 2);
    scrollIntoView(*sideList, 10);
    playScript("100 tap " + at(sideList->row(10)->button()) + "\n", "SUB_10");
    EXPECT_EQ(pro().testScenarioNo, 10);
    EXPECT_EQ(pro().testScenarioType, TestSelectPop::TYPE_SUB);
    EXPECT_EQ(wakuFrames(*sideList), onlyMarked(*sideList, 10));
    shoot("debugpops-side-list-10");

    // The main list: a drag over row 6 and a 0.6 s hold choose nothing, a 0.4 s tap chooses it.
    playScript("100 tap " + at(title->getChildByName("button_testReset")) + "\n", "main list");
    ASSERT_TRUE(mainList->isShown());
    EXPECT_FALSE(sideList->isShown());
    playScript(pressOn(mainList->row(6)->button(), 400, 120), "drag over row 6");
    for (int i = 0; i < 48; ++i) frame();
    EXPECT_EQ(pro().testScenarioNo, 10) << "the drag chose nothing";
    scrollIntoView(*mainList, 6);
    playScript(pressOn(mainList->row(6)->button(), 600), "0.6 s hold on row 6");
    EXPECT_EQ(pro().testScenarioNo, 10) << "the hold chose nothing";

    // Idle with the list shown: 2000 ticks and not a sound.
    audio->clearCalls();
    for (int i = 0; i < 2000; ++i) frame();
    for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) EXPECT_EQ(c.sound, "BGM_DAY_LOOP") << "only the music";


    playScript(pressOn(mainList->row(6)->button(), 400), "0.4 s tap on row 6");
    EXPECT_EQ(pro().testScenarioNo, 6);
    EXPECT_EQ(pro().testScenarioType, TestSelectPop::TYPE_MAIN);
    EXPECT_EQ(wakuFrames(*mainList), onlyMarked(*mainList, 6));
    shoot("debugpops-main-list-6");

    playScript("100 tap " + at(title->getChildByName("startButton")) + "\n", "start");
    std::shared_ptr<ReplayScene> replay;
    ASSERT_TRUE(waitFor([&] {
        replay = std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
        return replay && replay->laterPops().titleAnimPop && replay->laterPops().titleAnimPop->isDisp();
    }, 600));
    EXPECT_EQ(replay->player().stageScenarioTag(), root->dataTable->getScenarioTag(6));
    EXPECT_EQ(replay->laterPops().titleAnimPop->titleText()->text().rfind("メインストーリー1「", 0), 0u)
        << replay->laterPops().titleAnimPop->titleText()->text();
    for (int i = 0; i < 24; ++i) frame();
    shoot("debugpops-replay-main1-banner");
}

TEST_F(DebugPopsRun, TheHomesPlayDataPopUpShowsTheStoreCopiesAndCloses) {
    bootDebug();
    save().TutorialEndDataLoad();
    nothingToAnnounce();
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 600));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    const auto home = mainScene();
    const auto testButton = home->parts().homeButtonAll->getChildByName("mc_testLog");
    ASSERT_TRUE(testButton->visible());
    so().flush();

    playScript("100 tap " + at(testButton) + "\n", "test button");
    const auto pop = home->laterPops().testDataPop;
    ASSERT_TRUE(pop);
    ASSERT_TRUE(waitFor([&] { return pop->frame() == TestDataPop::SHOWN_FRAME; }, 48));
    // Against the store: what the last flush holds, the play time at opening within a second.
    const auto stored = [this](const char* key) { return std::to_string(so().get(key).toInt()); };
    struct Shown {
        int text;
        const char* key;
    };
    for (const Shown s : {Shown{1, "dayCount"}, Shown{14, "rankingNum"}, Shown{3, "logGetAllMoney"}, Shown{4, "logUseAllMoney"},
                          Shown{5, "logCntshopUpgrade"}, Shown{6, "catLevel"}, Shown{9, "logHuntNum"}, Shown{11, "logCntRetry"},
                          Shown{12, "logCntReward"}, Shown{13, "logCntInsute"}})
        EXPECT_EQ(pop->text(s.text)->text(), stored(s.key)) << s.key;
    const std::string line = pop->copyTextStr();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 13);
    EXPECT_EQ(line.rfind(stored("dayCount") + "\t" + stored("rankingNum") + "\t", 0), 0u) << line;
    shoot("debugpops-play-data");

    playScript("100 tap " + at(pop->copyButton()) + "\n", "copy");
    EXPECT_EQ(clipboard->get(), line);
    EXPECT_TRUE(pop->isDisp());
    playScript("100 tap " + at(pop->closeButton()) + "\n", "close");
    ASSERT_TRUE(waitFor([&] { return !home->laterPops().testDataPop; }, 48));
    EXPECT_EQ(pop->parent(), nullptr);
    EXPECT_EQ(home->sceneStat(), MainScene::STAT_MAIN);
    shoot("debugpops-home-after-close");
}

} // namespace
} // namespace game::test
