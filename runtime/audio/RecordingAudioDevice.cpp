/*
 * Keeps one log of sound calls, in the order they happen, on top of the clock-driven playback.
 * Entries arrive by two paths: the overrides write Load, Play and StopAll themselves and then hand
 * on to the base class, while volume changes, stops and ends reach the same log through the
 * channel observer. The queries read that one vector.
 */
#include "runtime/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <iterator>

namespace rt {

class RecordingAudioDevice::Log final : public ChannelObserver {
public:
    // Only a reference is kept, so the ticker's clock has to outlive the log.
    explicit Log(const Clock& clock) : clock_(clock) {}

    void add(AudioCall::Kind kind, std::string sound, double startMs = 0, int loops = 0, double volume = 0) {
        calls.push_back(AudioCall{kind, std::move(sound), startMs, loops, volume, clock_.nowMs()});
    }
    void onSetVolume(const ChannelBase& channel, double requested) override {
        add(AudioCall::Kind::SetVolume, channel.soundName(), 0, 0, requested);
    }
    void onStop(const ChannelBase& channel) override { add(AudioCall::Kind::Stop, channel.soundName()); }
    void onEnd(const ChannelBase& channel) override { add(AudioCall::Kind::Complete, channel.soundName()); }

    std::vector<AudioCall> calls;

private:
    const Clock& clock_;
};

RecordingAudioDevice::RecordingAudioDevice(Ticker& ticker, const AudioOptions& options)
    : ClockAudioDevice(ticker, options, true), log_(std::make_shared<Log>(ticker.clock())) {
    setObserver(log_);
}

std::shared_ptr<Sound> RecordingAudioDevice::loadSound(std::string_view name) {
    log_->add(AudioCall::Kind::Load, std::string(name));
    return ClockAudioDevice::loadSound(name);
}

std::shared_ptr<Channel> RecordingAudioDevice::play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                                    double volume, double pan) {
    // Logged before the base class runs, so the arguments stand as asked and a null sound still
    // leaves an entry, with an empty name.
    log_->add(AudioCall::Kind::Play, sound ? sound->name() : std::string(), startMs, loops, volume);
    return ClockAudioDevice::play(sound, startMs, loops, volume, pan);
}

void RecordingAudioDevice::stopAll() {
    log_->add(AudioCall::Kind::StopAll, {});
    ClockAudioDevice::stopAll();
}

// The reference sees later calls too, but a new entry may move the elements; callsOf() gives a
// copy that stays put.
const std::vector<AudioCall>& RecordingAudioDevice::calls() const { return log_->calls; }

std::vector<AudioCall> RecordingAudioDevice::callsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> out;
    std::copy_if(log_->calls.begin(), log_->calls.end(), std::back_inserter(out),
                 [kind](const AudioCall& c) { return c.kind == kind; });
    return out;
}

void RecordingAudioDevice::clearCalls() { log_->calls.clear(); }

} // namespace rt
