#include "runtime/net/CurlHttpClient.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/loop/LogSink.h"
#include "runtime/net/CurlHandles.h"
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
    if (!extra || extra->find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        logError("HttpClient: cannot read a PEM certificate from the CA file " + options.caFile +
                 "; trusting the system's authorities only");
        return {};
    }
    std::string systemPath = options.systemCaFile;
    if (systemPath.empty()) {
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
    if (!bundle.empty() && bundle.back() != '\n') bundle.push_back('\n');
    bundle += *extra;
    return bundle;
}

HttpResultKind kindOf(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpResultKind::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpResultKind::TooLarge;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpResultKind::Security;
    default: return HttpResultKind::Network;
    }
}

} // namespace

struct CurlHttpClient::Impl {
    static constexpr long kMaxHostConnections = 6;

    struct Transfer {
        RequestId id = 0;
        HttpRequest request; // owns the body curl reads from
        curl::Easy easy;
        curl::Slist headers;
        std::string reply;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    Impl(Ticker& t, const HttpOptions& options)
        : ticker(t), multi(curl_multi_init()), completions(t), caBundle(buildCaBundle(options)) {
        // Like a browser: a few connections per host, reused, the rest of the requests queued.
        // Many parallel connections would each pin a worker of a small server.
        if (multi) curl_multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
        pollHook = ticker.addPollHook([this] { poll(); });
        hold = ticker.addRealTimeHold([this] { return !transfers.empty(); });
    }

    ~Impl() {
        ticker.removePollHook(pollHook);
        ticker.removeRealTimeHold(hold);
        for (auto& [id, t] : transfers) curl_multi_remove_handle(multi.get(), t->easy.get());
        transfers.clear();
    }

    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->reply.size() + n > HttpResult::kMaxReplyBytes) {
            t->tooLarge = true;
            return 0; // aborts the transfer
        }
        t->reply.append(data, n);
        return n;
    }

    // Sets up the easy handle; an error text when curl refuses an option.
    std::optional<std::string> configure(Transfer& t) {
        CURL* e = t.easy.get();
        const HttpRequest& r = t.request;
        bool ok = true;
        auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
        set(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        if (!caBundle.empty()) {
            curl_blob blob{caBundle.data(), caBundle.size(), CURL_BLOB_NOCOPY}; // the client outlives its handles
            set(curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob));
        }
        // Loopback test servers must never go through a proxy from the environment.
        set(curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.effectiveTimeoutMs())));
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpResult::kMaxReplyBytes)));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error));
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
        if (r.method == HttpMethod::Post) {
            set(curl_easy_setopt(e, CURLOPT_POST, 1L));
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
        } else {
            set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        }
        // No "Expect: 100-continue" round trip on larger bodies.
        auto append = [&t](const std::string& line) {
            curl_slist* head = curl_slist_append(t.headers.get(), line.c_str());
            if (head && !t.headers) t.headers.reset(head); // later appends keep the same head
            return head != nullptr;
        };
        bool listed = append("Expect:");
        for (const auto& h : r.headers) {
            // "Name;" sends a header with an empty value; "Name:" would remove it.
            listed = listed && append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
        }
        if (!listed) return std::string("out of memory building headers");
        set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers.get()));
        if (!ok) return std::string("the HTTP library refused a request option");
        return std::nullopt;
    }

    RequestId start(HttpRequest request, Callback onDone) {
        const RequestId id = completions.add(std::move(onDone));
        if (auto refusal = refuseRequest(request)) {
            logWarning(std::string("HttpClient: refused ") + methodName(request.method) + " request: " + refusal->error);
            completions.finish(id, std::move(*refusal));
            return id;
        }
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->request = std::move(request);
        t->easy.reset(curl_easy_init());
        std::optional<std::string> problem;
        if (!multi || !t->easy) problem = "the HTTP library could not start a transfer";
        if (!problem) problem = configure(*t);
        if (!problem && curl_multi_add_handle(multi.get(), t->easy.get()) != CURLM_OK) {
            problem = "the HTTP library could not queue the transfer";
        }
        if (problem) {
            logError("HttpClient: " + *problem);
            completions.finish(id, HttpResult::failure(HttpResultKind::Network, *problem));
            return id;
        }
        transfers.emplace(id, std::move(t));
        return id;
    }

    bool cancel(RequestId id) {
        if (const auto it = transfers.find(id); it != transfers.end()) {
            curl_multi_remove_handle(multi.get(), it->second->easy.get());
            transfers.erase(it);
        }
        return completions.cancel(id);
    }

    HttpResult resultOf(Transfer& t, CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
            return HttpResult::response(static_cast<int>(status), std::move(t.reply));
        }
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            return HttpResult::failure(HttpResultKind::TooLarge, "reply larger than 16 MB");
        }
        std::string text = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
        return HttpResult::failure(kindOf(code), std::move(text));
    }

    void poll() {
        if (!transfers.empty()) {
            int running = 0;
            curl_multi_perform(multi.get(), &running); // never waits
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* easy = msg->easy_handle;
                const CURLcode code = msg->data.result; // read before the handle goes
                Transfer* t = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
                if (!t) continue;
                const RequestId id = t->id;
                HttpResult result = resultOf(*t, code);
                if (!result.isResponse()) {
                    logWarning(std::string("HttpClient: ") + methodName(t->request.method) + " failed (" +
                               kindName(result.kind) + "): " + result.error);
                }
                curl_multi_remove_handle(multi.get(), easy);
                transfers.erase(id);
                completions.finish(id, std::move(result));
            }
        }
        completions.pump();
    }

    Ticker& ticker;
    curl::Global global; // before the handles: cleaned up after them
    curl::Multi multi;
    HttpCompletions completions;
    std::string caBundle;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers;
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

std::size_t CurlHttpClient::transfersRunning() const { return impl_->transfers.size(); }

std::shared_ptr<HttpClient> createHttpClient(const HttpOptions& options) {
    return std::make_shared<CurlHttpClient>(Runtime::current().ticker(), options);
}

} // namespace rt
