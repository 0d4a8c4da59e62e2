#pragma once
// The app wall's page loader: one web view of the kind "wall" over the wall's inner area. A
// good page is kept for the next opening; a failed one is asked for again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/NativeWebViewPackage.h"
#include "game/ads/OwnAdPage.h"

namespace game {

class AdAppJisha {
public:
    static constexpr std::string_view PATH = "/prof/index_ver3.php";
    // The page is asked for the stage's width less the wall's margins, on every display.
    static constexpr int PAGE_WIDTH = 620;

    struct Clip {
        std::function<void()> complete;
        std::function<void()> error;
    };

    AdAppJisha(Clip clip, OwnAdHost host, int displayWidth, int displayHeight);
    ~AdAppJisha();
    AdAppJisha(const AdAppJisha&) = delete;
    AdAppJisha& operator=(const AdAppJisha&) = delete;

    void _createWebView();
    void _deleteWebView();
    void _set(double x, double y, double width, double height);
    void _start();
    void _stop();
    void _chudan();
    void _onActive();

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

private:
    void load();
    void park();
    void show();
    void onComplete();
    void onWebViewError();
    void onWebViewLocChanging(WebViewEvent& event);

    Clip clip_;
    OwnAdHost host_;
    std::string adUrl_;
    std::string adUrl_ram_;
    std::unique_ptr<NativeWebViewPackage> webView_;
    std::uint64_t errorListener_ = 0, changingListener_ = 0, completeListener_ = 0;
};

} // namespace game
