// The first run, days 2 to 6 and the climb to the top with the debug tools and the game's own ad
// facade on, against the stand-in app server (its own process, over TLS, through the real HTTP
// client): the title's own ad closed, the results' offers and the defeat's retry taken through
// the video placeholder watched to its end, every interstitial closed by a tap as it comes up.
// The recorded input is then replayed through the binary with `--server` and `--ca-file` from a
// fresh folder, and the store it leaves is read in this process.
//
// The binary keeps its virtual clock behind real time while a request is on the wire; each
// frame here does the same, so an answer lands on a frame of the same virtual time in both.
// Of the answers, only two reach the screens: the ad configuration (the driver starts once it
// and the identifier are in, the identifier coming a second after the title is left) and the
// title's own ad (shown when its page is in, closed by itself 3 s on without it). Both are in
// long before the recorded close of the own ad, which waits for them here and then lets a
// margin of virtual time pass that the binary's own answers get too.
#include <chrono>
#include <iostream>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/ads/AppLovinMax.h"
#include "game/ads/InterAdMC.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/MaxExtension.h"
#include "game/ads/MaxStub.h"
#include "game/ads/MaxStubVideoAdView.h"
#include "game/ads/Zengamen.h"
#include "game/battle/BattleResultLose.h"
#include "game/business/MainResultPop.h"
#include "game/debug/BalanceDebugger.h"
#include "game/debug/Debug.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "support/AppServerProcess.h"
#include "support/TestPki.h"
#include "tests/integration/wholegame/TopSteps.h"

namespace game::test {
namespace {

// The own ad's close is recorded no earlier than this tick: the binary's title and the page's
// answer have come by then, with about two seconds of real time to spare.
constexpr std::uint64_t kOwnAdCloseTick = 150;

class ServerDays : public TopSteps {
protected:
    static void SetUpTestSuite() {
        pki = std::make_unique<rt::test::TestPki>();
        ASSERT_TRUE(pki->makeCa("ca"));
        ASSERT_TRUE(pki->makeServer("server", "ca", "IP:127.0.0.1,DNS:localhost"));
    }
    static void TearDownTestSuite() { pki.reset(); }

    ServerDays() {
        debugTools = true;
        gameAds = true;
        rt().setService<rt::HttpClient>(rt::createHttpClient(rt::HttpOptions{pki->cert("ca"), ""}));
        rt().setService<rt::UrlOpener>(opener_);
        shots /= "whole-game-server";
        std::filesystem::create_directories(shots);
        eachFrame = [this] { answerWhatShows(); };
    }

    // A failed run's log, for reading why.
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : logLines)
                if (line.find("Clip") == std::string::npos) std::cout << line << "\n";
        TopSteps::TearDown();
    }

    MaxAdManager& facade() { return dynamic_cast<MaxAdManager&>(*root->adManager); }
    AppLovinMax& driver() { return facade().maxAd(); }
    MaxStub* placeholders() { return driver().extension() ? driver().extension()->stub() : nullptr; }
    std::int32_t rvCount() { return so().get(std::string(AdManager::KEY_RV_COUNT)).toInt(); }

    void bootOnServer();
    void closeTheTitlesOwnAd();
    void throughTheFirstRun();
    void answerWhatShows();
    void keepBehindRealTime();
    void throughTheResult(const std::string& day) override;
    void theRetry(BattleResultLose& lose) override;
    void throughTheTopDaysResult() override { throughTheResult("top"); }
    void replayThroughTheBinary();

    // The videos a log shows starting, in order: rewarded ones by their event, interstitials by
    // their kind.
    static std::vector<std::string> videosMet(const std::vector<std::string>& log) {
        std::vector<std::string> met;
        for (const auto& line : log)
            for (const char* mark : {"リワード再生開始。", "インステ開始。"})
                if (const auto at = line.find(mark); at != std::string::npos) met.push_back(line.substr(at));
        return met;
    }

