/*
 * Runs the panel that pays the absence money and sells its doubling for a video. popOpen works out
 * the amount, pays it and stores it before the player has tapped anything; the buttons then just
 * leave a code in buttonFlg, which play_loop takes up on its next call. The plain choice goes
 * straight to the confirmation, while the offer goes through video_, whose success lands in
 * videoPaid and pays the same amount a second time. Both ways meet in kakuninPopInit, which reads
 * the two _notifyParent flags and clears them.
 */
#include "game/facility/HouchiBonusPop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/McUtil.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace fp = facility_parts;

HouchiBonusPop::HouchiBonusPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = fp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = fp::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    getNormal = fp::require<rt::Clip>(dialogMC.get(), "mc_getNormal", CLASS_NAME);
    getBonus = fp::require<rt::Clip>(dialogMC.get(), "mc_getBonus", CLASS_NAME);
    bonusPop = fp::require<rt::Clip>(this, "mc_bonusPop", CLASS_NAME);
    okButton = fp::require<rt::Clip>(bonusPop.get(), "mc_OK", CLASS_NAME);
    cancelButton = fp::require<rt::Clip>(bonusPop.get(), "mc_close", CLASS_NAME);
    kakuninPopAnim = fp::require<rt::Clip>(this, "mc_kakuninPopAnim", CLASS_NAME);
    const auto kakunin = fp::require<rt::Clip>(kakuninPopAnim.get(), "mc_kakuninPop", CLASS_NAME);
    baiUI = fp::require<rt::Clip>(kakunin.get(), "mc_baiUI", CLASS_NAME);
    kakuninClose = fp::require<rt::Clip>(kakunin.get(), "mc_closeButton", CLASS_NAME);
    firstTexts = fp::CoinTexts::of(dialogMC.get(), "text_houti_G", "text_houti_S", "text_houti_B", CLASS_NAME);
    offerTexts = fp::CoinTexts::of(bonusPop.get(), "text_houti_G", "text_houti_S", "text_houti_B", CLASS_NAME);
    offerDoubledTexts =
        fp::CoinTexts::of(bonusPop.get(), "text_bonushouti_G", "text_bonushouti_S", "text_bonushouti_B", CLASS_NAME);
    confirmationTexts = fp::CoinTexts::of(kakunin.get(), "text_houti_G", "text_houti_S", "text_houti_B", CLASS_NAME);
    fp::setVisible(bonusPop, false);
    fp::setVisible(kakuninPopAnim, false);
    // The two hooks need frames 11 and 18 to exist; a shorter clip gets neither and leaves a log
    // line.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("HouchiBonusPop() @ fewer than 18 frames");
    }
    Main* m = fp::root();
    if (!m || !m->buttonManager) return;
    // The listeners capture this, so they also hold a weak reference to alive_: once the panel is
    // destroyed it has expired and a late tap writes nothing.
    std::weak_ptr<bool> alive = alive_;
    const std::pair<std::shared_ptr<rt::Clip>, std::int32_t> buttons[] = {
        {getNormal, BUTTON_NORMAL}, {getBonus, BUTTON_BONUS}, {okButton, BUTTON_OK},
        {cancelButton, BUTTON_CANCEL}, {kakuninClose, BUTTON_CLOSE}};
    for (const auto& [button, code] : buttons) {
        if (!button) continue;
        m->buttonManager->addEventListenerDownUp(button, [this, alive, code = code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        }, 1);
    }
    closeButton = kakuninClose;
}

