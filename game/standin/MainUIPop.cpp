/*
 * Shows the business timer, speed and end-of-time clips, and turns two buttons into report flags.
 * The constructor looks up the clips once and hides those that appear on demand; the other methods
 * skip a clip that was not found.
 */
#include "game/standin/MainUIPop.h"

#include <cmath>
#include <string>

#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "runtime/display/TextField.h"

namespace game {

MainUIPop::MainUIPop() : StandInPop(CLASS_NAME) {
    // speed_ stays null if the button could not be added, and setNum then leaves the speed frame
    // alone.
    speed_ = addButton("mc_speed", BUTTON_SPEED_UP, 1) ? part("mc_speed") : nullptr;
    addButton("mc_shopCloseIcon", BUTTON_SHOP_CLOSE);
    shopClose_ = part("mc_shopCloseIcon");
    floorTutorial = part("mc_floorTutorial");
    timeUp_ = part("mc_timeUpAnim");
    soldOut_ = part("mc_newtimeUpAnim");
    for (const auto& hidden : {floorTutorial, timeUp_, soldOut_, shopClose_}) {
        if (hidden) hidden->setVisible(false);
    }
}

void MainUIPop::setNum(double time, std::int32_t magnification) {
    // The fraction is cut off, not rounded: 59.9 shows 59.
    if (auto text = textField("mc_timerText")) text->setText(std::to_string(static_cast<long long>(std::trunc(time))));
    if (speed_) speed_->stopAt(magnification);
}

void MainUIPop::timeUpAnimPlay(bool storyFollows, bool timeUpFlg) {
    // The flag selects one clip; the other is not hidden here, only by timeUpAnimStop.
    const auto& shown = timeUpFlg ? timeUp_ : soldOut_;
    if (!shown) return;
    shown->setVisible(true);
    if (auto balloon = shown->child<rt::Clip>("mc_nekoFukidasi")) balloon->stopAt(storyFollows ? 1 : 2);
}

void MainUIPop::timeUpAnimStop() {
    if (timeUp_) timeUp_->setVisible(false);
    if (soldOut_) soldOut_->setVisible(false);
}

void MainUIPop::jumpButtonActive() {
    if (!shopClose_) return;
    if (ActiveFloor == 1) {
        shopClose_->setVisible(false);
        return;
    }
    // The bell rings only when the button turns from hidden to visible, so this can be called
    // repeatedly without repeating the sound.
    if (shopClose_->visible()) return;
    shopClose_->setVisible(true);
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE("SE_BELL");
}

void MainUIPop::onButton(std::int32_t code) {
    if (code == BUTTON_SPEED_UP) notifyParentSpeed = 1;
    else if (code == BUTTON_SHOP_CLOSE) notifyParentFloorClose = 1;
}

} // namespace game
