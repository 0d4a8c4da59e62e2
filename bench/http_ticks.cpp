// How much 100 overlapping requests cost the ticks they run across: 60 idle ticks give the
// idle tick (median), then 100 requests to a local server are sent and 60 ticks run, 1 ms
// apart, while they travel. Reported: the longest busy tick as a ratio to the idle tick.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/net/HttpClient.h"

namespace {

using Clock = std::chrono::steady_clock;

double tickUs(rt::Ticker& ticker) {
    const auto t0 = Clock::now();
    ticker.tick();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void BM_HttpTicks(benchmark::State& state) {
    httplib::Server server;
    // Without it the server's two writes per reply meet the client's delayed ACK (40 ms stalls).
    server.set_tcp_nodelay(true);
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ping";

    double worstRatio = 0, idleUs = 0, longestUs = 0, doneInWindow = 0;
    for (auto _ : state) {
        rt::Runtime runtime(rt::Runtime::Options{.virtualClock = false});
        runtime.log().setMinLevel(rt::LogLevel::Error);
        auto client = rt::createHttpClient({});
        rt::Ticker& ticker = runtime.ticker();

        std::vector<double> idle;
        for (int i = 0; i < 60; ++i) {
            idle.push_back(tickUs(ticker));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::nth_element(idle.begin(), idle.begin() + 30, idle.end());
        const double idleMedian = std::max(idle[30], 0.001);

        int done = 0;
        for (int i = 0; i < 100; ++i) {
            client->send(rt::HttpRequest::get(url, 5000), [&done](const rt::HttpResult& r) { done += r.isResponse(); });
        }
        double longest = 0;
        for (int i = 0; i < 60; ++i) {
            longest = std::max(longest, tickUs(ticker));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const int inWindow = done;
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (client->inFlight() > 0 && Clock::now() < end) ticker.tick();
        if (done != 100) state.SkipWithError("not every request completed");

        if (longest / idleMedian > worstRatio) {
            worstRatio = longest / idleMedian;
            idleUs = idleMedian;
            longestUs = longest;
            doneInWindow = inWindow;
        }
        client.reset();
    }
    state.counters["idle_tick_us"] = idleUs;
    state.counters["longest_tick_us"] = longestUs;
    state.counters["longest_over_idle"] = worstRatio;
    state.counters["done_within_60_ticks"] = doneInWindow;

    server.stop();
    serving.join();
}
BENCHMARK(BM_HttpTicks)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
