#pragma once
// The days after the first run, one step a function, in the order the game gives them: the
// home's debug stock and money, an upgrade and floor 2's unlock, real business days (their
// stories, side stories and the result's offer, declined where no server serves its video), the
// idle bonus taken on the way back from the title (where the cat is trained for the second
// area), a hunt in area 2 bought from the map with a loss, its retry video and a won rematch,
// the homecoming's new dishes, the review day's pop-up, the book, the profile, the ranking, the
// thanks day. Each step checks the tree and the save file itself and leaves a screenshot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdFailurePop.h"
#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultLose.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/book/CookingDetailPop.h"
#include "game/book/IconCookingMC.h"
#include "game/book/NewFoodPop.h"
#include "game/book/PicturebooklistPop.h"
#include "game/book/tabCookingMC.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/facility/FloorUnlockMC.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/facility/ReFacilityPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/facility/UpdateCheckPop.h"
#include "game/facility/UpdateResultPop.h"
#include "game/hud/Header.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/hud/MainUIPop.h"
#include "game/opening/TutorialPop.h"
#include "game/profile/ProfilePop.h"
#include "game/ranking/RankingPop.h"
#include "game/scenes/TitleScene.h"
#include "game/services/ReviewPop.h"
#include "runtime/display/TextField.h"
#include "tests/integration/firstrun/FirstRunSteps.h"

namespace game::test {

class DaysSteps : public FirstRunSteps {
protected:
    // The first node called `name` under `from`, depth first.
    static std::shared_ptr<rt::Node> named(const std::shared_ptr<rt::Node>& from, const std::string& name) {
        const auto c = std::dynamic_pointer_cast<rt::Container>(from);
        if (!c) return nullptr;
        for (int i = 0; i < c->numChildren(); ++i) {
            const auto child = c->getChildAt(i);
            if (child && child->name() == name) return child;
            if (auto deeper = named(child, name)) return deeper;
        }
        return nullptr;
    }
    std::int64_t moneyOnDisk() { return std::stoll(onDisk("money")); }
    std::int32_t dayOnDisk() { return std::stoi(onDisk("dayCount")); }
    bool sideStorySeen() {
        for (std::int32_t story = 1; story <= Pro::SUB_SCENARIO_MAX; ++story)
            if (save().isSubScenarioEndFlg(story)) return true;
        return false;
    }
    void daysShot(const std::string& name, bool exact = true) { shot("whole-game-2-" + name, exact); }

    void throughDays2To6();
    void stockAndMoney();
    void theUpgrade();
    void theSecondFloor();
    void aBusinessDay();
    void catTrainedAtTheTitle();
    void theIdleBonus();
    void aHuntInArea2();
    // Where a server's videos change a step.
    virtual void throughTheResult(const std::string& day);
    virtual void theRetry(BattleResultLose& lose);
    void theBook();
    void theProfile();
    void theRanking();
    void settleAtHomeForTheDay();
    std::shared_ptr<rt::Node> dayInterruption();
    void expectTheDaysStored(const std::function<std::string(const std::string&)>& binaryRow);

