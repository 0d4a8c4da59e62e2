#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "game/util/Delay.h"
#include "support/RuntimeFixture.h"
#include "tests/support/ScriptedDraws.h"

namespace {

using game::Delay;
using game::DelayProcess;

class DelayTest : public rt::test::RuntimeFixture {
protected:
    Delay delay{false};
    anim_test::StepLog log;
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++log.step;
            delay.playLoop();
        }
    }
};

TEST_F(DelayTest, ZeroWaitRunsBeforeReturningZeroAndAddsNothing) {
    bool ran = false;
    EXPECT_EQ(delay.newProcess(0, [&] { ran = true; }), 0u);
    EXPECT_TRUE(ran);
    EXPECT_EQ(delay.processCount(), 0u);
}

TEST_F(DelayTest, WaitNRunsOnTheNthStepOnce) {
    for (const std::uint32_t wait : {1u, 2u, 7u}) {
        Delay d(false);
        int ranAt = 0, runs = 0;
        d.newProcess(wait, [&] { ++runs; });
        for (int s = 1; s <= 10; ++s) {
            d.playLoop();
            if (runs == 1 && ranAt == 0) ranAt = s;
        }
        EXPECT_EQ(ranAt, static_cast<int>(wait));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(d.processCount(), 0u);
    }
}

TEST_F(DelayTest, IdsComeFromTheRuntimeRandomSourceAndAreNeverZero) {
    rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(std::vector<double>{0.0, 0.9999999999999999, 0.5}));
    EXPECT_EQ(delay.newProcess(5, nullptr), 1u);
    EXPECT_EQ(delay.newProcess(5, nullptr), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(delay.newProcess(5, nullptr), 2147483648u);
}

// mended: two running processes never share an id.
TEST_F(DelayTest, AnIdInUseIsDrawnAgain) {
    struct Case {
        const char* name;
        std::vector<double> draws;
        std::uint32_t second;
    };
    const Case cases[] = {
        {"drawn again", {0.0, 0.0, 0.5}, 2147483648u},
        {"a source that repeats itself", {0.0}, 2u},
    };
    for (const Case& c : cases) {
        Delay d(false);
        rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(c.draws));
        EXPECT_EQ(d.newProcess(5, nullptr), 1u) << c.name;
        EXPECT_EQ(d.newProcess(5, nullptr), c.second) << c.name;
    }
    // A chain made outside (its ids drawn before it was pushed) is checked on the way in.
    Delay d(false);
    rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(std::vector<double>{0.0}));
    auto head = DelayProcess::create(5, nullptr);
    auto last = head->chain(5, nullptr);
    const auto ids = d.pushProcess(last);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(d.newProcess(5, nullptr), ids[0]);
    d.removeProcesses({ids[0]});
    EXPECT_EQ(d.processCount(), 2u) << "removing one id removes one process";
}

TEST_F(DelayTest, ChainRunsEachLinkAfterItsPredecessor) {
    auto head = DelayProcess::create(10, log.mark());
    auto second = head->chain(5, log.mark());
    auto last = second->chain(3, log.mark());
    const auto ids = delay.pushProcess(last);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{last->id(), second->id(), head->id()}));

    step(20);
    EXPECT_EQ(log.hits, (std::vector<int>{10, 15, 18}));
    EXPECT_EQ(delay.processCount(), 0u);
}

TEST_F(DelayTest, LastLinkKeepsTheWholeChainAlive) {
    std::shared_ptr<DelayProcess> last;
    {
        auto head = DelayProcess::create(1, log.mark());
        last = head->chain(1, log.mark());
    }
    delay.pushProcess(last);
    step(3);
    EXPECT_EQ(log.hits, (std::vector<int>{1, 2}));
}

TEST_F(DelayTest, PushingAMiddleLinkLeavesLaterLinksOut) {
    auto head = DelayProcess::create(2, log.mark());
    auto middle = head->chain(2, log.mark());
    auto last = middle->chain(2, log.mark());
    EXPECT_EQ(delay.pushProcess(middle).size(), 2u);
    step(10);
    EXPECT_EQ(log.hits, (std::vector<int>{2, 4}));
}

TEST_F(DelayTest, ALinkChainedWithZeroWaitsOneStep) {
    auto head = DelayProcess::create(2, log.mark());
    delay.pushProcess(head->chain(0, log.mark()));
    step(5);
    EXPECT_EQ(log.hits, (std::vector<int>{2, 3}));
}

