#pragma once
// The climb to the top from the title the home's idle skip leads to: the day skips while the
// next play stays short of the top, hunts for what the shop's plan lacks, one real day to the
// top, the last main story, the thanks picture, the last story and the review prompt, and the
// title again. Shared by the runs with and without a server.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/BattleAnim.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/business/DayPlanSource.h"
#include "game/business/DayPlanner.h"
#include "game/book/NewFoodPop.h"
#include "game/debug/BalanceDebugger.h"
#include "game/debug/Debug.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/hud/MainUIPop.h"
#include "game/opening/TutorialPop.h"
#include "game/scenes/TitleScene.h"
#include "game/services/ReviewPop.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "tests/integration/wholegame/DaysSteps.h"

namespace game::test {

class TopSteps : public DaysSteps {
protected:
    static constexpr std::int64_t kTopTakings = 500000000;
    // How often the climb may be helped past a stall with the home's debug money.
    static constexpr int kMostStallBreaks = 4;

    std::shared_ptr<TitleScene> title() { return std::dynamic_pointer_cast<TitleScene>(controller().getStartScene()); }
    BalanceDebugger& debugger() { return *Debug::balanceDebugger(); }
    std::int64_t storedTakings() { return static_cast<std::int64_t>(so().get("revenueALL").toNumber()); }

    void toTheTitle();
    void pressDaySkips();
    void breakAStall();
    void startFromTheTitle();
    void aRealDay();
    // Where a server's videos change the real day's result.
    virtual void throughTheTopDaysResult() { tapThroughResult(); }
    std::int64_t plannedTakings(const DayPlanner::Stock* extra = nullptr);
    bool huntFor(std::int64_t takings);
    void aHunt(std::int32_t area, std::int32_t enemy);
    void settleAtHome();
    std::shared_ptr<rt::Node> homeInterruption();
    void theEnding();
    void toTheTop();
    void expectTheBinarysStore(const std::filesystem::path& binaryData);

