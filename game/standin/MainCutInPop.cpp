/*
 * Picks a cut-in clip by name, plays it and raises a flag once it reaches its end label. popOpen
 * chooses the clip and keeps it in playing_, which play_loop then watches on each step.
 */
#include "game/standin/MainCutInPop.h"

#include "game/ads/AdManager.h"
#include "game/data/SaveDataManager.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"

namespace game {

MainCutInPop::MainCutInPop() : StandInPop(CLASS_NAME) {}

std::shared_ptr<rt::Clip> MainCutInPop::cutInOf(std::string_view cutIn) const {
    if (cutIn == "OPEN_CUT_IN") return part("mc_cutIn_Open");
    if (cutIn == "CLOSE_CUT_IN") return part("mc_cutIn_Close");
    if (cutIn == "DAY_CUT_IN") return part("mc_cutIn_Day");
    return nullptr;
}

void MainCutInPop::popOpen(std::string_view cutIn) {
    // A call while shown leaves the type and the running clip as they are.
    if (isDisp()) return;
    type = std::string(cutIn);
    playing_ = cutInOf(cutIn);
    // An unknown name does not open the pop-up, and with playing_ null play_loop reports nothing.
    if (!playing_) {
        logError("popOpen() @ no cut-in \"" + type + "\"");
        return;
    }
    if (auto dialog = std::dynamic_pointer_cast<rt::Clip>(dialogMC)) dialog->stopAt(cutIn);
    if (cutIn == "DAY_CUT_IN") {
        Main* m = Main::getInstance();
        // On day 5 the clip shows 4 as the old day and 5 as the new one.
        const std::int32_t day = m && m->saveDataManager ? m->saveDataManager->dayCount() : 0;
        if (auto old = playing_->child<rt::Container>("mc_oldDay")) {
            if (auto text = old->child<rt::TextField>("day_num")) text->setText(std::to_string(day - 1));
        }
        if (auto next = playing_->child<rt::Container>("mc_nextDay")) {
            if (auto text = next->child<rt::TextField>("day_num")) text->setText(std::to_string(day));
        }
    }
    playing_->playFrom(2);
    openCommon();
}

void MainCutInPop::play_loop() {
    StandInPop::play_loop();
    // Reached or passed: a frame step frozen under the menu must not miss the end.
    if (!playing_) return;
    const int end = playing_->frameOfLabel("ANIM_END");
    // While the clip rests at or past the end, each step sets the flag again, even after the owner
    // has cleared it.
    if (end > 0 && playing_->frame() >= end) _notifyParentAnimEnd = 1;
}

void MainCutInPop::openEnd() {
    StandInPop::openEnd();
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->showFooter();
}

} // namespace game
