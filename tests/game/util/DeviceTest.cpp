/*
 * Checks how Device derives system, version, hardware model and display cut-outs from the two
 * strings of the platform service, and how IosHardware maps identifiers to models. Device reads
 * those strings once and caches the answers, so a test that swaps the platform has to reset Device
 * before asking again. The hardware model has three outcomes: no value off iOS, "unknown" on iOS
 * without a recognised identifier, and otherwise a model name. The notch and island answers are
 * checked both through Device and directly on the model tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/util/Device.h"
#include "game/util/IosHardware.h"
#include "runtime/system/Platform.h"
#include "support/RuntimeFixture.h"

namespace {

using game::Device;
using game::IosHardware;

class DeviceTest : public rt::test::RuntimeFixture {
protected:
    // Installs the strings and then resets Device; without the reset, a second call in the same
    // test would still see the answers for the first platform.
    void platform(std::string os, std::string manufacturer) {
        auto p = std::make_shared<rt::Platform>();
        p->osString = std::move(os);
        p->manufacturer = std::move(manufacturer);
        rt().setService(std::move(p));
        Device::reset();
    }
};

TEST_F(DeviceTest, DesktopBuildIsWindows) {
    // No platform service: the runtime's desktop strings.
    EXPECT_EQ(Device::osName(), "windows");
    EXPECT_TRUE(Device::isWindows());
    EXPECT_FALSE(Device::isIos());
    EXPECT_FALSE(Device::isAndroid());
    EXPECT_FALSE(Device::isIpad());
    EXPECT_EQ(Device::osVersion(), "desktop");  // second word of "Windows desktop (Linux)"
    EXPECT_EQ(Device::hardware(), std::nullopt);
    EXPECT_FALSE(Device::hasNotch());
    EXPECT_FALSE(Device::hasDynamicIsland());
}

TEST_F(DeviceTest, IphoneWithDynamicIsland) {
    platform("iPhone OS 17.1 iPhone16,2", "Apple iOS");
    EXPECT_TRUE(Device::isIos());
    EXPECT_FALSE(Device::isIpad());
    // The name "iPhone OS" is two words, so the version is the third word here, while for "iPadOS
    // 17.0" it is the second.
    EXPECT_EQ(Device::osVersion(), "17.1");
    EXPECT_EQ(Device::hardware(), "iphone_15_pro_max");
    EXPECT_FALSE(Device::hasNotch());
    EXPECT_TRUE(Device::hasDynamicIsland());
}

TEST_F(DeviceTest, IphoneFourteenProHasBoth) {
    platform("iPhone OS 16.0 iPhone15,2", "Apple iOS");
    // The identifier's number is not the marketing number: iPhone15,2 is a 14 Pro. This model
    // answers true to both questions below, so code that must tell a plain notch apart has to ask
    // about the island too.
    EXPECT_EQ(Device::hardware(), "iphone_14_pro");
    EXPECT_TRUE(Device::hasNotch());
    EXPECT_TRUE(Device::hasDynamicIsland());
}

TEST_F(DeviceTest, IpadHasNeitherNotchNorIsland) {
    platform("iPadOS 17.0 iPad14,6", "Apple iOS");
    EXPECT_TRUE(Device::isIpad());
    EXPECT_EQ(Device::osVersion(), "17.0");
    EXPECT_EQ(Device::hardware(), "ipad_pro_12.9_6th");
    EXPECT_FALSE(Device::hasNotch());
    EXPECT_FALSE(Device::hasDynamicIsland());
}

TEST_F(DeviceTest, IosWithoutIdentifierIsUnknown) {
    // On iOS a missing identifier gives "unknown", not the empty optional that desktop and Android
    // give.
    platform("iPhone OS 17.1", "Apple iOS");
    EXPECT_EQ(Device::hardware(), "unknown");
    platform("iPhone OS 17.1 iPhone16,2x", "Apple iOS");  // only a whole identifier counts
    EXPECT_EQ(Device::hardware(), "unknown");
}

TEST_F(DeviceTest, AndroidAndOthers) {
    platform("Linux 5.4 Android 13", "Android Google");
    EXPECT_TRUE(Device::isAndroid());
    EXPECT_EQ(Device::hardware(), std::nullopt);
    // The string does contain numbers, but for Android and other systems the version is the fixed
    // text "-1".
    EXPECT_EQ(Device::osVersion(), "-1");
    EXPECT_FALSE(Device::hasNotch());
    EXPECT_FALSE(Device::hasDynamicIsland());

    platform("Haiku R1", "Haiku");
    EXPECT_EQ(Device::osName(), "other");
    EXPECT_EQ(Device::osVersion(), "-1");
}

TEST_F(DeviceTest, TooShortSystemStringGivesNoVersionAndIsAskedAgain) {
    platform("iPhone", "Apple iOS");
    // No value, in contrast to the "-1" above: the system is one whose version would be read, but
    // the string has no further word to read it from.
    EXPECT_EQ(Device::osVersion(), std::nullopt);
    platform("Windows", "PC");
    EXPECT_EQ(Device::osVersion(), std::nullopt);
}

TEST_F(DeviceTest, AnswersAreCachedUntilReset) {
    EXPECT_TRUE(Device::isWindows());
    auto p = std::make_shared<rt::Platform>();
    // Only the manufacturer is set, which is enough for Device to answer iOS after the reset.
    p->manufacturer = "Apple iOS";
    rt().setService(p);
    EXPECT_TRUE(Device::isWindows());  // the strings were read once
    Device::reset();
    EXPECT_TRUE(Device::isIos());
}

TEST(IosHardwareTest, EveryIdentifierFindsItsModelAndEveryModelIsFound) {
    // Both iterators must come from the same container, so this relies on models() returning the
    // same one on each call.
    std::set<std::string_view> models(IosHardware::models().begin(), IosHardware::models().end());
    std::set<std::string_view> found;
    for (const auto& [id, model] : IosHardware::identifiers()) {
        // If an identifier were listed with two different models, find could return just one of
        // them and the other entry would fail here.
        EXPECT_EQ(IosHardware::find(id), model) << id;  // no identifier listed twice
        EXPECT_TRUE(models.count(model)) << id;
        found.insert(model);
    }
    // The placeholder model has no identifier by design, so it is taken out before checking that
    // the others can be reached.
    models.erase(IosHardware::Unknown);
    for (const auto model : models) EXPECT_TRUE(found.count(model)) << model << ": no identifier finds it";

    struct Case {
        const char* id;
        std::string_view model;
    };
    // Several identifiers may share a model, as iPhone11,4 and iPhone11,6 do. An unlisted or empty
    // identifier gives "unknown".
    const Case cases[] = {
        {"iPhone11,4", "iphone_xs_max"}, {"iPhone11,6", "iphone_xs_max"}, {"iPhone16,1", "iphone_15_pro"},
        {"iPhone8,4", "iphone_se"},      {"iPhone1,2", "iphone_3g"},      {"iPad13,10", "ipad_pro_12.9_5th"},
        {"iPad7,3", "ipad_pro_10.5_1st"}, {"iPad1,1", "ipad_1st"},        {"iPhone99,1", "unknown"},
        {"", "unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(IosHardware::find(c.id), c.model) << c.id;
    EXPECT_EQ(IosHardware::find(std::nullopt), IosHardware::Unknown);
}

TEST(IosHardwareTest, NotchAndIslandLists) {
    using I = IosHardware;
    // The iPhones with a notch, and with a dynamic island; every other model has neither.
    const std::set<std::string_view> notch{
        I::iPhone_X,         I::iPhone_XS,        I::iPhone_XS_Max,     I::iPhone_XR,     I::iPhone_11,
        I::iPhone_11_Pro,    I::iPhone_11_Pro_Max, I::iPhone_12_mini,   I::iPhone_12,     I::iPhone_12_Pro,
        I::iPhone_12_Pro_Max, I::iPhone_13_mini,  I::iPhone_13,         I::iPhone_13_Pro, I::iPhone_13_Pro_Max,
        I::iPhone_14,        I::iPhone_14_Plus,   I::iPhone_14_Pro,     I::iPhone_14_Pro_Max};
    const std::set<std::string_view> island{I::iPhone_14_Pro, I::iPhone_14_Pro_Max, I::iPhone_15,
                                            I::iPhone_15_Plus, I::iPhone_15_Pro,    I::iPhone_15_Pro_Max};
    // Walks all models instead of the two sets, so a model that wrongly answers true is caught as
    // well as one that wrongly answers false.
    for (const auto model : I::models()) {
        EXPECT_EQ(I::hasNotch(model), notch.count(model) == 1) << model;
        EXPECT_EQ(I::hasDynamicIsland(model), island.count(model) == 1) << model;
    }
    // An empty optional is what Device::hardware() returns off iOS, so it has to be accepted and
    // answered with false.
    EXPECT_FALSE(I::hasNotch(std::nullopt));
    EXPECT_FALSE(I::hasDynamicIsland(std::nullopt));
}

} // namespace
