/*
 * Paces the opening script through two signals: animFlg, held for a number of play_loop calls, and
 * talkNext, raised when a dialog's OK press is handled.
 */
#include "game/standin/OpeningPop.h"

namespace game {

OpeningPop::OpeningPop() : StandInPop(CLASS_NAME) {
    if (auto ok = addButton("mc_okButton", BUTTON_OK)) ok->setVisible(false);
}

void OpeningPop::hold(std::int32_t steps) {
    animFlg = steps > 0;
    holdLeft_ = steps;
}

void OpeningPop::play_loop() {
    StandInPop::play_loop();
    // With hold(12), the twelfth play_loop lowers the flag; hold(1) lasts until the next one.
    if (holdLeft_ > 0 && --holdLeft_ == 0) animFlg = false;
}

void OpeningPop::advanceOpeningStat(std::int32_t stat) {
    openingStat = stat;
    talkNext = 0;
    dialogOpen_ = stat >= STAT_OP02_1 && stat <= STAT_OP02_4;
    if (auto ok = part("mc_okButton")) ok->setVisible(dialogOpen_);
    if (dialogOpen_) hold(1);
    else if (stat == STAT_OP03_ANIM_1 || stat == STAT_OP03_ANIM_2) hold(holdSteps);
}

void OpeningPop::ChangeImageNo(std::int32_t num) {
    changeImageNo = num;
    if (num >= 1 && num <= 4) hold(holdSteps);
    else if (num == 0) hold(1);
}

void OpeningPop::onButton(std::int32_t code) {
    // Codes other than OK are dropped, and a second OK cannot raise talkNext again once the dialog
    // has closed.
    if (code != BUTTON_OK || !dialogOpen_) return;
    dialogOpen_ = false;
    if (auto ok = part("mc_okButton")) ok->setVisible(false);
    if (openingStat == STAT_OP02_4) changeMainPopPlayer = 1;
    talkNext = 1;
}

} // namespace game
