#pragma once
// Hands request outcomes back on the tick loop, shared by both clients. It holds each
// request's callback until its outcome is known, then posts the outcome to the task queue on
// the first poll of a tick after the send's, so nothing ever completes on the tick (or inside
// the call) that sent it. The posted tasks hold the state weakly: a client destroyed or a
// request cancelled before the task runs means no call.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "runtime/loop/Ticker.h"
#include "runtime/net/HttpClient.h"

namespace rt {

class HttpCompletions {
public:
    explicit HttpCompletions(Ticker& ticker);

    RequestId add(HttpClient::Callback onDone);
    // The outcome is known; it goes out on a later poll (see pump).
    void finish(RequestId id, HttpResult result);
    // Drops the callback. False when the request is not live.
    bool cancel(RequestId id);
    bool live(RequestId id) const;
    std::size_t liveCount() const;
    // Called from the client's poll hook: posts every outcome whose send tick has passed,
    // in the order the outcomes were finished.
    void pump();

private:
    struct Entry {
        HttpClient::Callback onDone;
        std::uint64_t sendTick = 0;
        std::optional<HttpResult> outcome;
    };
    struct State {
        std::map<RequestId, Entry> entries;
    };

    Ticker& ticker_;
    std::shared_ptr<State> state_;
    std::deque<RequestId> finished_;
    RequestId nextId_ = 1;
};

} // namespace rt
