#pragma once
// The full-screen ad's page loader: one web view of the kind "zengamen", a page of the app
// server in a 480 x 400 rectangle, judged by its title; a tapped link goes to the browser.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ads/NativeWebViewPackage.h"
#include "game/ads/OwnAdPage.h"

namespace game {

class AdZengamen {
public:
    static constexpr int AD_W = 480;
    static constexpr int AD_H = 400;
    static constexpr std::string_view PATH = "/app_cm/300x250_disp_ver2.php";

    // What the loader tells its clip.
    struct Clip {
        std::function<void()> complete;
        std::function<void()> error;
    };

    AdZengamen(Clip clip, OwnAdHost host, int displayHeight, int displayWidth);
    ~AdZengamen();
    AdZengamen(const AdZengamen&) = delete;
    AdZengamen& operator=(const AdZengamen&) = delete;

    void _createWebView();
    void _deleteWebView();
    void _set(double x, double y);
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
    int adX = 0, adY = 0, adW = AD_W, adH = AD_H;

private:
    void load();
    void park(double y);
    void show();
    void onConmplete();
    void onWebViewError(const WebViewEvent& event);
    void onWebViewLocChanging(WebViewEvent& event);

    Clip clip_;
    OwnAdHost host_;
    std::string adUrl_;
    std::string adUrl_ram_;
    std::unique_ptr<NativeWebViewPackage> webView_;
    std::uint64_t errorListener_ = 0, changingListener_ = 0, completeListener_ = 0;
};

} // namespace game
