/*
 * Shares jobs among worker threads and the calling thread through one mutex and one condition
 * variable. run() publishes a batch under a new number, by which waiting workers notice it; they
 * and the caller claim indexes in drain() until none is left. post() queues single tasks, which a
 * woken worker takes before batch jobs. The mutex guards the bookkeeping and is released while a
 * job or task runs on a worker.
 */
#include "runtime/render/BandWorkers.h"

namespace rt {

BandWorkers::BandWorkers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { work(i + 1); });
}

BandWorkers::~BandWorkers() {
    // Workers quit on stopping_ without looking at the queue, so it has to be emptied first.
    finishPosted();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void BandWorkers::drain(std::unique_lock<std::mutex>& lock, int worker) {
    while (job_ && next_ < count_) {
        const int index = next_++;
        const auto* job = job_;
        lock.unlock();
        (*job)(index, worker);
        lock.lock();
        // Decremented under the lock, so a caller that reads 0 also sees what the jobs wrote.
        --unfinished_;
    }
}

void BandWorkers::runPosted(std::unique_lock<std::mutex>& lock, int worker) {
    while (!posted_.empty()) {
        const std::function<void(int)> task = std::move(posted_.front());
        posted_.pop_front();
        lock.unlock();
        task(worker);
        lock.lock();
        --postedUnfinished_;
    }
}

void BandWorkers::post(std::function<void(int)> task) {
    if (threads_.empty()) {
        task(0);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(std::move(task));
        // Counts waiting and running tasks alike, so that finishPosted() does not take an empty
        // queue for finished work.
        ++postedUnfinished_;
    }
    wake_.notify_one();
}

void BandWorkers::finishPosted() {
    std::unique_lock<std::mutex> lock(mutex_);
    runPosted(lock, 0);
    // As in run(): the tasks still running are short.
    while (postedUnfinished_ != 0) {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
}

void BandWorkers::run(int count, const std::function<void(int, int)>& job) {
    if (count <= 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    unfinished_ = count;
    ++batch_;
    if (!threads_.empty()) {
        lock.unlock();
        wake_.notify_all();
        lock.lock();
    }
    drain(lock, 0);
    // The jobs still running are short: the caller stays on its core for them rather than sleep
    // and wait for the scheduler to wake it on a busy machine.
    while (unfinished_ != 0) {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
    // job_ points at the caller's function, which may be gone after the return; a worker waking
    // late finds null and takes nothing.
    job_ = nullptr;
}

void BandWorkers::work(int worker) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != seen || !posted_.empty(); });
        if (stopping_) return;
        runPosted(lock, worker);
        if (batch_ != seen) {
            seen = batch_;
            drain(lock, worker);
        }
    }
}

} // namespace rt