    // Results of real business days, counted as the debugger counts plays.
    int daysResults_ = 0;
    std::int32_t reviewDay_ = 0;
    std::int32_t thanksDay_ = 0;
    int newDishes_ = 0;
    std::int64_t moneyAtTheTitle_ = 0;
};

// Day 2 to the morning of day 7, as the game brings them up.
inline void DaysSteps::throughDays2To6() {
    ASSERT_EQ(dayOnDisk(), 2);
    ASSERT_NO_FATAL_FAILURE(stockAndMoney());
    ASSERT_NO_FATAL_FAILURE(theUpgrade());
    ASSERT_NO_FATAL_FAILURE(theSecondFloor());
    ASSERT_NO_FATAL_FAILURE(aBusinessDay()); // day 2
    ASSERT_NO_FATAL_FAILURE(catTrainedAtTheTitle());
    ASSERT_NO_FATAL_FAILURE(theIdleBonus());
    ASSERT_NO_FATAL_FAILURE(aHuntInArea2());
    ASSERT_NO_FATAL_FAILURE(aBusinessDay()); // day 3
    EXPECT_EQ(reviewDay_, Pro::reviewDayNum) << "the review pop-up on its day";
    ASSERT_NO_FATAL_FAILURE(theBook());
    ASSERT_NO_FATAL_FAILURE(theProfile());
    ASSERT_NO_FATAL_FAILURE(theRanking());
    ASSERT_NO_FATAL_FAILURE(aBusinessDay()); // day 4
    EXPECT_EQ(onDisk("reviewFlg"), "1") << "stored with the day's result";
    ASSERT_NO_FATAL_FAILURE(aBusinessDay()); // day 5
    EXPECT_EQ(thanksDay_, 6) << "the thanks day's page";
    EXPECT_TRUE(mainScene()->parts().headerMC->getChildByName("mc_kansyaUI")->visible()) << "the thanks day's mark";
    EXPECT_DOUBLE_EQ(pro().kansyaBonus, 1.2);
    ASSERT_NO_FATAL_FAILURE(aBusinessDay()); // day 6, the thanks day
    EXPECT_EQ(dayOnDisk(), 7);
    EXPECT_DOUBLE_EQ(pro().kansyaBonus, 1);
    EXPECT_EQ(daysResults_, 5);
    EXPECT_GT(newDishes_, 0) << "new dishes announced";
    EXPECT_TRUE(sideStorySeen()) << "a side story seen to its end";
    EXPECT_NE(onDisk("subScenarioStats").find('1'), std::string::npos);
    // Money for the plays from the title: with too little for the next area, their hunts stay
    // in one area whose drops alone cook nothing, and every later play books nothing.
    tapWhenUsable(homeButton("mc_moneytest"), "the money button");
    daysShot("99-day-7-home");
}

// The home's debug buttons: a day's stock of area 1's drops and the money.
inline void DaysSteps::stockAndMoney() {
    tapWhenUsable(homeButton("mc_foodtest"), "the stock button");
    const std::int64_t before = moneyOnDisk();
    tapWhenUsable(homeButton("mc_moneytest"), "the money button");
    EXPECT_EQ(moneyOnDisk(), before + HomeButtonAllMC::DEBUG_MONEY);
    daysShot("01-money");
}

// The counter's first step bought from the list: its cut-in, its result, the money.
inline void DaysSteps::theUpgrade() {
    const MainScene::Parts& p = mainScene()->parts();
    tapWhenUsable(homeButton("mc_shopFiyButton"), "the facility button");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_LIST, 200));
    ReFacilityPop& list = *p.facilityUpdateListPop;
    ASSERT_TRUE(still(list));
    EXPECT_FALSE(list.tutorialFade->visible()) << "the lesson is over";
    daysShot("02-upgrade-list");
    const std::int32_t level = save().upgradeShop(2);
    const std::int64_t before = moneyOnDisk();
    tapWhenUsable(list.slot(2).button, "the counter's row");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CHECK, 100));
    UpdateCheckPop& check = *p.updateCheckPop;
    ASSERT_TRUE(still(check));
    frame();
    daysShot("03-upgrade-check");
    tapOn(check.releaseButton, "the purchase");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CUT_IN, 100));
    ShopUpdateAnimMC& cutIn = *p.shopUpdateAnimMC;
    ASSERT_TRUE(waitFor([&] { return cutIn.dialog->frameLabel() == "CLOSE_ANIM_START"; }, 300));
    tapOn(cutIn.animClose, "the cut-in's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_RESULT, 100));
    UpdateResultPop& result = *p.updateResultPop;
    ASSERT_TRUE(waitFor([&] { return result.resultClose->alpha() >= 1; }, 300));
    daysShot("04-upgrade-result");
    tapOn(result.resultClose, "the result's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CHECK, 100));
    ASSERT_TRUE(waitFor([&] { return !result.isDisp(); }, 100));
    EXPECT_EQ(save().upgradeShop(2), level + 1);
    EXPECT_EQ(onDisk("money"), std::to_string(before - 2400)) << "the counter's second level";
    tapOn(check.closePopButton, "the check's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_LIST, 100));
}

// From the list's next page: floor 2 for 150,000, then home.
inline void DaysSteps::theSecondFloor() {
    const MainScene::Parts& p = mainScene()->parts();
    ReFacilityPop& list = *p.facilityUpdateListPop;
    const std::int64_t before = moneyOnDisk();
    ASSERT_EQ(save().getFloorStat(2), 0);
    tapWhenUsable(list.downScroll, "the next page");
    ASSERT_TRUE(waitFor([&] { return list.scroolAnim == 0 && list.activeFloor == 2; }, 60));
    daysShot("05-floor-2-row");
    tapWhenUsable(list.unlockRow(2)->unlockButton, "floor 2's unlock");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CHECK, 100));
    UpdateCheckPop& check = *p.updateCheckPop;
    ASSERT_TRUE(still(check));
    EXPECT_EQ(check.selectNo(), 102);
    tapOn(check.releaseButton, "the unlock");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CUT_IN, 100));
    ShopUpdateAnimMC& cutIn = *p.shopUpdateAnimMC;
    ASSERT_TRUE(waitFor([&] { return cutIn.dialog->frameLabel() == "CLOSE_ANIM_START"; }, 300));
    daysShot("06-floor-2-cut-in");
    tapOn(cutIn.animClose, "the cut-in's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_RESULT, 100));
    UpdateResultPop& result = *p.updateResultPop;
    ASSERT_TRUE(waitFor([&] { return result.resultClose->alpha() >= 1; }, 300));
    tapOn(result.resultClose, "the result's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_CHECK, 100));
    ASSERT_TRUE(waitFor([&] { return !result.isDisp(); }, 100));
    EXPECT_EQ(save().getFloorStat(2), 1);
    EXPECT_EQ(moneyOnDisk(), before - 150000) << "floor 2's price";
    tapOn(check.closePopButton, "the check's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_SHOP_UPDATE_LIST, 100));
    EXPECT_TRUE(list.slot(9).row->visible()) << "floor 2's tables";
    daysShot("07-floor-2-open");
    tapOn(list.closePopButton, "the list's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 100));
    ASSERT_NO_FATAL_FAILURE(settleAtHomeForTheDay());
}

// What waits for a tap at home: the review pop-up on its day, the new dishes, the lesson and
// thanks-day pages. The review pop-up is answered over two steps.
inline std::shared_ptr<rt::Node> DaysSteps::dayInterruption() {
    const MainScene& scene = *mainScene();
    if (const auto& review = scene.parts().reviewPop; review && review->isDisp() && !review->isPlaying()) {
        if (reviewDay_ == 0) {
            reviewDay_ = save().dayCount();
            EXPECT_EQ(so().get("reviewFlg").toInt(), 1) << "set as it opens, stored at the next flush";
            daysShot("10-review-offer");
        }
        for (const char* answer : {"button_fun", "button_dontReview", "button_close"}) {
            if (auto n = named(review, answer); usable(n)) return n;
        }
    }
    if (const auto& food = scene.parts().newFoodPop; food && food->isDisp() && !food->isPlaying()) {
        // Several dishes: the skip area shows each in full, then leads to the next; the close
        // comes with the last.
        const auto dialog = food->child<rt::Container>("mc_dialog");
        const auto close = dialog->getChildByName("mc_closeButton");
        if (usable(close)) {
            newDishes_ += food->newFoodNumMax;
            daysShot("new-dishes-" + std::to_string(newDishes_));
            return close;
        }
        if (const auto skip = dialog->getChildByName("mc_skipButton"); usable(skip)) return skip;
    }
    if (const auto& pages = scene.laterPops().tutorialPop; pages && pages->isDisp() && !pages->isPlaying()) {
        if (usable(pages->kansyaPage())) {
            if (thanksDay_ == 0) {
                thanksDay_ = save().dayCount();
                daysShot("20-thanks-day-page");
            }
            return pages->kansyaPage()->getChildByName("mc_closeButton");
        }
    }
    return nullptr;
}

// The day's stories and pop-ups tapped through until home takes presses again.
inline void DaysSteps::settleAtHomeForTheDay() {
    int quiet = 0;
    const bool settled = tapStoryUntil([&] {
        if (!mainScene()) return false;
        if (const auto n = dayInterruption()) {
            tapOn(n, "a home interruption");
            quiet = 0;
            return false;
        }
        quiet = mainScene()->sceneStat() == MainScene::STAT_MAIN ? quiet + 1 : 0;
        return quiet > 30;
    }, 8000);
    if (!settled) shoot("whole-game-2-fail-settle");
    const auto& food = mainScene()->parts().newFoodPop;
    ASSERT_TRUE(settled) << "state " << mainScene()->sceneStat() << " new dish " << (food && food->isDisp())
                         << (food && food->isPlaying());
}

// A business day from home to home on the home's debug stock: the floor lesson of a new floor,
// a side story due at the close, the result with any offer declined, what follows it.
inline void DaysSteps::aBusinessDay() {
    const std::int32_t day = dayOnDisk();
    const std::string name = "day-" + std::to_string(day);
    tapWhenUsable(homeButton("mc_foodtest"), "the stock button");
    tapWhenUsable(homeButton("mc_workStartButton"), "the work button");
    ConfirmWorkPop& prep = *mainScene()->parts().confirmWorkPop;
    const auto start = prep.child<rt::Container>("mc_dialog")->getChildByName("mc_startButton");
    ASSERT_TRUE(waitFor([&] { return usable(start) && !prep.isPlaying(); }, 300)) << name;
    daysShot("30-" + name + "-preparation");
    tapOn(start, "the start button");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));
    const auto& lesson = mainScene()->parts().mainUIPop->floorTutorial;
    bool midDay = false;
    const bool closed = tapStoryUntil([&] {
        if (lesson && usable(lesson) && !lesson->isPlaying()) {
            for (int i = 0; i < 12; ++i) frame();
            daysShot("31-" + name + "-floor-lesson");
            MainUIPop& ui = *mainScene()->parts().mainUIPop;
            tapOn(ui.tutoTop()->visible() ? ui.bonusTop() : ui.bonusBottom(), "the lesson's bell");
        }
        if (!midDay && floor().timer > 0 && mainScene()->sceneStat() == MainScene::STAT_BUSINESS) {
            midDay = true;
            for (int i = 0; i < 600 && mainScene()->sceneStat() == MainScene::STAT_BUSINESS; ++i) frame();
            daysShot("32-" + name + "-business", false);
        }
        return mainScene()->sceneStat() == MainScene::STAT_RESULT;
    }, 20000);
    ASSERT_TRUE(closed) << name << " state " << mainScene()->sceneStat();
    ++daysResults_;
    EXPECT_EQ(dayOnDisk(), day + 1) << "the result stores the day";
    for (int i = 0; i < 20; ++i) frame();
    daysShot("33-" + name + "-result");
    ASSERT_NO_FATAL_FAILURE(throughTheResult(name));
    ASSERT_NO_FATAL_FAILURE(settleAtHomeForTheDay());
    daysShot("34-day-" + std::to_string(day + 1) + "-home");
}

// The home's idle skip to the title, whose debug button trains the cat once (ten levels) for
// the second area; the start leads home again. A stronger cat outgrows the areas the money
// reaches sooner, and the title's plays then hunt only a boss whose drops cook nothing.
inline void DaysSteps::catTrainedAtTheTitle() {
    const std::int32_t level = save().getCatLevel();
    tapWhenUsable(homeButton("houtiSkipButton"), "the idle skip");
    ASSERT_TRUE(sceneIs(SceneClass::of<TitleScene>()));
    const auto title = std::dynamic_pointer_cast<TitleScene>(controller().getStartScene());
    playScript("300 tap 320 400\n", "the intro's skip");
    ASSERT_TRUE(waitFor([&] { return title->titleMC()->frameLabel() == "ANIM_END"; }, 400));
    frame();
    tapWhenUsable(title->getChildByName("mc_testLevelUP"), "the level-up button");
    EXPECT_EQ(onDisk("catLevel"), std::to_string(level + 10));
    daysShot("40-title-cat-trained");
    moneyAtTheTitle_ = moneyOnDisk();
    tapWhenUsable(title->getChildByName("startButton"), "the start button");
    ASSERT_TRUE(sceneIs(SceneClass::of<MainScene>()));
}

// The money made while away, taken without the video: paid once, and stored.
inline void DaysSteps::theIdleBonus() {
    const std::int64_t before = moneyAtTheTitle_;
    ASSERT_TRUE(waitFor([&] {
        const auto& idle = mainScene()->laterPops().houchiBonusPop;
        return idle && idle->isDisp() && !idle->isPlaying() && usable(idle->getNormal);
    }, 600)) << "the idle bonus";
    HouchiBonusPop& idle = *mainScene()->laterPops().houchiBonusPop;
    const std::int32_t paid = idle.houchiMoney;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(moneyOnDisk(), before + paid) << "stored as it opens";
    daysShot("41-idle-bonus");
    tapOn(idle.getNormal, "take it");
    ASSERT_TRUE(waitFor([&] { return usable(idle.kakuninClose) && !idle.kakuninPopAnim->isPlaying(); }, 200));
    daysShot("42-idle-bonus-taken");
    tapOn(idle.kakuninClose, "the confirmation's close");
    ASSERT_NO_FATAL_FAILURE(settleAtHomeForTheDay());
    EXPECT_EQ(moneyOnDisk(), before + paid) << "paid once";
}

// Area 2 bought from the map; its first enemy lost to; the retry's video asked for, which no
// server serves, so its notice comes; given up, the rematch won; home to the homecoming talk and
// the new dishes.
inline void DaysSteps::aHuntInArea2() {
    tapWhenUsable(homeButton("mc_syokuzaiButton"), "the hunt button");
    ASSERT_TRUE(sceneIs(SceneClass::of<BattleScene>()));
    ASSERT_TRUE(battleState(BattleScene::STAT_MAP));
    const BattleScene::Parts& p = battle()->parts();
    ASSERT_TRUE(still(*p.map));
    MapIconMC& area2 = *p.map->button(2);
    EXPECT_TRUE(area2.buyMark()->visible()) << "the money covers it";
    tapOn(p.map->button(2), "area 2's lock");
    ASSERT_TRUE(waitFor([&] { return usable(p.map->okButton()); }, 200));
    daysShot("50-area-2-purchase");
    const std::int64_t before = moneyOnDisk();
    tapOn(p.map->okButton(), "the purchase");
    ASSERT_TRUE(waitFor([&] { return !area2.lockPanel()->visible() && usable(p.map->button(2)); }, 600));
    EXPECT_EQ(moneyOnDisk(), before - 3000);
    EXPECT_TRUE(save().isMapUnlook(2)) << "the area 2 unlock";

    tapWhenUsable(p.map->button(2), "area 2");
    ASSERT_TRUE(battleState(BattleScene::STAT_ENEMY_LIST));
    ASSERT_TRUE(still(*p.enemyList));
    tapWhenUsable(p.enemyList->row(1)->button(), "row 1");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START));
    ASSERT_TRUE(still(*p.startCard));
    daysShot("51-area-2-start-card");
    tapOn(p.startCard->startButton(), "the start button");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START_CUT_IN));
    ASSERT_TRUE(waitFor([&] { return p.cutIn->startPrompt()->visible(); }, 400));
    tapOn(p.cutIn, "the cut-in's prompt");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE));
    daysShot("52-area-2-fight");
    ASSERT_NO_FATAL_FAILURE(fightOn(BattlePop::ATTACK_BAD));
    ASSERT_TRUE(battleState(BattleScene::STAT_RESULT_LOSE, 200));
    BattleResultLose& lose = *p.lose;
    ASSERT_TRUE(still(lose));
    daysShot("53-defeat");

    ASSERT_NO_FATAL_FAILURE(theRetry(lose));
    ASSERT_NO_FATAL_FAILURE(fightOn(BattlePop::ATTACK_CRITICAL));
    ASSERT_TRUE(battleState(BattleScene::STAT_RESULT_WIN, 200));
    ASSERT_TRUE(still(*p.win));
    for (int i = 0; i < 120; ++i) frame();
    daysShot("55-rematch-won");
    EXPECT_NE(onDisk("enemyKnockDownCountDatas").find('1'), std::string::npos);

    const int dishesBefore = newDishes_;
    tapWhenUsable(p.win->shopButton(), "the shop button");
    ASSERT_TRUE(sceneIs(SceneClass::of<MainScene>()));
    ASSERT_NO_FATAL_FAILURE(settleAtHomeForTheDay());
    EXPECT_GT(newDishes_, dishesBefore) << "area 2's drops complete a dish";
    daysShot("56-home-from-the-hunt");
}

