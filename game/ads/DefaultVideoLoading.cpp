/*
 * Builds the waiting overlay from a clip, finds its three parts once and toggles it through show()
 * and close(). A press on the cancel button just raises a flag, so whoever runs the wait has to
 * poll isCancel(). dispose() hides the clip and unhooks the button.
 */
#include "game/ads/DefaultVideoLoading.h"

#include "game/shell/Log.h"
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"

namespace game {
namespace {
constexpr std::string_view NAME = "DefaultVideoLoading";
// Drawn around its own origin, which sits at the stage centre; large enough for any display.
constexpr double HALF_W = 640;
constexpr double HALF_H = 1120;
} // namespace

DefaultVideoLoading::DefaultVideoLoading(std::string lang)
    : rt::Clip(rt::Clip::ForClass{CLASS_NAME}), lang_(std::move(lang)) {
    setName(std::string(NAME));
    setPosition(320, 560);
    bg_ = child<rt::Node>("bg");
    popBase_ = child<rt::Clip>("popBase");
    cancelButton_ = child<rt::Node>("cancelButton");
    if (!bg_ || !popBase_ || !cancelButton_) Log::logError(NAME, "the overlay's clip lacks bg, popBase or cancelButton");
    // Any language other than "ja" falls back to the English frame.
    const std::string_view face = lang_ == "ja" ? "ja" : "en";
    if (popBase_) popBase_->stopAt(face);
    if (auto button = std::dynamic_pointer_cast<rt::Clip>(cancelButton_)) button->stopAt(face);
    if (cancelButton_) {
        cancelListener_ = cancelButton_->addListener(rt::EventType::PointerUp, [this](rt::Event&) { isCancel_ = true; });
    }
    setBgColor(0x000000, 0.3);
    stop();
    setVisible(false);
}

DefaultVideoLoading::~DefaultVideoLoading() = default;

void DefaultVideoLoading::setBgColor(std::uint32_t color, double alpha) {
    auto shape = std::dynamic_pointer_cast<rt::Shape>(bg_);
    if (!shape) return;
    // Clearing first makes a new tint replace the old one; the fill is opaque, so the strength
    // comes from the node's alpha alone.
    shape->graphics().clear();
    shape->graphics().beginFill(color, 1);
    shape->graphics().drawRect(-HALF_W, -HALF_H, HALF_W * 2, HALF_H * 2);
    shape->graphics().endFill();
    shape->setAlpha(alpha);
}

void DefaultVideoLoading::show() {
    // The last index is the top: among 5 siblings the overlay moves to index 4.
    if (rt::Container* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
    setVisible(true);
    // A press from an earlier wait must not end this one.
    isCancel_ = false;
    play();
}

void DefaultVideoLoading::close() {
    setVisible(false);
    stop();
}

void DefaultVideoLoading::dispose() {
    close();
    if (cancelListener_ && cancelButton_) cancelButton_->removeListener(cancelListener_);
    cancelListener_ = 0;
}

} // namespace game
