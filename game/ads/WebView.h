#pragma once
// One view of the web-view extension, as the own ads' wrapper uses it. Positions are in the
// view's native pixels, origin at its screen's top-left corner. Events arrive on the game's
// thread between ticks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

struct WebViewPort {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WebViewPort&) const = default;
};

enum class WebViewEventKind { Complete, LocationChange, LocationChanging, Error };

struct WebViewEvent {
    WebViewEventKind kind = WebViewEventKind::Complete;
    // The URL the view moved to, or (location changing) is about to open.
    std::string location;
    // What went wrong, for logs (error events only).
    std::string error;
    // Location changing only: keeps the view where it is.
    void preventDefault() { cancelled = true; }
    bool cancelled = false;
};

// The screen as the extension reports it: the conversion to native pixels reads these.
struct WebViewScreen {
    double resolutionX = 640, resolutionY = 1120;
    double dpi = 96;
};

class WebView {
public:
    using Listener = std::function<void(WebViewEvent&)>;

    virtual ~WebView() = default;
    WebView() = default;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    virtual void setViewPort(const WebViewPort& port) = 0;
    virtual const WebViewPort& viewPort() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Starts a load that ends with a complete or an error event. Throws std::invalid_argument
    // for a URL the view will not load.
    virtual void loadURL(const std::string& url) = 0;
    virtual void stop() = 0;
    virtual std::string title() const = 0;
    virtual std::string location() const = 0;
    virtual std::uint64_t addEventListener(WebViewEventKind kind, Listener listener) = 0;
    virtual void removeEventListener(std::uint64_t id) = 0;
    // The view disappears and calls no listener again.
    virtual void dispose() = 0;
    virtual WebViewScreen screen() const = 0;
};

// Makes a view at an initial port, given unconverted.
using WebViewFactory = std::function<std::unique_ptr<WebView>(const WebViewPort& initial)>;

} // namespace game
