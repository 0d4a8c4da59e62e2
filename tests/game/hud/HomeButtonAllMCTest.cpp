// The home buttons: the fade-in after opening (five steps of 0.2, taps from the sixth), the
// reports one step after a press, the two badges, the dimming of the departure talk, the
// tutorial pointer of the running lesson and the debug buttons.
#include <map>
#include <string>
#include <vector>

#include "game/hud/HomeButtonAllMC.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Loading.h"
#include "tests/game/hud/HudFixture.h"

namespace game::test {
namespace {

constexpr const char* kEight[] = {"mc_workStartButton",       "mc_syokuzaiButton", "mc_shopFiyButton",
                                  "mc_ingredientsButton",     "mc_picturebooklistButton",
                                  "mc_profileButton",         "battleButton_icon", "shopFiyButton_icon"};

class HomeButtonTest : public HudFixture {
protected:
    explicit HomeButtonTest(bool debug = false) : HudFixture(debug) {
        home = rt::make<HomeButtonAllMC>();
        stage().addChild(home);
        tick(4); // past the buttons' guard against a press right after they were made
    }

    std::shared_ptr<rt::Clip> clip(std::initializer_list<const char*> path) { return part(home, path); }
    // Opened and faded in: the next press is reported.
    void openAndFadeIn() {
        home->mcOpen();
        for (int i = 0; i < 6; ++i) home->play_loop();
    }
    // Pressed, handed over, then one step of the set.
    void pressAndStep(const char* button) {
        press(clip({button}));
        tick(4);
        home->play_loop();
    }
    std::vector<std::int32_t> reports() const {
        return {home->notifyParentWork,    home->notifyParentBattle,  home->notifyParentShop,
                home->notifyParentIngred,  home->notifyParentZukan,   home->notifyParentTest,
                home->notifyParentProfile, home->notifyParentSkip,    home->notifyParentAnimSkip};
    }
    void clearReports() {
        for (std::int32_t* r : {&home->notifyParentWork, &home->notifyParentBattle, &home->notifyParentShop,
                                &home->notifyParentIngred, &home->notifyParentZukan, &home->notifyParentTest,
                                &home->notifyParentProfile, &home->notifyParentSkip, &home->notifyParentAnimSkip})
            *r = 0;
    }
    int raisedIndex(const char* name) { return home->getChildIndex(clip({name}).get()); }

