#include "runtime/render/BandWorkers.h"

namespace rt {

BandWorkers::BandWorkers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { work(i + 1); });
}

BandWorkers::~BandWorkers() {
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
        if (--unfinished_ == 0) done_.notify_all();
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
    if (!threads_.empty()) wake_.notify_all();
    drain(lock, 0);
    done_.wait(lock, [&] { return unfinished_ == 0; });
    job_ = nullptr;
}

void BandWorkers::work(int worker) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
        if (stopping_) return;
        seen = batch_;
        drain(lock, worker);
    }
}

} // namespace rt
