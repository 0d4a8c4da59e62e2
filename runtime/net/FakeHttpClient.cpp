/*
 * Plays back scripted outcomes. start() records the request, chooses its cue at once and parks
 * both in pending_; poll(), run from the ticker's poll hook, later turns each entry into an
 * outcome. Callbacks and ids belong to completions_, so a pending entry and its callback are tied
 * by id alone. A refused request goes straight to completions_ and uses up no cue.
 */
#include "runtime/net/FakeHttpClient.h"

#include <algorithm>

#include "runtime/loop/LogSink.h"
#include "runtime/net/RequestPolicy.h"

namespace rt {

FakeCue FakeCue::reply(int status, std::string body) {
    FakeCue c;
    c.result = HttpResult::response(status, std::move(body));
    return c;
}

FakeCue FakeCue::fail(HttpResultKind kind, std::string error) {
    FakeCue c;
    c.result = HttpResult::failure(kind, std::move(error));
    return c;
}

FakeCue FakeCue::noAnswer() {
    FakeCue c;
    c.silent = true;
    return c;
}

FakeCue FakeCue::afterTicks(int ticks) const {
    FakeCue c = *this;
    c.delayTicks = std::max(ticks, 0);
    return c;
}

FakeCue FakeCue::afterMs(double ms) const {
    FakeCue c = *this;
    c.delayMs = std::max(ms, 0.0);
    return c;
}

FakeHttpClient::FakeHttpClient(Ticker& ticker)
    : ticker_(ticker), completions_(ticker) {
    pollHook_ = ticker_.addPollHook([this] { poll(); });
}

// The hook captures this, so it must be gone before the members poll() uses are destroyed.
FakeHttpClient::~FakeHttpClient() { ticker_.removePollHook(pollHook_); }

void FakeHttpClient::on(std::string urlPart, FakeCue cue, int times) {
    urlCues_.push_back(UrlCue{std::move(urlPart), std::move(cue), times});
}

void FakeHttpClient::queue(FakeCue cue) { queue_.push_back(std::move(cue)); }

void FakeHttpClient::setFallback(FakeCue cue) { fallback_ = std::move(cue); }

FakeCue FakeHttpClient::pickCue(const std::string& url) {
    for (auto& c : urlCues_) {
        // A count of 0 is spent and a negative one never runs down: with times = 2 the third
        // matching request falls through to later cues.
        if (c.usesLeft == 0 || url.find(c.urlPart) == std::string::npos) continue;
        if (c.usesLeft > 0) --c.usesLeft;
        return c.cue;
    }
    if (!queue_.empty()) {
        FakeCue c = std::move(queue_.front());
        queue_.pop_front();
        return c;
    }
    if (fallback_) return *fallback_;
    logWarning("FakeHttpClient: no cue for " + url);
    return FakeCue::fail(HttpResultKind::Network, "no cue for " + url);
}

RequestId FakeHttpClient::start(HttpRequest request, Callback onDone) {
    requests_.push_back(request);
    const RequestId id = completions_.add(std::move(onDone));
    if (auto refusal = refuseRequest(request)) {
        completions_.finish(id, std::move(*refusal));
        return id;
    }
    pending_.push_back(Pending{id, pickCue(request.url), ticker_.tickCount(), ticker_.clock().nowMs(),
                               request.effectiveTimeoutMs()});
    return id;
}

bool FakeHttpClient::cancel(RequestId id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    return completions_.cancel(id);
}

void FakeHttpClient::poll() {
    const std::uint64_t tick = ticker_.tickCount();
    const double now = ticker_.tickTimeMs();
    std::erase_if(pending_, [&](Pending& p) {
        // Sent on tick 5 with delayTicks 2, the answer is due from tick 8. A delay no shorter than
        // the time-out never answers, even if a late poll finds both passed: 500 ms against 300
        // ms, first polled at 600 ms, is a time-out.
        const bool answerDue = !p.cue.silent && tick > p.sendTick + static_cast<std::uint64_t>(p.cue.delayTicks) &&
                               now >= p.sendMs + p.cue.delayMs && p.cue.delayMs < p.timeoutMs;
        if (answerDue) {
            completions_.finish(p.id, p.cue.result);
            return true;
        }
        if (tick > p.sendTick && now >= p.sendMs + p.timeoutMs) {
            completions_.finish(p.id, HttpResult::failure(HttpResultKind::Timeout,
                                                          "timed out after " + std::to_string(p.timeoutMs) + " ms"));
            return true;
        }
        return false;
    });
    // Runs after the sweep so that outcomes finished just above can be posted in this same poll.
    completions_.pump();
}

} // namespace rt
