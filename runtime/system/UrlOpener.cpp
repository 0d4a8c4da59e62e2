#include "runtime/system/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// URLs may come from outside text; never put raw control bytes into a log line.
std::string printable(std::string_view url) {
    std::string out;
    for (const char c : url.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (url.size() > 200) out += "...";
    return out;
}

} // namespace

bool UrlOpener::isWebUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    // A host must follow the scheme: "https://" alone or "https:///x" opens nothing sensible.
    return clean && rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool UrlOpener::open(std::string_view url) {
    if (!isWebUrl(url)) {
        logWarning("URL not opened (only http and https are): " + printable(url));
        return false;
    }
    return openWebUrl(std::string(url));
}

} // namespace rt
