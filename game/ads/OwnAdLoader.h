#pragma once
// What the full-screen ad's and the app wall's page loaders share: one web view of their kind,
// the page asked for with a fresh random part each time, the title that tells a good page from
// an error page, a failed page asked for again on the way back from a suspension, and a tapped
// link sent to the browser. Each loader decides when its page is shown, kept or dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/NativeWebViewPackage.h"
#include "game/ads/OwnAdPage.h"

namespace game {

class OwnAdLoader {
public:
    // What the loader tells its clip.
    struct Clip {
        std::function<void()> complete;
        std::function<void()> error;
    };

    virtual ~OwnAdLoader();
    OwnAdLoader(const OwnAdLoader&) = delete;
    OwnAdLoader& operator=(const OwnAdLoader&) = delete;

    void _createWebView();
    void _deleteWebView();
    void _onActive();
    // A suspension of the app: the page is taken out of sight.
    virtual void _chudan() = 0;

    bool isStart() const { return startFlg == 1; }
    const std::string& adUrl() const { return adUrl_; }
    const std::string& adUrlRam() const { return adUrl_ram_; }
    NativeWebViewPackage* webView() const { return webView_.get(); }
    void setRedirectHost(std::string host) { host_.redirectHost = std::move(host); }

    int ngFlg = 99;
    int compFlg = 0;
    int startFlg = 0;
    int setFlg = 0;
    int adX = 0, adY = 0, adW = 0, adH = 0;

protected:
    // `failedY` is where a failed page is parked.
    OwnAdLoader(Clip clip, OwnAdHost host, std::string_view type, std::string_view name, double failedY);

    void setPage(std::string_view path, const std::string& query);
    const OwnAdHost& host() const { return host_; }
    // Asks for the page again; a load that cannot start fails at once.
    void load();
    void parkAt(double y);
    void park() { parkAt(failedY_); }
    void show();
    // Shows the page and tells the clip.
    void reveal();
    virtual void onComplete();

private:
    void onWebViewError();
    void onWebViewLocChanging(WebViewEvent& event);

    Clip clip_;
    OwnAdHost host_;
    std::string type_;
    std::string name_;
    double failedY_;
    std::string adUrl_;
    std::string adUrl_ram_;
    std::unique_ptr<NativeWebViewPackage> webView_;
    std::uint64_t errorListener_ = 0, changingListener_ = 0, completeListener_ = 0;
};

} // namespace game
