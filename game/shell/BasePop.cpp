#include "game/shell/BasePop.h"

#include <string>
#include <utility>

#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/McInBmpDisposer.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Lightness.h"
#include "game/util/Tutility.h"
#include "runtime/display/Container.h"

namespace game {

BasePop::BasePop(std::string name) : BaseMovieClipClass(std::move(name)), main(Main::getInstance()) { park(); }

BasePop::BasePop(rt::Clip::ForClass bound, std::string name)
    : BaseMovieClipClass(bound, std::move(name)), main(Main::getInstance()) {
    park();
}

BasePop::BasePop(std::shared_ptr<const rt::Timeline> timeline, std::string name)
    : BaseMovieClipClass(std::move(timeline), std::move(name)), main(Main::getInstance()) {
    park();
}

void BasePop::park() {
    setX(PARKED_X);
    setVisible(false);
}

void BasePop::openCommon() {
    if (_stat > 0) return;
    // Without the label no frame would ever call openEnd, and the dialog would stay locked.
    if (frameOfLabel("POP_OPEN") == 0) {
        logError("openCommon() @ no label \"POP_OPEN\"");
        return;
    }
    playFrom("POP_OPEN");
    _stat = 1;
    setVisible(true);
    setPosition(0, 0);
    if (dialogMC) Tutility::toEnabled(dialogMC, false);
}

void BasePop::closeCommon(std::string_view Label) {
    if (isPlaying()) return;
    // Parked: it has closed already, and closing again would run the close callback twice.
    if (_stat == 0) return;
    // Checked before the lock: a close that cannot start must leave the open dialog live.
    if (frameOfLabel(Label) == 0) {
        logError("closeCommon() @ no label \"" + std::string(Label) + "\"");
        return;
    }
    if (dialogMC) Tutility::toEnabled(dialogMC, false);
    playFrom(Label);
}

void BasePop::openEnd() {
    stop();
    if (dialogMC) Tutility::toEnabled(dialogMC, true);
}

void BasePop::dogaCloseCommon() {
    if (closeButton) Tutility::toEnabled(closeButton, false);
    playFrom("POP_CLOSE");
}

void BasePop::addCloseButton(const std::shared_ptr<rt::Container>& button, TapCallback callBack, double sizePer) {
    closeButton = button;
    if (!main || !main->buttonManager) {
        logError("addCloseButton() @ no button manager");
        return;
    }
    main->buttonManager->addEventListenerDownUp(button, std::move(callBack), sizePer);
}

BasePop::TapCallback BasePop::closeHandler() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive](rt::Event& e) {
        if (!alive.expired()) onClose(e);
    };
}

void BasePop::setCallBackFunction(std::function<void()> callBack) { callBackFunction = std::move(callBack); }

void BasePop::delateCallBackFunction() { callBackFunction = nullptr; }

void BasePop::onClose(rt::Event&) { buttonFlg = BUTTON_CLOSE; }

void BasePop::frameEnd() {
    stop();
    park();
    _stat = 0;
    // The callback may replace itself or open the pop again: run a copy.
    if (const auto callBack = callBackFunction) callBack();
}

void BasePop::meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness) {
    if (obj) applyLightness(*obj, lightness);
}

void BasePop::remove() {
    // Deep deletion detaches the pop, which may drop its last owner.
    const auto keep = weak_from_this().lock();
    if (main && main->myClickManager && keep) main->myClickManager->removeEventListenerAll(keep);
    const McInBmpDisposer fallback;
    const McInBmpDisposer& disposer = main && main->mcInBmpDisposer ? *main->mcInBmpDisposer : fallback;
    for (auto* part : {&closeButton, &dialogMC, &haikeiMC}) {
        if (!*part) continue;
        disposer.deleteDisplayObject(*part);
        part->reset();
    }
    if (keep) disposer.deleteDisplayObject(keep);
    main = nullptr;
}

} // namespace game
