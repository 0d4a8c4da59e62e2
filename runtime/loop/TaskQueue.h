#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace rt {

// Completions of asynchronous work (file reads, HTTP) handed back to the main thread.
// post() may be called from any thread; tasks run on the tick after they arrive, in arrival
// order. A task posted while the queue drains waits for the next tick, so an outcome never
// arrives inside the call that started the work.
class TaskQueue {
public:
    void post(std::function<void()> task);
    // Runs the tasks that had arrived before this call. Returns how many ran.
    int drain();
    bool empty() const;
    // Tasks waiting for the next drain.
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

} // namespace rt
