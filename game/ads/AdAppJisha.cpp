#include "game/ads/AdAppJisha.h"

#include <cmath>
#include <exception>

#include "game/shell/Log.h"
#include "runtime/system/UrlOpener.h"

namespace game {
namespace {
constexpr std::string_view NAME = "AdAppJisha";
int whole(double v) { return static_cast<int>(std::trunc(v)); }
} // namespace

AdAppJisha::AdAppJisha(Clip clip, OwnAdHost host, int displayWidth, int displayHeight)
    : clip_(std::move(clip)), host_(std::move(host)) {
    (void)displayWidth; // the page is asked for PAGE_WIDTH whatever the display
    const std::string query = "app_id=" + std::to_string(host_.appId) + "&v_no=" + host_.vNo +
                              "&width=" + std::to_string(PAGE_WIDTH) + "&height=" + std::to_string(displayHeight - 120) +
                              "&airVer=" + own_ad::wholeVersion(host_.airVer) + "&platform=native";
    adUrl_ = host_.server.serverUrl(PATH, query);
    _createWebView();
}

AdAppJisha::~AdAppJisha() { _deleteWebView(); }

void AdAppJisha::_createWebView() {
    if (webView_) return;
    webView_ = std::make_unique<NativeWebViewPackage>(host_.webView);
    webView_->setType(std::string(NativeWebViewPackage::TYPE_WALL));
    errorListener_ = webView_->addEventListener(WebViewEventKind::Error, [this](WebViewEvent&) { onWebViewError(); });
    changingListener_ =
        webView_->addEventListener(WebViewEventKind::LocationChanging, [this](WebViewEvent& e) { onWebViewLocChanging(e); });
    completeListener_ = webView_->addEventListener(WebViewEventKind::Complete, [this](WebViewEvent&) { onComplete(); });
    ngFlg = 99;
    compFlg = 0;
}

void AdAppJisha::_deleteWebView() {
    if (!webView_) return;
    ngFlg = 99;
    compFlg = 0;
    webView_->stop();
    for (const std::uint64_t id : {errorListener_, changingListener_, completeListener_}) webView_->removeEventListener(id);
    webView_->dispose();
    webView_.reset();
}

void AdAppJisha::_set(double x, double y, double width, double height) {
    setFlg = 1;
    adX = whole(x);
    adY = whole(y);
    adW = whole(width);
    adH = whole(height);
}

void AdAppJisha::park() {
    if (webView_) webView_->setViewPort({static_cast<double>(adX), -2000, static_cast<double>(adW), static_cast<double>(adH)});
}

void AdAppJisha::show() {
    if (webView_) {
        webView_->setViewPort(
            {static_cast<double>(adX), static_cast<double>(adY), static_cast<double>(adW), static_cast<double>(adH)});
    }
}

void AdAppJisha::load() {
    adUrl_ram_ = own_ad::withRandom(adUrl_);
    compFlg = 0;
    try {
        webView_->loadURL(adUrl_ram_);
    } catch (const std::exception&) {
        if (clip_.error) clip_.error();
        park();
        ngFlg = 1;
    }
}

void AdAppJisha::_start() {
    startFlg = 1;
    _createWebView();
    if (ngFlg == 0) {
        show();
        if (clip_.complete) clip_.complete();
        return;
    }
    load();
}

void AdAppJisha::onComplete() {
    if (own_ad::isBadTitle(webView_->title())) {
        ngFlg = 1;
        park();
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

void AdAppJisha::onWebViewError() {
    ngFlg = 1;
    park();
    if (clip_.error) clip_.error();
}

void AdAppJisha::onWebViewLocChanging(WebViewEvent& event) {
    if (!own_ad::opensInBrowser(webView_->location(), event.location, adUrl_, adUrl_ram_, compFlg == 1,
                                host_.redirectHost)) {
        return;
    }
    event.preventDefault();
    rt::UrlOpener* opener = host_.urlOpener ? host_.urlOpener() : nullptr;
    if (!opener || !opener->open(event.location)) Log::logError(NAME, "onWebViewLocChanging() @ the link was not opened");
}

void AdAppJisha::_stop() {
    startFlg = 0;
    park();
}

void AdAppJisha::_chudan() { park(); }

void AdAppJisha::_onActive() {
    if (ngFlg == 1 && setFlg == 1 && webView_) {
        ngFlg = 0;
        compFlg = 0;
        adUrl_ram_ = own_ad::withRandom(adUrl_);
        try {
            webView_->loadURL(adUrl_ram_);
        } catch (const std::exception&) {
            if (clip_.error) clip_.error();
            park();
            ngFlg = 1;
        }
    }
    if (startFlg == 1 && compFlg == 1) show();
}

} // namespace game