    int tenfold_ = 0;
    int single_ = 0;
    // Results of real business days, counted as the debugger counts plays.
    int realResults_ = 0;
    bool thanksShot_ = false;
    std::int64_t aRealDayShort_ = 0;
    std::int64_t realDayTakings_ = 0;
    int realDaysAfterThePresses_ = 0;
    int hunts_ = 0;
    int stallBreaks_ = 0;
    int moneyPresses_ = 0;
    bool main10Played_ = false;
    bool main10EndedBeforeItsStory_ = false;
    bool reviewOffered_ = false;
};

// The home's idle skip: the stored leave time moved back, then the title.
inline void TopSteps::toTheTitle() {
    tapWhenUsable(homeButton("houtiSkipButton"), "the idle skip");
    ASSERT_TRUE(sceneIs(SceneClass::of<TitleScene>()));
    playScript("300 tap 320 400\n", "the intro's skip");
    ASSERT_TRUE(waitFor([&] { return title()->titleMC()->frameLabel() == "ANIM_END"; }, 400));
    frame();
}

// Tenfold skips while the top is more than thirty of the best play so far away, then single ones
// while it is more than one and a half: the top, where the last main story is due, is left to
// real days. What a play books swings with the stock its hunts bring and jumps when it opens an
// area. A play whose stock ran out books nothing.
// The plays hunt the highest area that admits the cat; once the cat outgrows it, they fight its
// boss alone, whose drops cook nothing, and only money for the next area ends that. Twenty
// plays in a row that book nothing are such a stall. The plays after it grow fast as the new
// area's drops come in, so single presses follow them until one books no more than half as
// much again as the one before.
inline void TopSteps::pressDaySkips() {
    std::int64_t best = 0; // the most a play booked since the start or the last stall
    int booklessPlays = 0;
    bool remeasure = false;
    std::int64_t lastSingle = 0;
    for (int guard = 0; guard < 2000; ++guard) {
        const std::int64_t before = storedTakings();
        const std::int64_t left = kTopTakings - before;
        if (best > 0 && left <= best * 3 / 2) break;
        const bool ten = !remeasure && (best == 0 || left > best * 30);
        if (booklessPlays >= 20) {
            ASSERT_LT(stallBreaks_, kMostStallBreaks)
                << "the plays stalled: " << booklessPlays << " plays booked nothing after " << stallBreaks_
                << " breaks, " << left << " short of the top, money " << save().money() << ", cat level "
                << save().getCatLevel() << ", last play: " << debugger().rows().back();
            ASSERT_NO_FATAL_FAILURE(breakAStall());
            booklessPlays = 0;
            best = 0;
            remeasure = true;
            lastSingle = 0;
            continue;
        }
        tapWhenUsable(title()->getChildByName(ten ? "daySkipButton10" : "daySkipButton"), ten ? "×10" : "×1");
        ++(ten ? tenfold_ : single_);
        const std::int64_t gained = storedTakings() - before;
        booklessPlays = gained > 0 ? 0 : booklessPlays + (ten ? 10 : 1);
        if (gained <= 0) continue;
        best = std::max(best, ten ? gained / 10 : gained);
        if (remeasure && !ten) {
            remeasure = lastSingle == 0 || gained > lastSingle * 3 / 2;
            lastSingle = gained;
        }
    }
    RecordProperty("stallBreaks", std::to_string(stallBreaks_));
    RecordProperty("moneyPresses", std::to_string(moneyPresses_));
    RecordProperty("tenfoldPresses", std::to_string(tenfold_));
    RecordProperty("singlePresses", std::to_string(single_));
    aRealDayShort_ = kTopTakings - storedTakings();
    ASSERT_GT(aRealDayShort_, 0) << "the plays alone stay short of the top";
    EXPECT_EQ(save().isMainScenario(10), 0) << "the last main story is not due yet";
    EXPECT_FALSE(save().isMainScenarioEndFlg(10));
    EXPECT_NE(save().getRankingNum(), 1);
}

// A stall broken with the debug tools: home from the title, the home's debug money until it
// covers the next area (money, not takings, so the top is still reached by plays), back to the
// title by the idle skip.
inline void TopSteps::breakAStall() {
    ++stallBreaks_;
    std::int32_t next = 1;
    while (next <= MapPop::MAP_MAX && save().isMapUnlook(next)) ++next;
    ASSERT_LE(next, MapPop::MAP_MAX) << "the plays stalled with every area open: cat level " << save().getCatLevel();
    const std::int64_t price = root->dataTable->getMapUnLockMoney(next);
    const std::int64_t takings = storedTakings();
    ASSERT_NO_FATAL_FAILURE(startFromTheTitle());
    if (stallBreaks_ == 1) shot("whole-game-3-stall-home");
    do {
        const std::int64_t money = std::stoll(onDisk("money"));
        tapWhenUsable(homeButton("mc_moneytest"), "the money button");
        ASSERT_EQ(std::stoll(onDisk("money")), money + HomeButtonAllMC::DEBUG_MONEY);
        ++moneyPresses_;
    } while (std::stoll(onDisk("money")) < price);
    EXPECT_EQ(storedTakings(), takings) << "the money is no takings";
    ASSERT_NO_FATAL_FAILURE(toTheTitle());
}

inline void TopSteps::startFromTheTitle() {
    tapWhenUsable(title()->getChildByName("startButton"), "the start button");
    ASSERT_TRUE(sceneIs(SceneClass::of<MainScene>()));
    ASSERT_NO_FATAL_FAILURE(settleAtHome());
}

// What waits for a tap at home, in the order it comes up: the money made while away (taken, not
// doubled) and its confirmation, the new dishes, the thanks day's page.
inline std::shared_ptr<rt::Node> TopSteps::homeInterruption() {
    const MainScene& scene = *mainScene();
    std::vector<std::shared_ptr<rt::Node>> candidates;
    if (const auto& idle = scene.laterPops().houchiBonusPop; idle && idle->isDisp())
        candidates = {idle->getNormal, idle->kakuninClose, idle->okButton};
    if (const auto& food = scene.parts().newFoodPop; food && food->isDisp() && !food->isPlaying())
        candidates.push_back(food->child<rt::Container>("mc_dialog")->getChildByName("mc_closeButton"));
    if (const auto& pages = scene.laterPops().tutorialPop; pages && pages->isDisp() && !pages->isPlaying()) {
        if (!thanksShot_ && usable(pages->kansyaPage())) {
            shot("whole-game-3-thanks-day");
            thanksShot_ = true;
        }
        candidates.push_back(pages->kansyaPage()->getChildByName("mc_closeButton"));
    }
    for (const auto& n : candidates)
        if (usable(n)) return n;
    return nullptr;
}

// Whatever comes up at home tapped away until its buttons take taps again; the last main story
// leads into the ending instead.
inline void TopSteps::settleAtHome() {
    int quiet = 0;
    ASSERT_TRUE(tapStoryUntil([&] {
        if (!mainScene()) return false;
        if (mainScene()->sceneStat() == MainScene::STAT_ENDING_THANK) return true;
        if (mainScene()->sceneStat() == MainScene::STAT_SCENARIO && mainScene()->stageScenarioTag() == "MAIN10" &&
            !main10Played_) {
            main10Played_ = true;
            main10EndedBeforeItsStory_ = save().isMainScenarioEndFlg(10);
        }
        if (const auto& review = mainScene()->parts().reviewPop; review && review->isDisp())
            reviewOffered_ = true;
        if (const auto n = homeInterruption()) {
            tapOn(n, "a home interruption");
            quiet = 0;
            return false;
        }
        quiet = mainScene()->sceneStat() == MainScene::STAT_MAIN ? quiet + 1 : 0;
        return quiet > 30;
    }, 8000)) << "state " << (mainScene() ? mainScene()->sceneStat() : -1);
    if (mainScene()->sceneStat() == MainScene::STAT_ENDING_THANK) {
        ASSERT_NO_FATAL_FAILURE(theEnding());
    }
}

// The thanks picture, the last story, the review prompt and its way back to the title.
inline void TopSteps::theEnding() {
    const auto tank = mainScene()->laterPops().endingTankPop;
    ASSERT_TRUE(waitFor([&] { return tank->pictureEnabled(); }, 400));
    shot("whole-game-3-thanks-picture");
    press({320, 560});
    frame();
    release({320, 560});
    ASSERT_TRUE(waitForState(MainScene::STAT_ENDING_SCENARIO, 600));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "LAST");
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_ENDING_RAVIEW; }, 6000));
    const auto review = mainScene()->laterPops().endingReviewPop;
    ASSERT_TRUE(waitFor([&] { return review->isDisp() && !review->isPlaying(); }, 100));
    shot("whole-game-3-review-prompt");
    play("review.txt");
    EXPECT_TRUE(review->panel2()->visible()) << "after the review button";
    ASSERT_TRUE(waitFor([this] { return titleStarted(); }, 600));
}

