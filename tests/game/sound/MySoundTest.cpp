// The sound player alone, through the recording device: passes, fades slot by slot, mute as
// an overlay, suspension with its position, envelopes.
#include <gtest/gtest.h>

#include <memory>

#include "SoundTestSupport.h"
#include "game/sound/MySound.h"

namespace game::test {
namespace {

using Kind = rt::AudioCall::Kind;

class MySoundTest : public SoundFixture {
protected:
    std::shared_ptr<MySound> make(const std::string& asset, int loops, double volume) {
        return std::make_shared<MySound>(asset, 0, loops, volume, false, asset);
    }
    // Ticks with the sound stepped once per tick, as the manager does while it fades.
    void run(MySound& s, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            if (s.isPlay() && (s.isFade() || (s.isName() && s.isLoop()))) s.sound_loop();
            tick();
        }
    }
};

TEST_F(MySoundTest, PlayingASoundingOneRestartsItOnANewChannel) {
    const auto s = make("tone1000", 1, 0.8);
    s->_play();
    tick(3);
    const auto first = s->soundChannel();
    s->_play();
    EXPECT_NE(s->soundChannel(), first);
    EXPECT_FALSE(first->isPlaying());
    ASSERT_EQ(calls(Kind::Play).size(), 2u);
    EXPECT_EQ(calls(Kind::Play)[1].startMs, 0);
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(device->playingCount(), 1u);
}

TEST_F(MySoundTest, PassesAreCountedByCompletionsAndGoOnAfterAFinishedPlay) {
    const auto s = make("tone300", 3, 1);
    s->_play();
    tick(30); // 1.25 s: three passes of 300 ms
    EXPECT_EQ(calls(Kind::Play).size(), 3u);
    EXPECT_EQ(calls(Kind::Complete).size(), 3u);
    EXPECT_FALSE(s->isPlay());
    EXPECT_EQ(s->soundLen(), 3); // the data stays loaded
    EXPECT_EQ(calls(Kind::Load).size(), 1u);

    // No stop in between: the count goes on from 3, so it sounds once.
    device->clearCalls();
    s->_play();
    tick(30);
    EXPECT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_FALSE(s->isPlay());

    // A stop clears the count.
    s->_stop();
    device->clearCalls();
    s->_play();
    tick(30);
    EXPECT_EQ(calls(Kind::Play).size(), 3u);
}

TEST_F(MySoundTest, FadeInRisesOneTenthPerSlotToTheCurrentVolume) {
    const auto s = make("tone3000", 1, 0.3);
    s->_play(1000);
    ASSERT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0);
    run(*s, 40);
    const auto v = volumesSet("tone3000");
    ASSERT_EQ(v.size(), 10u);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)], 0.03 * (i + 1), 1e-12) << i;
    EXPECT_EQ(v[9], 0.3);
    EXPECT_FALSE(s->isFade());
    expectOneStepPerSlot("tone3000", 0);
}

TEST_F(MySoundTest, FadeOutFallsFromTheChannelVolumeAndEndsInAStopThatRunsTheCallback) {
    const auto s = make("tone3000", 1, 0.5);
    s->_play();
    tick(2);
    int done = 0;
    s->_stop_fade(1000, [&] { ++done; });
    run(*s, 30);
    const auto v = volumesSet("tone3000");
    ASSERT_EQ(v.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(v[static_cast<std::size_t>(i)], 0.5 - 0.05 * (i + 1), 1e-12) << i;
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->isPlay());
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
    // The tenth step: when the position (played from 0) enters slot 10.
    EXPECT_GT(calls(Kind::Stop)[0].timeMs, 900);
    EXPECT_LE(calls(Kind::Stop)[0].timeMs, 900 + kFrameMs);
}

TEST_F(MySoundTest, FadeShorterThanOneSlotEndsAtOnceAtItsTarget) {
    // Fade-in: full volume from the start, nothing left to step.
    const auto s = make("tone3000", 1, 0.6);
    s->_play(50);
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0.6);
    EXPECT_FALSE(s->isFade());
    run(*s, 10);
    EXPECT_TRUE(volumesSet("tone3000").empty());

    // Fade-out: silent at once, stopped and its callback run.
    int done = 0;
    s->_stop_fade(99, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->isPlay());
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
}

