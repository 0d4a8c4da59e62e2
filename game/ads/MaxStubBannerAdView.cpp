/*
 * Draws a dark backing of the full banner size and, over it, a lighter creative that showLayout()
 * scales and moves. Two things change the layout: the refresh timer, which picks at random, and a
 * tap on the creative, which steps in order. The timer is made here but runs only between
 * startAutoRefresh() and stopAutoRefresh(), which the owner calls as the banner goes up and comes
 * down.
 */
#include "game/ads/MaxStubBannerAdView.h"

#include <algorithm>
#include <string>

#include "game/ads/MaxStubDrawing.h"
#include "runtime/Runtime.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/loop/Ticker.h"
#include "runtime/system/Random.h"

namespace game {

MaxStubBannerAdView::MaxStubBannerAdView(std::string_view title, std::string_view adUnitId, double adScale,
                                         double refreshSec)
    : adWidth_(static_cast<int>(BANNER_WIDTH * adScale)), adHeight_(static_cast<int>(BANNER_HEIGHT * adScale)),
      creative_(rt::make<rt::Container>()), timer_(std::make_unique<rt::Timer>(refreshSec * 1000)) {
    setName("MaxExtension_320x50");
    graphics().beginFill(0x000000, 0.5);
    graphics().drawRect(0, 0, adWidth_, adHeight_);
    graphics().endFill();
    creative_->setName("creative");
    // The labels take no input, so a tap on the text counts as a tap on the creative.
    creative_->setChildrenInputEnabled(false);
    creative_->graphics().beginFill(max_stub::LIGHT_GREY);
    creative_->graphics().drawRect(0, 0, adWidth_, adHeight_);
    creative_->graphics().endFill();
    auto name = max_stub::label(std::string(title) + " (" + std::to_string(adWidth_) + "x" + std::to_string(adHeight_) +
                                    ")",
                                20, max_stub::MID_GREY);
    max_stub::centreAt(*name, adWidth_ / 2.0);
    name->setY(adHeight_ / 2.0 - 1 - name->height());
    auto id = max_stub::label("AdUnitId: " + std::string(adUnitId), 20, max_stub::MID_GREY);
    max_stub::centreAt(*id, adWidth_ / 2.0);
    id->setY(adHeight_ / 2.0 + 1);
    creative_->addChild(name);
    creative_->addChild(id);
    addChild(creative_);
    tapListener_ = creative_->addListener(rt::EventType::Click, [this](rt::Event&) {
        timer_->reset();
        // Starting from layout 1, taps give 2, 0, 1 and so on.
        showLayout((layout_ + 1) % 3);
    });
    // A draw of 0.5 gives layout 1. The min keeps the index within 0 to 2 even if the draw came to
    // exactly 1. The same layout may come up twice running.
    timer_->setOnTimer([this] { showLayout(std::min(2, static_cast<int>(rt::Runtime::current().random().next() * 3))); });
    showLayout(1);
}

MaxStubBannerAdView::~MaxStubBannerAdView() = default;

// Layout 0 fills the banner, 1 is shrunk to 0.7 at the top centre and 2 is shrunk at the bottom
// centre. For a 640x100 banner the shrunk creative is 448x70, so x is 96 and y is 0 or 30.
void MaxStubBannerAdView::showLayout(int layout) {
    layout_ = layout;
    const double scale = layout == 0 ? 1 : 0.7;
    creative_->setScale(scale);
    creative_->setX(layout == 0 ? 0 : (adWidth_ - 0.7 * adWidth_) / 2);
    creative_->setY(layout == 2 ? adHeight_ - 0.7 * adHeight_ : 0);
}

void MaxStubBannerAdView::startAutoRefresh() { timer_->start(); }
void MaxStubBannerAdView::stopAutoRefresh() { timer_->stop(); }
bool MaxStubBannerAdView::autoRefreshing() const { return timer_->running(); }
double MaxStubBannerAdView::getAutoRefreshInterval() const { return timer_->delay() / 1000; }
void MaxStubBannerAdView::setAutoRefreshInterval(double sec) { timer_->setDelay(sec * 1000); }

// The timer and the tap listener both call into this view, so they are stopped before the drawing
// is cleared.
void MaxStubBannerAdView::dispose() {
    timer_->stop();
    if (tapListener_) creative_->removeListener(tapListener_);
    tapListener_ = 0;
    creative_->removeChildren();
    creative_->graphics().clear();
    graphics().clear();
}

} // namespace game