// What the day's preparation would plan from the stock (and `extra` on top), at the dishes'
// prices: what a real day books before the floors' and the thanks day's factors and the taps.
inline std::int64_t TopSteps::plannedTakings(const DayPlanner::Stock* extra) {
    DayPlanSource source;
    DayPlanner::Input in = source.read(*root->dataTable, save());
    if (extra)
        for (std::size_t i = 0; i < in.stock.size(); ++i) in.stock[i] += (*extra)[i];
    std::int64_t sum = 0;
    for (const auto& slot : DayPlanner::plan(in).slots)
        sum += static_cast<std::int64_t>(in.dishes[static_cast<std::size_t>(slot.dish)].price) * slot.portions;
    return sum;
}

// Hunts, each for the monster no stronger than the cat, among those the lists show unscrolled,
// whose drop adds most to the day's plan,
// until the plan covers `takings` or no hunt adds to it; false when it stays short.
inline bool TopSteps::huntFor(std::int64_t takings) {
    for (int hunt = 0; hunt < 12; ++hunt) {
        const std::int64_t now = plannedTakings();
        if (now >= takings) return true;
        tapWhenUsable(homeButton("mc_syokuzaiButton"), "the hunt button");
        if (!sceneIs(SceneClass::of<BattleScene>()) || !battleState(BattleScene::STAT_MAP) || !still(*battle()->parts().map))
            return false;
        std::int32_t bestArea = 0, bestEnemy = 0;
        std::int64_t best = now;
        for (const auto& [area, enemies] : *pro().enemyDataLists) {
            if (!save().isMapUnlook(area)) continue;
            // The rows the list shows without a scroll.
            for (std::size_t row = 0; row < std::min<std::size_t>(enemies.size(), 3); ++row) {
                const Pro::EnemyLevel& e = enemies[row];
                if (e.level > save().getCatLevel()) continue;
                DayPlanner::Stock drop{};
                const std::int32_t item = root->dataTable->getEnemyDropItemTag(e.no);
                if (item < 1 || item > DayPlanner::ITEM_MAX) continue;
                drop[static_cast<std::size_t>(item)] = BattleAnim::dropCount(
                    e.level, root->dataTable->getEnemyIsBoss(e.no), root->dataTable->getEnemyIsSubBoss(e.no));
                const std::int64_t with = plannedTakings(&drop);
                if (with > best) {
                    best = with;
                    bestArea = area;
                    bestEnemy = e.no;
                }
            }
        }
        if (bestArea == 0) {
            tapWhenUsable(battle()->parts().map->backButton(), "the map's back button");
            EXPECT_TRUE(sceneIs(SceneClass::of<MainScene>()) && waitForState(MainScene::STAT_MAIN, 600));
            return false;
        }
        aHunt(bestArea, bestEnemy);
        if (HasFatalFailure()) return false;
    }
    return plannedTakings() >= takings;
}

