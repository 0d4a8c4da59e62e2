// The game's sound front over the real sound table, the static front, and the silence while
// the app is suspended.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SoundTestSupport.h"
#include "game/sound/SilenceLoop.h"
#include "game/sound/SoundDG.h"
#include "game/sound/SoundMaster.h"

namespace game::test {
namespace {

using Kind = rt::AudioCall::Kind;

// Plays sounds through the sound front on a virtual clock and reads the result back from the calls
// the recording device noted. Tests go through startUp(), which builds a master over the fixture's
// host, registers it with the static front and applies the stored settings. Whatever a test puts
// into the store must therefore be there before startUp(). Counts of device calls add up over a
// test unless it clears them.
class SoundMasterTest : public SoundFixture {
protected:
    // The registered master is static and would outlive the test. Without the reset, the static
    // front test could not begin with nothing registered when it runs after others in one process.
    ~SoundMasterTest() override { SoundDG::resetInstance(); }
    // Start-up as the root runs it.
    std::shared_ptr<SoundMaster> startUp() {
        auto master = std::make_shared<SoundMaster>(host());
        SoundDG::regist(master);
        master->muteSet();
        master->initMasterVolume();
        return master;
    }
};

TEST_F(SoundMasterTest, TableRegistersFiftyEffectsAndSevenTracksFirstRowWinning) {
    const auto master = startUp();
    EXPECT_EQ(master->sm.seNames().size(), 50u);
    EXPECT_EQ(master->sm.bgmNames().size(), 7u);
    EXPECT_EQ(master->getSeDefaultVolPer("SE_CAR_NOISE"), 0.3);
    EXPECT_EQ(master->getSeDefaultVolPer("SE_BELL"), 0.5);
    EXPECT_EQ(master->getBgmDefaultVolPer("BGM_KAKO"), 0.7);

    // Three passes of the first "SE_CAR_NOISE" row.
    master->playSE("SE_CAR_NOISE");
    // 40 ticks of 1000/24 ms are about 1667 ms, enough for three passes of the 500 ms tone.
    tick(40);
    EXPECT_EQ(calls(Kind::Play, "SE_CAR_NOISE").size(), 3u);
    EXPECT_EQ(calls(Kind::Complete, "SE_CAR_NOISE").size(), 3u);
}

// The base of SE_SLIDE_OPEN is 2.5, so a category volume of 0.5 gives 1.25, and nothing cuts the
// product to 1. Halving is exact in binary, which is why the doubles can be compared with
// EXPECT_EQ.
TEST_F(SoundMasterTest, ChannelVolumeIsBaseTimesCategoryAboveOneIncluded) {
    const auto master = startUp();
    struct Case {
        double seVol;
        double slideOpen;
        double nextDay;
    };
    for (const Case c : {Case{1, 2.5, 0.2}, Case{0.5, 1.25, 0.1}}) {
        master->setSeVol(c.seVol);
        // Cleared in each pass so that indexes 0 and 1 below are this pass's two plays, in call
        // order.
        device->clearCalls();
        master->playSE("SE_SLIDE_OPEN");
        master->playSE("SE_NEXT_DAY");
        ASSERT_EQ(calls(Kind::Play).size(), 2u);
        EXPECT_EQ(calls(Kind::Play)[0].volume, c.slideOpen) << c.seVol;
        EXPECT_EQ(calls(Kind::Play)[1].volume, c.nextDay) << c.seVol;
    }
}

TEST_F(SoundMasterTest, StoredCategoryVolumesReachEverySoundAtStartUp) {
    store->data["masterVolIni"] = Value("1");
    store->data["bgmVol"] = Value("0.5");
    store->data["seVol"] = Value("0.4");
    const auto master = startUp();
    EXPECT_EQ(master->getBgmCurrentVolPer("BGM_FANCY_POP"), 0.3);
    // The effect's base of 2.5 times the stored 0.4 gives 1.
    EXPECT_EQ(master->getSeCurrentVolPer("SE_SLIDE_OPEN"), 1);
    master->playBGM("BGM_FANCY_POP");
    // Index 0 is the first play since the test began, so this also holds only as long as start-up
    // itself plays nothing.
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0.3);
}

// Only the value one, as number or as text, turns the sound off; 0, 2 and a missing key leave it
// on. Off means that the sounds are still played, but at volume 0, so two Play calls are expected
// in either case.
TEST_F(SoundMasterTest, SoundNgOfOneStartsWithBothCategoriesOff) {
    struct Case {
        Value soundNg;
        bool off;
    };
    for (const Case& c : {Case{Value(1), true}, Case{Value("1"), true}, Case{Value(0), false},
                          Case{Value(2), false}, Case{Value(), false}}) {
        // The store is kept from pass to pass. The undefined case stands for a missing key, so the
        // value of the pass before has to go.
        store->data.erase("soundNg");
        if (!c.soundNg.isUndefined()) store->data["soundNg"] = c.soundNg;
        const auto master = startUp();
        device->clearCalls();
        master->playSE("SE_BUTTON");
        master->playBGM("BGM_DAY_LOOP");
        ASSERT_EQ(calls(Kind::Play).size(), 2u);
        EXPECT_EQ(calls(Kind::Play)[0].volume == 0, c.off) << c.soundNg.toString();
        EXPECT_EQ(calls(Kind::Play)[1].volume == 0, c.off) << c.soundNg.toString();
        // The device is shared by the passes while each has a new master, so this master stops its
        // own sounds before it goes.
        master->stopBGM();
        master->stopSEAll();
    }
}

TEST_F(SoundMasterTest, FrontForwardsWithOneSecondFades) {
    const auto master = startUp();
    master->playFadeBGM("BGM_EIGYO");
    EXPECT_EQ(master->sm.getCurrentBGM(), "BGM_EIGYO");
    tick(30);
    // 30 ticks are 1250 ms, which covers a fade of one second: ten volume steps on the way in. The
    // fade out then adds nine, and the count of 19 below is the sum of both.
    EXPECT_EQ(volumesSet("BGM_EIGYO").size(), 10u);
    master->stopFadeBGM();
    tick(30);
    EXPECT_EQ(master->sm.getCurrentBGM(), "");
    EXPECT_EQ(volumesSet("BGM_EIGYO").size(), 19u);
}

TEST_F(SoundMasterTest, StaticFrontReachesTheSameSoundsOnceRegistered) {
    SoundDG::playSE("SE_BUTTON"); // nothing registered yet
    EXPECT_TRUE(calls(Kind::Play).empty());
    const auto master = startUp();
    SoundDG::playSE("SE_BUTTON");
    SoundDG::playFadeBGM("BGM_BATTLE");
    // Exactly one play: the call made before the registration was dropped, not kept for later.
    EXPECT_EQ(calls(Kind::Play, "SE_BUTTON").size(), 1u);
    EXPECT_EQ(master->sm.getCurrentBGM(), "BGM_BATTLE");
    SoundDG::addSE("SE_EXTRA", "SE_PA", 0, 1);
    EXPECT_EQ(master->getSeDefaultVolPer("SE_EXTRA"), 0.8);
    SoundDG::stopFadeBGM();
    tick(30);
    EXPECT_EQ(master->sm.getCurrentBGM(), "");
}

TEST_F(SoundMasterTest, SilenceLoopCutsEverySoundOnEveryTickUntilUnhooked) {
    const auto master = startUp();
    master->playSE("SE_BUTTON");
    // After this the master no longer knows the channel, so only a stop of the whole device can
    // silence it.
    master->sm.resetSE("SE_BUTTON"); // a forgotten channel still sounds
    SilenceLoop silence;
    SilenceLoop::stopAllSound();
    EXPECT_EQ(device->playingCount(), 0u);
    EXPECT_EQ(calls(Kind::StopAll).size(), 1u);

    silence.hook();
    silence.hook(); // never twice
    tick(4);
    // One StopAll from the direct call and one for each of four ticks make 5. A second hook that
    // counted would give 9.
    EXPECT_EQ(calls(Kind::StopAll).size(), 5u);
    EXPECT_TRUE(silence.isHooked());
    silence.unhook();
    tick(4);
    EXPECT_EQ(calls(Kind::StopAll).size(), 5u);
}

TEST_F(SoundMasterTest, LifeCycleSuspendAndResumeKeepTheMusicWhereItWas) {
    const auto master = startUp();
    master->playBGM("BGM_DAY_LOOP");
    master->playSE("SE_BUTTON");
    tick(12);
    // Suspend: mark, pause as the life-cycle, cut everything.
    chudanFlg = 1;
    master->chudanBGM(true);
    master->chudanSEAll(true);
    SilenceLoop silence;
    SilenceLoop::stopAllSound();
    silence.hook();
    master->playSE("SE_COIN"); // a callback firing while suspended plays nothing
    tick(10);
    // The list of Play calls is empty, so the effect was refused outright and not merely cut by
    // the loop afterwards.
    EXPECT_TRUE(calls(Kind::Play, "SE_COIN").empty());
    // Resume.
    silence.unhook();
    chudanFlg = 0;
    // The loop must be unhooked before the music returns, or its next tick would cut it again. The
    // suspended flag is cleared first too, as the host's callback reports it to the sound classes.
    master->rePlayBGM(true);
    master->rePlaySEAll(true);
    const auto music = calls(Kind::Play, "BGM_DAY_LOOP");
    ASSERT_EQ(music.size(), 2u);
    // Twelve ticks before the suspension are 500 ms. The ten ticks spent suspended do not count,
    // or the start would be near 917 ms.
    EXPECT_NEAR(music[1].startMs, 500, 1);
    EXPECT_EQ(calls(Kind::Play, "SE_BUTTON").size(), 2u);
}

} // namespace
} // namespace game::test