// The result panel by panel, any offer declined.
inline void DaysSteps::throughTheResult(const std::string&) {
    const std::int64_t money = moneyOnDisk();
    ASSERT_NO_FATAL_FAILURE(tapThroughResult());
    EXPECT_EQ(moneyOnDisk(), money) << "an offer declined pays nothing more";
}

// The defeat's retry video, which no server serves: its notice, given up, the same row again.
inline void DaysSteps::theRetry(BattleResultLose& lose) {
    const BattleScene::Parts& p = battle()->parts();
    tapWhenUsable(lose.rewardButton, "the retry's video");
    ASSERT_TRUE(waitFor([&] { return p.adFailure && p.adFailure->stat() > 0 && !p.adFailure->isPlaying(); }, 2000))
        << "without a server the video's wait ends in its notice";
    daysShot("54-no-video");
    tapOn(p.adFailure->child<rt::Container>("mc_dialog")->getChildByName("mc_closeButton"), "the notice's close");
    ASSERT_TRUE(waitFor([&] { return !p.adFailure; }, 200));
    EXPECT_EQ(onDisk("logCntRetry"), "0") << "no retry without the video";
    tapWhenUsable(lose.giveUpButton, "give up");
    ASSERT_TRUE(battleState(BattleScene::STAT_ENEMY_LIST));
    ASSERT_TRUE(still(*p.enemyList));
    tapWhenUsable(p.enemyList->row(1)->button(), "row 1 again");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START));
    ASSERT_TRUE(still(*p.startCard));
    tapOn(p.startCard->startButton(), "the start button");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START_CUT_IN));
    ASSERT_TRUE(waitFor([&] { return p.cutIn->startPrompt()->visible() || p.cutIn->skipHint()->visible(); }, 400));
    for (int i = 0; i < 2 && battle()->sceneStat() == BattleScene::STAT_BATTLE_START_CUT_IN; ++i) {
        for (int k = 0; k < 6; ++k) frame();
        tapOn(p.cutIn, "the met enemy's cut-in");
    }
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE, 100));
}

