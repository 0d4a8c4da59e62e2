#pragma once
// A runtime on the virtual clock with the recording audio device over a folder of test tones,
// and a store that counts its flushes: what the sound classes need, without the root object.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/UniqueTempDir.h"
#include "game/data/BaseSharedObject.h"
#include "game/sound/SoundHost.h"
#include "game/sound/SoundTable.h"
#include "runtime/audio/RecordingAudioDevice.h"
#include "runtime/audio/WavWriter.h"
#include "support/RuntimeFixture.h"

namespace game::test {

constexpr double kFrameMs = 1000.0 / 24;

class CountingStore final : public BaseSharedObject {
public:
    bool flush() override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

// Tones of known lengths, written once per test into a folder of their own.
class TempSounds {
public:
    void add(const std::string& name, double lengthMs) {
        ASSERT_TRUE(rt::writeWavFile(dir_ / (name + ".wav"), rt::makeTone(440, lengthMs, 8000)));
    }
    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    ::test::UniqueTempDir dir_{"vantoro-sound"};
};

class SoundFixture : public rt::test::RuntimeFixture {
protected:
    SoundFixture() : store(std::make_shared<CountingStore>()) {
        sounds.add("tone300", 300);
        sounds.add("tone1000", 1000);
        sounds.add("tone3000", 3000);
        // The game's own names: effects of half a second, music of three.
        for (const auto& row : SOUND_TABLE) {
            sounds.add(std::string(row.name), row.kind == SoundKind::BGM ? 3000 : 500);
        }
        rt::AudioOptions options;
        options.soundsDir = sounds.dir();
        device = std::make_shared<rt::RecordingAudioDevice>(rt().ticker(), options);
        rt().setService<rt::AudioDevice>(device);
    }

    SoundHost host() {
        return SoundHost{store, [this] { return fps; }, [this] { return chudanFlg == 1; }};
    }

    std::vector<rt::AudioCall> calls(rt::AudioCall::Kind kind, const std::string& sound = "") const {
        std::vector<rt::AudioCall> out;
        for (const auto& c : device->callsOf(kind)) {
            if (sound.empty() || c.sound == sound) out.push_back(c);
        }
        return out;
    }
    std::vector<double> volumesSet(const std::string& sound) const {
        std::vector<double> out;
        for (const auto& c : calls(rt::AudioCall::Kind::SetVolume, sound)) out.push_back(c.volume);
        return out;
    }
    // Volume steps come in at most one per 100 ms slot of channel position: step k (from 1)
    // lands on the first tick whose position lies in slot k.
    void expectOneStepPerSlot(const std::string& sound, double playedAtMs, double startMs = 0) const {
        const auto steps = calls(rt::AudioCall::Kind::SetVolume, sound);
        const int firstSlot = static_cast<int>(std::ceil(startMs / 100));
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const double position = startMs + steps[k].timeMs - playedAtMs;
            EXPECT_EQ(static_cast<int>(std::ceil(position / 100)), firstSlot + static_cast<int>(k) + 1)
                << "step " << k + 1 << " at position " << position;
        }
    }

    TempSounds sounds;
    std::shared_ptr<CountingStore> store;
    std::shared_ptr<rt::RecordingAudioDevice> device;
    int fps = 24;
    int chudanFlg = 0;
};

} // namespace game::test