    // Frames until done(), under a real-time limit that only catches a hang.
    bool untilAnswered(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    static inline std::unique_ptr<rt::test::TestPki> pki;
    std::shared_ptr<rt::RecordingUrlOpener> opener_ = std::make_shared<rt::RecordingUrlOpener>();
    std::unique_ptr<AppServerProcess> server_;
    std::string url_;
    // Where virtual and real time stood when the current request went on the wire.
    std::optional<std::pair<double, std::chrono::steady_clock::time_point>> holdAnchor_;
    std::optional<rt::Vec2> pendingRelease_;
    bool ownAdMet_ = false;
    int videosWatched_ = 0;
    int interstitialsClosed_ = 0;
    int doubledRewards_ = 0;
    int retriesWatched_ = 0;
    int firstRunResults_ = 0;
    std::filesystem::path binaryData_;
};

void ServerDays::bootOnServer() {
    server_ = std::make_unique<AppServerProcess>(
        VANTORO_APPSERVER_BIN,
        std::vector<std::string>{"--cert", pki->cert("server"), "--key", pki->key("server"), "--port", "0"});
    ASSERT_GT(server_->port(), 0);
    url_ = "https://127.0.0.1:" + std::to_string(server_->port());
    Main::Settings settings;
    settings.debug = true;
    settings.server = url_;
    root = Main::create(settings);
    stage().addChild(root);
    ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
    RecordProperty("titleAtMs", std::to_string(static_cast<long long>(rt().clock().nowMs())));
    ASSERT_TRUE(untilAnswered([this] {
        const auto& ad = facade().jishaZengamen();
        return driver().isCompletedApi() && (!ad || ad->stat() == Zengamen::STAT_SUCCESS ||
                                             ad->stat() == Zengamen::STAT_FAILURE || !facade().isShownJishaZengamen());
    })) << "the ad configuration and the own ad's page from the server";
    RecordProperty("answeredAtMs", std::to_string(static_cast<long long>(rt().clock().nowMs())));
    ASSERT_NO_FATAL_FAILURE(closeTheTitlesOwnAd());
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
}

// The own ad over the title, closed by a tap on its close once the margin has passed.
void ServerDays::closeTheTitlesOwnAd() {
    ASSERT_TRUE(facade().isShownJishaZengamen()) << "the page came within the ad's own time limit";
    const auto& ad = facade().jishaZengamen();
    ASSERT_EQ(ad->stat(), Zengamen::STAT_SUCCESS);
    while (rt().ticker().tickCount() < kOwnAdCloseTick) frame();
    ASSERT_TRUE(facade().isShownJishaZengamen());
    shot("server-1-title-own-ad", false);
    tapWhenUsable(ad->buttonClose(), "the own ad's close");
    ASSERT_FALSE(facade().isShownJishaZengamen());
    ownAdMet_ = true;
}

void ServerDays::throughTheFirstRun() {
    ASSERT_NO_FATAL_FAILURE(throughTheOpening());
    ASSERT_NO_FATAL_FAILURE(throughTheBattleLesson());
    ASSERT_NO_FATAL_FAILURE(throughTheSecondStory());
    ASSERT_NO_FATAL_FAILURE(throughTheRefitLesson());
    ASSERT_NO_FATAL_FAILURE(throughTheFirstDay());
    ++firstRunResults_;
    ASSERT_NO_FATAL_FAILURE(throughTheSecondMorning());
}

// As the binary's headless loop: while a request is on the wire, virtual time does not run
// ahead of real time.
void ServerDays::keepBehindRealTime() {
    if (!rt().ticker().realTimeHeld()) {
        holdAnchor_.reset();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!holdAnchor_) holdAnchor_.emplace(rt().clock().nowMs(), now);
    const double step = rt().ticker().frameIntervalMs();
    const double ahead = rt().clock().nowMs() + (step > 0 ? step : 1) - holdAnchor_->first;
    const double real = std::chrono::duration<double, std::milli>(now - holdAnchor_->second).count();
    if (ahead > real) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ahead - real));
}

