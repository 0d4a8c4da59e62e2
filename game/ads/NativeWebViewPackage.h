#pragma once
// One web view for the maker's own ads, placed in stage pixels: rectangles are converted to the
// view's native pixels, or parked above the screen when their y is negative.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/WebView.h"

namespace game {

class NativeWebViewPackage {
public:
    static constexpr std::string_view TYPE_AD = "ad";
    static constexpr std::string_view TYPE_ZENGAMEN = "zengamen";
    static constexpr std::string_view TYPE_WALL = "wall";
    static constexpr std::string_view TYPE_ADHOUCHI = "ad_houchi";
    static constexpr WebViewPort INITIAL_PORT{-2000, -2000, 600, 500};

    // What the conversion reads at each call: the stage, the display in stage pixels and the
    // window's pixels at start-up.
    struct Metrics {
        double stageWidth = 640, stageHeight = 1120;
        double displayWidth = 640, displayHeight = 1120;
        double windowWidth = 640, windowHeight = 1120;
        static Metrics fromRoot();
    };
    struct Host {
        WebViewFactory makeView;
        std::function<Metrics()> metrics;
        // Whether the static interstitial, the app wall or the full-screen ad is up.
        std::function<bool()> ownAdShown;
        bool android = false;
        static Host fromRoot();
    };

    explicit NativeWebViewPackage(Host host = Host::fromRoot());
    ~NativeWebViewPackage();
    NativeWebViewPackage(const NativeWebViewPackage&) = delete;
    NativeWebViewPackage& operator=(const NativeWebViewPackage&) = delete;

    void setType(std::string kind) { viewType_ = std::move(kind); }
    const std::string& type() const { return viewType_; }
    // A stage rectangle: placed, or parked when y < 0.
    void setViewPort(const WebViewPort& stageRect);
    void loadURL(const std::string& url);
    void stop();
    std::string title() const;
    std::string location() const;
    std::uint64_t addEventListener(WebViewEventKind kind, WebView::Listener listener);
    void removeEventListener(std::uint64_t id);
    // Hides and releases the view; the wrapper is unusable afterwards. The extension's service
    // stays: the other own ad may still hold a view.
    void dispose();
    bool disposed() const { return !view_; }
    WebView& view() const;

    static WebViewPort convertViewPort(const WebViewPort& stageRect, const Metrics& m, const WebViewScreen& screen,
                                       bool android);

private:
    Host host_;
    std::unique_ptr<WebView> view_;
    std::string viewType_{TYPE_AD};
};

} // namespace game
