/*
 * Checks the recording device, which plays nothing aloud and works out positions and ends from the
 * runtime's virtual clock, so results are exact and need no waiting. Time moves only through
 * tick() or a direct advance of the clock; a channel's end is noticed inside a tick, and its
 * callback runs there. The device also logs its calls with their times, which the volume test and
 * the last test read back. The fixture builds a device over a temporary folder of tones and
 * registers it as the audio service.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "AudioTestSupport.h"
#include "runtime/audio/RecordingAudioDevice.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

// Milliseconds the virtual clock moves in one tick, at 24 frames a second: about 41.67.
constexpr double kFrame = 1000.0 / 24;

class RecordingDeviceTest : public test::RuntimeFixture {
protected:
    RecordingDeviceTest() {
        dir.addStandardTones();
        device = makeDevice(32);
    }
    // Also makes the new device the runtime's audio service in place of the one before, so a test
    // that wants another channel count can call it again.
    std::shared_ptr<RecordingAudioDevice> makeDevice(int mixerChannels) {
        AudioOptions options;
        options.soundsDir = dir.sounds();
        options.mixerChannels = mixerChannels;
        auto d = std::make_shared<RecordingAudioDevice>(rt().ticker(), options);
        rt().setService<AudioDevice>(d);
        return d;
    }
    // Counts completions and checks they run inside a tick, on this thread.
    std::function<void()> counter(int& count) {
        // The count is held by reference, so it must outlive every tick in which the channel could
        // still complete. The thread id is the one that called counter().
        return [this, &count, thread = std::this_thread::get_id()] {
            EXPECT_TRUE(rt().ticker().inTick());
            EXPECT_EQ(std::this_thread::get_id(), thread);
            ++count;
        };
    }

    test::TempSoundsDir dir;
    std::shared_ptr<RecordingAudioDevice> device;
};

TEST_F(RecordingDeviceTest, SoundsHaveTheirFilesLengths) {
    EXPECT_DOUBLE_EQ(device->loadSound("tone500")->lengthMs(), 500);
    EXPECT_DOUBLE_EQ(device->loadSound("tone250s")->lengthMs(), 250);
    EXPECT_FALSE(device->loadSound("tone1500")->isMissing());
    EXPECT_EQ(&rt().service<AudioDevice>(), device.get());
}

TEST_F(RecordingDeviceTest, PositionStartsAtTheOffsetAndFollowsTheClock) {
    const auto channel = device->play(device->loadSound("tone500"), 200, 2);
    EXPECT_DOUBLE_EQ(channel->positionMs(), 200);
    tick(5); // 5 frames of clock
    EXPECT_NEAR(channel->positionMs(), 200 + 5 * kFrame, 1e-6);
    tick(4); // 375 ms played: into the second pass, which starts at the offset again
    // Nine frames are 375 ms. The first pass took 500 - 200 = 300 ms, so the second is 75 ms in,
    // at 275 ms.
    EXPECT_NEAR(channel->positionMs(), 200 + (9 * kFrame - 300), 1e-6);
    EXPECT_TRUE(channel->isPlaying());
}

TEST_F(RecordingDeviceTest, CompletionRunsOnceInTheTickTheLastLoopEnds) {
    struct Case {
        double startMs;
        int loops;
        int ticksBefore; // ticks whose clock reading is before the end
    };
    // 500 ms sound: (500-200)*2 = 600 ms ends at the 16th tick (625 ms); 490 ms at the 13th
    // (500 ms); loops below 1 count as one. No end falls on a tick's reading.
    for (const Case c : {Case{200, 2, 15}, Case{10, 1, 12}, Case{10, 0, 12}, Case{450, 3, 4}}) {
        int completions = 0;
        const auto channel = device->play(device->loadSound("tone500"), c.startMs, c.loops);
        channel->setOnComplete(counter(completions));
        tick(c.ticksBefore);
        EXPECT_EQ(completions, 0) << c.startMs << " x" << c.loops;
        EXPECT_TRUE(channel->isPlaying());
        tick();
        EXPECT_EQ(completions, 1) << c.startMs << " x" << c.loops;
        EXPECT_FALSE(channel->isPlaying());
        EXPECT_DOUBLE_EQ(channel->positionMs(), 500);
        // Thirty more ticks are 1250 ms, longer than any case here lasts, so a repeated completion
        // would be counted.
        tick(30);
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(device->playingCount(), 0u);
}

TEST_F(RecordingDeviceTest, StartPastTheEndCompletesOnTheNextTick) {
    int completions = 0;
    // The offset is far beyond the 500 ms tone, so nothing is left to play. The end still waits
    // for a tick, which leaves the caller time to set its callback after play returns.
    const auto channel = device->play(device->loadSound("tone500"), 9999);
    channel->setOnComplete(counter(completions));
    EXPECT_EQ(completions, 0); // never inside the call that started it
    tick();
    EXPECT_EQ(completions, 1);
}

TEST_F(RecordingDeviceTest, StoppingFiresNoCompletionEvenWhenItWasDue) {
    enum class How { Stop, StopAll };
    for (const How how : {How::Stop, How::StopAll}) {
        // Covers both ways to stop, each with time left on the sound and with its end already
        // passed but not yet noticed. In both states the stop wins and the callback stays silent.
        for (const bool alreadyDue : {false, true}) {
            int completions = 0;
            const auto channel = device->play(device->loadSound("tone250s"));
            channel->setOnComplete(counter(completions));
            tick(2);
            const double position = channel->positionMs();
            const auto cut = [&] { how == How::Stop ? channel->stop() : device->stopAll(); };
            if (alreadyDue) {
                // The end is noticed in this tick, but a task queued before it stops first.
                rt().virtualClock().advance(1000);
                // Posted tasks run in the tick before the device looks for ended channels. If that
                // order changed, the completion would fire first and the count below would be 1.
                rt().tasks().post(cut);
                tick();
            } else {
                cut();
                EXPECT_DOUBLE_EQ(channel->positionMs(), position); // rests where it was cut
            }
            // Forty ticks are about 1667 ms, far past the 250 ms tone.
            tick(40);
            EXPECT_EQ(completions, 0) << (how == How::Stop ? "stop" : "stopAll") << " due=" << alreadyDue;
            EXPECT_FALSE(channel->isPlaying());
        }
    }
    EXPECT_EQ(device->playingCount(), 0u);
}

TEST_F(RecordingDeviceTest, StopAllCutsEveryChannel) {
    const auto sound = device->loadSound("tone1500");
    std::vector<std::shared_ptr<Channel>> channels;
    for (int i = 0; i < 5; ++i) channels.push_back(device->play(sound, i * 100.0));
    EXPECT_EQ(device->playingCount(), 5u);
    device->stopAll();
    EXPECT_EQ(device->playingCount(), 0u);
    for (const auto& c : channels) EXPECT_FALSE(c->isPlaying());
}

TEST_F(RecordingDeviceTest, VolumeIsKeptUnclampedButNeverNegative) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto channel = device->play(device->loadSound("tone500"), 0, 1, 2.5);
    EXPECT_EQ(channel->volume(), 2.5);
    struct Case {
        double set;
        double reads;
    };
    for (const Case c : {Case{0.03, 0.03}, Case{2.5, 2.5}, Case{-1, 0}, Case{nan, 0}}) {
        channel->setVolume(c.set);
        EXPECT_EQ(channel->volume(), c.reads) << c.set;
    }
    // The log keeps what was asked, so a test of the caller sees its own numbers.
    const auto sets = device->callsOf(AudioCall::Kind::SetVolume);
    // Four entries, one for each setVolume: the 2.5 given to play belongs to the Play entry.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[2].volume, -1);
    // NaN is not equal to itself, so it needs isnan and not a comparison.
    EXPECT_TRUE(std::isnan(sets[3].volume));
}

TEST_F(RecordingDeviceTest, DroppingTheSoundAndTheHandleKeepsTheChannelPlaying) {
    int completions = 0;
    auto sound = device->loadSound("tone250s");
    auto channel = device->play(sound, 10);
    // A weak pointer watches the channel without keeping it alive. Once both handles are gone, it
    // can be locked only if the device side still owns the channel.
    std::weak_ptr<Channel> watch = channel;
    channel->setOnComplete(counter(completions));
    sound.reset();
    channel.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(watch.lock()->isPlaying());
    tick(7);
    EXPECT_EQ(completions, 1);
}

TEST_F(RecordingDeviceTest, ChannelsPastTheMixersCountAreVirtualAndStillComplete) {
    // Replaces the fixture's 32-channel device, both in the member and as the service.
    device = makeDevice(2);
    const auto sound = device->loadSound("tone250s");
    int completions = 0;
    std::vector<std::shared_ptr<Channel>> channels;
    for (int i = 0; i < 4; ++i) {
        channels.push_back(device->play(sound, 10));
        channels.back()->setOnComplete(counter(completions));
    }
    EXPECT_FALSE(channels[0]->isVirtual());
    EXPECT_FALSE(channels[1]->isVirtual());
    EXPECT_TRUE(channels[2]->isVirtual());
    EXPECT_TRUE(channels[3]->isVirtual());
    tick(2);
    EXPECT_GT(channels[3]->positionMs(), 0);
    // Seven ticks in all: the seventh reads 250 ms, past the 240 ms left from the 10 ms offset.
    // The real and the virtual channels all end in that tick.
    tick(5);
    EXPECT_EQ(completions, 4);
    // With the mixer free again, a new channel gets a real one.
    EXPECT_FALSE(device->play(sound)->isVirtual());
}

TEST_F(RecordingDeviceTest, AMissingNameGivesASilentSoundThatStillTakesTime) {
    const auto sound = device->loadSound("BGM_NOT_THERE");
    EXPECT_TRUE(sound->isMissing());
    EXPECT_EQ(sound->name(), "BGM_NOT_THERE");
    EXPECT_DOUBLE_EQ(sound->lengthMs(), 1000);
    EXPECT_TRUE(logged("BGM_NOT_THERE"));
    int completions = 0;
    const auto channel = device->play(sound, 10);
    channel->setOnComplete(counter(completions));
    // A missing sound counts as 1000 ms, so 990 ms are left. The 24th tick reads 23 frames, 958.3
    // ms, and the 25th reads 1000 ms.
    tick(24);
    EXPECT_EQ(completions, 0);
    tick();
    EXPECT_EQ(completions, 1);
}

TEST_F(RecordingDeviceTest, BadNamesAreRefusedAndReachNoFile) {
    // A real sound just outside the sounds folder that a path-like name would reach.
    dir.addTone("../x.wav", 300, 8000, 1);
    // The explicit length of 6 keeps the zero byte and the text after it in the name; built from
    // the literal alone, the string would end at "x".
    for (const std::string& name : std::vector<std::string>{"../x", "..", "a/b", "a\\b", std::string("x\0.wav", 6), ""}) {
        logLines.clear();
        const auto sound = device->loadSound(name);
        EXPECT_TRUE(sound->isMissing()) << name;
        // The file outside lasts 300 ms, so a length of 1000 shows that the placeholder came back
        // and not that tone.
        EXPECT_DOUBLE_EQ(sound->lengthMs(), 1000) << name;
        EXPECT_TRUE(logged("refused")) << name;
    }
}

TEST_F(RecordingDeviceTest, AFileThatIsNoSoundIsLoggedAndSilent) {
    std::ofstream(dir.sounds() / "broken.wav") << "not a wav at all";
    const AudioOptions options{dir.sounds()};
    // A second device on the same ticker. It is not registered, so the service remains the
    // fixture's device.
    RecordingAudioDevice fresh(rt().ticker(), options);
    const auto sound = fresh.loadSound("broken");
    EXPECT_TRUE(sound->isMissing());
    EXPECT_TRUE(logged("broken"));
}

TEST_F(RecordingDeviceTest, PlayingNoSoundGivesAStoppedChannel) {
    // A null sound still gives a usable handle, so a caller may stop it or set its volume without
    // checking first.
    const auto channel = device->play(nullptr);
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(channel->isPlaying());
    channel->stop();
    channel->setVolume(1);
    EXPECT_TRUE(logged("play without a sound"));
}

TEST_F(RecordingDeviceTest, EveryCallIsRecordedWithTheClock) {
    const auto sound = device->loadSound("tone250s");
    tick(2);
    const auto a = device->play(sound, 50, 3, 2.5);
    tick(3);
    a->setVolume(0.4);
    a->stop();
    const auto b = device->play(sound, 10);
    tick(7);
    device->stopAll();

    using K = AudioCall::Kind;
    // Times are in frames since the start. The second play begins at frame 5 with 240 ms left, and
    // its end is noticed 6 frames later (250 ms), at 11. The seventh tick then moves the clock to
    // 12, where StopAll is logged. The first channel was stopped, so it has no Complete entry.
    const std::vector<std::pair<K, double>> expected = {
        {K::Load, 0},          {K::Play, 2 * kFrame}, {K::SetVolume, 5 * kFrame}, {K::Stop, 5 * kFrame},
        {K::Play, 5 * kFrame}, {K::Complete, 11 * kFrame}, {K::StopAll, 12 * kFrame},
    };
    const auto& calls = device->calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i].first) << i;
        EXPECT_NEAR(calls[i].timeMs, expected[i].second, 1e-6) << i;
        // StopAll concerns no single sound, so its name is not checked.
        if (calls[i].kind != K::StopAll) {
            EXPECT_EQ(calls[i].sound, "tone250s") << i;
        }
    }
    EXPECT_EQ(calls[1].startMs, 50);
    EXPECT_EQ(calls[1].loops, 3);
    EXPECT_EQ(calls[1].volume, 2.5);
    EXPECT_EQ(calls[2].volume, 0.4);
    device->clearCalls();
    EXPECT_TRUE(device->calls().empty());
}

} // namespace
} // namespace rt
