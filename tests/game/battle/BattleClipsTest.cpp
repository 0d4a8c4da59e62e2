// The hunt's pop-ups as the library draws them, and the rules they apply on their own: the level
// gap's badge, the bar's whole percent, the area purchase, the tutorial's map and the defeat's
// video replies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ads/VideoAdResult.h"
#include "game/battle/BattleParts.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattleResultLose.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/LevelUIPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/sound/SoundVolume.h"
#include "game/services/SysUtil.h"
#include "runtime/display/TextField.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {
namespace {

class BattleClips : public BattleFixture {};

TEST_F(BattleClips, EveryPopUpFindsItsChildrenAndItsBackgroundCoversTheStage) {
    const auto map = place<MapPop>();
    const auto fight = place<BattlePop>();
    const auto bar = place<LevelUIPop>();
    const auto win = place<BattleResultWin>();
    const auto lose = place<BattleResultLose>();
    EXPECT_FALSE(anyMissingChild());
    for (const auto& line : logLines)
        if (line.find("no child") != std::string::npos || line.find("another kind") != std::string::npos) ADD_FAILURE() << line;
    for (BasePop* pop : {static_cast<BasePop*>(map.get()), static_cast<BasePop*>(win.get()), static_cast<BasePop*>(lose.get())}) {
        const auto cover = battle_parts::findChild(pop, "mc_haikei");
        ASSERT_TRUE(cover);
        const rt::Rect r = cover->bounds(pop);
        EXPECT_LE(r.x, 0);
        EXPECT_LE(r.y, 0);
        EXPECT_GE(r.x + r.width, 640);
        EXPECT_GE(r.y + r.height, 1136);
    }
    EXPECT_EQ(win->frameCount(), BattleResultWin::FRAME_END_FRAME);
    EXPECT_EQ(map->frameCount(), MapPop::FRAME_END_FRAME);
}

TEST_F(BattleClips, TheBadgeFollowsTheLevelGapInTheTablesOrder) {
    struct Case {
        int cat, enemy;
        const char* badge;
        std::uint32_t color;
    };
    const Case cases[] = {
        {130, 1, "level_yoyu", 0x2692AC},  // level 1 is always easy
        {1, 1, "level_yoyu", 0x2692AC},    {10, 30, "level_tegowai", 0xFF333C}, {10, 29, "level_muri", 0xEF652C},
        {10, 15, "level_muri", 0xEF652C},  {10, 14, "level_mama", 0x428F0A},    {10, 6, "level_mama", 0x428F0A},
        {10, 5, "level_yoyu", 0x2692AC},   {10, 2, "level_yoyu", 0x2692AC},
    };
    for (const auto& c : cases) {
        const auto b = EnemyList::badgeFor(c.cat, c.enemy);
        EXPECT_EQ(b.picture, c.badge) << c.cat << " vs " << c.enemy;
        EXPECT_EQ(b.color, c.color) << c.cat << " vs " << c.enemy;
    }
}

TEST(WholePercent, CutsWithTheVolumesToleranceAndNeverDividesByZero) {
    struct Case {
        double part, whole;
        int percent;
    };
    const Case cases[] = {{29, 100, 29}, {57, 100, 57}, {1, 3, 33}, {2, 3, 66}, {0, 100, 0}, {100, 100, 100},
                          {5, 0, 0},     {5, std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(wholePercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

TEST_F(BattleClips, BuyingTheNextAreaPaysItsPriceOnceAndSendsTheUnlockEventOncePerInstall) {
    save().setMoney(3000 - save().money());
    save().battleDataSave();
    const std::int32_t price = tables().getMapUnLockMoney(2);
    ASSERT_EQ(price, 3000);
    const std::int32_t spent = save().logUseAllMoney;
    const auto map = place<MapPop>();
    openFully(*map);
    tapAndStep(*map, map->button(2));
    ASSERT_TRUE(map->unlockPanel()->visible());
    EXPECT_EQ(map->priceTexts(), (std::array<std::string, 3>{"0", "3", "0"}));
    EXPECT_TRUE(map->mapUnLockFlg());
    tapAndStep(*map, map->okButton());
    EXPECT_FALSE(map->unlockPanel()->visible());
    EXPECT_TRUE(save().isMapUnlook(2));
    EXPECT_EQ(save().money(), 0);
    EXPECT_EQ(save().logUseAllMoney, spent + price) << "counted as money spent";
    EXPECT_EQ(eventsNamed("UnlockMap-002"), 1);
    // A second press in the same frame finds nothing to buy.
    tapAndStep(*map, map->okButton());
    EXPECT_EQ(save().money(), 0);
    EXPECT_EQ(save().logUseAllMoney, spent + price);
    SysUtil::sendEventUnique("UnlockMap", 2);
    // The copy is dropped when it reaches the head of the queue.
    tick(4);
    EXPECT_EQ(eventsNamed("UnlockMap-002"), 1);
    EXPECT_EQ(root->so->get("System.SentUniqueEvents").toString(), "UnlockMap-002");
}

TEST_F(BattleClips, AnAreaBehindALockedOneTalksThroughItsLinesAndBuysNothing) {
    save().setMoney(1000000 - save().money());
    const auto map = place<MapPop>();
    openFully(*map);
    tapAndStep(*map, map->button(4));
    ASSERT_TRUE(map->unlockPanel()->visible());
    EXPECT_EQ(map->conditionText()->text(), "マップ3が解放されていません");
    EXPECT_EQ(map->mapTalk(), 1);
    std::vector<int> lines;
    for (int i = 0; i < 4; ++i) {
        tapAndStep(*map, map->okButton());
        lines.push_back(map->mapTalk());
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_FALSE(save().isMapUnlook(4));
    EXPECT_EQ(save().money(), 1000000);
}

TEST_F(BattleClips, TheTutorialMapTakesOnlyAreaOne) {
    save().setBattleTutorialFlg(1);
    const auto map = place<MapPop>();
    openFully(*map);
    ASSERT_TRUE(map->tutorialOverlay()->visible());
    tapAndStep(*map, map->backButton());
    tapAndStep(*map, map->button(2));
    EXPECT_EQ(map->notifyParentMove(), 0);
    EXPECT_FALSE(map->unlockPanel()->visible());
    tapAndStep(*map, map->button(1));
    EXPECT_EQ(map->notifyParentWarpStageNo, 1);
    EXPECT_EQ(pro().selectMap, 1);
}

TEST_F(BattleClips, TheDefeatsRetryPaysOnlyForAFinishedVideoOnceAndAnswersInsideTheCallLeaveTheButtonLive) {
    struct Case {
        const char* reply;
        int afterTicks;
        int reward, failure;
    };
    const Case cases[] = {{"finished", 0, 1, 0}, {"finished", 3, 1, 0}, {"canceled", 0, 0, 0}, {"failed", 0, 0, 1},
                          {"timeout", 0, 0, 1},  {"skipped", 0, 0, 1},  {"", 2, 0, 1}};
    for (const auto& c : cases) {
        const auto lose = place<BattleResultLose>();
        openFully(*lose);
        ads->rewardedReplies.push_back({c.reply, c.afterTicks});
        const int requests = ads->rewardedRequestCount();
        tapAndStep(*lose, lose->rewardButton);
        ASSERT_EQ(ads->rewardedRequestCount(), requests + 1) << c.reply;
        tick(c.afterTicks + 1);
        EXPECT_EQ(lose->notifyParentReward(), c.reward) << c.reply;
        EXPECT_EQ(lose->notifyParentAdFailure(), c.failure) << c.reply;
        if (c.reward == 0) {
            // Not paid: the button is live again and asks once more.
            ads->rewardedReplies.push_back({"canceled", 0});
            tapAndStep(*lose, lose->rewardButton);
            EXPECT_EQ(ads->rewardedRequestCount(), requests + 2) << c.reply;
        } else {
            // A second reply to a paid request is dropped.
            lose->setNotifyParentReward(0);
            ads->replyRewarded("finished");
            EXPECT_EQ(lose->notifyParentReward(), 0) << c.reply;
        }
        lose->removeFromParent();
    }
}

TEST_F(BattleClips, AReplyAfterGivingUpOrAfterTheCloseIsDropped) {
    for (const bool giveUp : {true, false}) {
        const auto lose = place<BattleResultLose>();
        openFully(*lose);
        tapAndStep(*lose, lose->rewardButton);
        ASSERT_TRUE(lose->awaitingVideo());
        if (giveUp) {
            tapAndStep(*lose, lose->giveUpButton);
            EXPECT_EQ(lose->notifyParentGiveUp(), 1);
        } else {
            lose->popClose();
        }
        ads->replyRewarded("finished");
        EXPECT_EQ(lose->notifyParentReward(), 0);
        EXPECT_EQ(lose->notifyParentAdFailure(), 0);
        // A new opening clears the flags and asks afresh.
        EXPECT_TRUE(tickUntil([&] { return lose->stat() == 0; }, 60));
        openFully(*lose);
        EXPECT_FALSE(lose->awaitingVideo());
        EXPECT_EQ(lose->notifyParentGiveUp(), 0);
        lose->removeFromParent();
    }
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

class EnemyListClips : public BattleFixture {
protected:
    std::shared_ptr<EnemyListPop> openList(std::int32_t area) {
        pro().selectMap = area;
        pro().refreshEnemyLists();
        auto list = place<EnemyListPop>();
        openFully(*list);
        return list;
    }
    // Presses at the middle of the node, holds for `holdTicks` frames, releases `dx` to the right.
    void press(const std::shared_ptr<rt::Node>& node, int holdTicks, double dx) {
        const rt::Rect r = node->bounds(&stage());
        const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        input.pointerDown(at);
        tick(holdTicks);
        input.pointerUp({at.x + dx, at.y});
        tick(3);
    }
};

TEST_F(EnemyListClips, OnlyATapChoosesARow) {
    struct Case {
        int holdTicks;
        double dx;
        bool chosen;
    };
    const double frameMs = rt().ticker().frameIntervalMs();
    const int under = static_cast<int>(480 / frameMs), over = static_cast<int>(std::ceil(500 / frameMs)) + 1;
    const Case cases[] = {{1, 0, true}, {under, 0, true}, {over, 0, false}, {1, 29, true}, {1, 30, false}};
    for (const auto& c : cases) {
        const auto list = openList(1);
        const auto row = list->row(1);
        ASSERT_TRUE(row);
        pro().selectBattleEnemy = 0;
        press(row->button(), c.holdTicks, c.dx);
        list->play_loop();
        EXPECT_EQ(list->selectEnemy != 0, c.chosen) << c.holdTicks << " ticks, " << c.dx << " px";
        if (c.chosen) {
            EXPECT_EQ(pro().selectBattleEnemy, row->enemyNo());
            EXPECT_EQ(pro().BattleEnemyLevel, row->level());
        }
        EXPECT_EQ(row->notifyParentDetailOpen, 0);
        list->removeFromParent();
    }
}

TEST_F(EnemyListClips, TheTutorialsGuidedRowChoosesEnemy36OnceAndTheBackButtonIsCovered) {
    save().setBattleTutorialFlg(1);
    const auto list = openList(1);
    ASSERT_TRUE(list->tutorialOverlay()->visible());
    tapAndStep(*list, list->backButton());
    EXPECT_EQ(list->notifyParentMap, 0);
    tapAndStep(*list, list->guidedRow()->button());
    EXPECT_EQ(list->selectEnemy, 36);
    EXPECT_EQ(pro().selectBattleEnemy, 36);
    EXPECT_EQ(pro().BattleEnemyLevel, 1);
    EXPECT_FALSE(list->tapHint()->visible());
    list->selectEnemy = 0;
    tapAndStep(*list, list->guidedRow()->button());
    EXPECT_EQ(list->selectEnemy, 0) << "the guided row is used once";
}

TEST_F(EnemyListClips, TenRowsTheUnbeatenLookAndAnAreaWithFewerMonsters) {
    const auto list = openList(1);
    int unbeaten = 0, beaten = 0;
    for (std::int32_t i = 1; i <= Pro::MAP_ENEMY_MAX; ++i) {
        const auto row = list->row(i);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->empty());
        EXPECT_EQ(row->levelLabel()->text(), "Lv.");
        EXPECT_EQ(row->levelText()->text(), std::to_string(row->level()));
        const std::int32_t kills = save().knockDownCount(row->enemyNo());
        EXPECT_EQ(row->killText()->text(), std::to_string(kills));
        EXPECT_EQ(row->knockDownMark()->visible(), kills > 0);
        if (kills == 0) {
            ++unbeaten;
            EXPECT_EQ(row->nameText()->text(), "？？？");
            EXPECT_EQ(row->dropText()->text(), "？？？？？？");
            EXPECT_DOUBLE_EQ(row->picture()->alpha(), 0.6);
        } else {
            ++beaten;
            EXPECT_EQ(row->nameText()->text(), tables().getEnemyName(row->enemyNo()));
            EXPECT_DOUBLE_EQ(row->picture()->alpha(), 1);
        }
    }
    EXPECT_GT(unbeaten, 0);
    EXPECT_GT(beaten, 0) << "the tutorial's win is in this save";
    EXPECT_LT(list->row(1)->y(), list->row(2)->y());
    EXPECT_DOUBLE_EQ(list->row(2)->y() - list->row(1)->y(), EnemyListPop::ROW_STEP);
    tapAndStep(*list, list->backButton());
    EXPECT_EQ(list->notifyParentMap, EnemyListPop::BUTTON_MOVE_MAP);

    // Three monsters only: the other rows are hidden and cannot be chosen.
    auto& lists = *pro().enemyDataLists;
    lists[1].resize(3);
    list->enemyListRefresh();
    EXPECT_TRUE(logged("holds 3 monsters"));
    EXPECT_FALSE(list->row(3)->empty());
    EXPECT_TRUE(list->row(4)->empty());
    EXPECT_FALSE(list->row(4)->button()->visible());
}

class StartCardClips : public BattleFixture {};

TEST_F(StartCardClips, TheDangerMarkStartsTwentyLevelsAboveTheCat) {
    const auto card = place<BattleStartPop>();
    for (const auto& [gap, shown] : {std::pair{19, false}, std::pair{20, true}, std::pair{-5, false}}) {
        pro().selectBattleEnemy = 1;
        pro().BattleEnemyLevel = save().getCatLevel() + gap;
        openFully(*card);
        EXPECT_EQ(card->dangerMark()->visible(), shown) << gap;
        card->popClose();
        EXPECT_TRUE(tickUntil([&] { return card->stat() == 0; }, 60));
    }
}

TEST_F(StartCardClips, TheTutorialsCloseButtonIsDimmedAndDeadAndTheStartClosesWithItsFlag) {
    save().setBattleTutorialFlg(1);
    pro().selectBattleEnemy = 36;
    pro().BattleEnemyLevel = 1;
    const auto card = place<BattleStartPop>();
    openFully(*card);
    tapAndStep(*card, card->closeButtonClip());
    EXPECT_GT(card->stat(), 0) << "the tutorial fight cannot be declined";
    tapAndStep(*card, card->startButton());
    EXPECT_EQ(card->battleStart, 1);
    card->popClose();
    EXPECT_TRUE(tickUntil([&] { return card->popCloseEndFlg; }, 60));
}

TEST_F(StartCardClips, ClosingLeavesNoStartBehind) {
    pro().selectBattleEnemy = 1;
    pro().BattleEnemyLevel = 1;
    const auto card = place<BattleStartPop>();
    openFully(*card);
    tapAndStep(*card, card->closeButtonClip());
    EXPECT_TRUE(tickUntil([&] { return card->stat() == 0; }, 60));
    EXPECT_FALSE(card->popCloseEndFlg);
    EXPECT_EQ(card->battleStart, 0);
}

class CutInClips : public BattleFixture {
protected:
    std::shared_ptr<BattleCutInPop> start(std::int32_t enemy) {
        pro().selectBattleEnemy = enemy;
        auto cutIn = place<BattleCutInPop>();
        cutIn->Init();
        cutIn->playFrom("CUT_IN_START");
        return cutIn;
    }
    void tapCutIn(BattleCutInPop& cutIn) {
        tap(cutIn.shared_from_this());
        cutIn.play_loop();
    }
    void stepUntilStopped(BattleCutInPop& cutIn) {
        EXPECT_TRUE(tickUntil([&] {
            cutIn.play_loop();
            return !cutIn.isPlaying();
        }, 300));
    }
};

TEST_F(CutInClips, AFirstMeetingCannotBeSkippedAndIsStoredAtOnce) {
    ASSERT_FALSE(save().isEncounteredEnemy(5));
    const std::size_t flushed = store->flushes.size();
    const auto cutIn = start(5);
    EXPECT_TRUE(save().isEncounteredEnemy(5));
    ASSERT_GT(store->flushes.size(), flushed) << "the met flag is flushed as the cut-in starts";
    EXPECT_EQ(Value(store->flushes.back().at("newEnemyFlgDatas")).at(5).toNumber(), 0);
    tick(10);
    tapCutIn(*cutIn);
    EXPECT_LT(cutIn->frame(), BattleCutInPop::START_END_FRAME) << "a tap does not skip a first entrance";
    stepUntilStopped(*cutIn);
    EXPECT_EQ(cutIn->frameLabel(), "CUT_IN_START_END");
    EXPECT_TRUE(cutIn->startPrompt()->visible());
    EXPECT_TRUE(playedSound(std::string(BattleCutInPop::SOUND)));
    tapCutIn(*cutIn);
    stepUntilStopped(*cutIn);
    EXPECT_EQ(cutIn->frameLabel(), "CUT_IN_CLOSE_END");
}

TEST_F(CutInClips, AMetEnemysEntranceTakesTwoTapsAndLeavesOutItsSound) {
    save().newEnemyFlgFalse(5);
    const auto cutIn = start(5);
    ASSERT_TRUE(cutIn->skipFlg);
    EXPECT_TRUE(cutIn->skipHint()->visible());
    tick(5);
    tapCutIn(*cutIn);
    EXPECT_EQ(cutIn->frameLabel(), "CUT_IN_START_END");
    EXPECT_FALSE(cutIn->isPlaying());
    EXPECT_TRUE(cutIn->startPrompt()->visible()) << "shown by the step after the jump";
    tapCutIn(*cutIn);
    stepUntilStopped(*cutIn);
    EXPECT_EQ(cutIn->frameLabel(), "CUT_IN_CLOSE_END");
    EXPECT_FALSE(playedSound(std::string(BattleCutInPop::SOUND)));
}

} // namespace
} // namespace game::test
