// The ads in a whole day on the game's own facade, headless, in a window that is not 640 x 1120:
// without a server (nothing to show, the result's offer waits for a video that never comes, once
// canceled and once timed out), and with the stand-in app server the wall opened from the menu.
// Screenshots go to $VANTORO_DEMO_OUT, else a folder of the run's own, removed after it.
#include "tests/integration/day/DayRunFixture.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/ads/AdFailurePop.h"
#include "game/ads/AdManager.h"
#include "game/ads/Appjisha.h"
#include "game/ads/DefaultVideoLoading.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/MaxStub.h"
#include "game/ads/Zengamen.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/business/MainResultPop.h"
#include "game/menu/MenuPop.h"
#include "game/scenes/TitleScene.h"
#include "game/services/MyAnalytics.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "tests/integration/ads/OwnAdServer.h"

namespace game::test {
namespace {

class AdsDayRun : public DayRunFixture {
protected:
    AdsDayRun() {
        gameAds = true;
        stage().setScreenSize(480, 840);
        rt().setService<rt::UrlOpener>(opener);
    }

    MaxAdManager& facade() { return dynamic_cast<MaxAdManager&>(*root->adManager); }
    // Every placeholder the driver has put up that is showing.
    int placeholdersShown() {
        const auto layer = stage().child<rt::Container>(MaxStub::AD_LAYER_NAME);
        if (!layer) return 0;
        return static_cast<int>(std::count_if(layer->children().begin(), layer->children().end(),
                                              [](const auto& c) { return c->visible(); }));
    }
    std::int32_t rvCount() { return so().get(std::string(AdManager::KEY_RV_COUNT)).toInt(); }
    bool queued(const std::string& event) {
        const auto w = root->mainShori->analytics->sentAndWaiting();
        return std::count(w.begin(), w.end(), event) > 0;
    }
    void home() {
        play("title.txt");
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }
    // From the work button to the result, the bonus icons tapped.
    void business() {
        play("work.txt");
        ConfirmWorkPop& work = *mainScene()->parts().confirmWorkPop;
        ASSERT_TRUE(waitFor([&] { return work.isDisp() && !work.isPlaying(); }, 200));
        tapOn(work.child<rt::Container>("mc_dialog")->getChildByName("mc_startButton"), "start");
        ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS));
        tapIcons = true;
        ASSERT_TRUE(waitFor([this] { return mainScene()->sceneStat() == MainScene::STAT_CLOSE_SHOP; }, 8000));
        tapIcons = false;
        ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 600));
    }

    // Plays one of this run's own input scripts.
    void playFile(const std::string& name) {
        std::ifstream in(repoRoot() / "tests/data/adsnoserver" / name);
        ASSERT_TRUE(in) << name;
        std::ostringstream text;
        text << in.rdbuf();
        playScript(text.str(), name);
    }

    std::shared_ptr<rt::RecordingUrlOpener> opener = std::make_shared<rt::RecordingUrlOpener>();
};

