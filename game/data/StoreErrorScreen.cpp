/*
 * Builds a hidden panel once, then fills and reveals it on each show(). A call to show() replaces
 * the text, resizes the button around its label and swaps the click handler, while one tick
 * listener keeps calling keepOnTop() so that content added later cannot cover the panel. There is
 * no way to hide it again short of destroying the object, which detaches the panel from its
 * parent. A current runtime must exist by the time show() is called.
 */
#include "game/data/StoreErrorScreen.h"

#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

namespace {

constexpr std::uint32_t kBackground = 0xF2F2F2;
constexpr std::uint32_t kButtonFill = 0x3C78C8;
constexpr std::uint32_t kTextColour = 0x222222;
constexpr double kTextX = 50;
constexpr double kTextY = 50;
constexpr double kTextWidth = 540;
constexpr double kButtonX = 100;
constexpr double kButtonPad = 20;

rt::TextStyle textStyle(std::uint32_t colour) {
    rt::TextStyle style;
    style.font = "_ゴシック";
    style.size = StoreErrorScreen::kTextSize;
    style.color = colour;
    return style;
}

} // namespace

StoreErrorScreen::StoreErrorScreen()
    : panel_(rt::make<rt::Container>()), text_(rt::make<rt::TextField>()), button_(rt::make<rt::Container>()),
      label_(rt::make<rt::TextField>()) {
    panel_->setName("storeErrorPanel");
    text_->setName("txt");
    text_->setDefaultStyle(textStyle(kTextColour));
    text_->setWordWrap(true);
    text_->setMultiline(true);
    text_->selectable = false;
    text_->setPosition(kTextX, kTextY);
    button_->setName("btn");
    label_->setDefaultStyle(textStyle(0xFFFFFF));
    label_->setAutoSize(rt::TextAutoSize::Left);
    // The label lies over the button's fill, so it takes no input itself and leaves presses to the
    // button, which holds the click listener.
    label_->setInputEnabled(false);
    label_->setPosition(kButtonPad, kButtonPad);
    button_->addChild(label_);
    panel_->addChild(text_);
    panel_->addChild(button_);
    panel_->setVisible(false);
}

StoreErrorScreen::~StoreErrorScreen() {
    // The stored runtime may already be gone, so the pointer is only compared with the current one
    // and is used only if they match.
    if (tickListener_ && runtime_ && rt::Runtime::currentOrNull() == runtime_) {
        runtime_->ticker().removeTickListener(tickListener_);
    }
    if (rt::Container* parent = panel_->parent()) parent->removeChild(panel_.get());
}

// The button's own flag is not set until the first show(), so shown_ has to be checked as well.
bool StoreErrorScreen::buttonShown() const { return shown_ && button_->visible(); }

void StoreErrorScreen::show(const std::string& message, const std::string& buttonLabel,
                            std::function<void()> handler) {
    // Dropping the old listener first ensures that one click never runs the handlers of two
    // messages, and that a show() without a handler does not inherit the earlier one.
    if (clickListener_) {
        button_->removeListener(clickListener_);
        clickListener_ = 0;
    }
    message_ = message;
    text_->setBoxWidth(kTextWidth);
    text_->setMarkup(message);
    // Measured only after the width and the markup are set, since wrapping at 540 decides the
    // number of lines. The button's position depends on it: a text 100 high gives a box of 120 and
    // puts the button at y = 50 + 120 + 20 = 190.
    text_->setBoxHeight(text_->textHeight() + 20);

    // The panel covers the whole display; on the desktop the display is the logical stage.
    const double displayWidth = rt::Stage::kWidth;
    const double displayHeight = rt::Stage::kHeight;
    auto& graphics = panel_->graphics();
    graphics.clear();
    graphics.beginFill(kBackground);
    graphics.drawRect(0, 0, displayWidth, displayHeight);
    graphics.endFill();
    panel_->setPosition((rt::Stage::kWidth - displayWidth) / 2, (rt::Stage::kHeight - displayHeight) / 2);

    if (!buttonLabel.empty()) {
        label_->setText(buttonLabel);
        // The padding counts on both sides because the label sits at (20, 20): a label of 80 by 30
        // gives a button of 120 by 70.
        const double w = label_->boxWidth() + 2 * kButtonPad;
        const double h = label_->boxHeight() + 2 * kButtonPad;
        auto& box = button_->graphics();
        box.clear();
        box.beginFill(kButtonFill);
        box.drawRoundRect(0, 0, w, h, 16);
        box.endFill();
        button_->setPosition(kButtonX, kTextY + text_->boxHeight() + kButtonPad);
        button_->setVisible(true);
        // Without a handler the button is still shown, but a click on it does nothing.
        if (handler) {
            // The runtime's own click: this screen stands outside the game's click handling,
            // which may not exist yet when the store opens.
            clickListener_ = button_->addListener(rt::EventType::Click, [handler = std::move(handler)](rt::Event&) {
                handler();
            });
        }
    } else {
        button_->setVisible(false);
    }

    panel_->setVisible(true);
    shown_ = true;
    keepOnTop();
    // A repeated show() under the same runtime keeps its listener; registering again each time
    // would pile them up.
    if (!tickListener_ || runtime_ != &rt::Runtime::current()) {
        runtime_ = &rt::Runtime::current();
        // While the app is suspended the frame rate is 0 and tick listeners rest, so the panel
        // is not reordered then.
        tickListener_ = runtime_->ticker().addTickListener(std::weak_ptr<const void>(panel_),
                                                                         [this] { keepOnTop(); });
    }
}

void StoreErrorScreen::keepOnTop() {
    rt::Stage& stage = rt::Runtime::current().stage();
    if (panel_->parent() != &stage) {
        stage.addChild(panel_);
    } else if (stage.getChildIndex(panel_.get()) != stage.numChildren() - 1) {
        stage.setChildIndex(panel_.get(), stage.numChildren() - 1);
    }
}

} // namespace game