// Before each frame: a video placeholder watched to its end (a rewarded one) or closed, the
// static interstitial closed; a tap's release on the frame after its press.
void ServerDays::answerWhatShows() {
    keepBehindRealTime();
    if (pendingRelease_) {
        release(*pendingRelease_);
        pendingRelease_.reset();
        return;
    }
    const auto tapAt = [this](const std::shared_ptr<rt::Node>& n) {
        const rt::Rect r = n->bounds(&stage());
        const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        press(at);
        pendingRelease_ = at;
    };
    MaxStub* stub = placeholders();
    const auto layer = stage().child<rt::Container>(MaxStub::AD_LAYER_NAME);
    // The layer itself takes no presses; its panels do.
    const auto shown = [](const std::shared_ptr<rt::Node>& n) { return n && n->visible() && n->inputEnabled(); };
    if (const auto video = stub ? stub->videoPanel() : nullptr;
        video && layer && video->parent() == layer.get() && layer->visible() && shown(video)) {
        if (const auto watched = video->button("最後まで視聴した"); shown(watched)) {
            ++videosWatched_;
            return tapAt(watched);
        }
        if (const auto close = video->button("閉じる"); shown(close)) {
            ++interstitialsClosed_;
            return tapAt(close);
        }
    }
    if (const auto& inter = facade().interAdMC(); inter && inter->isShown() && usable(inter->closeButton())) {
        ++interstitialsClosed_;
        tapAt(inter->closeButton());
    }
}

// The result's offer, when one is drawn, taken through the video: the day's takings paid
// again (four times again on a 5), stored at once.
void ServerDays::throughTheResult(const std::string& day) {
    const std::int32_t bonus = pro().revenueBonus;
    if (bonus == 0) return DaysSteps::throughTheResult(day);
    ASSERT_TRUE(bonus == 2 || bonus == 5) << bonus;
    const char* button = bonus == 5 ? "mc_rewardButton5" : "mc_rewardButton2";
    const auto offer = at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", button});
    ASSERT_TRUE(waitFor([&] { return usable(offer); }, 800)) << day << "'s offer";
    const std::int64_t booked = moneyOnDisk();
    const std::int64_t takings = std::stoll(onDisk("yesterdayRevenue"));
    const std::int32_t views = rvCount();
    const int watched = videosWatched_;
    daysShot("35-" + day + "-offer");
    tapOn(offer, "the offer");
    const auto ok = at({"mc_koukoku_dialog", "mc_OKButton"});
    ASSERT_TRUE(usable(ok));
    tapOn(ok, "the video's OK");
    ASSERT_TRUE(waitFor([&] { return result().resultStat() == MainResultPop::STAT_REWARD_END; }, 20000))
        << "result state " << result().resultStat();
    EXPECT_EQ(videosWatched_, watched + 1) << "watched to its end";
    EXPECT_EQ(moneyOnDisk(), booked + takings * (bonus - 1)) << "×" << bonus << " of " << takings;
    EXPECT_EQ(rvCount(), views + 1);
    ++doubledRewards_;
    daysShot("36-" + day + "-reward", false);
    const std::int64_t paid = moneyOnDisk();
    ASSERT_NO_FATAL_FAILURE(tapThroughResult());
    EXPECT_EQ(moneyOnDisk(), paid) << "paid once";
}

// The defeat's retry video watched to its end: the fight goes on where it stood.
void ServerDays::theRetry(BattleResultLose& lose) {
    const std::int32_t views = rvCount();
    const std::int64_t retries = save().logCntRetry;
    const int watched = videosWatched_;
    tapWhenUsable(lose.rewardButton, "the retry's video");
    ASSERT_TRUE(waitFor([&] { return battle()->sceneStat() == BattleScene::STAT_BATTLE; }, 20000))
        << "battle state " << battle()->sceneStat();
    EXPECT_EQ(videosWatched_, watched + 1);
    EXPECT_EQ(rvCount(), views + 1);
    EXPECT_EQ(save().logCntRetry, retries + 1) << "the retry booked";
    ++retriesWatched_;
    daysShot("54-retry-watched", false);
}

