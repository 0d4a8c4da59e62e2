/*
 * Draws a fixed box with two centred lines, the title with its size and the ad unit id, all in the
 * constructor. Afterwards the owner only scales, places and finally disposes of it.
 */
#include "game/ads/MaxStubAdView.h"

#include "game/ads/MaxStubDrawing.h"
#include "runtime/display/TextField.h"

namespace game {

MaxStubAdView::MaxStubAdView(std::string_view title, std::string_view adUnitId, int width, int height, double adScale)
    : adWidth_(static_cast<int>(width * adScale)), adHeight_(static_cast<int>(height * adScale)), adScale_(adScale) {
    // The name carries the unscaled size while the label shows the scaled one: 300x250 at scale 2
    // is named "MaxExtension_300x250" and reads "600x500".
    setName("MaxExtension_" + std::to_string(width) + "x" + std::to_string(height));
    setChildrenInputEnabled(false);
    graphics().beginFill(0x000000, 0.5);
    graphics().drawRect(0, 0, adWidth_, adHeight_);
    graphics().endFill();
    auto name = max_stub::label(std::string(title) + " (" + std::to_string(adWidth_) + "x" + std::to_string(adHeight_) +
                                    ")",
                                16, max_stub::MID_GREY);
    max_stub::centreAt(*name, adWidth_ / 2.0);
    // The title ends 2 above the middle and the id starts 2 below it. The label's height is known
    // here because label() has already set its text.
    name->setY(adHeight_ / 2.0 - 2 - name->height());
    auto id = max_stub::label("AdUnitId: " + std::string(adUnitId), 16, max_stub::MID_GREY);
    max_stub::centreAt(*id, adWidth_ / 2.0);
    id->setY(adHeight_ / 2.0 + 2);
    addChild(name);
    addChild(id);
}

void MaxStubAdView::dispose() {
    removeChildren();
    graphics().clear();
}

} // namespace game
