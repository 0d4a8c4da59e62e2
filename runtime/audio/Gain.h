#pragma once
// The sample math of a channel's volume and pan, kept apart from the mixer so it can be
// checked on a plain buffer. Volumes above 1 amplify; every sample is clipped to its range.
#include <cstdint>
#include <span>

namespace rt {

// A channel volume as the game may pass it: negative, NaN or infinite becomes 0; anything
// else is kept as given (base volumes reach 2.5).
double sanitizeVolume(double volume);
// Pan as given, limited to -1 … 1; NaN is the centre.
double sanitizePan(double pan);

struct StereoGain {
    float left = 1;
    float right = 1;
    bool isUnity() const { return left == 1 && right == 1; }
};

// Volume times a linear pan: the far side is turned down, the near side keeps the volume.
StereoGain stereoGain(double volume, double pan);

// Scales interleaved samples in place. With one channel the left gain applies; with two or
// more, even channels take the left and odd ones the right gain.
void applyGain(std::span<std::int16_t> samples, int channels, StereoGain gain);
void applyGain(std::span<float> samples, int channels, StereoGain gain);

} // namespace rt
