#include "game/services/MyHTTP.h"

#include "game/shell/Log.h"
#include "game/util/Random.h"
#include "game/util/Str.h"
#include "runtime/Runtime.h"
#include "runtime/net/FormEncoding.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/UrlVariables.h"

namespace game {

namespace {

constexpr std::string_view kName = "MyHTTP";

// Answers past this size are decoded on the file worker: a save of a megabyte takes a good
// part of a frame to trim and decode.
constexpr std::size_t kDecodeOnWorkerBytes = 64 * 1024;

// An answer's names with their texts; never logs, so it may run on the file worker.
struct Decoded {
    MyHTTP::Result names;
    std::string problem; // why the answer could not be read; empty when it could
};

Decoded decodeAnswer(std::string_view body) {
    Decoded out;
    const std::string text = Str::trim(body);
    if (text.empty()) return out;
    const auto vars = rt::UrlVariables::decode(text, &out.problem);
    if (!vars) return out;
    // Of a repeated name the first wins.
    for (const auto& pair : vars->pairs()) out.names.try_emplace(pair.name, Value(pair.value));
    return out;
}

std::string cacheBuster() {
    return "xram=" + std::to_string(Random::range(1, 10000)) +
           "&xtime=" + std::to_string(rt::Runtime::current().clock().wallMs());
}

} // namespace

MyHTTP::MyHTTP(std::string domain_) : domain(std::move(domain_)) {}

MyHTTP::~MyHTTP() {
    // At exit the runtime (and its client) may already be gone: nothing is left to cancel.
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    if (requestId_ != 0 && runtime) {
        if (auto* client = runtime->findService<rt::HttpClient>()) client->cancel(requestId_);
    }
}

std::string MyHTTP::pathUrl(const std::string& url_usiro, const std::string& query) const {
    if (domain.empty()) return "";
    const auto address = rt::ServerAddress::parse(domain);
    if (!address) return "";
    const std::string path = root_dir.empty() ? url_usiro : root_dir + "/" + url_usiro;
    return address->serverUrl(path, query);
}

std::string MyHTTP::getRootURL() const { return pathUrl("", ""); }

void MyHTTP::rootDir(const std::string& dir) { root_dir = dir; }

bool MyHTTP::_request(const std::string& url_usiro, const Fields& req_para, Callback call_func) {
    if (setuzokuchu != 0) return false;
    // The path is kept as given: one ending in "?" gives "??xram=".
    auto request = rt::HttpRequest::formPost(pathUrl(url_usiro, cacheBuster()), req_para, TIMEOUT_MS);
    path_ = url_usiro;
    return start(std::move(request), std::move(call_func));
}

void MyHTTP::_request_post(const std::string& url_usiro, const Fields& req_para, Callback call_func) {
    (void)_request(url_usiro, req_para, std::move(call_func));
}

bool MyHTTP::_request_get(const std::string& url_usiro, const Fields& req_para, Callback call_func) {
    if (setuzokuchu != 0) return false;
    std::string query = rt::formEncode(req_para);
    query += (query.empty() ? "" : "&") + cacheBuster();
    auto request = rt::HttpRequest::get(pathUrl(url_usiro, query), TIMEOUT_MS);
    path_ = url_usiro;
    return start(std::move(request), std::move(call_func));
}

bool MyHTTP::start(rt::HttpRequest request, Callback call_func) {
    auto* client = rt::Runtime::current().findService<rt::HttpClient>();
    if (!client) {
        Log::logError(kName, "_request() @ no HTTP client");
        return false;
    }
    setuzokuchu = 1;
    call_func_ = std::move(call_func);
    url = request.url;
    requestId_ = client->send(std::move(request), alive_, [this](const rt::HttpResult& result) { finish(result); });
    return true;
}

void MyHTTP::finish(const rt::HttpResult& result) {
    requestId_ = 0;
    if (result.isResponse() && result.body.size() > kDecodeOnWorkerBytes) {
        if (auto* files = rt::Runtime::current().findService<rt::FileSystem>()) {
            // Still connecting until the decoded answer is handed over.
            files->runAsync([body = result.body] { return decodeAnswer(body); }, std::weak_ptr<const void>(alive_),
                            [this, status = result.status](Decoded decoded) {
                                deliver(status, std::move(decoded.names), decoded.problem);
                            });
            return;
        }
    }
    if (result.isResponse()) {
        Decoded decoded = decodeAnswer(result.body);
        deliver(result.status, std::move(decoded.names), decoded.problem);
        return;
    }
    Result out;
    if (result.kind == rt::HttpResultKind::Timeout) {
        Log::logWarning(kName, "_request() @ " + path_ + ": timeout");
        out["as_stat"] = Value(AS_TIMEOUT);
        out["http_stat"] = Value("timeout");
    } else {
        Log::logWarning(kName, "_request() @ " + path_ + ": " + rt::kindName(result.kind) + " error");
        out["as_stat"] = Value(AS_ERROR);
        out["http_stat"] = Value("error");
    }
    hand(0, out);
}

void MyHTTP::deliver(int status, Result answer, const std::string& problem) {
    if (!problem.empty()) Log::logError(kName, "_request() @ " + path_ + ": undecodable answer (" + problem + ")");
    // Names of the answer replace the transport's.
    answer.try_emplace("as_stat", Value(AS_COMPLETE));
    answer.try_emplace("http_stat", Value("complete"));
    hand(status, answer);
}

void MyHTTP::hand(int status, const Result& out) {
    // Cleared first: the callback may chain the next request at once.
    setuzokuchu = 0;
    lastStatus_ = status;
    Callback callback = std::move(call_func_);
    call_func_ = nullptr;
    if (callback) callback(out);
}

} // namespace game
