// The main scene's structure and entry: its editor children, the entry branches in their order,
// the thanks-day rule, the pop-ups made on first need and their depth, the failed-video
// notice, the return from the replay scene and the balance debugger's day.
#include "tests/game/mainscene/MainSceneFixture.h"

#include "game/ads/AdFailurePop.h"
#include "game/services/MyAnalytics.h"
#include "game/shell/MainShori.h"
#include "game/opening/OpeningPop.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/profile/ProfilePop.h"
#include "game/ranking/RankingPop.h"
#include "game/opening/TyudanPop.h"
#include "game/sound/SoundMaster.h"
#include "game/util/GroupMCScroll.h"

namespace game::test {
namespace {

using MainSceneEntry = MainSceneFixture;

// The scene is made but `_start` is not called, so the checks cover what the constructor alone
// sets up. The root and the title are already running from the fixture, which is why the scene is
// later added and ticked to show that it stays idle even inside the live tree.
TEST_F(MainSceneEntry, ConstructionAloneBindsEveryChildMasksTheFloorAndRunsNothing) {
    scene = rt::make<MainScene>();
    const auto& p = scene->parts();
    // Each row pairs a child's name with the member that should point at it. The casts bring the
    // differently typed members to one `rt::Node` pointer, so that a single loop can check them
    // all.
    const std::vector<std::pair<const char*, std::shared_ptr<rt::Node>>> children = {
        {"mc_header", std::static_pointer_cast<rt::Node>(p.headerMC)},           {"mc_footer", std::static_pointer_cast<rt::Node>(p.footerMC)},
        {"mc_homeButtonAll", std::static_pointer_cast<rt::Node>(p.homeButtonAll)}, {"mc_window", std::static_pointer_cast<rt::Node>(p.conversationWindowMC)},
        {"mc_adDummy", p.adDummy},           {"mc_statFade", std::static_pointer_cast<rt::Node>(p.statFadeMC)},
        {"mc_beginFade", std::static_pointer_cast<rt::Node>(p.beginFadeMC)},     {"mc_kansyaEffect", std::static_pointer_cast<rt::Node>(p.kansyaEffectMC)},
        {"mc_mainMask", std::static_pointer_cast<rt::Node>(p.mainMaskMC)},       {"mc_moneyTutorial", std::static_pointer_cast<rt::Node>(p.moneyTutorialMC)},
        {"mc_saveIcon", std::static_pointer_cast<rt::Node>(p.saveIconMC)},       {"pop_main", std::static_pointer_cast<rt::Node>(p.mainPop)},
        {"pop_mainUI", std::static_pointer_cast<rt::Node>(p.mainUIPop)},         {"pop_Cut_In", std::static_pointer_cast<rt::Node>(p.cutInPop)},
        {"pop_charaPop", std::static_pointer_cast<rt::Node>(p.talkcharaPop)},    {"pop_log", std::static_pointer_cast<rt::Node>(p.logPop)},
        {"pop_confirmWork", std::static_pointer_cast<rt::Node>(p.confirmWorkPop)}, {"pop_mainResult", std::static_pointer_cast<rt::Node>(p.mainResultPop)},
        {"pop_facilityUpdateList", std::static_pointer_cast<rt::Node>(p.facilityUpdateListPop)}, {"pop_updateCheck", std::static_pointer_cast<rt::Node>(p.updateCheckPop)},
        {"pop_Update_Cut_In", std::static_pointer_cast<rt::Node>(p.shopUpdateAnimMC)}, {"pop_updateResult", std::static_pointer_cast<rt::Node>(p.updateResultPop)},
        {"pop_workSkip", std::static_pointer_cast<rt::Node>(p.workSkipPop)},     {"pop_newFood", std::static_pointer_cast<rt::Node>(p.newFoodPop)},
        {"pop_menuPop", std::static_pointer_cast<rt::Node>(p.menuPop)},          {"pop_illustratedBook", std::static_pointer_cast<rt::Node>(p.illustratedBook)},
        {"pop_IngredientDetails", std::static_pointer_cast<rt::Node>(p.ingredientDetailsPop)}, {"pop_detailALL", std::static_pointer_cast<rt::Node>(p.detailAllPop)},
        {"pop_review", std::static_pointer_cast<rt::Node>(p.reviewPop)}};
    // The count guards the table itself: a row lost in an edit would otherwise just go unchecked.
    ASSERT_EQ(children.size(), 29u);
    for (const auto& [name, node] : children) {
        ASSERT_TRUE(node) << name;
        EXPECT_EQ(node->name(), name);
        // Having the scene as direct parent matters beyond the name, because the depth test below
        // works with indexes in the scene's own child list.
        EXPECT_EQ(node->parent(), scene.get()) << name;
    }
    EXPECT_EQ(p.mainPop->mask(), p.mainMaskMC);
    EXPECT_FALSE(logged("<ERROR>")) << "no child was missing";

    // Until here the scene was in no tree and ticks could not have reached it, so the idle check
    // would have proved nothing.
    root->addChild(scene);
    tick(5);
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_END);
    EXPECT_EQ(scene->loopCount(), 0) << "only _start hooks the frame step";
}

// One row of the entry table: the fields from `mode` to `interrupted` are set before the start,
// while `state` and `script` are what the start must yield. The strings must not be null, since
// the test builds `std::string` from them.
struct EntryCase {
    const char* name;
    std::int32_t mode;        // 1 from the title, 0 from the battle scene
    // Besides the single flags, "both" sets the opening and the battle tutorial flags together,
    // which lets a row show which of the two is taken first.
    const char* flag;         // a tutorial flag set to 1, or ""
    std::int32_t battleFlg;
    bool newDish;
    bool idleBonus;
    bool interrupted;
    std::int32_t state;
    const char* script;       // loaded at entry, or ""
};

class EntryBranchTable : public MainSceneFixture, public ::testing::WithParamInterface<EntryCase> {};

// The save, the dishes, the idle time and the music are all put in place before `startByHand`,
// which calls `_start` at once. No tick follows, so the state read afterwards is the one the start
// itself chose.
TEST_P(EntryBranchTable, TheFirstBranchThatAppliesChoosesTheState) {
    const auto c = GetParam();
    if (std::string(c.flag) == "both") {
        save().setOpeningFlg(1);
        save().setBattleTutorialFlg(1);
    } else if (std::string(c.flag) == "opening") {
        save().setOpeningFlg(1);
    } else if (std::string(c.flag) == "battle") {
        save().setBattleTutorialFlg(1);
    } else if (std::string(c.flag) == "ep02") {
        save().setEp02Flg(1);
    } else if (std::string(c.flag) == "refacility") {
        save().setReFacilityTutorialFlg(1);
    } else if (std::string(c.flag) == "main") {
        save().setMainTutorialFlg(1);
    }
    // This clears the announce flag of every dish, so it has to come before the next line; the
    // other way round it would wipe dish 38's flag and the new-dish rows would test nothing.
    nothingToAnnounce();
    if (c.newDish) dishWaitsToBeAnnounced(38);
    if (c.idleBonus) idleBonusDue();
    pro().battleFlg = c.battleFlg;
    // Another track is put on first and the recorded calls are then cleared, so that a day-music
    // call found later can only come from the entry.
    root->soundMaster->playBGM("BGM_EIGYO");
    ads->clearCalls();
    audio->clearCalls();
    // Main story 2 started and never finished: the interrupted-story check finds it.
    if (c.interrupted) save().setMainScenario(2);
    startByHand(c.mode);

    EXPECT_EQ(scene->sceneStat(), c.state);
    EXPECT_EQ(scene->stageScenarioTag(), c.script);
    // The start uses the marker up. The rows with mode 1 prove it, since for mode 0 the value was
    // 0 to begin with.
    EXPECT_EQ(pro().getTitleSceneToMainScene(), 0);
    // The homecoming runs with no tutorial flag set, either from the battle scene or from the
    // title with new dishes and no idle bonus. BattleFight (mode 0, no flag, `battleFlg` 1)
    // therefore expects 0 afterwards, while BusinessTutorial (mode 0, flag "main", `battleFlg` 1)
    // expects its 1 to be left alone.
    const bool homecoming = std::string(c.flag).empty() && (c.mode == 0 || (c.newDish && !c.idleBonus));
    EXPECT_EQ(pro().battleFlg, homecoming ? 0 : c.battleFlg) << "the homecoming takes it";
    const auto& p = parts();
    switch (c.state) {
    case MainScene::STAT_OPENING_1:
        ASSERT_TRUE(scene->laterPops().openingPop);
        EXPECT_TRUE(p.footerMC->visible());
        EXPECT_FALSE(p.headerMC->visible());
        EXPECT_FALSE(p.mainPop->visible());
        EXPECT_EQ(p.homeButtonAll->stat, 0);
        EXPECT_FALSE(ads->isFooterWanted());
        break;
    case MainScene::STAT_SCENARIOTYUDAN:
        ASSERT_TRUE(scene->laterPops().tyudanPop);
        EXPECT_TRUE(scene->laterPops().tyudanPop->isDisp());
        EXPECT_EQ(p.homeButtonAll->stat, 1);
        // The number is that of the story set as started above, so the interruption pop-up
        // concerns story 2 and the script loaded is "MAIN2".
        EXPECT_EQ(pro().scenarioNo, 2);
        break;
    case MainScene::STAT_HOME:
        EXPECT_EQ(scene->talkSkipFlg(), c.newDish ? 1 : 0) << "new dishes end the talk at its first tick";
        break;
    default: break;
    }
    // The pop-up is made on first need, so its pointer is null in rows where no bonus was due and
    // must be tested before `isDisp`.
    const bool bonusOpen = scene->laterPops().houchiBonusPop && scene->laterPops().houchiBonusPop->isDisp();
    EXPECT_EQ(bonusOpen, c.idleBonus && c.mode == 1 && std::string(c.flag).empty());
    // From the title with nothing to do, the title's music plays on.
    const bool dayMusic = playedSound("BGM_DAY_LOOP");
    // Only TitleNothingDue meets this condition. Title rows with new dishes are left out, so the
    // table says nothing about whether the day music starts in them.
    if (c.mode == 1 && std::string(c.flag).empty() && !c.newDish) {
        EXPECT_FALSE(dayMusic);
    }
    if (c.mode == 0 && std::string(c.flag).empty()) {
        EXPECT_TRUE(dayMusic);
    }
}

// Rows that combine conditions fix the order of the branches: the idle bonus beats new dishes, and
// an interrupted story beats both new dishes and a finished fight. The lambda makes each row's
// name part of the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Branches, EntryBranchTable,
    ::testing::Values(
        EntryCase{"OpeningBeforeBattleTutorial", 1, "both", 0, false, false, false, MainScene::STAT_OPENING_1, "OP01"},
        EntryCase{"BattleTutorial", 1, "battle", 0, false, false, false, MainScene::STAT_BATTLETUTORIAL, ""},
        EntryCase{"SecondTutorialStory", 1, "ep02", 0, false, false, false, MainScene::STAT_EPISODE_2, "TUTORIAL_02"},
        EntryCase{"FacilityTutorial", 1, "refacility", 0, false, false, false, MainScene::STAT_MAIN, ""},
        EntryCase{"BusinessTutorial", 0, "main", 1, false, false, false, MainScene::STAT_MAIN, ""},
        EntryCase{"TitleNothingDue", 1, "", 0, false, false, false, MainScene::STAT_MAIN, ""},
        EntryCase{"TitleNewDishes", 1, "", 0, true, false, false, MainScene::STAT_HOME, ""},
        EntryCase{"TitleIdleBonusWinsOverNewDishes", 1, "", 0, true, true, false, MainScene::STAT_MAIN, ""},
        EntryCase{"TitleInterruptedStory", 1, "", 0, true, false, true, MainScene::STAT_SCENARIOTYUDAN, "MAIN2"},
        EntryCase{"BattleNoFight", 0, "", 0, false, false, false, MainScene::STAT_HOME_SHORT, ""},
        EntryCase{"BattleFight", 0, "", 1, false, false, false, MainScene::STAT_HOME, ""},
        EntryCase{"BattleFightNewDishes", 0, "", 1, true, false, false, MainScene::STAT_HOME, ""},
        EntryCase{"BattleInterruptedStoryWins", 0, "", 1, false, false, true, MainScene::STAT_SCENARIOTYUDAN, "MAIN2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the last digit counts: 106 is a thanks day although 10 and 100 are not, and 60 is none
// although it contains a 6.
TEST_F(MainSceneEntry, ThanksDaysAreTheDaysEndingInSixOrNineAndPayExactlyOnePointTwo) {
    struct Case {
        std::int32_t day;
        bool thanks;
    };
    for (const Case c : {Case{6, true}, Case{9, true}, Case{16, true}, Case{19, true}, Case{26, true},
                         Case{106, true}, Case{109, true}, Case{1, false}, Case{10, false}, Case{60, false},
                         Case{100, false}}) {
        // The day is written to the stored data and then read back by `loadStatData`, because the
        // save manager has already loaded its values by now. This must happen before the start,
        // where the bonus is decided.
        root->so->set("dayCount", c.day);
        root->so->flush();
        save().loadStatData();
        startByHand(1);
        // The comparison is exact, so the bonus must be the double 1.2 itself and not a product
        // that merely comes close.
        EXPECT_EQ(pro().kansyaBonus, c.thanks ? 1.2 : 1.0) << "day " << c.day;
        EXPECT_EQ(parts().kansyaEffectMC->visible(), c.thanks) << "day " << c.day;
        // Each day gets its own scene, and the old one is taken out of the root so that scenes do
        // not pile up over the title.
        scene->_remove();
        scene->removeFromParent();
    }
}

TEST_F(MainSceneEntry, APopUpMadeOnFirstNeedStandsOneBelowOrAboveItsAnchorAndIsMadeOnce) {
    enter();
    auto& home = *parts().homeButtonAll;
    // The index is taken before the request because the insertion shifts it.
    const int adDummyBefore = scene->getChildIndex(parts().adDummy.get());
    home.notifyParentProfile = HomeButtonAllMC::BUTTON_PROFILE;
    tick();

    const auto profile = scene->laterPops().profilePop;
    ASSERT_TRUE(profile);
    // With the anchor at 20, the pop-up goes in at 19, the child that stood at 19 moves to 20 and
    // the anchor to 21. One other child thus stays between the pop-up and its anchor.
    EXPECT_EQ(scene->getChildIndex(profile.get()), adDummyBefore - 1) << "the anchor's index less one, literally";
    EXPECT_EQ(scene->getChildIndex(parts().adDummy.get()), adDummyBefore + 1);

    // The ranking pop goes under the header; the profile is moved again by the same rule.
    const int headerBefore = scene->getChildIndex(parts().headerMC.get());
    parts().headerMC->notifyParentRank = Header::REPORT_RANK;
    tick();
    const auto ranking = scene->laterPops().rankingPop;
    ASSERT_TRUE(ranking);
    EXPECT_EQ(scene->getChildIndex(ranking.get()), headerBefore - 1);

    // A second request keeps the pop and changes no depth.
    profile->popClose();
    // The closing gets time to finish before the order is recorded, so the comparison below shows
    // the effect of the second request alone.
    tick(20);
    std::vector<const rt::Node*> order;
    for (const auto& child : scene->children()) order.push_back(child.get());
    home.notifyParentProfile = HomeButtonAllMC::BUTTON_PROFILE;
    tick();
    // The same pointer means that the first pop-up was reused and not replaced by a new one.
    EXPECT_EQ(scene->laterPops().profilePop, profile);
    std::vector<const rt::Node*> after;
    for (const auto& child : scene->children()) after.push_back(child.get());
    EXPECT_EQ(after, order);
}

// Two rounds are needed: the second shows that a new notice can be raised after the first was
// dropped, and that the scene takes reports again once it has closed.
TEST_F(MainSceneEntry, EachFailedVideoGetsANewNoticeThatFreezesTheSceneUntilClosed) {
    enter();
    auto& work = *parts().confirmWorkPop;
    for (int round = 0; round < 2; ++round) {
        parts().homeButtonAll->notifyParentWork = HomeButtonAllMC::BUTTON_WORK;
        tick(20);
        ASSERT_TRUE(work.isDisp());
        work.notifyParentAdFailure = 1;
        tick();
        // This is a copy of the pointer, not a reference. It keeps the notice alive after the
        // scene has let go of it, so its parent can still be read at the end of the round.
        const auto notice = scene->laterPops().adFailurePop;
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isDisp());
        // While it is shown nothing else is stepped: a start press waits.
        work.notifyParentStart = 1;
        tick(5);
        EXPECT_EQ(scene->sceneStat(), MainScene::STAT_MAIN);
        // The report is still 1, so the scene has not read it. It is then cleared by hand, as it
        // would otherwise be taken up as a start once the notice has closed.
        EXPECT_EQ(work.notifyParentStart, 1);
        work.notifyParentStart = 0;
        tick(20);
        auto close = notice->child<rt::Container>("mc_dialog")->child<rt::Container>("mc_closeButton");
        tap(close);
        tick(20);
        EXPECT_FALSE(scene->laterPops().adFailurePop) << "dropped when it has closed";
        EXPECT_EQ(notice->parent(), nullptr);
        // The preparation is closed too, so that the next round can open it from home again.
        work.notifyParentClose = BasePop::BUTTON_CLOSE;
        tick(20);
    }
}

TEST_F(MainSceneEntry, BackFromTheReplayTheSceneIsAtHomeWithItsBannerAndDayMusic) {
    enter();
    // Leaving from the shop list instead of from home gives the return something to change: the
    // state must go back to `STAT_MAIN`, with the list kept as the old state.
    parts().homeButtonAll->notifyParentShop = HomeButtonAllMC::BUTTON_SHOP;
    tick();
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_SHOP_UPDATE_LIST);
    scene->_taiki();
    EXPECT_FALSE(scene->isLoopHooked());
    root->soundMaster->playBGM("BGM_EIGYO");
    audio->clearCalls();
    scene->_fukki();
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_MAIN);
    EXPECT_EQ(scene->oldSceneStat(), MainScene::STAT_SHOP_UPDATE_LIST);
    EXPECT_TRUE(ads->isFooterWanted());
    EXPECT_TRUE(playedSound("BGM_DAY_LOOP"));
    EXPECT_TRUE(scene->isLoopHooked());
}

