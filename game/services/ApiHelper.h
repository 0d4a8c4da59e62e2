#pragma once
// One HTTP request per owner over the runtime's client: a time-out per attempt, a fresh "rnd"
// query value on every attempt, and retries after a delay for as long as the owner lets them
// run (an owner sets its limit by aborting from its failure callback).
//
// Every response the client completes reaches the success callback, whatever its status; the
// status of the current attempt is in httpStatusCode(), and owners judge it with
// replyClass(). Everything runs on the main thread; a callback may abort, retry or dispose
// the helper it was called from.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/shell/SystemBaseClass.h"
#include "runtime/loop/Ticker.h"
#include "runtime/net/HttpClient.h"

namespace game {

// What a server reply means to its owner: 2xx is read; 5xx, 408 and 429 are failures worth
// retrying; any other status is refused.
enum class ReplyClass { Answer, Retry, Refused };
ReplyClass replyClass(int httpStatus);

struct ApiRequestInfo {
    std::optional<std::int64_t> date; // wall-clock ms of the attempt's start
    std::optional<std::string> method;
    std::optional<std::string> url;
    int responseCode = -1;
    std::optional<std::string> responseData;
};

class ApiHelper : public SystemBaseClass {
public:
    using SuccessHandler = std::function<void(const std::string& body)>;
    using ErrorHandler = std::function<void(const std::string& description, int httpStatus, int retryCount)>;

    explicit ApiHelper(std::string name = "API", bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr);
    ~ApiHelper() override;
    ApiHelper(const ApiHelper&) = delete;
    ApiHelper& operator=(const ApiHelper&) = delete;

    SuccessHandler successHandler;
    ErrorHandler errorHandler;

    void setUrl(const std::string& url, bool retry = true, int timeoutSec = 10, double retryDelaySec = 10,
                bool addRnd = true);
    void setMethod(const std::string& method); // "GET" or "POST"
    void setData(const std::string& body);
    void resetURLRequest();

    void sendRequest();
    void resetRequest();
    void abortRequest();
    // One more attempt after the retry delay, whatever the retry switch says.
    void retryRequest();
    void forceRetryRequest();
    ApiRequestInfo getLastRequestInfo(bool maskUrlDomain) const;
    void dispose() override;

    const std::string& url() const { return url_; }
    int httpStatusCode() const { return httpStatusCode_; }
    int retryCount() const { return retryCount_; }
    bool isFinished() const { return isFinished_; }
    bool isRequestProcessing() const { return isRequestProcessing_; }
    bool enableRetry() const { return enableRetry_; }
    bool retryWaiting() const { return retryTimer_ && retryTimer_->running(); }
    // The URL of the last attempt, "rnd" included.
    const std::string& requestedUrl() const { return requestedUrl_; }

private:
    void attempt();
    void onResult(const rt::HttpResult& result);
    void fail(const std::string& description);
    void closeClient();

    std::string url_;
    bool enableRetry_ = true;
    bool isEnabledAddRnd_ = true;
    int timeoutMs_ = 10000;
    int httpStatusCode_ = -1;
    int retryCount_ = 0;
    bool isFinished_ = true;
    bool isRequestProcessing_ = false;
    std::optional<std::int64_t> lastRequestTime_;
    // The request object; none once disposed.
    std::optional<rt::HttpRequest> request_;
    std::string requestedUrl_;
    std::optional<std::string> lastBody_;
    rt::RequestId inFlight_ = 0;
    std::unique_ptr<rt::Timer> timeoutTimer_;
    std::unique_ptr<rt::Timer> retryTimer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
