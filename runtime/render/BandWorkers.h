#pragma once
// Worker threads that draw the bands of a frame. A frame hands them a job per band and waits
// for all of them: the caller draws bands too, so no band waits on an idle caller, and it waits
// for the last ones awake, yielding its core.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class BandWorkers {
public:
    // `threads` workers beside the calling thread; 0 runs every job on the caller.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Runs job(0, w) .. job(count - 1, w) and returns once every one has finished; `w` names
    // the thread that runs the job, 0 for the caller, 1..threads() for the workers. Not reentrant.
    void run(int count, const std::function<void(int job, int worker)>& job);
    int threads() const { return static_cast<int>(threads_.size()); }

private:
    void work(int worker);
    // Takes and runs jobs of the current batch until none is left.
    void drain(std::unique_lock<std::mutex>& lock, int worker);

    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void(int, int)>* job_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int unfinished_ = 0;
    std::uint64_t batch_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace rt
