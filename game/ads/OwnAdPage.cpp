/*
 * Gathers the settings an own ad needs and holds the rules for sizing, judging and addressing its
 * page. fromRoot keeps the struct's defaults for a root object that is absent. withRandom and
 * opensInBrowser work as a pair: the second strips the marker the first appends, so both must
 * change together.
 */
#include "game/ads/OwnAdPage.h"

#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/util/MyUtil.h"
#include "runtime/Runtime.h"
#include "runtime/system/Platform.h"
#include "runtime/system/UrlOpener.h"

namespace game {

OwnAdHost OwnAdHost::fromRoot() {
    OwnAdHost h;
    if (const Main* main = Main::getInstance()) {
        if (auto server = rt::ServerAddress::parse(main->domain)) h.server = *server;
        h.appId = main->appID;
    }
    if (const MainShori* shori = MainShori::instance()) {
        h.vNo = shori->vNo;
        h.airVer = shori->airVer;
    }
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    const rt::Platform fallback;
    const rt::Platform* platform = runtime ? runtime->findService<rt::Platform>() : nullptr;
    if (!platform) platform = &fallback;
    h.osString = platform->osString;
    h.screenWidth = platform->screenWidth;
    h.screenHeight = platform->screenHeight;
    h.webView = NativeWebViewPackage::Host::fromRoot();
    // Looked up at each call rather than stored, so a runtime that is gone by then yields null.
    h.urlOpener = [] {
        rt::Runtime* r = rt::Runtime::currentOrNull();
        return r ? r->findService<rt::UrlOpener>() : nullptr;
    };
    h.redirectHost = std::string(own_ad::REDIRECT_HOST);
    return h;
}

namespace own_ad {

DisplaySize displaySize(const OwnAdHost& host) {
    DisplaySize d{Main::stageWidth, Main::stageHeight};
    if (host.osString.find("Windows") != std::string::npos) return d;
    if (host.screenWidth <= 0 || host.screenHeight <= 0) return d;
    const double screen = host.screenHeight / host.screenWidth;
    const double stage = d.height / d.width;
    // One side keeps the stage's size and the other grows to the screen's proportions. With a 640
    // x 1120 stage (1.75), a 768 x 1024 screen (1.33) gives 840 x 1120, and a 1080 x 1920 screen
    // (1.78) gives 640 x about 1138.
    if (screen < stage) {
        d.width = host.screenWidth / host.screenHeight * d.height;
    } else if (screen > stage) {
        d.height = host.screenHeight / host.screenWidth * d.width;
    }
    return d;
}

std::string wholeVersion(std::string_view version) {
    std::size_t n = 0;
    while (n < version.size() && version[n] >= '0' && version[n] <= '9') ++n;
    return n == 0 ? "0" : std::string(version.substr(0, n));
}

bool isBadTitle(std::string_view title) {
    if (title.empty()) return true;
    for (const std::string_view mark : {std::string_view("404"), std::string_view("Not"), std::string_view("ページが")}) {
        // The search starts at index 1, so "404 Not Found" is caught by "Not" at index 4.
        if (title.find(mark, 1) != std::string_view::npos) return true;
    }
    return false;
}

bool opensInBrowser(std::string_view location, std::string_view target, std::string_view adUrl,
                    std::string_view adUrlRam, bool loaded, std::string_view redirectHost) {
    std::string_view base = location;
    const std::size_t ram = location.find("&xram=");
    if (ram != std::string_view::npos && ram > 0) base = location.substr(0, ram);
    if (!redirectHost.empty() && target.find(redirectHost, 1) != std::string_view::npos) return false;
    // With adUrl "p?a=1" and a loaded location "p?a=1&xram=57", base is "p?a=1". Another target
    // then leaves for the browser, while a reload of either form stays in the view.
    return base == adUrl && location != target && base != target && loaded && location == adUrlRam;
}

std::string withRandom(const std::string& adUrl) {
    return adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
}

} // namespace own_ad
} // namespace game
