#include "game/ads/AdZengamen.h"

#include <cmath>
#include <exception>

#include "game/shell/Log.h"
#include "runtime/system/UrlOpener.h"

namespace game {
namespace {
constexpr std::string_view NAME = "AdZengamen";
}

AdZengamen::AdZengamen(Clip clip, OwnAdHost host, int displayHeight, int displayWidth)
    : clip_(std::move(clip)), host_(std::move(host)) {
    const std::string query = "app_id=" + std::to_string(host_.appId) + "&d_h=" + std::to_string(displayHeight) +
                              "&d_w=" + std::to_string(displayWidth) + "&v_no=" + host_.vNo +
                              "&airVer=" + own_ad::wholeVersion(host_.airVer) + "&platform=native";
    adUrl_ = host_.server.serverUrl(PATH, query);
}

AdZengamen::~AdZengamen() { _deleteWebView(); }

void AdZengamen::_createWebView() {
    if (webView_) return;
    webView_ = std::make_unique<NativeWebViewPackage>(host_.webView);
    webView_->setType(std::string(NativeWebViewPackage::TYPE_ZENGAMEN));
    errorListener_ = webView_->addEventListener(WebViewEventKind::Error, [this](WebViewEvent& e) { onWebViewError(e); });
    changingListener_ =
        webView_->addEventListener(WebViewEventKind::LocationChanging, [this](WebViewEvent& e) { onWebViewLocChanging(e); });
    completeListener_ = webView_->addEventListener(WebViewEventKind::Complete, [this](WebViewEvent&) { onConmplete(); });
    ngFlg = 99;
    compFlg = 0;
}

void AdZengamen::_deleteWebView() {
    if (!webView_) return;
    ngFlg = 99;
    compFlg = 0;
    webView_->stop();
    for (const std::uint64_t id : {errorListener_, changingListener_, completeListener_}) webView_->removeEventListener(id);
    webView_->dispose();
    webView_.reset();
}

void AdZengamen::_set(double x, double y) {
    setFlg = 1;
    adX = static_cast<int>(std::trunc(x));
    adY = static_cast<int>(std::trunc(y));
    adW = AD_W;
    adH = AD_H;
    _createWebView();
    park(-1000);
}

void AdZengamen::park(double y) {
    if (webView_) webView_->setViewPort({static_cast<double>(adX), y, AD_W, AD_H});
}

void AdZengamen::show() {
    if (webView_) webView_->setViewPort({static_cast<double>(adX), static_cast<double>(adY), AD_W, AD_H});
}

void AdZengamen::load() {
    adUrl_ram_ = own_ad::withRandom(adUrl_);
    compFlg = 0;
    try {
        webView_->loadURL(adUrl_ram_);
    } catch (const std::exception&) {
        if (clip_.error) clip_.error();
        park(-1000);
        ngFlg = 1;
    }
}

void AdZengamen::_start() {
    _createWebView();
    startFlg = 1;
    if (compFlg == 1) {
        show();
        if (clip_.complete) clip_.complete();
        return;
    }
    load();
}

void AdZengamen::onConmplete() {
    if (ngFlg == 1) {
        park(-1000);
        return;
    }
    if (own_ad::isBadTitle(webView_->title())) {
        ngFlg = 1;
        park(-1000);
        if (clip_.error) clip_.error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    if (startFlg == 1) {
        show();
        if (clip_.complete) clip_.complete();
    }
}

void AdZengamen::onWebViewError(const WebViewEvent& /*event*/) {
    ngFlg = 1;
    park(-1000);
    if (clip_.error) clip_.error();
}

void AdZengamen::onWebViewLocChanging(WebViewEvent& event) {
    if (!own_ad::opensInBrowser(webView_->location(), event.location, adUrl_, adUrl_ram_, compFlg == 1,
                                host_.redirectHost)) {
        return;
    }
    event.preventDefault();
    rt::UrlOpener* opener = host_.urlOpener ? host_.urlOpener() : nullptr;
    if (!opener || !opener->open(event.location)) Log::logError(NAME, "onWebViewLocChanging() @ the link was not opened");
}

void AdZengamen::_stop() {
    ngFlg = 99;
    compFlg = 0;
    startFlg = 0;
    park(-2000);
}

void AdZengamen::_chudan() {
    if (!webView_) return;
    webView_->stop();
    park(-1000);
}

void AdZengamen::_onActive() {
    if (ngFlg == 1 && setFlg == 1 && webView_) {
        ngFlg = 0;
        compFlg = 0;
        adUrl_ram_ = own_ad::withRandom(adUrl_);
        try {
            webView_->loadURL(adUrl_ram_);
        } catch (const std::exception&) {
            if (clip_.error) clip_.error();
            park(-1000);
            ngFlg = 1;
        }
    }
    if (startFlg == 1 && compFlg == 1) show();
}

} // namespace game
