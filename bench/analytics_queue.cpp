// The analytics queue. (1) A suspension saves, and the next start-up loads, 10,000 waiting
// events; reported as ratios to the same work over an empty queue. (2) 500 events drained
// through a local stand-in of the event endpoint on the phone path: the most events started
// in one tick (at most 1) and the longest tick as a ratio to the idle tick (median).
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "game/data/BaseSharedObject.h"
#include "game/services/MyAnalytics.h"
#include "game/util/Device.h"
#include "runtime/Runtime.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double usSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

// `host.server` is set only when the address parses; otherwise it keeps its default. The store is
// shared, so several hosts can be built over the same saved data.
game::ServiceHost hostOver(std::shared_ptr<game::BaseSharedObject> store, const std::string& server = "") {
    game::ServiceHost host;
    host.store = std::move(store);
    if (auto parsed = rt::ServerAddress::parse(server)) host.server = *parsed;
    host.vNo = "2.3.1";
    return host;
}

// Save then load, in microseconds.
std::pair<double, double> saveAndLoad(int events) {
    // Both analytics objects work over this one store: what the first writes on deactivation is
    // what the second reads while it is constructed.
    auto store = std::make_shared<game::BaseSharedObject>();
    game::MyAnalytics analytics(false, hostOver(store));
    // The queue mixes three kinds of event by index: 10,000 events give 3,334 unique ones, each
    // with its own name, 3,333 stage events and 3,333 repeats of one plain name. Filling it stays
    // outside both timings.
    for (int i = 0; i < events; ++i) {
        if (i % 3 == 0) analytics.sendEventUnique("UnlockMap-" + std::to_string(i));
        else if (i % 3 == 1) analytics.sendStageEvent(i, true);
        else analytics.sendEvent("RV-BattleRetry");
    }
    auto t0 = Clock::now();
    analytics.onDeactivate();
    const double save = usSince(t0);
    t0 = Clock::now();
    game::MyAnalytics loaded(false, hostOver(store));
    const double load = usSince(t0);
    benchmark::DoNotOptimize(loaded.DEBUG_getWaitingQueueCount());
    return {save, load};
}

// Each pass overwrites the four results, so the counters show the last of the three iterations,
// not a mean.
void BM_QueueSuspendAndStartUp(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::Options{.virtualClock = true});
    runtime.log().setMinLevel(rt::LogLevel::Error);
    double saveRatio = 0, loadRatio = 0, save10k = 0, load10k = 0;
    for (auto _ : state) {
        const auto empty = saveAndLoad(0);
        const auto full = saveAndLoad(10000);
        save10k = full.first;
        load10k = full.second;
        // The floor of 0.001 µs keeps the division defined when the empty run measures as zero.
        saveRatio = full.first / std::max(empty.first, 0.001);
        loadRatio = full.second / std::max(empty.second, 0.001);
    }
    state.counters["suspend_10k_us"] = save10k;
    state.counters["startup_10k_us"] = load10k;
    state.counters["suspend_ratio_to_empty"] = saveRatio;
    state.counters["startup_ratio_to_empty"] = loadRatio;
}
BENCHMARK(BM_QueueSuspendAndStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Drain500Events(benchmark::State& state) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    // Atomic because the handler runs on the server's threads while this one resets and reads the
    // count.
    std::atomic<int> hits{0};
    server.Get("/api_v1/send_event_ver2.php", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("", "text/plain");
    });
    // Binding comes before the thread starts, so the port is already known here;
    // `listen_after_bind` then blocks its thread until `server.stop()`.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    double perTickMax = 0, longestRatio = 0, ticksUsed = 0, idleUs = 0, longestUs = 0, secondUs = 0;
    for (auto _ : state) {
        rt::Runtime runtime(rt::Runtime::Options{.virtualClock = false});
        runtime.log().setMinLevel(rt::LogLevel::Error);
        auto platform = std::make_shared<rt::Platform>();
        platform->osString = "iPhone OS 17.1 iPhone16,2";
        platform->manufacturer = "Apple iOS";
        runtime.setService(platform);
        game::Device::reset();
        runtime.setService<rt::HttpClient>(rt::createHttpClient({}));
        auto store = std::make_shared<game::BaseSharedObject>();
        game::MyAnalytics analytics(false, hostOver(store, "http://127.0.0.1:" + std::to_string(port)));
        rt::Ticker& ticker = runtime.ticker();

        // The baseline is taken before any event is queued, so no send falls into it.
        std::vector<double> idle;
        for (int i = 0; i < 60; ++i) {
            const auto t0 = Clock::now();
            ticker.tick();
            idle.push_back(usSince(t0));
        }
        // Places the 31st smallest of the 60 samples at index 30, the upper median, without a full
        // sort. A few slow ticks hardly move it.
        std::nth_element(idle.begin(), idle.begin() + 30, idle.end());
        const double idleMedian = std::max(idle[30], 0.001);

        for (int i = 0; i < 500; ++i) analytics.sendEvent("Bench-" + std::to_string(i));
        hits = 0;
        double longest = 0;
        double second = 0; // the longest but one: a lone first-request cost stays visible apart
        std::size_t maxStarted = 0;
        int ticks = 0;
        // Bounds the loop if the queue never empties; the counters then describe a partial drain.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        // An empty waiting queue is not the end: the last event may still be on its way, which the
        // sending name shows.
        while ((analytics.DEBUG_getWaitingQueueCount() > 0 || !analytics.DEBUG_getSendingEventName().empty()) &&
               Clock::now() < deadline) {
            const std::size_t before = analytics.DEBUG_getWaitingQueueCount();
            const auto t0 = Clock::now();
            ticker.tick();
            const double us = usSince(t0);
            // Ticks of 300, 900 and 500 µs leave `longest` at 900 and `second` first at 300, then
            // at 500.
            if (us > longest) {
                second = longest;
                longest = us;
            } else {
                second = std::max(second, us);
            }
            // The fall in the waiting count across one tick is the number of events it started:
            // 500 before and 499 after gives 1.
            maxStarted = std::max(maxStarted, before - analytics.DEBUG_getWaitingQueueCount());
            ++ticks;
            // Gives the network and server threads time to work between ticks, outside the timed
            // stretch. `ticks_to_drain` depends on this pause.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        perTickMax = static_cast<double>(maxStarted);
        longestRatio = longest / idleMedian;
        ticksUsed = ticks;
        idleUs = idleMedian;
        longestUs = longest;
        secondUs = second;
    }
    // Stopping makes the blocked listen call return, so the join can finish. The thread must be
    // joined before it is destroyed, or the process terminates.
    server.stop();
    serving.join();
    state.counters["events_started_per_tick_max"] = perTickMax;
    state.counters["longest_tick_ratio_to_idle"] = longestRatio;
    state.counters["ticks_to_drain"] = ticksUsed;
    state.counters["idle_tick_us"] = idleUs;
    state.counters["longest_tick_us"] = longestUs;
    state.counters["second_longest_ratio_to_idle"] = secondUs / std::max(idleUs, 0.001);
    state.counters["server_hits"] = hits.load();
}
BENCHMARK(BM_Drain500Events)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
