/*
 * Runs the overlay over the floors, settling presses, hearts and bells once per frame. Button
 * handlers just store a code in buttonFlg; play_loop() takes it, moves the hearts, refreshes the
 * bells and then turns the code into a notifyParent value for the scene. Hearts come from a fixed
 * pool: the gap between guests tapped and hearts started decides how many take off, and the
 * counter rises when one lands. popOpen() resets the pool and both counts.
 */
#include "game/hud/MainUIPop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/data/SaveDataManager.h"
#include "game/hud/HeartAnimMC.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/util/K3.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace game {

MainUIPop::MainUIPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    using dialog_parts::requireClip;
    using dialog_parts::requireText;
    mc_timerFrame = requireClip(*this, "mc_timerFrame", CLASS_NAME);
    timerText_ = requireText(*mc_timerFrame, "mc_timerText", CLASS_NAME);
    mc_speed = requireClip(*this, "mc_speed", CLASS_NAME);
    mc_tapGestCnt = requireClip(*this, "mc_tapGestCnt", CLASS_NAME);
    counterText_ = requireText(*mc_tapGestCnt, "mc_timerText", CLASS_NAME);
    mc_Bonus_Top = requireClip(*this, "mc_Bonus_Top", CLASS_NAME);
    mc_Bonus_Bottom = requireClip(*this, "mc_Bonus_Bottom", CLASS_NAME);
    floorTutorial = requireClip(*this, "mc_floorTutorial", CLASS_NAME);
    mc_tutoTop = requireClip(*floorTutorial, "mc_tutoTop", CLASS_NAME);
    mc_tutoBottom = requireClip(*floorTutorial, "mc_tutoBottom", CLASS_NAME);
    mc_timeUpAnim = requireClip(*this, "mc_timeUpAnim", CLASS_NAME);
    mc_nekoFukidasi = requireClip(*mc_timeUpAnim, "mc_nekoFukidasi", CLASS_NAME);
    mc_newtimeUpAnim = requireClip(*this, "mc_newtimeUpAnim", CLASS_NAME);
    mc_shopCloseIcon = requireClip(*this, "mc_shopCloseIcon", CLASS_NAME);
    mc_heartAnimArea = requireClip(*this, "mc_heartAnimArea", CLASS_NAME);

    Main* m = Main::getInstance();
    if (m && m->buttonManager) {
        ButtonManager& manager = *m->buttonManager;
        const std::weak_ptr<bool> alive = alive_;
        // The handlers hold a raw this, so they test the weak token first: a press delivered after
        // the overlay is destroyed touches no member. Of several presses between two frames the
        // last one wins.
        const auto press = [this, alive](std::int32_t code) {
            return [this, alive, code](rt::Event&) {
                if (!alive.expired()) buttonFlg = code;
            };
        };
        manager.addEventListenerDownUp(mc_speed, press(BUTTON_SPEED_UP), 1);
        manager.addEventListenerDownUp(mc_Bonus_Top, press(BUTTON_BONUS_TOP), 0.9);
        manager.addEventListenerDownUp(mc_Bonus_Bottom, press(BUTTON_BONUS_BOTTOM), 0.9);
        manager.addEventListenerDownUp(mc_shopCloseIcon, press(BUTTON_SHOP_CLOSE), 0.9);
    }

    mc_heartAnimArea->removeChildren();
    Tutility::toEnabled(mc_heartAnimArea, false);
    // Slots run from 1 to heart_MAX and index 0 stays null. The hearts are made once here and
    // reused, so the later loops dereference them without a null test.
    for (std::int32_t i = 1; i <= heart_MAX; ++i) {
        auto heart = std::make_shared<HeartAnimMC>();
        heart->setVisible(false);
        mc_heartAnimArea->addChild(heart);
        animMC[static_cast<std::size_t>(i)] = heart;
    }
    floorTutorial->setVisible(false);

    // On a tall screen the controls keep to the screen's edges.
    const double extra = m && m->pro ? m->pro->dispCorrectionY : 0;
    // The shift is relative to the current y, so running it twice would move the controls twice.
    // targetY() reads the counter's y live and follows it.
    for (const auto& up : {mc_speed, mc_timerFrame, mc_tapGestCnt, mc_shopCloseIcon, mc_Bonus_Top, mc_tutoTop}) {
        up->setY(up->y() - extra);
    }
    for (const auto& down : {mc_Bonus_Bottom, mc_tutoBottom}) down->setY(down->y() + extra);
}

