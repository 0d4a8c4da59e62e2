// The ads through whole games on the stand-in server, in a 480 x 840 window: the title's own ad
// closed and the banner at home; the result's offer answered by each of the rewarded video's
// endings; a minute idle at home; a failed video on the way back from the replay; a hunt home
// to three new dishes. Screens are shot at each step.
#include "tests/integration/ads/AdsRunFixture.h"

#include <initializer_list>

#include "game/book/CookingDetailPop.h"
#include "game/book/NewFoodPop.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/business/MainResultPop.h"
#include "game/story/ConversationWindow.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Numbers.h"

namespace game::test {
namespace {

using R = MainResultPop;

// Each test boots the game on the server, sets up a player at the title, and then drives the game
// by scripts and taps. The three offer helpers feed one another: toAnOffer() boots, goes home and
// plays a day through toTheOffer(), then fills an Offer whose button name askForTheVideo()
// presses. After that the tests answer the placeholder by its buttons and compare money, view
// count and queued event with the Offer's figures. Steps that follow a press on a video wait by
// waitMs() rather than by frames, since the frame rate is 0 while a video has the app suspended.
class AdsRun : public AdsRunFixture {
protected:
    // A player past the tutorials, every story before the fourth seen, a chance offer certain
    // at the next result, stock for a day.
    void preparedPlayer() {
        // Needs a booted game, and the tests call it before they leave the title, so the saved
        // state is in place when the main scene is first reached.
        save().TutorialEndDataLoad();
        mainStoriesSeen(3);
        save().BonusProbabilityReset();
        save().BonusProbabilityTwoPlus();
        save().dayDataSave();
        nothingToAnnounce();
        stock(1, 30);
    }

    // Stricter than isShown() alone: a curtain still fading either way, or one whose fade-in has
    // finished, does not count as closed.
    bool curtainClosed() {
        const auto& curtain = controller().loading;
        return curtain->isShown() && !curtain->isFadingOut() && !curtain->isFadingIn() && !curtain->isFinishedFadeIn();
    }

