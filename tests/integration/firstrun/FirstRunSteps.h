#pragma once
// A new player's whole first run, headless from a fresh save, one step a function: the title,
// the opening pictures, the four creation dialogs (one change from the confirmation), the first
// tutorial story, the battle lesson's hunt and win, the second story, the refit lesson, the first
// business day and its result, the third story, and the second morning's two lesson pages. Each
// step ends with the stage's tree and the save file itself checked, and a screenshot where the
// day runs put theirs.
#include "tests/integration/firstrun/RunFixture.h"

#include "game/battle/BattleCutInPop.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/facility/ReFacilityPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/facility/UpdateCheckPop.h"
#include "game/facility/UpdateResultPop.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/opening/OpeningPop.h"
#include "game/opening/TutorialPop.h"
#include "game/scenes/TitleScene.h"
#include "game/story/ConversationWindow.h"

namespace game::test {

class FirstRunSteps : public RunFixture {
protected:
    bool dialogOpen(std::int32_t stat) {
        return waitFor([&] { return opening() && opening()->OpeningStat == stat && !opening()->isAnim(); }, 200);
    }
    // The six tutorial flags as the save file holds them, in the order the run clears them.
    struct Flags {
        const char* opening;
        const char* battle;
        const char* ep02;
        const char* refit;
        const char* business;
        const char* tutorial;
    };
    static void expectFlags(const std::function<std::string(const std::string&)>& row, const Flags& f,
                            const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(row("openingFlg"), f.opening);
        EXPECT_EQ(row("BattletutorialFlg"), f.battle);
        EXPECT_EQ(row("Ep02Flg"), f.ep02);
        EXPECT_EQ(row("ReFacilitytutorialFlg"), f.refit);
        EXPECT_EQ(row("MaintutorialFlg"), f.business);
        EXPECT_EQ(row("tutorialFlg"), f.tutorial);
    }
    void expectFlagsOnDisk(const Flags& f, const std::string& where) {
        expectFlags([this](const std::string& key) { return onDisk(key); }, f, where);
    }

    void throughTheOpening();
    void throughTheBattleLesson();
    void throughTheSecondStory();
    void throughTheRefitLesson();
    void throughTheFirstDay();
    void throughTheSecondMorning();
};

// From the title to the battle lesson's home screen: the start, the pictures, the four dialogs
// with one change from the confirmation, the soul and the first story.
inline void FirstRunSteps::throughTheOpening() {
    const auto title = std::dynamic_pointer_cast<TitleScene>(controller().getStartScene());
    ASSERT_TRUE(title);
    EXPECT_NE(save().tutorialFlg(), 0);
    EXPECT_FALSE(title->titleCharaMC()->visible()) << "no character while the tutorial is pending";
    // The title comes up once the file worker has read the data files, on a tick the clock
    // does not fix: the recorded skip is held back so that the binary's title is up by then.
    while (rt().ticker().tickCount() < 80) frame();
    play("opening-skip.txt");
    EXPECT_EQ(title->animSkipFlg(), 1) << "the intro still ran";
    ASSERT_TRUE(waitFor([&] { return title->titleMC()->frameLabel() == "ANIM_END"; }, 200));
    frame();
    shot("first-run-01-title", false);
    play("opening-start.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_OPENING_1, 400));
    ASSERT_TRUE(waitFor([this] { return opening() && opening()->startFlg == 1; }, 200));

    // The pictures and the first lines, up to the gender dialog.
    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_1; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_1));
    shot("first-run-02-gender");
    play("opening-gender.txt");
    EXPECT_EQ(opening()->gender, 2);

    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_2; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_2));
    shot("first-run-03-first-person");
    play("opening-person.txt");
    EXPECT_EQ(opening()->firstPerson, "僕");

    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_3; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_3));
    shot("first-run-04-name");
    play("opening-name.txt");
    EXPECT_EQ(onDisk("gender"), "2");
    EXPECT_EQ(onDisk("firstPerson"), "僕");
    EXPECT_EQ(onDisk("playerName"), "ミナト") << "saved at the name's OK, the space gone";

    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_4; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_4));
    shot("first-run-05-confirmation");
    play("opening-change.txt");
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_1));
    play("opening-regender.txt");
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_4)) << "straight back to the confirmation";
    shot("first-run-06-confirmation-changed");
    EXPECT_EQ(onDisk("gender"), "2") << "only the confirmation's OK saves the change";
    play("opening-confirm.txt");
    EXPECT_EQ(onDisk("gender"), "1");
    EXPECT_EQ(onDisk("firstPerson"), "僕");
    EXPECT_EQ(onDisk("playerName"), "ミナト");

    // The soul, the white fade, the first tutorial story with its rebirth, then the hunt's lesson.
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_EPISODE_1; }, 2000));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "TUTORIAL_01");
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_BATTLETUTORIAL; }, 3000));
    ASSERT_TRUE(waitFor([&] { return save().openingFlg() == 0; }, 60));
    EXPECT_EQ(save().charaGender(), 1);
    for (int i = 0; i < 30; ++i) frame();
    shot("first-run-07-battle-lesson");
    expectFlagsOnDisk({"0", "1", "1", "1", "1", "1"}, "the battle lesson");
}