    std::shared_ptr<HomeButtonAllMC> home;
};

class DebugHomeButtonTest : public HomeButtonTest {
protected:
    DebugHomeButtonTest() : HomeButtonTest(true) {}
};

TEST_F(HomeButtonTest, StartsVisibleWithTheEightTransparentAndTheOverlaysHidden) {
    EXPECT_TRUE(home->visible());
    EXPECT_EQ(home->stat, 0);
    for (const char* name : kEight) EXPECT_EQ(clip({name})->alpha(), 0) << name;
    EXPECT_FALSE(clip({"mc_AnimSkip"})->visible());
    EXPECT_FALSE(clip({"mc_tutorial"})->visible());
    EXPECT_TRUE(home->inputEnabled()) << "not switched off before it is first opened";
    EXPECT_EQ(root->buttonManager->soundOf(clip({"mc_workStartButton"})), "SE_SLIDE_OPEN");
    EXPECT_EQ(root->buttonManager->soundOf(clip({"mc_syokuzaiButton"})), "SE_BUTTON");
    EXPECT_FALSE(logged("<ERROR>"));
}

TEST_F(HomeButtonTest, OpenedItFadesInOverFiveStepsAndTakesTapsFromTheSixth) {
    home->mcOpen();
    EXPECT_EQ(home->stat, 1);
    EXPECT_FALSE(home->inputEnabled());
    for (int step = 1; step <= 5; ++step) {
        press(clip({"mc_syokuzaiButton"}));
        tick(4);
        home->play_loop();
        for (const char* name : kEight) EXPECT_DOUBLE_EQ(clip({name})->alpha(), 0.2 * step) << name << " step " << step;
        EXPECT_FALSE(home->inputEnabled()) << "step " << step;
        EXPECT_EQ(home->notifyParentBattle, 0) << "nothing is taken while it fades in";
    }
    EXPECT_EQ(clip({"mc_workStartButton"})->alpha(), 1.0) << "0.2 added exactly five times";
    home->play_loop();
    EXPECT_TRUE(home->inputEnabled()) << "the sixth step";
    pressAndStep("mc_syokuzaiButton");
    EXPECT_EQ(home->notifyParentBattle, HomeButtonAllMC::BUTTON_BATTLE);

    home->mcOpen();
    home->play_loop();
    EXPECT_DOUBLE_EQ(clip({"mc_workStartButton"})->alpha(), 1) << "opening an open set fades nothing";
    home->mcClose();
    EXPECT_FALSE(home->visible());
    EXPECT_FALSE(home->inputEnabled());
    EXPECT_EQ(home->stat, 0);
}

TEST_F(HomeButtonTest, EachButtonReportsItsNumberOnTheNextStepAndOnlyTheLastPressCounts) {
    openAndFadeIn();
    home->setAnimSkipFlg(true);
    struct Case {
        const char* button;
        std::size_t report;
        std::int32_t number;
    };
    for (const Case& c : {Case{"mc_workStartButton", 0, 1}, Case{"mc_syokuzaiButton", 1, 2},
                          Case{"mc_shopFiyButton", 2, 3}, Case{"mc_ingredientsButton", 3, 4},
                          Case{"mc_picturebooklistButton", 4, 5}, Case{"mc_profileButton", 6, 7},
                          Case{"mc_AnimSkip", 8, 9}}) {
        SCOPED_TRACE(c.button);
        clearReports();
        press(clip({c.button}));
        tick(4);
        EXPECT_EQ(reports()[c.report], 0) << "not at the press";
        home->play_loop();
        std::vector<std::int32_t> expected(9, 0);
        expected[c.report] = c.number;
        EXPECT_EQ(reports(), expected);
    }
    EXPECT_EQ(plays("SE_SLIDE_OPEN"), 1);

    clearReports();
    press(clip({"mc_syokuzaiButton"}));
    tick(4);
    press(clip({"mc_syokuzaiButton"}));
    tick(4);
    home->play_loop();
    EXPECT_EQ(home->notifyParentBattle, HomeButtonAllMC::BUTTON_BATTLE);
    home->notifyParentBattle = 0;
    home->play_loop();
    EXPECT_EQ(home->notifyParentBattle, 0) << "two presses, one report";

    press(clip({"mc_syokuzaiButton"}));
    tick(4);
    press(clip({"mc_profileButton"}));
    tick(4);
    home->play_loop();
    EXPECT_EQ(home->notifyParentBattle, 0);
    EXPECT_EQ(home->notifyParentProfile, HomeButtonAllMC::BUTTON_PROFILE);
}

TEST_F(HomeButtonTest, TheHuntBadgeKeepsItsOpeningValueAndTheFacilityBadgeFollowsTheMoney) {
    showMoney(0);
    home->mcOpen();
    EXPECT_FALSE(clip({"battleButton_icon"})->visible());
    EXPECT_FALSE(clip({"shopFiyButton_icon"})->visible());
    for (int i = 0; i < 6; ++i) home->play_loop();

    showMoney(Pro::MONEY_MAX);
    ASSERT_TRUE(pro().shopUpdateFlg());
    home->play_loop();
    EXPECT_TRUE(clip({"shopFiyButton_icon"})->visible());
    showMoney(0);
    home->play_loop();
    EXPECT_FALSE(clip({"shopFiyButton_icon"})->visible());

    save().setMoney(Pro::MONEY_MAX - save().money());
    ASSERT_TRUE(pro().MapUnlockFlg());
    home->play_loop();
    EXPECT_FALSE(clip({"battleButton_icon"})->visible()) << "until the next opening";
    home->mcClose();
    home->mcOpen();
    EXPECT_TRUE(clip({"battleButton_icon"})->visible());
}

TEST_F(HomeButtonTest, DimmingPutsTheSkipAreaOnTopAndRestoringHappensOnce) {
    openAndFadeIn();
    home->ButtonStart(false);
    for (const char* name : kEight) EXPECT_DOUBLE_EQ(clip({name})->colorAdjust().redMul, 0.4) << name;
    EXPECT_EQ(raisedIndex("mc_AnimSkip"), home->numChildren() - 1);
    home->ButtonStart(false);
    EXPECT_DOUBLE_EQ(clip({"mc_workStartButton"})->colorAdjust().redMul, 0.4) << "every frame of the talk, the same";

    home->ButtonStart(true);
    for (const char* name : kEight) EXPECT_TRUE(clip({name})->colorAdjust().isIdentity()) << name;
    EXPECT_EQ(raisedIndex("mc_AnimSkip"), 0);
    // Already normal: a second call changes nothing, not even a look set since.
    home->setChildIndex(clip({"mc_AnimSkip"}).get(), 3);
    home->ButtonStart(true);
    EXPECT_EQ(raisedIndex("mc_AnimSkip"), 3);
}

TEST_F(HomeButtonTest, AStillTransparentButtonKeepsItsLightness) {
    home->ButtonStart(false);
    EXPECT_TRUE(clip({"mc_workStartButton"})->colorAdjust().isIdentity()) << "fully transparent: left alone";
}

TEST_F(HomeButtonTest, ThePointerAndTheRaisedButtonsAreThoseOfTheFirstRunningLesson) {
    struct Case {
        const char* lesson;
        int picture;
        const char* pointer;
        std::vector<const char*> raised;
    };
    for (const Case& c : {Case{"battle", 1, "mc_tapUI", {"mc_syokuzaiButton", "battleButton_icon"}},
                          Case{"refit", 2, "mc_tapUI2", {"mc_shopFiyButton", "shopFiyButton_icon"}},
                          Case{"business", 3, "mc_tapUI3", {"mc_workStartButton"}}}) {
        SCOPED_TRACE(c.lesson);
        save().TutorialEndDataLoad();
        const std::string lesson = c.lesson;
        // Later lessons are set too: the first running one in the order wins.
        save().setMainTutorialFlg(1);
        if (lesson != "business") save().setReFacilityTutorialFlg(1);
        if (lesson == "battle") save().setBattleTutorialFlg(1);
        home->tutorialVisible(true);
        EXPECT_TRUE(clip({"mc_tutorial"})->visible());
        EXPECT_EQ(clip({"mc_tutorial", "mc_mainTutorial"})->frame(), c.picture);
        for (const char* pointer : {"mc_tapUI", "mc_tapUI2", "mc_tapUI3"})
            EXPECT_EQ(clip({"mc_tutorial", pointer})->visible(), std::string(pointer) == c.pointer) << pointer;
        const int top = home->numChildren() - 1;
        EXPECT_EQ(raisedIndex(c.raised.back()), top);
        if (c.raised.size() == 2) {
            EXPECT_EQ(raisedIndex(c.raised.front()), top - 1);
        }
        EXPECT_LT(raisedIndex("mc_tutorial"), raisedIndex(c.raised.front())) << "above the overlay";

        home->tutorialVisible(false);
        EXPECT_FALSE(clip({"mc_tutorial"})->visible());
        EXPECT_FALSE(clip({"mc_tutorial", c.pointer})->visible());
    }
}

TEST_F(HomeButtonTest, WithNoLessonRunningOnlyTheOverlayShows) {
    const int work = raisedIndex("mc_workStartButton");
    home->tutorialVisible(true);
    EXPECT_TRUE(clip({"mc_tutorial"})->visible());
    EXPECT_EQ(raisedIndex("mc_tutorial"), home->numChildren() - 1);
    for (const char* pointer : {"mc_tapUI", "mc_tapUI2", "mc_tapUI3"})
        EXPECT_FALSE(clip({"mc_tutorial", pointer})->visible());
    EXPECT_EQ(raisedIndex("mc_workStartButton"), work) << "no button raised";
}

TEST_F(HomeButtonTest, WithoutTheDebugToolsTheDebugButtonsAreHiddenAndTakeNoPress) {
    openAndFadeIn();
    for (const char* name : {"mc_testLog", "mc_upgradeSkip", "mc_foodtest", "mc_moneytest", "houtiSkipButton"})
        EXPECT_FALSE(clip({name})->visible()) << name;
    const std::int32_t money = tables().getNowMoney();
    pressAndStep("mc_testLog");
    pressAndStep("mc_moneytest");
    EXPECT_EQ(home->notifyParentTest, 0);
    EXPECT_EQ(tables().getNowMoney(), money);
}

TEST_F(DebugHomeButtonTest, TheDebugButtonsReportOrActAtOnce) {
    openAndFadeIn();
    for (const char* name : {"mc_testLog", "mc_upgradeSkip", "mc_foodtest", "mc_moneytest", "houtiSkipButton"})
        EXPECT_TRUE(clip({name})->visible()) << name;
    pressAndStep("mc_testLog");
    EXPECT_EQ(home->notifyParentTest, HomeButtonAllMC::BUTTON_TEST);
    pressAndStep("mc_upgradeSkip");
    EXPECT_EQ(home->notifyParentSkip, HomeButtonAllMC::BUTTON_UPGRADE);

    const std::int32_t money = tables().getNowMoney();
    press(clip({"mc_moneytest"}));
    tick(4);
    EXPECT_EQ(tables().getNowMoney(), money + HomeButtonAllMC::DEBUG_MONEY) << "without a step";
    EXPECT_EQ(root->so->get("money").toInt(), money + HomeButtonAllMC::DEBUG_MONEY) << "saved";

    std::map<std::int32_t, std::int32_t> before;
    for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item) before[item] = save().InventoryItemNum(item);
    press(clip({"mc_foodtest"}));
    tick(4);
    // The lists the button drew anew.
    ASSERT_TRUE(pro().enemyDataLists && pro().enemyDataLists->count(1));
    std::map<std::int32_t, std::int32_t> drops;
    for (const auto& enemy : pro().enemyDataLists->at(1))
        drops[tables().getEnemyDropItemTag(enemy.no)] += HomeButtonAllMC::DEBUG_FOOD;
    ASSERT_FALSE(drops.empty());
    for (const auto& [item, had] : before) {
        const std::int32_t now = had + (drops.count(item) ? drops[item] : 0);
        EXPECT_EQ(save().InventoryItemNum(item), now) << item;
        EXPECT_EQ(root->so->get("inventoryDatas").at(static_cast<std::size_t>(item)).toInt(), now) << item;
    }

    press(clip({"houtiSkipButton"}));
    tick(2);
    EXPECT_TRUE(root->sceneController->loading->isShown()) << "on the way to the title";
    EXPECT_NEAR(root->so->get("chudanTime").toNumber(), rt().clock().wallMs() - SaveDataManager::CHUDAN_TIME_MAX, 1000);
    EXPECT_TRUE(tickUntil([this] { return root->sceneController->getStartClass() == SceneClass::of<TitleScene>() &&
                                          !root->sceneController->loading->isShown(); }, 400));
}

} // namespace
} // namespace game::test
