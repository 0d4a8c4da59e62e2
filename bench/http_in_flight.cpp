// A hundred requests in flight against a local server, as the frame thread sees them: the
// hundred sends are made inside one tick, then the ticks run 1 ms apart until every answer
// is in. Over plain http and over TLS with an extra CA (every new connection then builds its
// trust store afresh, the costliest set-up there is). Reported as ratios to the 41.7 ms frame
// of the game's 24 frames a second: the longest tick and the sending tick; and, for scale, how
// long the hundred took.
#include <benchmark/benchmark.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/net/HttpClient.h"
#include "tests/support/TestPki.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 24.0;
constexpr int kRequests = 100;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void BM_HundredRequestsInFlight(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    rt::test::TestPki pki;
    if (tls && (!pki.makeCa("ca") || !pki.makeServer("server", "ca", "IP:127.0.0.1"))) {
        state.SkipWithError("openssl could not make the test certificates");
        return;
    }
    std::unique_ptr<httplib::Server> server = tls ? std::make_unique<httplib::SSLServer>(
                                                        pki.cert("server").c_str(), pki.key("server").c_str())
                                                  : std::make_unique<httplib::Server>();
    // Without it the server's two writes per reply meet the client's delayed ACK (40 ms stalls).
    server->set_tcp_nodelay(true);
    const std::string answer(2048, 'a');
    server->Get("/item", [&answer](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "text/plain");
    });
    const int port = server->bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + "/item";

    double longestMs = 0, sendTickMs = 0, allDoneMs = 0;
    std::vector<double> longestPerRound;
    for (auto _ : state) {
        rt::Runtime runtime(rt::Runtime::Options{.virtualClock = false});
        runtime.log().setMinLevel(rt::LogLevel::Error);
        auto client = rt::createHttpClient(tls ? rt::HttpOptions{pki.cert("ca"), {}} : rt::HttpOptions{});
        rt::Ticker& ticker = runtime.ticker();

        int done = 0, answered = 0;
        ticker.callLater(0, [&] {
            for (int i = 0; i < kRequests; ++i) {
                client->send(rt::HttpRequest::get(url, 10000), [&](const rt::HttpResult& r) {
                    ++done;
                    answered += r.isResponse() && r.status == 200;
                });
            }
        });
        const auto t0 = Clock::now();
        double longest = 0, sending = 0;
        bool first = true;
        while (done < kRequests && msSince(t0) < 30000) {
            const auto tickStart = Clock::now();
            ticker.tick();
            const double ms = msSince(tickStart);
            longest = std::max(longest, ms);
            if (first) sending = ms;
            first = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double all = msSince(t0);
        if (answered != kRequests) {
            state.SkipWithError("not every request was answered");
            break;
        }
        state.SetIterationTime(all / 1000.0);
        longestMs = std::max(longestMs, longest);
        sendTickMs = std::max(sendTickMs, sending);
        allDoneMs += all;
        longestPerRound.push_back(longest);
    }
    if (!longestPerRound.empty()) {
        std::sort(longestPerRound.begin(), longestPerRound.end());
        state.counters["longest_tick_ms"] = longestMs;
        state.counters["longest_tick_over_frame"] = longestMs / kFrameMs;
        state.counters["median_round_longest_tick_over_frame"] = longestPerRound[longestPerRound.size() / 2] / kFrameMs;
        state.counters["send_tick_over_frame"] = sendTickMs / kFrameMs;
        state.counters["all_answered_ms"] = allDoneMs / static_cast<double>(longestPerRound.size());
    }
    server->stop();
    serving.join();
}
BENCHMARK(BM_HundredRequestsInFlight)
    ->ArgName("tls")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
