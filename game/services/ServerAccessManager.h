#pragma once
// The calls to the app server's API under /api_v1/ (application launch, server time, purchase
// pre-check and record, debug upload), one running request per API, with the connecting
// indicator and the retry-or-title dialog. Dormant in this game: nothing makes a manager, so
// the root's serverAccess stays empty. Query values are percent-encoded.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Value.h"
#include "game/services/ApiHelper.h"
#include "game/services/ServiceHost.h"
#include "game/shell/SystemBaseClass.h"
#include "game/util/TickHook.h"

namespace game {

class ConnectingPop;
class ErrorPop;
class ServerAccessManager;

struct Api {
    static constexpr std::string_view APP_LAUNCH = "app_launch";
    static constexpr std::string_view GET_TIME = "get_time";
    static constexpr std::string_view CHECK_KAKIN = "check_kakin";
    static constexpr std::string_view KAKIN = "kakin";
    static constexpr std::string_view SEND_DEBUG_DATA = "send_debug_data";
};

struct ApiResult {
    static constexpr std::string_view NETWORK_ERROR = "network_error";
    static constexpr std::string_view INVALID_RESPONSE = "invalid_response";
    static constexpr std::string_view OTHER_ERROR = "other_error";
    static constexpr std::string_view SUCCESS = "success";
    static constexpr std::string_view INVALID_PARAMS = "invalid_params";
    static constexpr std::string_view PRICE_MISMATCH = "price_mismatch";
    static constexpr std::string_view PRODUCT_NOT_EXISTS = "product_not_exists";
    static constexpr std::string_view REFUND_OVER = "refund_over";
    static constexpr std::string_view MAINTENANCE = "maintenance";
    // "NET", "IVR", ...; "???" for any other text.
    static std::string convertShortCode(std::string_view result);
    // The result a "result" value stands for.
    static std::string fromResultCode(std::string_view code);
};

struct ServerAccessEvent {
    static constexpr std::string_view ServerTimeUpdated = "server_time_updated";
    std::string type;
    std::any data;
    bool bubbles = false;
    bool cancelable = false;
};

class ServerAccessRequest : public SystemBaseClass {
public:
    using SuccessCallback = std::function<void(const std::string& result)>;
    using FailureCallback = std::function<void(const std::string& result, const ApiRequestInfo& info)>;

    explicit ServerAccessRequest(ServerAccessManager& manager, bool enableDebugLog = false);
    void doRequest(std::string api, SuccessCallback successCallback, FailureCallback failureCallback,
                   const std::string& method, const std::string& url, int autoRetryLimit = 0, bool useConnecting = true,
                   bool useErrorPop = true, const std::optional<std::string>& postData = std::nullopt);
    void retryRequest();
    void forceRetryRequest();
    std::optional<ApiRequestInfo> getLastRequestInfo(bool maskUrlDomain = true) const;
    std::string toLogString() const;
    void dispose() override;

    const std::string& api() const { return api_; }
    const std::optional<std::string>& result() const { return result_; }
    const std::optional<std::map<std::string, std::string>>& response() const { return response_; }
    const SuccessCallback& successCallback() const { return successCallback_; }
    const FailureCallback& failureCallback() const { return failureCallback_; }
    int httpStatus() const { return httpStatus_; }
    int retryCount() const { return retryCount_; }
    bool useConnecting() const { return useConnecting_; }
    bool useErrorPop() const { return useErrorPop_; }
    ApiHelper* helper() { return apiHelper_.get(); }

private:
    void onAnswer(const std::string& body);
    void onError(int httpStatus, int retryCount);

    ServerAccessManager& manager_;
    std::unique_ptr<ApiHelper> apiHelper_;
    std::string api_;
    SuccessCallback successCallback_;
    FailureCallback failureCallback_;
    int autoRetryLimit_ = 0;
    bool useConnecting_ = true;
    bool useErrorPop_ = true;
    std::optional<std::string> result_;
    std::optional<std::map<std::string, std::string>> response_;
    int httpStatus_ = -1;
    int retryCount_ = 0;
};

class ServerAccessManager : public SystemBaseClass {
public:
    static constexpr std::int64_t UNSET = -2147483648LL;
    static constexpr std::string_view KEY_USER_ID = "system_qv_user_id";
    static constexpr std::string_view KEY_REFUND_COUNT = "system_refund_count";
    // The always-up page the network check asks; an address setting of ours.
    static constexpr std::string_view NETWORK_CHECK_URL = "https://www.example.com/";

