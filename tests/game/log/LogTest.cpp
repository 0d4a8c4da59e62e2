/*
 * Exercises the log writers from two sides: the static calls that format a line for the runtime's
 * sink, and the inherited members that also copy it to an optional logger. A recording logger
 * turns each call into a plain value, while the fixture's logLines holds what reached the sink, so
 * one test can compare both ends. The shared tests are typed and run once per base class, so a
 * base whose behaviour drifts from the other fails under its own type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/BaseClass.h"
#include "game/shell/BaseMovieClipClass.h"
#include "game/shell/IFLogger.h"
#include "game/shell/Log.h"
#include "support/RuntimeFixture.h"

namespace {

using game::Log;

// Owns its strings because the logger is handed views, which need not outlive the call. The
// defaulted comparison lets a test match a whole vector of copies at once, order included.
struct Copy {
    std::string kind;
    std::string message;
    std::optional<std::string> name;
    bool operator==(const Copy&) const = default;
};

class RecordingLogger final : public game::IFLogger {
public:
    // The prefix keeps this general entry apart from the four named ones: a line sent here can't
    // be mistaken for "info" or "warning" in a comparison.
    void log(std::string_view level, std::string_view message, Name name) override {
        record(std::string("log:") + std::string(level), message, name);
    }
    void debug(std::string_view message, Name name) override { record("debug", message, name); }
    void info(std::string_view message, Name name) override { record("info", message, name); }
    void warning(std::string_view message, Name name) override { record("warning", message, name); }
    void error(std::string_view message, Name name) override { record("error", message, name); }

    std::vector<Copy> copies;

private:
    // A missing name is stored as nullopt and not as an empty string, so the two cases stay
    // distinguishable.
    void record(std::string kind, std::string_view message, Name name) {
        copies.push_back({std::move(kind), std::string(message),
                          name ? std::optional<std::string>(std::string(*name)) : std::nullopt});
    }
};

// Opens the protected writers and the activity flag for the tests.
template <class Base>
class Probe : public Base {
public:
    using Base::Base;
    using Base::logDebug;
    using Base::logError;
    using Base::logInfo;
    using Base::logWarning;
    // The qualifier is required: isActive lives in a base that depends on the template parameter,
    // so the bare name wouldn't be found.
    bool active() const { return this->isActive; }
};

using ServiceProbe = Probe<game::BaseClass>;
using ClipProbe = Probe<game::BaseMovieClipClass>;

class LogTest : public rt::test::RuntimeFixture {};

TEST_F(LogTest, StaticWritersPutNameAndMarkerInFront) {
    struct Case {
        void (*write)(std::string_view, std::string_view);
        const char* line;
    };
    const Case cases[] = {
        {&Log::logInfo, "[Main] loadComplete() @ 20 files"},
        {&Log::logWarning, "[Main] <WARNING> loadComplete() @ 20 files"},
        {&Log::logError, "[Main] <ERROR> loadComplete() @ 20 files"},
    };
    for (const Case& c : cases) {
        // Lines pile up across the loop; without this the second case would see two of them and
        // fail the size check.
        logLines.clear();
        c.write("Main", "loadComplete() @ 20 files");
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], c.line);
    }
}

TEST_F(LogTest, LinesTravelAtTheirLevel) {
    std::vector<rt::LogLevel> levels;
    // logLines holds only text, so the writer is replaced by one that keeps the level instead.
    rt().log().setWriter([&](rt::LogLevel level, std::string_view) { levels.push_back(level); });
    Log::logInfo("A", "x");
    Log::logWarning("A", "x");
    Log::logError("A", "x");
    EXPECT_EQ(levels, (std::vector{rt::LogLevel::Info, rt::LogLevel::Warning, rt::LogLevel::Error}));
}

TEST_F(LogTest, RecordKeepsWhatItWasGiven) {
    const Log record(std::string(Log::LEVEL_WARNING), 1767225600000LL, "late", "Main");
    EXPECT_EQ(record.level(), "loglevel:warning");
    EXPECT_EQ(record.time(), 1767225600000LL);
    EXPECT_EQ(record.message(), "late");
    EXPECT_EQ(record.name(), "Main");
    // Leaving out the last argument must give no name at all, not an empty one.
    EXPECT_FALSE(Log(std::string(Log::LEVEL_INFO), 0, "m").name().has_value());
}

// The same behaviour is owed by the service base and the clip base.
template <class P>
class BaseLoggingTest : public rt::test::RuntimeFixture {
protected:
    // The fixed name "Svc" is the prefix that the expected lines below carry.
    std::unique_ptr<P> make(bool debug, std::shared_ptr<game::IFLogger> logger = nullptr) {
        return std::make_unique<P>("Svc", debug, std::move(logger));
    }
};
using Bases = ::testing::Types<ServiceProbe, ClipProbe>;
TYPED_TEST_SUITE(BaseLoggingTest, Bases);

TYPED_TEST(BaseLoggingTest, DebugLinesOffWriteNothingAnywhere) {
    auto logger = std::make_shared<RecordingLogger>();
    auto svc = this->make(false, logger);
    svc->logDebug("hidden");
    // The hooks write debug lines of their own when the switch is on, so they have to be silent
    // here as well.
    svc->onActivate();
    svc->onDeactivate();
    svc->exit();
    EXPECT_TRUE(this->logLines.empty());
    EXPECT_TRUE(logger->copies.empty());
}

TYPED_TEST(BaseLoggingTest, EveryLineReachesSinkAndLoggerWithDebugThroughInfo) {
    auto logger = std::make_shared<RecordingLogger>();
    auto svc = this->make(true, logger);
    svc->logDebug("d");
    svc->logInfo("i");
    svc->logWarning("w");
    svc->logError("e");
    EXPECT_EQ(this->logLines, (std::vector<std::string>{"[Svc] d", "[Svc] i", "[Svc] <WARNING> w", "[Svc] <ERROR> e"}));
    // A debug line arrives at the logger as "info", so its debug() entry is not used, and in the
    // sink neither of the two carries a marker.
    EXPECT_EQ(logger->copies, (std::vector<Copy>{{"info", "d", "Svc"},
                                                 {"info", "i", "Svc"},
                                                 {"warning", "w", "Svc"},
                                                 {"error", "e", "Svc"}}));
}

TYPED_TEST(BaseLoggingTest, WithoutLoggerLinesGoToTheSinkOnly) {
    auto svc = this->make(true);
    svc->logInfo("alone");
    EXPECT_EQ(this->logLines, std::vector<std::string>{"[Svc] alone"});
}

TYPED_TEST(BaseLoggingTest, SwitchesAndLoggerCanChangeAfterConstruction) {
    auto svc = this->make(false);
    svc->setDebugLogEnabled();
    svc->logDebug("on");
    svc->setDebugLogDisabled();
    svc->logDebug("off");
    auto logger = std::make_shared<RecordingLogger>();
    // Set after two debug calls, so the single copy expected below also shows that earlier lines
    // aren't replayed. The warning passes although debug lines are off.
    svc->setLogger(logger);
    svc->logWarning("copied");
    EXPECT_EQ(this->logLines, (std::vector<std::string>{"[Svc] on", "[Svc] <WARNING> copied"}));
    EXPECT_EQ(logger->copies, (std::vector<Copy>{{"warning", "copied", "Svc"}}));
}

TYPED_TEST(BaseLoggingTest, LifeCycleHooksFlipActivityAndWriteDebugLines) {
    auto svc = this->make(true);
    // Activity starts out true without any onActivate() call, so the first hook tried is the one
    // that turns it off.
    EXPECT_TRUE(svc->active());
    svc->onDeactivate();
    EXPECT_FALSE(svc->active());
    svc->onActivate();
    EXPECT_TRUE(svc->active());
    svc->exit();
    EXPECT_EQ(this->logLines,
              (std::vector<std::string>{"[Svc] onDeactivate()", "[Svc] onActivate()", "[Svc] exit()"}));
}

TEST_F(LogTest, ClipBaseWritesUnderItsDisplayName) {
    auto clip = rt::make<ClipProbe>("ErrorPop");
    EXPECT_EQ(clip->name(), "ErrorPop");
    // Renamed after construction: the prefix has to come from the current display name, not from
    // one kept at creation.
    clip->setName("Renamed");
    clip->logInfo("x");
    EXPECT_EQ(logLines, std::vector<std::string>{"[Renamed] x"});
}

} // namespace
