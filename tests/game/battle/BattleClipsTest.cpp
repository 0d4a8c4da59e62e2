// The hunt's pop-ups as the library draws them, and the rules they apply on their own: the level
// gap's badge, the bar's whole percent, the area purchase, the tutorial's map and the defeat's
// video replies.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/VideoAdResult.h"
#include "game/battle/BattleParts.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultLose.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/EnemyList.h"
#include "game/battle/LevelUIPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/sound/SoundVolume.h"
#include "game/standin/SysUtil.h"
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
    EXPECT_EQ(eventsNamed("UnlockMap-002"), 1);
    // A second press in the same frame finds nothing to buy.
    tapAndStep(*map, map->okButton());
    EXPECT_EQ(save().money(), 0);
    SysUtil::sendEventUnique("UnlockMap", 2);
    EXPECT_EQ(eventsNamed("UnlockMap-002"), 1);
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

TEST_F(BattleClips, TheDefeatsRetryPaysOnlyForAFinishedVideoAndOnlyOnce) {
    const auto lose = place<BattleResultLose>();
    for (const std::string_view reply : {VideoAdResult::FINISHED, VideoAdResult::CANCELED, VideoAdResult::FAILED,
                              VideoAdResult::TIMEOUT, std::string_view("skipped")}) {
        openFully(*lose);
        tapAndStep(*lose, lose->rewardButton);
        // The desktop facade loads no video: the request is answered "failed" inside the call.
        ASSERT_FALSE(lose->awaitingVideo());
        EXPECT_EQ(lose->notifyParentAdFailure(), 1);
        lose->setNotifyParentAdFailure(0);
        // A reply with none awaited is dropped.
        lose->rewardedAdFinishedCallback(reply);
        EXPECT_EQ(lose->notifyParentReward(), 0) << reply;
        lose->popClose();
        EXPECT_TRUE(tickUntil([&] { return lose->stat() == 0; }, 60));
    }
    openFully(*lose);
    tapAndStep(*lose, lose->giveUpButton);
    EXPECT_EQ(lose->notifyParentGiveUp(), 1);
    lose->rewardedAdFinishedCallback(VideoAdResult::FINISHED);
    EXPECT_EQ(lose->notifyParentReward(), 0);
}

} // namespace
} // namespace game::test
