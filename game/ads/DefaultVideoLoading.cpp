#include "game/ads/DefaultVideoLoading.h"

#include "game/ads/MaxStubDrawing.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {
// Drawn around its own origin, which sits at the stage centre; tall enough for any display.
constexpr double HALF_W = 640;
constexpr double HALF_H = 1120;
constexpr double BUTTON_W = 240;
constexpr double BUTTON_H = 64;
} // namespace

DefaultVideoLoading::DefaultVideoLoading(std::string lang) : lang_(std::move(lang)) {
    setName("DefaultVideoLoading");
    setPosition(320, 560);
    bg_ = rt::make<rt::Container>();
    bg_->setName("bg");
    addChild(bg_);
    setBgColor(0x000000, 0.3);

    auto message = max_stub::label(lang_ == "ja" ? "動画を読み込んでいます…" : "Loading the video…", 30, 0xFFFFFF);
    message->setName("popBase");
    max_stub::centreAt(*message, 0);
    message->setY(-80);
    addChild(message);

    cancelButton_ = rt::make<rt::Container>();
    cancelButton_->setName("cancelButton");
    cancelButton_->graphics().lineStyle(2, 0xFFFFFF);
    cancelButton_->graphics().beginFill(0x333333);
    cancelButton_->graphics().drawRoundRect(0, 0, BUTTON_W, BUTTON_H, 20);
    cancelButton_->graphics().endFill();
    auto label = max_stub::label(lang_ == "ja" ? "キャンセル" : "Cancel", 28, 0xFFFFFF);
    max_stub::centreAt(*label, BUTTON_W / 2);
    label->setY((BUTTON_H - label->height()) / 2);
    cancelButton_->addChild(label);
    cancelButton_->setPosition(-BUTTON_W / 2, 40);
    cancelListener_ = cancelButton_->addListener(rt::EventType::PointerUp, [this](rt::Event&) { isCancel_ = true; });
    addChild(cancelButton_);
    setVisible(false);
}

void DefaultVideoLoading::setBgColor(std::uint32_t color, double alpha) {
    bg_->graphics().clear();
    bg_->graphics().beginFill(color, 1);
    bg_->graphics().drawRect(-HALF_W, -HALF_H, HALF_W * 2, HALF_H * 2);
    bg_->graphics().endFill();
    bg_->setAlpha(alpha);
}

void DefaultVideoLoading::show() {
    if (rt::Container* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
    setVisible(true);
    isCancel_ = false;
}

void DefaultVideoLoading::close() { setVisible(false); }

void DefaultVideoLoading::dispose() {
    close();
    if (cancelListener_) cancelButton_->removeListener(cancelListener_);
    cancelListener_ = 0;
}

} // namespace game