TEST_F(MySoundTest, VolumeAboveOneReachesTheChannelUnclamped) {
    const auto s = make("tone1000", 1, 2.5);
    s->changeMasterVol(1);
    s->_play();
    EXPECT_EQ(calls(Kind::Play)[0].volume, 2.5);
    EXPECT_EQ(s->soundChannel()->volume(), 2.5);
}

TEST_F(MySoundTest, MuteIsAnOverlayOverFades) {
    // Muted during a fade-in, unmuted after it ended: the full volume.
    const auto s = make("tone3000", 1, 0.3);
    s->_play(1000);
    run(*s, 6);
    s->mute(true);
    EXPECT_EQ(s->soundChannel()->volume(), 0);
    run(*s, 30);
    EXPECT_FALSE(s->isFade());
    EXPECT_EQ(s->soundChannel()->volume(), 0);
    s->mute(false);
    EXPECT_EQ(s->soundChannel()->volume(), 0.3);

    // A fade-out started while muted has a table of zeros: silent from its next step on.
    s->mute(true);
    s->_stop_fade(1000, nullptr);
    s->mute(false);
    EXPECT_EQ(s->soundChannel()->volume(), 0.3);
    run(*s, 4);
    EXPECT_EQ(s->soundChannel()->volume(), 0);
    run(*s, 30);
    EXPECT_FALSE(s->isPlay());
}

TEST_F(MySoundTest, SuspendDuringFadeInResumesAtThePositionAndFinishesTheFade) {
    const auto s = make("tone3000", 1, 0.3);
    s->_play(1000);
    run(*s, 8); // three steps: 0.09
    EXPECT_NEAR(s->soundChannel()->volume(), 0.09, 1e-12);
    const double position = s->soundChannel()->positionMs();
    s->_chudan();
    EXPECT_TRUE(s->isChudan());
    EXPECT_FALSE(s->isPlay());
    EXPECT_EQ(s->soundChannel(), nullptr);
    tick(20);
    device->clearCalls();

    s->_rePlay();
    ASSERT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(calls(Kind::Play)[0].startMs, static_cast<int>(position));
    EXPECT_NEAR(calls(Kind::Play)[0].volume, 0.09, 1e-12);
    run(*s, 40);
    const auto v = volumesSet("tone3000");
    ASSERT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[0], 0.12, 1e-12);
    EXPECT_EQ(v.back(), 0.3);
}

TEST_F(MySoundTest, SuspendDuringFadeOutEndsTheSoundThen) {
    const auto s = make("tone3000", 1, 0.3);
    s->_play();
    int done = 0;
    s->_stop_fade(1000, [&] { ++done; });
    run(*s, 4);
    s->_chudan();
    EXPECT_EQ(done, 1);
}

TEST_F(MySoundTest, OnlyASuspensionMakesTheNextStartUseTheStoppedPosition) {
    const auto s = make("tone3000", 1, 1);
    s->_play();
    tick(12);
    s->_stop();
    s->_play();
    EXPECT_EQ(calls(Kind::Play).back().startMs, 0);
    tick(12);
    s->_chudan();
    s->_rePlay();
    EXPECT_NEAR(calls(Kind::Play).back().startMs, 500, 1);
}

TEST_F(MySoundTest, EnvelopePointsLandOnTheirSlots) {
    const auto s = make("tone1000", 1, 1);
    s->_start_vol(0.2);
    s->_insert_vol(50, 0.6);    // under 100 ms: slot 1
    s->_insert_vol(99999, 0.8); // past the length: the end point, slot 10
    EXPECT_TRUE(s->isName());
    EXPECT_TRUE(s->isLoop());
    s->changeMasterVol(0.5);
    s->_play();
    EXPECT_EQ(calls(Kind::Play)[0].volume, 0.1);
    run(*s, 6); // slots 1 and 2
    const auto v = volumesSet("tone1000");
    ASSERT_GE(v.size(), 2u);
    EXPECT_NEAR(v[0], 0.3, 1e-12);
    EXPECT_NEAR(v[1], (0.6 + 0.2 / 9) * 0.5, 1e-12);
}

TEST_F(MySoundTest, CompletionOfAChannelForgottenByAResetIsIgnored) {
    const auto s = make("tone300", 2, 1);
    s->_play();
    s->_reset_vol();
    EXPECT_FALSE(s->isPlay());
    tick(20); // the forgotten channel sounds to its end
    EXPECT_EQ(calls(Kind::Complete).size(), 1u);
    EXPECT_EQ(calls(Kind::Play).size(), 1u); // no second pass started from it
}

} // namespace
} // namespace game::test
