#include "game/services/LineAtPop.h"

#include <string>

#include "game/services/SysUtil.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "runtime/display/Clip.h"

namespace game {

namespace {
constexpr int kOpenEndFrame = 15;
constexpr int kFrameEndFrame = 30;
constexpr double kPressScale = 0.9;
} // namespace

LineAtPop::LineAtPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    using dialog_parts::requireClip;
    if (frameCount() >= kFrameEndFrame) {
        onFrame(kOpenEndFrame, [this] { openEnd(); });
        onFrame(kFrameEndFrame, [this] { frameEnd(); });
    } else {
        logError("LineAtPop() @ fewer than 30 frames");
    }
    haikeiMC = requireClip(*this, "mc_haikei", CLASS_NAME);
    dialogMC = requireClip(*this, "mc_dialog", CLASS_NAME);
    addButton_ = requireClip(*dialogMC, "button_add", CLASS_NAME);
    addCloseButton(requireClip(*dialogMC, "mc_closeButton", CLASS_NAME), closeHandler(), kPressScale);
    if (!main || !main->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    main->buttonManager->addEventListenerDownUp(addButton_, [this, alive](rt::Event&) {
        if (!alive.expired()) buttonFlg = BUTTON_ADD;
    }, kPressScale);
}

void LineAtPop::popOpen() { openCommon(); }

void LineAtPop::play_loop() {
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (flg == BUTTON_CLOSE) {
        closeCommon();
    } else if (flg == BUTTON_ADD) {
        SysUtil::openLineFriend();
    }
}

void LineAtPop::remove() {
    addButton_.reset();
    BasePop::remove();
    alive_.reset();
}

} // namespace game
