// The file worker's runAsync, which the import uses to check a downloaded save off the frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "runtime/system/FileSystem.h"
#include "support/RuntimeFixture.h"

namespace game::test {
namespace {

// Hands work to rt::FileSystem::runAsync and checks which thread runs it, which thread hears the
// result and when. Results arrive only while the test ticks, so tickUntil alternates ticks with
// short sleeps until a condition holds. One test compares inline and worker mode, the other drops
// the owner before the first tick.
class FileWorkerTest : public rt::test::RuntimeFixture {
protected:
    // Ticks until done() or a second of real time, as the worker runs on its own clock.
    void tickUntil(const std::function<bool()>& done) {
        // Running out of time is no failure in itself, so callers check their condition again
        // afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!done() && std::chrono::steady_clock::now() < end) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(FileWorkerTest, WorkRunsWhereAskedAndItsValueArrivesOnTheMainThreadOnALaterTick) {
    for (const bool inline_ : {false, true}) {
        SCOPED_TRACE(inline_ ? "reads inline" : "on the worker");
        rt::FileSystem files(rt().tasks(), inline_);
        const auto owner = std::make_shared<int>(0);
        const auto main = std::this_thread::get_id();
        std::optional<std::thread::id> workedOn;
        std::optional<std::thread::id> doneOn;
        int value = 0;
        // The work returns its own thread id along with the value, so nothing is shared between
        // the threads.
        files.runAsync([] { return std::make_pair(std::this_thread::get_id(), 42); }, owner,
                       [&](std::pair<std::thread::id, int> result) {
                           workedOn = result.first;
                           value = result.second;
                           doneOn = std::this_thread::get_id();
                       });
        // No tick has run yet, so even inline work must hold its callback back.
        EXPECT_FALSE(doneOn.has_value());
        tickUntil([&] { return doneOn.has_value(); });
        ASSERT_TRUE(doneOn.has_value());
        EXPECT_EQ(*doneOn, main);
        EXPECT_EQ(*workedOn == main, inline_);
        EXPECT_EQ(value, 42);
    }
}

TEST_F(FileWorkerTest, AGoneOwnerHearsNothing) {
    rt::FileSystem files(rt().tasks(), false);
    auto owner = std::make_shared<int>(0);
    // Atomic because the worker sets it while the main thread polls it.
    std::atomic<bool> worked = false;
    bool done = false;
    files.runAsync(
        [&worked] {
            worked = true;
            return true;
        },
        owner, [&done](bool) { done = true; });
    // Dropped before any tick, so the owner is gone by delivery even if the work has already
    // finished.
    owner.reset();
    // The flag is set before the work returns, so the task queue must be empty too. The two ticks
    // after it give a late callback its chance to show.
    tickUntil([&] { return worked && rt().tasks().empty(); });
    tick(2);
    EXPECT_TRUE(worked);
    EXPECT_FALSE(done);
}

} // namespace
} // namespace game::test
