/*
 * Runs the review prompt, from the request for a store review to the return to the title scene.
 * The button listeners only store a code in buttonFlg, and play_loop takes it on the next frame
 * and acts on it, so no panel or scene changes inside an input event. popOpen clears that flag
 * before it starts the shared opening, and frame hooks set by the constructor report the end of
 * the opening and of the whole timeline.
 */
#include "game/story/EndingReviewPop.h"

#include <string>
#include <utility>

#include "game/scenes/TitleScene.h"
#include "game/services/SysUtil.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "runtime/display/Clip.h"

namespace game {

EndingReviewPop::EndingReviewPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    dialogMC = child<rt::Container>("mc_dialog");
    haikeiMC = child<rt::Container>("mc_haikei");
    if (!dialogMC) logError("EndingReviewPop() @ no child \"mc_dialog\"");
    if (dialogMC) {
        panel1_ = dialogMC->child<rt::Clip>("mc_reviewDialog1");
        panel2_ = dialogMC->child<rt::Clip>("mc_reviewDialog2");
    }
    if (!panel1_ || !panel2_) logError("EndingReviewPop() @ no panel \"mc_reviewDialog1\" or \"mc_reviewDialog2\"");
    // The hooks are set only when the timeline reaches frame 19: frame 12 ends the opening and
    // frame 19 ends the clip's run.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("EndingReviewPop() @ fewer than 19 frames");
    }
    Main* m = Main::getInstance();
    const auto review = panel1_ ? panel1_->child<rt::Container>("mc_reviewButton") : nullptr;
    const auto close = panel1_ ? panel1_->child<rt::Container>("mc_CloseButton") : nullptr;
    const auto title = panel2_ ? panel2_->child<rt::Container>("mc_TitleButton") : nullptr;
    if (!review || !close || !title) logError("EndingReviewPop() @ a button is missing");
    if (m && m->buttonManager) {
        std::weak_ptr<bool> alive = alive_;
        // Builds the listener for one button code. Its weak reference to alive_ keeps an event
        // that outlasts the pop-up from writing to buttonFlg.
        const auto code = [this, alive](std::int32_t c) {
            return [this, alive, c](rt::Event&) {
                if (!alive.expired()) buttonFlg = c;
            };
        };
        if (review) m->buttonManager->addEventListenerDownUp(review, code(BUTTON_REVIEW), 0.9);
        if (title) m->buttonManager->addEventListenerDownUp(title, code(BUTTON_TITLE), 0.9);
        if (close) m->buttonManager->addEventListenerDownUp(close, code(BUTTON_CLOSE), 1);
    }
    stopAt(REST_FRAME);
    setX(0);
    setVisible(true);
}

void EndingReviewPop::popOpen() {
    // Nothing on the rest frame hits, but a press that did must not act on the opened panels.
    buttonFlg = 0;
    openCommon();
    // Each opening starts on panel 1, even if the previous one ended on panel 2.
    if (panel1_) panel1_->setVisible(true);
    if (panel2_) panel2_->setVisible(false);
}

void EndingReviewPop::play_loop() {
    // Reads and clears the code in one step, so a press acts once; 0 falls through to the default.
    const std::int32_t flg = std::exchange(buttonFlg, 0);
    Main* m = Main::getInstance();
    switch (flg) {
    case BUTTON_REVIEW:
        SysUtil::openReview();
        if (panel1_) panel1_->setVisible(false);
        if (panel2_) panel2_->setVisible(true);
        break;
    case BUTTON_CLOSE:
    case BUTTON_TITLE:
        // Sound effects are stopped before the scene change, so none runs on into the title.
        if (m && m->soundMaster) m->soundMaster->stopSEAll();
        if (m && m->sceneController) m->sceneController->toScene<TitleScene>();
        break;
    default:
        break;
    }
}

} // namespace game