inline void FirstRunSteps::throughTheBattleLesson() {
    // Only the hunt button is lit; the shop's other buttons are under the lesson's shade.
    tapWhenUsable(homeButton("mc_syokuzaiButton"), "the hunt button");
    ASSERT_TRUE(sceneIs(SceneClass::of<BattleScene>()));
    const auto hunt = battle();
    ASSERT_TRUE(hunt);
    const BattleScene::Parts& p = hunt->parts();
    EXPECT_EQ(hunt->sceneStat(), BattleScene::STAT_MAP);
    ASSERT_TRUE(still(*p.map));
    shot("first-run-08-map-lesson");
    tapOn(p.map->button(1), "area 1");
    ASSERT_TRUE(waitFor([&] { return hunt->sceneStat() == BattleScene::STAT_ENEMY_LIST; }, 200));
    ASSERT_TRUE(still(*p.enemyList));
    shot("first-run-09-list-lesson");
    tapOn(p.enemyList->guidedRow()->button(), "the guided row");
    ASSERT_TRUE(waitFor([&] { return hunt->sceneStat() == BattleScene::STAT_BATTLE_START; }, 200));
    ASSERT_TRUE(still(*p.startCard));
    tapOn(p.startCard->startButton(), "the start button");
    ASSERT_TRUE(waitFor([&] { return p.cutIn->startPrompt()->visible(); }, 400));
    tapOn(p.cutIn, "the cut-in's prompt");
    ASSERT_TRUE(waitFor([&] { return hunt->sceneStat() == BattleScene::STAT_BATTLE; }, 200));
    EXPECT_EQ(pro().selectBattleEnemy, 36);
    shot("first-run-10-fight-lesson");
    for (int i = 0; i < 200 && hunt->sceneStat() == BattleScene::STAT_BATTLE; ++i) tapOn(p.fight->attackButton(), "attack");
    ASSERT_EQ(hunt->sceneStat(), BattleScene::STAT_RESULT_WIN) << "the lesson's fight cannot be lost";
    ASSERT_TRUE(waitFor([&] { return onDisk("BattletutorialFlg") == "0"; }, 300));
    EXPECT_EQ(onDisk("catLevel"), "2");
    ASSERT_TRUE(still(*p.win));
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_FALSE(p.win->listButton()->visible()) << "only the shop button";
    shot("first-run-11-lesson-win");
    expectFlagsOnDisk({"0", "0", "1", "1", "1", "1"}, "the lesson's win");
    tapOn(p.win->shopButton(), "the shop button");
    ASSERT_TRUE(sceneIs(SceneClass::of<MainScene>()));
}

// The second story, told on the home screen, leads into the refit lesson.
inline void FirstRunSteps::throughTheSecondStory() {
    ASSERT_TRUE(waitForState(MainScene::STAT_EPISODE_2, 200));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "TUTORIAL_02");
    for (int i = 0; i < 30; ++i) frame();
    shot("first-run-12-second-story");
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_MAIN; }, 3000));
    for (int i = 0; i < 30; ++i) frame();
    shot("first-run-13-refit-lesson");
    expectFlagsOnDisk({"0", "0", "0", "1", "1", "1"}, "the second story's end");
    // Straight on from the story the lesson's purse of 100 is not given (only a main scene that
    // starts with the lesson pending sets it); the lesson's purchase goes through all the same.
    EXPECT_EQ(onDisk("money"), "0");
}

