#include "game/story/MainCutInPop.h"

#include <string>

#include "game/ads/AdManager.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr std::string_view kOpen = "OPEN_CUT_IN";
constexpr std::string_view kClose = "CLOSE_CUT_IN";
constexpr std::string_view kDay = "DAY_CUT_IN";

// The same rule as the thanks-day revenue bonus: the day's last decimal digit is 6 or 9.
bool thanksDay(std::int32_t day) {
    const std::string digits = std::to_string(day);
    return digits.back() == '6' || digits.back() == '9';
}

} // namespace

MainCutInPop::MainCutInPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    using dialog_parts::requireClip;
    haikeiMC = child<rt::Container>("mc_haikei");
    const auto dialog = requireClip(*this, "mc_dialog", CLASS_NAME);
    dialogMC = dialog;
    open_ = requireClip(*dialog, "mc_cutIn_Open", CLASS_NAME);
    close_ = requireClip(*dialog, "mc_cutIn_Close", CLASS_NAME);
    day_ = requireClip(*dialog, "mc_cutIn_Day", CLASS_NAME);
    openKansya_ = requireClip(*open_, "mc_kansyaDay", CLASS_NAME);
    dayKansya_ = requireClip(*day_, "mc_kansyaDay", CLASS_NAME);
    oldDay_ = requireClip(*day_, "mc_oldDay", CLASS_NAME);
    nextDay_ = requireClip(*day_, "mc_nextDay", CLASS_NAME);
    saveIcon_ = requireClip(*day_, "mc_saveIcon", CLASS_NAME);
    if (const Main* m = Main::getInstance(); m && m->pro) saveIcon_->setY(saveIcon_->y() - m->pro->dispCorrectionY);
    if (frameCount() >= CLOSE_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(CLOSE_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("MainCutInPop() @ " + std::to_string(frameCount()) + " frames, too few to open and close");
    }
}

void MainCutInPop::popOpen(std::string_view cutIn) {
    openCommon();
    type = std::string(cutIn);
    if (auto dialog = std::dynamic_pointer_cast<rt::Clip>(dialogMC)) dialog->stopAt(cutIn);
    for (const auto& clip : {open_, close_, day_}) clip->setVisible(false);

    const Main* m = Main::getInstance();
    const std::int32_t day = m && m->saveDataManager ? m->saveDataManager->dayCount() : 0;
    openKansya_->setVisible(thanksDay(day));
    dayKansya_->setVisible(thanksDay(day));

    playing_ = cutIn == kOpen ? open_ : cutIn == kClose ? close_ : cutIn == kDay ? day_ : nullptr;
    if (!playing_) {
        // Nothing would ever end it: let the owner close it at once.
        logError("popOpen() @ no cut-in \"" + type + "\"");
        _notifyParentAnimEnd = 1;
        return;
    }
    if (playing_ == day_) {
        saveIcon_->playFrom(2);
        // The result has already counted the day up.
        centreDay(*oldDay_, static_cast<std::int64_t>(day) - 1);
        centreDay(*nextDay_, day);
    }
    playing_->playFrom(2);
    playing_->setVisible(true);
    seenFrame_ = playing_->frame() - 1;
}

void MainCutInPop::centreDay(rt::Container& day, std::int64_t number) {
    const auto digits = dialog_parts::requireText(day, "day_num", CLASS_NAME);
    const auto suffix = dialog_parts::requireText(day, "text_day_Count", CLASS_NAME);
    digits->setText(std::to_string(number));
    // The fields' own boxes: the day clips scale as they come in, and a width read through that
    // scale comes back a hair short.
    const double width = digits->boxWidth();
    const std::int32_t half = rt::toInt32((width + suffix->boxWidth()) / 2);
    digits->setX(-half);
    suffix->setX(-half + width);
}

void MainCutInPop::play_loop() {
    // A parked pop reports nothing: a cut-in resting past its end would leave a stale report.
    if (!playing_ || !isDisp()) return;
    const int frame = playing_->frame();
    // Passed once per play: a request on every frame would restart the sky.
    const int header = playing_->frameOfLabel("HEADER_ANIM");
    if (header > 0 && seenFrame_ < header && frame >= header) {
        Main* m = Main::getInstance();
        if (m && m->pro && type == kOpen) m->pro->headerAnimFlg = 1;
        if (m && m->pro && type == kDay) m->pro->headerAnimFlg = 2;
    }
    seenFrame_ = frame;
    if (const int end = playing_->frameOfLabel("ANIM_END"); end > 0 && frame >= end) _notifyParentAnimEnd = 1;
}

void MainCutInPop::openEnd() {
    BasePop::openEnd();
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->showFooter();
}

} // namespace game
