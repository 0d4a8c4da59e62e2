// The band threads' posted tasks: each runs once, on a thread the pool names, and whatever a task
// wrote is there for the caller once finishPosted returns, between batches of band jobs too.
// Under ThreadSanitizer a finishPosted that returned early shows as a race on the tasks' slots.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "runtime/render/BandWorkers.h"

namespace rt {
namespace {

// Work enough that a task is still running when the caller runs out of its own.
int digits(int seed) {
    unsigned v = unsigned(seed) * 2654435761u;
    for (int i = 0; i < 2000; ++i) v = v * 1103515245u + 12345u;
    return int(v % 1000u);
}

TEST(BandWorkersTest, PostedTasksEachRunOnceAndAreDoneWhenFinishPostedReturns) {
    for (const int threads : {0, 1, 3}) {
        SCOPED_TRACE(threads);
        BandWorkers workers(threads);
        for (int round = 0; round < 50; ++round) {
            constexpr int kTasks = 40;
            // Plain slots: only finishPosted orders the tasks' writes before the reads below.
            std::vector<int> value(kTasks, -1), runs(kTasks, 0), thread(kTasks, -1);
            for (int i = 0; i < kTasks; ++i) {
                workers.post([&, i](int w) {
                    value[std::size_t(i)] = digits(i + round);
                    ++runs[std::size_t(i)];
                    thread[std::size_t(i)] = w;
                });
            }
            workers.finishPosted();
            for (int i = 0; i < kTasks; ++i) {
                ASSERT_EQ(runs[std::size_t(i)], 1) << "round " << round << ", task " << i;
                EXPECT_EQ(value[std::size_t(i)], digits(i + round));
                EXPECT_GE(thread[std::size_t(i)], 0);
                EXPECT_LE(thread[std::size_t(i)], threads);
            }
            // A batch of band jobs after the posted tasks, on the same threads.
            std::vector<int> band(8, 0);
            workers.run(int(band.size()), [&](int job, int) { band[std::size_t(job)] = digits(job) + 1; });
            for (int j = 0; j < int(band.size()); ++j) ASSERT_EQ(band[std::size_t(j)], digits(j) + 1);
        }
        // With nothing posted it returns at once.
        workers.finishPosted();
    }
}

TEST(BandWorkersTest, DestroyingThePoolFinishesWhatWasPosted) {
    for (const int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        std::atomic<int> ran{0};
        {
            BandWorkers workers(threads);
            for (int i = 0; i < 30; ++i) {
                workers.post([&, i](int) {
                    if (digits(i) >= 0) ran.fetch_add(1);
                });
            }
        }
        EXPECT_EQ(ran.load(), 30);
    }
}

} // namespace
} // namespace rt