TEST_F(DelayTest, RemovingAHeadFreesItsSuccessorToCountFromTheNextStep) {
    bool headRan = false;
    auto head = DelayProcess::create(10, [&] { headRan = true; });
    delay.pushProcess(head->chain(5, log.mark()));
    step(3);
    delay.removeProcesses({head->id()});
    step(10);
    EXPECT_FALSE(headRan);
    EXPECT_EQ(log.hits, (std::vector<int>{8}));
}

TEST_F(DelayTest, RemovesExactlyTheListedProcessesInAnyOrder) {
    for (const bool reversed : {false, true}) {
        Delay d(false);
        std::vector<int> ran;
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < 4; ++i) ids.push_back(d.newProcess(2, [&ran, i] { ran.push_back(i); }));
        std::vector<std::uint32_t> gone = {ids[1], ids[3]};
        if (reversed) std::swap(gone[0], gone[1]);
        gone.push_back(0);          // ignored
        gone.push_back(ids[0] ^ 1); // not in the list: ignored
        d.removeProcesses(gone);
        EXPECT_EQ(d.processCount(), 2u);
        d.playLoop();
        d.playLoop();
        EXPECT_EQ(ran, (std::vector<int>{0, 2})) << reversed;
    }
}

TEST_F(DelayTest, ProcessesAddedByACallbackCountInTheSameStep) {
    delay.newProcess(2, [&] { delay.newProcess(2, log.mark()); });
    delay.newProcess(3, [&] { delay.newProcess(1, log.mark()); });
    step(6);
    // The first added on step 2 counts once there, runs on 3; the second runs on 3 at once.
    EXPECT_EQ(log.hits, (std::vector<int>{3, 3}));
}

TEST_F(DelayTest, ACallbackMayRemoveProcessesDuringTheStep) {
    std::uint32_t first = 0, second = 0, third = 0;
    first = delay.newProcess(1, [&] { delay.removeProcesses({first, second, third}); });
    second = delay.newProcess(1, log.mark()); // not yet reached by the walk
    third = delay.newProcess(2, log.mark());
    step(4);
    EXPECT_TRUE(log.hits.empty());
    EXPECT_EQ(delay.processCount(), 0u);
}

TEST_F(DelayTest, AfterDisposeAddingFailsAndSteppingDoesNothing) {
    int runs = 0;
    delay.newProcess(1, [&] { ++runs; });
    delay.dispose();
    delay.dispose(); // twice is fine
    delay.playLoop();
    EXPECT_EQ(runs, 0);

    auto expectError = [](auto&& call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "no error: " << message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    expectError([&] { delay.newProcess(3, nullptr); }, "newProcess() @ おそらく DelayProvider はすでに dispose されている。");
    expectError([&] { delay.newProcess(0, [&] { ++runs; }); },
                "newProcess() @ おそらく DelayProvider はすでに dispose されている。");
    expectError([&] { delay.pushProcess(DelayProcess::create(1, nullptr)); },
                "pushProcess() @ おそらく DelayProvider はすでに dispose されている。");
    EXPECT_THROW(delay.removeProcesses({1}), std::logic_error);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayTest, ACallbackThatDisposesOrDestroysTheDelayEndsTheStep) {
    int later = 0;
    delay.newProcess(1, [&] { delay.dispose(); });
    delay.newProcess(1, [&] { ++later; });
    step();
    EXPECT_EQ(later, 0);

    auto owned = std::make_unique<Delay>(false);
    owned->newProcess(1, [&] { owned.reset(); });
    owned->newProcess(1, [&] { ++later; });
    owned->playLoop(); // must not touch the destroyed instance (sanitizers watch)
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(later, 0);
}

TEST_F(DelayTest, StandaloneStepsItselfOnEveryFrameTickUntilDisposed) {
    auto standalone = std::make_unique<Delay>();
    int runs = 0;
    standalone->newProcess(2, [&] { ++runs; });
    standalone->newProcess(4, [&] { ++runs; });
    tick(2);
    EXPECT_EQ(runs, 1);
    standalone->dispose();
    tick(5);
    EXPECT_EQ(runs, 1);

    // Destroying it ends the ticking as well.
    auto gone = std::make_unique<Delay>();
    gone->newProcess(1, [&] { ++runs; });
    gone.reset();
    tick(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, DebugLinesOnlyWhenAskedFor) {
    Delay quiet(false);
    quiet.newProcess(1, nullptr);
    quiet.playLoop();
    quiet.dispose();
    EXPECT_FALSE(logged("[Delay]"));

    Delay chatty(false, true);
    const auto id = chatty.newProcess(1, nullptr);
    chatty.playLoop();
    chatty.dispose();
    EXPECT_TRUE(logged("[" + std::to_string(id) + "]"));
    EXPECT_TRUE(logged("dispose()"));
}

} // namespace
