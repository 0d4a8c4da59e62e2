#include "game/services/ReviewPop.h"

#include <string>

#include "game/services/SysUtil.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {

ReviewPop::ReviewPop() : ServicePop(CLASS_NAME) {
    constexpr double pressScale = 0.9;
    wording_ = part(*dialogMC, "mc_wording");
    Tutility::toEnabled(wording_, false);
    wording_->stopAt(1);
    answers_[BUTTON_BORING] = part(*dialogMC, "button_boring");
    answers_[BUTTON_FUN] = part(*dialogMC, "button_fun");
    answers_[BUTTON_DONT_REVIEW] = part(*dialogMC, "button_dontReview");
    answers_[BUTTON_REVIEW] = part(*dialogMC, "button_review");
    addCloseButton(part(*dialogMC, "button_close"), closeHandler(), pressScale);
    for (std::int32_t code = BUTTON_BORING; code <= BUTTON_REVIEW; ++code)
        bindButton(answers_[static_cast<std::size_t>(code)], code, pressScale);
}

void ReviewPop::popOpen() {
    if (isDisp()) return;
    openCommon();
    if (isDisp()) enterStep(STAT_IS_FUN);
}

void ReviewPop::enterStep(std::int32_t step) {
    reviewStat_ = step;
    for (const auto& answer : answers_) {
        if (answer) answer->setVisible(false);
    }
    if (closeButton) closeButton->setVisible(false);
    wording_->stopAt(step);
    switch (step) {
    case STAT_IS_FUN:
        answers_[BUTTON_BORING]->setVisible(true);
        answers_[BUTTON_FUN]->setVisible(true);
        break;
    case STAT_IS_REVIEW:
        answers_[BUTTON_DONT_REVIEW]->setVisible(true);
        answers_[BUTTON_REVIEW]->setVisible(true);
        break;
    default:
        if (closeButton) closeButton->setVisible(true);
        break;
    }
}

void ReviewPop::play_loop() {
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    switch (flg) {
    case BUTTON_BORING:
        if (reviewStat_ == STAT_IS_FUN) enterStep(STAT_CLOSE);
        break;
    case BUTTON_FUN:
        if (reviewStat_ == STAT_IS_FUN) enterStep(STAT_IS_REVIEW);
        break;
    case BUTTON_DONT_REVIEW:
        if (reviewStat_ == STAT_IS_REVIEW) enterStep(STAT_CLOSE);
        break;
    case BUTTON_REVIEW:
        if (reviewStat_ != STAT_IS_REVIEW) break;
        SysUtil::openReview();
        enterStep(STAT_CLOSE);
        break;
    case BUTTON_CLOSE:
        if (reviewStat_ == STAT_CLOSE) closeCommon();
        break;
    default: break;
    }
}

void ReviewPop::remove() {
    wording_.reset();
    for (auto& answer : answers_) answer.reset();
    ServicePop::remove();
}

} // namespace game
