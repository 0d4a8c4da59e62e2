/*
 * Sends life-cycle events to a started root and checks what the suspend, resume, reboot and exit
 * paths leave behind. An event reaches the MainShori that the root owns, which sets chudanFlg,
 * stops or restores the frame rate, silences the sound and saves the store; the tests read the
 * results from the root, the stage, the store's flush snapshots and the log. Time away is made by
 * shifting the wall clock, so no test waits for it. Main and MainShori each keep one registered
 * instance, so a test that starts several roots must drop the old one first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/BattleScene.h"
#include "game/services/MyAnalytics.h"
#include "game/services/MyOptIn.h"
#include "game/shell/MainShori.h"
#include "game/services/SysUtil.h"
#include "game/sound/SoundMaster.h"
#include "game/util/Device.h"
#include "runtime/system/Platform.h"
#include "ShellFixture.h"

namespace game::test {
namespace {

class LifecycleTest : public ShellFixture {
protected:
    // The root started and the title scene running.
    void startAtTitle() {
        startRoot();
        ASSERT_TRUE(tickUntil([&] { return titleStarted(); }));
        tick(2);
    }
    rt::VirtualClock& clock() { return rt().virtualClock(); }
    std::int64_t nowSec() { return clock().wallMs() / 1000; }
    // Needs at least one flush before it; back() on an empty list is undefined.
    const ValueMap& lastFlush() const { return store->flushes.back(); }
    // A missing key gives -1, which fails the comparisons with a time or a duration instead of
    // throwing.
    static std::int32_t intAt(const ValueMap& m, const char* key) {
        const auto it = m.find(key);
        return it == m.end() ? -1 : it->second.toInt();
    }
};

// A stage's start and clear reach the analytics once per install, whoever asks again and after a
// restart (a new analytics service reads what went out from the store).
TEST_F(LifecycleTest, StageEventsGoOutOncePerInstall) {
    startAtTitle();
    auto& analytics = *root->mainShori->analytics;
    const auto seen = [&](const std::string& name) {
        const auto all = analytics.sentAndWaiting();
        return std::count(all.begin(), all.end(), name);
    };
    EXPECT_EQ(seen("Stage-First-000-Begin"), 1) << "the first save's";
    SysUtil::sendStageClearEvent(0);
    SysUtil::sendStageStartEvent(1);
    SysUtil::sendStageClearEvent(0);
    SysUtil::sendStageStartEvent(1);
    tick(6);
    EXPECT_EQ(analytics.DEBUG_getWaitingQueueCount(), 0u);
    EXPECT_EQ(seen("Stage-First-000-Clear"), 1) << "the second copy is dropped at the head";
    EXPECT_EQ(seen("Stage-First-001-Begin"), 1);
    // The store holds short names joined by commas: F, the stage in three digits, then B for Begin
    // or C for Clear. F000B is the start of stage 0, and the repeats add nothing.
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_STAGE).toString(), "F000B,F000C,F001B");
    EXPECT_EQ(lastFlush().at(std::string(MyAnalytics::KEY_SENT_STAGE)).toString(), "F000B,F000C,F001B");

    // A second service over the same store knows F001B from it, so the start of stage 1 is refused
    // and stage 2 alone goes out. The false argument asks for Begin.
    MyAnalytics afterRestart;
    afterRestart.sendStageEvent(1, false);
    afterRestart.sendStageEvent(2, false);
    tick(4);
    EXPECT_EQ(afterRestart.sentAndWaiting(), (std::vector<std::string>{"Stage-First-002-Begin"}));
    EXPECT_EQ(MyAnalytics::stageShortName("Stage-First-012-Clear"), "F012C");
}

TEST_F(LifecycleTest, DesktopDisplayMetrics) {
    stage().setScreenSize(1920, 1080); // the window's size never changes the desktop metrics
    startRoot();
    EXPECT_EQ(root->displayWidth, 640);
    EXPECT_EQ(root->displayHeight, 1120);
    EXPECT_EQ(root->adjY, 0);
    EXPECT_EQ(root->fps, 24);
    EXPECT_DOUBLE_EQ(shori->screenScale, 1);
    EXPECT_DOUBLE_EQ(shori->STAGE_WIDTH, 1920);
    EXPECT_DOUBLE_EQ(shori->screenResolutionY, 1120);
    EXPECT_FALSE(shori->kuroobiFlg);
    EXPECT_EQ(stage().backgroundColor(), 0x000000u);
    EXPECT_EQ(store->get("event_user_kubun").toInt(), 1) << "fresh install";
}

TEST_F(LifecycleTest, PhoneScreenMetrics) {
    struct Case {
        int w, h;
        int displayWidth, displayHeight, adjY;
        double scale;
    };
    // The base area is 640 by 1120. 1080x1890 fits it exactly at a scale of 1.6875. 720x1280 has a
    // scale of 1.125, so 1280 becomes 1137 and adjY is half of the extra 17, cut to 8. 1080x2400
    // would give 1422, but the height stops at 1270 and adjY is 75. 1536x2048 is wider in shape:
    // the height stays 1120 and the width grows to 840.
    for (const Case c : {Case{1080, 2400, 640, 1270, 75, 1080.0 / 640}, Case{1536, 2048, 840, 1120, 0, 1536.0 / 840},
                         Case{1080, 1890, 640, 1120, 0, 1080.0 / 640}, Case{720, 1280, 640, 1137, 8, 720.0 / 640}}) {
        auto platform = std::make_shared<rt::Platform>();
        platform->osString = "Linux 5.10 Android 13";
        platform->manufacturer = "Android";
        platform->screenWidth = c.w;
        platform->screenHeight = c.h;
        rt().setService(platform);
        Device::reset();
        startRoot();
        EXPECT_EQ(root->displayWidth, c.displayWidth) << c.w << "x" << c.h;
        EXPECT_EQ(root->displayHeight, c.displayHeight) << c.w << "x" << c.h;
        EXPECT_EQ(root->adjY, c.adjY) << c.w << "x" << c.h;
        EXPECT_NEAR(shori->screenScale, c.scale, 1e-12);
        // A root made while another is registered stays idle, so each round takes this one off the
        // stage, frees it and clears both instances before the next.
        root->removeFromParent();
        root.reset();
        Main::resetInstance();
        MainShori::resetInstance();
    }
}

TEST_F(LifecycleTest, VersionTextsFromTheDescriptor) {
    startRoot();
    EXPECT_EQ(shori->airVer, "0.9.4");
    EXPECT_EQ(shori->vNo, "2.3.1");
    // Both readers look at the file again when called, so changing it under a running root changes
    // their answers; with no file they give "0" and an empty text.
    std::filesystem::remove(appDir / "app.xml");
    EXPECT_EQ(MainShori::getAirVerFromManifest(), "0");
    EXPECT_EQ(MainShori::getAppVerFromManifest(), "");
    writeFile(appDir / "app.xml", "<application>\n<versionNumber>\n3</versionNumber>\n</application>");
    EXPECT_EQ(MainShori::getAirVerFromManifest(), "0") << "no namespace";
    EXPECT_EQ(MainShori::getAppVerFromManifest(), "") << "not on one line";
}

TEST_F(LifecycleTest, PlatformSuspendSavesAndSilences) {
    startAtTitle();
    ASSERT_EQ(audio->playingCount(), 1u) << "the title's music";
    clock().shiftWall(125'000);
    // This count is also the index of the first flush the suspend makes. That one must already
    // hold the time of leaving and the play time; later flushes add more.
    const std::size_t flushesBefore = store->flushes.size();
    lifecycle->send(rt::Lifecycle::Event::Deactivate);

    EXPECT_EQ(root->chudanFlg, 1);
    EXPECT_FALSE(shori->chudanSystemFlg);
    EXPECT_EQ(stage().frameRate(), 0);
    EXPECT_EQ(audio->playingCount(), 0u);
    EXPECT_TRUE(logged("アプリ中断。"));
    ASSERT_GT(store->flushes.size(), flushesBefore);
    EXPECT_EQ(intAt(store->flushes[flushesBefore], "System.LastAppData"), nowSec());
    EXPECT_GE(intAt(store->flushes[flushesBefore], "System.PlayTimeSec"), 125);
    // The title stamps its interruption after the life-cycle's flush; the analytics queue's
    // flush right after carries it to the database.
    const auto stamped = lastFlush().find("chudanTime");
    ASSERT_NE(stamped, lastFlush().end());
    EXPECT_DOUBLE_EQ(stamped->second.toNumber(), static_cast<double>(clock().wallMs()));
    EXPECT_TRUE(lastFlush().count(std::string(MyAnalytics::KEY_WAITING)));

    // Sound requests while suspended are dropped; the silence loop keeps the output quiet.
    root->soundMaster->playSE("SE_BTN");
    tick(3);
    EXPECT_EQ(audio->playingCount(), 0u);

    // A second platform suspend changes nothing.
    const std::int32_t first = store->get("System.LastAppData").toInt();
    // The 30 s shift would make a second stamp differ from the first, so equality shows that none
    // was made.
    clock().shiftWall(30'000);
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    EXPECT_EQ(store->get("System.LastAppData").toInt(), first);

    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_EQ(stage().frameRate(), 24);
    EXPECT_TRUE(logged("アプリ復帰。"));
    tick(2);
    EXPECT_EQ(audio->playingCount(), 1u) << "the music resumes";
}

TEST_F(LifecycleTest, SuspendDuringABattleKeepsFpsAtTheGameRate) {
    startAtTitle();
    stage().setFrameRate(30); // as the battle scene sets it
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    EXPECT_EQ(root->fps, 24) << "the suspend must not leave the battle's rate in fps";
    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_EQ(stage().frameRate(), 30) << "the resume restores the rate in force at the suspend";
    // The second round shows that the rate to restore is taken anew at the suspend: a remembered
    // 30 would come back here.
    stage().setFrameRate(24); // back on the main scene
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_EQ(stage().frameRate(), 24);
    EXPECT_EQ(root->fps, 24);
}

TEST_F(LifecycleTest, RebootAfterFifteenMinutesAway) {
    // The limit is 900 s inclusive: 899 s away resumes the game where it was, 900 s restarts it.
    for (const auto& [away, reboots] : {std::pair{899, false}, std::pair{900, true}}) {
        startAtTitle();
        logLines.clear();
        lifecycle->send(rt::Lifecycle::Event::Deactivate);
        clock().shiftWall(away * 1000LL);
        lifecycle->send(rt::Lifecycle::Event::Activate);
        EXPECT_EQ(logged("ゲーム再起動。"), reboots) << away;
        EXPECT_EQ(root->sceneController->isChanging(), reboots) << away;
        if (reboots) {
            EXPECT_TRUE(tickUntil([&] { return titleStarted(); }));
            EXPECT_EQ(ads->zengamenCnt(), 1) << "the maker's ad shows again on the rebooted title";
        }
        dropRoot();
    }
}

TEST_F(LifecycleTest, AnAppSuspendIgnoresThePlatformResumeAndNeverReboots) {
    startAtTitle();
    shori->deactivate(); // a video ad starts
    // The platform's own pair arrives inside the app's suspension, with 1200 s between, enough for
    // a reboot if the platform's resume were followed.
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    clock().shiftWall(20 * 60 * 1000);
    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_EQ(root->chudanFlg, 1) << "the platform's resume is ignored during the video";
    logLines.clear();
    shori->activate(); // the video ends
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_FALSE(shori->chudanSystemFlg);
    EXPECT_FALSE(logged("ゲーム再起動。"));
}

TEST_F(LifecycleTest, ClosingTheWindowSuspendsBeforeItExits) {
    startAtTitle();
    clock().shiftWall(60'000);
    const std::size_t flushesBefore = store->flushes.size();
    // No Deactivate comes first, so Exit by itself has to run the suspend's save before it ends.
    lifecycle->send(rt::Lifecycle::Event::Exit);
    ASSERT_GT(store->flushes.size(), flushesBefore) << "nothing was saved at exit";
    EXPECT_EQ(intAt(store->flushes[flushesBefore], "System.LastAppData"), nowSec());
    EXPECT_GE(intAt(store->flushes[flushesBefore], "System.PlayTimeSec"), 60);
    EXPECT_TRUE(lastFlush().count("chudanTime"));
    const int suspended = lineOf("アプリ中断。"), ended = lineOf("アプリ終了。");
    ASSERT_GE(suspended, 0);
    // An absent line has a negative index, so this comparison also fails when the exit line is
    // missing.
    EXPECT_LT(suspended, ended);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_TRUE(shori->disposed());
    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_EQ(root->chudanFlg, 1) << "an exited life-cycle follows no more events";
}

TEST_F(LifecycleTest, ExitByDefaultEndsTheRuntimeLoop) {
    startRoot();
    shori->setExitHook(nullptr);
    // Calls exit on an object that never had a hook set. The default marks the runtime for exit
    // and returns, so the request and its code can be read afterwards.
    MainShori fresh; // not registered; its default hook is the runtime's exit
    fresh.exit();
    EXPECT_TRUE(rt().exitRequested());
    EXPECT_EQ(rt().exitCode(), 0);
}

TEST_F(LifecycleTest, ResumeInterstitialOnlyWhereItIsSwitchedOn) {
    startAtTitle();
    // With an ad ready, a missing interstitial can be put down to the switch and not to the lack
    // of an ad.
    ads->readyInterAdRectan = true;
    // Consent handling completes one second after leaving the title; complete it by hand here.
    shori->optIn->call();
    tick(30);
    ASSERT_TRUE(shori->optIn->optInCompleted());
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_FALSE(ads->isShownInterAdMC()) << "the title switches the resume interstitial off";

    ads->setChudanFukkiOn(true);
    lifecycle->send(rt::Lifecycle::Event::Deactivate);
    lifecycle->send(rt::Lifecycle::Event::Activate);
    EXPECT_TRUE(ads->isShownInterAdMC());
}

} // namespace
} // namespace game::test