TEST_F(AdsDayRun, WithoutAServerTheOfferWaitsInVainOnceCanceledAndOnceTimedOutIntoTheFailurePop) {
    boot();
    save().TutorialEndDataLoad();
    mainStoriesSeen(3);
    save().BonusProbabilityReset();
    save().BonusProbabilityTwoPlus(); // with the draw's 50 an offer is certain
    save().dayDataSave();
    nothingToAnnounce();
    stock(1, 30);
    EXPECT_EQ(placeholdersShown(), 0) << "the title";
    EXPECT_FALSE(facade().isShownJishaZengamen()) << "the title's own ad vanishes without its page";
    home();
    EXPECT_EQ(placeholdersShown(), 0) << "the main scene";
    shoot("ns_main");
    business();
    const std::int32_t offer = pro().revenueBonus;
    ASSERT_TRUE(offer == 2 || offer == 5) << offer;
    const std::int32_t booked = so().get("money").toInt();
    const std::int32_t views = rvCount();
    const char* button = offer == 5 ? "mc_rewardButton5" : "mc_rewardButton2";
    ASSERT_TRUE(waitFor([&] { return usable(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", button})); }, 800));
    tapOn(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", button}), "offer");
    ASSERT_TRUE(usable(at({"mc_koukoku_dialog", "mc_OKButton"})));

    // The first wait, canceled on its overlay.
    tapOn(at({"mc_koukoku_dialog", "mc_OKButton"}), "ok");
    ASSERT_TRUE(facade().isWaitingForRewardedAd());
    const auto overlay = facade().loadingOverlay();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(usable(overlay->cancelButton())) << "the overlay takes presses above the result";
    shoot("ns_wait");
    tapOn(overlay->cancelButton(), "cancel");
    EXPECT_FALSE(facade().isWaitingForRewardedAd());
    EXPECT_FALSE(overlay->visible() && overlay->parent()) << "the overlay goes down";
    EXPECT_EQ(so().get("money").toInt(), booked) << "a canceled wait pays nothing";
    EXPECT_FALSE(mainScene()->laterPops().adFailurePop && mainScene()->laterPops().adFailurePop->isDisp())
        << "a cancel is no failure";
    ASSERT_TRUE(usable(at({"mc_koukoku_dialog", "mc_OKButton"}))) << "the confirmation stays open and lit";

    // The second wait outlasts a suspend and runs out its time.
    tapOn(at({"mc_koukoku_dialog", "mc_OKButton"}), "ok again");
    ASSERT_TRUE(facade().isWaitingForRewardedAd());
    playFile("suspend.txt");
    EXPECT_TRUE(facade().isWaitingForRewardedAd()) << "the wait goes on after the suspend";
    EXPECT_TRUE(usable(overlay->cancelButton())) << "its overlay with it";
    ASSERT_TRUE(waitFor([this] { return !facade().isWaitingForRewardedAd(); }, 40 * 30)) << "the wait's time-out";
    ASSERT_TRUE(waitFor([this] {
        const auto& pop = mainScene()->laterPops().adFailurePop;
        return pop && pop->isDisp();
    }, 60)) << "a time-out shows the failure pop-up";
    for (int i = 0; i < 24; ++i) frame();
    shoot("ns_failure_pop");
    EXPECT_EQ(so().get("money").toInt(), booked) << "a timed-out wait pays nothing";
    EXPECT_EQ(rvCount(), views) << "no video was seen";
    EXPECT_FALSE(queued(offer == 5 ? "RV-Business-x5" : "RV-Business-x2"));
    EXPECT_FALSE(overlay->visible() && overlay->parent()) << "the overlay goes down";
    EXPECT_EQ(placeholdersShown(), 0);

    // The notice closed, the confirmation declined, the day ends as any other, unpaid.
    const auto failure = mainScene()->laterPops().adFailurePop;
    tapOn(failure->child<rt::Container>("mc_dialog")->getChildByName("mc_closeButton"), "the notice's close");
    ASSERT_TRUE(waitFor([this] { return !mainScene()->laterPops().adFailurePop; }, 60));
    ASSERT_TRUE(usable(at({"mc_koukoku_dialog", "mc_cancelButton"}))) << "the confirmation waits for an answer";
    shoot("ns_after_failure");
    tapOn(at({"mc_koukoku_dialog", "mc_cancelButton"}), "no video");
    tapThroughResult();
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 800)) << "state " << mainScene()->sceneStat();
    EXPECT_EQ(so().get("money").toInt(), booked);
    EXPECT_EQ(rvCount(), views);
}

// The same day with the stand-in app server (its own process, over TLS, through the real HTTP
// client); the title's own ad is kept from covering the title's buttons.
class AdsDayRunOnServer : public AdsDayRun {
protected:
    static void SetUpTestSuite() { OwnAdServer::makeKeys(); }
    static void TearDownTestSuite() { OwnAdServer::dropKeys(); }

    void SetUp() override {
        OwnAdServer::installClient(rt());
        server = std::make_unique<OwnAdServer>(rt());
        ASSERT_TRUE(server->up());
        server->setFault("zengamen", "404");
        Main::Settings settings;
        settings.server = server->url();
        root = Main::create(settings);
        stage().addChild(root);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
        // The ad configuration and the title's own ad answer from the server in real time; the
        // title's script must not start before both have settled what covers the title.
        ASSERT_TRUE(awaitTransfer([this] {
            const auto& ad = facade().jishaZengamen();
            return facade().maxAd().isCompletedApi() && (!ad || ad->stat() != Zengamen::STAT_NOT_COMMUNICATING);
        })) << "the ad configuration and the own ad's answer from the server";
        ASSERT_FALSE(facade().isShownJishaZengamen());
    }

    // The wait for the server ticks the title for as long as the answers take, so its intro may
    // be anywhere by then: the start is tapped once the title's buttons are live, not on a timer.
    void home() {
        const auto title = std::dynamic_pointer_cast<TitleScene>(controller().getStartScene());
        ASSERT_TRUE(title);
        if (title->titleMC()->frameLabel() != "ANIM_END") playScript("300 tap 320 400\n", "the intro's skip");
        ASSERT_TRUE(waitFor([&] { return title->titleMC()->frameLabel() == "ANIM_END"; }, 400));
        const auto start = title->getChildByName("startButton");
        ASSERT_TRUE(waitFor([&] { return usable(start); }, 100));
        tapOn(start, "the start button");
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }

    bool awaitTransfer(const std::function<bool()>& done) { return game::test::awaitTransfer(rt(), done); }
    void openMenu() {
        playFile("menu-open.txt");
        MenuPop& menu = *mainScene()->parts().menuPop;
        ASSERT_TRUE(waitFor([&] { return menu.isDisp() && !menu.isPlaying(); }, 100));
    }

    std::unique_ptr<OwnAdServer> server;
};

TEST_F(AdsDayRunOnServer, TheWallFromTheMenuOpensALinkInTheBrowserAndReopensWithoutARequest) {
    save().TutorialEndDataLoad();
    nothingToAnnounce();
    ASSERT_NO_FATAL_FAILURE(home());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    MenuPop& menu = *mainScene()->parts().menuPop;
    tapOn(menu.entryButton(MenuPop::BUTTON_OSUSUME), "the wall's entry");
    ASSERT_TRUE(facade().isShownJishaWall());
    ASSERT_TRUE(awaitTransfer([this] { return facade().jishaWall()->stat() == Appjisha::STAT_SUCCESS; }));
    const auto panel = panelTitled(stage(), "おすすめアプリ");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->visible());
    EXPECT_GE(panel->y(), 0) << "shown, not parked";
    EXPECT_FALSE(menu.popActiveFlg) << "the wall is none of the menu's own pops";
    for (int i = 0; i < 24; ++i) frame();
    shoot("sv_wall_from_menu");

    tapOn(panel, "the wall's page");
    EXPECT_EQ(opener->opened(), std::vector<std::string>{server->url() + "/qv-vantoro"});
    EXPECT_TRUE(facade().isShownJishaWall()) << "the wall stays";

    tapOn(facade().jishaWall()->buttonClose(), "the wall's close");
    EXPECT_FALSE(facade().isShownJishaWall());
    ASSERT_TRUE(menu.isDisp()) << "the menu is still open under the wall";
    EXPECT_FALSE(menu.popActiveFlg);
    shoot("sv_wall_closed");
    tapOn(menu.entryButton(MenuPop::BUTTON_OSUSUME), "the wall's entry again");
    EXPECT_TRUE(facade().isShownJishaWall());
    EXPECT_EQ(facade().jishaWall()->stat(), Appjisha::STAT_SUCCESS) << "the kept page at once";
    EXPECT_EQ(server->requestsTo("/prof/index_ver3.php"), 1) << "reopened without a request";
}

} // namespace
} // namespace game::test
