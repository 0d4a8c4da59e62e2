/*
 * Shows a fetched page as a small panel and reports its progress to listeners. loadURL() drops the
 * previous page and sends a request; onResult() takes the title and link from the body and fires
 * Complete, or fires Error. press() turns the link into a navigation that listeners can cancel
 * before it goes back through loadURL(). Each change of state ends in redraw(), which rebuilds the
 * panel from the fields, and dispose() ends all of it for good.
 */
#include "game/ads/DesktopWebView.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/ads/MaxStubDrawing.h"
#include "game/ads/PageText.h"
#include "game/shell/Log.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/net/HttpRequest.h"
#include "runtime/system/UrlOpener.h"

namespace game {
namespace {

constexpr std::string_view NAME = "DesktopWebView";
constexpr double PAD = 16;

// The path of a URL for the panel: what follows the host, without the query.
std::string pathOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    // Searching past "://" keeps the scheme's own slashes from being taken for the path. Without a
    // scheme the search starts at 0, so "host/a/b?c=1" gives "/a/b".
    const std::size_t from = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t slash = url.find('/', from);
    if (slash == std::string_view::npos) return "/";
    std::string_view path = url.substr(slash);
    const std::size_t query = path.find_first_of("?#");
    if (query != std::string_view::npos) path = path.substr(0, query);
    return std::string(path);
}

} // namespace

DesktopWebView::DesktopWebView(const WebViewPort& initial, rt::Stage* stage, rt::HttpClient* http)
    : http_(http), port_(initial) {
    rt::Runtime& runtime = rt::Runtime::current();
    if (!stage) stage = &runtime.stage();
    if (!http_) http_ = runtime.findService<rt::HttpClient>();
    // Every view of the game shares one layer, kept above the ad layer.
    layer_ = stage->child<rt::Container>(LAYER_NAME);
    if (!layer_) {
        layer_ = rt::make<rt::Container>();
        layer_->setName(std::string(LAYER_NAME));
        stage->addChild(layer_);
    }
    panel_ = rt::make<rt::Container>();
    panel_->setName("webView");
    pressListener_ = panel_->addListener(rt::EventType::PointerUp, [this](rt::Event&) { press(); });
    layer_->addChild(panel_);
    redraw();
}

DesktopWebView::~DesktopWebView() { dispose(); }

void DesktopWebView::setViewPort(const WebViewPort& port) {
    if (disposed_) return;
    port_ = port;
    redraw();
}

void DesktopWebView::setVisible(bool visible) {
    if (disposed_) return;
    visible_ = visible;
    panel_->setVisible(visible);
}

void DesktopWebView::loadURL(const std::string& url) {
    if (disposed_) throw std::logic_error("DesktopWebView: load after dispose");
    if (!rt::UrlOpener::isWebUrl(url)) throw std::invalid_argument("not a web URL: \"" + url + "\"");
    // Both checks come before this, so a refused URL leaves the current page and request alone.
    stop();
    location_ = url;
    title_.clear();
    link_.clear();
    loaded_ = false;
    redraw();
    if (!http_) {
        Log::logError(NAME, "loadURL() @ no HTTP client");
        throw std::invalid_argument("no HTTP client to load with");
    }
    // The callback captures this, so the weak alive_ token goes along with it to tie it to the
    // view's lifetime.
    request_ = http_->send(rt::HttpRequest::get(url), std::weak_ptr<const void>(alive_),
                           [this](const rt::HttpResult& result) { onResult(result); });
}

void DesktopWebView::stop() {
    if (request_ && http_) http_->cancel(request_);
    request_ = 0;
}