void HouchiBonusPop::popOpen() {
    if (isDisp()) return;
    openCommon();
    video_.stopWaiting();
    // Only when a confirmation hid it: a panel set by code no longer follows the opening's fade.
    if (dialogMC && !dialogMC->visible()) dialogMC->setVisible(true);
    fp::setVisible(bonusPop, false);
    fp::setVisible(kakuninPopAnim, false);
    setOkUsable(true);
    // Must come before the payment below, which uses the houchiMoney set here.
    houchiBonusUpdate();
    Main* m = fp::root();
    if (!m || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    save.setMoney(houchiMoney);
    // The absence is paid: its clock restarts now and reaches the store with the money.
    save.chudanTime();
    save.dayDataSave();
}

// Rounds up and doubles: 10.2 gives 11 and 22. A missing save, NaN, zero or a negative amount
// gives 0. The cap of 4e9 lies above the int32 range, so it keeps the cast defined for huge values
// and leaves the limit to the clamp. The doubling runs in 64 bits because 1,500,000,000 twice no
// longer fits in 32.
void HouchiBonusPop::houchiBonusUpdate() {
    Main* m = fp::root();
    const double found = m && m->saveDataManager ? m->saveDataManager->houchiMoney : 0;
    houchiMoney = std::isnan(found) || found <= 0 ? 0 : rt::clampToInt32(static_cast<std::int64_t>(std::ceil(std::min(found, 4e9))));
    rewardMoney = rt::clampToInt32(static_cast<std::int64_t>(houchiMoney) * 2);
    firstTexts.show(houchiMoney);
    offerTexts.show(houchiMoney);
    offerDoubledTexts.show(rewardMoney);
}

// The second payment, for the video; the first is made in popOpen.
void HouchiBonusPop::pay() {
    Main* m = fp::root();
    if (!m || !m->saveDataManager) return;
    m->saveDataManager->setMoney(houchiMoney);
    m->saveDataManager->dayDataSave();
}

void HouchiBonusPop::play_loop() {
    const std::int32_t code = buttonFlg;
    // Cleared before the code is acted on, so one tap acts once.
    buttonFlg = 0;
    Main* m = fp::root();
    switch (code) {
    case BUTTON_NORMAL:
        // The header shows the money of the tables; a later upgrade save writes it back.
        if (m && m->dataTable) m->dataTable->loadSaveData();
        _notifyParentNormal = true;
        kakuninPopInit();
        break;
    case BUTTON_BONUS: fp::setVisible(bonusPop, true); break;
    case BUTTON_OK:
        if (!video_.awaiting()) {
            // Off before asking: a facade that answers inside the call finds the button to turn on.
            setOkUsable(false);
            video_.request();
        }
        break;
    case BUTTON_CANCEL: fp::setVisible(bonusPop, false); break;
    // Raises a flag for the owner and leaves the panel open; hiding it is popClose's work.
    case BUTTON_CLOSE: notifyParentClose = 1; break;
    default: break;
    }
}

void HouchiBonusPop::popClose() {
    video_.stopWaiting();
    closeCommon();
}

void HouchiBonusPop::remove() {
    video_.stopWaiting();
    BasePop::remove();
}

void HouchiBonusPop::setOkUsable(bool on) {
    if (on) McUtil::enableTap(okButton);
    else McUtil::disableTap(okButton);
}

void HouchiBonusPop::rewardedAdFinishedCallback(std::string_view result) { video_.answerAwaited(result); }

// Pays before the tables reload, so that they pick up the new money, and sets the bonus flag
// before the confirmation, which chooses its amount by it.
void HouchiBonusPop::videoPaid() {
    pay();
    if (Main* m = fp::root(); m && m->dataTable) m->dataTable->loadSaveData();
    _notifyParentBonus = true;
    kakuninPopInit();
}

// With the bonus flag set it shows the doubled amount and baiUI, otherwise the single one: 22 or
// 11 for an absence worth 11. The flags are cleared last because both lines above still read the
// bonus flag.
void HouchiBonusPop::kakuninPopInit() {
    if (kakuninPopAnim) {
        kakuninPopAnim->setVisible(true);
        kakuninPopAnim->playFrom("ANIM_START");
    }
    fp::setVisible(dialogMC, false);
    fp::setVisible(bonusPop, false);
    fp::playSE("SE_REGISTER");
    confirmationTexts.show(_notifyParentBonus ? rewardMoney : houchiMoney);
    fp::setVisible(baiUI, _notifyParentBonus);
    _notifyParentNormal = false;
    _notifyParentBonus = false;
}

} // namespace game
