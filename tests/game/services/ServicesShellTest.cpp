// The device services inside the running root: the consent step after the title, the share
// sheet's own suspension, the link facade over the server setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/MainScene.h"
#include "game/services/MyAnalytics.h"
#include "game/services/MyOptIn.h"
#include "game/util/Device.h"
#include "game/services/MyShare.h"
#include "game/services/MyTenjin.h"
#include "game/services/SysUtil.h"
#include "game/shell/SceneController.h"
#include "runtime/system/Platform.h"
#include "runtime/system/UrlOpener.h"
#include "support/FakeNativeExtensions.h"
#include "tests/game/shell/ShellFixture.h"

namespace game {
namespace {

// Takes the place of the system's URL opener: each address that reaches openWebUrl is kept in call
// order and answered with true, so a test can compare the whole list and no browser starts.
class RecordingOpener : public rt::UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool openWebUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

class ServicesShellTest : public test::ShellFixture {
protected:
    ServicesShellTest() { rt().setService<rt::UrlOpener>(opener); }
    // Runs before startAtTitle, so that the root is made on the phone platform. Device is reset
    // after the platform changes, and the fake extensions go in last.
    void playIos() {
        auto p = std::make_shared<rt::Platform>();
        p->osString = "iPhone OS 17.1 iPhone16,2";
        p->manufacturer = "Apple iOS";
        rt().setService(std::move(p));
        Device::reset();
        natives.install(rt());
    }
    void startAtTitle(const std::string& server = "") {
        serverSetting = server;
        startRootWith(server);
        ASSERT_TRUE(tickUntil([&] { return titleStarted(); }));
        tick(2);
    }
    // The store and ad manager handed out here are the fixture's own objects, which is how the
    // tests read what the root did with them. The exit hook records the code in place of ending
    // the run.
    void startRootWith(const std::string& server) {
        Main::Settings settings;
        settings.server = server;
        settings.openStore = [this](const std::string&) { return store; };
        settings.makeAdManager = [this] { return ads; };
        root = Main::create(settings);
        stage().addChild(root);
        shori = root->mainShori.get();
        shori->setExitHook([this](int code) { exitCodes.push_back(code); });
    }
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    test::FakeNativeExtensions natives;
    std::string serverSetting;
};

TEST_F(ServicesShellTest, LeavingTheTitleHandsDummyIdfaToAttributionAndTheFacadeOnceASecondLater) {
    startAtTitle();
    EXPECT_FALSE(ads->idfa().has_value());
    root->sceneController->toScene<MainScene>();
    ASSERT_TRUE(tickUntil([&] { return logged("オプトイン実行"); }, 200)) << "the consent step starts after the title";
    // Both moments are read after a tick, when the log line and then the call are noticed, so the
    // measured gap can overshoot the delay. That is why the upper bound allows one frame interval
    // beyond 1000 ms.
    const double asked = rt().clock().nowMs();
    EXPECT_FALSE(ads->idfa().has_value());
    ASSERT_TRUE(tickUntil([&] { return ads->countOf("setIDFA") > 0; }, 200));
    const double told = rt().clock().nowMs();
    EXPECT_GE(told - asked, 1000.0);
    EXPECT_LE(told - asked, 1000.0 + rt().ticker().frameIntervalMs()) << "within a tick of the second";
    EXPECT_EQ(ads->idfa(), "Dummy_IDFA");
    EXPECT_TRUE(shori->tenjin->isFinishedIDFA());
    EXPECT_TRUE(shori->optIn->optInCompleted());
    EXPECT_FALSE(logged("Dummy_IDFA")) << "the identifier is masked in logs";
    // The mask keeps the first four characters and the length: Dummy_IDFA has ten, hence
    // Dumm…(10).
    EXPECT_TRUE(logged("Dumm…(10)"));
    tick(100);
    EXPECT_EQ(ads->countOf("setIDFA"), 1);
}

TEST_F(ServicesShellTest, TheShareSheetSuspendsUntilItsClosedReport) {
    playIos();
    startAtTitle();
    ASSERT_TRUE(shori->share->isSupported());
    SysUtil::openShare("遊ぼう", nullptr, "https://example.invalid/x");
    ASSERT_EQ(natives.share->shared.size(), 1u);
    EXPECT_EQ(natives.share->shared[0].text, "遊ぼう");
    EXPECT_EQ(root->chudanFlg, 1);
    // On its own such a pair would suspend and resume the game; during the app's own suspension
    // the Activate must leave the flag at 1.
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_EQ(root->chudanFlg, 1) << "the system's events wait for the sheet";
    // These three tell how the sharing went, not that the sheet is gone, so the game stays
    // suspended through all of them.
    for (const auto r : {ShareNative::Report::Completed, ShareNative::Report::Cancelled, ShareNative::Report::Failed}) {
        natives.share->report(r);
        EXPECT_EQ(root->chudanFlg, 1);
    }
    // Twenty minutes is 1200 s, beyond the 900 s after which a platform resume reboots the game,
    // so the checks below can tell the two kinds of resume apart.
    rt().virtualClock().shiftWall(20 * 60 * 1000);
    natives.share->report(ShareNative::Report::Closed);
    EXPECT_EQ(root->chudanFlg, 0);
    tick(30);
    EXPECT_TRUE(titleStarted()) << "an own resume never reboots";
    EXPECT_EQ(ads->countOf("showInterAdMC"), 0) << "nor shows the resume interstitial";
}

TEST_F(ServicesShellTest, AShareThatThrowsResumesAtOnce) {
    playIos();
    startAtTitle();
    natives.share->throwOnShare = true;
    // The test sends no Closed report after the throw, so the error path has to lift the
    // suspension itself.
    SysUtil::openShare("x");
    EXPECT_TRUE(logged("toShare でERROR発生"));
    EXPECT_EQ(root->chudanFlg, 0);
    // chudanFlg at 0 does not show that the app's own suspension is over as well; a Deactivate
    // that raises it again does.
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    EXPECT_EQ(root->chudanFlg, 1) << "the system's suspend is heard again";
    lifecycle->send(rt::Lifecycle::Event::Activate);
}

TEST_F(ServicesShellTest, LinksTakeTheServerSettingAndNoServerOpensNothing) {
    startAtTitle("https://127.0.0.1:9443");
    SysUtil::openReview();
    SysUtil::openLineFriend();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://127.0.0.1:9443/api_v1/review.php?app_id=231",
                                                        "https://127.0.0.1:9443/qv-friend?231-banner"}));
    EXPECT_EQ(SysUtil::storeRedirectUrl(), "https://127.0.0.1:9443/qv-vantoro");
    EXPECT_EQ(SysUtil::storeRedirectUrl("abc"), "https://127.0.0.1:9443/qv-abc");
    // The user id is percent-encoded as UTF-8: the space becomes %20 and the ampersand %26, so an
    // ampersand inside an id cannot begin another query parameter.
    EXPECT_EQ(SysUtil::contactUrl("ユーザー 1&"),
              "https://127.0.0.1:9443/api_v1/toiawase.php?app_name=%E3%83%B4%E3%82%A1%E3%83%B3%E3%83%88%E3%83%AD"
              "&app_ver=2.3.1&qv_user_id=%E3%83%A6%E3%83%BC%E3%82%B6%E3%83%BC%201%26");
    EXPECT_THROW(SysUtil::openContact(), std::logic_error);
    EXPECT_THROW(SysUtil::sendDebugData("A", "b", Value(1)), std::logic_error);
    SysUtil::openPrivacyPolicy();
    SysUtil::openOfficialTwitter();
    EXPECT_EQ(opener->opened.size(), 2u);
}

