/*
 * Runs the numbered child clips as a switch: Anim hides and rewinds them, starts the chosen one
 * and records its number in oldNo_. Move reads that number and advances the walk position, which
 * Anim hands on to the other clips when the walk ends. Anim_Loop polls the clips for their end
 * label, to be called once per frame, and either starts the follow-up animation or raises
 * AnimEndFlg. That flag is not lowered here; whoever waits on it must clear it.
 */
#include "game/floor/NekoAnimAll.h"

#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Main.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {
namespace {

constexpr std::string_view kAnimEnd = "ANIM_END";

bool showsEnd(const std::shared_ptr<rt::Clip>& clip) { return clip && clip->frameLabel() == kAnimEnd; }

} // namespace

NekoAnimAll::NekoAnimAll() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    for (std::size_t no = 1; no < ANIM_NAMES.size(); ++no) {
        anims_[no] = child<rt::Clip>(ANIM_NAMES[no]);
        if (!anims_[no]) {
            logError("NekoAnimAll() @ no child \"" + std::string(ANIM_NAMES[no]) + "\"; that animation shows nothing");
            continue;
        }
        anims_[no]->setVisible(no == ANIM_MOVE);
        if (no != ANIM_MOVE) anims_[no]->stopAt(1);
    }
    if (anims_[ANIM_MOVE]) mc_movePos = anims_[ANIM_MOVE]->child<rt::Clip>("mc_movePos");
    if (anims_[ANIM_JUMP]) mc_nekoimage = anims_[ANIM_JUMP]->child<rt::Clip>("mc_nekoimage");
    mc_nekoTalkUIAnim = child<rt::Clip>("mc_nekoTalkUIAnim");
    facePicture_ = rt::make<rt::PictureNode>(nullptr, true);
    if (mc_nekoimage) {
        // The face replaces whatever the holder was drawn with.
        mc_nekoimage->removeChildren();
        mc_nekoimage->addChild(facePicture_);
    }
}

const std::shared_ptr<rt::Clip>& NekoAnimAll::anim(std::int32_t num) const {
    static const std::shared_ptr<rt::Clip> none;
    return num >= 1 && num <= ANIM_MAX ? anims_[static_cast<std::size_t>(num)] : none;
}

void NekoAnimAll::Anim(std::int32_t num) {
    // Asking for the current number changes nothing, so a running clip is not restarted.
    if (num == oldNo_) return;
    if (oldNo_ == ANIM_MOVE) {
        // The next animation starts where the cat walked.
        for (std::size_t no = 2; no < anims_.size(); ++no) {
            if (anims_[no]) anims_[no]->setX(pos_);
        }
    }
    for (std::size_t no = 1; no < anims_.size(); ++no) {
        if (!anims_[no]) continue;
        anims_[no]->setVisible(false);
        anims_[no]->stopAt(1);
    }
    // A number outside 1 to 12, or a missing child, leaves the clips hidden, yet oldNo_ still
    // takes the number, so Move stands still until Anim(1).
    if (const auto& clip = anim(num)) {
        clip->setVisible(true);
        clip->playFrom(1);
    }
    if (num == ANIM_JUMP) Image("normal");
    oldNo_ = num;
}

void NekoAnimAll::Anim_Loop() {
    if (showsEnd(anims_[ANIM_FLY])) Anim(ANIM_SCREW_DEPARTURE);
    if (showsEnd(anims_[ANIM_SCREW_RETURN])) Anim(ANIM_HOME);
    if (showsEnd(anims_[ANIM_HOME])) {
        // Leaving the labelled end frame keeps the next call from raising the flag again after the
        // caller has cleared it.
        anims_[ANIM_HOME]->stopAt(HOME_REST_FRAME);
        AnimEndFlg = 1;
    }
    if (showsEnd(anims_[ANIM_SLEEP])) {
        anims_[ANIM_SLEEP]->stopAt(1);
        AnimEndFlg = 1;
    }
}

void NekoAnimAll::Anim_Skip() {
    Anim(ANIM_HOME);
    if (anims_[ANIM_HOME]) anims_[ANIM_HOME]->stopAt(HOME_REST_FRAME);
    AnimEndFlg = 1;
}

void NekoAnimAll::Move() {
    if (oldNo_ != ANIM_MOVE) return;
    // The turn is tested before the step, so the walk overshoots slightly: 147 steps of 1.5 reach
    // 220.5, the next call turns and goes to 219.
    if (pos_ >= WALK_END && flg_ == 0) {
        flg_ = 1;
        if (mc_movePos) mc_movePos->setScaleX(-1);
    } else if (pos_ <= 0 && flg_ == 1) {
        flg_ = 0;
        if (mc_movePos) mc_movePos->setScaleX(1);
    }
    pos_ += flg_ == 0 ? WALK_STEP : -WALK_STEP;
    if (anims_[ANIM_MOVE]) anims_[ANIM_MOVE]->setX(pos_);
}

void NekoAnimAll::Image(std::string_view tagStr) {
    face_ = "kuroneko_" + std::string(tagStr);
    Main* m = Main::getInstance();
    auto picture = m && m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp(face_) : nullptr;
    if (picture) {
        facePicture_->setScaleX(FACE_SCALE);
        facePicture_->setScaleY(FACE_SCALE);
        // The offset uses the scaled size: a picture 200 wide sits at x -52.2, half of 104.4.
        facePicture_->setPosition(-picture->width() * FACE_SCALE / 2, -picture->height() * FACE_SCALE / 2);
    }
    // A null picture is set as well, which removes the previous face.
    facePicture_->setPicture(std::move(picture));
}

} // namespace game
