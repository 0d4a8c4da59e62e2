/*
 * Builds sine samples and turns them into a WAV file: a 44-byte header followed by the samples,
 * all little-endian. encodeWav() narrows the fields without checking them, so writeWavFile() runs
 * isValid() first, and a direct caller of encodeWav() has to bring data that would pass it. The
 * bytes are assembled in memory and reach the target name only by a rename.
 */
#include "runtime/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

// Shifting rather than copying memory puts the low byte first on any host: 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The array type makes a tag of any length but four fail to compile; the closing NUL is not
// written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

bool isValid(const WavData& wav) {
    // The byte limit keeps 44 + dataBytes, and the smaller RIFF size, within 32 bits. The modulo
    // comes after the channel check, so it never divides by zero.
    return wav.channels > 0 && wav.channels <= 16 && wav.sampleRate > 0 && wav.sampleRate <= 384000 &&
           wav.samples.size() % static_cast<std::size_t>(wav.channels) == 0 &&
           wav.samples.size() * sizeof(std::int16_t) <= 0xffffffffu - 44;
}

} // namespace

double WavData::lengthMs() const {
    if (channels <= 0 || sampleRate <= 0) return 0;
    // The integer division drops a partial last frame: 5 stereo samples count as 2 frames.
    return static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) * 1000.0 / sampleRate;
}

WavData makeTone(double frequencyHz, double lengthMs, int sampleRate, int channels, double amplitude) {
    WavData wav;
    wav.sampleRate = sampleRate;
    wav.channels = channels;
    // Written as a negation so that a NaN length also returns here, with no samples.
    if (sampleRate <= 0 || channels <= 0 || !(lengthMs > 0)) return wav;
    // 250 ms at 44100 Hz gives 11025 frames.
    const auto frames = static_cast<std::size_t>(std::llround(lengthMs * sampleRate / 1000.0));
    const double peak = std::clamp(amplitude, 0.0, 1.0) * 32767.0;
    wav.samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const auto s = static_cast<std::int16_t>(std::lrint(peak * std::sin(2 * std::numbers::pi * frequencyHz * t)));
        for (int c = 0; c < channels; ++c) wav.samples.push_back(s);
    }
    return wav;
}

std::vector<std::uint8_t> encodeWav(const WavData& wav) {
    const auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * sizeof(std::int16_t));
    const auto channels = static_cast<std::uint16_t>(wav.channels);
    const auto rate = static_cast<std::uint32_t>(wav.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (const std::int16_t s : wav.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeWavFile(const std::filesystem::path& file, const WavData& wav) {
    if (!isValid(wav)) {
        logError("wav: refusing to write " + file.string() + ": bad channel count, rate or sample count");
        return false;
    }
    const std::vector<std::uint8_t> bytes = encodeWav(wav);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the check below also catches a disk that fills up at the
        // last write; a failed open shows there too.
        out.close();
        if (!out) {
            logError("wav: cannot write " + temp.string());
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // Until this succeeds, an existing target keeps its old content.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        logError("wav: cannot move " + temp.string() + " to " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace rt
