#pragma once
// The platform's sound output as the game's sound classes see it: sounds by name from the
// sounds folder, channels that play them from a millisecond offset, report their position
// and complete on the main thread, and one stop for everything (suspend).
//
// Semantics every backend keeps:
// - loadSound never fails: a name without a file (or a refused name) gives a silent sound of
//   non-zero length, logged, so callers' timing still works.
// - A channel keeps its own reference to its sample data: dropping the Sound (or the Channel
//   handle) never cuts a playing channel.
// - The completion runs on the main thread, in the task step of a tick, after the last loop.
//   stop() and stopAll() never fire it, also when it was already due.
// - Volume is passed unclamped: above 1 amplifies (and clips); negative or non-finite is 0.
// - When the mixer runs out of channels the channel is virtual: silent, it advances by the
//   runtime clock and completes like any other.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// Decoded samples of one backend; the backend recognises its own by dynamic type.
class SampleData {
public:
    virtual ~SampleData() = default;
};

class Sound {
public:
    Sound(std::string name, double lengthMs, bool missing, std::shared_ptr<const SampleData> samples = nullptr)
        : name_(std::move(name)), lengthMs_(lengthMs), missing_(missing), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    double lengthMs() const { return lengthMs_; }
    // No usable file stood behind the name: the sound is a silent stand-in.
    bool isMissing() const { return missing_; }
    const std::shared_ptr<const SampleData>& samples() const { return samples_; }

private:
    std::string name_;
    double lengthMs_;
    bool missing_;
    std::shared_ptr<const SampleData> samples_;
};

class Channel {
public:
    virtual ~Channel() = default;
    // Where the channel is in its sound: starts at the start offset, restarts there for every
    // loop, rests at the sound's length once finished and where it was when stopped.
    virtual double positionMs() const = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual double pan() const = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual void setOnComplete(std::function<void()> fn) = 0;
    // Plays on no mixer channel (none free, or a silent device): advances by the clock.
    virtual bool isVirtual() const = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::shared_ptr<Sound> loadSound(std::string_view name) = 0;
    // loops below 1 count as 1; a start past the end completes at once; pan is -1 (left) to 1.
    // Never returns null: a null sound gives a channel that is already stopped.
    virtual std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double startMs = 0, int loops = 1,
                                          double volume = 1, double pan = 0) = 0;
    // Cuts every channel; no completion fires (suspend).
    virtual void stopAll() = 0;
    // Channels still playing (virtual ones included).
    virtual std::size_t playingCount() const = 0;
    // "mixer", "silent" or "recording", for logs and tests.
    virtual std::string_view kind() const = 0;
};

struct AudioOptions {
    std::filesystem::path soundsDir;   // <appDir>/sounds
    bool tryMixer = true;              // false: the silent clock-driven device (headless)
    int mixerChannels = 32;            // channels beyond this are virtual
    double missingSoundMs = 1000;      // length of the silent stand-in for a missing sound
};

// The working device for these options, on the current runtime: the SDL mixer when asked for
// and it opens, else the silent clock-driven device (with a logged warning, never an exit).
// SDL_AUDIODRIVER=dummy also picks the silent device: mixing into nothing only costs time.
std::shared_ptr<AudioDevice> createAudioDevice(const AudioOptions& options);

} // namespace rt
