#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The application descriptor, app.xml in the application directory: an XML text of ours that
// names the runtime version (at the end of its namespace), the game's version number and the
// push environment. The game reads it as text.
struct AppDescriptor {
    // The whole file; nullopt (logged) when it cannot be read.
    static std::optional<std::string> readText(const std::filesystem::path& appDir);
    // The text between the first <versionNumber> and the </versionNumber> after it on the same
    // line, untrimmed; "" when there is none.
    static std::string versionNumber(std::string_view descriptorText);
    // The version of this runtime, which the descriptor's namespace must end in.
    static std::string_view runtimeVersion();
};

} // namespace rt
