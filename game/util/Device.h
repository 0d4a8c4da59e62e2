#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// What the program runs on, derived once from the platform's operating-system and
// manufacturer strings (rt::Platform service; its desktop defaults when none is set). The
// answers are cached on the current runtime, so each runtime (each test) starts afresh.
class Device {
public:
    static constexpr std::string_view VERSION = "0.6.0";
    static constexpr std::string_view OS_IOS = "ios";
    static constexpr std::string_view OS_ANDROID = "android";
    static constexpr std::string_view OS_WINDOWS = "windows";
    static constexpr std::string_view OS_OTHER = "other";

    Device() = delete;

    static std::string osName();
    // "-1" where unknown; none when the system string is too short (then asked again next time).
    static std::optional<std::string> osVersion();
    static bool isIos() { return osName() == OS_IOS; }
    static bool isAndroid() { return osName() == OS_ANDROID; }
    static bool isWindows() { return osName() == OS_WINDOWS; }
    static bool isIpad();
    // An IosHardware model on iOS; none elsewhere.
    static std::optional<std::string> hardware();
    static bool hasNotch();
    static bool hasDynamicIsland();
    static void INFO() {}

    // Forgets the cached answers (after a test replaces the platform strings).
    static void reset();
};

} // namespace game
