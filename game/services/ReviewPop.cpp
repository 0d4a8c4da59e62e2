#include "game/services/ReviewPop.h"

#include <string>

#include "game/services/SysUtil.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {

namespace {
constexpr int kOpenEndFrame = 15;
constexpr int kFrameEndFrame = 30;
constexpr double kPressScale = 0.9;
} // namespace

ReviewPop::ReviewPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    using dialog_parts::requireClip;
    if (frameCount() >= kFrameEndFrame) {
        onFrame(kOpenEndFrame, [this] { openEnd(); });
        onFrame(kFrameEndFrame, [this] { frameEnd(); });
    } else {
        logError("ReviewPop() @ fewer than 30 frames");
    }
    haikeiMC = requireClip(*this, "mc_haikei", CLASS_NAME);
    dialogMC = requireClip(*this, "mc_dialog", CLASS_NAME);
    wording_ = requireClip(*dialogMC, "mc_wording", CLASS_NAME);
    Tutility::toEnabled(wording_, false);
    wording_->stopAt(1);
    answers_[BUTTON_BORING] = requireClip(*dialogMC, "button_boring", CLASS_NAME);
    answers_[BUTTON_FUN] = requireClip(*dialogMC, "button_fun", CLASS_NAME);
    answers_[BUTTON_DONT_REVIEW] = requireClip(*dialogMC, "button_dontReview", CLASS_NAME);
    answers_[BUTTON_REVIEW] = requireClip(*dialogMC, "button_review", CLASS_NAME);
    addCloseButton(requireClip(*dialogMC, "button_close", CLASS_NAME), closeHandler(), kPressScale);
    if (!main || !main->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    for (std::int32_t code = BUTTON_BORING; code <= BUTTON_REVIEW; ++code) {
        main->buttonManager->addEventListenerDownUp(answers_[static_cast<std::size_t>(code)],
                                                    [this, alive, code](rt::Event&) {
                                                        if (!alive.expired()) buttonFlg = code;
                                                    },
                                                    kPressScale);
    }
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
    BasePop::remove();
    alive_.reset();
}

} // namespace game
