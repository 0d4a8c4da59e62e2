/*
 * Turns the two buttons of the defeat pop-up into flags for its owner. A press only stores a code
 * in buttonFlg; play_loop picks it up on the next tick and either closes with giveUp_ set or asks
 * for the video. The reply passes through video_, whose callbacks set reward_ or adFailure_.
 * Opening, closing and removal all stop the wait first.
 */
#include "game/battle/BattleResultLose.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/McUtil.h"
#include "game/util/Tutility.h"

namespace game {

namespace {
constexpr double kWaiting = -0.6;
}

BattleResultLose::BattleResultLose() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    rewardButton = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_rewardButton", CLASS_NAME);
    giveUpButton = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_giveUpButton", CLASS_NAME);
    // The frame actions are attached only when the clip is long enough to contain both frames; a
    // shorter clip is logged instead.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("BattleResultLose() @ fewer than 18 frames");
    }
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    // Both buttons share one handler that differs only in its code. The weak token keeps it from
    // writing to a pop-up that has been destroyed.
    for (const auto& [button, code] : {std::pair{giveUpButton, BUTTON_GIVE_UP}, std::pair{rewardButton, BUTTON_REWARD}}) {
        if (!button) continue;
        m->buttonManager->addEventListenerDownUp(button, [this, alive, code = code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        }, 0.9);
    }
}

void BattleResultLose::setRewardButton(bool on) {
    meidoChange(rewardButton, on ? 0 : kWaiting);
    if (on) McUtil::enableTap(rewardButton, false);
    else McUtil::disableTap(rewardButton, false);
}

void BattleResultLose::popOpen() {
    // Ends any earlier wait before the flags are cleared, so a late reply cannot set them again
    // for this opening.
    video_.stopWaiting();
    giveUp_ = 0;
    reward_ = 0;
    adFailure_ = 0;
    openCommon();
    setRewardButton(true);
}

void BattleResultLose::openEnd() {
    BasePop::openEnd();
    // Giving up becomes possible only here, once the opening has played out.
    McUtil::enableTap(giveUpButton);
}

void BattleResultLose::popClose() {
    video_.stopWaiting();
    closeCommon();
}

void BattleResultLose::remove() {
    video_.stopWaiting();
    BasePop::remove();
}

void BattleResultLose::play_loop() {
    // The code is taken and cleared before acting, so each press is handled once; of two presses
    // between ticks the later one counts.
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    if (code == BUTTON_GIVE_UP) {
        video_.stopWaiting();
        closeCommon();
        McUtil::disableTap(giveUpButton);
        giveUp_ = 1;
    } else if (code == BUTTON_REWARD && !video_.awaiting()) {
        // Off before asking: a facade that answers inside the call finds the button to turn on.
        setRewardButton(false);
        video_.request();
    }
}

void BattleResultLose::rewardedAdFinishedCallback(std::string_view result) { video_.answerAwaited(result); }

} // namespace game