// The picture book's four tabs, a dish's detail, closed again.
inline void DaysSteps::theBook() {
    tapWhenUsable(homeButton("mc_picturebooklistButton"), "the book button");
    const bool open = waitFor([&] {
        const auto& book = mainScene()->laterPops().zukanPop;
        return book && book->isDisp() && !book->isPlaying();
    }, 200);
    if (!open) shoot("whole-game-2-fail-book");
    const auto& shown = mainScene()->laterPops().zukanPop;
    ASSERT_TRUE(open) << "state " << mainScene()->sceneStat() << " book " << (shown != nullptr) << " "
                      << (shown && shown->isDisp()) << (shown && shown->isPlaying());
    PicturebooklistPop& book = *mainScene()->laterPops().zukanPop;
    // Only the current tab's page takes presses; the others are dimmed.
    const auto onlyShown = [&](std::int32_t tab) {
        for (std::int32_t n = 1; n <= 4; ++n)
            if (book.tabClip(n)->inputEnabled() != (n == tab)) return false;
        return true;
    };
    EXPECT_TRUE(onlyShown(1)) << "the book opens on its dishes";
    for (std::int32_t tab = 2; tab <= 4; ++tab) {
        tapWhenUsable(book.tabButton(tab), "tab " + std::to_string(tab));
        ASSERT_TRUE(waitFor([&] { return onlyShown(tab); }, 60)) << "tab " << tab;
        daysShot("60-book-tab-" + std::to_string(tab), false);
    }
    tapWhenUsable(book.tabButton(1), "the dishes' tab");
    ASSERT_TRUE(waitFor([&] { return onlyShown(1); }, 60));
    const auto dish = book.cookingTab()->cell(1);
    tapWhenUsable(dish, "the first dish");
    ASSERT_TRUE(waitFor([&] {
        const auto& detail = mainScene()->laterPops().cookingDetailPop;
        return detail && detail->isDisp() && !detail->isPlaying();
    }, 200)) << "the dish's detail";
    CookingDetailPop& detail = *mainScene()->laterPops().cookingDetailPop;
    EXPECT_EQ(pro().ZukanCookingNo, dish->itemNo());
    daysShot("61-book-dish-detail", false);
    tapWhenUsable(detail.closeButtonClip(), "the detail's close");
    ASSERT_TRUE(waitFor([&] { return !detail.isDisp(); }, 100));
    tapWhenUsable(book.closeButtonClip(), "the book's close");
    ASSERT_TRUE(waitFor([&] { return !book.isDisp(); }, 100));
    ASSERT_NO_FATAL_FAILURE(settleAtHomeForTheDay());
}