    using Listener = std::function<void(const ServerAccessEvent&)>;
    using SuccessCallback = ServerAccessRequest::SuccessCallback;
    using FailureCallback = ServerAccessRequest::FailureCallback;

    explicit ServerAccessManager(bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr,
                                 ServiceHost host = ServiceHost::fromRoot());
    ~ServerAccessManager() override;

    void appLaunchApiRequest(bool useConnecting = false, SuccessCallback successCallback = nullptr,
                             FailureCallback failureCallback = nullptr);
    void getTimeApiRequest();
    void prePurchaseApiRequest(const std::string& productId, std::int32_t price, SuccessCallback successCallback,
                               FailureCallback failureCallback);
    void purchaseApiRequest(const std::string& productId, const std::string& transactionId,
                            SuccessCallback successCallback, FailureCallback failureCallback);
    void sendDebugData(const std::string& event, const Value& postData);
    void networkCheck(std::function<void(bool)> callback, bool useConnectingPop = true, int retry = 2, int timeoutSec = 10);

    void showConnectingPop(bool keep = false);
    void closeConnectingPop(bool keep = true);
    void play_loop();

    std::optional<std::string> userId();
    // Wall-clock ms of the server's time now; none before an answer carried one.
    std::optional<std::int64_t> serverTime() const;
    std::int64_t refundCount() const { return refundCount_; }
    bool enableSendDebugData() const { return enableSendDebugData_; }

    void addEventListener(std::string_view type, Listener listener);
    bool hasEventListener(std::string_view type) const;

    // Issues one call of an API: refused while that API runs; the five calls above go through it.
    void issue(std::string_view api, SuccessCallback success, FailureCallback failure, const std::string& method,
               const std::string& path, const std::vector<std::pair<std::string, std::string>>& query, int limit,
               bool useConnecting, bool useErrorPop, const std::optional<std::string>& postData = std::nullopt);

    // The answer and failure paths of a request (the request's own calls).
    void answered(ServerAccessRequest& request);
    void failed(ServerAccessRequest& request);
    // The running request of an API, none when there is none.
    ServerAccessRequest* running(std::string_view api);
    const std::shared_ptr<ErrorPop>& errorPop() const { return errorPop_; }
    const std::shared_ptr<ConnectingPop>& connectingPop() const { return connectingPop_; }
    const ServiceHost& host() const { return host_; }

private:
    void process(ServerAccessRequest& request);
    void takeTime(const std::map<std::string, std::string>& response);
    std::string formattedServerTime() const;
    void dispatch(const ServerAccessEvent& event);
    void destroy(std::string_view api);
    void showErrorPop(std::string_view page, const std::string& api);
    std::vector<std::pair<std::string, std::string>> baseQuery() const;

    ServiceHost host_;
    std::int32_t osCode_;
    std::map<std::string, std::unique_ptr<ServerAccessRequest>, std::less<>> requests_;
    std::vector<std::unique_ptr<ServerAccessRequest>> retired_;
    std::shared_ptr<ConnectingPop> connectingPop_;
    bool holdConnecting_ = false;
    std::shared_ptr<ErrorPop> errorPop_;
    std::optional<std::string> userId_;
    std::int64_t serverTimeSec_ = UNSET;
    std::int64_t serverTimeClockMs_ = UNSET;
    bool enableSendDebugData_ = false;
    std::int64_t refundCount_ = UNSET;
    std::unique_ptr<ApiHelper> nwHelper_;
    std::function<void(bool)> nwCallback_;
    bool nwRunning_ = false;
    int nwRetry_ = -1;
    std::multimap<std::string, Listener, std::less<>> listeners_;
    std::unique_ptr<TickHook> loop_;
};

} // namespace game