// From the map: the area, the monster's row, the fight won on the best slots, home again.
inline void TopSteps::aHunt(std::int32_t area, std::int32_t enemy) {
    const BattleScene::Parts& p = battle()->parts();
    tapWhenUsable(p.map->button(area), "area " + std::to_string(area));
    ASSERT_TRUE(battleState(BattleScene::STAT_ENEMY_LIST));
    ASSERT_TRUE(still(*p.enemyList));
    std::shared_ptr<EnemyList> row;
    for (std::int32_t i = 1; i <= 10 && !row; ++i)
        if (const auto r = p.enemyList->row(i); r && r->enemyNo() == enemy) row = r;
    ASSERT_TRUE(row) << "monster " << enemy << " in area " << area;
    if (hunts_ == 0) shot("whole-game-3-hunt-list");
    tapWhenUsable(row->button(), "monster " + std::to_string(enemy));
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START));
    ASSERT_TRUE(still(*p.startCard));
    tapOn(p.startCard->startButton(), "the start button");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE_START_CUT_IN));
    ASSERT_TRUE(waitFor([&] { return p.cutIn->startPrompt()->visible(); }, 400));
    tapOn(p.cutIn, "the cut-in's prompt");
    ASSERT_TRUE(battleState(BattleScene::STAT_BATTLE));
    ASSERT_NO_FATAL_FAILURE(fightOn(BattlePop::ATTACK_CRITICAL));
    ASSERT_TRUE(battleState(BattleScene::STAT_RESULT_WIN, 200)) << "monster " << enemy;
    ASSERT_TRUE(still(*p.win));
    if (hunts_ == 0) shot("whole-game-3-hunt-win");
    ++hunts_;
    tapWhenUsable(p.win->shopButton(), "the shop button");
    ASSERT_TRUE(sceneIs(SceneClass::of<MainScene>()));
    ASSERT_NO_FATAL_FAILURE(settleAtHome());
}

// A business day from home to home on the stock the home's debug button gives and, at the
// top, what hunts add to cover what is left to it.
inline void TopSteps::aRealDay() {
    tapWhenUsable(homeButton("mc_foodtest"), "the stock button");
    if (storedTakings() < kTopTakings && tenfold_ + single_ > 0) {
        const bool covered = huntFor(kTopTakings - storedTakings());
        ASSERT_FALSE(HasFatalFailure());
        if (!covered) ADD_FAILURE() << "hunts cover the day's share of the top: " << plannedTakings();
    }
    tapWhenUsable(homeButton("mc_workStartButton"), "the work button");
    ConfirmWorkPop& prep = *mainScene()->parts().confirmWorkPop;
    const auto start = prep.child<rt::Container>("mc_dialog")->getChildByName("mc_startButton");
    const bool ready = waitFor([&] { return usable(start) && !prep.isPlaying(); }, 300);
    if (!ready) shoot("whole-game-fail-preparation");
    ASSERT_TRUE(ready) << "state " << mainScene()->sceneStat();
    tapOn(start, "the start button");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));
    // A side story due at the close plays before the result.
    // The first bell's floor tutorial waits for its bell button.
    const auto& lesson = mainScene()->parts().mainUIPop->floorTutorial;
    const bool closed = tapStoryUntil([&] {
        if (lesson && usable(lesson) && !lesson->isPlaying()) {
            for (int i = 0; i < 12; ++i) frame();
            shot("whole-game-3-bell-lesson");
            playScript("100 tap 320 998\n", "the lesson's bell");
        }
        return mainScene()->sceneStat() == MainScene::STAT_RESULT;
    }, 20000);
    if (!closed) shoot("whole-game-fail-business");
    ASSERT_TRUE(closed) << "state " << mainScene()->sceneStat() << " timer " << floor().timer;
    ++realResults_;
    for (int i = 0; i < 20; ++i) frame();
    ASSERT_NO_FATAL_FAILURE(throughTheTopDaysResult());
    ASSERT_NO_FATAL_FAILURE(settleAtHome());
}