// The profile's first person changed and changed back, each stored at its OK.
inline void DaysSteps::theProfile() {
    tapWhenUsable(homeButton("mc_profileButton"), "the profile button");
    ASSERT_TRUE(waitFor([&] {
        const auto& pop = mainScene()->laterPops().profilePop;
        return pop && pop->isDisp() && !pop->isPlaying();
    }, 200));
    ProfilePop& profile = *mainScene()->laterPops().profilePop;
    const auto text = [&](const char* name) { return std::dynamic_pointer_cast<rt::TextField>(named(profile.self(), name)); };
    EXPECT_EQ(text("text_name")->text(), "ミナト");
    EXPECT_EQ(profile.firstPersonClip()->frameLabel(), "僕");
    daysShot("70-profile");
    const auto choose = [&](std::size_t option, const char* word) {
        tapWhenUsable(profile.personButton(), "the first person's button");
        const rt::Clip& dialog = *profile.personDialog();
        ASSERT_TRUE(waitFor([&] { return dialog.frame() == dialog.frameOfLabel("OPEN_END"); }, 60));
        tapWhenUsable(profile.option(option), word);
        tapWhenUsable(profile.personOk(), "the dialog's OK");
        ASSERT_TRUE(waitFor([&] { return !dialog.visible(); }, 60));
        EXPECT_EQ(profile.firstPersonClip()->frameLabel(), word);
        EXPECT_EQ(onDisk("firstPerson"), word) << "stored at the OK";
    };
    ASSERT_NO_FATAL_FAILURE(choose(3, "俺"));
    daysShot("71-profile-changed");
    ASSERT_NO_FATAL_FAILURE(choose(1, "僕"));
    EXPECT_EQ(onDisk("playerName"), "ミナト");
    EXPECT_EQ(onDisk("gender"), "1");
    tapWhenUsable(profile.closeButtonClip(), "the profile's close");
    ASSERT_TRUE(waitFor([&] { return !profile.isDisp(); }, 60));
    ASSERT_NO_FATAL_FAILURE(settleAtHomeForTheDay());
}

