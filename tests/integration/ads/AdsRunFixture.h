#pragma once
// Whole-game runs on the game's own ad facade, its configuration and own ads from the stand-in
// app server (its own process, over TLS, through the real HTTP client), in a window that is not
// 640 x 1120, driven by input scripts; the placeholders' buttons are pressed by scripted taps too.
// Screenshots go to $VANTORO_DEMO_OUT, else a folder of the run's own, removed after it.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/AppLovinMax.h"
#include "game/ads/InterAdMC.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/MaxExtension.h"
#include "game/ads/MaxStub.h"
#include "game/ads/MaxStubAdView.h"
#include "game/ads/MaxStubBannerAdView.h"
#include "game/ads/MaxStubVideoAdView.h"
#include "game/ads/Zengamen.h"
#include "game/services/MyAnalytics.h"
#include "game/sound/SoundMaster.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "support/AppServerProcess.h"
#include "support/TestPki.h"
#include "tests/integration/day/DayRunFixture.h"

namespace game::test {

class AdsRunFixture : public DayRunFixture {
protected:
    // The window's size; the stage stays 640 x 1120.
    static constexpr int kScreenW = 480, kScreenH = 840;

    static void SetUpTestSuite() {
        pki = std::make_unique<rt::test::TestPki>();
        ASSERT_TRUE(pki->makeLocalServer());
    }
    static void TearDownTestSuite() { pki.reset(); }

    AdsRunFixture() {
        gameAds = true;
        rt().setService<rt::HttpClient>(rt::createHttpClient(rt::HttpOptions{pki->cert("ca"), ""}));
        rt().setService<rt::UrlOpener>(opener);
        stage().setScreenSize(kScreenW, kScreenH);
    }

    // A failed run's log, for reading why.
    void TearDown() override {
        if (!HasFailure()) return;
        for (const auto& line : logLines)
            if (line.find("Clip") == std::string::npos) std::cout << line << "\n";
    }

    void startServer() {
        server = std::make_unique<AppServerProcess>(
            VANTORO_APPSERVER_BIN,
            std::vector<std::string>{"--cert", pki->cert("server"), "--key", pki->key("server"), "--port", "0"});
        ASSERT_GT(server->port(), 0);
        url = "https://127.0.0.1:" + std::to_string(server->port());
    }
    // The game started against the server, at the title with its own ad loaded.
    void bootOnServer() {
        startServer();
        Main::Settings settings;
        settings.server = url;
        root = Main::create(settings);
        stage().addChild(root);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(awaitTransfer([this] {
            return driver().isCompletedApi() && facade().jishaZengamen() &&
                   facade().jishaZengamen()->stat() == Zengamen::STAT_SUCCESS;
        })) << "the ad configuration and the own ad's page from the server";
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }
    // The title's own ad closed by a scripted tap on its close button.
    void closeTitleAd() {
        ASSERT_TRUE(facade().isShownJishaZengamen());
        tapOn(facade().jishaZengamen()->buttonClose(), "the own ad's close");
        ASSERT_FALSE(facade().isShownJishaZengamen());
    }
    // From the title to home, the placeholders ready.
    void home() {
        closeTitleAd();
        play("title.txt");
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
        placeholdersReady();
    }
    // The driver starts a second after the identifier's hand-over, which leaving the title
    // asks for; the placeholders load then.
    void placeholdersReady() {
        ASSERT_TRUE(waitFor([this] {
            return driver().isReadyBanner() && driver().isReadyMRec() && driver().isReadyInterstitial();
        }, 400)) << "banner " << driver().isReadyBanner() << " rectangle " << driver().isReadyMRec()
                 << " interstitial " << driver().isReadyInterstitial();
    }

    MaxAdManager& facade() { return dynamic_cast<MaxAdManager&>(*root->adManager); }
    AppLovinMax& driver() { return facade().maxAd(); }
    // The placeholders exist once the driver has started.
    MaxStub& stub() {
        MaxStub* placeholders = driver().extension() ? driver().extension()->stub() : nullptr;
        if (!placeholders) throw std::logic_error("the placeholders before the driver's start");
        return *placeholders;
    }
    bool started() { return driver().extension() && driver().extension()->stub(); }
    bool onAdLayer(const std::shared_ptr<rt::Container>& view) {
        const auto layer = stage().child<rt::Container>(MaxStub::AD_LAYER_NAME);
        return view && layer && view->parent() == layer.get() && view->visible();
    }
    bool bannerUp() { return started() && onAdLayer(stub().bannerView()); }
    bool mrecUp() { return started() && onAdLayer(stub().mrecView()); }
    bool videoUp() { return started() && onAdLayer(stub().videoPanel()); }
    bool mutedBySystem() { return root->soundMaster->sm.isMutedFromSystem(); }
    // A scripted tap on one of the video placeholder's buttons.
    void pressVideo(const std::string& label) {
        ASSERT_TRUE(videoUp()) << label;
        tapOn(stub().videoPanel()->button(label), label);
    }
    // The placeholder rectangle's bounds, in stage pixels, against the node it stands on.
    void expectMRecOn(const rt::Node& target, const std::string& where) {
        ASSERT_TRUE(mrecUp()) << where;
        const rt::Rect ad = stub().mrecView()->bounds(&stage());
        const rt::Rect on = target.bounds(&stage());
        EXPECT_NEAR(ad.x, on.x, 1) << where;
        EXPECT_NEAR(ad.y, on.y, 1) << where;
        EXPECT_NEAR(ad.width, on.width, 1) << where;
        EXPECT_NEAR(ad.height, on.height, 1) << where;
    }
    bool queued(const std::string& event) {
        const auto w = root->mainShori->analytics->sentAndWaiting();
        return std::count(w.begin(), w.end(), event) > 0;
    }

    // Waits until done() or for ms of virtual time, as the headless loop passes it: frames at the
    // game's rate, and while a video has the app suspended (rate 0) steps of 50 ms.
    bool waitMs(const std::function<bool()>& done, double ms) {
        const double end = rt().clock().nowMs() + ms;
        while (rt().clock().nowMs() < end) {
            if (done()) return true;
            if (stage().frameRate() > 0) {
                frame();
                continue;
            }
            rt().ticker().tick();
            rt().virtualClock().advance(std::min(50.0, end - rt().clock().nowMs()));
        }
        return done();
    }
    void passMs(double ms) { waitMs([] { return false; }, ms); }

    // Ticks with the clock standing still until done(): a transfer's real time does not count
    // against the game's own time limits. The deadline only catches a hang.
    bool awaitTransfer(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            rt().ticker().tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static inline std::unique_ptr<rt::test::TestPki> pki;
    std::shared_ptr<rt::RecordingUrlOpener> opener = std::make_shared<rt::RecordingUrlOpener>();
    std::unique_ptr<AppServerProcess> server;
    std::string url;
};

} // namespace game::test
