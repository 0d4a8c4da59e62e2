/*
 * Stands in for a real web view under an ad binding's test. The code under test drives it through
 * the WebView interface, and the calls end up in a Log that is shared with the test and outlives
 * the view. The test answers with the cues complete(), fail() and navigate(), which build an event
 * and pass it through fire() to the listeners of that kind.
 */
#pragma once
// A web view that records what it is asked and sends the events a test cues.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads/WebView.h"

namespace game::test {

class RecordingWebView final : public WebView {
public:
    struct Log {
        std::vector<WebViewPort> ports;
        std::vector<bool> visibility;
        std::vector<std::string> loads;
        int stops = 0;
        int made = 0;
        int disposed = 0;
    };

    // The first port is kept but not logged, so Log::ports holds later changes only.
    RecordingWebView(const WebViewPort& initial, std::shared_ptr<Log> log, WebViewScreen screen)
        : log_(std::move(log)), screen_(screen), port_(initial) {
        ++log_->made;
    }

    // Views made by the factory share one log; the newest is the last.
    static WebViewFactory factory(std::shared_ptr<Log> log, std::vector<RecordingWebView*>* views = nullptr,
                                  WebViewScreen screen = {}) {
        // The pointers put in `views` do not own: they dangle once the caller drops the view, and
        // the vector must live as long as the factory is used.
        return [log, views, screen](const WebViewPort& initial) {
            auto view = std::make_unique<RecordingWebView>(initial, log, screen);
            if (views) views->push_back(view.get());
            return view;
        };
    }

    void setViewPort(const WebViewPort& port) override {
        port_ = port;
        log_->ports.push_back(port);
    }
    const WebViewPort& viewPort() const override { return port_; }
    void setVisible(bool visible) override {
        visible_ = visible;
        log_->visibility.push_back(visible);
    }
    void loadURL(const std::string& url) override {
        // Thrown before anything is recorded, so a refused load leaves the log, location and title
        // as they were.
        if (refuseLoads) throw std::invalid_argument("refused");
        log_->loads.push_back(url);
        location_ = url;
        title_.clear();
    }
    void stop() override { ++log_->stops; }
    std::string title() const override { return title_; }
    std::string location() const override { return location_; }
    std::uint64_t addEventListener(WebViewEventKind kind, Listener listener) override {
        // Ids start at 1, so 0 is never handed out.
        listeners_.push_back({next_, kind, std::move(listener)});
        return next_++;
    }
    void removeEventListener(std::uint64_t id) override {
        std::erase_if(listeners_, [id](const Sub& s) { return s.id == id; });
    }
    void dispose() override {
        ++log_->disposed;
        listeners_.clear();
    }
    WebViewScreen screen() const override { return screen_; }

    // --- cues ---
    void complete(const std::string& title) {
        // Set before the event goes out, so a listener that asks for title() gets the new one.
        title_ = title;
        WebViewEvent e;
        e.kind = WebViewEventKind::Complete;
        e.location = location_;
        fire(e);
    }
    void fail(const std::string& error = "HTTP 500") {
        WebViewEvent e;
        e.kind = WebViewEventKind::Error;
        e.error = error;
        fire(e);
    }
    // True when a listener cancelled; else the view moves there, as a real one would.
    bool navigate(const std::string& target) {
        WebViewEvent e;
        e.kind = WebViewEventKind::LocationChanging;
        e.location = target;
        fire(e);
        if (!e.cancelled) location_ = target;
        return e.cancelled;
    }
    std::size_t listenerCount() const { return listeners_.size(); }
    bool visible() const { return visible_; }
    bool refuseLoads = false;

private:
    struct Sub {
        std::uint64_t id;
        WebViewEventKind kind;
        Listener listener;
    };
    void fire(WebViewEvent& e) {
        // A copy, since a listener may add or remove listeners, or dispose of the view, while it
        // runs. One removed meanwhile still gets this event; one added waits for the next.
        const auto now = listeners_;
        for (const auto& s : now) {
            if (s.kind == e.kind) s.listener(e);
        }
    }
    std::shared_ptr<Log> log_;
    WebViewScreen screen_;
    WebViewPort port_;
    bool visible_ = true;
    std::string location_;
    std::string title_;
    std::uint64_t next_ = 1;
    std::vector<Sub> listeners_;
};

} // namespace game::test
