/*
 * Loads the app wall's page into a web view that is requested at construction and again at every
 * start. _set only records the rectangle, cut to whole numbers, so it has to come before _start
 * for the page to appear there. Stopping and interrupting both park the view rather than dropping
 * it.
 */
#include "game/ads/AdAppJisha.h"

#include <cmath>

namespace game {
namespace {
constexpr double PARKED = -2000;
int whole(double v) { return static_cast<int>(std::trunc(v)); }
} // namespace

AdAppJisha::AdAppJisha(Clip clip, OwnAdHost host, int displayWidth, int displayHeight)
    : OwnAdLoader(std::move(clip), std::move(host), NativeWebViewPackage::TYPE_WALL, "AdAppJisha", PARKED) {
    (void)displayWidth; // the page is asked for PAGE_WIDTH whatever the display
    const std::string query = "app_id=" + std::to_string(this->host().appId) + "&v_no=" + this->host().vNo +
                              "&width=" + std::to_string(PAGE_WIDTH) + "&height=" + std::to_string(displayHeight - 120) +
                              "&airVer=" + own_ad::wholeVersion(this->host().airVer) + "&platform=native";
    setPage(PATH, query);
    _createWebView();
}

void AdAppJisha::_set(double x, double y, double width, double height) {
    setFlg = 1;
    adX = whole(x);
    adY = whole(y);
    adW = whole(width);
    adH = whole(height);
}

void AdAppJisha::_start() {
    startFlg = 1;
    _createWebView();
    // With ngFlg at 0 the page already held is shown without another request; any other value
    // loads it again.
    if (ngFlg == 0) return reveal();
    load();
}

void AdAppJisha::_stop() {
    startFlg = 0;
    park();
}

void AdAppJisha::_chudan() { park(); }

} // namespace game
