#include "game/services/ServerAccessManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "game/data/BaseSharedObject.h"
#include "game/shell/ConnectingPop.h"
#include "game/shell/ErrorPop.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "game/util/Device.h"
#include "game/util/Str.h"
#include "runtime/Runtime.h"
#include "runtime/display/Node.h"
#include "runtime/net/FormEncoding.h"
#include "runtime/system/Numbers.h"
#include "runtime/system/UrlVariables.h"

namespace game {

namespace {

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long n = std::stoll(text, &used);
        if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The debug upload's body: JSON of a stored value.
std::string toJson(const Value& v) {
    if (v.isList()) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + toJson(v.at(i));
        return out + "]";
    }
    if (v.isNull()) return "null";
    if (v.isBool()) return v.toBool() ? "true" : "false";
    if (v.isNumber()) {
        const double n = v.toNumber();
        return n == n && n - n == 0 ? rt::formatNumber(n) : "null";
    }
    std::string out = "\"";
    for (const char ch : v.toString()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::int64_t clockMs() { return static_cast<std::int64_t>(rt::Runtime::current().clock().nowMs()); }

// Brings the node to the top of the root clip, adding it when it is not there.
void onTopOfRoot(const std::shared_ptr<rt::Node>& node) {
    Main* root = Main::getInstance();
    if (!root || !node) return;
    if (node->parent() == root) {
        root->setChildIndex(node.get(), root->numChildren() - 1);
        return;
    }
    root->addChild(node);
}

bool onRoot(const std::shared_ptr<rt::Node>& node) {
    const Main* root = Main::getInstance();
    return root && node && node->parent() == root;
}

} // namespace

// --- ApiResult ---------------------------------------------------------------------------

std::string ApiResult::convertShortCode(std::string_view result) {
    static const std::pair<std::string_view, const char*> codes[] = {
        {NETWORK_ERROR, "NET"}, {INVALID_RESPONSE, "IVR"}, {OTHER_ERROR, "OTH"},    {SUCCESS, "SUC"},
        {INVALID_PARAMS, "IVP"}, {PRICE_MISMATCH, "PRM"},  {PRODUCT_NOT_EXISTS, "NEP"}, {REFUND_OVER, "REF"},
        {MAINTENANCE, "MNT"},
    };
    for (const auto& [name, code] : codes)
        if (name == result) return code;
    return "???";
}

std::string ApiResult::fromResultCode(std::string_view code) {
    if (code == "OK1") return std::string(SUCCESS);
    if (code == "NG0") return std::string(INVALID_PARAMS);
    if (code == "NG2") return std::string(PRICE_MISMATCH);
    if (code == "NG3") return std::string(PRODUCT_NOT_EXISTS);
    if (code == "NG4") return std::string(REFUND_OVER);
    if (code == "NG5") return std::string(MAINTENANCE);
    return std::string(OTHER_ERROR);
}

// --- ServerAccessRequest -----------------------------------------------------------------

ServerAccessRequest::ServerAccessRequest(ServerAccessManager& manager, bool enableDebugLog)
    : SystemBaseClass("ServerAccessRequest", enableDebugLog),
      manager_(manager),
      apiHelper_(std::make_unique<ApiHelper>("ServerAccess_API")) {
    apiHelper_->successHandler = [this](const std::string& body) { onAnswer(body); };
    apiHelper_->errorHandler = [this](const std::string&, int status, int count) { onError(status, count); };
}

void ServerAccessRequest::doRequest(std::string api, SuccessCallback successCallback, FailureCallback failureCallback,
                                    const std::string& method, const std::string& url, int autoRetryLimit,
                                    bool useConnecting, bool useErrorPop, const std::optional<std::string>& postData) {
    api_ = std::move(api);
    successCallback_ = std::move(successCallback);
    failureCallback_ = std::move(failureCallback);
    autoRetryLimit_ = autoRetryLimit;
    useConnecting_ = useConnecting;
    useErrorPop_ = useErrorPop;
    if (postData) apiHelper_->setData(*postData);
    apiHelper_->setMethod(method);
    apiHelper_->setUrl(url, true, 20, 3);
    apiHelper_->sendRequest();
}

void ServerAccessRequest::retryRequest() { apiHelper_->retryRequest(); }
void ServerAccessRequest::forceRetryRequest() { apiHelper_->forceRetryRequest(); }

std::optional<ApiRequestInfo> ServerAccessRequest::getLastRequestInfo(bool maskUrlDomain) const {
    if (isDisposed) return std::nullopt;
    return apiHelper_->getLastRequestInfo(maskUrlDomain);
}

std::string ServerAccessRequest::toLogString() const {
    if (!isEnabledDebugLog) return "";
    std::string out = "API: " + api_ + ", result: " + result_.value_or("none");
    if (response_)
        for (const auto& [k, v] : *response_) out += ", " + k + "=" + v;
    return out;
}

void ServerAccessRequest::dispose() {
    if (isDisposed) return;
    apiHelper_->dispose();
    SystemBaseClass::dispose();
}

void ServerAccessRequest::onError(int httpStatus, int retryCount) {
    if (autoRetryLimit_ == -1 || retryCount < autoRetryLimit_) return;
    apiHelper_->abortRequest();
    result_ = std::string(ApiResult::NETWORK_ERROR);
    response_.reset();
    httpStatus_ = httpStatus;
    retryCount_ = retryCount;
    manager_.failed(*this);
}

void ServerAccessRequest::onAnswer(const std::string& body) {
    try {
        if (body.empty()) throw std::runtime_error("empty answer");
        std::string problem;
        const auto vars = rt::UrlVariables::decode(body, &problem);
        if (!vars) throw std::runtime_error("answer is no name=value pairs: " + problem);
        std::map<std::string, std::string> pairs;
        for (const auto& p : vars->pairs()) pairs.try_emplace(p.name, p.value);
        if (api_ == Api::GET_TIME) pairs["result"] = "OK1";
        const auto it = pairs.find("result");
        if (it == pairs.end()) {
            logError("getApiResultFromResponse() @ 取得データに result が存在しない。Api: " + api_);
            result_ = std::string(ApiResult::INVALID_RESPONSE);
        } else {
            result_ = ApiResult::fromResultCode(it->second);
            if (*result_ == ApiResult::OTHER_ERROR) logWarning("getApiResultFromResponse() @ 予期せぬ result: " + it->second);
        }
        response_ = std::move(pairs);
    } catch (const std::exception& e) {
        logError("apiSuccessCallback() @ 受信データが不正。Api: " + api_ + " " + e.what());
        result_ = std::string(ApiResult::INVALID_RESPONSE);
        response_.reset();
        manager_.failed(*this);
        return;
    }
    manager_.answered(*this);
}

// --- ServerAccessManager -----------------------------------------------------------------

ServerAccessManager::ServerAccessManager(bool enableDebugLog, std::shared_ptr<IFLogger> logger, ServiceHost host)
    : SystemBaseClass("ServerAccessManager", enableDebugLog, logger),
      host_(std::move(host)),
      osCode_(Device::isIos() ? 1 : Device::isAndroid() ? 2 : 3) {
    connectingPop_ = rt::make<ConnectingPop>(3, 3);
    connectingPop_->setLogger(logger);
    errorPop_ = rt::make<ErrorPop>(3);
    const Value id = host_.read(KEY_USER_ID, Value::null());
    if (id.isString() && !id.toString().empty()) userId_ = id.toString();
    const Value refunds = host_.read(KEY_REFUND_COUNT, Value::null());
    if (refunds.isNumber()) refundCount_ = refunds.toInt();
    loop_ = std::make_unique<TickHook>([this] { play_loop(); });
}

ServerAccessManager::~ServerAccessManager() {
    for (auto& [name, request] : requests_) request->dispose();
    if (nwHelper_) nwHelper_->dispose();
}

void ServerAccessManager::play_loop() {
    retired_.clear();
    connectingPop_->playLoop();
    errorPop_->playLoop();
}

std::vector<std::pair<std::string, std::string>> ServerAccessManager::baseQuery() const {
    return {{"app_id", std::to_string(host_.appId)}, {"app_ver", host_.vNo}, {"os", std::to_string(osCode_)}};
}

void ServerAccessManager::issue(std::string_view api, SuccessCallback success, FailureCallback failure,
                                const std::string& method, const std::string& path,
                                const std::vector<std::pair<std::string, std::string>>& query, int limit,
                                bool useConnecting, bool useErrorPop, const std::optional<std::string>& postData) {
    if (requests_.count(api) != 0) {
        logError("既に同じ API が実行中です。API: " + std::string(api));
        return;
    }
    if (useConnecting) showConnectingPop();
    auto request = std::make_unique<ServerAccessRequest>(*this, isEnabledDebugLog);
    ServerAccessRequest& r = *request;
    requests_.emplace(std::string(api), std::move(request));
    r.doRequest(std::string(api), std::move(success), std::move(failure), method, host_.url(path, rt::formEncode(query)),
                limit, useConnecting, useErrorPop, postData);
}

void ServerAccessManager::appLaunchApiRequest(bool useConnecting, SuccessCallback success, FailureCallback failure) {
    auto query = baseQuery();
    if (const auto id = userId()) query.emplace_back("qv_user_id", *id);
    issue(Api::APP_LAUNCH, std::move(success), std::move(failure), "GET", "/api_v1/app_launch.php", query, 2,
          useConnecting, false);
}

void ServerAccessManager::getTimeApiRequest() {
    issue(Api::GET_TIME, nullptr, nullptr, "GET", "/api_v1/get_time.php", {}, 0, false, false);
}

void ServerAccessManager::prePurchaseApiRequest(const std::string& productId, std::int32_t price,
                                                SuccessCallback success, FailureCallback failure) {
    auto query = baseQuery();
    query.emplace_back("qv_user_id", userId().value_or("null"));
    query.emplace_back("product_id", productId);
    query.emplace_back("money", std::to_string(price));
    issue(Api::CHECK_KAKIN, std::move(success), std::move(failure), "GET", "/api_v1/check_kakin.php", query, 0, false,
          false);
}

void ServerAccessManager::purchaseApiRequest(const std::string& productId, const std::string& transactionId,
                                             SuccessCallback success, FailureCallback failure) {
    auto query = baseQuery();
    query.emplace_back("qv_user_id", userId().value_or("null"));
    query.emplace_back("product_id", productId);
    query.emplace_back("transaction_id", transactionId);
    issue(Api::KAKIN, std::move(success), std::move(failure), "GET", "/api_v1/kakin_input_get.php", query, 0, false,
          false);
}

void ServerAccessManager::sendDebugData(const std::string& event, const Value& postData) {
    if (!enableSendDebugData_) return;
    logWarning("sendDebugData() @ デバッグデータ送信 => Event: " + event);
    auto query = baseQuery();
    query.emplace_back("event", event);
    if (const auto id = userId()) query.emplace_back("qv_user_id", *id);
    issue(Api::SEND_DEBUG_DATA, nullptr, nullptr, "POST", "/api_v1/send_debug_data.php", query, 10, false, false,
          toJson(postData));
}

ServerAccessRequest* ServerAccessManager::running(std::string_view api) {
    const auto it = requests_.find(api);
    return it == requests_.end() ? nullptr : it->second.get();
}

void ServerAccessManager::destroy(std::string_view api) {
    const auto it = requests_.find(api);
    if (it == requests_.end()) return;
    it->second->dispose();
    // Freed on the next tick: this may run inside the request's own callback.
    retired_.push_back(std::move(it->second));
    requests_.erase(it);
}

void ServerAccessManager::answered(ServerAccessRequest& request) {
    const std::string api = request.api();
    closeConnectingPop();
    try {
        if (request.result() != ApiResult::SUCCESS) {
            if (const auto& failure = request.failureCallback())
                failure(*request.result(), request.getLastRequestInfo(true).value_or(ApiRequestInfo{}));
            destroy(api);
            return;
        }
        process(request);
        if (const auto& success = request.successCallback()) success(*request.result());
    } catch (const std::exception& e) {
        // The caller's own fault: logged, and no failure path follows a success already told.
        logError("apiSuccessCallback() @ 受信データが不正。Api: " + api + " " + e.what());
    }
    destroy(api);
}

void ServerAccessManager::failed(ServerAccessRequest& request) {
    const std::string api = request.api();
    closeConnectingPop();
    try {
        if (const auto& failure = request.failureCallback())
            failure(request.result().value_or(std::string(ApiResult::INVALID_RESPONSE)),
                    request.getLastRequestInfo(true).value_or(ApiRequestInfo{}));
    } catch (const std::exception& e) {
        logError("failureCallback() @ 例外発生。Api: " + api + " " + e.what());
    }
    if (!request.useErrorPop()) {
        destroy(api);
        return;
    }
    if (request.result() == ApiResult::NETWORK_ERROR) {
        showErrorPop(ErrorPop::ERR_RETRY_OR_TITLE, api);
        return;
    }
    showErrorPop(ErrorPop::ERR_GO_TITLE, "");
    destroy(api);
}

void ServerAccessManager::showErrorPop(std::string_view page, const std::string& api) {
    errorPop_->show(
        page,
        [this](const std::optional<std::string>& choice, const std::any& data) {
            errorPop_->removeFromParent();
            const std::string api = data.has_value() ? std::any_cast<std::string>(data) : std::string();
            if (choice == ErrorPop::BTN_RETRY) {
                if (ServerAccessRequest* r = running(api)) {
                    if (r->useConnecting()) showConnectingPop();
                    r->retryRequest();
                }
                return;
            }
            if (!api.empty()) destroy(api);
            if (Main* main = Main::getInstance(); main && main->sceneController)
                main->sceneController->toScene(main->titleSceneClass);
        },
        api.empty() ? std::any() : std::any(api));
    onTopOfRoot(errorPop_);
}

void ServerAccessManager::process(ServerAccessRequest& request) {
    const auto& response = *request.response();
    const auto text = [&](const char* key) -> std::string {
        const auto it = response.find(key);
        return it == response.end() ? std::string() : it->second;
    };
    if (request.api() == Api::APP_LAUNCH) {
        try {
            takeTime(response);
            if (const std::string id = text("qv_user_id"); !id.empty()) {
                userId_ = id;
                host_.write(KEY_USER_ID, Value(id), true);
            }
            if (const std::string flag = text("send_debug"); !flag.empty() && wholeNumber(flag) == 1)
                enableSendDebugData_ = true;
            const std::string time = formattedServerTime();
            logInfo("アプリ起動 API データ取得成功\n\n" + std::string(92, '-') + "\n ServerTime: " + time +
                    ", UserId: " + (userId_ ? maskId(*userId_) : "none") +
                    ", SendDebug: " + (enableSendDebugData_ ? "true" : "false") + "\n" + std::string(92, '-'));
            dispatch({std::string(ServerAccessEvent::ServerTimeUpdated), time});
        } catch (const std::exception& e) {
            logError(std::string("appLaunchApiProcess() @ 何らかの問題発生。") + e.what());
        }
    } else if (request.api() == Api::GET_TIME) {
        try {
            takeTime(response);
            const std::string time = formattedServerTime();
            logInfo("サーバー時刻取得成功: " + time);
            dispatch({std::string(ServerAccessEvent::ServerTimeUpdated), time});
        } catch (const std::exception& e) {
            logError(std::string("getTimeApiProcess() @ 何らかの問題発生。") + e.what());
        }
    } else if (request.api() == Api::CHECK_KAKIN) {
        try {
            if (const std::string count = text("henkin_cnt"); !count.empty()) {
                const auto n = wholeNumber(count);
                if (!n) throw std::runtime_error("henkin_cnt is no number: " + count);
                refundCount_ = *n;
                host_.write(KEY_REFUND_COUNT, Value(static_cast<std::int32_t>(*n)), true);
            }
            logDebug("prePurchaseApiProcess() @ 購入前チェック。返金回数: " + std::to_string(refundCount_));
        } catch (const std::exception& e) {
            logError(std::string("prePurchaseApiProcess() @ 何らかの問題発生。") + e.what());
        }
    } else if (request.api() == Api::KAKIN) {
        logDebug("purchaseApiProcess() @ 購入記録完了");
    } else if (request.api() != Api::SEND_DEBUG_DATA) {
        throw std::logic_error("ServerAccessManager 側では実装していない。Api: " + request.api());
    }
}

void ServerAccessManager::takeTime(const std::map<std::string, std::string>& response) {
    const auto it = response.find("time");
    if (it == response.end() || it->second.empty()) return;
    const auto seconds = wholeNumber(it->second);
    if (!seconds) {
        logError("takeTime() @ time が数値ではない: " + it->second);
        return;
    }
    // Seconds at full width: a time past 2038 must not wrap.
    serverTimeSec_ = *seconds;
    serverTimeClockMs_ = clockMs();
}

std::optional<std::int64_t> ServerAccessManager::serverTime() const {
    if (serverTimeSec_ == UNSET || serverTimeClockMs_ == UNSET) return std::nullopt;
    return serverTimeSec_ * 1000 + (clockMs() - serverTimeClockMs_);
}

std::string ServerAccessManager::formattedServerTime() const {
    const auto ms = serverTime();
    if (!ms) throw std::runtime_error("no server time known");
    return Str::dateFormat(*ms);
}

std::optional<std::string> ServerAccessManager::userId() {
    if (userId_) return userId_;
    const Value id = host_.read(KEY_USER_ID, Value::null());
    if (id.isString() && !id.toString().empty()) userId_ = id.toString();
    return userId_;
}

void ServerAccessManager::addEventListener(std::string_view type, Listener listener) {
    listeners_.emplace(std::string(type), std::move(listener));
}

bool ServerAccessManager::hasEventListener(std::string_view type) const { return listeners_.count(type) != 0; }

void ServerAccessManager::dispatch(const ServerAccessEvent& event) {
    const auto [from, to] = listeners_.equal_range(event.type);
    std::vector<Listener> targets;
    for (auto it = from; it != to; ++it) targets.push_back(it->second);
    for (const auto& l : targets) l(event);
}

void ServerAccessManager::networkCheck(std::function<void(bool)> callback, bool useConnectingPop, int retry,
                                       int timeoutSec) {
    if (Device::isWindows()) {
        if (callback) callback(true);
        return;
    }
    if (nwRunning_) {
        logDebug("networkCheck() @ 既にネットワークチェック実行中のためスキップ。");
        return;
    }
    nwRunning_ = true;
    nwRetry_ = retry;
    nwCallback_ = std::move(callback);
    if (useConnectingPop) showConnectingPop();
    if (!nwHelper_) nwHelper_ = std::make_unique<ApiHelper>("NWCheck");
    nwHelper_->successHandler = [this](const std::string&) {
        auto done = std::exchange(nwCallback_, nullptr);
        if (done) done(true);
        for (auto& [name, request] : requests_) request->forceRetryRequest();
        closeConnectingPop();
        nwRunning_ = false;
    };
    nwHelper_->errorHandler = [this](const std::string&, int, int count) {
        if (count < nwRetry_) return;
        nwHelper_->abortRequest();
        auto done = std::exchange(nwCallback_, nullptr);
        if (done) done(false);
        closeConnectingPop();
        nwRunning_ = false;
    };
    nwHelper_->setUrl(std::string(NETWORK_CHECK_URL), retry > 0, timeoutSec, 2);
    nwHelper_->sendRequest();
}

void ServerAccessManager::showConnectingPop(bool keep) {
    if (keep) holdConnecting_ = true;
    if (holdConnecting_ && onRoot(connectingPop_)) {
        onTopOfRoot(connectingPop_);
        return;
    }
    connectingPop_->setCloseCallback([pop = std::weak_ptr<ConnectingPop>(connectingPop_)] {
        if (auto p = pop.lock()) p->removeFromParent();
    });
    connectingPop_->show();
    onTopOfRoot(connectingPop_);
}

void ServerAccessManager::closeConnectingPop(bool keep) {
    if (!keep) holdConnecting_ = false;
    if (holdConnecting_ || !onRoot(connectingPop_)) return;
    connectingPop_->close();
}

} // namespace game
