// The sound manager: the current BGM, the SE cache, the two owners of suspend and mute, the
// category volumes in the store with their delayed flush, and requests while suspended.
#include <gtest/gtest.h>

#include <memory>

#include "SoundTestSupport.h"
#include "game/sound/MySoundManager.h"

namespace game::test {
namespace {

using Kind = rt::AudioCall::Kind;

// Registers the sounds the tests share on top of the fixture's store, recording device and clock.
// A test that needs its own stored volumes, frame rate or suspend mark at creation must set it
// before calling make().
class MySoundManagerTest : public SoundFixture {
protected:
    std::unique_ptr<MySoundManager> make() {
        auto m = std::make_unique<MySoundManager>(host());
        // The base volumes 0.5 and 0.4 come back in the expected values below: with the category
        // volume at 1, BGM_A sounds at 0.5 and BGM_B at 0.4. Both use the same asset, so
        // volumesSet("tone3000") gathers the steps of either one.
        m->addBGM("BGM_A", "tone3000", 0, 30000, 0.5);
        m->addBGM("BGM_B", "tone3000", 0, 30000, 0.4);
        // Six effects, one more than the cache holds, so that playing them all forces one
        // eviction.
        for (const char* se : {"SE_1", "SE_2", "SE_3", "SE_4", "SE_5", "SE_6"}) m->addSE(se, "tone1000", 0, 1, 1);
        return m;
    }
};

TEST_F(MySoundManagerTest, FirstRunSetsUpTheVolumesAndFlushesAtOnce) {
    const auto m = make();
    EXPECT_EQ(store->data["masterVolIni"].toInt(), 1);
    EXPECT_EQ(store->data["bgmVol"].toNumber(), 1);
    EXPECT_EQ(store->data["seVol"].toNumber(), 1);
    // No tick has passed, so this flush comes from the creation itself and not from the delayed
    // one.
    EXPECT_EQ(store->flushes, 1);
    EXPECT_EQ(m->bgmVol(), 1);
}

TEST_F(MySoundManagerTest, LaterRunsTakeTheStoredVolumesAsTheyAre) {
    // After a restart the store gives scalars back as text.
    store->data["masterVolIni"] = Value("1");
    store->data["bgmVol"] = Value("0.4");
    store->data["seVol"] = Value("0.75");
    const auto m = make();
    // A stored masterVolIni marks the setup as done; the defaults must not overwrite the user's
    // volumes.
    EXPECT_EQ(store->flushes, 0);
    EXPECT_EQ(m->bgmVol(), 0.4);
    EXPECT_EQ(m->seVol(), 0.75);
}

TEST_F(MySoundManagerTest, StoredVolumesThatAreNoVolumesGetSafeValues) {
    store->data["masterVolIni"] = Value(1);
    store->data["bgmVol"] = Value("loud");
    // A number this time, but outside 0 to 1. It falls back to 1 just as the unreadable text does.
    store->data["seVol"] = Value(7);
    const auto m = make();
    EXPECT_EQ(m->bgmVol(), 1);
    EXPECT_EQ(m->seVol(), 1);
    EXPECT_TRUE(logged("bgmVol"));
}

TEST_F(MySoundManagerTest, VolumeSettersTruncateToTwoDecimalsAndLimit) {
    const auto m = make();
    struct Case {
        double given;
        double kept;
    };
    // 0.29 x 100 is 28.999... in binary: it must stay 0.29, as the user chose it.
    for (const Case c : {Case{0.579, 0.57}, {0.29, 0.29}, {0.57, 0.57}, {0.58, 0.58}, {1.5, 1}, {-0.2, 0}, {0, 0},
                         {1, 1}}) {
        m->setBgmVol(c.given);
        EXPECT_EQ(m->bgmVol(), c.kept) << c.given;
        // The store takes the new value in the setter itself; only the flush is delayed.
        EXPECT_EQ(store->data["bgmVol"].toNumber(), c.kept) << c.given;
        m->setSeVol(c.given);
        EXPECT_EQ(store->data["seVol"].toNumber(), c.kept) << c.given;
    }
}

TEST_F(MySoundManagerTest, CurrentVolumeIsBaseTimesCategoryInThreeDecimals) {
    auto m = make();
    m->addBGM("BGM_LOW", "tone3000", 0, 1, 0.2);
    struct Case {
        double category;
        double current;
    };
    // 0.2 x 0.35 is 0.06999... in binary: 0.07, not 0.069.
    for (const Case c : {Case{0.35, 0.07}, {0.29, 0.058}, {0.57, 0.114}, {1, 0.2}, {0.5, 0.1}}) {
        // No sound plays here: the current volume is worked out from the base 0.2 and the
        // category, for example 0.2 x 0.29 = 0.058.
        m->setBgmVol(c.category);
        EXPECT_EQ(m->getBgmCurrentVolPer("BGM_LOW"), c.current) << c.category;
    }
}

TEST_F(MySoundManagerTest, MasterVolumeReadEvensTheCategoriesOut) {
    const auto m = make();
    m->setBgmVol(0.4);
    m->setSeVol(0.7);
    // This getter writes. It takes the mean, (0.4 + 0.7) / 2 = 0.55, and sets both categories and
    // their stored values to it, so the separate settings are gone after one read.
    EXPECT_EQ(m->masterVol(), 0.55);
    EXPECT_EQ(m->seVol(), 0.55);
    EXPECT_EQ(store->data["bgmVol"].toNumber(), 0.55);
    EXPECT_EQ(store->data["seVol"].toNumber(), 0.55);
}

TEST_F(MySoundManagerTest, AVolumeChangeIsFlushedOnTheTwentyFourthTickAfterTheLastChange) {
    const auto m = make();
    // Creation has already flushed once on a first run, so the tests count from here.
    const int base = store->flushes;
    m->setBgmVol(0.5);
    tick(10);
    m->setSeVol(0.3); // a slider drag: the wait starts again
    // By now 33 ticks have passed since the first change but only 23 since the second. A wait that
    // did not start again would have flushed already.
    tick(23);
    EXPECT_EQ(store->flushes, base);
    EXPECT_TRUE(m->isFlushPending());
    tick();
    EXPECT_EQ(store->flushes, base + 1);
    // One change gives one flush; the wait does not repeat.
    tick(50);
    EXPECT_EQ(store->flushes, base + 1);
}

TEST_F(MySoundManagerTest, TheFlushWaitsTheFrameRateOfCreation) {
    // Must come before make(), because the manager takes its wait from the rate at creation: 30
    // ticks here in place of the usual 24.
    fps = 30;
    const auto m = make();
    const int base = store->flushes;
    m->setBgmVol(0.5);
    tick(29);
    EXPECT_EQ(store->flushes, base);
    tick();
    EXPECT_EQ(store->flushes, base + 1);
}

TEST_F(MySoundManagerTest, PlayingTheCurrentBgmAgainDoesNothingEvenWhenOffOrMuted) {
    const auto m = make();
    m->playBGM("BGM_A");
    m->playBGM("BGM_A");
    m->volOffBGM();
    m->playBGM("BGM_A");
    m->mute();
    m->playFadeBGM("BGM_A", 1000);
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(m->getCurrentBGM(), "BGM_A");

    m->playBGM("BGM_B"); // another name cuts the current one
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(m->getCurrentBGM(), "BGM_B");
}

TEST_F(MySoundManagerTest, UnregisteredAndEmptyNamesDoNothing) {
    const auto m = make();
    m->playBGM("BGM_A");
    // An unknown name is dropped before the current BGM is touched, so BGM_A plays on.
    m->playBGM("BGM_NONE");
    m->playBGM("");
    m->playSE("SE_NONE");
    m->playSE("");
    m->stopSE("SE_NONE");
    m->clearBGM("BGM_NONE");
    m->changeDefaultBgmVol("", 2);
    EXPECT_EQ(m->getCurrentBGM(), "BGM_A");
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(m->getBgmDefaultVolPer("BGM_NONE"), 0);
    m->addSE("", "tone300", 0, 1, 1);
    EXPECT_EQ(m->seNames().size(), 6u);
}

TEST_F(MySoundManagerTest, RegistrationKeepsTheFirstAndLimitsBaseVolumes) {
    const auto m = make();
    m->addBGM("BGM_A", "tone300", 0, 1, 0.9);
    m->addSE("SE_LOUD", "tone300", 0, 1, 3);
    m->addSE("SE_NEG", "tone300", 0, 1, -1);
    EXPECT_EQ(m->getBgmDefaultVolPer("BGM_A"), 0.5);
    // Base volumes of effects may go above 1, up to 2.5, unlike the category volumes, which end at
    // 1.
    EXPECT_EQ(m->getSeDefaultVolPer("SE_LOUD"), 2.5);
    EXPECT_EQ(m->getSeDefaultVolPer("SE_NEG"), 0);
}

TEST_F(MySoundManagerTest, FadeOutThenFadeInOfTheSameNameDoesNotRestart) {
    const auto m = make();
    m->playBGM("BGM_A");
    tick(5);
    m->stopFadeBGM(1000);
    tick(5);
    // BGM_A stays the current BGM until its fade-out ends, so this request counts as playing the
    // current one again and is dropped. The fade-out runs on, and the music stops.
    m->playFadeBGM("BGM_A", 1000);
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(m->getCurrentBGM(), "BGM_A");
    tick(30);
    EXPECT_EQ(m->getCurrentBGM(), "");
    EXPECT_FALSE(m->findBGM("BGM_A")->isPlay());
    // 1000 ms make ten slots of 100 ms. Nine of them set a volume; the tenth is the stop.
    EXPECT_EQ(volumesSet("tone3000").size(), 9u);
}

TEST_F(MySoundManagerTest, FadeOutThenFadeInOfAnotherNameCutsAndFadesInFromSilence) {
    const auto m = make();
    m->playBGM("BGM_A");
    tick(5);
    m->stopFadeBGM(1000);
    tick(5);
    // Drops the fade-out steps of BGM_A, which would otherwise be counted with those of BGM_B, as
    // both use tone3000.
    device->clearCalls();
    m->playFadeBGM("BGM_B", 1000);
    ASSERT_EQ(calls(Kind::Stop).size(), 1u);
    ASSERT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0);
    EXPECT_EQ(m->getCurrentBGM(), "BGM_B");
    const double playedAt = rt().clock().nowMs();
    tick(40);
    const auto v = volumesSet("tone3000");
    // A fade-in sets a volume in all ten slots, the last one being exactly the target of 0.4. A
    // fade-out has one step fewer, since it ends in a stop.
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v.back(), 0.4);
    EXPECT_FALSE(m->findBGM("BGM_B")->isFade());
    expectOneStepPerSlot("tone3000", playedAt);
}

