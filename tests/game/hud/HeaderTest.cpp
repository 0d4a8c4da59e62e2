// The header bar: the money split into its three coins, the order of its frame step (the sky
// request taken on the frame it is seen, the sky's end labels before the clock is shown), the
// button reports one step after a press, the ranking block's target rule, sizes and placement,
// the button looks and the battle tutorial's tips.
#include <string>
#include <utility>
#include <vector>

#include "game/hud/Header.h"
#include "game/scenes/BattleScene.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Loading.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "tests/game/hud/HudFixture.h"

namespace game::test {
namespace {

class HeaderTest : public HudFixture {
protected:
    HeaderTest() {
        pro().clockTime = "09:99";
        header = rt::make<Header>();
        stage().addChild(header);
        tick(4); // past the buttons' guard against a press right after they were made
    }

    std::shared_ptr<rt::Clip> clip(std::initializer_list<const char*> path) { return part(header, path); }
    std::string text(std::initializer_list<const char*> path) { return textOf(header, path); }
    std::vector<std::string> money() {
        return {text({"mc_money", "text_gold"}), text({"mc_money", "text_silver"}), text({"mc_money", "text_bronze"})};
    }
    std::string status() { return std::string(clip({"mc_shopStatus"})->frameLabel()); }
    std::shared_ptr<rt::Clip> weather() { return clip({"mc_weatherAndClock", "mc_weather"}); }
    // One frame as a scene runs it: the clips move, then the scene steps the header.
    void frame() {
        tick();
        header->play_loop();
    }
    static bool usable(const std::shared_ptr<rt::Node>& button) {
        return button->inputEnabled() && button->colorAdjust().isIdentity();
    }
    static bool dimmed(const std::shared_ptr<rt::Node>& button) {
        return !button->inputEnabled() && button->colorAdjust().redMul == 0.5 && button->colorAdjust().redOff == 0;
    }
    std::shared_ptr<rt::Picture> starPicture(std::initializer_list<const char*> holder) {
        const auto c = clip(holder);
        if (!c || c->numChildren() != 1) return nullptr;
        const auto node = std::dynamic_pointer_cast<rt::PictureNode>(c->getChildAt(0));
        return node ? node->picture() : nullptr;
    }
    std::shared_ptr<rt::Picture> library(const std::string& name) { return root->bitmapDataMaster->getGameBmp(name); }

