/*
 * Raises real SIGTERM and SIGINT in the test process and checks what StopSignals::requested()
 * reports and which handlers are left afterwards. Each test pins the starting dispositions with
 * Disposition before it constructs StopSignals, because a signal ignored at that moment is treated
 * differently from a default one. Destruction runs in reverse, so the pinned disposition outlives
 * StopSignals.
 */
#include "runtime/backend/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace rt {
namespace {

// Sets a signal's disposition for the scope of a test and puts the earlier one back.
class Disposition {
public:
    Disposition(int sig, void (*handler)(int)) : sig_(sig) {
        struct sigaction action{};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(sig_, &action, &saved_);
    }
    ~Disposition() { sigaction(sig_, &saved_, nullptr); }
    Disposition(const Disposition&) = delete;
    Disposition& operator=(const Disposition&) = delete;

private:
    int sig_;
    struct sigaction saved_{};
};

void (*handlerOf(int sig))(int) {
    struct sigaction now{};
    // A null new action makes sigaction report the current disposition without changing it.
    sigaction(sig, nullptr, &now);
    return now.sa_handler;
}

// Without the handler either signal would end this test binary.
TEST(StopSignals, TermAndIntOnlyRaiseTheFlagAndTheEarlierHandlersComeBack) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const Disposition byDefault(sig, SIG_DFL);
        {
            StopSignals signals;
            EXPECT_FALSE(StopSignals::requested());
            ASSERT_EQ(std::raise(sig), 0);
            EXPECT_TRUE(StopSignals::requested());
        }
        EXPECT_FALSE(StopSignals::requested());
        EXPECT_EQ(handlerOf(sig), SIG_DFL);
    }
}

TEST(StopSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    const Disposition ignored(SIGINT, SIG_IGN);
    const Disposition byDefault(SIGTERM, SIG_DFL);
    StopSignals signals;
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_FALSE(StopSignals::requested());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(StopSignals::requested());
}

TEST(StopSignals, ASecondSignalStillEndsARunThatHangs) {
    // The block runs in a child process, which the second SIGTERM is expected to kill. Reaching
    // _Exit(0) would mean the signal was swallowed, and the test would fail.
    EXPECT_EXIT(
        {
            const Disposition byDefault(SIGTERM, SIG_DFL);
            StopSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
} // namespace rt
