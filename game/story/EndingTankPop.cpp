/*
 * Shows an animated picture that leads on by a tap once its animation has ended. The picture takes
 * no input from popOpen until play_loop finds it on the "ANIM_END" frame. A tap after that is
 * stored in buttonFlg, and play_loop turns it into _notifyParentClose for the owner to read.
 */
#include "game/story/EndingTankPop.h"

#include <string>
#include <utility>

#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {
namespace {
constexpr std::string_view kAnimStart = "ANIM_START";
constexpr std::string_view kAnimEnd = "ANIM_END";
} // namespace

EndingTankPop::EndingTankPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    picture_ = child<rt::Clip>("mc_dialog");
    dialogMC = picture_;
    // A label frame of 0 means that the label does not exist; openEnd and play_loop test for the
    // same value.
    if (!picture_) {
        logError("EndingTankPop() @ no child \"mc_dialog\"");
    } else if (picture_->frameOfLabel(kAnimStart) == 0 || picture_->frameOfLabel(kAnimEnd) == 0) {
        // Without them the picture would never take the tap that leads on.
        logError("EndingTankPop() @ the picture lacks \"ANIM_START\" or \"ANIM_END\"");
    }
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("EndingTankPop() @ fewer than 18 frames");
    }
    Main* m = Main::getInstance();
    if (!picture_ || !m || !m->myClickManager) return;
    std::weak_ptr<bool> alive = alive_;
    m->myClickManager->addEventListener(picture_, [this, alive](rt::Event&) {
        if (!alive.expired()) buttonFlg = BUTTON_CLOSE;
    });
    m->myClickManager->setDownMeido(picture_, 0);
}

void EndingTankPop::popOpen() {
    openCommon();
    if (!picture_) return;
    picture_->setVisible(true);
    // Input goes off here already, as openEnd comes only at frame OPEN_END_FRAME and a tap could
    // land before it.
    Tutility::toEnabled(picture_, false);
}

void EndingTankPop::openEnd() {
    stop();
    if (!picture_) return;
    if (picture_->frameOfLabel(kAnimStart) > 0) picture_->playFrom(kAnimStart);
    Tutility::toEnabled(picture_, false);
}

bool EndingTankPop::pictureEnabled() const { return picture_ && picture_->inputEnabled(); }

void EndingTankPop::play_loop() {
    if (picture_) {
        // This check comes before the flag is read, so the frame that enables the picture can
        // already accept a tap.
        const int end = picture_->frameOfLabel(kAnimEnd);
        if (end > 0 && picture_->frame() == end) Tutility::toEnabled(picture_, true);
    }
    const std::int32_t flg = std::exchange(buttonFlg, 0);
    // A tap that slipped in before the end of the animation is dropped with the flag.
    if (flg == BUTTON_CLOSE && pictureEnabled()) _notifyParentClose = 1;
}

void EndingTankPop::popClose() {
    // Closes at once: the clip stops where it is, is hidden and parked, and _stat returns to 0
    // without the timeline running on to its end frame.
    stop();
    setVisible(false);
    setX(PARKED_X);
    _stat = 0;
}

} // namespace game
