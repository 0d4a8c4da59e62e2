/*
 * Draws a back seat's chair as two pictures, chair and backrest, each in its own holder clip. The
 * level is remembered, so when a new picture set arrives picturesChanged first serves the head and
 * body and then redraws the chair at the same level.
 */
#include "game/floor/GuestSitBackMC.h"

#include "game/floor/FloorPictures.h"
#include "game/shell/DialogParts.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

GuestSitBackMC::GuestSitBackMC()
    : GuestSitPairMC(CLASS_NAME, true, guest_offsets::HEAD_BEHIND_BACK),
      backrest_(std::make_shared<rt::PictureNode>(nullptr, true)),
      chair_(std::make_shared<rt::PictureNode>(nullptr, true)) {
    mc_backrest = dialog_parts::requireClip(*this, "mc_backrest", CLASS_NAME);
    mc_chair = dialog_parts::requireClip(*this, "mc_chair", CLASS_NAME);
    mc_backrest->removeChildren();
    mc_chair->removeChildren();
    mc_backrest->addChild(backrest_);
    mc_chair->addChild(chair_);
}

void GuestSitBackMC::picturesChanged() {
    GuestSitPairMC::picturesChanged();
    chairImageSet(chairLevel_);
}

void GuestSitBackMC::chairImageSet(std::int32_t num) {
    chairLevel_ = num;
    FloorPictures& p = pictures();
    const auto& backrest = p.backrest(num);
    const auto& chair = p.chair(num);
    backrest_->setPicture(backrest);
    chair_->setPicture(chair);
    backrest_->setPosition(backrest ? -backrest->width() / 2.0 : 0, backrest ? -backrest->height() : 0);
    const double shift = num == 6 ? LEVEL_6_CHAIR_SHIFT : 0;
    // The picture's bottom centre sits on the holder's origin; at level 6 a chair 100 wide starts
    // at x -50 - 45 = -95.
    chair_->setPosition((chair ? -chair->width() / 2.0 : 0) + shift, chair ? -chair->height() : 0);
}

} // namespace game
