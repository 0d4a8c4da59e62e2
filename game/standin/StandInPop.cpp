/*
 * Gives the pop-ups their shared frame callbacks, child lookup and button handling. A coded button
 * only records its code in buttonFlg; the next play_loop passes it to onButton, where subclasses
 * react.
 */
#include "game/standin/StandInPop.h"

#include <string>

#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"

namespace game {

StandInPop::StandInPop(std::string_view className) : BasePop(rt::Clip::ForClass{className}, std::string(className)) {
    // With "POP_CLOSE" at frame 20, openEnd runs on frame 19. Requiring close > 1 keeps that frame
    // number at 1 or more.
    if (const int close = frameOfLabel("POP_CLOSE"); close > 1 && frameOfLabel("POP_OPEN") > 0) {
        onFrame(close - 1, [this] { openEnd(); });
        onFrame(frameCount(), [this] { frameEnd(); });
    }
    haikeiMC = child<rt::Container>("mc_haikei");
    dialogMC = child<rt::Container>("mc_dialog");
    // Must follow the dialogMC assignment, because part() searches the dialog first.
    if (auto close = part("mc_closeButton")) addCloseButton(close, closeHandler(), 0.9);
}

std::shared_ptr<rt::Clip> StandInPop::part(std::string_view name) const {
    if (dialogMC) {
        if (auto found = dialogMC->child<rt::Clip>(name)) return found;
    }
    return child<rt::Clip>(name);
}

std::shared_ptr<rt::TextField> StandInPop::textField(std::string_view name) const {
    if (dialogMC) {
        if (auto found = dialogMC->child<rt::TextField>(name)) return found;
    }
    return child<rt::TextField>(name);
}

std::shared_ptr<rt::Container> StandInPop::addButton(std::string_view name, std::int32_t code, double scale) {
    return addButton(name, [this, code] { buttonFlg = code; }, scale);
}

std::shared_ptr<rt::Container> StandInPop::addButton(std::string_view name, std::function<void()> action,
                                                     double scale) {
    auto button = part(name);
    if (!button) {
        logError("addButton() @ no button \"" + std::string(name) + "\"");
        return nullptr;
    }
    Main* m = Main::getInstance();
    if (!m || !m->buttonManager) return button;
    m->buttonManager->removeEventListenerSingle(button);
    // The listener can outlive the pop. alive_ expires with it, so the action, which may capture
    // `this`, is then not run.
    std::weak_ptr<bool> alive = alive_;
    m->buttonManager->addEventListenerDownUp(button, [alive, action = std::move(action)](rt::Event&) {
        if (!alive.expired()) action();
    }, scale);
    return button;
}

void StandInPop::play_loop() {
    const std::int32_t flg = buttonFlg;
    // Cleared before the dispatch, so a code that onButton records itself survives until the next
    // call.
    buttonFlg = 0;
    if (flg != 0) onButton(flg);
}

void StandInPop::onButton(std::int32_t code) {
    if (code == BUTTON_CLOSE) popClose();
}

} // namespace game
