/*
 * Runs libcurl transfers on one background thread. Callers push start and cancel commands into a
 * queue; the thread applies them in order, drives the multi handle and places results in a
 * finished list until takeFinished() empties it. The mutex guards the two queues and the stop
 * flag, while the transfers themselves are touched by the thread alone and need no lock. The
 * thread starts with the first command, and the destructor stops and joins it.
 */
#include "runtime/net/CurlTransferThread.h"

#include <optional>
#include <utility>

#include "runtime/net/CurlHandles.h"

namespace rt {

namespace {

// Like a browser: a few connections per host, reused, the rest of the requests queued. Many
// parallel connections would each pin a worker of a small server.
constexpr long kMaxHostConnections = 6;
// How long the idle thread sleeps in curl; a new command wakes it at once.
constexpr int kIdleWaitMs = 1000;

// Groups curl's codes for callers: a certificate that fails verification becomes Security, while a
// refused connection falls to the default, Network.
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

struct CurlTransferThread::Shared {
    curl::Global global; // before the multi handle: cleaned up after it
    curl::Multi multi{curl_multi_init()};
};

// One request with everything curl points into while it runs. curl is given this object's address
// and that of its error buffer, so it lives on the heap and must not move while the handle is in
// use.
struct CurlTransferThread::Transfer {
    Id id = 0;
    HttpRequest request; // owns the body curl reads from
    curl::Easy easy;
    curl::Slist headers;
    std::string reply;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // A reply of exactly the limit passes; one byte more stops it. The check is needed beside
        // curl's own size option because a server may not announce the length.
        if (t->reply.size() + n > HttpResult::kMaxReplyBytes) {
            t->tooLarge = true;
            return 0; // aborts the transfer
        }
        t->reply.append(data, n);
        return n;
    }

    // Sets up the easy handle; an error text when curl refuses an option.
    std::optional<std::string> configure(const std::string& caBundle) {
        CURL* e = easy.get();
        const HttpRequest& r = request;
        bool ok = true;
        // One failed option makes ok false for good, so a single test at the end covers them all.
        auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
        set(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        // An empty bundle leaves curl's default authorities in place.
        if (!caBundle.empty()) {
            // The thread outlives its handles, and the bundle outlives the thread.
            curl_blob blob{const_cast<char*>(caBundle.data()), caBundle.size(), CURL_BLOB_NOCOPY};
            set(curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob));
        }
        // Loopback test servers must never go through a proxy from the environment.
        set(curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.effectiveTimeoutMs())));
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpResult::kMaxReplyBytes)));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, this));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error));
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, this));
        // curl doesn't copy the body, it reads from request.body, which must stay unchanged until
        // the transfer ends. The explicit size lets the body contain zero bytes.
        if (r.method == HttpMethod::Post) {
            set(curl_easy_setopt(e, CURLOPT_POST, 1L));
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
        } else {
            set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        }
        // No "Expect: 100-continue" round trip on larger bodies.
        auto append = [this](const std::string& line) {
            // On failure this returns null and leaves the existing list intact, still owned by
            // headers.
            curl_slist* head = curl_slist_append(headers.get(), line.c_str());
            if (head && !headers) headers.reset(head); // later appends keep the same head
            return head != nullptr;
        };
        bool listed = append("Expect:");
        for (const auto& h : r.headers) {
            // "Name;" sends a header with an empty value; "Name:" would remove it.
            listed = listed && append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
        }
        if (!listed) return std::string("out of memory building headers");
        set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()));
        if (!ok) return std::string("the HTTP library refused a request option");
        return std::nullopt;
    }

    HttpResult resultOf(CURLcode code) {
        // Any HTTP status counts as a response, so a 404 arrives here and not as a failure.
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
            return HttpResult::response(static_cast<int>(status), std::move(reply));
        }
        // Must come before kindOf(): when onData stops a transfer curl reports a write error,
        // which would otherwise be classed as Network.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            return HttpResult::failure(HttpResultKind::TooLarge, "reply larger than 16 MB");
        }
        // curl doesn't fill the buffer for every error, so its general text for the code is the
        // fallback.
        std::string text = error[0] ? std::string(error) : std::string(curl_easy_strerror(code));
        return HttpResult::failure(kindOf(code), std::move(text));
    }
};

