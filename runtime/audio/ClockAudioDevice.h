#pragma once
// The audio device that plays nothing: sounds have their files' lengths, channels advance by
// the runtime clock and complete when their time has passed. Headless runs use it, and any
// machine whose mixer cannot open.
#include <memory>
#include <optional>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/ChannelBase.h"
#include "runtime/audio/SoundFolder.h"
#include "runtime/loop/Ticker.h"

namespace rt {

class ClockAudioDevice : public AudioDevice {
public:
    // The ticker (and its clock and task queue) must outlive the device.
    ClockAudioDevice(Ticker& ticker, const AudioOptions& options);
    ~ClockAudioDevice() override;
    ClockAudioDevice(const ClockAudioDevice&) = delete;
    ClockAudioDevice& operator=(const ClockAudioDevice&) = delete;

    std::shared_ptr<Sound> loadSound(std::string_view name) override;
    std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double startMs = 0, int loops = 1,
                                  double volume = 1, double pan = 0) override;
    void stopAll() override;
    std::size_t playingCount() const override { return channels_.playingCount(); }
    std::string_view kind() const override { return "silent"; }

protected:
    // With a mixer count, channels beyond it report themselves virtual, as the mixer's would.
    ClockAudioDevice(Ticker& ticker, const AudioOptions& options, bool countMixerChannels);
    void setObserver(std::weak_ptr<ChannelObserver> observer) { observer_ = std::move(observer); }
    const Clock& clock() const { return ticker_.clock(); }

private:
    Ticker& ticker_;
    AudioOptions options_;
    SoundFolder folder_;
    ChannelSet channels_;
    ListenerId pollHook_;
    bool countMixerChannels_;
    std::weak_ptr<ChannelObserver> observer_;
};

// The stand-in for a name that has no usable file, and the check that refuses bad names;
// shared by every device so they log and answer alike.
std::shared_ptr<Sound> missingSound(std::string_view name, const AudioOptions& options, std::string_view why);
// Logs and answers for a bad name; nullopt when the name is fine.
std::optional<std::shared_ptr<Sound>> refuseBadName(std::string_view name, const AudioOptions& options);
// A channel that has already stopped, for play() of a null sound.
std::shared_ptr<Channel> deadChannel(const Clock& clock);

} // namespace rt
