#pragma once
// A temporary sounds folder filled with generated tones of known length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/audio/WavWriter.h"
#include "support/UniqueTempDir.h"

namespace rt::test {

class TempSoundsDir {
public:
    TempSoundsDir() { std::filesystem::create_directory(sounds()); }

    std::filesystem::path root() const { return root_.path(); }
    std::filesystem::path sounds() const { return root_ / "sounds"; }

    void addTone(const std::string& fileName, double ms, int rate, int channels, double hz = 440) const {
        ASSERT_TRUE(writeWavFile(sounds() / fileName, makeTone(hz, ms, rate, channels)));
    }
    // The tones the device tests use.
    void addStandardTones() const {
        addTone("tone500.wav", 500, 22050, 1);
        addTone("tone250s.wav", 250, 44100, 2, 660);
        addTone("tone1500.wav", 1500, 44100, 1, 330);
    }

private:
    ::test::UniqueTempDir root_{"vantoro-audio"};
};

} // namespace rt::test
