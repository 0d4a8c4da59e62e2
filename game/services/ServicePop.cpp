/*
 * Wires a service pop-up's two frame callbacks and turns button taps into codes left in buttonFlg
 * for a derived class to act on. The constructor looks up the background and dialog clips, so
 * derived constructors can search dialogMC straight away. remove() drops the token that the button
 * listeners watch.
 */
#include "game/services/ServicePop.h"

#include <string>

#include "game/shell/ButtonManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "runtime/display/Clip.h"

namespace game {

namespace {
constexpr int kOpenEndFrame = 15;
constexpr int kFrameEndFrame = 30;
} // namespace

ServicePop::ServicePop(std::string_view className)
    : BasePop(rt::Clip::ForClass{className}, std::string(className)), className_(className) {
    if (frameCount() >= kFrameEndFrame) {
        onFrame(kOpenEndFrame, [this] { openEnd(); });
        onFrame(kFrameEndFrame, [this] { frameEnd(); });
    } else {
        logError(std::string(className) + "() @ fewer than 30 frames");
    }
    haikeiMC = part(*this, "mc_haikei");
    dialogMC = part(*this, "mc_dialog");
}

std::shared_ptr<rt::Clip> ServicePop::part(rt::Container& owner, std::string_view name) const {
    return dialog_parts::requireClip(owner, name, className_);
}

void ServicePop::bindButton(const std::shared_ptr<rt::Clip>& button, std::int32_t code, double pressScale) {
    if (!main || !main->buttonManager) return;
    // The listener holds only a weak reference to the token; once remove() resets it, a late tap
    // leaves buttonFlg alone.
    std::weak_ptr<bool> alive = alive_;
    main->buttonManager->addEventListenerDownUp(button, [this, alive, code](rt::Event&) {
        if (!alive.expired()) buttonFlg = code;
    }, pressScale);
}

void ServicePop::remove() {
    BasePop::remove();
    alive_.reset();
}

} // namespace game
