/*
 * Owns one web view and places it over the game, turning rectangles in the game's coordinates into
 * screen pixels. The Host supplies the view, the current display sizes and whether one of the
 * game's own ads is up, so tests can replace all three. setViewPort() decides between showing,
 * hiding and moving away, and convertViewPort() does the arithmetic. The remaining calls pass
 * through view(), which throws once dispose() has run.
 */
#include "game/ads/NativeWebViewPackage.h"

#include <cmath>
#include <stdexcept>

#include "game/ads/AdManager.h"
#include "game/ads/DesktopWebView.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "runtime/Runtime.h"
#include "runtime/system/Platform.h"

namespace game {
namespace {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

} // namespace

NativeWebViewPackage::Metrics NativeWebViewPackage::Metrics::fromRoot() {
    Metrics m;
    if (const Main* main = Main::getInstance()) {
        m.displayWidth = main->displayWidth;
        m.displayHeight = main->displayHeight;
    }
    // The window size is taken only when both sides are positive; otherwise the defaults of
    // Metrics stand.
    if (const MainShori* shori = MainShori::instance(); shori && shori->STAGE_WIDTH > 0 && shori->STAGE_HEIGHT > 0) {
        m.windowWidth = shori->STAGE_WIDTH;
        m.windowHeight = shori->STAGE_HEIGHT;
    }
    return m;
}

NativeWebViewPackage::Host NativeWebViewPackage::Host::fromRoot() {
    Host h;
    h.makeView = [](const WebViewPort& initial) { return std::make_unique<DesktopWebView>(initial); };
    h.metrics = [] { return Metrics::fromRoot(); };
    // Looked up anew on each call, so it follows the current Main and its ad manager; with either
    // absent the answer is false. The platform below is read just once.
    h.ownAdShown = [] {
        const Main* main = Main::getInstance();
        const AdManager* ads = main ? main->adManager.get() : nullptr;
        return ads && (ads->isShownInterAdMC() || ads->isShownJishaWall() || ads->isShownJishaZengamen());
    };
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
        if (const rt::Platform* platform = runtime->findService<rt::Platform>()) {
            h.android = platform->manufacturer.find("Android") != std::string::npos;
        }
    }
    return h;
}

// A way to make a view is required, while missing metrics fall back to the defaults and a missing
// ownAdShown counts as no ad. On Android the view stays hidden until setViewPort() gets a y of 0
// or more.
NativeWebViewPackage::NativeWebViewPackage(Host host) : host_(std::move(host)) {
    if (!host_.makeView) throw std::logic_error("NativeWebViewPackage: no way to make a view");
    if (!host_.metrics) host_.metrics = [] { return Metrics{}; };
    view_ = host_.makeView(INITIAL_PORT);
    if (!view_) throw std::logic_error("NativeWebViewPackage: the extension made no view");
    if (host_.android) view_->setVisible(false);
}

NativeWebViewPackage::~NativeWebViewPackage() = default;

WebView& NativeWebViewPackage::view() const {
    if (!view_) throw std::logic_error("NativeWebViewPackage: used after dispose");
    return *view_;
}

void NativeWebViewPackage::setViewPort(const WebViewPort& r) {
    WebView& v = view();
    // A negative y means out of sight. The rectangle is passed on unconverted, and Android hides
    // the view as well.
    if (r.y < 0) {
        if (host_.android) v.setVisible(false);
        v.setViewPort(r);
        return;
    }
    // An ad page gives way to the game's own ads. Android hides it and keeps its last port;
    // elsewhere it keeps its converted size and is moved far above the screen. This is decided
    // only during this call, so the caller must set the port again once the ad has closed.
    if (viewType_ == TYPE_AD && host_.ownAdShown && host_.ownAdShown()) {
        if (host_.android) {
            v.setVisible(false);
            return;
        }
        WebViewPort away = convertViewPort(r, host_.metrics(), v.screen(), false);
        away.y = -2000;
        v.setViewPort(away);
        return;
    }
    if (host_.android) v.setVisible(true);
    v.setViewPort(convertViewPort(r, host_.metrics(), v.screen(), host_.android));
}

WebViewPort NativeWebViewPackage::convertViewPort(const WebViewPort& r, const Metrics& m, const WebViewScreen& s,
                                                  bool android) {
    const double rx = s.resolutionX, ry = s.resolutionY;
    // Part of the shell keeps one of the display's sides equal to the stage's; the tall case
    // also covers a display as large as the stage both ways.
    const bool tall = m.displayWidth == m.stageWidth || m.displayHeight != m.stageHeight;
    const double k = tall ? rx / m.displayWidth : ry / m.displayHeight;
    WebViewPort out{r.x * k, r.y * k, r.width * k, r.height * k};
    if (android) {
        if (tall) {
            // Centres the scaled stage on the screen, then takes off half of what the window lacks
            // in height. With a 640x960 stage, a display 640 wide, a 1280x2272 screen and a window
            // 2200 high, y = 100 becomes 176 + 200 - 36 = 340.
            out.y = (ry - m.stageHeight * rx / m.stageWidth) / 2 + r.y * k - (ry - m.windowHeight) / 2;
        } else {
            out.x = (rx - m.stageWidth * ry / m.stageHeight) / 2 + r.x * k - (rx - m.windowWidth) / 2;
        }
        return out;
    }
    // Centres the scaled display on the screen. In the wide case k is ry / displayHeight, so this
    // comes to nothing.
    out.y += (ry - m.displayHeight * k) / 2;
    if (tall) {
        // Screens taller than 2:1 with a dpi below 400 get one more game unit, added before
        // rounding. For a 640x1136 display, a 640x960 stage and a 1280x2272 screen, k is 2 and e
        // is 0, so y = 100 becomes 200 + 0 + 176 = 376.
        const double e = (ry / rx > 2 && s.dpi < 400) ? k : 0;
        out.y += roundHalfUp((m.displayHeight - m.stageHeight) / 2 * k + e);
    } else {
        out.x += roundHalfUp((m.displayWidth - m.stageWidth) / 2 * k);
    }
    return out;
}

void NativeWebViewPackage::loadURL(const std::string& url) { view().loadURL(url); }

void NativeWebViewPackage::stop() { view().stop(); }

std::string NativeWebViewPackage::title() const { return view().title(); }

std::string NativeWebViewPackage::location() const { return view().location(); }

// The returned id is what removeEventListener() takes.
std::uint64_t NativeWebViewPackage::addEventListener(WebViewEventKind kind, WebView::Listener listener) {
    return view().addEventListener(kind, std::move(listener));
}

void NativeWebViewPackage::removeEventListener(std::uint64_t id) { view().removeEventListener(id); }

// A second call does nothing. The view is hidden before it is released, and the empty pointer is
// what makes later calls throw.
void NativeWebViewPackage::dispose() {
    if (!view_) return;
    view_->setVisible(false);
    view_->dispose();
    view_.reset();
}

} // namespace game
