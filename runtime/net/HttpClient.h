#pragma once
// The runtime's HTTP service (rt.setService<HttpClient>(...)). Two implementations: the curl
// client, whose transfers run on a thread of its own (createHttpClient), and the scripted
// FakeHttpClient. Both are called, and call back, on the main thread only.
//
// Every outcome arrives on a later tick than the send, through the runtime's task queue, in
// the order the outcomes arrived; never inside send(), whatever went wrong ("no server set"
// and refused URLs included). See HttpResult for the kinds.
//
// Cancel drops the callback: a cancelled request never calls back, so an owner may cancel in
// its destructor. An owner that may die without cancelling passes itself as a weak owner; the
// callback is then skipped once the owner is gone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/net/HttpRequest.h"
#include "runtime/net/HttpResult.h"

namespace rt {

using RequestId = std::uint64_t; // 0 is never a request

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId send(HttpRequest request, Callback onDone);
    RequestId send(HttpRequest request, std::weak_ptr<const void> owner, Callback onDone);
    // Stops the request and drops its callback. False when it had already been delivered,
    // cancelled, or never existed.
    virtual bool cancel(RequestId id) = 0;
    // Requests sent whose callback has neither run nor been dropped.
    virtual std::size_t inFlight() const = 0;

protected:
    virtual RequestId start(HttpRequest request, Callback onDone) = 0;
};

struct HttpOptions {
    // An extra certificate authority (PEM) to trust besides the system's (--ca-file).
    std::string caFile;
    // The system's CA bundle that caFile is added to; empty: libcurl's built-in default.
    std::string systemCaFile;
};

// The curl client on the current runtime's ticker.
std::shared_ptr<HttpClient> createHttpClient(const HttpOptions& options);

} // namespace rt