TEST_F(ServicesShellTest, WithoutAServerNoLinkOpens) {
    startAtTitle();
    SysUtil::openReview();
    SysUtil::openLineFriend();
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(logged("no app server is set"));
}

TEST_F(ServicesShellTest, EventNamesCarryTheirPaddedNumbers) {
    startAtTitle();
    struct Case {
        std::string name;
        std::int32_t number, digits;
        std::string expected;
    };
    // The digits are a minimum width, so 1000 with three digits stays whole. A negative number
    // leaves the name bare, while 0 counts as a number and gives Z-000.
    const std::vector<Case> cases = {
        {"UnlockMap", 7, 3, "UnlockMap-007"}, {"X", 1000, 3, "X-1000"}, {"X", -1, 3, "X"},
        {"Y", 5, 2, "Y-05"},                  {"Z", 0, 3, "Z-000"},
    };
    for (const auto& c : cases) EXPECT_EQ(SysUtil::eventName(c.name, c.number, c.digits), c.expected);
    SysUtil::sendStageHintEvent(2, 14);
    SysUtil::sendAfterEvent(3);
    SysUtil::sendEvent("SYS_StartupFromNotification");
    const auto all = shori->analytics->sentAndWaiting();
    // The names are searched for rather than compared as a list, so other events may be there too.
    // The underscore in SYS_StartupFromNotification comes out as a hyphen.
    for (const char* name : {"hint-002-014", "AfterPart-003", "SYS-StartupFromNotification"})
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
}

TEST_F(ServicesShellTest, PlayStatisticsAndTheirReset) {
    startAtTitle();
    EXPECT_EQ(SysUtil::getPlayTimeSec(), 0);
    store->set("System.PlayTimeSec", Value(321));
    store->set("System.ISCount", Value("4"));
    store->set("System.RVCount", Value(9));
    EXPECT_EQ(SysUtil::getPlayTimeSec(), 321);
    EXPECT_EQ(SysUtil::getISViewsCount(), 4);
    EXPECT_EQ(SysUtil::getRVViewsCount(), 9);
    // store->flushes keeps a snapshot per flush, so its size tells how often the store was saved
    // and its last entry what went out.
    const std::size_t flushes = store->flushes.size();
    ads->resetRewardedAdViewsCount();
    EXPECT_EQ(store->flushes.size(), flushes) << "the facade's reset does not flush";
    SysUtil::resetPlayData();
    ASSERT_EQ(store->flushes.size(), flushes + 1);
    // at() throws on an absent key, so the reset has to save zeros and not merely drop the keys.
    for (const char* key : {"System.PlayTimeSec", "System.ISCount", "System.RVCount"})
        EXPECT_EQ(store->flushes.back().at(key).toInt(), 0) << key;
}

TEST_F(ServicesShellTest, TheLegacyUserIdIsMadeOnceAndKept) {
    startAtTitle();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const std::string id = SysUtil::getUserId();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }));
    EXPECT_EQ(SysUtil::getUserId(), id);
    // The id must be in the last flushed snapshot, not just in memory, for a later start to find
    // it.
    EXPECT_EQ(store->flushes.back().at("qv_user_id").toString(), id);
#pragma GCC diagnostic pop
}

} // namespace
} // namespace game