MainUIPop::~MainUIPop() = default;

std::shared_ptr<HeartAnimMC> MainUIPop::heart(std::int32_t i) const {
    return i >= 1 && i <= heart_MAX ? animMC[static_cast<std::size_t>(i)] : nullptr;
}

void MainUIPop::playBell() const {
    if (main && main->soundMaster) main->soundMaster->playSE("SE_BELL");
}

void MainUIPop::popOpen() {
    if (_stat > 0) return;
    _stat = 1;
    setPosition(0, 0);
    setVisible(true);
    mc_timeUpAnim->setVisible(false);
    mc_newtimeUpAnim->setVisible(false);
    timerText_->setText("180");
    // The remembered values change together with the texts; left stale, they could make setNum()
    // or setCounterText() take a new value for one already on screen.
    shownTime_ = 180;
    counterText_->setText("0");
    shownCunter_ = 0;
    mc_shopCloseIcon->setVisible(false);
    mc_Bonus_Top->setVisible(false);
    mc_Bonus_Bottom->setVisible(false);
    for (std::int32_t i = 1; i <= heart_MAX; ++i) {
        HeartAnimMC& heart = *animMC[static_cast<std::size_t>(i)];
        heart.reset();
        heart.setVisible(false);
    }
    cunter_ = 0;
    // Starting from 0 means that taps already counted in pro.tapGuestCnt get their hearts from the
    // next frame on.
    setDataTapGest_ = 0;
}

void MainUIPop::popClose() {
    if (_stat == 0) return;
    _stat = 0;
    mc_timeUpAnim->setVisible(false);
    setVisible(false);
    setPosition(0, 0);
    if (main && main->pro) main->pro->tapGuestPosReset();
}

void MainUIPop::setNum(double time, std::int32_t magnification) {
    // The clamp keeps the cast within the range of int32. Truncation goes toward zero, so 12.9
    // shows 12, and the text is rewritten only when the whole number changes.
    const auto whole = static_cast<std::int32_t>(std::clamp(std::trunc(time), -1e9, 1e9));
    if (whole != shownTime_) {
        timerText_->setText(std::to_string(whole));
        shownTime_ = whole;
    }
    // The factor doubles as the frame number of the clip.
    mc_speed->stopAt(magnification);
}

void MainUIPop::play_loop() {
    // Taken and cleared first, so that one press acts in one frame; 0 means no press.
    const std::int32_t press = buttonFlg;
    buttonFlg = 0;
    heartsLoop();

    // A bell is wanted when at least one floor on its side is calling. With ActiveFloor 3 the top
    // bell looks at floors 1 and 2; ActiveFloor 0 wants neither bell.
    const bool top = ActiveFloor > 0 && [&] {
        for (std::int32_t f = 1; f < ActiveFloor; ++f)
            if (calling(f)) return true;
        return false;
    }();
    const bool bottom = ActiveFloor > 0 && [&] {
        for (std::int32_t f = ActiveFloor + 1; f <= Pro::FLOOR_MAX; ++f)
            if (calling(f)) return true;
        return false;
    }();
    bell(mc_Bonus_Top, top, true);
    // Runs second, so when both bells are wanted during the tutorial the pointer ends up at the
    // bottom one.
    bell(mc_Bonus_Bottom, bottom, false);

    switch (press) {
    case BUTTON_SPEED_UP:
        notifyParentSpeed = 1;
        break;
    case BUTTON_BONUS_TOP:
        // Searches outward, so the nearest calling floor is reported: from floor 4 with 1 and 3
        // calling, that is 3. If the call has ended meanwhile, nothing is reported.
        for (std::int32_t f = ActiveFloor - 1; f >= 1; --f) {
            if (calling(f)) {
                notifyParentBours = f;
                break;
            }
        }
        endTutorial();
        break;
    case BUTTON_BONUS_BOTTOM:
        for (std::int32_t f = ActiveFloor + 1; f <= Pro::FLOOR_MAX; ++f) {
            if (calling(f)) {
                notifyParentBours = f;
                break;
            }
        }
        endTutorial();
        break;
    case BUTTON_SHOP_CLOSE:
        notifyParentFloorClose = 1;
        break;
    default:
        break;
    }
}

