#pragma once
// The one place the game talks to the mediation extension: one operation per native function,
// and the extension's status reports turned into MaxEvent records for the listeners of their
// code. Phones reach the extension's context (MaxNativeProvider on the runtime); the desktop
// build reaches the MaxStub placeholders; any other platform ignores every call.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/MaxEvent.h"
#include "game/services/NativeExtensions.h"

namespace rt {
class Stage;
}

namespace game {

class MaxNative;
class MaxStub;

class MaxExtension {
public:
    static constexpr std::string_view EXTENSION_ID = "jp.tessavrin.Max";
    static constexpr std::string_view CLASS_NAME = "MaxExtension";
    using Listener = std::function<void(const MaxEvent&)>;

    // On a phone without a context provider, or when the context cannot be made, throws.
    explicit MaxExtension(rt::Stage& stage, double stubRVDelaySec = 5, double stubAdScale = 2);
    ~MaxExtension();
    MaxExtension(const MaxExtension&) = delete;
    MaxExtension& operator=(const MaxExtension&) = delete;

    static bool isSupported();
    // The installed extension's version, "ERROR" when its descriptor cannot be read.
    static std::string extensionVersion();

    void addEventListener(std::string_view code, Listener listener);
    void removeEventListeners();
    void dispose();

    void initialize(bool verboseLogging = false);
    bool isInitializedSdk();
    bool setHasUserConsent(bool hasUserConsent);
    bool setIsAgeRestrictedUser(bool isAgeRestrictedUser);
    bool setDoNotSell(bool doNotSell);
    bool isMuted();
    void mute();
    void unmute();
    void showMediationDebugger();
    void enableCreativeDebugger();
    void disableCreativeDebugger();
    void initInterstitialAd(const std::string& adUnitId);
    bool isReadyInterstitialAd();
    void loadInterstitialAd();
    bool showInterstitialAd();
    void initRewardedAd(const std::string& adUnitId);
    bool isReadyRewardedAd();
    void loadRewardedAd();
    bool showRewardedAd();
    void createBanner(const std::string& adUnitId, const MaxAdViewPosition& position);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);
    void createMRec(const std::string& adUnitId);
    void updateMRecPosition(const std::string& adUnitId, double pctWidth, int centerX, int centerY);
    void showMRec(const std::string& adUnitId);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);

    bool isUseStub() const { return stub_ != nullptr; }
    MaxStub* stub() const { return stub_.get(); }

    // A status report of the extension (or the placeholders).
    void onStatus(const std::string& code, const std::string& level);

private:
    bool call(const char* function, std::vector<NativeArg> args = {});

    std::shared_ptr<MaxNative> context_;
    std::unique_ptr<MaxStub> stub_;
    std::map<std::string, std::vector<Listener>, std::less<>> listeners_;
};

} // namespace game
