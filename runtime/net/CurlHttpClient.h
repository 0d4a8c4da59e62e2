#pragma once
// The real client: libcurl's multi interface on a thread of its own (CurlTransferThread), so
// TLS set-up and transfers never run on the frame thread. A poll hook collects the finished
// transfers at the start of each tick's step 3 and hands them to the task queue; a real-time
// hold keeps the headless clock from running ahead of real time while transfers are in
// flight, so real time-outs and virtual timers agree.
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
