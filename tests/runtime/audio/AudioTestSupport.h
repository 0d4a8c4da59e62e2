#pragma once
// A temporary sounds folder filled with generated tones of known length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/audio/WavWriter.h"

namespace rt::test {

class TempSoundsDir {
public:
    TempSoundsDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantoro-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        std::filesystem::create_directory(sounds());
    }
    ~TempSoundsDir() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempSoundsDir(const TempSoundsDir&) = delete;
    TempSoundsDir& operator=(const TempSoundsDir&) = delete;

    std::filesystem::path root() const { return root_; }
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
    std::filesystem::path root_;
};

} // namespace rt::test