    std::shared_ptr<Header> header;
};

TEST_F(HeaderTest, StartsOnZeroMoneyTheFirstDayAtNoonWithBothButtonsUsable) {
    EXPECT_EQ(money(), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(text({"text_days"}), "１日目");
    EXPECT_EQ(pro().clockTime, "12:00");
    EXPECT_EQ(clip({"mc_tutorial", "tutorialAnim"})->frame(), Header::TIP_REST_FRAME);
    EXPECT_FALSE(clip({"mc_kansyaUI"})->visible());
    EXPECT_TRUE(usable(clip({"button_menu"})));
    EXPECT_TRUE(usable(clip({"mc_rankingUIALL", "mc_rankingButton"})));
    for (const auto& display : {clip({"mc_money"}), clip({"mc_shopStatus"}), clip({"mc_weatherAndClock"}), weather()})
        EXPECT_FALSE(display->inputEnabled()) << display->name();
    EXPECT_FALSE(logged("<ERROR>"));
}

TEST_F(HeaderTest, MoneyShowsEachCoinAsAPlainNumberHeldToTheShownRange) {
    struct Case {
        std::int64_t money;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{5007, {"0", "5", "7"}}, Case{0, {"0", "0", "0"}}, Case{12345678, {"12", "345", "678"}},
                          Case{1000000, {"1", "0", "0"}}, Case{Pro::MONEY_MAX, {"999", "999", "999"}},
                          Case{Pro::MONEY_MAX + 1LL, {"999", "999", "999"}}, Case{4000000000LL, {"999", "999", "999"}},
                          Case{-5, {"0", "0", "0"}}}) {
        SCOPED_TRACE(c.money);
        showMoney(c.money);
        const std::int32_t stored = tables().getNowMoney();
        header->play_loop();
        EXPECT_EQ(money(), c.shown);
        EXPECT_EQ(tables().getNowMoney(), stored) << "only the display is held";
    }
}

TEST_F(HeaderTest, APressIsReportedOnTheNextStepOnceAndTheLastPressWins) {
    const auto menu = clip({"button_menu"});
    const auto ranking = clip({"mc_rankingUIALL", "mc_rankingButton"});
    press(menu);
    handOver();
    EXPECT_EQ(header->notifyParentMenu, 0) << "not at the press";
    header->play_loop();
    EXPECT_EQ(header->notifyParentMenu, Header::REPORT_MENU);
    header->notifyParentMenu = 0;

    press(menu);
    tick(4);
    press(menu);
    tick(4);
    header->play_loop();
    EXPECT_EQ(header->notifyParentMenu, Header::REPORT_MENU);
    header->notifyParentMenu = 0;
    header->play_loop();
    EXPECT_EQ(header->notifyParentMenu, 0) << "two presses before a step give one report";

    press(menu);
    tick(4);
    const int sounds = plays("SE_BUTTON");
    press(ranking);
    handOver();
    header->play_loop();
    EXPECT_EQ(header->notifyParentMenu, 0);
    EXPECT_EQ(header->notifyParentRank, Header::REPORT_RANK);
    EXPECT_EQ(plays("SE_BUTTON"), sounds) << "the scene plays the ranking button's sound";
}

TEST_F(HeaderTest, TheSkyRequestIsTakenOnItsFrameAndTheSkysEndSetsTheClockBeforeItIsShown) {
    pro().headerAnimFlg = 1;
    header->play_loop();
    EXPECT_EQ(pro().headerAnimFlg, 0);
    EXPECT_EQ(weather()->frameLabel(), "STAT_NIGHT");
    EXPECT_TRUE(weather()->isPlaying());

    int frames = 0;
    while (weather()->frameLabel() != "STAT_END_2" && frames < 100) {
        frame();
        ++frames;
    }
    ASSERT_EQ(weather()->frameLabel(), "STAT_END_2");
    EXPECT_EQ(pro().clockTime, "17:00");
    EXPECT_EQ(status(), "START_OPEN");
    EXPECT_EQ(text({"mc_weatherAndClock", "text_clock"}), "17:00") << "shown on the same step";

    // The evening sky rests past its end: the floor's running clock is not held at 17:00.
    pro().clockTime = "18:30";
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(text({"mc_weatherAndClock", "text_clock"}), "18:30");

    header->setStattypeChange("START_CLOSE");
    pro().headerAnimFlg = 2;
    header->play_loop();
    EXPECT_EQ(weather()->frameLabel(), "STAT_NOON");
    while (weather()->frameLabel() != "STAT_END_1" && frames < 200) {
        frame();
        ++frames;
    }
    EXPECT_EQ(status(), "START_PREPARATION");
    EXPECT_EQ(text({"mc_weatherAndClock", "text_clock"}), "12:00");

    const int resting = weather()->frame();
    pro().headerAnimFlg = 3;
    header->play_loop();
    EXPECT_EQ(pro().headerAnimFlg, 0) << "taken even when it asks for no sky";
    EXPECT_EQ(weather()->frame(), resting);
}

TEST_F(HeaderTest, TheShopStatusSetsTheClockOfItsTime) {
    struct Case {
        const char* status;
        const char* clock;
    };
    for (const Case& c :
         {Case{"START_OPEN", "17:00"}, Case{"START_CLOSE", "24:00"}, Case{"START_PREPARATION", "12:00"}}) {
        pro().clockTime = "--";
        header->setStattypeChange(c.status);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(pro().clockTime, c.clock) << c.status;
    }
    pro().clockTime = "--";
    header->setStattypeChange("START_NOTHING");
    EXPECT_EQ(status(), "START_PREPARATION");
    EXPECT_EQ(pro().clockTime, "--");
    EXPECT_TRUE(logged("unknown label \"START_NOTHING\""));
}

TEST_F(HeaderTest, TheDayTextEndsInItsSuffixSize) {
    root->so->set("dayCount", 6);
    save().loadStatData();
    header->dayCountUpdate();
    const auto days = part<rt::TextField>(header, {"text_days"});
    EXPECT_EQ(days->text(), "6日目");
    EXPECT_DOUBLE_EQ(days->styleAt(1).size, Header::DAY_SUFFIX_SIZE);
    EXPECT_DOUBLE_EQ(days->styleAt(2).size, Header::DAY_SUFFIX_SIZE);
    EXPECT_NE(days->styleAt(0).size, Header::DAY_SUFFIX_SIZE);
}

TEST_F(HeaderTest, TheNextTargetFollowsTheShopClassAndTheFinishedMainStories) {
    struct Case {
        std::int32_t position;
        int finished; // main stories 1..finished are done
        const char* rank;
        const char* next;
        int nowStar, nextStar;
    };
    // The shipped thresholds: story 1 999, 2 800, 3 600, 4 300, 5 100, 6 50.
    for (const Case& c : {Case{1000, 0, "1000位", "999位", 1, 1}, Case{1030, 0, "1030位", "800位", 1, 2},
                          Case{999, 0, "999位", "800位", 1, 2}, Case{1000, 1, "1000位", "800位", 1, 1},
                          Case{500, 0, "500位", "300位", 3, 4}, Case{500, 5, "500位", "50位", 3, 4}}) {
        SCOPED_TRACE(std::to_string(c.position) + " after " + std::to_string(c.finished));
        save().TutorialEndDataLoad();
        for (int story = 1; story <= c.finished; ++story) save().setMainScenarioEndFlg(story);
        save().setRankingNum(c.position);
        header->rankingUpdate();
        const auto rank = part<rt::TextField>(header, {"mc_rankingUIALL", "text_rankNo"});
        const auto next = part<rt::TextField>(header, {"mc_rankingUIALL", "text_nextRankNo"});
        EXPECT_EQ(rank->text(), c.rank);
        EXPECT_EQ(next->text(), c.next);
        EXPECT_DOUBLE_EQ(rank->styleAt(rank->length() - 1).size, Header::RANK_SUFFIX_SIZE);
        EXPECT_NE(rank->styleAt(0).size, Header::RANK_SUFFIX_SIZE);
        EXPECT_DOUBLE_EQ(next->styleAt(next->length() - 1).size, Header::NEXT_RANK_SUFFIX_SIZE);
        EXPECT_EQ(starPicture({"mc_rankingUIALL", "mc_nowStar"}), library("star_" + std::to_string(c.nowStar)));
        EXPECT_EQ(starPicture({"mc_rankingUIALL", "mc_nextStar"}), library("star_" + std::to_string(c.nextStar)));
        EXPECT_TRUE(clip({"mc_rankingUIALL", "mc_mokuhyou"})->visible());
    }
}

TEST_F(HeaderTest, AtTheTopClassTheTargetStaysHidden) {
    save().setRankingNum(1);
    header->rankingUpdate();
    EXPECT_EQ(starPicture({"mc_rankingUIALL", "mc_nowStar"}), library("star_10"));
    EXPECT_FALSE(clip({"mc_rankingUIALL", "mc_mokuhyou"})->visible());
    EXPECT_FALSE(clip({"mc_rankingUIALL", "mc_nextStar"})->visible());
    EXPECT_EQ(starPicture({"mc_rankingUIALL", "mc_nextStar"}), nullptr);
    EXPECT_EQ(text({"mc_rankingUIALL", "text_nextRankNo"}), "");

    save().setRankingNum(1030);
    header->rankingUpdate();
    EXPECT_EQ(text({"mc_rankingUIALL", "text_nextRankNo"}), "800位");
    EXPECT_FALSE(clip({"mc_rankingUIALL", "mc_mokuhyou"})->visible()) << "nothing shows them again";
}

TEST_F(HeaderTest, TheStarsAreCentredInTheirHoldersAndTheRankingButtonFollowsTheRankText) {
    const auto rank = part<rt::TextField>(header, {"mc_rankingUIALL", "text_rankNo"});
    const auto button = clip({"mc_rankingUIALL", "mc_rankingButton"});
    std::vector<double> placed;
    for (const std::int32_t position : {1030, 1}) {
        save().setRankingNum(position);
        header->rankingUpdate();
        EXPECT_DOUBLE_EQ(button->x(), rank->x() + rank->textWidth() + Header::RANKING_BUTTON_GAP + button->width() / 2);
        EXPECT_GT(rank->textWidth(), 0);
        placed.push_back(button->x());
        const auto holder = clip({"mc_rankingUIALL", "mc_nowStar"});
        const auto star = std::dynamic_pointer_cast<rt::PictureNode>(holder->getChildAt(0));
        ASSERT_TRUE(star && star->picture());
        EXPECT_DOUBLE_EQ(star->x(), -star->picture()->width() / 2.0);
        EXPECT_DOUBLE_EQ(star->y(), -star->picture()->height() / 2.0);
        EXPECT_TRUE(star->smoothing());
    }
    EXPECT_LT(placed[1], placed[0]) << "a shorter rank text brings the button closer";
}

TEST_F(HeaderTest, ButtonLooksOfTheMenuTheRankingListAndAMenuDialog) {
    const auto menu = clip({"button_menu"});
    const auto ranking = clip({"mc_rankingUIALL", "mc_rankingButton"});
    header->changeMenuButton(true);
    EXPECT_EQ(menu->frameLabel(), "ON");
    EXPECT_TRUE(usable(menu));
    EXPECT_TRUE(dimmed(ranking));
    header->changeMenuButtonActive(false);
    EXPECT_TRUE(dimmed(menu));
    header->changeMenuButtonActive(true);
    header->changeMenuButton(false);
    EXPECT_EQ(menu->frameLabel(), "OFF");
    EXPECT_TRUE(usable(menu));
    EXPECT_TRUE(usable(ranking));
    header->changeRankingButton(false);
    EXPECT_TRUE(dimmed(menu));
    EXPECT_TRUE(dimmed(ranking));
    press(ranking);
    handOver();
    header->play_loop();
    EXPECT_EQ(header->notifyParentRank, 0) << "a locked button takes no press";
    header->changeRankingButton(true);
    EXPECT_TRUE(usable(menu));
    EXPECT_TRUE(usable(ranking));
}

TEST_F(HeaderTest, TheReplayLookLeavesOnlyTheButtons) {
    header->ReplaySceneType();
    EXPECT_EQ(text({"text_days"}), "");
    for (const char* hidden : {"mc_rankingUIALL", "mc_money", "mc_weatherAndClock", "mc_shopStatus", "mc_bar"})
        EXPECT_FALSE(clip({hidden})->visible()) << hidden;
    EXPECT_TRUE(clip({"button_menu"})->visible());
}

TEST_F(HeaderTest, TipsShowOnlyInTheBattleTutorialAndANullHidesATipWithoutEndingIt) {
    const auto tip = clip({"mc_tutorial"});
    const auto anim = clip({"mc_tutorial", "tutorialAnim"});
    header->tutorialTips("BATTLE_TUTORIAL");
    EXPECT_EQ(tip->frame(), 1) << "no battle tutorial";
    EXPECT_EQ(anim->frame(), Header::TIP_REST_FRAME);
    EXPECT_TRUE(usable(clip({"button_menu"})));

    save().setBattleTutorialFlg(1);
    header->tutorialTips("BATTLE_TUTORIAL");
    EXPECT_TRUE(tip->visible());
    EXPECT_EQ(header->getChildIndex(tip.get()), header->numChildren() - 1);
    EXPECT_EQ(tip->frame(), 2);
    EXPECT_TRUE(tip->isPlaying());
    EXPECT_EQ(anim->frameLabel(), "BATTLE_TUTORIAL");
    EXPECT_TRUE(dimmed(clip({"button_menu"})));
    EXPECT_TRUE(dimmed(clip({"mc_rankingUIALL", "mc_rankingButton"})));

    tick(3);
    header->tutorialTips("NULL");
    EXPECT_FALSE(tip->visible());
    EXPECT_EQ(header->getChildIndex(tip.get()), 0);
    const int shownFor = tip->frame();
    header->tutorialTips("BATTLE_TUTORIAL");
    EXPECT_TRUE(tip->visible());
    EXPECT_EQ(tip->frame(), shownFor) << "shown again, not restarted";

    header->tutorialTips("BATTLE_TUTORIAL_HIT");
    EXPECT_EQ(anim->frameLabel(), "BATTLE_TUTORIAL") << "the running tip ends first";
    header->tutorialTips("BATTLE_TUTORIAL_HIT");
    EXPECT_EQ(anim->frameLabel(), "BATTLE_TUTORIAL_HIT");
    EXPECT_EQ(tip->frame(), 2);
}

TEST_F(HeaderTest, OutsideTheBattleSceneEveryStepHidesTheTip) {
    save().setBattleTutorialFlg(1);
    header->tutorialTips("BATTLE_TUTORIAL_BAD");
    ASSERT_TRUE(clip({"mc_tutorial"})->visible());
    header->changeRankingButton(true);
    header->play_loop();
    EXPECT_FALSE(clip({"mc_tutorial"})->visible());
    EXPECT_TRUE(usable(clip({"button_menu"}))) << "the menu stays usable outside the battle";
}

TEST_F(HeaderTest, InTheBattleSceneDuringItsTutorialEveryStepLocksTheMenu) {
    root->sceneController->toScene<BattleScene>();
    const auto inBattle = [this] { return root->sceneController->getStartClass() == SceneClass::of<BattleScene>(); };
    ASSERT_TRUE(tickUntil(inBattle, 200));
    save().setBattleTutorialFlg(1);
    header->tutorialTips("BATTLE_TUTORIAL");
    for (int i = 0; i < 3; ++i) {
        header->changeMenuButtonActive(true);
        header->play_loop();
        EXPECT_TRUE(dimmed(clip({"button_menu"})));
        EXPECT_TRUE(clip({"mc_tutorial"})->visible()) << "the battle's tip stays";
    }
    save().setBattleTutorialFlg(0);
    header->changeMenuButtonActive(true);
    header->play_loop();
    EXPECT_TRUE(usable(clip({"button_menu"})));
}

TEST_F(HeaderTest, TheBadgeAndTheRankingBlockShowAsTheSceneSays) {
    header->KansyaUI(true);
    EXPECT_TRUE(clip({"mc_kansyaUI"})->visible());
    header->RankingVisible(false);
    EXPECT_FALSE(clip({"mc_rankingUIALL"})->visible());
    header->RankingVisible(true);
    EXPECT_TRUE(clip({"mc_rankingUIALL"})->visible());
}

} // namespace
} // namespace game::test
