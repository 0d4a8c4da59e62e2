#pragma once
// The frame tick. One call to tick() is one frame, always in this order:
//
//   1. platform events are pumped and pointer/keyboard events dispatched (events hook);
//   2. the clock is read once; timers due by that reading run in due-time order, then in the
//      order they were scheduled. A timer scheduled during this tick runs on a later tick,
//      whatever its delay;
//   3. services are polled, then completions of asynchronous work (TaskQueue) run in arrival
//      order;
//   4. every playing clip advances its playhead (clips hook): display-list order, parents
//      before children, then playing clips that are off the stage, in creation order; the
//      script of each frame entered runs;
//   5. tick listeners run in the order they subscribed (one added now runs from the next tick);
//   6. the stage renders (render hook; the window always, headless on request).
//
// At frame rate 0 steps 4 and 5 are skipped; events, timers and completions still run.
// Several game behaviours depend on this order (a curtain's closed frame against the scene
// change driver, a frame label seen on the tick a clip rests on it); tests pin it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <vector>

#include "runtime/loop/Clock.h"
#include "runtime/loop/TaskQueue.h"

namespace rt {

using ListenerId = std::uint64_t;

class Ticker;

// A timer the caller owns: destroying it cancels it, so a timer never calls into a dead owner.
// Mirrors the game's timer objects: delay, repeat count (0 = forever), running, reset.
class Timer {
public:
    Timer(Ticker& ticker, double delayMs, int repeatCount = 0);
    explicit Timer(double delayMs, int repeatCount = 0); // on the current runtime's ticker
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setOnTimer(std::function<void()> fn);
    void setOnComplete(std::function<void()> fn);
    void start();
    void stop();
    // Stops and zeroes the count.
    void reset();
    bool running() const;
    int currentCount() const;
    double delay() const;
    // Takes effect from now on, also while running.
    void setDelay(double ms);
    int repeatCount() const;
    void setRepeatCount(int count);

    struct State;

private:
    Ticker& ticker_;
    std::shared_ptr<State> state_;
};

class Ticker {
public:
    Ticker(Clock& clock, TaskQueue& tasks);

    // One frame, in the order written above.
    void tick();

    // Frame rate: 24, 30 or 0 (suspended); other positive values work too.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    double frameIntervalMs() const { return frameRate_ > 0 ? 1000.0 / frameRate_ : 0; }

    // Hooks set by the backend and the display layer.
    void setEventsHook(std::function<void()> fn) { eventsHook_ = std::move(fn); }
    void setClipsHook(std::function<void()> fn) { clipsHook_ = std::move(fn); }
    void setRenderHook(std::function<void()> fn) { renderHook_ = std::move(fn); }
    // Services that must be polled every tick, also at frame rate 0 (the HTTP client's
    // transfers, the audio device's completions). They run at the start of step 3 and usually
    // post their completions to the task queue, which then runs them in the same step.
    ListenerId addPollHook(std::function<void()> fn);
    void removePollHook(ListenerId id);
    // Work that runs on real time (a network request in flight): while any hold answers true,
    // the headless clock must not run ahead of the real clock.
    ListenerId addRealTimeHold(std::function<bool()> fn);
    void removeRealTimeHold(ListenerId id);
    bool realTimeHeld() const;

    // Tick listeners. With an owner, the listener goes away by itself once the owner is gone.
    ListenerId addTickListener(std::function<void()> fn);
    ListenerId addTickListener(std::weak_ptr<const void> owner, std::function<void()> fn);
    void removeTickListener(ListenerId id);
    bool hasTickListener(ListenerId id) const;
    std::size_t tickListenerCount() const;

    // A one-shot call after delayMs, skipped when the owner is gone by then.
    void callLater(double delayMs, std::function<void()> fn);
    void callLater(double delayMs, std::weak_ptr<const void> owner, std::function<void()> fn);

    // Earliest due time of a live timer, for the headless clock to jump to at frame rate 0.
    std::optional<double> nextTimerDue() const;

    std::uint64_t tickCount() const { return tickCount_; }
    // The clock reading of the current (or last) tick.
    double tickTimeMs() const { return tickTime_; }
    bool inTick() const { return inTick_; }
    Clock& clock() const { return clock_; }
    TaskQueue& tasks() const { return tasks_; }

private:
    friend class Timer;
    struct Entry {
        double due;
        std::uint64_t seq;
        std::weak_ptr<Timer::State> state;
        std::uint64_t generation;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
        std::weak_ptr<const void> owner;
        bool owned;
        bool active;
    };

    void schedule(const std::shared_ptr<Timer::State>& state, double due);
    void runTimers();
    void runListeners();

    Clock& clock_;
    TaskQueue& tasks_;
    double frameRate_ = 24;
    std::function<void()> eventsHook_, clipsHook_, renderHook_;
    std::priority_queue<Entry, std::vector<Entry>, Later> timers_;
    std::vector<std::shared_ptr<Timer::State>> oneShots_;
    std::vector<Listener> listeners_;
    std::vector<std::pair<ListenerId, std::function<void()>>> pollHooks_;
    std::vector<std::pair<ListenerId, std::function<bool()>>> realTimeHolds_;
    std::uint64_t nextSeq_ = 1;
    ListenerId nextListenerId_ = 1;
    std::uint64_t tickCount_ = 0;
    double tickTime_ = 0;
    bool inTick_ = false;
};

} // namespace rt
