/*
 * Drives a frame: tick() runs the hooks, due timers, queued tasks and listeners in a fixed order.
 * Timers sit in a priority queue of entries that hold their state weakly and carry the generation
 * they were scheduled under. Stopping or rescheduling never searches that queue; it raises the
 * generation, and the outdated entry is dropped when it comes up. Callbacks may change timers,
 * hooks and listeners while these are being run, so the loops copy, mark or defer instead of
 * editing in place.
 */
#include "runtime/loop/Ticker.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/Runtime.h"

namespace rt {

struct Timer::State {
    double delayMs = 0;
    int repeatCount = 0;
    int count = 0;
    bool running = false;
    // An entry counts only while its generation equals this one, so raising it cancels what is
    // already queued.
    std::uint64_t generation = 0;
    std::function<void()> onTimer;
    std::function<void()> onComplete;
    // One-shots made by callLater are owned by the ticker and may watch an owner.
    std::weak_ptr<const void> owner;
    // Needed beside the weak pointer because an empty one also reads as expired: this tells "no
    // owner" from "owner gone".
    bool owned = false;
    bool oneShot = false;
};

Timer::Timer(Ticker& ticker, double delayMs, int repeatCount)
    : ticker_(ticker), state_(std::make_shared<State>()) {
    state_->delayMs = delayMs;
    state_->repeatCount = repeatCount;
}

Timer::Timer(double delayMs, int repeatCount) : Timer(Runtime::current().ticker(), delayMs, repeatCount) {}

Timer::~Timer() = default; // the ticker holds the state weakly: the entry dies with us

void Timer::setOnTimer(std::function<void()> fn) { state_->onTimer = std::move(fn); }
void Timer::setOnComplete(std::function<void()> fn) { state_->onComplete = std::move(fn); }

// Keeps the count, so a timer stopped after 2 of 5 repeats has 3 left; reset() starts over.
void Timer::start() {
    if (state_->running) return;
    state_->running = true;
    ++state_->generation;
    ticker_.schedule(state_, ticker_.clock().nowMs() + state_->delayMs);
}

void Timer::stop() {
    state_->running = false;
    ++state_->generation;
}

void Timer::reset() {
    stop();
    state_->count = 0;
}

bool Timer::running() const { return state_->running; }
int Timer::currentCount() const { return state_->count; }
double Timer::delay() const { return state_->delayMs; }
int Timer::repeatCount() const { return state_->repeatCount; }
void Timer::setRepeatCount(int count) { state_->repeatCount = count; }

void Timer::setDelay(double ms) {
    state_->delayMs = ms;
    // The new delay counts from now: started at 0 with 1000 ms and set to 200 at time 500, the
    // timer is due at 700 and its entry for 1000 is stale.
    if (state_->running) {
        ++state_->generation;
        ticker_.schedule(state_, ticker_.clock().nowMs() + ms);
    }
}

Ticker::Ticker(Clock& clock, TaskQueue& tasks) : clock_(clock), tasks_(tasks) {}

void Ticker::setFrameRate(double fps) {
    // Written as a negation so that NaN is refused too; 0 is valid and suspends clips and
    // listeners.
    if (!(fps >= 0) || fps > 1000) throw std::invalid_argument("Ticker::setFrameRate: frame rate out of range");
    frameRate_ = fps;
}

void Ticker::tick() {
    if (inTick_) throw std::logic_error("Ticker::tick: re-entered from inside a tick");
    inTick_ = true;
    // Clears the flag on every way out, so an exception from a hook or callback doesn't block
    // later ticks.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inTick_};
    ++tickCount_;
    if (eventsHook_) eventsHook_();
    tickTime_ = clock_.nowMs();
    runTimers();
    for (std::size_t i = 0; i < pollHooks_.size(); ++i) {
        // Copied because a hook may add or remove hooks, which can move or destroy the stored
        // function while it runs.
        const auto hook = pollHooks_[i].second;
        hook();
    }
    tasks_.drain();
    if (frameRate_ > 0) {
        if (clipsHook_) clipsHook_();
        runListeners();
    }
    if (renderHook_) renderHook_();
}

void Ticker::schedule(const std::shared_ptr<Timer::State>& state, double due) {
    timers_.push(Entry{due, nextSeq_++, state, state->generation});
}

void Ticker::runTimers() {
    // Entries scheduled from now on belong to later ticks.
    const std::uint64_t firstNewSeq = nextSeq_;
    std::vector<Entry> deferred;
    while (!timers_.empty() && timers_.top().due <= tickTime_) {
        Entry entry = timers_.top();
        timers_.pop();
        // Without this check a timer with delay 0 would be due again at once and keep the loop
        // going forever. Such entries are set aside and go back into the queue after it.
        if (entry.seq >= firstNewSeq) {
            deferred.push_back(std::move(entry));
            continue;
        }
        // The strong reference keeps the state and its callbacks alive even if a callback destroys
        // its Timer.
        const auto state = entry.state.lock();
        if (!state || !state->running || state->generation != entry.generation) continue;
        if (state->owned && state->owner.expired()) {
            state->running = false;
            continue;
        }
        ++state->count;
        // A repeat count of 0 or less never finishes.
        const bool finished = state->repeatCount > 0 && state->count >= state->repeatCount;
        if (finished) {
            // The running flag or the next entry is settled before the callback runs, so a stop(),
            // start() or setDelay() made inside it acts on the new state and isn't overwritten
            // afterwards.
            state->running = false;
        } else {
            // Keep the phase; a timer far behind fires once per tick, never in a burst.
            double next = entry.due + state->delayMs;
            // With delay 40 and an entry due at 100, a tick at 110 schedules 140, while a tick at
            // 200 finds 140 already past and schedules 240.
            if (next <= tickTime_) next = tickTime_ + std::max(state->delayMs, 0.0);
            schedule(state, next);
        }
        if (state->onTimer) state->onTimer();
        if (finished && state->onComplete && !(state->owned && state->owner.expired())) state->onComplete();
    }
    // They keep their due time and sequence number, which lies below the next pass's limit, so
    // they can run then.
    for (auto& entry : deferred) timers_.push(std::move(entry));
    std::erase_if(oneShots_, [](const auto& s) { return !s->running; });
}

std::optional<double> Ticker::nextTimerDue() const {
    // Stale entries only make the headless clock stop early once; that is harmless.
    if (timers_.empty()) return std::nullopt;
    return timers_.top().due;
}

void Ticker::callLater(double delayMs, std::function<void()> fn) {
    auto state = std::make_shared<Timer::State>();
    state->delayMs = delayMs;
    state->repeatCount = 1;
    state->running = true;
    state->oneShot = true;
    state->onTimer = std::move(fn);
    schedule(state, clock_.nowMs() + delayMs);
    // The queue's reference is weak, so this list is what keeps a one-shot alive until it has run
    // or its owner is gone; runTimers() then removes it.
    oneShots_.push_back(std::move(state));
}

void Ticker::callLater(double delayMs, std::weak_ptr<const void> owner, std::function<void()> fn) {
    callLater(delayMs, std::move(fn));
    // Relies on the call above having just appended its state at the back.
    oneShots_.back()->owner = std::move(owner);
    oneShots_.back()->owned = true;
}

ListenerId Ticker::addPollHook(std::function<void()> fn) {
    const ListenerId id = nextListenerId_++;
    pollHooks_.emplace_back(id, std::move(fn));
    return id;
}

void Ticker::removePollHook(ListenerId id) {
    std::erase_if(pollHooks_, [id](const auto& h) { return h.first == id; });
}

ListenerId Ticker::addRealTimeHold(std::function<bool()> fn) {
    const ListenerId id = nextListenerId_++;
    realTimeHolds_.emplace_back(id, std::move(fn));
    return id;
}

void Ticker::removeRealTimeHold(ListenerId id) {
    std::erase_if(realTimeHolds_, [id](const auto& h) { return h.first == id; });
}

bool Ticker::realTimeHeld() const {
    return std::any_of(realTimeHolds_.begin(), realTimeHolds_.end(), [](const auto& h) { return h.second(); });
}

ListenerId Ticker::addTickListener(std::function<void()> fn) {
    const ListenerId id = nextListenerId_++;
    listeners_.push_back(Listener{id, std::move(fn), {}, false, true});
    return id;
}

ListenerId Ticker::addTickListener(std::weak_ptr<const void> owner, std::function<void()> fn) {
    const ListenerId id = nextListenerId_++;
    listeners_.push_back(Listener{id, std::move(fn), std::move(owner), true, true});
    return id;
}

void Ticker::removeTickListener(ListenerId id) {
    for (auto& l : listeners_) {
        // Only marked, since the call may come from a listener while runListeners() is indexing
        // the vector; that method erases inactive entries after its loop.
        if (l.id == id) l.active = false;
    }
}

bool Ticker::hasTickListener(ListenerId id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
        return l.id == id && l.active && !(l.owned && l.owner.expired());
    });
}

std::size_t Ticker::tickListenerCount() const {
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) {
        return l.active && !(l.owned && l.owner.expired());
    }));
}

void Ticker::runListeners() {
    // The size is taken once, so listeners appended during the loop wait for the next tick.
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!listeners_[i].active) continue;
        if (listeners_[i].owned && listeners_[i].owner.expired()) {
            listeners_[i].active = false;
            continue;
        }
        // Copy: the listener may add listeners (reallocating the vector) or remove itself.
        const auto fn = listeners_[i].fn;
        fn();
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.active; });
}

} // namespace rt
