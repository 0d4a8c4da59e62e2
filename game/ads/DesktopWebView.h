#pragma once
// The desktop build's web view: no browser inside. It fetches the page with the runtime's HTTP
// client (no redirect followed), reads its title and first web link, and draws a panel with the
// title and the path on a layer above the ad layer. A press on the panel navigates to the link;
// a navigation that no listener cancels loads in the view. It reports a screen of its own, the
// stage's 640 x 1120 at 96 DPI, so the own ads' conversion factor is 1 on any monitor.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/WebView.h"
#include "runtime/net/HttpClient.h"

namespace rt {
class Container;
class Stage;
} // namespace rt

namespace game {

class DesktopWebView final : public WebView {
public:
    static constexpr std::string_view LAYER_NAME = "WebView_Layer";
    static constexpr WebViewScreen SCREEN{640, 1120, 96};

    // The stage to draw on and the client to fetch with (the current runtime's by default).
    DesktopWebView(const WebViewPort& initial, rt::Stage* stage = nullptr, rt::HttpClient* http = nullptr);
    ~DesktopWebView() override;

    void setViewPort(const WebViewPort& port) override;
    const WebViewPort& viewPort() const override { return port_; }
    void setVisible(bool visible) override;
    void loadURL(const std::string& url) override;
    void stop() override;
    std::string title() const override { return title_; }
    std::string location() const override { return location_; }
    std::uint64_t addEventListener(WebViewEventKind kind, Listener listener) override;
    void removeEventListener(std::uint64_t id) override;
    void dispose() override;
    WebViewScreen screen() const override { return SCREEN; }

    // The page's first web link; where a press on the panel goes.
    const std::string& link() const { return link_; }
    bool loading() const { return request_ != 0; }
    const std::shared_ptr<rt::Container>& panel() const { return panel_; }
    // What a press on the panel does.
    void press();

private:
    struct Subscription {
        std::uint64_t id;
        WebViewEventKind kind;
        Listener listener;
    };
    void onResult(const rt::HttpResult& result);
    void fire(WebViewEvent& event);
    void redraw();

    rt::HttpClient* http_ = nullptr;
    WebViewPort port_;
    bool visible_ = true;
    bool disposed_ = false;
    std::string location_;
    std::string title_;
    std::string link_;
    bool loaded_ = false;
    rt::RequestId request_ = 0;
    std::vector<Subscription> listeners_;
    std::uint64_t nextListener_ = 1;
    std::shared_ptr<rt::Container> layer_;
    std::shared_ptr<rt::Container> panel_;
    std::uint64_t pressListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
