// Requests, the waiting stack, the swap and the start of the new scene.
#include "SceneFixture.h"

namespace game::test {
namespace {

// Tests compare the whole events list where they can, so an extra or missing scene call fails as
// well as a wrong order.
class SceneControllerTest : public SceneFixture {};

TEST_F(SceneControllerTest, FirstChangeCreatesTheTitleRunsTheStartCallbackOnceAndShowsNoInterstitial) {
    // The ad stays ready for the whole test, so the zero at the end comes from the rules of the
    // change and not from a missing ad.
    ads->readyInterstitial = true;
    controller->toScene<TitleScene>();
    EXPECT_EQ(ads->countOf("addSceneChangeCnt"), 0) << "no scene was left";
    EXPECT_FALSE(controller->showInterFlg());
    settle();
    EXPECT_EQ(events, (Events{"appStartCallback", "TitleScene:_start"}));
    // The name before the sign is empty because no scene was being left.
    EXPECT_EQ(checks, (std::vector<std::string>{">TitleScene"}));

    controller->toScene<MainScene>();
    settle();
    // The title starts a second time here, yet appStartCallback must stay at one: it belongs to
    // the first change and not to the title scene.
    controller->toScene<TitleScene>();
    settle();
    EXPECT_EQ(count("appStartCallback"), 1);
    EXPECT_EQ(ads->countOf("playInterstitial"), 0);
}

TEST_F(SceneControllerTest, PushKeepsTheMainSceneOffTheRootAndTheReturnBringsTheSameObjectBack) {
    startOnMain();
    const auto mainScene = controller->getStartScene();
    controller->addScene<ReplayScene>();
    // _taiki is sent at the request itself, before any tick, while taking the scene off the root
    // waits for the swap behind the closed curtain.
    EXPECT_EQ(events, (Events{"MainScene:_taiki"}));
    EXPECT_TRUE(onRoot(mainScene)) << "stays visible behind the closing curtain";
    settle();
    EXPECT_FALSE(onRoot(mainScene));
    // A waiting scene is set aside and not ended; a _delete here would leave the later return with
    // a dead object.
    EXPECT_FALSE(has("MainScene:_delete"));
    EXPECT_EQ(controller->getTaikiScene(), mainScene);
    EXPECT_EQ(controller->getTaikiClass(), SceneClass::of<MainScene>());
    EXPECT_EQ(controller->getBeforeClass(), SceneClass::of<MainScene>());
    EXPECT_EQ(controller->getStartClass(), SceneClass::of<ReplayScene>());

    events.clear();
    controller->toTaikiFukki();
    settle();
    // The scene that returns gets _fukki and no _start, and the one that is left gets _remove at
    // the request and _delete at the swap.
    EXPECT_EQ(events, (Events{"ReplayScene:_remove", "ReplayScene:_delete", "MainScene:_fukki"}));
    EXPECT_EQ(controller->getStartScene(), mainScene);
    EXPECT_TRUE(onRoot(mainScene));
    EXPECT_EQ(controller->getTaikiScene(), nullptr);
    EXPECT_EQ(made.size(), 3u) << "title, main, replay: the main scene is not made again";
}

TEST_F(SceneControllerTest, OneLevelReturnWithTwoWaitingLeavesTheSecondAsTheFirstAlive) {
    startOnMain();
    controller->addScene<BattleScene>();
    settle();
    controller->addScene<ReplayScene>();
    settle();
    // getTaikiScene is the scene pushed down last, getTaikiAndTaikiScene the one beneath it. With
    // main, battle and replay pushed in that order, battle is on top and main below.
    const auto battle = controller->getTaikiScene();
    ASSERT_EQ(controller->getTaikiAndTaikiClass(), SceneClass::of<MainScene>());
    const auto mainScene = controller->getTaikiAndTaikiScene();

    events.clear();
    controller->toTaikiFukki();
    settle();
    // The return takes one level: battle becomes current, main moves up into the first waiting
    // slot and the second slot is empty.
    EXPECT_EQ(controller->getStartScene(), battle);
    EXPECT_EQ(controller->getTaikiScene(), mainScene);
    EXPECT_EQ(controller->getTaikiAndTaikiScene(), nullptr);
    EXPECT_FALSE(has("MainScene:_remove"));
    EXPECT_FALSE(has("MainScene:_delete"));
    // Main has only changed its slot, so it must stay off the root until its own return.
    EXPECT_FALSE(onRoot(mainScene));
}

TEST_F(SceneControllerTest, ThirdPushThrowsAndChangesNothing) {
    startOnMain();
    controller->addScene<BattleScene>();
    settle();
    controller->addScene<ReplayScene>();
    settle();
    // Current scene and both waiting slots are kept for comparison, since a refused push must
    // leave the three as they were.
    const auto current = controller->getStartScene();
    const auto first = controller->getTaikiScene();
    const auto second = controller->getTaikiAndTaikiScene();
    events.clear();
    try {
        controller->addScene<TitleScene>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
    }
    // No _taiki was sent, so the limit is tested before the current scene hears of the push.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(controller->isChanging());
    EXPECT_EQ(controller->getStartScene(), current);
    EXPECT_EQ(controller->getTaikiScene(), first);
    EXPECT_EQ(controller->getTaikiAndTaikiScene(), second);
}

TEST_F(SceneControllerTest, UnregisteredClassThrowsAtTheClosedFrameAndTheChangeStops) {
    startOnMain();
    // The class is looked up at the swap and not at the request, so the current scene has already
    // had its _remove when the error comes.
    controller->toScene(SceneClass::of<StrayScene>());
    EXPECT_EQ(events, (Events{"MainScene:_remove"})) << "the request itself does not throw";
    bool thrown = false;
    // The exception comes out of tick(), so each tick is guarded. 20 ticks are ample, as the
    // curtain is closed on tick 8.
    for (int i = 0; i < 20 && !thrown; ++i) {
        try {
            tick();
        } catch (const std::logic_error& e) {
            thrown = true;
            EXPECT_STREQ(e.what(), "★ERROR:[class StrayScene]はシーンコントローラーに登録されていません！！");
            EXPECT_EQ(controller->loading->frame(), BaseLoading::kHeldFrame);
        }
    }
    ASSERT_TRUE(thrown);
    // The failed change is dropped, so later ticks neither try again nor throw a second time.
    EXPECT_FALSE(controller->isChanging());
    // settle() would fail here because the curtain never opens; 40 plain ticks show that the state
    // stays put, with no current scene.
    tick(40);
    EXPECT_EQ(controller->getStartClass(), std::nullopt);
    EXPECT_TRUE(controller->loading->isShown()) << "the curtain stays closed";
}

TEST_F(SceneControllerTest, ReplaceWithWaitingScenesDeletesAllThreeAtTheSwap) {
    startOnMain();
    controller->addScene<BattleScene>();
    settle();
    controller->addScene<ReplayScene>();
    settle();
    // The pointers are fetched before the request, because the controller's slots are empty after
    // the swap.
    const std::vector<std::shared_ptr<IFScene>> leaving = {controller->getStartScene(), controller->getTaikiScene(),
                                                           controller->getTaikiAndTaikiScene()};
    events.clear();
    controller->toScene<TitleScene>();
    // A replace ends the whole stack, from the current scene down to the one that has waited
    // longest, and tells them at the request.
    EXPECT_EQ(events, (Events{"ReplayScene:_remove", "BattleScene:_remove", "MainScene:_remove"}));
    // The wait ends on the tick of the first _delete. The list already holds the other two then,
    // so the three scenes are deleted within one tick.
    ASSERT_GT(ticksUntil("ReplayScene:_delete", 20), 0);
    EXPECT_EQ(events, (Events{"ReplayScene:_remove", "BattleScene:_remove", "MainScene:_remove", "ReplayScene:_delete",
                              "BattleScene:_delete", "MainScene:_delete"}));
    // Leaving the root is not enough: the click listeners of each scene have to be dropped too,
    // including those of scenes that were waiting off the root.
    for (const auto& s : leaving) {
        EXPECT_FALSE(onRoot(s));
        EXPECT_TRUE(clicksDroppedFor(s));
    }
    EXPECT_EQ(controller->getTaikiScene(), nullptr);
    EXPECT_EQ(controller->getTaikiAndTaikiScene(), nullptr);
    settle();
    EXPECT_EQ(controller->getStartClass(), SceneClass::of<TitleScene>());
}

struct ConsentCase {
    const char* name;
    int from; // 0 title, 1 main
    bool push;
    bool consent;
};

class ConsentTest : public SceneControllerTest, public ::testing::WithParamInterface<ConsentCase> {};

// The controller compares the scene being left with the title class the host names. Replacing and
// pushing are both tried, because the question depends on leaving the title and not on how it is
// left.
TEST_P(ConsentTest, OnlyLeavingTheTitleAsksForTrackingConsentAtTheSwap) {
    const auto c = GetParam();
    controller->toScene<TitleScene>();
    settle();
    if (c.from == 1) {
        controller->toScene<MainScene>();
        settle();
    }
    // Clears the earlier starts, so that the search for ":_start" below finds the new scene and
    // not the title.
    events.clear();
    if (c.push) {
        controller->addScene<ReplayScene>();
    } else {
        controller->toScene<BattleScene>();
    }
    EXPECT_FALSE(has("optIn")) << "not at the request";
    settle();
    EXPECT_EQ(has("optIn"), c.consent);
    if (c.consent) {
        // The host's optIn and the scenes' calls go into the same list, so comparing positions
        // compares the order in time.
        const auto consent = std::find(events.begin(), events.end(), "optIn");
        const auto started = std::find_if(events.begin(), events.end(),
                                          [](const std::string& e) { return e.find(":_start") != std::string::npos; });
        EXPECT_LT(consent, started) << "at the swap, before the new scene starts";
    }
}

INSTANTIATE_TEST_SUITE_P(Leaving, ConsentTest,
                         ::testing::Values(ConsentCase{"TitleReplace", 0, false, true},
                                           ConsentCase{"TitlePush", 0, true, true},
                                           ConsentCase{"MainReplace", 1, false, false},
                                           ConsentCase{"MainPush", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneControllerTest, StartClassIsNoneDuringTheChangeAndAnswersInsideStart) {
    startOnMain();
    std::optional<SceneClass> seenInStart;
    // StrayScene is registered for this test alone, with a factory that attaches a hook before the
    // controller can start the scene.
    controller->registScence(SceneClass::of<StrayScene>(), [this, &seenInStart] {
        auto scene = rt::make<StrayScene>(events);
        scene->onNote = [this, &seenInStart](const std::string& op) {
            // The hook runs inside _start, so it sees what a scene would get when it asks for the
            // current class at that moment.
            if (op == "_start") seenInStart = controller->getStartClass();
        };
        return scene;
    });
    controller->toScene(SceneClass::of<StrayScene>());
    EXPECT_EQ(controller->getStartClass(), std::nullopt);
    EXPECT_EQ(controller->getStartScene(), nullptr);
    for (int i = 0; i < 40 && !has("StrayScene:_start"); ++i) {
        tick();
        // The tick that starts the scene is left out, since the class is set by the end of it; on
        // each earlier tick it must still be empty.
        if (!has("StrayScene:_start")) {
            ASSERT_EQ(controller->getStartClass(), std::nullopt);
        }
    }
    EXPECT_EQ(seenInStart, SceneClass::of<StrayScene>());
}

TEST_F(SceneControllerTest, SuspendDuringAChangeReachesNoSceneAndResumeSkipsANewScene) {
    startOnMain();
    controller->toScene<BattleScene>();
    // Between request and swap there is no current scene, so suspending reaches neither the old
    // scene nor the coming one.
    controller->_chudan();
    controller->_active();
    settle();
    EXPECT_FALSE(has("MainScene:_chudan"));
    EXPECT_FALSE(has("BattleScene:_chudan"));

    events.clear();
    controller->_chudan();
    // The change is made while suspended. The new main scene never had a _chudan, so the resume
    // must not send it an _active without its counterpart.
    controller->toScene<MainScene>();
    settle();
    controller->_active();
    EXPECT_EQ(events, (Events{"BattleScene:_chudan", "BattleScene:_remove", "BattleScene:_delete", "MainScene:_start"}));
}

TEST_F(SceneControllerTest, ErrorsOfTheScenesSuspendAreSwallowed) {
    startOnMain();
    // The scene records the call before it throws, which is why _chudan is still expected in the
    // list, and the later _active must follow as usual.
    std::dynamic_pointer_cast<RecordingScene>(controller->getStartScene())->throwOnChudan = true;
    EXPECT_NO_THROW(controller->_chudan());
    controller->_active();
    EXPECT_EQ(events, (Events{"MainScene:_chudan", "MainScene:_active"}));
}

TEST_F(SceneControllerTest, EverySwapBacksUpTheStoreBeforeTheSceneStarts) {
    controller->toScene<TitleScene>();
    int backupsAtStart = -1;
    for (int i = 0; i < 40 && !has("TitleScene:_start"); ++i) {
        tick();
        // Keeps the length of the list on the first tick after which a backup is seen. One entry
        // means that appStartCallback was in and _start was not.
        if (host->store->backups > 0 && backupsAtStart < 0) backupsAtStart = static_cast<int>(events.size());
    }
    EXPECT_EQ(backupsAtStart, 1) << "after the start callback, before _start";
    controller->toScene<MainScene>();
    settle();
    controller->addScene<ReplayScene>();
    settle();
    controller->toTaikiFukki();
    settle();
    // One backup for each swap: title, main, the push of the replay and the return from it.
    EXPECT_EQ(host->store->backups, 4);
}

TEST_F(SceneControllerTest, NoStoreMeansNoBackupAndThePopUpCloses) {
    // The host now answers so() with null, and a change must still run to its end.
    host->store.reset();
    controller->toScene<TitleScene>();
    settle();
    EXPECT_EQ(controller->getStartClass(), SceneClass::of<TitleScene>());
    EXPECT_FALSE(DataIkouPop::isShown());
}

TEST_F(SceneControllerTest, TheTransferPopUpShowsOnlyWhileAKeyIsIssuedOrAnImportWaits) {
    struct Case {
        bool torikomi;
        Value dataikou;
        bool shown;
    };
    // The number 1 and the string "1" both count as an issued key, while an empty value and 0 do
    // not. The fourth case follows two shown ones, so it also proves that the pop-up is closed
    // again; the last shows it for the waiting import alone.
    const Case cases[] = {{false, Value(), false}, {false, Value(1), true}, {false, Value("1"), true},
                          {false, Value(0), false}, {true, Value(0), true}};
    for (const auto& c : cases) {
        host->store->torikomiSaikidou = c.torikomi;
        host->store->set("dataikou", c.dataikou);
        controller->toScene<TitleScene>();
        settle();
        EXPECT_EQ(DataIkouPop::isShown(), c.shown) << c.dataikou.toString() << " " << c.torikomi;
    }
}

TEST_F(SceneControllerTest, EachChangeClosesAdsDropsIdleSoundsAndCountsTheChange) {
    startOnMain();
    controller->toScene<BattleScene>();
    EXPECT_EQ(ads->countOf("addSceneChangeCnt"), 1);
    EXPECT_EQ(ads->countOf("closeAllAdsAndJisha"), 1);
    // The host's counter is not cleared by startOnMain, so it holds the changes to title, main and
    // battle; the ad counts above begin after the clearing and stand at one.
    EXPECT_EQ(host->soundDrops, 3);
    EXPECT_EQ(checks.back(), "MainScene>BattleScene");
    // The ads stay hidden at the request and come back when the curtain has opened.
    EXPECT_EQ(ads->countOf("unHideAllAds"), 0);
    settle();
    for (int i = 0; i < 30 && controller->loading->isShown(); ++i) tick();
    EXPECT_EQ(ads->countOf("unHideAllAds"), 1) << "when the curtain is open";
}

TEST_F(SceneControllerTest, ParentSceneIsTheNearestAncestorOfTheCurrentClass) {
    startOnMain();
    auto scene = std::dynamic_pointer_cast<rt::Container>(controller->getStartScene());
    auto inner = std::make_shared<rt::Container>();
    auto leaf = std::make_shared<rt::Container>();
    // The leaf sits two levels below the scene, so the search has to climb past a plain container
    // to find it.
    scene->addChild(inner);
    inner->addChild(leaf);
    EXPECT_EQ(controller->getParentScene(*leaf), controller->getStartScene());
    // This node hangs directly on the root with no scene above it, so the climb ends without a
    // result.
    auto stray = std::make_shared<rt::Container>();
    host->rootNode->addChild(stray);
    EXPECT_EQ(controller->getParentScene(*stray), nullptr);
}

// --- mends -----------------------------------------------------------------------------------

TEST_F(SceneControllerTest, ReplaceBeforeAReturnsSwapStillDeletesTheSceneTheReturnLeft) {
    startOnMain();
    controller->addScene<ReplayScene>();
    settle();
    const auto replay = controller->getStartScene();
    events.clear();
    controller->toTaikiFukki();
    // Two ticks are fewer than the eight the curtain needs to close, so the return has sent its
    // _remove but not yet swapped.
    tick(2); // the curtain is still closing
    controller->toScene<TitleScene>();
    settle();
    // The replay scene had its _remove from the return; the replace that takes over must not send
    // a second one, but still owes the _delete.
    EXPECT_EQ(count("ReplayScene:_remove"), 1);
    EXPECT_EQ(count("ReplayScene:_delete"), 1);
    EXPECT_FALSE(onRoot(replay));
    EXPECT_TRUE(clicksDroppedFor(replay));
    EXPECT_EQ(count("MainScene:_remove"), 1) << "the scene that was to come back ends too";
    EXPECT_EQ(count("MainScene:_delete"), 1);
    EXPECT_FALSE(has("MainScene:_fukki"));
    EXPECT_EQ(controller->getStartClass(), SceneClass::of<TitleScene>());
    // The root may hold children that are not scenes, so only those that are an IFScene are
    // counted.
    std::vector<std::shared_ptr<rt::Node>> scenesOnRoot;
    for (const auto& c : host->rootNode->children()) {
        if (std::dynamic_pointer_cast<IFScene>(c)) scenesOnRoot.push_back(c);
    }
    EXPECT_EQ(scenesOnRoot.size(), 1u);
}

TEST_F(SceneControllerTest, ReplaceThatInterruptsAPushTakesThePushedDownSceneOffTheRoot) {
    startOnMain();
    const auto mainScene = controller->getStartScene();
    controller->addScene<ReplayScene>();
    tick(2);
    // The main scene already had its _taiki but still stands on the root, so this replace has to
    // end it as a waiting scene and take it off the root as well.
    controller->toScene<BattleScene>();
    tick(2);
    controller->toScene<TitleScene>(); // a second replace before any swap: still one _remove each
    settle();
    EXPECT_EQ(events, (Events{"MainScene:_taiki", "MainScene:_remove", "MainScene:_delete", "TitleScene:_start"}));
    EXPECT_FALSE(onRoot(mainScene));
    EXPECT_TRUE(clicksDroppedFor(mainScene));
    EXPECT_EQ(controller->getTaikiScene(), nullptr);
    // Title, main and the second title. Factories run at the swap, so scenes whose change was
    // overtaken before it are not built.
    EXPECT_EQ(made.size(), 3u) << "neither the replay nor the battle was ever made";
}

TEST_F(SceneControllerTest, ReplaceAfterTheSwapRemovesTheSceneThatNeverStarted) {
    startOnMain();
    controller->toScene<BattleScene>();
    // The battle scene appears in made once the swap has built it, while its _start still waits
    // for the gate. The loop stops in that gap.
    for (int i = 0; i < 20 && !latest<BattleScene>(); ++i) tick();
    const std::shared_ptr<IFScene> battle = latest<BattleScene>();
    controller->toScene<TitleScene>();
    settle();
    // The battle scene gets _remove and _delete without ever having had _start, so a scene must
    // bear being ended before it was started.
    EXPECT_EQ(events, (Events{"MainScene:_remove", "MainScene:_delete", "BattleScene:_remove", "BattleScene:_delete",
                              "TitleScene:_start"}));
    EXPECT_FALSE(onRoot(battle));
}

} // namespace
} // namespace game::test
