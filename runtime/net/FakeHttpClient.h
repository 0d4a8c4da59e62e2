#pragma once
// The scripted client for tests: answers, delays, time-outs and failures on cue, matched by
// URL or taken in order, and a record of every request. It refuses what the real client
// refuses (no server set, plain http off loopback, bad headers) and, like it, never completes
// a request on the tick that sent it. Time runs on the runtime's clock (virtual in tests).
//
// Which cue answers a request: the first URL cue (in the order added) whose text occurs in
// the URL and has uses left; else the front of the in-order queue; else the fallback, which
// by default fails as a network error "no cue for <url>".
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "runtime/loop/Ticker.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpCompletions.h"

namespace rt {

struct FakeCue {
    HttpResult result = HttpResult::response(200, "");
    // The outcome comes on the first tick that is both delayTicks ticks after the earliest
    // possible one (the tick after the send) and delayMs after the send on the clock.
    int delayTicks = 0;
    double delayMs = 0;
    // No answer at all: the request times out after its own time-out, as against a mute server.
    bool silent = false;

    static FakeCue reply(int status, std::string body = {});
    static FakeCue fail(HttpResultKind kind, std::string error = "scripted failure");
    static FakeCue noAnswer();
    FakeCue afterTicks(int ticks) const;
    FakeCue afterMs(double ms) const;
};

class FakeHttpClient final : public HttpClient {
public:
    explicit FakeHttpClient(Ticker& ticker);
    ~FakeHttpClient() override;

    // Answers requests whose URL contains urlPart: `times` of them, or all when times < 0.
    void on(std::string urlPart, FakeCue cue, int times = -1);
    // Answers the next request that no URL cue takes.
    void queue(FakeCue cue);
    void setFallback(FakeCue cue);

    // Every request sent, refused ones included, in sending order.
    const std::vector<HttpRequest>& requests() const { return requests_; }
    std::size_t queuedCues() const { return queue_.size(); }

    bool cancel(RequestId id) override;
    std::size_t inFlight() const override { return completions_.liveCount(); }

protected:
    RequestId start(HttpRequest request, Callback onDone) override;

private:
    struct UrlCue {
        std::string urlPart;
        FakeCue cue;
        int usesLeft;
    };
    struct Pending {
        RequestId id;
        FakeCue cue;
        std::uint64_t sendTick;
        double sendMs;
        int timeoutMs;
    };

    FakeCue pickCue(const std::string& url);
    void poll();

    Ticker& ticker_;
    HttpCompletions completions_;
    std::vector<UrlCue> urlCues_;
    std::deque<FakeCue> queue_;
    std::optional<FakeCue> fallback_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
    ListenerId pollHook_ = 0;
};

} // namespace rt
