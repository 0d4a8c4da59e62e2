/*
 * Collects callables under one mutex and runs them in batches on whichever thread drains.
 */
#include "runtime/loop/TaskQueue.h"

namespace rt {

void TaskQueue::post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

int TaskQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex_);
        // Taking the whole batch lets tasks run unlocked: one that calls post() doesn't deadlock,
        // and its new task stays in tasks_.
        batch.swap(tasks_);
    }
    int ran = 0;
    for (auto& task : batch) {
        if (task) task();
        ++ran;
    }
    return ran;
}

bool TaskQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return tasks_.empty();
}

std::size_t TaskQueue::size() const {
    const std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace rt
