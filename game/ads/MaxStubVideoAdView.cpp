/*
 * Builds a full-screen panel with two text lines and five buttons, each button bound to a fixed
 * pair of rewarded and failed flags. The owner picks the set of buttons and sets a close callback
 * before each showing; a press goes through pressed() to that callback. The panel does not take
 * itself down, which is left to the callback.
 */
#include "game/ads/MaxStubVideoAdView.h"

#include <utility>

#include "game/ads/MaxStubDrawing.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {
constexpr double BUTTON_W = 250;
constexpr double BUTTON_H = 50;
constexpr double CROSS = 50;
constexpr double RADIUS = 14;
// Half the space between the paired buttons, as each stands this far from the middle.
constexpr double GAP = 10;
} // namespace

MaxStubVideoAdView::MaxStubVideoAdView(double width, double height) : width_(width) {
    setName("MaxExtension_VIDEO_AD");
    graphics().beginFill(max_stub::LIGHT_GREY);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();

    unitId_ = max_stub::label("AdUnitId: xxxxx", 20, max_stub::DARK_GREY);
    // The id line is placed first because setTitle() puts the title just above it. Both fields
    // must exist before either setter runs.
    unitId_->setY(height / 2 - 100);
    title_ = max_stub::label("xxxxx (VideoAd)", 20, max_stub::DARK_GREY);
    addChild(title_);
    addChild(unitId_);
    setTitle("xxxxx");
    setAdUnitId("xxxxx");

    crossButton_ = makeButton("×", CROSS, CROSS, RADIUS, 40, false, false, false);
    crossButton_->setPosition(width - 20 - CROSS, 20);
    // On a 640x960 panel the button row is at y = 530, with the pair at x = 60 and x = 330, and
    // the failure button is at y = 630.
    const double top = height / 2 + 50;
    closeButton_ = makeButton("閉じる", BUTTON_W, BUTTON_H, RADIUS, 26, true, false, false);
    closeButton_->setPosition((width - BUTTON_W) / 2, top);
    rewardButton_ = makeButton("最後まで視聴した", BUTTON_W, BUTTON_H, RADIUS, 26, true, true, false);
    rewardButton_->setPosition(width / 2 - GAP - BUTTON_W, top);
    interruptButton_ = makeButton("視聴を中断した", BUTTON_W, BUTTON_H, RADIUS, 26, true, false, false);
    interruptButton_->setPosition(width / 2 + GAP, top);
    failureButton_ = makeButton("再生失敗した", BUTTON_W, BUTTON_H, RADIUS, 26, true, false, true);
    failureButton_->setPosition((width - BUTTON_W) / 2, top + BUTTON_H + 50);
    // The cross and the failure button are not touched by the two setUse methods, so they stay
    // available in both modes. The cross gives the same flags as closing or interrupting: no
    // reward, no failure.
    setUseCloseButton();
}

std::shared_ptr<rt::Container> MaxStubVideoAdView::makeButton(std::string_view label, double width, double height,
                                                             double radius, double textSize, bool outline,
                                                             bool rewarded, bool failed) {
    auto button = rt::make<rt::Container>();
    // The label doubles as the child's name, by which button() finds it, so labels must stay
    // distinct.
    button->setName(std::string(label));
    if (outline) button->graphics().lineStyle(2, max_stub::DARK_GREY);
    button->graphics().beginFill(max_stub::LIGHT_GREY);
    button->graphics().drawRoundRect(0, 0, width, height, radius);
    button->graphics().endFill();
    auto text = max_stub::label(label, textSize, max_stub::DARK_GREY);
    max_stub::centreAt(*text, width / 2);
    text->setY((height - text->height()) / 2);
    button->addChild(text);
    button->addListener(rt::EventType::Click, [this, rewarded, failed](rt::Event&) { pressed(rewarded, failed); });
    addChild(button);
    return button;
}

// The callback is taken out of the field before it runs. It may therefore set a new one for the
// next showing, or dispose of the panel, without destroying the function being run or losing the
// new one.
void MaxStubVideoAdView::pressed(bool rewarded, bool failed) {
    // A second finger or a double click reaches nothing.
    auto callback = std::exchange(closeCallback_, nullptr);
    if (callback) callback(rewarded, failed);
}

// Centres again after each change, since the field's width follows its text.
void MaxStubVideoAdView::setTitle(std::string_view name) {
    title_->setText(std::string(name) + " (VideoAd)");
    max_stub::centreAt(*title_, width_ / 2);
    title_->setY(unitId_->y() - 5 - title_->height());
}

void MaxStubVideoAdView::setAdUnitId(std::string_view id) {
    unitId_->setText("AdUnitId: " + std::string(id));
    max_stub::centreAt(*unitId_, width_ / 2);
}

void MaxStubVideoAdView::setUseCloseButton() {
    closeButton_->setVisible(true);
    rewardButton_->setVisible(false);
    interruptButton_->setVisible(false);
}

void MaxStubVideoAdView::setUseRewardAndCancelButton() {
    closeButton_->setVisible(false);
    rewardButton_->setVisible(true);
    interruptButton_->setVisible(true);
}

// Dropping the callback first means a late press ends in pressed() with nothing to call.
void MaxStubVideoAdView::dispose() {
    closeCallback_ = nullptr;
    removeChildren();
    graphics().clear();
}

std::string MaxStubVideoAdView::title() const { return title_->text(); }
std::string MaxStubVideoAdView::adUnitIdLine() const { return unitId_->text(); }

std::shared_ptr<rt::Container> MaxStubVideoAdView::button(std::string_view label) const {
    return child<rt::Container>(label);
}

} // namespace game