TEST_F(MySoundManagerTest, FadeShorterThanOneSlotEndsAtOnce) {
    const auto m = make();
    m->playFadeBGM("BGM_A", 40);
    // 40 ms hold no full slot of 100 ms, so the sound starts at its full volume and no steps
    // follow.
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0.5);
    m->stopFadeBGM(40);
    EXPECT_EQ(m->getCurrentBGM(), "");
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
}

TEST_F(MySoundManagerTest, SixthEffectEvictsTheOneStartedLongestAgoEvenWhileItSounds) {
    const auto m = make();
    for (const char* se : {"SE_1", "SE_2", "SE_3", "SE_4", "SE_5"}) {
        m->playSE(se);
        // Gives each effect its own start time; without the tick the eviction would be decided by
        // the tie rule instead.
        tick();
    }
    m->playSE("SE_1"); // cached: restarts, evicts nothing, and is now the newest
    tick();
    // The one stop is SE_1's old channel, cut by its own restart.
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(m->cachedSENames().size(), 5u);

    device->clearCalls();
    m->playSE("SE_6");
    ASSERT_EQ(calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(calls(Kind::Stop)[0].timeMs, rt().clock().nowMs());
    EXPECT_FALSE(m->findSE("SE_2")->isPlay()); // still sounding when cut
    EXPECT_TRUE(m->findSE("SE_1")->isPlay());
    // SE_1 is the newest but is listed first, so the order of this list says nothing about age.
    EXPECT_EQ(m->cachedSENames(), (std::vector<std::string>{"SE_1", "SE_3", "SE_4", "SE_5", "SE_6"}));
}

TEST_F(MySoundManagerTest, EffectsStartedInTheSameMillisecondEvictTheEarliestEntry) {
    const auto m = make();
    for (const char* se : {"SE_1", "SE_2", "SE_3", "SE_4", "SE_5", "SE_6"}) m->playSE(se);
    EXPECT_FALSE(m->findSE("SE_1")->isPlay());
    EXPECT_EQ(m->cachedSENames(), (std::vector<std::string>{"SE_2", "SE_3", "SE_4", "SE_5", "SE_6"}));
}

TEST_F(MySoundManagerTest, StopsTakeEffectsOutOfTheCache) {
    const auto m = make();
    m->playSE("SE_1");
    m->playSE("SE_2");
    m->stopSE("SE_1");
    EXPECT_EQ(m->cachedSENames(), (std::vector<std::string>{"SE_2"}));
    m->clearSE("SE_2");
    EXPECT_TRUE(m->cachedSENames().empty());
    m->playSE("SE_3");
    m->stopSEAll();
    EXPECT_TRUE(m->cachedSENames().empty());
    EXPECT_EQ(device->playingCount(), 0u);
}

TEST_F(MySoundManagerTest, BgmResumesOnlyWhenBothOwnersHaveReleasedIt) {
    const auto m = make();
    m->playBGM("BGM_A");
    tick(12);
    // The argument true stands for the life-cycle as owner, no argument for the game. Each hold is
    // kept apart, and a release by an owner that holds nothing changes nothing.
    m->chudanBGM(true);
    EXPECT_EQ(device->playingCount(), 0u);
    m->rePlayBGM(); // the game's release: the life-cycle still holds it
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
    m->rePlayBGM(true);
    ASSERT_EQ(calls(Kind::Play).size(), 2u);
    // 12 ticks at 24 frames per second are 500 ms; the music goes on from there and not from its
    // start.
    EXPECT_NEAR(calls(Kind::Play)[1].startMs, 500, 1);

    // Held by both: the second release resumes.
    m->chudanBGM();
    m->chudanBGM(true);
    m->rePlayBGM(true);
    EXPECT_EQ(calls(Kind::Play).size(), 2u);
    m->rePlayBGM();
    EXPECT_EQ(calls(Kind::Play).size(), 3u);
}

TEST_F(MySoundManagerTest, SuspendStopsWhatDoesNotPlayAndResumesOnlyTheSuspended) {
    const auto m = make();
    m->playSE("SE_1");
    m->playSE("SE_2");
    m->stopSE("SE_2");
    m->chudanSEAll(true);
    EXPECT_TRUE(m->findSE("SE_1")->isChudan());
    // SE_2 was stopped before the suspend, so it gets no mark and must not start again on the
    // release.
    EXPECT_FALSE(m->findSE("SE_2")->isChudan());
    EXPECT_TRUE(m->cachedSENames().empty());
    device->clearCalls();
    m->rePlaySEAll(true);
    ASSERT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(calls(Kind::Play)[0].sound, "tone1000");
    EXPECT_TRUE(m->cachedSENames().empty()); // resumed effects sound outside the cache
}

TEST_F(MySoundManagerTest, GameOwnerLowersTheBattleMusicWhereItWas) {
    const auto m = make();
    m->playBGM("BGM_A");
    tick(24);
    m->chudanBGM();
    // Changed while suspended, the base volume is used by the resume; changed while sounding, as
    // further down, it reaches the channel at once.
    m->changeDefaultBgmVol("BGM_A", 0.15);
    m->rePlayBGM();
    ASSERT_EQ(calls(Kind::Play).size(), 2u);
    EXPECT_NEAR(calls(Kind::Play)[1].startMs, 1000, 1);
    EXPECT_EQ(calls(Kind::Play)[1].volume, 0.15);
    m->changeDefaultBgmVol("BGM_A", 0.2);
    EXPECT_EQ(m->findBGM("BGM_A")->soundChannel()->volume(), 0.2);
}

TEST_F(MySoundManagerTest, NoPlayDeleteAllEndsAGameOwnedSuspension) {
    const auto m = make();
    m->playBGM("BGM_A");
    tick(5);
    m->chudanBGM();
    m->rePlayBGM(true); // no effect on the game's own hold
    // Clears the suspended state, so the game's later release finds nothing to resume and no
    // second play is made.
    m->no_play_del_all();
    EXPECT_FALSE(m->findBGM("BGM_A")->isChudan());
    m->rePlayBGM();
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
}

TEST_F(MySoundManagerTest, UnmuteByEitherOwnerRestoresEverySoundWhileIsMutedStaysSet) {
    const auto m = make();
    m->playBGM("BGM_A");
    m->playSE("SE_1");
    m->mute();
    m->mute(true);
    EXPECT_EQ(m->findBGM("BGM_A")->soundChannel()->volume(), 0);
    // Each owner has its own mute flag, but the sounds keep no count of owners: one release makes
    // them all audible while the game's flag is still set.
    m->unMute(true);
    EXPECT_TRUE(m->isMuted());
    EXPECT_FALSE(m->isMutedFromSystem());
    EXPECT_EQ(m->findBGM("BGM_A")->soundChannel()->volume(), 0.5);
    EXPECT_EQ(m->findSE("SE_1")->soundChannel()->volume(), 1);
    m->unMute();
    EXPECT_FALSE(m->isMuted());
}

TEST_F(MySoundManagerTest, SwitchedOffCategoryPlaysSilentlyAndComesBackAtOnce) {
    const auto m = make();
    m->volOffBGM();
    // A switched-off category still starts the sound, at volume 0. Switching it on again only
    // raises the channel's volume, at the place the music has reached.
    m->playBGM("BGM_A");
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0);
    tick(10);
    m->volOnBGM();
    EXPECT_EQ(m->findBGM("BGM_A")->soundChannel()->volume(), 0.5);
    m->volOffSE();
    m->playSE("SE_1");
    EXPECT_EQ(calls(Kind::Play).back().volume, 0);
}

