#pragma once
// What every backend's channel shares: volume and pan bookkeeping, the playing / finished /
// stopped states, the frozen position after the end, and the completion handed to the main
// thread. A backend supplies how much has been played, whether it has ended, and the halt.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Gain.h"
#include "runtime/audio/PlayTiming.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/TaskQueue.h"

namespace rt {

class ChannelBase;

// Told about calls on channels (the recording device logs them).
class ChannelObserver {
public:
    virtual ~ChannelObserver() = default;
    virtual void onSetVolume(const ChannelBase& channel, double requested) = 0;
    virtual void onStop(const ChannelBase& channel) = 0;
    virtual void onEnd(const ChannelBase& channel) = 0;
};

class ChannelBase : public Channel, public std::enable_shared_from_this<ChannelBase> {
public:
    ChannelBase(std::string soundName, PlayTiming timing, double volume, double pan);

    double positionMs() const override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    double pan() const override { return pan_; }
    void stop() override;
    bool isPlaying() const override { return state_ == State::Playing; }
    void setOnComplete(std::function<void()> fn) override { onComplete_ = std::move(fn); }

    const std::string& soundName() const { return soundName_; }
    const PlayTiming& timing() const { return timing_; }
    void setObserver(std::weak_ptr<ChannelObserver> observer) { observer_ = std::move(observer); }

    // Device side, main thread. Returns true when the channel reached its end now; the
    // completion is then waiting to be delivered.
    bool pollEnd();
    // Runs the completion unless the channel was stopped meanwhile.
    void deliverCompletion();
    // Ended, with its completion not yet delivered: stopAll still cancels it.
    bool completionPending() const { return completionPending_; }

protected:
    // Milliseconds of audio played since the start (loops included).
    virtual double playedMs() const = 0;
    virtual bool reachedEnd() const = 0;
    // Frees the backend's hold (mixer slot, sample data); cut says whether sound is cut off.
    virtual void release(bool cut) = 0;
    virtual void applyGain() {}
    StereoGain gain() const { return stereoGain(volume_, pan_); }

private:
    enum class State { Playing, Finished, Stopped };

    std::string soundName_;
    PlayTiming timing_;
    double volume_;
    double pan_;
    State state_ = State::Playing;
    bool completionPending_ = false;
    double restingPosition_ = 0;
    std::function<void()> onComplete_;
    std::weak_ptr<ChannelObserver> observer_;
};

// A channel that plays nothing and advances by a clock: the silent device's channels and the
// mixer's virtual ones. It still keeps the sample data alive, as a real channel would.
class ClockChannel final : public ChannelBase {
public:
    ClockChannel(const Clock& clock, std::string soundName, PlayTiming timing, double volume, double pan,
                 std::shared_ptr<const void> keepAlive, bool isVirtual);
    bool isVirtual() const override { return virtual_; }

protected:
    double playedMs() const override;
    bool reachedEnd() const override;
    void release(bool cut) override;

private:
    const Clock& clock_;
    double startedAt_;
    std::shared_ptr<const void> keepAlive_;
    bool virtual_;
};

// The channels a device has started and not yet seen end. Ends are noticed in poll() (a
// ticker poll hook) and their completions posted to the task queue, so they run in the same
// tick's task step, never inside a call of the game.
class ChannelSet {
public:
    explicit ChannelSet(TaskQueue& tasks) : tasks_(tasks) {}
    void add(std::shared_ptr<ChannelBase> channel) { channels_.push_back(std::move(channel)); }
    void poll();
    void stopAll();
    std::size_t playingCount() const;

private:
    TaskQueue& tasks_;
    std::vector<std::shared_ptr<ChannelBase>> channels_;
};

} // namespace rt
