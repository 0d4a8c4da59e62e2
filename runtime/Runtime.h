#pragma once
// The runtime instance: the clocks, the ticker, the task queue, the stage, the random source,
// the log sink and the services of later layers. A program has one; it becomes "current" for
// its lifetime so that display objects and timers made anywhere find their ticker, as on the
// platform the game was written for. Tests make their own and drop it at the end.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "runtime/loop/Clock.h"
#include "runtime/loop/LogSink.h"
#include "runtime/loop/TaskQueue.h"
#include "runtime/loop/Ticker.h"
#include "runtime/system/Random.h"

namespace rt {

class Stage;
class ClipScheduler;

class Runtime {
public:
    struct Options {
        bool virtualClock = true;
        std::uint64_t seed = 1;
        LogLevel logLevel = LogLevel::Info;
        // Without the virtual clock: the window's PacedClock instead of the real clock itself.
        bool pacedClock = false;
    };

    Runtime();
    explicit Runtime(const Options& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime made last and still alive; throws when there is none.
    static Runtime& current();
    static Runtime* currentOrNull();

    Clock& clock() { return *clock_; }
    // Only on a virtual clock; throws otherwise.
    VirtualClock& virtualClock();
    // Only on the window's paced clock; throws otherwise.
    PacedClock& pacedClock();
    Ticker& ticker() { return ticker_; }
    TaskQueue& tasks() { return tasks_; }
    LogSink& log() { return log_; }
    RandomSource& random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    ClipScheduler& clips() { return *clips_; }

    // Services of the upper runtime layers (audio, HTTP, system, library, input, text),
    // registered by whoever builds the runtime for a backend or a test.
    template <class T>
    void setService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
    }
    template <class T>
    T* findService() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& service() const {
        T* s = findService<T>();
        if (!s) throw std::logic_error(std::string("Runtime::service: no service of type ") + typeid(T).name());
        return *s;
    }

    // exit(code) from game or window: the loop ends cleanly after the current tick.
    void requestExit(int code);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    std::unique_ptr<Clock> clock_;
    TaskQueue tasks_;
    Ticker ticker_;
    LogSink log_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<ClipScheduler> clips_;
    std::shared_ptr<Stage> stage_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    Runtime* previous_ = nullptr;
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace rt
