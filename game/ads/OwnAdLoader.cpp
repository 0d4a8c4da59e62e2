/*
 * Takes one web view through loading, judging and showing an ad page. Three listeners report back:
 * a good title sets compFlg to 1, while a bad title or an error sets ngFlg to 1, parks the page
 * and tells the clip. _onActive reads these flags to retry a failed page or show a finished one.
 * _createWebView must run before load, which uses the view unchecked.
 */
#include "game/ads/OwnAdLoader.h"

#include <exception>

#include "game/shell/Log.h"
#include "runtime/system/UrlOpener.h"

namespace game {

OwnAdLoader::OwnAdLoader(Clip clip, OwnAdHost host, std::string_view type, std::string_view name, double failedY)
    : clip_(std::move(clip)), host_(std::move(host)), type_(type), name_(name), failedY_(failedY) {}

OwnAdLoader::~OwnAdLoader() { _deleteWebView(); }

void OwnAdLoader::setPage(std::string_view path, const std::string& query) {
    adUrl_ = host_.server.serverUrl(path, query);
}

void OwnAdLoader::_createWebView() {
    if (webView_) return;
    webView_ = std::make_unique<NativeWebViewPackage>(host_.webView);
    webView_->setType(type_);
    errorListener_ = webView_->addEventListener(WebViewEventKind::Error, [this](WebViewEvent&) { onWebViewError(); });
    changingListener_ =
        webView_->addEventListener(WebViewEventKind::LocationChanging, [this](WebViewEvent& e) { onWebViewLocChanging(e); });
    completeListener_ = webView_->addEventListener(WebViewEventKind::Complete, [this](WebViewEvent&) { onComplete(); });
    ngFlg = 99;
    compFlg = 0;
}

void OwnAdLoader::_deleteWebView() {
    if (!webView_) return;
    ngFlg = 99;
    compFlg = 0;
    webView_->stop();
    // The listeners capture this, so they are detached before the view is released.
    for (const std::uint64_t id : {errorListener_, changingListener_, completeListener_}) webView_->removeEventListener(id);
    webView_->dispose();
    webView_.reset();
}

void OwnAdLoader::parkAt(double y) {
    if (webView_) webView_->setViewPort({static_cast<double>(adX), y, static_cast<double>(adW), static_cast<double>(adH)});
}

void OwnAdLoader::show() {
    if (webView_) {
        webView_->setViewPort(
            {static_cast<double>(adX), static_cast<double>(adY), static_cast<double>(adW), static_cast<double>(adH)});
    }
}

void OwnAdLoader::reveal() {
    show();
    if (clip_.complete) clip_.complete();
}

void OwnAdLoader::load() {
    // The exact URL is kept because opensInBrowser later compares the view's location with it.
    adUrl_ram_ = own_ad::withRandom(adUrl_);
    compFlg = 0;
    try {
        webView_->loadURL(adUrl_ram_);
    } catch (const std::exception&) {
        if (clip_.error) clip_.error();
        park();
        // Set last because the clip's error handler may delete the view, which puts ngFlg back to
        // 99.
        ngFlg = 1;
    }
}

void OwnAdLoader::onComplete() {
    if (own_ad::isBadTitle(webView_->title())) {
        ngFlg = 1;
        park();
        if (clip_.error) clip_.error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    // A page that finishes before the start is not revealed; compFlg remembers that it is ready.
    if (startFlg == 1) reveal();
}

void OwnAdLoader::onWebViewError() {
    ngFlg = 1;
    park();
    if (clip_.error) clip_.error();
}

void OwnAdLoader::onWebViewLocChanging(WebViewEvent& event) {
    if (!own_ad::opensInBrowser(webView_->location(), event.location, adUrl_, adUrl_ram_, compFlg == 1,
                                host_.redirectHost)) {
        return;
    }
    // Cancelled before the opener is tried, so the ad stays in the view even when the link cannot
    // be opened.
    event.preventDefault();
    rt::UrlOpener* opener = host_.urlOpener ? host_.urlOpener() : nullptr;
    if (!opener || !opener->open(event.location)) Log::logError(name_, "onWebViewLocChanging() @ the link was not opened");
}

void OwnAdLoader::_onActive() {
    if (ngFlg == 1 && setFlg == 1 && webView_) {
        // Cleared before load, because a load that cannot start sets it straight back to 1.
        ngFlg = 0;
        load();
    }
    if (startFlg == 1 && compFlg == 1) show();
}

} // namespace game
