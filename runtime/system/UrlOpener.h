#pragma once
#include <string>
#include <string_view>

namespace rt {

// Opens web pages in the user's browser (privacy policy, the maker's own ads). Only http and
// https URLs are opened; anything else (file:, javascript:, a bare path, text with control
// characters) is logged and refused, so text from data files or the server cannot start a
// local program.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the URL was handed to the browser.
    bool open(std::string_view url);

    // The check open() applies: "http://" or "https://" (any case) followed by a host, and no
    // blanks or control characters anywhere.
    static bool isWebUrl(std::string_view url);

protected:
    virtual bool openWebUrl(const std::string& url) = 0;
};

} // namespace rt
