// Writes one placeholder WAV per name of the game's sound table into a folder, so that every
// sound the game asks for is audible and found: short distinct blips for effects, a few
// seconds of a looping phrase for music. Files already holding the same bytes are left alone.
//
//   soundgen <sounds folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/sound/SoundTable.h"
#include "runtime/audio/WavWriter.h"

namespace {

constexpr int kRate = 22050;

// Equal-tempered note n semitones above A3 (220 Hz).
double note(int semitones) { return 220.0 * std::pow(2.0, semitones / 12.0); }

// Short ramps at both ends so that a note starts and stops without a click.
void ramp(rt::WavData& wav, double ms) {
    const auto n = std::min(wav.samples.size() / 2, static_cast<std::size_t>(ms * kRate / 1000));
    for (std::size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n);
        wav.samples[i] = static_cast<std::int16_t>(wav.samples[i] * g);
        auto& tail = wav.samples[wav.samples.size() - 1 - i];
        tail = static_cast<std::int16_t>(tail * g);
    }
}

void append(rt::WavData& out, const rt::WavData& part) {
    out.samples.insert(out.samples.end(), part.samples.begin(), part.samples.end());
}

// An effect: two rising notes, pitch and length picked by the effect's place in the table.
rt::WavData effect(int index) {
    const double lengthMs = 200 + (index % 7) * 50; // 200 ... 500 ms
    rt::WavData wav;
    wav.sampleRate = kRate;
    auto first = rt::makeTone(note(index % 24), lengthMs * 0.5, kRate, 1, 0.5);
    auto second = rt::makeTone(note(index % 24 + 7), lengthMs * 0.5, kRate, 1, 0.5);
    ramp(first, 5);
    ramp(second, 5);
    append(wav, first);
    append(wav, second);
    return wav;
}

// Music: a four-second phrase of eight notes that loops, in a key of its own.
rt::WavData music(int index) {
    static constexpr int kPhrase[] = {0, 4, 7, 12, 7, 4, 2, 5};
    rt::WavData wav;
    wav.sampleRate = kRate;
    for (const int step : kPhrase) {
        auto part = rt::makeTone(note(index * 2 - 12 + step), 500, kRate, 1, 0.35);
        ramp(part, 10);
        append(wav, part);
    }
    return wav;
}

bool sameBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <sounds folder>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "soundgen: cannot create " << dir << ": " << ec.message() << "\n";
        return 1;
    }

    std::set<std::string_view> done;
    int effects = 0;
    int tracks = 0;
    int written = 0;
    for (const auto& row : game::SOUND_TABLE) {
        if (!done.insert(row.name).second) continue; // a repeated row changes nothing
        const bool isMusic = row.kind == game::SoundKind::BGM;
        const rt::WavData wav = isMusic ? music(tracks++) : effect(effects++);
        const auto file = dir / (std::string(row.name) + ".wav");
        if (sameBytes(file, rt::encodeWav(wav))) continue;
        if (!rt::writeWavFile(file, wav)) {
            std::cerr << "soundgen: cannot write " << file << "\n";
            return 1;
        }
        ++written;
    }
    std::cout << "soundgen: " << effects << " effects, " << tracks << " music loops in " << dir << " (" << written
              << " written)\n";
    return 0;
}
