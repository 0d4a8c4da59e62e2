// The main and battle scenes as owners of the ranking list: the header's button opens it, its
// close turns the header's buttons back on, and a press while it is still closing is dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/data/SaveDataManager.h"
#include "game/hud/Header.h"
#include "game/ranking/RankingPop.h"
#include "game/scenes/BattleScene.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {
namespace {

// Plays the header's part for either owner: a test writes REPORT_RANK into notifyParentRank and
// ticks, and the owning scene acts on it during that tick. The main scene and the battle scene
// share reopenQuickly(), so both are held to the same order of open, close, dropped press and
// second open.
class RankingOwnersTest : public BattleFixture {
protected:
    // Both signs must agree: a button that takes input but is still tinted, or one that looks
    // normal but takes no input, does not count as usable.
    static bool usable(const std::shared_ptr<rt::Node>& button) {
        return button->inputEnabled() && button->colorAdjust().isIdentity();
    }
    static std::shared_ptr<rt::Node> rankingButton(const Header& header) {
        const auto ui = header.child<rt::Container>("mc_rankingUIALL");
        return ui ? ui->getChildByName("mc_rankingButton") : nullptr;
    }
    // Counts all SE_BUTTON plays recorded so far, so callers compare it with an earlier count and
    // not with a fixed number.
    int buttonSounds() const {
        int n = 0;
        for (const auto& c : audio->callsOf(rt::AudioCall::Kind::Play)) n += c.sound == "SE_BUTTON";
        return n;
    }
    // Opens by the header, closes by the pop's button, then presses the header again on the
    // very next frame; `pop` gives the owner's pop once made.
    void reopenQuickly(Header& header, const std::function<std::shared_ptr<RankingPop>()>& pop) {
        header.notifyParentRank = Header::REPORT_RANK;
        tick();
        // The owner makes its pop on the first press, so the getter may only be asked after the
        // tick that handles the press.
        const auto ranking = pop();
        ASSERT_TRUE(ranking);
        EXPECT_FALSE(usable(rankingButton(header)));
        // The close button is tapped only after the opening has played out, since the dialog
        // ignores presses while it opens.
        EXPECT_TRUE(tickUntil([&] { return !ranking->isPlaying(); }, 60));
        tap(ranking->closeButtonClip());
        EXPECT_TRUE(usable(rankingButton(header))) << "closing turns the buttons back on";
        // The rest depends on this: with stat() already at 0 the next press would be an ordinary
        // opening and nothing would be dropped.
        ASSERT_GT(ranking->stat(), 0) << "still closing";

        // Both counts are taken after the first open and close, so a difference further down can
        // only come from the dropped press.
        const int sounds = buttonSounds();
        const int rectangles = adCalls("closeRectan");
        header.notifyParentRank = Header::REPORT_RANK;
        tick();
        // The report is used up even though the press is dropped. If it stayed set, a later tick
        // could take it as a new press and open the list unasked.
        EXPECT_EQ(header.notifyParentRank, 0);
        EXPECT_TRUE(usable(rankingButton(header))) << "the dropped press dims nothing";
        EXPECT_EQ(buttonSounds(), sounds);
        EXPECT_EQ(adCalls("closeRectan"), rectangles);

        EXPECT_TRUE(tickUntil([&] { return ranking->stat() == 0; }, 40));
        EXPECT_TRUE(usable(rankingButton(header)));
        header.notifyParentRank = Header::REPORT_RANK;
        tick();
        // The stat is read from the pop obtained at the first press, so the second opening has to
        // reuse that same pop.
        EXPECT_GT(ranking->stat(), 0) << "the next press opens it";
        EXPECT_FALSE(usable(rankingButton(header)));
        // One more than the count taken before the dropped press: that one was silent and this one
        // sounds.
        EXPECT_EQ(buttonSounds(), sounds + 1);
        EXPECT_TRUE(tickUntil([&] { return !ranking->isPlaying(); }, 60));
        tap(ranking->closeButtonClip());
        EXPECT_TRUE(usable(rankingButton(header)));
        EXPECT_TRUE(tickUntil([&] { return ranking->stat() == 0; }, 40));
    }
    // From the title into the hunt, its loading gone; none when it does not get there.
    std::shared_ptr<BattleScene> toBattle() {
        enter();
        controller().toScene<BattleScene>();
        // Two waits in order, up to 200 ticks apiece: first the battle scene must become the start
        // class, then the loading cover must go. A null return lets the caller's ASSERT_TRUE stop
        // the test.
        if (!tickUntil([this] { return controller().getStartClass() == SceneClass::of<BattleScene>(); }, 200) ||
            !tickUntil([this] { return !controller().loading->isShown(); }, 200))
            return nullptr;
        return std::dynamic_pointer_cast<BattleScene>(controller().getStartScene());
    }
};

// A strong cat's hunt won in area 1: the victory waits with the ad rectangle shown under it. The
// list opened from the header hides the rectangle and its close shows it again.
TEST_F(RankingOwnersTest, TheListOverAVictoryHidesTheRectangleAndItsCloseShowsItAgain) {
    save().SetCatLevel(60);
    save().battleDataSave();
    // Set after battleDataSave(), because a group save reloads the model and drops values not yet
    // saved; a rank set before it could be lost.
    save().setRankingNum(601);
    const auto battle = toBattle();
    ASSERT_TRUE(battle);
    const auto& p = battle->parts();
    // Both helpers give false when their ticks run out, so a hunt that gets stuck stops at the
    // ASSERT for the step it was on.
    const auto until = [&](std::int32_t state) { return tickUntil([&] { return battle->sceneStat() == state; }, 400); };
    const auto still = [&](const BasePop& pop) { return tickUntil([&] { return !pop.isPlaying(); }, 100); };
    ASSERT_TRUE(still(*p.map));
    tap(p.map->button(1));
    ASSERT_TRUE(until(BattleScene::STAT_ENEMY_LIST));
    ASSERT_TRUE(still(*p.enemyList));
    tap(p.enemyList->row(1)->button());
    ASSERT_TRUE(until(BattleScene::STAT_BATTLE_START));
    ASSERT_TRUE(still(*p.startCard));
    tap(p.startCard->startButton());
    ASSERT_TRUE(tickUntil([&] { return p.cutIn->startPrompt()->visible(); }, 300));
    tap(p.cutIn);
    ASSERT_TRUE(until(BattleScene::STAT_BATTLE));
    // At most 200 attacks, with six ticks between them. The loop also ends when the scene leaves
    // the battle for whatever reason, so the assertion after it is what proves a win.
    for (int i = 0; i < 200 && battle->sceneStat() == BattleScene::STAT_BATTLE; ++i) {
        tap(p.fight->attackButton());
        tick(6);
    }
    ASSERT_EQ(battle->sceneStat(), BattleScene::STAT_RESULT_WIN);
    ASSERT_TRUE(tickUntil([&] { return !p.win->isPlaying(); }, 300));
    // Lets the finished victory settle, so that its own ad calls fall before the two counts taken
    // next.
    tick(30);

    const int hidden = adCalls("closeRectan");
    const int shown = adCalls("showRectan");
    p.header->notifyParentRank = Header::REPORT_RANK;
    tick();
    const auto ranking = p.ranking;
    ASSERT_TRUE(ranking);
    EXPECT_TRUE(ranking->isDisp());
    EXPECT_EQ(adCalls("closeRectan"), hidden + 1);
    EXPECT_GT(battle->getChildIndex(p.header.get()), battle->getChildIndex(ranking.get())) << "under the header";
    EXPECT_TRUE(tickUntil([&] { return !ranking->isPlaying(); }, 60));
    EXPECT_EQ(ranking->rows().size(), 1000u);
    EXPECT_TRUE(p.win->isDisp()) << "the victory waits under the list";
    // Nothing may show the rectangle while the list is open. The count then goes up by exactly one
    // on the close tap itself, before the closing has played out.
    EXPECT_EQ(adCalls("showRectan"), shown);
    tap(ranking->closeButtonClip());
    EXPECT_EQ(adCalls("showRectan"), shown + 1);
    EXPECT_TRUE(usable(rankingButton(*p.header)));
    EXPECT_TRUE(tickUntil([&] { return ranking->stat() == 0; }, 40));
    EXPECT_EQ(battle->sceneStat(), BattleScene::STAT_RESULT_WIN);
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

TEST_F(RankingOwnersTest, TheMainSceneDropsAPressWhileTheListCloses) {
    save().setRankingNum(601);
    enter();
    // The getter is a lambda because rankingPop is looked up after the press, not when this call
    // is set up.
    reopenQuickly(*parts().headerMC, [this] { return scene->laterPops().rankingPop; });
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

TEST_F(RankingOwnersTest, TheBattleSceneDropsAPressWhileTheListCloses) {
    save().setRankingNum(601);
    const auto battle = toBattle();
    ASSERT_TRUE(battle);
    // The lambda holds the scene by shared_ptr, but only until this statement ends.
    reopenQuickly(*battle->parts().header, [battle] { return battle->parts().ranking; });
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

// Each scene makes its own list on its first press and drops it with the scene.
TEST_F(RankingOwnersTest, MainThenBattleThenMainEachOpenAListOfTheirOwn) {
    save().setRankingNum(998);
    enter();
    reopenQuickly(*parts().headerMC, [this] { return scene->laterPops().rankingPop; });
    // A weak pointer does not keep the list alive, so expired() later tells whether the scene
    // really let go of it.
    const std::weak_ptr<RankingPop> first = scene->laterPops().rankingPop;
    controller().toScene<BattleScene>();
    ASSERT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<BattleScene>(); }, 200));
    ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
    auto battle = std::dynamic_pointer_cast<BattleScene>(controller().getStartScene());
    ASSERT_TRUE(battle);
    reopenQuickly(*battle->parts().header, [battle] { return battle->parts().ranking; });
    const std::weak_ptr<RankingPop> second = battle->parts().ranking;
    // This strong reference has to go before the scene changes; otherwise the test itself would
    // keep the battle scene and its list alive and the second expired() check would fail.
    battle.reset();
    enter(0);
    EXPECT_TRUE(first.expired()) << "the first scene's list went with it";
    EXPECT_TRUE(second.expired()) << "the battle's list went with it";
    reopenQuickly(*parts().headerMC, [this] { return scene->laterPops().rankingPop; });
    EXPECT_EQ(scene->laterPops().rankingPop->rows().size(), 1000u);
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

} // namespace
} // namespace game::test
