#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// What the game may ask about the machine it runs on. The Linux build is the game's desktop
// build, so the two strings the game tests both contain "Windows"; the real system stays in
// systemName and is meant for logs only.
struct Platform {
    static constexpr std::string_view kOsString = "Windows desktop (Linux)";
    static constexpr std::string_view kManufacturer = "Windows desktop (vantoro runtime)";

    std::string osString{kOsString};
    std::string manufacturer{kManufacturer};
    std::string systemName;   // e.g. "Linux 6.1.0-18-amd64 x86_64"
    std::string cpuArch;      // e.g. "x86_64"
    std::string language = "en";
    // The backend fills these from the display it finds; without one they describe the stage.
    int screenWidth = 640;
    int screenHeight = 1120;
    double dpi = 72;

    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
    // Reads uname and the locale variables (through env; the process environment by default).
    static Platform detect(const EnvLookup& env = {});

    // The two-letter (or three-letter) language of a locale name: "ja_JP.UTF-8" -> "ja".
    // "C", "POSIX", "" and malformed names give nullopt.
    static std::optional<std::string> languageOfLocale(std::string_view locale);
};

} // namespace rt