TEST_F(MySoundManagerTest, RequestsWhileSuspendedAreDroppedButSuspendAndRegistrationWork) {
    const auto m = make();
    m->playBGM("BGM_A");
    m->playSE("SE_1");
    tick(5);
    // Set before the suspend calls, as they must work under the mark. The requests after
    // clearCalls() must then leave no trace on the device or in the manager's state.
    chudanFlg = 1;
    m->chudanBGM(true);
    m->chudanSEAll(true);
    device->clearCalls();

    m->playBGM("BGM_B");
    m->playFadeBGM("BGM_B", 1000);
    m->stopBGM();
    m->stopFadeBGM(1000);
    m->playSE("SE_2");
    m->stopSE("SE_1");
    m->stopSEAll();
    m->volOffBGM();
    m->volOffSE();
    m->no_play_del_all();
    m->setLoopFedeBGM("BGM_A");
    m->rePlaySEAll(true); // the life-cycle's flag clears, but nothing resumes yet
    tick(5);
    EXPECT_TRUE(device->calls().empty());
    EXPECT_EQ(m->getCurrentBGM(), "BGM_A");
    EXPECT_FALSE(m->findBGM("BGM_A")->isVolumeOff());
    EXPECT_TRUE(m->findSE("SE_1")->isChudan());

    m->addSE("SE_LATE", "tone300", 0, 1, 1);
    EXPECT_NE(m->findSE("SE_LATE"), nullptr);

    // The resume as the life-cycle does it: clear the mark, then release.
    chudanFlg = 0;
    // The mark has to be cleared first: a release made under it resumes nothing, as seen above
    // with the effects. SE_1 kept its suspended state through that, so it and BGM_A now give the
    // two plays.
    m->rePlayBGM(true);
    m->rePlaySEAll(true);
    EXPECT_EQ(calls(Kind::Play).size(), 2u);
}

