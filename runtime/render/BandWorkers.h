#pragma once
// Worker threads that draw the bands of a frame. A frame hands them a job per band and waits
// for all of them: the caller draws bands too, so no band waits on an idle caller, and it waits
// for the last ones awake, yielding its core. Tasks posted while the caller walks the tree run on
// the workers meanwhile, so that the walk and the drawing it asks for overlap.
#include <condition_variable>
#include <cstdint>
#include <deque>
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

    // Runs task(w) on a free worker while the caller goes on (on the caller at once when there
    // are no workers). `w` names the thread, as for run().
    void post(std::function<void(int worker)> task);
    // Runs on the caller the posted tasks no worker has taken, and returns once every posted task
    // has finished. Call it before anything reads what the tasks write, and before destruction.
    void finishPosted();

private:
    void work(int worker);
    // Takes and runs jobs of the current batch until none is left.
    void drain(std::unique_lock<std::mutex>& lock, int worker);
    // Takes and runs posted tasks until none is waiting.
    void runPosted(std::unique_lock<std::mutex>& lock, int worker);

    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void(int, int)>* job_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int unfinished_ = 0;
    std::uint64_t batch_ = 0;
    bool stopping_ = false;
    std::deque<std::function<void(int)>> posted_;
    int postedUnfinished_ = 0;
    std::vector<std::thread> threads_;
};

} // namespace rt
