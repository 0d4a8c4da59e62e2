/*
 * Checks that tones written as WAV files measure back to the same length, and that the length
 * probes cope with damaged or cut headers. The WAV cases start from one good buffer and overwrite
 * fields by offset, while the Ogg case assembles its pages byte by byte, so both depend on fixed
 * header positions. The remaining tests cover which sound names are accepted and which files a
 * folder registers when it is constructed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "runtime/audio/AudioProbe.h"
#include "runtime/audio/SoundFolder.h"
#include "runtime/audio/WavWriter.h"

namespace rt {
namespace {

TEST(WavWriter, WritesFilesWhoseLengthReadsBack) {
    test::TempSoundsDir dir;
    struct Case {
        double ms;
        int rate;
        int channels;
    };
    for (const Case c : {Case{500, 22050, 1}, Case{250, 44100, 2}, Case{1, 8000, 1}}) {
        const auto file = dir.sounds() / "t.wav";
        const WavData wav = makeTone(440, c.ms, c.rate, c.channels);
        ASSERT_TRUE(writeWavFile(file, wav));
        // A tone holds whole frames, so its length may miss the request by up to one frame, which
        // lasts 1000 / rate ms.
        EXPECT_NEAR(wav.lengthMs(), c.ms, 1000.0 / c.rate);
        const auto probed = probeSoundLengthMs(file);
        ASSERT_TRUE(probed.has_value());
        EXPECT_DOUBLE_EQ(*probed, wav.lengthMs());
        // A 44-byte header plus two bytes per sample: 250 ms at 44100 Hz in stereo is 22050
        // samples, so 44144 bytes.
        EXPECT_EQ(std::filesystem::file_size(file), 44 + wav.samples.size() * 2);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.sounds() / "t.wav.tmp"));
}

TEST(WavWriter, RefusesDataThatIsNoWav) {
    test::TempSoundsDir dir;
    WavData partialFrame{44100, 2, {1, 2, 3}};
    WavData noChannels{44100, 0, {}};
    EXPECT_FALSE(writeWavFile(dir.sounds() / "a.wav", partialFrame));
    EXPECT_FALSE(writeWavFile(dir.sounds() / "b.wav", noChannels));
    EXPECT_FALSE(writeWavFile(dir.root() / "missing-folder" / "c.wav", makeTone(440, 10)));
    EXPECT_TRUE(std::filesystem::is_empty(dir.sounds()));
}

// By default 800 mono samples, so 1600 data bytes after the header, played at 16000 bytes per
// second.
std::vector<std::uint8_t> wavBytes(double ms = 100) { return encodeWav(makeTone(440, ms, 8000, 1)); }

void setLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(AudioProbe, WavHeadersAreCheckedNotTrusted) {
    EXPECT_DOUBLE_EQ(*probeWavLengthMs(wavBytes()), 100);

    auto claimsTooMuch = wavBytes();
    setLe32(claimsTooMuch, 40, 0xffffffffu); // a streamed file: count what is there
    EXPECT_DOUBLE_EQ(*probeWavLengthMs(claimsTooMuch), 100);

    auto truncated = wavBytes();
    // Leaves 16 data bytes behind the header, 1 ms of sound. Told the full size of 1644 bytes as
    // well, the probe counts all 1600 again.
    truncated.resize(60);
    EXPECT_DOUBLE_EQ(*probeWavLengthMs(truncated), 16.0 * 1000 / 16000);
    // Only the head was read, but the file is whole.
    EXPECT_DOUBLE_EQ(*probeWavLengthMs(truncated, wavBytes().size()), 100);

    auto zeroRate = wavBytes();
    // Offset 28 holds the byte rate, and zero there gives no length. Offset 16 is the size of the
    // fmt chunk, which then reaches far past the buffer, and 36 bytes end just before the data
    // chunk.
    setLe32(zeroRate, 28, 0);
    auto hugeFmt = wavBytes();
    setLe32(hugeFmt, 16, 0x7fffffffu);
    auto noData = wavBytes();
    noData.resize(36);
    const std::vector<std::uint8_t> notRiff = {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const std::vector<std::uint8_t>* bad : std::initializer_list<const std::vector<std::uint8_t>*>{&zeroRate, &hugeFmt, &noData, &notRiff})
        EXPECT_FALSE(probeWavLengthMs(*bad).has_value());
    EXPECT_FALSE(probeWavLengthMs({}).has_value());
}

// The pages a Vorbis stream begins and ends with, as far as the probe reads them.
std::vector<std::uint8_t> oggPage(std::uint64_t granule, std::vector<std::uint8_t> packet) {
    // The granule fills bytes 6 to 13, and the fields after it stay zero up to byte 26. One
    // segment length follows, so the packet starts at byte 28 and must be under 255 bytes, the
    // length that would mark it as continued.
    std::vector<std::uint8_t> page = {'O', 'g', 'g', 'S', 0, 0};
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
    page.resize(26, 0);
    page.push_back(1);
    page.push_back(static_cast<std::uint8_t>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

TEST(AudioProbe, OggLengthIsTheLastGranuleOverTheRate) {
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    const std::uint32_t rate = 48000;
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
    id.resize(30, 0);
    std::vector<std::uint8_t> file = oggPage(0, id);
    const auto middle = oggPage(48000, std::vector<std::uint8_t>(10, 7));
    const auto last = oggPage(72000, std::vector<std::uint8_t>(10, 7));
    // All ones means that no packet ends on this page, so the probe must use the 72000 before it:
    // 72000 / 48000 is 1.5 s.
    const auto noPacketEnds = oggPage(~std::uint64_t{0}, std::vector<std::uint8_t>(10, 7));
    file.insert(file.end(), middle.begin(), middle.end());
    file.insert(file.end(), last.begin(), last.end());
    EXPECT_DOUBLE_EQ(*probeOggLengthMs(file, file), 1500);
    auto withOpenPage = file;
    withOpenPage.insert(withOpenPage.end(), noPacketEnds.begin(), noPacketEnds.end());
    EXPECT_DOUBLE_EQ(*probeOggLengthMs(withOpenPage, withOpenPage), 1500);

    auto notVorbis = file;
    // The packet starts at 28 with its type, so 29 is the first letter of the name, and the rate
    // lies 12 bytes into the packet.
    notVorbis[29] = 'X';
    auto zeroRate = file;
    for (int i = 0; i < 4; ++i) zeroRate[28 + 12 + i] = 0;
    const std::vector<std::uint8_t> headerOnly(file.begin(), file.begin() + 20);
    for (const std::vector<std::uint8_t>* bad : std::initializer_list<const std::vector<std::uint8_t>*>{&notVorbis, &zeroRate, &headerOnly})
        EXPECT_FALSE(probeOggLengthMs(*bad, *bad).has_value());
}

TEST(SoundFolder, NamesAreBareFileStems) {
    struct Case {
        std::string name;
        bool valid;
    };
    // Single dots are fine, but two in a row are refused anywhere. The explicit length 3 keeps the
    // zero byte, where a plain literal would end the string.
    const std::vector<Case> cases = {
        {"BGM_TITLE", true}, {"se.click", true}, {"効果音", true}, {"", false},       {"..", false},
        {"../x", false},     {"a/b", false},     {"a\\b", false}, {std::string("a\0b", 3), false},
        {"x..y", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidSoundName(c.name), c.valid) << c.name;
}

TEST(SoundFolder, ScansOnceAndPrefersOgg) {
    test::TempSoundsDir dir;
    dir.addTone("both.wav", 10, 8000, 1);
    dir.addTone("both.ogg", 10, 8000, 1); // content does not matter to the registry
    dir.addTone("Upper.WAV", 10, 8000, 1);
    dir.addTone("notes.txt", 10, 8000, 1);
    std::filesystem::create_directory(dir.sounds() / "folder.wav");
    const SoundFolder folder(dir.sounds());
    // The two files called "both" count as one name; the text file and the directory with a sound
    // extension are left out.
    EXPECT_EQ(folder.size(), 2u);
    EXPECT_EQ(folder.find("both")->filename(), "both.ogg");
    EXPECT_EQ(folder.find("Upper")->filename(), "Upper.WAV");
    EXPECT_FALSE(folder.find("notes"));
    EXPECT_FALSE(folder.find("folder"));
    // Files added later are not seen: the folder is read once.
    dir.addTone("late.wav", 10, 8000, 1);
    EXPECT_FALSE(folder.find("late"));

    const SoundFolder missing(dir.root() / "nowhere");
    EXPECT_EQ(missing.size(), 0u);
}

} // namespace
} // namespace rt
