#pragma once
// 16-bit PCM WAV files, for the placeholder-sound tool and for tests that need sounds of a
// known length.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace rt {

struct WavData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved frames

    double lengthMs() const;
};

// A sine tone; amplitude 0 … 1 of full scale, the same on every channel.
WavData makeTone(double frequencyHz, double lengthMs, int sampleRate = 44100, int channels = 1, double amplitude = 0.5);
std::vector<std::uint8_t> encodeWav(const WavData& wav);
// Written to a temporary file next to the target and renamed over it; false (logged) on failure
// or on data that is no valid WAV (no channels, a bad rate, a partial last frame).
bool writeWavFile(const std::filesystem::path& file, const WavData& wav);

} // namespace rt
