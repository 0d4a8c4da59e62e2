/*
 * Runs small sample buffers through applyGain with the gains stereoGain builds from a volume and a
 * pan, and compares the results exactly. The cases cover rounding, clipping at both ends of the
 * range and the channel layout. The last test also feeds the two sanitizers NaN and out-of-range
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/audio/Gain.h"

namespace rt {
namespace {

struct GainCase {
    const char* what;
    double volume;
    double pan;
    int channels;
    std::vector<std::int16_t> in;
    std::vector<std::int16_t> out;
};

TEST(Gain, ScalesClipsAndPansInterleavedSamples) {
    // A tie rounds to the even number: 101 * 0.5 = 50.5 gives 50, but 3 * 0.5 = 1.5 gives 2. Pan
    // only turns a side down: at 0.5 the left gain is 1 - 0.5 and the right stays 1.
    const std::vector<GainCase> cases = {
        {"unity leaves samples alone", 1, 0, 2, {100, -100, 32767, -32768}, {100, -100, 32767, -32768}},
        {"half rounds to nearest", 0.5, 0, 1, {101, -101, 3}, {50, -50, 2}},
        {"above one amplifies", 2.5, 0, 1, {1000, -1000}, {2500, -2500}},
        {"above one clips at both ends", 2.5, 0, 1, {20000, -20000, 13107, -13108}, {32767, -32768, 32767, -32768}},
        {"silence", 0, 0, 2, {5000, -5000}, {0, 0}},
        {"pan right turns the left down", 1, 0.5, 2, {1000, 1000, -1000, -1000}, {500, 1000, -500, -1000}},
        {"pan hard left silences the right", 2, -1, 2, {1000, 1000}, {2000, 0}},
        {"mono takes the left gain", 1, 0.5, 1, {1000}, {500}},
    };
    for (const auto& c : cases) {
        std::vector<std::int16_t> buf = c.in;
        applyGain(buf, c.channels, stereoGain(c.volume, c.pan));
        EXPECT_EQ(buf, c.out) << c.what;
    }
}

TEST(Gain, FloatSamplesClipToUnitRange) {
    std::vector<float> buf = {0.25f, -0.25f, 0.6f, -0.6f};
    applyGain(buf, 2, stereoGain(2, 0));
    EXPECT_EQ(buf, (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f}));
}

TEST(Gain, BadVolumesAndPansBecomeSafe) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double in;
        double volume;
    };
    // A finite volume above one is kept, but infinity becomes 0 and not the loudest value.
    for (const Case c : {Case{2.5, 2.5}, Case{1, 1}, Case{0, 0}, Case{-0.3, 0}, Case{nan, 0}, Case{inf, 0}, Case{-inf, 0}})
        EXPECT_EQ(sanitizeVolume(c.in), c.volume) << c.in;
    EXPECT_EQ(sanitizePan(nan), 0);
    EXPECT_EQ(sanitizePan(3), 1);
    EXPECT_EQ(sanitizePan(-3), -1);

    // A huge gain must still give finite, clipped samples (no NaN cast to an integer).
    std::vector<std::int16_t> buf = {0, 1, -1};
    // The gain is held to 1000, so a sample of 1 gives 1000. That is far below 32767, so this
    // result shows the limit on the gain and not the clip.
    applyGain(buf, 1, stereoGain(1e300, 0));
    EXPECT_EQ(buf, (std::vector<std::int16_t>{0, 1000, -1000}));
}

} // namespace
} // namespace rt
