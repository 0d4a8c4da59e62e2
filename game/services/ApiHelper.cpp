/*
 * Drives one request at a time through attempt(), which starts the time-out timer and hands the
 * request to the client; the outcome comes back through onResult() or fail(). A completed response
 * ends the cycle, while a failure is reported and then, unless the owner stopped it, starts the
 * retry timer that leads back to attempt(). isFinished_ ties the paths together: attempt() clears
 * it, abortRequest() sets it, and fail() reads it to tell whether the request is still wanted.
 * setUrl() has to come before sendRequest().
 */
#include "game/services/ApiHelper.h"

#include <utility>

#include "game/util/Random.h"
#include "runtime/Runtime.h"

namespace game {

ReplyClass replyClass(int httpStatus) {
    if (httpStatus >= 200 && httpStatus < 300) return ReplyClass::Answer;
    if (httpStatus >= 500 || httpStatus == 408 || httpStatus == 429) return ReplyClass::Retry;
    return ReplyClass::Refused;
}

ApiHelper::ApiHelper(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : SystemBaseClass(std::move(name), enableDebugLog, std::move(logger)),
      request_(rt::HttpRequest{}),
      timeoutTimer_(std::make_unique<rt::Timer>(10000, 1)),
      retryTimer_(std::make_unique<rt::Timer>(10000, 1)) {
    timeoutTimer_->setOnTimer([this] { fail("Timeout."); });
    retryTimer_->setOnTimer([this] {
        logInfo("Retrying... (" + std::to_string(retryCount_) + ")");
        // abortRequest() clears away the old attempt but leaves retryCount_ alone, so the count
        // runs on through the retries.
        abortRequest();
        attempt();
    });
}

ApiHelper::~ApiHelper() { closeClient(); }

void ApiHelper::setUrl(const std::string& url, bool retry, int timeoutSec, double retryDelaySec, bool addRnd) {
    url_ = url;
    enableRetry_ = retry;
    isEnabledAddRnd_ = addRnd;
    retryCount_ = 0;
    timeoutMs_ = timeoutSec * 1000;
    if (timeoutTimer_) timeoutTimer_->setDelay(timeoutMs_);
    if (retryTimer_) retryTimer_->setDelay(retryDelaySec * 1000);
}

void ApiHelper::setMethod(const std::string& method) {
    if (request_) request_->method = method == "POST" ? rt::HttpMethod::Post : rt::HttpMethod::Get;
}

void ApiHelper::setData(const std::string& body) {
    if (request_) request_->body = body;
}

void ApiHelper::resetURLRequest() {
    if (request_) request_ = rt::HttpRequest{};
}

void ApiHelper::sendRequest() {
    if (url_.empty()) {
        logError("URL が指定されていません。");
        return;
    }
    resetRequest();
}

void ApiHelper::resetRequest() {
    if (isDisposed) return;
    abortRequest();
    retryCount_ = 0;
    attempt();
}

// Callers run abortRequest() first, because inFlight_ is overwritten here without cancelling what
// it held. The status goes back to -1 so that a failure can't show the previous attempt's.
void ApiHelper::attempt() {
    if (isDisposed || !request_) return;
    isFinished_ = false;
    httpStatusCode_ = -1;
    timeoutTimer_->reset();
    timeoutTimer_->start();
    std::string target = url_;
    if (isEnabledAddRnd_) {
        // A URL ending in "?a=1" gains "&rnd=7", one without a query "?rnd=7".
        target += url_.find('?') != std::string::npos ? "&rnd=" : "?rnd=";
        target += std::to_string(Random::range(0, 999));
    }
    requestedUrl_ = target;
    isRequestProcessing_ = true;
    lastRequestTime_ = rt::Runtime::current().clock().wallMs();
    rt::HttpRequest request = *request_;
    request.url = target;
    // The helper's own timer decides; the client's is only a backstop just behind it.
    request.timeoutMs = timeoutMs_ + 1000;
    auto* client = rt::Runtime::current().findService<rt::HttpClient>();
    if (!client) {
        // The failure still arrives on a later tick, as the client's would.
        rt::Runtime::current().ticker().callLater(0, alive_, [this] { fail("IOError: no HTTP client"); });
        return;
    }
    inFlight_ = client->send(std::move(request), alive_, [this](const rt::HttpResult& result) {
        // Cleared before onResult(), so a closeClient() there has nothing to cancel and a request
        // started by the handler keeps its own id.
        inFlight_ = 0;
        onResult(result);
    });
}

void ApiHelper::onResult(const rt::HttpResult& result) {
    if (isDisposed) return;
    switch (result.kind) {
    case rt::HttpResultKind::Response: break;
    case rt::HttpResultKind::Timeout: fail("Timeout."); return;
    case rt::HttpResultKind::Security: fail("SecurityError: " + result.error); return;
    default: fail("IOError: " + result.error); return;
    }
    // Any status counts as finished from here on, so even a 503 gets no automatic retry; the owner
    // has to call retryRequest().
    httpStatusCode_ = result.status;
    lastBody_ = result.body;
    timeoutTimer_->stop();
    isFinished_ = true;
    isRequestProcessing_ = false;
    retryCount_ = 0;
    // A copy: the handler may dispose this helper, which drops the member.
    if (SuccessHandler handler = successHandler) handler(result.body);
}

void ApiHelper::fail(const std::string& description) {
    if (isDisposed) return;
    logError(description);
    isRequestProcessing_ = false;
    closeClient();
    timeoutTimer_->stop();
    // The request was aborted before this failure arrived, so the owner gets no callback.
    if (isFinished_) return;
    if (ErrorHandler handler = errorHandler) handler(description, httpStatusCode_, retryCount_);
    if (isDisposed) return;
    // The handler may have called abortRequest(), which shows as isFinished_ and ends the retries
    // even with enableRetry_ on.
    if (isFinished_ || !enableRetry_) {
        abortRequest();
        retryCount_ = 0;
        logDebug("Request finished.");
        return;
    }
    // Counted after the callback: the handler sees 0 at the first failure and 1 at the second.
    ++retryCount_;
    retryTimer_->reset();
    retryTimer_->start();
}

void ApiHelper::abortRequest() {
    if (isDisposed) return;
    isFinished_ = true;
    isRequestProcessing_ = false;
    lastRequestTime_.reset();
    closeClient();
    timeoutTimer_->reset();
    retryTimer_->reset();
}

void ApiHelper::retryRequest() {
    if (isDisposed) return;
    abortRequest();
    retryTimer_->start();
}

void ApiHelper::forceRetryRequest() {
    if (isDisposed) return;
    if (!enableRetry_) {
        logDebug("Skip. Request is not requires a retry.");
        return;
    }
    if (isRequestProcessing_) {
        logDebug("Skip. Request already processing.");
        return;
    }
    // Only a wait already under way can be cut short; the abort below stops its timer, which would
    // otherwise fire into the new attempt.
    if (!retryTimer_->running()) {
        logDebug("Skip. Retry timer not running.");
        return;
    }
    abortRequest();
    attempt();
}

ApiRequestInfo ApiHelper::getLastRequestInfo(bool /*maskUrlDomain*/) const {
    ApiRequestInfo info;
    if (!request_) return info;
    info.date = lastRequestTime_;
    info.method = rt::methodName(request_->method);
    info.url = requestedUrl_;
    info.responseCode = httpStatusCode_;
    // attempt() doesn't clear the body, so after a failure this is still the last one received,
    // beside a status of -1.
    info.responseData = lastBody_;
    return info;
}

void ApiHelper::dispose() {
    logDebug("dispose()");
    if (isDisposed) return;
    enableRetry_ = false;
    closeClient();
    timeoutTimer_->stop();
    retryTimer_->stop();
    successHandler = nullptr;
    errorHandler = nullptr;
    request_.reset();
    lastBody_.reset();
    isRequestProcessing_ = false;
    isFinished_ = true;
    SystemBaseClass::dispose();
}

void ApiHelper::closeClient() {
    if (inFlight_ == 0) return;
    const rt::RequestId id = std::exchange(inFlight_, 0);
    // The destructor also comes through here, so a runtime that is already gone is accepted.
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    if (!runtime) return;
    if (auto* client = runtime->findService<rt::HttpClient>()) client->cancel(id);
}

} // namespace game