inline void FirstRunSteps::throughTheRefitLesson() {
    const MainScene::Parts& p = mainScene()->parts();
    tapWhenUsable(homeButton("mc_shopFiyButton"), "the facility button");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_LIST, 200));
    ReFacilityPop& list = *p.facilityUpdateListPop;
    ASSERT_TRUE(still(list));
    EXPECT_TRUE(list.tutorialFade->visible());
    shot("first-run-14-refit-list");
    tapOn(list.tutorialButton, "the pointed row");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CHECK, 100));
    UpdateCheckPop& check = *p.updateCheckPop;
    ASSERT_TRUE(still(check));
    frame();
    shot("first-run-15-refit-check");
    const std::int32_t level = save().upgradeShop(6);
    tapOn(check.releaseButton, "the purchase");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CUT_IN, 100));
    ShopUpdateAnimMC& cutIn = *p.shopUpdateAnimMC;
    ASSERT_TRUE(waitFor([&] { return cutIn.dialog->frameLabel() == "CLOSE_ANIM_START"; }, 300));
    frame();
    shot("first-run-16-refit-cut-in");
    tapOn(cutIn.animClose, "the cut-in's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_RESULT, 100));
    UpdateResultPop& result = *p.updateResultPop;
    ASSERT_TRUE(waitFor([&] { return result.resultClose->alpha() >= 1; }, 300));
    shot("first-run-17-refit-result");
    tapOn(result.resultClose, "the result's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CHECK, 100));
    ASSERT_TRUE(waitFor([&] { return !result.isDisp(); }, 100));
    EXPECT_EQ(onDisk("money"), "0");
    EXPECT_EQ(save().upgradeShop(6), level + 1) << "the pointed table bought";
    tapOn(check.closePopButton, "the check's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_LIST, 100));
    EXPECT_TRUE(list.closeTutorial->visible());
    tapOn(list.closePopButton, "the list's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 100));
    expectFlagsOnDisk({"0", "0", "0", "0", "1", "1"}, "the refit lesson's end");
}

// The preparation's lesson, the day held at its first bonus icon until tapped, the result
// panel by panel, into the third story.
inline void FirstRunSteps::throughTheFirstDay() {
    for (int i = 0; i < 30; ++i) frame();
    shot("first-run-18-work-lesson");
    tapWhenUsable(homeButton("mc_workStartButton"), "the work button");
    ConfirmWorkPop& prep = *mainScene()->parts().confirmWorkPop;
    const auto dialog = prep.child<rt::Container>("mc_dialog");
    ASSERT_TRUE(dialog);
    const auto next = dialog->child<rt::Container>("mc_tutorial_1")->getChildByName("mc_tutorial_nextButton");
    ASSERT_TRUE(waitFor([&] { return usable(next) && !prep.isPlaying(); }, 300));
    shot("first-run-19-preparation-lesson");
    tapOn(next, "the lesson's next");
    const auto start = dialog->getChildByName("mc_startButton");
    ASSERT_TRUE(waitFor([&] { return dialog->child<rt::Container>("mc_tutorial_3")->visible(); }, 100));
    for (int i = 0; i < 12; ++i) frame();
    shot("first-run-20-preparation-start");
    tapOn(start, "the start button");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));
    // The lesson holds the floor at the first bonus icon; its tap lets the day close early.
    ASSERT_TRUE(waitFor([&] { return floor().notifyParentTutorial() == 1; }, 3000));
    for (int i = 0; i < 12; ++i) frame();
    shot("first-run-21-bonus-lesson");
    tapIcons = true;
    ASSERT_TRUE(waitForState(MainScene::STAT_CLOSE_SHOP));
    tapIcons = false;
    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT));
    EXPECT_EQ(onDisk("dayCount"), "2") << "the result saves the day";
    for (int i = 0; i < 20; ++i) frame();
    int panel = 0;
    tapThroughResult([&](std::int32_t resultStat) {
        shot("first-run-22-result-" + std::to_string(++panel) + "-state-" + std::to_string(resultStat));
    });
    EXPECT_GE(panel, 4) << "sales, ranking, rank and the lesson's pages";
    ASSERT_TRUE(waitForState(MainScene::STAT_EPISODE_3, 200));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "TUTORIAL_03");
    expectFlagsOnDisk({"0", "0", "0", "0", "0", "0"}, "the first day's result");
}

// The third story, the next day's cut-in, and the two pages of the second morning.
inline void FirstRunSteps::throughTheSecondMorning() {
    for (int i = 0; i < 30; ++i) frame();
    shot("first-run-23-third-story");
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_DAY_CUT_IN; }, 3000));
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 600));
    ASSERT_TRUE(waitFor([&] { return mainScene()->laterPops().tutorialPop != nullptr; }, 200))
        << "tutorialPopDispFlg " << mainScene()->tutorialPopDispFlg();
    const auto& pages = mainScene()->laterPops().tutorialPop;
    ASSERT_TRUE(waitFor([&] { return pages->isDisp() && !pages->isPlaying(); }, 200));
    EXPECT_TRUE(pages->page1()->visible());
    EXPECT_FALSE(pages->page2()->visible());
    shot("first-run-24-day2-page1");
    tapWhenUsable(pages->page1()->getChildByName("mc_nextButton"), "page 1's next");
    ASSERT_TRUE(waitFor([&] { return pages->page2()->visible(); }, 100));
    EXPECT_FALSE(pages->page1()->visible()) << "no way back";
    shot("first-run-25-day2-page2");
    tapWhenUsable(pages->page2()->getChildByName("mc_closeButton"), "page 2's close");
    ASSERT_TRUE(waitFor([&] { return !pages->isDisp(); }, 200));
    EXPECT_EQ(mainScene()->sceneStat(), MainScene::STAT_MAIN);
    EXPECT_EQ(mainScene()->tutorialPopDispFlg(), 0) << "the pages come once";
    expectFlagsOnDisk({"0", "0", "0", "0", "0", "0"}, "the second morning");
    EXPECT_EQ(onDisk("dayCount"), "2");
    EXPECT_EQ(onDisk("playerName"), "ミナト");
    for (int i = 0; i < 10; ++i) frame();
    shot("first-run-26-day2-home");
}

} // namespace game::test