// callFloor is indexed by floor number. Missing game data, a floor out of range or a state other
// than 1 counts as not calling.
bool MainUIPop::calling(std::int32_t floor) const {
    const Pro* p = main ? main->pro.get() : nullptr;
    return p && floor >= 1 && floor <= Pro::FLOOR_MAX && p->callFloor[static_cast<std::size_t>(floor)] == 1;
}

bool MainUIPop::tutorialPending() const {
    return main && main->saveDataManager && main->saveDataManager->floorTutorial() != 0;
}

void MainUIPop::endTutorial() {
    // This test also covers the null checks that the write to saveDataManager below depends on.
    if (!tutorialPending()) return;
    floorTutorial->setVisible(false);
    main->saveDataManager->setFloorTutorial(0);
}

void MainUIPop::bell(const std::shared_ptr<rt::Clip>& bellClip, bool wanted, bool top) {
    if (!wanted) {
        bellClip->setVisible(false);
        return;
    }
    // Visibility serves as the memory of the last frame: the sound plays when the bell turns from
    // hidden to shown, not on the frames after.
    if (!bellClip->visible()) playBell();
    bellClip->setVisible(true);
    if (!tutorialPending()) return;
    floorTutorial->setVisible(true);
    mc_tutoTop->setVisible(top);
    mc_tutoBottom->setVisible(!top);
    setChildIndex(bellClip.get(), numChildren() - 1);
}

// --- hearts -------------------------------------------------------------------------------------

double MainUIPop::targetX() const { return mc_tapGestCnt->x() - 23; }
// Each floor is one page further down the stack: on floor 3 the target is the counter's y plus
// 2840. Hearts in flight turn to the new target when ActiveFloor changes.
double MainUIPop::targetY() const { return mc_tapGestCnt->y() + PAGE_HEIGHT * (ActiveFloor - 1); }

void MainUIPop::heartsLoop() {
    mc_heartAnimArea->setY(mainPop_Y);
    if (main && main->pro) startHearts(*main->pro);
    // Starting comes before flying, so a new heart moves in the frame it appears. Resets wait for
    // the second pass, so a slot freed there can be picked in the next frame at the earliest.
    for (std::int32_t i = 1; i <= heart_MAX; ++i) {
        HeartAnimMC& heart = *animMC[static_cast<std::size_t>(i)];
        if (heart.animStat == 1) flyHeart(heart);
    }
    for (std::int32_t i = 1; i <= heart_MAX; ++i) {
        HeartAnimMC& heart = *animMC[static_cast<std::size_t>(i)];
        if (heart.animEnd == 1) heart.reset();
    }
    setCounterText();
}

void MainUIPop::startHearts(Pro& pro) {
    // Taps that have no heart yet: 5 tapped and 3 started gives 2. The number is fixed before the
    // loop because setDataTapGest_ grows inside it.
    const std::int32_t n = pro.tapGuestCnt - setDataTapGest_;
    for (std::int32_t j = 1; j <= n; ++j) {
        HeartAnimMC* slot = nullptr;
        for (std::int32_t i = 1; i <= heart_MAX && !slot; ++i) {
            HeartAnimMC& heart = *animMC[static_cast<std::size_t>(i)];
            if (heart.animSet == 0) slot = &heart;
        }
        if (!slot) return; // the rest start in a later frame
        Pro::TapGuestPos at;
        if (const auto found = pro.tapGuestPos.find(pro.tapGuestCnt - (j - 1)); found != pro.tapGuestPos.end()) {
            at = found->second;
        }
        const double x = at.X;
        const double y = at.Y + PAGE_HEIGHT * (at.FLOOR - 1);
        slot->setPosition(x, y);
        slot->startX = x;
        slot->startY = y;
        // The start x becomes a sideways offset of the aim point, which flyHeart() wears down to
        // 0.
        slot->animCnt = static_cast<std::int32_t>(std::clamp(std::trunc(x), -1e9, 1e9));
        slot->animSpeed = HEART_SPEED;
        slot->animStat = 1;
        slot->animSet = 1;
        slot->setAlpha(1);
        slot->setVisible(true);
        setDataTapGest_ += 1;
    }
}

