/*
 * Turns volume and pan into one factor per side and multiplies interleaved samples by them in
 * place. One template serves both sample formats; each passes a function that clips and converts
 * the product.
 */
#include "runtime/audio/Gain.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Above this a gain only makes a clipped square; the limit keeps float products finite.
constexpr double kMaxGain = 1000;

template <class Sample, class Convert>
void scale(std::span<Sample> samples, int channels, StereoGain gain, Convert convert) {
    if (gain.isUnity()) return;
    const std::size_t step = channels > 1 ? static_cast<std::size_t>(channels) : 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The remainder restarts the sides at every frame: with 3 channels, samples 0 and 2 go
        // left, 1 goes right, and sample 3 is left again.
        const float g = (step > 1 && (i % step) % 2 == 1) ? gain.right : gain.left;
        samples[i] = convert(static_cast<float>(samples[i]) * g);
    }
}

} // namespace

double sanitizeVolume(double volume) {
    return std::isfinite(volume) && volume > 0 ? volume : 0;
}

double sanitizePan(double pan) {
    return std::isnan(pan) ? 0 : std::clamp(pan, -1.0, 1.0);
}

StereoGain stereoGain(double volume, double pan) {
    const double v = std::min(sanitizeVolume(volume), kMaxGain);
    const double p = sanitizePan(pan);
    // Volume 2 with pan 0.5 gives left 1 and right 2.
    return StereoGain{static_cast<float>(v * (p > 0 ? 1 - p : 1)), static_cast<float>(v * (p < 0 ? 1 + p : 1))};
}

void applyGain(std::span<std::int16_t> samples, int channels, StereoGain gain) {
    scale(samples, channels, gain, [](float x) {
        // Clipping comes before the narrowing, which could not hold a product such as 40000.
        return static_cast<std::int16_t>(std::lrint(std::clamp(x, -32768.0f, 32767.0f)));
    });
}

void applyGain(std::span<float> samples, int channels, StereoGain gain) {
    scale(samples, channels, gain, [](float x) { return std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, 1.0f); });
}

} // namespace rt