// The header's ranking pop-up, both faces, closed.
inline void DaysSteps::theRanking() {
    const auto header = mainScene()->parts().headerMC;
    tapWhenUsable(named(header, "mc_rankingButton"), "the ranking button");
    ASSERT_TRUE(waitFor([&] {
        const auto& pop = mainScene()->laterPops().rankingPop;
        return pop && pop->isDisp() && !pop->isPlaying() && usable(pop->changeButton());
    }, 200));
    RankingPop& ranking = *mainScene()->laterPops().rankingPop;
    daysShot("80-ranking-graph");
    tapOn(ranking.changeButton(), "the list face");
    ASSERT_TRUE(waitFor([&] { return usable(ranking.backButton()) && !ranking.isPlaying(); }, 100));
    for (int i = 0; i < 20; ++i) frame();
    daysShot("81-ranking-list");
    tapOn(ranking.backButton(), "the list's back");
    tapWhenUsable(ranking.closeButtonClip(), "the ranking's close");
    ASSERT_TRUE(waitFor([&] { return !ranking.isDisp(); }, 100));
    ASSERT_NO_FATAL_FAILURE(settleAtHomeForTheDay());
}

// What the days leave in another process's store, against this run's own file.
inline void DaysSteps::expectTheDaysStored(const std::function<std::string(const std::string&)>& binaryRow) {
    for (const char* key : {"floorStats", "mapUnlookStats", "catLevel", "logCntRetry", "enemyKnockDownCountDatas",
                            "newFoodPopFlgDatas", "firstPerson"})
        EXPECT_EQ(binaryRow(key), onDisk(key)) << key;
}

} // namespace game::test