void MainUIPop::flyHeart(HeartAnimMC& heart) {
    const double tx = targetX();
    const double ty = targetY();
    // animEnd hands the heart to the reset pass in heartsLoop(). The count rises here and not at
    // the start, so the number follows the hearts seen arriving.
    if (K3::hitTest(heart.x(), heart.y(), 1, tx, ty, TARGET_RADIUS)) {
        heart.animEnd = 1;
        if (heart.visible()) {
            cunter_ += 1;
            mc_tapGestCnt->playFrom(2);
        }
        heart.setVisible(false);
        return;
    }
    // a is the distance left; b is the gain on the starting distance, negative while the path
    // bends away from the target. Near the target the speed falls with a: 100 left gives 11. Early
    // in a longer flight it grows with b but stays at half speed or more: b of 150 gives 16.5, b
    // of 20 gives 11.
    const double a = K3::dist(heart.x(), heart.y(), tx, ty);
    const double b = K3::dist(heart.startX, heart.startY, tx, ty) - a;
    if (a <= 200) heart.animSpeed = HEART_SPEED * a / 200;
    else if (b <= 200) heart.animSpeed = HEART_SPEED * std::max(b, 100.0) / 200;
    else heart.animSpeed = HEART_SPEED;
    heart.setAlpha(a <= 50 ? a / 50 : 1);
    // Aiming animCnt to the right of the target curves the path, which straightens as the offset
    // shrinks. A heart starting at x 300, more than 200 away, moves 11 in its first frame and
    // leaves an offset of 289.
    const double angle = K3::rad(heart.x(), heart.y(), tx + heart.animCnt, ty);
    heart.setPosition(heart.x() + std::cos(angle) * heart.animSpeed, heart.y() + std::sin(angle) * heart.animSpeed);
    heart.animCnt = std::max(0, static_cast<std::int32_t>(std::trunc(heart.animCnt - heart.animSpeed)));
}

void MainUIPop::setCounterText() {
    if (cunter_ == shownCunter_) return;
    counterText_->setText(std::to_string(cunter_));
    shownCunter_ = cunter_;
}

// --- time-up --------------------------------------------------------------------------------------

void MainUIPop::timeUpAnimPlay(bool storyFollows, bool timeUpFlg) {
    // A visible clip counts as already started, so repeated calls do not restart it.
    if (timeUpFlg) {
        if (mc_timeUpAnim->visible()) return;
        playBell();
        mc_timeUpAnim->playFrom(2);
        mc_nekoFukidasi->stopAt(storyFollows ? 1 : 2);
        mc_timeUpAnim->setVisible(true);
        return;
    }
    if (!mc_newtimeUpAnim->visible()) {
        playBell();
        mc_newtimeUpAnim->playFrom(2);
        mc_newtimeUpAnim->setVisible(true);
    }
    // The second clip waits for the first to reach ANIM_END, so with a story to follow this method
    // has to be called again until then.
    if (storyFollows && !mc_timeUpAnim->visible() && mc_newtimeUpAnim->frameLabel() == "ANIM_END") {
        playBell();
        mc_timeUpAnim->playFrom(2);
        mc_nekoFukidasi->stopAt(1);
        mc_timeUpAnim->setVisible(true);
    }
}

// mc_newtimeUpAnim is left alone here; within this class popOpen() is what hides it.
void MainUIPop::timeUpAnimStop() {
    if (!mc_timeUpAnim->visible()) return;
    mc_timeUpAnim->stopAt(1);
    mc_timeUpAnim->setVisible(false);
}

void MainUIPop::jumpButtonActive() {
    if (ActiveFloor == 1) {
        mc_shopCloseIcon->setVisible(false);
        return;
    }
    // Rings once on the change from hidden to shown, as bell() does.
    if (mc_shopCloseIcon->visible()) return;
    mc_shopCloseIcon->setVisible(true);
    playBell();
}

} // namespace game
