#include "runtime/audio/ClockAudioDevice.h"

#include <algorithm>

#include "runtime/audio/AudioProbe.h"
#include "runtime/loop/LogSink.h"

namespace rt {

std::shared_ptr<Sound> missingSound(std::string_view name, const AudioOptions& options, std::string_view why) {
    logError("audio: sound '" + std::string(name) + "' " + std::string(why) + "; playing silence instead");
    return std::make_shared<Sound>(std::string(name), options.missingSoundMs > 0 ? options.missingSoundMs : 1000, true);
}

std::optional<std::shared_ptr<Sound>> refuseBadName(std::string_view name, const AudioOptions& options) {
    if (isValidSoundName(name)) return std::nullopt;
    std::string printable;
    // A NUL is spelled out as backslash and zero, so it stays visible in the log.
    for (const char c : name) printable += c == '\0' ? std::string("\\0") : std::string(1, c);
    return missingSound(printable, options, "refused: a sound name is a bare file name");
}

std::shared_ptr<Channel> deadChannel(const Clock& clock) {
    auto channel = std::make_shared<ClockChannel>(clock, "", PlayTiming{}, 0, 0, nullptr, true);
    channel->stop();
    return channel;
}

ClockAudioDevice::ClockAudioDevice(Ticker& ticker, const AudioOptions& options)
    : ClockAudioDevice(ticker, options, false) {}

ClockAudioDevice::ClockAudioDevice(Ticker& ticker, const AudioOptions& options, bool countMixerChannels)
    : ticker_(ticker),
      options_(options),
      folder_(options.soundsDir),
      channels_(ticker.tasks()),
      pollHook_(ticker.addPollHook([this] { channels_.poll(); })),
      countMixerChannels_(countMixerChannels) {}

ClockAudioDevice::~ClockAudioDevice() {
    // The hook captures this, so it goes first; a later poll would otherwise call into a destroyed
    // device.
    ticker_.removePollHook(pollHook_);
    channels_.stopAll();
}

std::shared_ptr<Sound> ClockAudioDevice::loadSound(std::string_view name) {
    if (auto refused = refuseBadName(name, options_)) return *refused;
    const auto file = folder_.find(name);
    if (!file) return missingSound(name, options_, "has no file in " + folder_.dir().string());
    const auto length = probeSoundLengthMs(*file);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!length || !(*length > 0)) return missingSound(name, options_, "cannot be read from " + file->string());
    return std::make_shared<Sound>(std::string(name), *length, false);
}

std::shared_ptr<Channel> ClockAudioDevice::play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                                double volume, double pan) {
    if (!sound) {
        logError("audio: play without a sound");
        return deadChannel(clock());
    }
    // The new channel is not yet counted: with 8 mixer channels and 8 playing, the ninth is
    // virtual. Virtual channels count as playing too, and a negative option acts as 0.
    const bool isVirtual =
        !countMixerChannels_ || playingCount() >= static_cast<std::size_t>(std::max(options_.mixerChannels, 0));
    auto channel = std::make_shared<ClockChannel>(clock(), sound->name(), PlayTiming::make(sound->lengthMs(), startMs, loops),
                                                  volume, pan, sound->samples(), isVirtual);
    channel->setObserver(observer_);
    channels_.add(channel);
    return channel;
}

void ClockAudioDevice::stopAll() { channels_.stopAll(); }

} // namespace rt
