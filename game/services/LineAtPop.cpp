/*
 * Reads the pressed-button flag on each play_loop() and either closes the pop or opens the friend
 * page.
 */
#include "game/services/LineAtPop.h"

#include <string>

#include "game/services/SysUtil.h"
#include "runtime/display/Clip.h"

namespace game {

LineAtPop::LineAtPop() : ServicePop(CLASS_NAME) {
    constexpr double pressScale = 0.9;
    addButton_ = part(*dialogMC, "button_add");
    addCloseButton(part(*dialogMC, "mc_closeButton"), closeHandler(), pressScale);
    bindButton(addButton_, BUTTON_ADD, pressScale);
}

void LineAtPop::popOpen() { openCommon(); }

void LineAtPop::play_loop() {
    // Taken and cleared before acting, so one press runs its branch once and doesn't repeat on the
    // next loop.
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
    ServicePop::remove();
}

} // namespace game
