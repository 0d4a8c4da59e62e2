#pragma once
// libcurl's multi handle on a thread of its own, so that TLS set-up and transfers never take
// time from a frame. The owner (the curl client, on the main thread) hands requests in and
// collects the finished ones; only this class touches curl's easy and multi handles, and only
// from its thread. The thread never logs and never reaches the runtime: what went wrong comes
// back as data, for the main thread to log.
//
// Safety that cannot be switched off: certificates and host names are always verified; only
// http and https are spoken; redirects are not followed (a 3xx is a response); replies stop at
// HttpResult::kMaxReplyBytes. The URL policy (plain http only to loopback) is the owner's to
// apply before a request gets here.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/net/HttpRequest.h"
#include "runtime/net/HttpResult.h"

namespace rt {

class CurlTransferThread {
public:
    using Id = std::uint64_t;

    struct Finished {
        Id id = 0;
        HttpResult result;
        bool setupFailed = false; // curl could not even start it (a programming or resource error)
    };

    // caBundle: PEM text trusted in place of curl's default bundle; empty keeps the default.
    explicit CurlTransferThread(std::string caBundle);
    // Stops the thread; transfers still running are dropped unreported.
    ~CurlTransferThread();
    CurlTransferThread(const CurlTransferThread&) = delete;
    CurlTransferThread& operator=(const CurlTransferThread&) = delete;

    // Both return at once; the thread starts with the first request.
    void start(Id id, HttpRequest request);
    // A cancelled transfer is stopped and never reported, unless it had finished already.
    void cancel(Id id);
    // The transfers finished since the last call, in the order they finished.
    std::vector<Finished> takeFinished();

private:
    struct Transfer;
    struct Command {
        Id id = 0;
        bool cancel = false;
        HttpRequest request;
    };

    void push(Command command);
    void loop();
    void apply(Command& command);
    void collect();
    void report(Finished finished);

    const std::string caBundle_;
    struct Shared; // libcurl's global state and the multi handle, made before the thread
    std::unique_ptr<Shared> curl_;

    std::mutex mutex_;
    std::deque<Command> commands_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    std::thread thread_;

    // The thread's own.
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
};

} // namespace rt
