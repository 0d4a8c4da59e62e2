/*
 * Loads app.xml as one text and cuts the version number out by plain string search, without an XML
 * parser; the runtime's own version comes from the build instead.
 */
#include "runtime/system/AppDescriptor.h"

#include <fstream>
#include <sstream>

#include "runtime/loop/LogSink.h"

#ifndef VANTORO_VERSION
#error "VANTORO_VERSION must be defined by the build"
#endif

namespace rt {

std::optional<std::string> AppDescriptor::readText(const std::filesystem::path& appDir) {
    const std::filesystem::path file = appDir / "app.xml";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Only the input stream is tested. An empty file sets the fail bit on the output stream, so it
    // yields an empty text and not nullopt.
    if (!in || in.bad()) {
        logError("cannot read the application descriptor " + file.string());
        return std::nullopt;
    }
    return text.str();
}

std::string AppDescriptor::versionNumber(std::string_view descriptorText) {
    constexpr std::string_view open = "<versionNumber>";
    constexpr std::string_view close = "</versionNumber>";
    const std::size_t start = descriptorText.find(open);
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + open.size();
    const std::size_t lineEnd = descriptorText.find_first_of("\r\n", from);
    const std::size_t end = descriptorText.find(close, from);
    // A closing tag beyond the end of the line counts as missing, so a value broken over two lines
    // gives an empty result.
    if (end == std::string_view::npos || (lineEnd != std::string_view::npos && end > lineEnd)) return {};
    return std::string(descriptorText.substr(from, end - from));
}

std::string_view AppDescriptor::runtimeVersion() { return VANTORO_VERSION; }

} // namespace rt
