#pragma once
// Tracking consent: once per run, when the player first leaves the title, the service asks for
// tracking authorisation (iOS, while undetermined), gets the advertising identifier, tells the
// shell's callback, then runs the push step (the push service answers at once; on iOS, once per
// install, the remote-notification registration sends the device token to the push host). The
// desktop build's identifier is "Dummy_IDFA", delivered one second after call().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/ApiHelper.h"
#include "game/services/NativeExtensions.h"
#include "game/services/ServiceHost.h"
#include "game/shell/SystemBaseClass.h"
#include "runtime/loop/Ticker.h"

namespace game {

class MyPushNotifications;

// The iOS remote-notification registration: subscribes, and sends the token it is given to
// the push host's "/APN/regist.php" once.
class VwPushIOS {
public:
    VwPushIOS(std::string app_id, std::string client_id, rt::ServerAddress domain, std::shared_ptr<RemoteNotifierNative> notifier);
    // "production" or "development" from the descriptor's text; none when it names neither.
    static std::optional<std::string> pushEnvironment(std::string_view descriptor);
    // At most once in 60 seconds.
    void _regist();
    // True once the token request has been sent (or nothing can come any more).
    bool finished() const { return finished_; }
    const std::optional<std::string>& apn_div() const { return apn_div_; }
    // The lines the object wrote ("log" of the registration), for tests and the debug panel.
    const std::string& logText() const { return log_; }

private:
    void onToken(const std::string& token);
    void append(const std::string& message);

    const std::string app_id_;
    const std::string client_id_;
    const rt::ServerAddress domain_;
    std::optional<std::string> apn_div_;
    std::int64_t regDate_ = 0;
    bool regDateSet_ = false;
    bool finished_ = false;
    std::string log_;
    std::shared_ptr<RemoteNotifierNative> notifier_;
    rt::RequestId requestId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class MyOptIn : public SystemBaseClass {
public:
    static constexpr std::string_view DUMMY_IDFA = "Dummy_IDFA";
    static constexpr std::string_view ZERO_IDFA = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view KEY_PUSH_FLG = "pushFlg";

    using IdentifierCallback = std::function<void(const std::string& idfa)>;

    explicit MyOptIn(IdentifierCallback idfaCompletionCallback, bool enableDebugLog = false,
                     std::shared_ptr<IFLogger> logger = nullptr, ServiceHost host = ServiceHost::fromRoot());
    ~MyOptIn() override;

    virtual void call(std::function<void()> completionCallback = nullptr);
    bool optInCompleted() const { return idfaCompletion_ && pushCompletion_; }
    void optInPushNotification();

    const std::optional<std::string>& idfa() const { return idfa_; }
    bool hasIDFA() const { return idfa_.has_value(); }
    bool hasValidIDFA() const { return idfa_ && !idfa_->empty() && *idfa_ != ZERO_IDFA; }
    static std::string statusText(IdentifierNative::AuthStatus status);
    // The registration kept alive until its token has gone out.
    const VwPushIOS* pushRegistration() const { return vwPush_.get(); }

private:
    void requestIdentifier();
    void identifierStepEnd();
    void pushCompleted(bool success);
    void checkComplete();

    ServiceHost host_;
    std::shared_ptr<IdentifierNative> extension_;
    IdentifierCallback idfaCompletionCallback_;
    std::function<void()> optInCompletionCallback_;
    std::optional<std::string> idfa_;
    bool idfaCompletion_ = false;
    bool pushCompletion_ = false;
    std::unique_ptr<rt::Timer> desktopTimer_;
    std::unique_ptr<VwPushIOS> vwPush_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
