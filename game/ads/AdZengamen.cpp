/*
 * Loads the full-screen ad's page into a fixed-size web view. _set places the rectangle, asks for
 * the view and parks it out of sight; _start then reveals a completed page or begins a load.
 * Stopping forgets the completed page, while an interruption halts the view and leaves the flags
 * as they are.
 */
#include "game/ads/AdZengamen.h"

#include <cmath>

namespace game {
namespace {
constexpr double PARKED_FAILED = -1000;
constexpr double PARKED_STOPPED = -2000;
} // namespace

AdZengamen::AdZengamen(Clip clip, OwnAdHost host, int displayHeight, int displayWidth)
    : OwnAdLoader(std::move(clip), std::move(host), NativeWebViewPackage::TYPE_ZENGAMEN, "AdZengamen", PARKED_FAILED) {
    adW = AD_W;
    adH = AD_H;
    const std::string query = "app_id=" + std::to_string(this->host().appId) + "&d_h=" + std::to_string(displayHeight) +
                              "&d_w=" + std::to_string(displayWidth) + "&v_no=" + this->host().vNo +
                              "&airVer=" + own_ad::wholeVersion(this->host().airVer) + "&platform=native";
    setPage(PATH, query);
}

void AdZengamen::_set(double x, double y) {
    setFlg = 1;
    adX = static_cast<int>(std::trunc(x));
    adY = static_cast<int>(std::trunc(y));
    adW = AD_W;
    adH = AD_H;
    _createWebView();
    park();
}

void AdZengamen::_start() {
    _createWebView();
    startFlg = 1;
    if (compFlg == 1) return reveal();
    load();
}

void AdZengamen::onComplete() {
    if (ngFlg == 1) return park();
    OwnAdLoader::onComplete();
}

void AdZengamen::_stop() {
    // With compFlg back at 0 the next _start loads afresh instead of revealing the old page.
    ngFlg = 99;
    compFlg = 0;
    startFlg = 0;
    parkAt(PARKED_STOPPED);
}

void AdZengamen::_chudan() {
    // An interruption can arrive before a web view exists, and then there is nothing to stop or
    // park.
    if (!webView()) return;
    webView()->stop();
    park();
}

} // namespace game
