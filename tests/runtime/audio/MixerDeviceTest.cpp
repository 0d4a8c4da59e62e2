/*
 * Plays short tones through the SDL mixer on a driver that makes no noise, and checks positions,
 * loops, stops and completions as real time passes. Each test opens its own device, starts
 * channels, then pumps ticks until a condition holds, because completions are delivered inside a
 * tick and not on the mixer's thread. Where the mixer cannot open, the test checks the silent
 * fallback and ends early. The last test takes the factory through its ways of ending up silent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "AudioTestSupport.h"
#include "runtime/audio/MixerAudioDevice.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

using std::chrono::steady_clock;

// The real mixer on SDL's dummy driver, which consumes audio in real time. A machine where
// even that cannot open must still get a working (silent) device from the factory.
class MixerDeviceTest : public test::RuntimeFixture {
protected:
    // The driver must be chosen before a device opens, as SDL reads the variable when it starts
    // audio. The last argument overwrites an older value, so the bad driver name set by the
    // factory test does not reach a later test of this fixture.
    MixerDeviceTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.addStandardTones();
    }
    // Null means the mixer did not open and the fallback has already been checked, so callers just
    // return. The mixer is opened directly because createAudioDevice answers with the silent
    // device on the dummy driver.
    std::shared_ptr<MixerAudioDevice> open(int mixerChannels = 32) {
        AudioOptions options;
        options.soundsDir = dir.sounds();
        options.mixerChannels = mixerChannels;
        std::string error;
        auto device = MixerAudioDevice::open(rt().ticker(), options, &error);
        if (!device) {
            // Still a pass: what the game gets on such a machine is the silent device.
            std::cout << "note: the mixer did not open on the dummy driver (" << error << ")\n";
            expectSilentFallback(options);
        }
        return device;
    }
    void expectSilentFallback(const AudioOptions& options) {
        const auto fallback = createAudioDevice(options);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->kind(), "silent");
        EXPECT_TRUE(logged("silent"));
    }
    // Ticks (the virtual clock moves a frame each) until done() or a real-time bound.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 2) {
        // The bound is in real time because the mixer plays in real time, while tick() moves only
        // the virtual clock. The short sleep gives the audio thread time to consume samples
        // between ticks.
        const auto until = steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (steady_clock::now() > until) return false;
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The condition never holds, so this always runs to the time bound, and the false it gets back
    // is no failure.
    void pumpFor(double seconds) {
        pumpUntil([] { return false; }, seconds);
    }

    test::TempSoundsDir dir;
};

TEST_F(MixerDeviceTest, DecodedLengthsMatchTheFiles) {
    const auto device = open();
    if (!device) return;
    EXPECT_EQ(device->kind(), "mixer");
    // Resampled to the output rate, a sound may gain or lose a frame.
    const double frame = 1000.0 / device->sampleRate();
    // Two output frames are allowed for resampling: at 44100 Hz that is about 0.045 ms.
    EXPECT_NEAR(device->loadSound("tone500")->lengthMs(), 500, 2 * frame);
    EXPECT_NEAR(device->loadSound("tone250s")->lengthMs(), 250, 2 * frame);
    const auto missing = device->loadSound("absent");
    EXPECT_TRUE(missing->isMissing());
    EXPECT_DOUBLE_EQ(missing->lengthMs(), 1000);
    EXPECT_TRUE(device->loadSound("../tone500")->isMissing());
}

TEST_F(MixerDeviceTest, PlaysFromAnOffsetAndCompletesOnTheMainThread) {
    const auto device = open();
    if (!device) return;
    auto sound = device->loadSound("tone500");
    int completions = 0;
    bool inTick = false;
    const auto channel = device->play(sound, 300, 1, 2.5);
    EXPECT_FALSE(channel->isVirtual());
    EXPECT_EQ(channel->volume(), 2.5);
    // The thread id is taken here, on the test's thread, and compared when the callback runs. The
    // plain int and bool are enough only because the callback stays on this thread.
    channel->setOnComplete([&, thread = std::this_thread::get_id()] {
        EXPECT_EQ(std::this_thread::get_id(), thread);
        inTick = rt().ticker().inTick();
        ++completions;
    });
    sound.reset(); // the channel holds its own samples
    EXPECT_GE(channel->positionMs(), 300);
    EXPECT_LT(channel->positionMs(), 400);
    EXPECT_TRUE(pumpUntil([&] { return channel->positionMs() > 350; })) << channel->positionMs();
    EXPECT_TRUE(pumpUntil([&] { return completions > 0; })) << channel->positionMs();
    EXPECT_TRUE(inTick);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_NEAR(channel->positionMs(), 500, 1);
    // Keeps ticking after the end to show that the completion does not fire a second time.
    pumpFor(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(device->playingCount(), 0u);
}

TEST_F(MixerDeviceTest, LoopsRestartAtTheOffset) {
    const auto device = open();
    if (!device) return;
    int completions = 0;
    // Each pass runs from 150 to 250 ms, so three passes last about 300 ms, well inside the
    // two-second bound.
    const auto channel = device->play(device->loadSound("tone250s"), 150, 3);
    channel->setOnComplete([&] { ++completions; });
    double highest = 0;
    bool wrapped = false;
    EXPECT_TRUE(pumpUntil([&] {
        const double p = channel->positionMs();
        if (channel->isPlaying()) {
            EXPECT_GE(p, 150);
            // A position below the highest seen so far means a new pass has begun. Since highest
            // starts at 0, the first reading cannot count as a wrap.
            wrapped = wrapped || p < highest;
            highest = std::max(highest, p);
        }
        return completions > 0;
    }));
    EXPECT_TRUE(wrapped);
}

TEST_F(MixerDeviceTest, StopAllCutsEverythingAndFiresNoCompletion) {
    const auto device = open();
    if (!device) return;
    const auto sound = device->loadSound("tone250s");
    int completions = 0;
    std::vector<std::shared_ptr<Channel>> channels;
    for (int i = 0; i < 3; ++i) {
        channels.push_back(device->play(sound, 0, 1, 0.5));
        channels.back()->setOnComplete([&] { ++completions; });
    }
    ASSERT_TRUE(pumpUntil([&] { return channels[0]->positionMs() > 20; }));
    device->stopAll();
    const double rest = channels[0]->positionMs();
    EXPECT_LT(rest, 250);
    EXPECT_EQ(device->playingCount(), 0u);
    // 400 ms is longer than the whole 250 ms tone, so a completion that survived the stop would
    // show up here.
    pumpFor(0.4);
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ(channels[0]->positionMs(), rest);
    for (const auto& c : channels) EXPECT_FALSE(c->isPlaying());
    // The mixer channels are free again.
    EXPECT_FALSE(device->play(sound)->isVirtual());
}

TEST_F(MixerDeviceTest, ChannelsPastTheMixersCountPlayVirtuallyAndComplete) {
    // With two mixer channels the third play finds none left. It must still be accepted and must
    // report its end like the others.
    const auto device = open(2);
    if (!device) return;
    ASSERT_EQ(device->mixerChannelCount(), 2);
    const auto sound = device->loadSound("tone250s");
    int completions = 0;
    std::vector<std::shared_ptr<Channel>> channels;
    for (int i = 0; i < 3; ++i) {
        channels.push_back(device->play(sound));
        channels.back()->setOnComplete([&] { ++completions; });
    }
    EXPECT_FALSE(channels[0]->isVirtual());
    EXPECT_FALSE(channels[1]->isVirtual());
    EXPECT_TRUE(channels[2]->isVirtual());
    EXPECT_TRUE(pumpUntil([&] { return completions == 3; })) << completions;
}

TEST_F(MixerDeviceTest, TheFactoryFallsBackToSilenceWithoutAnExit) {
    AudioOptions options;
    options.soundsDir = dir.sounds();
    // The dummy driver (set above) is a machine without sound output as far as the game goes.
    expectSilentFallback(options);
    options.tryMixer = false;
    EXPECT_EQ(createAudioDevice(options)->kind(), "silent");

    // A driver that cannot open at all.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(MixerAudioDevice::open(rt().ticker(), options, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Clears the lines logged by the earlier fallbacks, so that the match below can come only from
    // this call.
    logLines.clear();
    // It was switched off above; without this the factory would not try the mixer and the bad
    // driver would go untested.
    options.tryMixer = true;
    const auto fallback = createAudioDevice(options);
    EXPECT_EQ(fallback->kind(), "silent");
    EXPECT_TRUE(logged("no sound output"));
    // And it works: sounds have lengths, channels complete.
    int completions = 0;
    // The handle is dropped at once, so the device has to keep the channel alive. From 10 ms there
    // are 240 ms left: the first tick reads the clock before it has moved, so the seventh reads 6
    // frames, 250 ms, and completes it.
    fallback->play(fallback->loadSound("tone250s"), 10)->setOnComplete([&] { ++completions; });
    tick(7);
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace rt
