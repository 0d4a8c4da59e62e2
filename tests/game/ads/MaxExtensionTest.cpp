/*
 * Tests the binding between the game and the native ad functions: how native reports become
 * MaxEvent objects for listeners, and how method calls become named native calls with typed
 * arguments. The platform decides the route when a MaxExtension is built: phones use a recorded
 * native context, the desktop uses placeholders, and an unsupported system ignores calls. A test
 * therefore sets the platform first, then installs the native recorder if it needs one, and only
 * then constructs the extension.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/MaxExtension.h"
#include "game/ads/MaxStub.h"
#include "game/util/Device.h"
#include "runtime/system/Platform.h"
#include "support/RecordingMaxNative.h"
#include "support/RuntimeFixture.h"

namespace game {
namespace {

class MaxExtensionTest : public rt::test::RuntimeFixture {
protected:
    // Must run before a MaxExtension is built. The text is copied into osString before it is moved
    // into manufacturer, and Device is reset last, once the new service is in place.
    void platform(std::string manufacturer) {
        auto p = std::make_shared<rt::Platform>();
        p->osString = manufacturer;
        p->manufacturer = std::move(manufacturer);
        rt().setService(std::move(p));
        Device::reset();
    }
    // Every event the binding delivers, as "code|unit".
    std::vector<std::string> events;
    void listenAll(MaxExtension& ext) {
        for (const auto code : {MaxEvent::DID_INITIALIZE_SDK, MaxEvent::DID_LOAD, MaxEvent::DID_FAIL_TO_LOAD,
                                MaxEvent::DID_DISPLAY, MaxEvent::DID_CLICK, MaxEvent::DID_HIDE,
                                MaxEvent::DID_FAIL_TO_DISPLAY, MaxEvent::DID_REWARD_USER, MaxEvent::DID_AD_EXPANDED,
                                MaxEvent::DID_AD_COLLAPSED}) {
            // All codes write to one list, so it also shows the order of events of different
            // kinds. The listener writes to the fixture, which must still exist whenever the
            // extension delivers.
            ext.addEventListener(code, [this](const MaxEvent& e) { events.push_back(e.type + "|" + e.adUnitID); });
        }
    }
};

// The level text is cut at commas, and an item fills each field whose key it contains, with that
// key taken out of the value. So "pre AdUnitID:a" gives "pre a", and "AdUnitID:xErrorCode:7" fills
// two fields, each still holding the other key. Keys are case-sensitive, a repeated key keeps the
// last value, and items that are empty or have no key are dropped, which is why ", really" is lost
// from the message.
TEST(MaxEventLevel, ItemsFillTheirFields) {
    struct Case {
        const char* level;
        MaxEvent want;
    };
    // Builds an expected event from only the fields a row names; the others stay empty, so a value
    // that lands in the wrong field fails the row too.
    const auto ev = [](std::string unit, std::string network = "", std::string placement = "", std::string creative = "",
                       std::string dsp = "", std::string code = "", std::string message = "") {
        MaxEvent e;
        e.type = "didLoad";
        e.adUnitID = std::move(unit);
        e.adNetworkName = std::move(network);
        e.placement = std::move(placement);
        e.creativeId = std::move(creative);
        e.dspName = std::move(dsp);
        e.errorCode = std::move(code);
        e.errorMessage = std::move(message);
        return e;
    };
    const std::vector<Case> cases = {
        {"AdUnitID:abc , AdNetworkName:AppLovin", ev("abc", "AppLovin")},
        {"AdUnitID:", ev("")},
        {"AdUnitID: abc", ev(" abc")},
        {",AdUnitID:abc,", ev("abc")},
        {"ErrorMessage:bad, really,AdUnitID:u", ev("u", "", "", "", "", "", "bad")},
        {"AdUnitID:xErrorCode:7", ev("xErrorCode:7", "", "", "", "", "AdUnitID:x7")},
        {"AdUnitID:a,AdUnitID:b", ev("b")},
        {"", ev("")},
        {"adunitid:abc,ADNETWORKNAME:x", ev("")},
        {"CreativeId:c1,DspName:d1,Placement:p1", ev("", "", "p1", "c1", "d1")},
        {"AdUnitID:a,,,AdNetworkName:n", ev("a", "n")},
        {"pre AdUnitID:a", ev("pre a")},
    };
    for (const Case& c : cases) {
        const MaxEvent got = MaxEvent::fromLevel("didLoad", c.level);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(got.adUnitID, c.want.adUnitID);
        EXPECT_EQ(got.adNetworkName, c.want.adNetworkName);
        EXPECT_EQ(got.placement, c.want.placement);
        EXPECT_EQ(got.creativeId, c.want.creativeId);
        EXPECT_EQ(got.dspName, c.want.dspName);
        EXPECT_EQ(got.errorCode, c.want.errorCode);
        EXPECT_EQ(got.errorMessage, c.want.errorMessage);
    }
}

TEST_F(MaxExtensionTest, PhoneCallsTheNativeFunctionsWithTheirArgumentsInOrder) {
    platform("Android Linux");
    auto native = test::RecordingMaxNative::install(rt());
    // Functions given no answer return false, which is what showInterstitialAd() and
    // setDoNotSell() do below. The two set here prove that a true result is passed through.
    native->answers["QMXMaxShowRewardedAd"] = true;
    native->answers["QMXMaxIsMuted"] = true;
    MaxExtension ext(stage());
    EXPECT_FALSE(ext.isUseStub());
    ext.initialize(false);
    ext.createBanner("bn", MaxAdViewPosition::BOTTOM_CENTER);
    ext.updateMRecPosition("mr", 0.5, 320, 560);
    EXPECT_TRUE(ext.showRewardedAd());
    EXPECT_FALSE(ext.showInterstitialAd());
    EXPECT_TRUE(ext.isMuted());
    EXPECT_FALSE(ext.setDoNotSell(true));
    ext.loadRewardedAd();
    // Each call is recorded whatever it returned, so the refused interstitial appears in the list
    // as well.
    EXPECT_EQ(native->names(),
              (std::vector<std::string>{"QMXMaxInitializeSdk", "QMXMaxCreateBanner", "QMXMaxUpdateMRecPosition",
                                        "QMXMaxShowRewardedAd", "QMXMaxShowInterstitialAd", "QMXMaxIsMuted",
                                        "QMXMaxSetDoNotSell", "QMXMaxLoadRewardedAd"}));
    // The position enum crosses the border as the text "bottom_center", placed after the unit.
    EXPECT_EQ(native->calls[1].args, (std::vector<NativeArg>{std::string("bn"), std::string("bottom_center")}));
    // Arguments are compared by type as well as value: the scale must be a double and the
    // coordinates 32-bit integers, or the variants differ even with equal numbers.
    EXPECT_EQ(native->calls[2].args,
              (std::vector<NativeArg>{std::string("mr"), 0.5, std::int32_t{320}, std::int32_t{560}}));
}

// Of the four reports, two arrive. "didLoad" has no listener here and the empty code matches none,
// while "didHide" with an empty level is still delivered with empty fields, giving "/".
TEST_F(MaxExtensionTest, ReportsReachTheListenersOfTheirCodeOnly) {
    platform("Apple iOS");
    auto native = test::RecordingMaxNative::install(rt());
    MaxExtension ext(stage());
    std::vector<std::string> hides;
    ext.addEventListener(MaxEvent::DID_HIDE, [&](const MaxEvent& e) { hides.push_back(e.adUnitID + "/" + e.dspName); });
    native->status("didHide", "AdUnitID:rv,DspName:d");
    native->status("didLoad", "AdUnitID:rv");
    native->status("", "AdUnitID:x");
    native->status("didHide", "");
    EXPECT_EQ(hides, (std::vector<std::string>{"rv/d", "/"}));
    // Disposing also detaches the status listener and releases the context exactly once, so no
    // native report can reach the extension afterwards.
    ext.dispose();
    EXPECT_FALSE(native->listening());
    EXPECT_EQ(native->disposals, 1);
}

// Construction fails in both situations: first with no native layer installed at all, then with
// one that refuses to create a context. Callers on a phone have to be ready for the exception.
TEST_F(MaxExtensionTest, APhoneWithoutAContextFailsConstruction) {
    platform("Android Linux");
    EXPECT_THROW(MaxExtension{stage()}, std::runtime_error);
    auto native = test::RecordingMaxNative::install(rt());
    native->failContext = true;
    EXPECT_THROW(MaxExtension{stage()}, std::runtime_error);
}

TEST_F(MaxExtensionTest, AnUnsupportedPlatformIgnoresEveryCall) {
    platform("Linux penguin");
    auto native = test::RecordingMaxNative::install(rt());
    // With the answer set to true, the false below shows that the call never reached the native
    // side. No context is created either.
    native->answers["QMXMaxShowRewardedAd"] = true;
    MaxExtension ext(stage());
    EXPECT_FALSE(MaxExtension::isSupported());
    ext.initialize();
    EXPECT_FALSE(ext.showRewardedAd());
    EXPECT_FALSE(ext.isReadyInterstitialAd());
    EXPECT_TRUE(native->calls.empty());
    EXPECT_EQ(native->contexts, 0);
    EXPECT_TRUE(logged("MaxExtension Unsupported platform. All calls will be ignored."));
}

TEST_F(MaxExtensionTest, TheDesktopReachesThePlaceholdersAndAnswersFalseElsewhere) {
    // The runtime's own platform strings: the desktop build.
    MaxExtension ext(stage());
    // platform() is not called here, so the extension picks the placeholders by itself and needs
    // no native recorder.
    ASSERT_TRUE(ext.isUseStub());
    listenAll(ext);
    ext.initialize();
    ext.initInterstitialAd("is");
    ext.loadInterstitialAd();
    // No tick lies between load and this check, so the placeholder is ready as soon as it is asked
    // to load.
    EXPECT_TRUE(ext.isReadyInterstitialAd());
    EXPECT_TRUE(ext.isInitializedSdk());
    EXPECT_FALSE(ext.isMuted());
    EXPECT_FALSE(ext.setHasUserConsent(true));
    EXPECT_FALSE(ext.setIsAgeRestrictedUser(true));
    EXPECT_TRUE(ext.showInterstitialAd());
    // The initialisation event has no unit and carries the text "null" in its place. The list
    // stops at didDisplay because nothing has closed the placeholder.
    EXPECT_EQ(events, (std::vector<std::string>{"didInitializeSdk|null", "didLoad|is", "didDisplay|is"}));
}

// The descriptor is read anew on each call, with no extension object needed: the answer goes from
// "ERROR" to "3.2.1" and back as descriptors are swapped. The last one never closes its
// versionNumber element, and the number inside it is then not returned.
TEST_F(MaxExtensionTest, VersionIsReadFromTheDescriptorElseError) {
    EXPECT_EQ(MaxExtension::extensionVersion(), "ERROR");
    EXPECT_TRUE(logged("[MaxExtension] <ERROR> getExtensionVersion() @ "));
    test::RecordingMaxNative::install(rt(), "<extension><id>jp.tessavrin.Max</id><versionNumber>3.2.1</versionNumber>"
                                            "</extension>");
    EXPECT_EQ(MaxExtension::extensionVersion(), "3.2.1");
    test::RecordingMaxNative::install(rt(), "<extension><versionNumber>3.2.1</extension>");
    EXPECT_EQ(MaxExtension::extensionVersion(), "ERROR");
}

} // namespace
} // namespace game