TEST_F(MySoundManagerTest, FadesAreSteppedOnlyWhileTheAppRuns) {
    const auto m = make();
    m->playFadeBGM("BGM_A", 1000);
    tick(4);
    const auto before = volumesSet("tone3000").size();
    // Only the mark is set and nothing is suspended, so it is the mark alone that halts the steps.
    // Ten ticks are about 417 ms and would otherwise have crossed several slots.
    chudanFlg = 1;
    tick(10);
    EXPECT_EQ(volumesSet("tone3000").size(), before);
}

TEST_F(MySoundManagerTest, LoopFadeEnvelopeRisesAndFallsEachPass) {
    const auto m = make();
    m->setLoopFedeBGM("BGM_A", 1000);
    const auto bgm = m->findBGM("BGM_A");
    EXPECT_TRUE(bgm->isName());
    EXPECT_TRUE(bgm->isLoop());
    m->playBGM("BGM_A");
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0);
    tick(30); // to slot 10 and a little past: the top of the rise
    const auto v = volumesSet("tone3000");
    ASSERT_GE(v.size(), 10u);
    // The envelope starts at 0 and rises by a tenth of the base 0.5 in each slot: 0.05 after the
    // first, 0.5 after the tenth. The steps are fractions, hence the small tolerance.
    EXPECT_NEAR(v[0], 0.05, 1e-12);
    EXPECT_NEAR(v[9], 0.5, 1e-12);
}

} // namespace
} // namespace game::test