    // From home through a business day to the result's offer, waiting for its press.
    std::string toTheOffer() {
        // The checks here are EXPECT because ASSERT needs a void function and this one returns the
        // button's name. A failure is therefore recorded but does not stop the run, and an
        // ASSERT_NO_FATAL_FAILURE around the call would not catch it.
        play("work.txt");
        auto& work = *mainScene()->parts().confirmWorkPop;
        EXPECT_TRUE(waitFor([&] { return work.isDisp() && !work.isPlaying(); }, 200));
        for (int i = 0; i < 4; ++i) frame();
        tapOn(work.child<rt::Container>("mc_dialog")->getChildByName("mc_startButton"), "start");
        EXPECT_TRUE(waitForState(MainScene::STAT_BUSINESS));
        // Icons are tapped only while the shop is open; the flag goes off before the result comes
        // up, so no stray tap lands there.
        tapIcons = true;
        EXPECT_TRUE(waitFor([this] { return mainScene()->sceneStat() == MainScene::STAT_CLOSE_SHOP; }, 8000));
        tapIcons = false;
        EXPECT_TRUE(waitForState(MainScene::STAT_RESULT, 600));
        // Any bonus other than 5 picks the x2 button, so the next line checks that the bonus
        // really is 2 or 5. A day that drew no offer fails there.
        const std::string button = pro().revenueBonus == 5 ? "mc_rewardButton5" : "mc_rewardButton2";
        EXPECT_TRUE(pro().revenueBonus == 2 || pro().revenueBonus == 5) << pro().revenueBonus;
        EXPECT_TRUE(waitFor([&] { return usable(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", button.c_str()})); }, 800));
        return button;
    }
    // A prepared player booted on the server, through a day to the offer: its button, the money
    // booked, and what the offer pays (the day's takings, four times over on the x5 offer).
    struct Offer {
        std::string button;
        std::int32_t booked = 0, reward = 0;
    };
    // Fills an out-parameter instead of returning the Offer, because the fatal assertions inside
    // need a void function.
    void toAnOffer(Offer& offer) {
        ASSERT_NO_FATAL_FAILURE(bootOnServer());
        preparedPlayer();
        ASSERT_NO_FATAL_FAILURE(home());
        offer.button = toTheOffer();
        // Read while the offer is still unanswered, so this is the base to which the tests add the
        // reward.
        offer.booked = so().get("money").toInt();
        const std::int32_t total = so().get("yesterdayRevenue").toInt();
        // With takings of 300 the x2 offer adds 300 and the x5 offer adds 1200 to the money
        // already booked.
        offer.reward = pro().revenueBonus == 5 ? 4 * total : total;
    }
    // The offer pressed and confirmed: the rewarded placeholder comes up.
    void askForTheVideo(const std::string& button) {
        tapOn(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", button.c_str()}), "offer");
        ASSERT_TRUE(usable(at({"mc_koukoku_dialog", "mc_OKButton"})));
        tapOn(at({"mc_koukoku_dialog", "mc_OKButton"}), "ok");
        ASSERT_TRUE(waitFor([this] { return videoUp(); }, 400)) << "the rewarded placeholder";
        // Rewarded and interstitial videos share one panel, so only the title tells which of them
        // came up.
        EXPECT_EQ(stub().videoPanel()->title(), "ダミー動画リワード (VideoAd)");
    }
    std::int32_t rvCount() { return so().get("System.RVCount").toInt(); }
    // Reads the bonus at the moment of the call, so the name is right only while revenueBonus
    // still holds the offer's value.
    std::string rewardEvent() { return pro().revenueBonus == 5 ? "RV-Business-x5" : "RV-Business-x2"; }
    // The rest of the result tapped through; the interstitial that follows it closed.
    void throughTheResultHome() {
        tapThroughResult();
        // The condition also acts: it closes a video whenever one is up, then goes on waiting for
        // home with the curtain gone. It passes as well if no interstitial comes, so it does not
        // prove that one was shown.
        ASSERT_TRUE(waitFor([this] {
            if (videoUp()) pressVideo("閉じる");
            return mainScene()->sceneStat() == MainScene::STAT_MAIN && !controller().loading->isShown();
        }, 1200));
    }
};

TEST_F(AdsRun, TheTitlesOwnAdClosedByScriptThenTheBannerAtHome) {
    bootOnServer();
    preparedPlayer();
    EXPECT_EQ(facade().zengamenCnt(), 1);
    EXPECT_FALSE(bannerUp()) << "no banner under the title's ad";
    for (int i = 0; i < 24; ++i) frame();
    shoot("ads_01_title_own_ad");
    closeTitleAd();
    for (int i = 0; i < 24; ++i) frame();
    shoot("ads_02_title_ad_closed");

    // These steps repeat home() without its closeTitleAd(), which would fail here because the ad
    // has already been closed for the screenshots.
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    placeholdersReady();
    EXPECT_TRUE(facade().isShownFooter());
    // isShownFooter() is the facade's own state; bannerUp() looks for the visible view on the ad
    // layer, which may take some frames more.
    ASSERT_TRUE(waitFor([this] { return bannerUp(); }, 100));
    // At the stage's foot across its width, whatever the window.
    const rt::Rect banner = stub().bannerView()->bounds(&stage());
    // Bounds are taken in stage pixels, so the banner must span 0 to 640 and end at 1120 although
    // the window is 480 x 840.
    EXPECT_NEAR(banner.x, 0, 1);
    EXPECT_NEAR(banner.width, rt::Stage::kWidth, 1);
    EXPECT_NEAR(banner.y + banner.height, rt::Stage::kHeight, 1);
    EXPECT_FALSE(mrecUp());
    EXPECT_EQ(facade().zengamenCnt(), 1) << "the title's ad once";
    shoot("ads_03_home_banner");
}

TEST_F(AdsRun, AnOfferWatchedToTheEndPaysOnceCountsTheViewAndQueuesItsEvent) {
    Offer offer;
    ASSERT_NO_FATAL_FAILURE(toAnOffer(offer));
    const auto& [button, booked, reward] = offer;
    EXPECT_EQ(rvCount(), 0);
    askForTheVideo(button);
    shoot("ads_04_rewarded_placeholder");
    pressVideo("最後まで視聴した");
    // The reward state is reached only after the app resumes from the video, hence a limit in
    // virtual milliseconds instead of frames.
    ASSERT_TRUE(waitMs([this] { return result().resultStat() == R::STAT_REWARD_AFTER; }, 5000));
    EXPECT_FALSE(videoUp());
    EXPECT_EQ(so().get("money").toInt(), booked + reward);
    EXPECT_EQ(rvCount(), 1);
    EXPECT_TRUE(queued(rewardEvent())) << rewardEvent();
    ASSERT_TRUE(waitFor([this] { return result().resultStat() == R::STAT_REWARD_END; }, 100));
    shoot("ads_05_reward_counted");
    throughTheResultHome();
    // Checked again at home, after any interstitial on the way has been closed, because closing
    // that one must not pay or count a second time.
    EXPECT_EQ(so().get("money").toInt(), booked + reward) << "paid once";
    EXPECT_EQ(rvCount(), 1);
}

TEST_F(AdsRun, AnOfferInterruptedPaysNothingWithinFifteenSecondsAndAfterThemPays) {
    Offer offer;
    ASSERT_NO_FATAL_FAILURE(toAnOffer(offer));
    const auto& [button, booked, reward] = offer;

    askForTheVideo(button);
    // Virtual time, passed in steps of 50 ms while the app is suspended: 280 steps here, one
    // second short of the limit. The second watch takes 310 steps and ends half a second past it.
    passMs(14000);
    pressVideo("視聴を中断した");
    ASSERT_TRUE(waitMs([this] { return usable(at({"mc_koukoku_dialog", "mc_OKButton"})); }, 5000))
        << "the confirmation back, lit";
    EXPECT_EQ(so().get("money").toInt(), booked) << "nothing within 15 s";
    EXPECT_EQ(rvCount(), 0);
    EXPECT_FALSE(queued(rewardEvent()));
    shoot("ads_06_interrupted_early");

    // The confirmation is still open after the interruption, so the video is asked for from there
    // and not through askForTheVideo(), which starts at the offer's button.
    tapOn(at({"mc_koukoku_dialog", "mc_OKButton"}), "ok again");
    ASSERT_TRUE(waitFor([this] { return videoUp(); }, 400));
    passMs(15500);
    pressVideo("視聴を中断した");
    ASSERT_TRUE(waitMs([this] { return result().resultStat() == R::STAT_REWARD_AFTER; }, 5000));
    EXPECT_EQ(so().get("money").toInt(), booked + reward) << "paid after 15 s";
    EXPECT_EQ(rvCount(), 1);
    EXPECT_TRUE(queued(rewardEvent()));
    throughTheResultHome();
    EXPECT_EQ(so().get("money").toInt(), booked + reward);
}

TEST_F(AdsRun, AMinuteIdleAtHomeShowsTheIdleFaceMutedWithTheRectangleOnItsPlaceholder) {
    bootOnServer();
    preparedPlayer();
    home();
    const auto inter = facade().interAdMC();
    ASSERT_TRUE(inter);
    // 1440 frames make a minute at 24 frames a second.
    EXPECT_EQ(inter->houchiFrameLimit(), 1440);
    ASSERT_TRUE(inter->houchiListening());
    ASSERT_TRUE(bannerUp());
    EXPECT_FALSE(mutedBySystem());
    // Frames already spent at home count towards the limit. With 30 counted, 1410 are left: the
    // loop runs 1409 of them, the face must still be down, and the single frame after it brings it
    // up.
    const int left = inter->houchiFrameLimit() - inter->houchiFrameCount();
    for (int i = 1; i < left; ++i) frame();
    EXPECT_FALSE(inter->isShown()) << "a tick before the minute";
    frame();
    ASSERT_TRUE(inter->isShown());
    // One clip holds both faces: frame 2 is the idle one, frame 1 the one used at a scene change.
    EXPECT_EQ(inter->frame(), 2);
    EXPECT_EQ(inter->frameLabel(), "Houchi");
    EXPECT_TRUE(mutedBySystem());
    EXPECT_FALSE(bannerUp()) << "the banner hidden under it";
    expectMRecOn(*inter->adDummy(), "the idle face");
    EXPECT_EQ(root->getChildIndex(inter.get()), root->numChildren() - 1) << "above the game";
    for (int i = 0; i < 12; ++i) frame();
    shoot("ads_07_idle_face");

    tapOn(inter->closeButton(), "the idle face's close");
    EXPECT_FALSE(inter->isShown());
    EXPECT_FALSE(mutedBySystem());
    EXPECT_TRUE(bannerUp()) << "the banner back";
    EXPECT_FALSE(mrecUp()) << "no rectangle at home";
    EXPECT_EQ(mainScene()->sceneStat(), MainScene::STAT_MAIN);
    shoot("ads_08_idle_face_closed");
}

TEST_F(AdsRun, BackFromTheReplayAFailedVideoGivesWayToTheStaticInterstitialBeforeTheCurtainOpens) {
    bootOnServer();
    preparedPlayer();
    home();
    // Kept to show later that the replay returns to this same scene object and not to a newly made
    // one.
    const auto waiting = mainScene();
    play("zukan.txt");
    ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<ReplayScene>(); }, 300));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    EXPECT_FALSE(videoUp()) << "none on the way in";
    play("back.txt");
    ASSERT_TRUE(waitFor([this] { return videoUp(); }, 600)) << "the interstitial on the way back";
    EXPECT_EQ(stub().videoPanel()->title(), "ダミー動画インタースティシャル (VideoAd)");
    EXPECT_TRUE(curtainClosed());
    shoot("ads_09_replay_back_video");

    pressVideo("再生失敗した");
    const auto inter = facade().interAdMC();
    ASSERT_TRUE(waitMs([&] { return inter->isShown(); }, 3000)) << "the static one in the failed video's place";
    EXPECT_EQ(inter->frame(), 1) << "the scene change's face";
    EXPECT_TRUE(mutedBySystem());
    expectMRecOn(*inter->adDummy(), "the static interstitial");
    // Two seconds' worth of frames, to show that neither the interstitial nor the curtain goes
    // away without a press.
    for (int i = 0; i < 48; ++i) frame();
    EXPECT_TRUE(inter->isShown());
    EXPECT_TRUE(curtainClosed()) << "the curtain waits for it";
    shoot("ads_10_replay_back_static");

    tapOn(inter->closeButton(), "the interstitial's close");
    ASSERT_TRUE(waitFor([&] { return controller().getStartScene() == waiting && !controller().loading->isShown(); }, 300));
    EXPECT_EQ(waiting->sceneStat(), MainScene::STAT_MAIN);
    EXPECT_FALSE(inter->isShown());
    EXPECT_FALSE(mutedBySystem());
    EXPECT_FALSE(mrecUp());
    shoot("ads_11_replay_back_home");
}

TEST_F(AdsRun, AHuntCompletingThreeRecipesAnnouncesThemWithTheRectangleAroundTheDetail) {
    bootOnServer();
    preparedPlayer();
    catStrongEnoughForArea1();
    stock(1, 12);
    home();
    // Marked only after home() has settled in the main state, so the announcement belongs to the
    // return from the hunt.
    for (const std::int32_t dish : {2, 4, 5}) dishWaitsToBeAnnounced(dish);
    ASSERT_NO_FATAL_FAILURE(toTheHunt());
    play("fight.txt");
    ASSERT_TRUE(waitFor([this] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 300));
    ASSERT_TRUE(waitForState(MainScene::STAT_SCENARIO, 300));
    const auto window = mainScene()->parts().conversationWindowMC;
    ASSERT_TRUE(window);
    const auto skip = window->getChildByName("button_skip");
    ASSERT_TRUE(waitFor([&] { return usable(skip); }, 200));
    // The story talk comes before the dishes, and the new-food state is reached once it has been
    // skipped.
    tapOn(skip, "the talk's skip");
    ASSERT_TRUE(waitForState(MainScene::STAT_NEW_FOOD, 400));

    const auto pop = mainScene()->parts().newFoodPop;
    ASSERT_TRUE(pop && pop->isDisp());
    EXPECT_EQ(pop->sortList(), (std::vector<std::int32_t>{2, 4, 5}));
    // The pop-up must have stopped moving before the rectangle is measured against its dummy,
    // since the match allows only one pixel.
    ASSERT_TRUE(waitFor([&] { return !pop->isPlaying(); }, 60));
    EXPECT_EQ(pop->parts().count->text(), "1/3");
    expectMRecOn(*pop->parts().adDummy, "the first dish");
    shoot("ads_12_new_dish_1");
    // Each string is both the tap's label and the text expected after it, so two taps lead from
    // 1/3 to 3/3. The light must be showing before each tap.
    for (const char* counter : {"2/3", "3/3"}) {
        ASSERT_TRUE(waitFor([&] { return pop->parts().light->visible(); }, 120));
        tapOn(pop->parts().skipButton, counter);
        EXPECT_EQ(pop->parts().count->text(), counter);
    }
    ASSERT_TRUE(waitFor([&] { return usable(pop->parts().zukanButton); }, 120));
    shoot("ads_13_new_dish_3");

    tapOn(pop->parts().zukanButton, "the dish's detail");
    const auto detail = mainScene()->laterPops().cookingDetailPop;
    ASSERT_TRUE(detail && detail->isDisp());
    // The detail opens for the dish on display, the third of 2, 4 and 5.
    EXPECT_EQ(detail->cookingNo, 5);
    EXPECT_FALSE(mrecUp()) << "not over the detail";
    ASSERT_TRUE(waitFor([&] { return !detail->isPlaying(); }, 60));
    shoot("ads_14_new_dish_detail");
    tapOn(detail->closeButtonClip(), "the detail's close");
    ASSERT_TRUE(waitFor([&] { return !detail->isDisp(); }, 60));
    // One more frame after the detail has gone, before the rectangle is expected back in its
    // place.
    frame();
    expectMRecOn(*pop->parts().adDummy, "back from the detail");
    shoot("ads_15_new_dish_back");

    tapOn(pop->closeButtonClip(), "the announcement's close");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 100));
    EXPECT_FALSE(mrecUp());
    // The flags are stored by dish number, and all three must read 0 once the dishes have been
    // announced.
    for (const std::int32_t dish : {2, 4, 5})
        EXPECT_EQ(storedAt("newFoodPopFlgDatas", static_cast<std::size_t>(dish)), 0) << dish;
}

} // namespace
} // namespace game::test