void DesktopWebView::onResult(const rt::HttpResult& result) {
    // Cleared first, so that a listener which calls loadURL() from the event does not cancel a
    // request that has already ended.
    request_ = 0;
    WebViewEvent event;
    event.location = location_;
    // Any status outside 200 to 299 is an error; a 302, for instance, is reported as "HTTP 302".
    if (!result.isResponse() || result.status < 200 || result.status > 299) {
        event.kind = WebViewEventKind::Error;
        event.error = result.isResponse() ? "HTTP " + std::to_string(result.status)
                                          : std::string(rt::kindName(result.kind)) + ": " + result.error;
        redraw();
        fire(event);
        return;
    }
    PageText page = readPage(result.body);
    title_ = std::move(page.title);
    link_ = std::move(page.link);
    loaded_ = true;
    // The fields and the panel are brought up to date before the event, so a listener that reads
    // title() gets the new page.
    redraw();
    event.kind = WebViewEventKind::Complete;
    fire(event);
}

void DesktopWebView::press() {
    if (disposed_ || !loaded_ || link_.empty()) return;
    WebViewEvent changing;
    changing.kind = WebViewEventKind::LocationChanging;
    changing.location = link_;
    // A copy, because a listener may load another page during the event, and that clears link_.
    const std::string target = link_;
    fire(changing);
    // A listener may also have disposed the view, after which loadURL() would throw.
    if (changing.cancelled || disposed_) return;
    loadURL(target);
    // LocationChange tells that the navigation was sent, not that the page has arrived; that is
    // Complete's part.
    WebViewEvent changed;
    changed.kind = WebViewEventKind::LocationChange;
    changed.location = target;
    fire(changed);
}

std::uint64_t DesktopWebView::addEventListener(WebViewEventKind kind, Listener listener) {
    const std::uint64_t id = nextListener_++;
    listeners_.push_back({id, kind, std::move(listener)});
    return id;
}

void DesktopWebView::removeEventListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Subscription& s) { return s.id == id; });
}

void DesktopWebView::fire(WebViewEvent& event) {
    // A listener may subscribe or unsubscribe others: go over a copy, skipping the removed.
    const std::vector<Subscription> now = listeners_;
    for (const Subscription& s : now) {
        // Tested on each turn because a listener can dispose the view. A listener added during the
        // event is not in the copy and first hears the next one.
        if (s.kind != event.kind || disposed_) continue;
        const bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const Subscription& l) { return l.id == s.id; });
        if (still) s.listener(event);
    }
}

void DesktopWebView::dispose() {
    if (disposed_) return;
    // Set before the clean-up, so the destructor's own call does nothing after an explicit
    // dispose().
    disposed_ = true;
    stop();
    listeners_.clear();
    if (pressListener_) panel_->removeListener(pressListener_);
    pressListener_ = 0;
    // Just the panel goes; the layer stays on the stage for the other views.
    if (rt::Container* parent = panel_->parent()) parent->removeChild(panel_.get());
}

void DesktopWebView::redraw() {
    // Raising the layer on each redraw keeps it above whatever was added to the stage since.
    if (rt::Container* stage = layer_->parent()) stage->setChildIndex(layer_.get(), stage->numChildren() - 1);
    panel_->removeChildren();
    panel_->setPosition(port_.x, port_.y);
    auto& g = panel_->graphics();
    g.clear();
    g.lineStyle(2, max_stub::DARK_GREY);
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, port_.width, port_.height);
    g.endFill();
    const std::string heading = loaded_ ? (title_.empty() ? "(no title)" : title_) : (request_ ? "…" : "");
    auto titleLabel = max_stub::label(heading, 26, 0x202020);
    titleLabel->setName("title");
    titleLabel->setPosition(PAD, PAD);
    panel_->addChild(titleLabel);
    auto pathLabel = max_stub::label(location_.empty() ? "" : pathOf(location_), 20, max_stub::MID_GREY);
    pathLabel->setName("path");
    pathLabel->setPosition(PAD, PAD + 40);
    panel_->addChild(pathLabel);
    if (loaded_ && !link_.empty()) {
        auto linkLabel = max_stub::label(link_, 18, 0x2050C0);
        linkLabel->setName("link");
        // Measured from the bottom edge: a view 500 high puts the link at 500 - 16 - 24 = 460.
        linkLabel->setPosition(PAD, port_.height - PAD - 24);
        panel_->addChild(linkLabel);
    }
    // Reapplied from the field, so a page that arrives while the view is hidden does not reveal
    // it.
    panel_->setVisible(visible_);
}

} // namespace game