CurlTransferThread::CurlTransferThread(std::string caBundle)
    : caBundle_(std::move(caBundle)), curl_(std::make_unique<Shared>()) {
    // A failed multi handle is tolerated here; start() then reports a failure for each request.
    if (curl_->multi) curl_multi_setopt(curl_->multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
}

CurlTransferThread::~CurlTransferThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Commands not yet applied are dropped, and neither they nor transfers still running get a
        // result.
        commands_.clear();
    }
    if (thread_.joinable()) {
        // Without the wake-up the join could wait until the thread's sleep in curl ends, up to
        // 1000 ms when idle.
        curl_multi_wakeup(curl_->multi.get());
        thread_.join();
    }
}

void CurlTransferThread::start(Id id, HttpRequest request) {
    if (!curl_->multi) {
        // Goes to the finished list like any other outcome, so the caller has one path for all
        // results.
        report({id, HttpResult::failure(HttpResultKind::Network, "the HTTP library could not start a transfer"), true});
        return;
    }
    push(Command{id, false, std::move(request)});
}

void CurlTransferThread::cancel(Id id) {
    if (curl_->multi) push(Command{id, true, {}});
}

std::vector<CurlTransferThread::Finished> CurlTransferThread::takeFinished() {
    std::vector<Finished> out;
    const std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and hands over each result once, in the order reported.
    out.swap(finished_);
    return out;
}

void CurlTransferThread::push(Command command) {
    {
        const std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
        // Done under the mutex so that two callers can't both create the thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    // Safe from any thread; a wake-up sent before the thread waits is not lost.
    curl_multi_wakeup(curl_->multi.get());
}

void CurlTransferThread::report(Finished finished) {
    // The lock is needed because start() reports from the caller's thread and the other calls come
    // from the transfer thread.
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(finished));
}

void CurlTransferThread::loop() {
    CURLM* multi = curl_->multi.get();
    for (;;) {
        std::deque<Command> commands;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) break;
            commands.swap(commands_);
        }
        // The commands were swapped out first, so curl works without the lock and push() doesn't
        // wait for it. A start and its cancel in one batch work too, as the order is kept.
        for (auto& command : commands) apply(command);
        if (!transfers_.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            collect();
        }
        // Returns on socket activity, curl's own next time-out, or a wake-up.
        curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Each easy handle has to leave the multi handle before clearing the map cleans it up.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi, t->easy.get());
    transfers_.clear();
}

void CurlTransferThread::apply(Command& command) {
    CURLM* multi = curl_->multi.get();
    if (command.cancel) {
        // A cancel may arrive after the transfer has finished and been erased; it then does
        // nothing.
        if (const auto it = transfers_.find(command.id); it != transfers_.end()) {
            curl_multi_remove_handle(multi, it->second->easy.get());
            transfers_.erase(it);
        }
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->id = command.id;
    // Moved to its final place before configure(), which gives curl a pointer to the body.
    t->request = std::move(command.request);
    t->easy.reset(curl_easy_init());
    std::optional<std::string> problem;
    if (!t->easy) problem = "the HTTP library could not start a transfer";
    if (!problem) problem = t->configure(caBundle_);
    if (!problem && curl_multi_add_handle(multi, t->easy.get()) != CURLM_OK) {
        problem = "the HTTP library could not queue the transfer";
    }
    if (problem) {
        // The transfer never reached the map, so it is freed on return; this report is the
        // request's only outcome.
        report({command.id, HttpResult::failure(HttpResultKind::Network, *problem), true});
        return;
    }
    transfers_.emplace(command.id, std::move(t));
}

void CurlTransferThread::collect() {
    CURLM* multi = curl_->multi.get();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result; // read before the handle goes
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // Copied because erasing the map entry destroys the transfer it is read from.
        const Id id = t->id;
        // Has to run while the handle and transfer exist, as it reads the status from one and
        // moves the reply out of the other.
        HttpResult result = t->resultOf(code);
        curl_multi_remove_handle(multi, easy);
        transfers_.erase(id);
        report({id, std::move(result), false});
    }
}

} // namespace rt
