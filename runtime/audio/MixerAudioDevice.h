#pragma once
// The audio device on SDL_mixer. Each mixer channel carries an effect of ours that counts the
// samples played (the position) and applies the volume and pan itself, so a volume above 1
// amplifies and clips. A start offset plays a chunk made over the rest of the decoded samples.
// The mixer's thread only counts, scales and raises a flag when a channel ends; the ends are
// picked up on the main thread by a ticker poll hook, and no game code runs on that thread.
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/ChannelBase.h"
#include "runtime/audio/SoundFolder.h"
#include "runtime/loop/Ticker.h"

namespace rt {

class MixerSession;
struct MixerSlot;

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens SDL audio and the mixer; null, with the reason in *error, when that fails.
    // The ticker must outlive the device. SDL_mixer's channels are process-wide: open one
    // device at a time.
    static std::shared_ptr<MixerAudioDevice> open(Ticker& ticker, const AudioOptions& options,
                                                  std::string* error = nullptr);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    std::shared_ptr<Sound> loadSound(std::string_view name) override;
    std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double startMs = 0, int loops = 1,
                                  double volume = 1, double pan = 0) override;
    void stopAll() override;
    std::size_t playingCount() const override { return channels_.playingCount(); }
    std::string_view kind() const override { return "mixer"; }

    int mixerChannelCount() const { return static_cast<int>(slots_.size()); }
    int sampleRate() const;

private:
    MixerAudioDevice(Ticker& ticker, const AudioOptions& options, std::shared_ptr<MixerSession> session);
    std::shared_ptr<Channel> playVirtual(const Sound& sound, PlayTiming timing, double volume, double pan);
    MixerSlot* freeSlot();

    Ticker& ticker_;
    AudioOptions options_;
    SoundFolder folder_;
    std::shared_ptr<MixerSession> session_;
    std::vector<std::unique_ptr<MixerSlot>> slots_;
    ChannelSet channels_;
    ListenerId pollHook_;
};

} // namespace rt
