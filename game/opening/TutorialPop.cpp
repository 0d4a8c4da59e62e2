/*
 * Shows tutorial pages and switches between them by visibility alone. Button handlers only record
 * a code in `buttonFlg`; `play_loop` takes it up, turns page 1 into page 2 or closes the pop.
 * `popOpen` chooses the first page on each opening, so nothing carries over from the last one.
 */
#include "game/opening/TutorialPop.h"

#include <string>

#include "game/data/Pro.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "runtime/display/Clip.h"

namespace game {

TutorialPop::TutorialPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    if (frameCount() >= OPEN_END_FRAME) onFrame(OPEN_END_FRAME, [this] { openEnd(); });
    if (frameCount() >= FRAME_END_FRAME) onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    if (frameCount() < FRAME_END_FRAME) logError("TutorialPop() @ the clip has too few frames for its scripts");
    dialogMC = child<rt::Container>("mc_dialog");
    haikeiMC = child<rt::Container>("mc_haikei");
    tutorial1_ = dialogMC ? dialogMC->child<rt::Clip>("tutorial_1") : nullptr;
    tutorial2_ = dialogMC ? dialogMC->child<rt::Clip>("tutorial_2") : nullptr;
    kansyaTuto_ = dialogMC ? dialogMC->child<rt::Clip>("mc_kansyaTuto") : nullptr;
    if (!tutorial1_ || !tutorial2_ || !kansyaTuto_) {
        logError("TutorialPop() @ a page is missing");
        return;
    }
    tutorial2_->setVisible(false);
    kansyaTuto_->setVisible(false);
    // Moves the arrow relative to where it stands, so this belongs in the constructor: repeated on
    // each opening, it would shift the arrow further every time.
    if (auto arrow = tutorial2_->child<rt::Node>("mc_arrowIcon"); arrow && main && main->pro)
        arrow->setY(arrow->y() - main->pro->dispCorrectionY);
    if (!main || !main->buttonManager) return;
    // The handlers capture `this` and may outlive the pop. The weak token expires with it, and
    // they check it before they touch a member.
    std::weak_ptr<bool> alive = alive_;
    const auto record = [this, alive](std::int32_t code) {
        return [this, alive, code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        };
    };
    if (auto next = tutorial1_->child<rt::Container>("mc_nextButton"))
        main->buttonManager->addEventListenerDownUp(next, record(BUTTON_NEXT), 0.9);
    for (const auto& page : {tutorial2_, kansyaTuto_}) {
        if (auto close = page->child<rt::Container>("mc_closeButton"))
            main->buttonManager->addEventListenerDownUp(close, record(BUTTON_CLOSE), 0.9);
    }
}

void TutorialPop::popOpen(std::int32_t num) {
    // With a page missing the pop doesn't open at all, so the lines below need no checks.
    if (!tutorial1_ || !tutorial2_ || !kansyaTuto_) return;
    openCommon();
    tutorial1_->setVisible(num == 0);
    tutorial2_->setVisible(false);
    kansyaTuto_->setVisible(num != 0);
}

void TutorialPop::popClose() { closeCommon(); }

void TutorialPop::play_loop() {
    // Read and cleared before acting, so one press is handled once.
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    // The visibility check ignores a recorded next press when page 1 is no longer the page shown.
    if (flg == BUTTON_NEXT && tutorial1_ && tutorial1_->visible()) {
        tutorial1_->setVisible(false);
        tutorial2_->setVisible(true);
    } else if (flg == BUTTON_CLOSE) {
        popClose();
    }
}

} // namespace game
