/*
 * Takes channels from playing to finished or stopped and passes their completions to the task
 * queue. ChannelSet::poll asks each channel whether it has ended and posts a task for those that
 * have; the task calls deliverCompletion. Between the two steps the channel stays in the set, so
 * that stopAll can still cancel the callback.
 */
#include "runtime/audio/ChannelBase.h"

#include <algorithm>
#include <utility>

#include "runtime/loop/Clock.h"
#include "runtime/loop/TaskQueue.h"

namespace rt {

ChannelBase::ChannelBase(std::string soundName, PlayTiming timing, double volume, double pan)
    : soundName_(std::move(soundName)), timing_(timing), volume_(sanitizeVolume(volume)), pan_(sanitizePan(pan)) {}

double ChannelBase::positionMs() const {
    return state_ == State::Playing ? timing_.positionAfter(playedMs()) : restingPosition_;
}

void ChannelBase::setVolume(double volume) {
    volume_ = sanitizeVolume(volume);
    // Only a playing channel touches the backend, because after release its resources may serve
    // another one. The observer below gets the volume as requested, not the sanitized one.
    if (state_ == State::Playing) applyGain();
    if (const auto observer = observer_.lock()) observer->onSetVolume(*this, volume);
}

void ChannelBase::stop() {
    const bool wasPlaying = state_ == State::Playing;
    // Must come before the state changes: once stopped, positionMs returns restingPosition_
    // itself.
    if (wasPlaying) restingPosition_ = positionMs();
    // Also cancels a completion that is due but not yet delivered.
    state_ = State::Stopped;
    completionPending_ = false;
    onComplete_ = nullptr;
    if (wasPlaying) release(true);
    if (const auto observer = observer_.lock()) observer->onStop(*this);
}

bool ChannelBase::pollEnd() {
    if (state_ != State::Playing || !reachedEnd()) return false;
    state_ = State::Finished;
    completionPending_ = true;
    restingPosition_ = timing_.lengthMs;
    release(false);
    if (const auto observer = observer_.lock()) observer->onEnd(*this);
    return true;
}

void ChannelBase::deliverCompletion() {
    if (!completionPending_) return;
    completionPending_ = false;
    if (!onComplete_) return;
    // Moved out first: the callback may set a new one or drop the last handle on us.
    const auto fn = std::exchange(onComplete_, nullptr);
    fn();
}

ClockChannel::ClockChannel(const Clock& clock, std::string soundName, PlayTiming timing, double volume, double pan,
                           std::shared_ptr<const void> keepAlive, bool isVirtual)
    : ChannelBase(std::move(soundName), timing, volume, pan),
      clock_(clock),
      startedAt_(clock.nowMs()),
      keepAlive_(std::move(keepAlive)),
      virtual_(isVirtual) {}

double ClockChannel::playedMs() const { return clock_.nowMs() - startedAt_; }
bool ClockChannel::reachedEnd() const { return timing().finishedAfter(playedMs()); }
// Nothing sounds, so a cut and a natural end are the same: the sample data is let go.
void ClockChannel::release(bool) { keepAlive_.reset(); }

void ChannelSet::poll() {
    for (const auto& channel : channels_) {
        // The task holds its own shared_ptr, so the channel lives until its completion has run,
        // even if the set is gone by then.
        if (channel->pollEnd()) tasks_.post([channel] { channel->deliverCompletion(); });
    }
    // A channel that ended just now is still pending and stays; a later poll drops it after
    // delivery.
    std::erase_if(channels_, [](const auto& c) { return !c->isPlaying() && !c->completionPending(); });
}

void ChannelSet::stopAll() {
    // Taken out first: a channel's stop must not find itself in a set being walked.
    const auto channels = std::exchange(channels_, {});
    for (const auto& channel : channels) {
        // Channels that ended and were delivered are skipped, so their observers hear of no extra
        // stop.
        if (channel->isPlaying() || channel->completionPending()) channel->stop();
    }
}

std::size_t ChannelSet::playingCount() const {
    return static_cast<std::size_t>(
        std::count_if(channels_.begin(), channels_.end(), [](const auto& c) { return c->isPlaying(); }));
}

} // namespace rt
