#pragma once
// What the maker's own full-screen ad and app wall share: what they take from the root, the
// display size their pages are asked for, the test that tells a good page from an error page,
// and the rule that sends a tapped link to the browser.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/ads/NativeWebViewPackage.h"
#include "runtime/net/ServerAddress.h"

namespace rt {
class UrlOpener;
}

namespace game {

struct OwnAdHost {
    rt::ServerAddress server; // none set: no URL, every load fails at once
    std::int32_t appId = 231;
    std::string vNo;
    std::string airVer; // the runtime version the app declares
    // The platform's operating-system string and screen, for the display size.
    std::string osString;
    double screenWidth = 640, screenHeight = 1120;
    NativeWebViewPackage::Host webView;
    std::function<rt::UrlOpener*()> urlOpener;
    // A fragment of the ad network's redirect host; empty never matches.
    std::string redirectHost;
    static OwnAdHost fromRoot();
};

namespace own_ad {

// The ad network's redirect host. Not known for this game: empty, so nothing goes through.
constexpr std::string_view REDIRECT_HOST = "";

struct DisplaySize {
    double width = 640, height = 1120;
};
// From the stage's 640 x 1120 and the screen's proportions; the stage's own on the desktop.
DisplaySize displaySize(const OwnAdHost& host);

// The whole part of a version text ("33.1" -> "33"); "0" when it has none.
std::string wholeVersion(std::string_view version);

// Empty, or "404", "Not" or "ページが" after the first character.
bool isBadTitle(std::string_view title);

// Whether a navigation to `target` leaves the page for the browser: a link tapped in the loaded
// page of the latest load. Everything else goes on in the view.
bool opensInBrowser(std::string_view location, std::string_view target, std::string_view adUrl,
                    std::string_view adUrlRam, bool loaded, std::string_view redirectHost);

// adUrl followed by "&xram=" and a number from 1 to 1000.
std::string withRandom(const std::string& adUrl);

} // namespace own_ad
} // namespace game
