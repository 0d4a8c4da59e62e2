/*
 * Routes each ad operation to one of two back ends picked once in the constructor: the stub on
 * Windows, the native context on phones. At most one of stub_ and context_ is set; with neither,
 * on other platforms or after dispose(), operations do nothing and those with a result answer
 * false. Reports travel the other way, from either back end through onStatus() to the listeners of
 * their code.
 */
#include "game/ads/MaxExtension.h"

#include <regex>
#include <stdexcept>
#include <utility>

#include "game/ads/MaxNative.h"
#include "game/ads/MaxStub.h"
#include "runtime/Runtime.h"
#include "runtime/loop/LogSink.h"
#include "runtime/system/Platform.h"

namespace game {
namespace {

// The Platform service registered on the runtime decides; the built-in constant only serves when
// there is none.
std::string manufacturer() {
    const rt::Platform* platform = rt::Runtime::current().findService<rt::Platform>();
    return platform ? platform->manufacturer : std::string(rt::Platform::kManufacturer);
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

bool isPhone() {
    const std::string m = manufacturer();
    return has(m, "iOS") || has(m, "Android");
}

} // namespace

// Also accepts Windows, which isPhone() does not; that difference is what sends the constructor to
// the stub.
bool MaxExtension::isSupported() {
    const std::string m = manufacturer();
    return has(m, "iOS") || has(m, "Android") || has(m, "Windows");
}

std::string MaxExtension::extensionVersion() {
    const MaxNativeProvider* provider = rt::Runtime::current().findService<MaxNativeProvider>();
    // Compiled once, on the first call. The lazy group leaves surrounding blanks out, so
    // "<versionNumber> 1.2 </versionNumber>" gives "1.2"; an empty element matches too and gives
    // an empty string, not "ERROR".
    static const std::regex versionElement("<versionNumber>\\s*([^<]*?)\\s*</versionNumber>");
    std::smatch match;
    if (provider && std::regex_search(provider->descriptor, match, versionElement)) return match[1].str();
    rt::logDebug("[MaxExtension] <ERROR> getExtensionVersion() @ Error: the extension's descriptor cannot be read");
    rt::logDebug("[MaxExtension] (no stack trace)");
    return "ERROR";
}

// The stage and both stub values matter only on the desktop. A throw here means no object exists,
// so the caller must be ready for it on phones.
MaxExtension::MaxExtension(rt::Stage& stage, double stubRVDelaySec, double stubAdScale) {
    if (!isSupported()) {
        rt::logDebug(std::string(CLASS_NAME) + " Unsupported platform. All calls will be ignored.");
        return;
    }
    if (!isPhone()) {
        stub_ = std::make_unique<MaxStub>(stage, stubRVDelaySec, stubAdScale);
        // The handler keeps a bare this, so it must be detached before the object goes; dispose()
        // does that, and the deleted copy operations keep the address fixed.
        stub_->setStatusHandler([this](const std::string& code, const std::string& level) { onStatus(code, level); });
        return;
    }
    const MaxNativeProvider* provider = rt::Runtime::current().findService<MaxNativeProvider>();
    // Tests the std::function as well as the provider, since calling an empty one would throw
    // std::bad_function_call instead of this error.
    if (!provider || !provider->createContext) throw std::runtime_error("the extension's context cannot be created");
    context_ = provider->createContext();
    if (!context_) throw std::runtime_error("the extension's context cannot be created");
    context_->setStatusHandler([this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

MaxExtension::~MaxExtension() { dispose(); }

void MaxExtension::addEventListener(std::string_view code, Listener listener) {
    listeners_[std::string(code)].push_back(std::move(listener));
}

void MaxExtension::removeEventListeners() { listeners_.clear(); }

// The handler is cleared first, so a report raised while the back end shuts down cannot reach this
// object. A second call finds both pointers empty and does nothing, which lets the destructor
// follow an explicit dispose(). The listeners stay subscribed.
void MaxExtension::dispose() {
    if (stub_) {
        stub_->setStatusHandler(nullptr);
        stub_->dispose();
        stub_.reset();
    } else if (context_) {
        context_->setStatusHandler(nullptr);
        context_->dispose();
        context_.reset();
    }
}

// Listeners run in the order they subscribed. One added during a report first hears the next
// report of that code, and one removed during it is still called this time.
void MaxExtension::onStatus(const std::string& code, const std::string& level) {
    if (code.empty()) return;
    const MaxEvent event = MaxEvent::fromLevel(code, level);
    const auto it = listeners_.find(code);
    if (it == listeners_.end()) return;
    // A listener may dispose of the binding or subscribe others.
    const std::vector<Listener> listeners = it->second;
    for (const Listener& listener : listeners) listener(event);
}

// False can mean either that there is no context or that the native function answered false;
// callers cannot tell the two apart.
bool MaxExtension::call(const char* function, std::vector<NativeArg> args) {
    if (!context_) return false;
    return context_->call(function, args);
}

// Sets the pattern for the operations below: the stub, if present, takes the call and ends it,
// otherwise it goes to the native function by name. Flags cross as a 32-bit 1 or 0. The stub is
// not told about verboseLogging.
void MaxExtension::initialize(bool verboseLogging) {
    if (stub_) return stub_->initialize();
    call("QMXMaxInitializeSdk", {static_cast<std::int32_t>(verboseLogging ? 1 : 0)});
}
bool MaxExtension::isInitializedSdk() { return stub_ ? stub_->isInitialized() : call("QMXMaxIsInitializedSdk"); }
// From here to disableCreativeDebugger() there is no stub branch, so on the desktop these calls do
// nothing and isMuted() answers false even after mute().
bool MaxExtension::setHasUserConsent(bool v) {
    return call("QMXMaxSetHasUserConsent", {static_cast<std::int32_t>(v ? 1 : 0)});
}
bool MaxExtension::setIsAgeRestrictedUser(bool v) {
    return call("QMXMaxSetIsAgeRestrictedUser", {static_cast<std::int32_t>(v ? 1 : 0)});
}
bool MaxExtension::setDoNotSell(bool v) { return call("QMXMaxSetDoNotSell", {static_cast<std::int32_t>(v ? 1 : 0)}); }
bool MaxExtension::isMuted() { return call("QMXMaxIsMuted"); }
void MaxExtension::mute() { call("QMXMaxMute"); }
void MaxExtension::unmute() { call("QMXMaxUnmute"); }
void MaxExtension::showMediationDebugger() { call("QMXMaxShowMediationDebugger"); }
void MaxExtension::enableCreativeDebugger() { call("QMXMaxEnableCreativeDebugger"); }
void MaxExtension::disableCreativeDebugger() { call("QMXMaxDisableCreativeDebugger"); }

// The ad unit is named only here; the later ready, load and show calls carry no id, unlike those
// for banners and rectangles.
void MaxExtension::initInterstitialAd(const std::string& id) {
    if (stub_) return stub_->initInterstitialAd(id);
    call("QMXMaxInitInterstitialAd", {id});
}
bool MaxExtension::isReadyInterstitialAd() {
    return stub_ ? stub_->isReadyInterstitialAd() : call("QMXMaxIsReadyInterstitialAd");
}
void MaxExtension::loadInterstitialAd() {
    if (stub_) return stub_->loadInterstitialAd();
    call("QMXMaxLoadInterstitialAd");
}
// With the stub the answer is true whatever the stub did, so it does not prove that an ad
// appeared; on a phone it is the context's own answer.
bool MaxExtension::showInterstitialAd() {
    if (stub_) {
        stub_->showInterstitialAd();
        return true;
    }
    return call("QMXMaxShowInterstitialAd");
}
void MaxExtension::initRewardedAd(const std::string& id) {
    if (stub_) return stub_->initRewardedAd(id);
    call("QMXMaxInitRewardedAd", {id});
}
bool MaxExtension::isReadyRewardedAd() { return stub_ ? stub_->isReadyRewardedAd() : call("QMXMaxIsReadyRewardedAd"); }
void MaxExtension::loadRewardedAd() {
    if (stub_) return stub_->loadRewarded();
    call("QMXMaxLoadRewardedAd");
}
bool MaxExtension::showRewardedAd() {
    if (stub_) {
        stub_->showRewardedAd();
        return true;
    }
    return call("QMXMaxShowRewardedAd");
}
// The stub takes the position object, the native side its text, such as "top_left".
void MaxExtension::createBanner(const std::string& id, const MaxAdViewPosition& position) {
    if (stub_) return stub_->createBanner(id, position);
    call("QMXMaxCreateBanner", {id, std::string(position.getPosition())});
}
void MaxExtension::showBanner(const std::string& id) {
    if (stub_) return stub_->showBanner(id);
    call("QMXMaxShowBanner", {id});
}
void MaxExtension::hideBanner(const std::string& id) {
    if (stub_) return stub_->hideBanner(id);
    call("QMXMaxHideBanner", {id});
}
void MaxExtension::destroyBanner(const std::string& id) {
    if (stub_) return stub_->destroyBanner(id);
    call("QMXMaxDestroyBanner", {id});
}
void MaxExtension::createMRec(const std::string& id) {
    if (stub_) return stub_->createMRec(id);
    call("QMXMaxCreateMRec", {id});
}
// The native arguments go by order and type: a string, a double, then two 32-bit integers. The
// centre arrives as whole numbers, so any rounding is up to the caller.
void MaxExtension::updateMRecPosition(const std::string& id, double pctWidth, int centerX, int centerY) {
    if (stub_) return stub_->updateMRecPosition(id, pctWidth, centerX, centerY);
    call("QMXMaxUpdateMRecPosition", {id, pctWidth, static_cast<std::int32_t>(centerX), static_cast<std::int32_t>(centerY)});
}
void MaxExtension::showMRec(const std::string& id) {
    if (stub_) return stub_->showMRec(id);
    call("QMXMaxShowMRec", {id});
}
void MaxExtension::hideMRec(const std::string& id) {
    if (stub_) return stub_->hideMRec(id);
    call("QMXMaxHideMRec", {id});
}
void MaxExtension::destroyMRec(const std::string& id) {
    if (stub_) return stub_->destroyMRec(id);
    call("QMXMaxDestroyMRec", {id});
}

} // namespace game
