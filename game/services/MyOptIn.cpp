/*
 * Runs the consent chain: tracking authorisation where it is needed, then the advertising
 * identifier, then the push step. Each stage starts the next from its callback, so call() can
 * return long before the end. Two flags, idfaCompletion_ and pushCompletion_, record the finished
 * halves, and checkComplete() runs the caller's callback once both are set. On iOS the push step
 * also creates a VwPushIOS, which works out its push environment from the app descriptor,
 * subscribes, and sends the token it receives to the push host.
 */
#include "game/services/MyOptIn.h"

#include <utility>

#include "game/services/MyPushNotifications.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/util/Device.h"
#include "runtime/Runtime.h"
#include "runtime/net/FormEncoding.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/AppDescriptor.h"
#include "runtime/system/AppPaths.h"

namespace game {

namespace {

constexpr std::string_view kPushName = "VwPushIOS";

// Erases the first occurrence only; text without the part stays as it is.
void removeFirst(std::string& text, std::string_view part) {
    if (const auto at = text.find(part); at != std::string::npos) text.erase(at, part.size());
}

// None when there is no runtime or it has no AppPaths service; the constructor below treats that
// like a descriptor that names no environment.
std::optional<std::string> descriptor() {
    auto* runtime = rt::Runtime::currentOrNull();
    const auto* paths = runtime ? runtime->findService<rt::AppPaths>() : nullptr;
    if (!paths) return std::nullopt;
    return rt::AppDescriptor::readText(paths->appDir);
}

std::int64_t nowSeconds() { return rt::Runtime::current().clock().wallMs() / 1000; }

} // namespace

// --- VwPushIOS ----------------------------------------------------------------------------

VwPushIOS::VwPushIOS(std::string app_id, std::string client_id, rt::ServerAddress domain,
                     std::shared_ptr<RemoteNotifierNative> notifier)
    : app_id_(std::move(app_id)), client_id_(std::move(client_id)), domain_(std::move(domain)) {
    const auto text = descriptor();
    // Without an environment the object is finished from the start. notifier_ then stays null,
    // which makes a later _regist() return without subscribing.
    apn_div_ = text ? pushEnvironment(*text) : std::nullopt;
    if (!apn_div_) {
        append("ERROR:app.xml");
        finished_ = true;
        return;
    }
    notifier_ = std::move(notifier);
    if (notifier_) notifier_->setTokenHandler([this](const std::string& token) { onToken(token); });
}

// Works by plain text search, not XML parsing. Whitespace goes first so that indentation or line
// breaks inside a commented-out entry cannot hide it. For example, "<!--
// <string>development</string> --> <string>production</string>" shrinks until the comment matches
// and is erased, leaving production. If both values remain, production wins.
std::optional<std::string> VwPushIOS::pushEnvironment(std::string_view descriptorText) {
    std::string text;
    text.reserve(descriptorText.size());
    for (std::size_t i = 0; i < descriptorText.size(); ++i) {
        const char c = descriptorText[i];
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
        // U+3000, the ideographic space: E3 80 80.
        if (descriptorText.substr(i, 3) == "\xE3\x80\x80") {
            // Two bytes here and one from the loop's ++i pass over the whole three-byte character.
            i += 2;
            continue;
        }
        text += c;
    }
    removeFirst(text, "<!--<string>development</string>-->");
    removeFirst(text, "<!--<string>production</string>-->");
    if (text.find("<string>production</string>") != std::string::npos) return "production";
    if (text.find("<string>development</string>") != std::string::npos) return "development";
    return std::nullopt;
}

void VwPushIOS::_regist() {
    const std::int64_t now = nowSeconds();
    // With a registration at second 100, a call at 159 is turned away (59 < 60) and one at 160
    // goes through. regDateSet_ tells "never registered" apart from a stored time of 0.
    if (regDateSet_ && now - regDate_ < 60) {
        append(" _reggistZUMI" + std::to_string(now - regDate_));
        return;
    }
    if (!notifier_) return;
    append(" _regist");
    // Stamped before the support check, so an attempt on an unsupported platform starts the 60
    // seconds too.
    regDate_ = now;
    regDateSet_ = true;
    if (notifier_->hasSupportedStyles()) {
        append(" Remote Notifications OK !");
        notifier_->subscribe();
    } else {
        append(" Remote Notifications not supported on this Platform !");
        finished_ = true;
    }
}

// The log gets the masked token, while the request carries the full one. Every outcome ends in
// finished_ = true, including a missing client or a transport error, and the token is not sent
// again from here.
void VwPushIOS::onToken(const std::string& token) {
    append(" tokenHandler " + maskId(token));
    auto* client = rt::Runtime::current().findService<rt::HttpClient>();
    const std::string query = rt::formEncode({{"registration_id", token},
                                              {"app_id", app_id_},
                                              {"client_id", client_id_},
                                              {"apn_div", apn_div_.value_or("")}});
    if (!client) {
        finished_ = true;
        return;
    }
    requestId_ = client->send(rt::HttpRequest::get(domain_.serverUrl("/APN/regist.php", query)), alive_,
                              [this](const rt::HttpResult& result) {
                                  requestId_ = 0;
                                  if (result.isResponse()) {
                                      append(" in httpstatus handler, Status: " + std::to_string(result.status));
                                      append(" In Complete handler, status: complete");
                                  } else {
                                      append(std::string(" In IOError handler ") + rt::kindName(result.kind) + " " +
                                             result.error);
                                  }
                                  finished_ = true;
                              });
}

void VwPushIOS::append(const std::string& message) {
    log_ += message + "\n";
    Log::logInfo(kPushName, message);
}

// --- MyOptIn ------------------------------------------------------------------------------

std::string MyOptIn::statusText(IdentifierNative::AuthStatus status) {
    switch (status) {
    case IdentifierNative::AuthStatus::NotDetermined: return "まだ認証要求をしていないので要求ダイアログを表示。";
    case IdentifierNative::AuthStatus::Authorised:
        return "IDFA の使用が許可された、またはユーザー認証を必要としないプラットフォーム。";
    case IdentifierNative::AuthStatus::Denied: return "IDFA の使用が拒否された。";
    case IdentifierNative::AuthStatus::Restricted: return "IDFA へのアクセスが制限されている。";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new status is not handled.
    return "";
}

MyOptIn::MyOptIn(IdentifierCallback idfaCompletionCallback, bool enableDebugLog, std::shared_ptr<IFLogger> logger,
                 ServiceHost host)
    : SystemBaseClass("MyOptIn", enableDebugLog, std::move(logger)),
      host_(std::move(host)),
      extension_(NativeExtensions::current().identifier),
      idfaCompletionCallback_(std::move(idfaCompletionCallback)) {
    logInfo("Extension Ver." + extension_->version());
    // Windows counts as supported because requestIdentifier() supplies a dummy identifier there.
    isSupportedPlatform = extension_->isSupported() || Device::isWindows();
    if (!isSupportedPlatform) logInfo("この端末はサポートされていません。");
    logDebug(statusText(extension_->authorisationStatus()));
}

// The handlers capture this, and the extension is shared and may outlive the object, so they are
// detached here.
MyOptIn::~MyOptIn() {
    extension_->setAuthorisationHandler(nullptr);
    extension_->setCompletionHandlers(nullptr, nullptr);
}

// Once the opt-in is complete this returns at once, and a callback passed then is not run. Before
// that, a new call replaces the stored callback.
void MyOptIn::call(std::function<void()> completionCallback) {
    if (optInCompleted()) return;
    logInfo("call() @ オプトイン実行");
    optInCompletionCallback_ = std::move(completionCallback);
    // Only an undetermined status on iOS goes through the dialog. Whatever the user answers, the
    // handler carries on to requestIdentifier(), so a refusal does not stop the chain.
    if (Device::isIos() && extension_->authorisationStatus() == IdentifierNative::AuthStatus::NotDetermined) {
        extension_->setAuthorisationHandler([this](IdentifierNative::AuthStatus status) {
            logDebug("IDFAAuthorisationChangedHandler() @ status:" + statusText(status));
            extension_->setAuthorisationHandler(nullptr);
            logDebug(statusText(extension_->authorisationStatus()));
            requestIdentifier();
        });
        extension_->requestAuthorisation();
        return;
    }
    requestIdentifier();
}

void MyOptIn::requestIdentifier() {
    // Attached before the identifier is requested, so an immediate answer finds them. Both
    // outcomes lead to identifierStepEnd(). On an error idfa_ becomes an empty string, not none:
    // hasIDFA() is then true and hasValidIDFA() false.
    extension_->setCompletionHandlers(
        [this](const IdentifierNative::Completion& completion) {
            idfa_ = completion.idfa;
            logInfo("IDFACompleteHandler() @ IDFA: " + maskId(completion.idfa));
            logDebug(std::string("ユーザーが限定的な広告トラッキングを行っているかどうか: ") +
                     (completion.limitedAdTracking ? "true" : "false"));
            identifierStepEnd();
        },
        [this] {
            logError("IDFAErrorHandler() @ IDFA 取得エラー");
            idfa_ = "";
            identifierStepEnd();
        });
    if (Device::isWindows()) {
        logDebug("dummyGetIDFA() @ IDFA 取得ダミー処理実行");
        // Fires once after 1000 ms and dispatches through the extension, so the desktop takes the
        // same completion handler as a device.
        desktopTimer_ = std::make_unique<rt::Timer>(1000, 1);
        desktopTimer_->setOnTimer([this] {
            // Dropped later, outside its own callback.
            rt::Runtime::current().ticker().callLater(0, alive_, [this] { desktopTimer_.reset(); });
            extension_->dispatchCompletion({std::string(DUMMY_IDFA), false});
        });
        desktopTimer_->start();
        return;
    }
    extension_->getIDFA();
}

void MyOptIn::identifierStepEnd() {
    logInfo("IDFA_COMPLETE @ IDFA 処理完了");
    idfaCompletion_ = true;
    // Detached first: a second answer to an earlier call changes nothing.
    extension_->setCompletionHandlers(nullptr, nullptr);
    // Completes the opt-in here only if the push half is already done, which is possible because
    // optInPushNotification() is public. Otherwise pushCompleted() does it later.
    checkComplete();
    // Runs before the push step and gets an empty string when no identifier could be had.
    if (idfaCompletionCallback_) idfaCompletionCallback_(idfa_.value_or(""));
    optInPushNotification();
}

// A missing push service counts as an answer of false, so the opt-in can still complete.
void MyOptIn::optInPushNotification() {
    logInfo("optInPushNotification()");
    MainShori* shori = MainShori::instance();
    if (shori && shori->pushNotification) {
        shori->pushNotification->register_([this](bool success) { pushCompleted(success); });
    } else {
        pushCompleted(false);
    }
    if (!Device::isIos()) {
        // The push half counts as done here even if the service has not answered yet; the
        // completion callback still waits for pushCompleted().
        pushCompletion_ = true;
        return;
    }
    if (host_.read(KEY_PUSH_FLG, Value(0)).toInt() == 1) return;
    const Main* main = Main::getInstance();
    // Kept in a member because the token arrives after this method returns. The registration's own
    // result does not touch pushCompletion_.
    vwPush_ = std::make_unique<VwPushIOS>(main ? main->push_app_id : std::string("qv-vantoro"),
                                          main ? main->push_client_id : std::string("1"), host_.pushServer,
                                          NativeExtensions::current().remoteNotifier);
    vwPush_->_regist();
    // Before any token can arrive: the registration is tried once per install.
    host_.write(KEY_PUSH_FLG, Value(1), true);
    logDebug("pushDisplay() @ プッシュ通知ダイアログを表示した。");
}

// success is only logged: a failed registration completes the push half just as a successful one
// does.
void MyOptIn::pushCompleted(bool success) {
    logInfo(std::string("PUSH_COMPLETE @ プッシュ通知処理完了 => success: ") + (success ? "true" : "false"));
    pushCompletion_ = true;
    checkComplete();
}

void MyOptIn::checkComplete() {
    if (!optInCompleted()) return;
    logInfo("ALL_COMPLETE @ オプトイン処理完了");
    // The exchange empties the member before the callback runs, so a repeated or nested check
    // finds nothing and the callback runs once per call().
    if (auto done = std::exchange(optInCompletionCallback_, nullptr)) done();
}

} // namespace game
