#pragma once
// The real client: libcurl's multi interface driven from the tick loop. A poll hook runs
// curl_multi_perform without waiting (a tick never blocks on the network) and hands finished
// transfers to the task queue; a real-time hold keeps the headless clock from running ahead
// of real time while transfers are in flight, so real time-outs and virtual timers agree.
//
// Safety that cannot be switched off: certificates and host names are always verified; only
// http and https are spoken, plain http only to a loopback host; redirects are not followed
// (a 3xx is a response); replies stop at HttpResult::kMaxReplyBytes.
#include <memory>

#include "runtime/loop/Ticker.h"
#include "runtime/net/HttpClient.h"

namespace rt {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient(Ticker& ticker, const HttpOptions& options);
    ~CurlHttpClient() override;

    bool cancel(RequestId id) override;
    std::size_t inFlight() const override;
    // Transfers still on the wire (what the real-time hold answers for).
    std::size_t transfersRunning() const;

protected:
    RequestId start(HttpRequest request, Callback onDone) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rt
