/*
 * Connects the frame thread to the transfer thread. A request is checked against the policy, noted
 * in onWire and handed over; each tick the poll hook collects finished transfers, logs failures
 * and passes the results to the completions object, which holds the callbacks. onWire decides
 * which results still count: an id missing from it was cancelled, and its late result is dropped.
 * The file also builds the certificate bundle that the transfer thread is given.
 */
#include "runtime/net/CurlHttpClient.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/loop/LogSink.h"
#include "runtime/net/CurlHandles.h"
#include "runtime/net/CurlTransferThread.h"
#include "runtime/net/HttpCompletions.h"
#include "runtime/net/RequestPolicy.h"

namespace rt {

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (!in.good() && !in.eof()) return std::nullopt;
    return out.str();
}

// The bundle to trust when an extra CA is given: the system's bundle followed by the extra
// one, so both are trusted. Empty: keep libcurl's defaults.
std::string buildCaBundle(const HttpOptions& options) {
    if (options.caFile.empty()) return {};
    const auto extra = readFile(options.caFile);
    // Only the PEM marker is looked for; the certificate itself isn't parsed here. A file without
    // it, such as one in binary DER form, is logged and ignored, and requests go on with the
    // default authorities.
    if (!extra || extra->find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        logError("HttpClient: cannot read a PEM certificate from the CA file " + options.caFile +
                 "; trusting the system's authorities only");
        return {};
    }
    std::string systemPath = options.systemCaFile;
    if (systemPath.empty()) {
        // With no path in the options, a short-lived handle is asked for libcurl's default bundle
        // path. The string belongs to libcurl, so it is copied before the handle goes.
        const curl::Easy probe{curl_easy_init()};
        char* path = nullptr;
        if (probe && curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &path) == CURLE_OK && path) systemPath = path;
    }
    std::string bundle;
    if (const auto system = systemPath.empty() ? std::nullopt : readFile(systemPath)) {
        bundle = *system;
    } else {
        logWarning("HttpClient: cannot read the system CA bundle '" + systemPath +
                   "'; only the extra CA (and the system CA folder) will be trusted");
    }
    // Without a line break the system's last END line and the extra file's BEGIN line could run
    // together, and the PEM text would no longer parse.
    if (!bundle.empty() && bundle.back() != '\n') bundle.push_back('\n');
    bundle += *extra;
    return bundle;
}

} // namespace

struct CurlHttpClient::Impl {
    Impl(Ticker& t, const HttpOptions& options)
        : ticker(t), completions(t), transfers(buildCaBundle(options)) {
        // Both hooks capture this, so the destructor must remove them, and the ticker has to
        // outlive the client.
        pollHook = ticker.addPollHook([this] { poll(); });
        hold = ticker.addRealTimeHold([this] { return !onWire.empty(); });
    }

    ~Impl() {
        ticker.removePollHook(pollHook);
        ticker.removeRealTimeHold(hold);
    }

    RequestId start(HttpRequest request, Callback onDone) {
        const RequestId id = completions.add(std::move(onDone));
        // A refused request still gets an id, and its outcome goes through the completions object
        // like any other. It never enters onWire, so it doesn't hold back the headless clock.
        if (auto refusal = refuseRequest(request)) {
            logWarning(std::string("HttpClient: refused ") + methodName(request.method) + " request: " + refusal->error);
            completions.finish(id, std::move(*refusal));
            return id;
        }
        // Must come before the request is moved away, since the method is read from it for later
        // log lines.
        onWire.emplace(id, request.method);
        transfers.start(id, std::move(request));
        return id;
    }

    bool cancel(RequestId id) {
        // Erasing the id first also covers a transfer that has already finished on the other
        // thread: poll() won't find it.
        if (onWire.erase(id) > 0) transfers.cancel(id);
        return completions.cancel(id);
    }

    void poll() {
        for (auto& done : transfers.takeFinished()) {
            const auto it = onWire.find(done.id);
            if (it == onWire.end()) continue; // cancelled meanwhile
            const HttpResult& result = done.result;
            if (done.setupFailed) {
                logError("HttpClient: " + result.error);
            } else if (!result.isResponse()) {
                logWarning(std::string("HttpClient: ") + methodName(it->second) + " failed (" +
                           kindName(result.kind) + "): " + result.error);
            }
            // The log lines above use this entry and the result, so it is erased, and the result
            // moved, only after them.
            onWire.erase(it);
            completions.finish(done.id, std::move(done.result));
        }
        completions.pump();
    }

    Ticker& ticker;
    curl::Global global; // for the bundle's probe, before the thread's own
    HttpCompletions completions;
    // Sent to the transfer thread, not yet back or cancelled: what the real-time hold answers for.
    std::map<RequestId, HttpMethod> onWire;
    CurlTransferThread transfers; // after what it reports into: its thread stops first
    ListenerId pollHook = 0;
    ListenerId hold = 0;
};

CurlHttpClient::CurlHttpClient(Ticker& ticker, const HttpOptions& options)
    : impl_(std::make_unique<Impl>(ticker, options)) {}

CurlHttpClient::~CurlHttpClient() = default;

RequestId CurlHttpClient::start(HttpRequest request, Callback onDone) {
    return impl_->start(std::move(request), std::move(onDone));
}

bool CurlHttpClient::cancel(RequestId id) { return impl_->cancel(id); }

std::size_t CurlHttpClient::inFlight() const { return impl_->completions.liveCount(); }

std::size_t CurlHttpClient::transfersRunning() const { return impl_->onWire.size(); }

std::shared_ptr<HttpClient> createHttpClient(const HttpOptions& options) {
    return std::make_shared<CurlHttpClient>(Runtime::current().ticker(), options);
}

} // namespace rt