TEST_F(MainSceneEntry, SuspendStoresTheStartOfTheIdleTime) {
    enter();
    // The fixture has already stored a time here. Zeroing it and moving the wall clock on by 50
    // seconds rules out that an older value passes for the one written by `_chudan`.
    root->so->set("chudanTime", 0);
    rt().virtualClock().shiftWall(50'000);
    scene->_chudan();
    EXPECT_DOUBLE_EQ(root->so->get("chudanTime").toNumber(), static_cast<double>(rt().clock().wallMs()));
}

// The balance debugger's day: cooked counts and stock, the revenues, the saved day, the booked
// climb and the start of the main story it reaches, that story then marked finished; a day that
// reaches no story marks none finished (story 0 is no story).
TEST_F(MainSceneEntry, TheDebuggersDayBooksTheDayAndFinishesOnlyTheStoryItReaches) {
    // Forty of every ingredient gives the first day something to cook; the second day runs with
    // the stock emptied.
    for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item) save().changedInventoryItem(item, 40);
    save().battleDataSave();
    // This scene is neither added to the tree nor started; `DebugInit` and `DebugMain` are called
    // on it directly.
    auto debug = rt::make<MainScene>();
    debug->DebugInit();
    const auto& analytics = *root->mainShori->analytics;
    // The names are fetched anew on each call, so the count covers events added since. Comparing
    // it with 1 also catches an event queued twice.
    const auto queued = [&](const std::string& name) {
        const auto names = analytics.sentAndWaiting();
        return std::count(names.begin(), names.end(), name);
    };
    // The later day checks are all relative to this value: four calls of `DebugMain(1)` follow,
    // ending at `day + 4`.
    const std::int32_t day = save().dayCount();
    ASSERT_EQ(save().getRankingNum(), 1000);
    debug->DebugMain(1);
    // The next line dereferences `begin()`, which is not allowed on an empty map, so the test has
    // to stop here if nothing was cooked.
    ASSERT_FALSE(pro().cookingNum.empty());
    const auto& first = pro().cookingNum.begin()->second;
    EXPECT_GT(first.Num, 0);
    EXPECT_EQ(save().dayCount(), day + 1);
    EXPECT_EQ(pro().revenue.value(), pro().expectedRevenue.value());
    std::int32_t guests = 0;
    for (const auto& [slot, entry] : pro().cookingNum) guests += entry.Num;
    // Adding 99 before the integer division rounds the share up. If the percentage were 10, 25
    // guests would give (250 + 99) / 100 = 3, not 2.
    EXPECT_EQ(pro().tapGuestCnt, (guests * Pro::bonusPercentage + 99) / 100);
    // The first day's takings climb past story 1's place, and no further than one story a day.
    EXPECT_LE(save().getRankingNum(), 999);
    // Places count down from 1000 as the shop climbs. Staying above 800 shows that the climb
    // stopped short of the range the second day reaches.
    EXPECT_GT(save().getRankingNum(), 800);
    EXPECT_EQ(save().isMainScenario(1), 1);
    EXPECT_TRUE(save().isMainScenarioEndFlg(1));
    EXPECT_EQ(save().isMainScenario(2), 0);
    EXPECT_EQ(queued("Stage-First-001-Clear"), 1);
    EXPECT_EQ(queued("Stage-First-002-Begin"), 1);

    // Nothing in stock: no takings, yet the climb held back at story 2's place goes on to it.
    for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item)
        save().changedInventoryItem(item, -save().InventoryItemNum(item));
    // Each item was reduced by its own current count, which leaves 0 of everything before the
    // save.
    save().battleDataSave();
    debug->DebugMain(1);
    EXPECT_EQ(pro().expectedRevenue.value(), 0);
    EXPECT_EQ(save().dayCount(), day + 2);
    EXPECT_LE(save().getRankingNum(), 800);
    EXPECT_GT(save().getRankingNum(), 600);
    EXPECT_TRUE(save().isMainScenarioEndFlg(2));
    EXPECT_EQ(save().isMainScenario(3), 0);

    // At place 300 stories 3 and 4 unlock together; the higher is the day's story.
    save().setRankingNum(300);
    // Story 4 ends up finished, while story 3 is begun but not finished. The last part of the test
    // relies on this leftover.
    debug->DebugMain(1);
    EXPECT_EQ(save().getRankingNum(), 300) << "never behind the place before";
    EXPECT_TRUE(save().isMainScenarioEndFlg(4));
    EXPECT_EQ(save().isMainScenario(3), 1);
    EXPECT_FALSE(save().isMainScenarioEndFlg(3));

    // Every later story seen: the day reaches none and marks none, story 0 included.
    for (std::int32_t story = 5; story <= 10; ++story) {
        // Stories 5 to 10 are marked both begun and finished. Story 3 is left as it was, so the
        // final day also shows that an unfinished story is not picked up.
        save().setMainScenario(story);
        save().setMainScenarioEndFlg(story);
    }
    // The number is taken just before the last day, so an equal count afterwards means that a day
    // without a story adds no event.
    const std::size_t events = analytics.sentAndWaiting().size();
    debug->DebugMain(1);
    EXPECT_EQ(save().dayCount(), day + 4);
    EXPECT_EQ(pro().scenarioNo, 0);
    EXPECT_EQ(root->so->get("mainScenarioEndFlg").at(0).toInt(), 0) << "no story 0 marked";
    EXPECT_FALSE(save().isMainScenarioEndFlg(3)) << "an interrupted story stays interrupted";
    EXPECT_EQ(analytics.sentAndWaiting().size(), events);
}

} // namespace
} // namespace game::test