// The recorded input through the binary, from a fresh folder with the same seed and clock, on
// the same server; the script ends the run.
void ServerDays::replayThroughTheBinary() {
    const auto script = replayDir() / "server-days-input.txt";
    std::ofstream(script) << "# Recorded by the in-process server days run.\n"
                          << recorded.str() << static_cast<long long>(rt().clock().nowMs()) + 400 << " exit\n";
    binaryData_ = replayDir() / "server-days-binary-data";
    const BinaryOutcome o =
        runGame({"--headless", "--debug", "--app-dir", gameAppDir(), "--data-dir", binaryData_.string(), "--seed",
                 std::to_string(kSeed), "--input", script.string(), "--server", url_, "--ca-file", pki->cert("ca"),
                 "--screenshot", (shots / "server-days-binary-end.png").string()},
                replayDir() / "server-days-binary-err.txt");
    ASSERT_EQ(o.exitCode, 0) << o.err;
}

TEST_F(ServerDays, FromAFreshFolderThroughTheDaysToTheTopWithTheVideosWatched) {
    ASSERT_NO_FATAL_FAILURE(bootOnServer());
    ASSERT_NO_FATAL_FAILURE(throughTheFirstRun());
    ASSERT_NO_FATAL_FAILURE(throughDays2To6());
    realResults_ = firstRunResults_ + daysResults_;
    EXPECT_EQ(debugger().totalPlayCount(), realResults_) << "a play counted for every real result";
    EXPECT_TRUE(ownAdMet_);
    EXPECT_GE(doubledRewards_, 1) << "an offer drawn in five results";
    EXPECT_EQ(retriesWatched_, 1);
    EXPECT_GE(interstitialsClosed_, 1) << "the next day's interstitials";
    EXPECT_EQ(onDisk("logCntRetry"), "1");
    const int daysVideos = videosWatched_;
    EXPECT_EQ(daysVideos, doubledRewards_ + retriesWatched_);
    RecordProperty("daysDoubledRewards", std::to_string(doubledRewards_));
    RecordProperty("daysInterstitialsClosed", std::to_string(interstitialsClosed_));

    ASSERT_NO_FATAL_FAILURE(toTheTop());
    EXPECT_EQ(debugger().totalPlayCount(), 10 * tenfold_ + single_ + realResults_);
    EXPECT_EQ(videosWatched_, doubledRewards_ + retriesWatched_) << "the top day's offer is the only video after the days";
    EXPECT_EQ(onDisk(std::string(AdManager::KEY_RV_COUNT)), std::to_string(videosWatched_));
    RecordProperty("doubledRewards", std::to_string(doubledRewards_));
    RecordProperty("interstitialsClosed", std::to_string(interstitialsClosed_));

    if (gameBinary().empty() || gameAppDir().empty()) GTEST_SKIP() << "no game binary: set VANTORO_BIN and VANTORO_APP_DIR";
    ASSERT_NO_FATAL_FAILURE(replayThroughTheBinary());
    const auto row = [this](const std::string& key) { return savedRow(binaryData_, key); };
    expectTheBinarysStore(binaryData_);
    for (const std::string& key : std::vector<std::string>{"playerName", "gender", "reviewFlg", "revenueALL", "dayCount", "money", "rankingNum",
                                  "mainScenarioEndFlg", "subScenarioStats", std::string(AdManager::KEY_RV_COUNT)})
        EXPECT_EQ(row(key), onDisk(key)) << key;
    expectTheDaysStored(row);
    std::ifstream in(replayDir() / "server-days-binary-err.txt");
    std::vector<std::string> binaryLines;
    for (std::string line; std::getline(in, line);) binaryLines.push_back(line);
    EXPECT_EQ(videosMet(binaryLines), videosMet(logLines)) << "the binary met the same videos in the same order";
}

} // namespace
} // namespace game::test
