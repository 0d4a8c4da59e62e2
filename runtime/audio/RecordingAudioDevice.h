#pragma once
// The clock-driven device that also writes down every call, for tests of the game's sound
// code: what was loaded, played (from where, how many loops, how loud), re-volumed, stopped
// and completed, and when by the runtime clock.
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/ClockAudioDevice.h"

namespace rt {

// One line of the log. stopAll() writes StopAll and then a Stop for every channel it cut.
struct AudioCall {
    enum class Kind { Load, Play, SetVolume, Stop, StopAll, Complete };
    Kind kind;
    std::string sound;     // empty for StopAll
    double startMs = 0;    // Play: as asked
    int loops = 0;         // Play: as asked
    double volume = 0;     // Play and SetVolume: as asked
    double timeMs = 0;     // runtime clock at the call (Complete: when the end was noticed)
};

class RecordingAudioDevice final : public ClockAudioDevice {
public:
    // options.mixerChannels is honoured: channels past it report themselves virtual.
    RecordingAudioDevice(Ticker& ticker, const AudioOptions& options);

    std::shared_ptr<Sound> loadSound(std::string_view name) override;
    std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double startMs = 0, int loops = 1,
                                  double volume = 1, double pan = 0) override;
    void stopAll() override;
    std::string_view kind() const override { return "recording"; }

    const std::vector<AudioCall>& calls() const;
    std::vector<AudioCall> callsOf(AudioCall::Kind kind) const;
    void clearCalls();

private:
    class Log;
    std::shared_ptr<Log> log_;
};

} // namespace rt