// From the title the home's idle skip leads to: the day skips short of the top, then one real
// day, stocked by hunts, to the top; the last main story, the ending and the title again.
inline void TopSteps::toTheTop() {
    ASSERT_NO_FATAL_FAILURE(toTheTitle());
    shot("whole-game-3-01-title");
    ASSERT_NO_FATAL_FAILURE(pressDaySkips());
    shot("whole-game-3-02-skipped");
    ASSERT_NO_FATAL_FAILURE(startFromTheTitle());
    shot("whole-game-3-03-home");
    while (!titleStarted() && storedTakings() < kTopTakings && realDaysAfterThePresses_ < 4) {
        const std::int64_t before = storedTakings();
        ASSERT_NO_FATAL_FAILURE(aRealDay());
        ++realDaysAfterThePresses_;
        if (realDaysAfterThePresses_ == 1) realDayTakings_ = storedTakings() - before;
    }
    ASSERT_TRUE(titleStarted()) << "the ending leads back to the title";
    shot("whole-game-3-05-title");
    RecordProperty("realDayTakings", std::to_string(realDayTakings_));
    RecordProperty("shortAfterThePresses", std::to_string(aRealDayShort_));
    RecordProperty("hunts", std::to_string(hunts_));
    EXPECT_EQ(realDaysAfterThePresses_, 1) << "within a real day of the top: " << aRealDayShort_ << " short, the day booked "
                                           << realDayTakings_;
    EXPECT_GE(storedTakings(), kTopTakings);
    EXPECT_EQ(save().getRankingNum(), 1);
    EXPECT_TRUE(main10Played_) << "the last main story played";
    EXPECT_FALSE(main10EndedBeforeItsStory_) << "its end flag set by the story, not by a play";
    for (std::int32_t story = 1; story <= 10; ++story) EXPECT_TRUE(save().isMainScenarioEndFlg(story)) << "MAIN" << story;
    bool sideStory = false;
    for (std::int32_t story = 1; story <= Pro::SUB_SCENARIO_MAX; ++story)
        sideStory = sideStory || save().isSubScenarioEndFlg(story);
    EXPECT_TRUE(sideStory) << "a side story seen";
}

// What the binary's run left in its store, read by this process after it ended.
inline void TopSteps::expectTheBinarysStore(const std::filesystem::path& binaryData) {
    const auto row = [&](const std::string& key) { return savedRow(binaryData, key); };
    EXPECT_EQ(row("playerName"), "ミナト");
    EXPECT_EQ(row("gender"), "1");
    EXPECT_EQ(row("firstPerson"), "僕");
    for (const char* flag : {"openingFlg", "BattletutorialFlg", "Ep02Flg", "ReFacilitytutorialFlg", "MaintutorialFlg",
                             "tutorialFlg"})
        EXPECT_EQ(row(flag), "0") << flag;
    const int plays = 10 * tenfold_ + single_ + realResults_;
    EXPECT_EQ(row(BalanceDebugger::KEY_TOTAL_PLAY_COUNT), std::to_string(plays));
    EXPECT_EQ(row(BalanceDebugger::KEY_CURRENT_DAYS), std::to_string(1 + (plays - 1) / BalanceDebugger::PlayPerDay));
    EXPECT_EQ(row("rankingNum"), "1");
    // The review is offered at home on its day only; the ending's prompt stores nothing.
    if (reviewOffered_ || reviewDay_ != 0) {
        EXPECT_EQ(row("reviewFlg"), "1");
    }
    for (const char* key : {"reviewFlg", "revenueALL", "dayCount", "money", "rankingNum", "mainScenarioEndFlg",
                            "subScenarioStats"})
        EXPECT_EQ(row(key), onDisk(key)) << key;
}

} // namespace game::test
