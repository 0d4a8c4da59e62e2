/*
 * Stands in for the native side with plain objects whose public fields are both the script and the
 * record. Calls from the game raise counters or append to lists, and handlers the game registers
 * are stored until a test fires them through methods such as answerAuthorisation(), report() or
 * sendToken(). FakeNativeExtensions owns one of each and hands them to a runtime, so a test reads
 * and steers the same objects the game uses.
 */
#pragma once
// Recording fakes of the phone extensions, installed on the runtime for tests that play iOS or
// Android (set the platform's two strings too). Each records the calls it got and lets the
// test send the extension's reports.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/services/NativeExtensions.h"
#include "runtime/Runtime.h"

namespace game::test {

// Keeps calls in order with their arguments; names() reduces them to function names for comparing
// a whole sequence.
class FakeAttribution final : public AttributionNative {
public:
    struct Call {
        std::string function;
        std::vector<NativeArg> args;
    };
    void call(const std::string& function, const std::vector<NativeArg>& args) override {
        calls.push_back({function, args});
        // The call is already in the list, so a failed one can still be checked. It throws on each
        // call of that name until throwOn is changed.
        if (function == throwOn) throw std::runtime_error("native call failed: " + function);
    }
    void dispose() override { disposed = true; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.function);
        return out;
    }
    std::vector<Call> calls;
    std::string throwOn;
    bool disposed = false;
};

// Requests are only counted and answer nothing themselves. The test decides when the reply comes,
// through answerAuthorisation(), dispatchCompletion() or fail(), so it can also leave a request
// pending.
class FakeIdentifier final : public IdentifierNative {
public:
    bool isSupported() const override { return true; }
    std::string version() const override { return "2.1.0"; }
    AuthStatus authorisationStatus() const override { return status; }
    void setAuthorisationHandler(AuthHandler handler) override { auth = std::move(handler); }
    void setCompletionHandlers(CompleteHandler c, ErrorHandler e) override {
        complete = std::move(c);
        error = std::move(e);
    }
    void requestAuthorisation() override { ++authRequests; }
    void getIDFA() override { ++idfaRequests; }
    void dispatchCompletion(const Completion& completion) override {
        // The handler is copied before the call, so it may register a replacement while it runs.
        // With none registered nothing happens. The other fakes send their reports the same way.
        if (CompleteHandler h = complete) h(completion);
    }
    void answerAuthorisation(AuthStatus s) {
        // Stored first, so a handler that asks authorisationStatus() gets the new answer.
        status = s;
        if (AuthHandler h = auth) h(s);
    }
    void fail() {
        if (ErrorHandler h = error) h();
    }

    AuthStatus status = AuthStatus::Authorised;
    AuthHandler auth;
    CompleteHandler complete;
    ErrorHandler error;
    int authRequests = 0;
    int idfaRequests = 0;
};

class FakeShare final : public ShareNative {
public:
    bool isSupported() const override { return true; }
    std::string version() const override { return "5.0.1"; }
    void startCore() override { ++coreStarts; }
    void setReportHandler(ReportHandler h) override { handler = std::move(h); }
    void share(const std::string& text, const std::shared_ptr<rt::Picture>& picture, const std::string& url) override {
        // Recorded before the possible throw, so an attempt that fails still counts. The fields
        // follow the order of Shared, with the address ahead of the picture.
        shared.push_back({text, url, picture});
        if (throwOnShare) throw std::runtime_error("no sheet");
    }
    void report(Report r) {
        // The test chooses only the kind of report; the two texts are fixed.
        if (ReportHandler h = handler) h(r, "activity", "");
    }
    struct Shared {
        std::string text;
        std::string url;
        std::shared_ptr<rt::Picture> picture;
    };
    std::vector<Shared> shared;
    ReportHandler handler;
    bool throwOnShare = false;
    int coreStarts = 0;
};

// Holds a history rather than a model of the device: cancelAll() raises cancels but leaves
// scheduled as it was, so a test should compare both. Set authorised to false to play a user who
// refused.
class FakeNotification final : public NotificationNative {
public:
    bool isSupported() const override { return true; }
    std::string version() const override { return "7.2.0"; }
    void startCore() override { ++coreStarts; }
    // Only the id is kept; the flag and the last text are dropped.
    void setup(bool, const std::string& id, const std::string&) override { channels.push_back(id); }
    bool hasAuthorisation() const override { return authorised; }
    bool canOpenDeviceSettings() const override { return true; }
    void openDeviceSettings() override { ++settingsOpened; }
    void schedule(const Reservation& r) override { scheduled.push_back(r); }
    void cancelAll() override { ++cancels; }
    void setBadgeNumber(int n) override { badges.push_back(n); }
    void dispose() override { disposed = true; }

    bool authorised = true;
    std::vector<std::string> channels;
    std::vector<Reservation> scheduled;
    std::vector<int> badges;
    int cancels = 0;
    int coreStarts = 0;
    int settingsOpened = 0;
    bool disposed = false;
};

// Authorisation is fixed at true here, unlike in FakeNotification, and opening the settings is the
// one action counted.
class FakePush final : public PushNative {
public:
    bool isSupported() const override { return true; }
    std::string version() const override { return "7.2.0"; }
    bool hasAuthorisation() const override { return true; }
    bool canOpenDeviceSettings() const override { return true; }
    void openDeviceSettings() override { ++settingsOpened; }
    int settingsOpened = 0;
};

// Subscribing brings no token by itself; the test calls sendToken() afterwards, as often as it
// needs. Set styles to false to play a device without the supported styles.
class FakeRemoteNotifier final : public RemoteNotifierNative {
public:
    bool hasSupportedStyles() const override { return styles; }
    void setTokenHandler(TokenHandler h) override { handler = std::move(h); }
    void subscribe() override { ++subscriptions; }
    void sendToken(const std::string& token) {
        if (TokenHandler h = handler) h(token);
    }
    bool styles = true;
    TokenHandler handler;
    int subscriptions = 0;
};

// All of them, installed on the current runtime.
struct FakeNativeExtensions {
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    std::shared_ptr<FakeIdentifier> identifier = std::make_shared<FakeIdentifier>();
    std::shared_ptr<FakeShare> share = std::make_shared<FakeShare>();
    std::shared_ptr<FakeNotification> notification = std::make_shared<FakeNotification>();
    std::shared_ptr<FakePush> push = std::make_shared<FakePush>();
    std::shared_ptr<FakeRemoteNotifier> remoteNotifier = std::make_shared<FakeRemoteNotifier>();

    // Shares the fakes instead of copying them, so counters and scripts stay reachable through
    // this struct after installing. Swapping a member for another fake later does not reach the
    // runtime until install() is called again, and installing again does not clear what was
    // recorded.
    void install(rt::Runtime& runtime) const {
        auto set = std::make_shared<NativeExtensions>();
        set->attribution = attribution;
        set->identifier = identifier;
        set->share = share;
        set->notification = notification;
        set->push = push;
        set->remoteNotifier = remoteNotifier;
        runtime.setService<NativeExtensions>(set);
    }
};

} // namespace game::test
