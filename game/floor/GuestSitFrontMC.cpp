/*
 * Shows the guest as one picture whose pose follows animCount. seatGuest stores the type and its
 * top y, which eatStep then reuses in each frame.
 */
#include "game/floor/GuestSitFrontMC.h"

#include "game/floor/FloorPictures.h"
#include "game/floor/GuestOffsets.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

GuestSitFrontMC::GuestSitFrontMC()
    : GuestSitBaseMC(CLASS_NAME, "mc_Container", true), image_(std::make_shared<rt::PictureNode>(nullptr, true)) {
    mc_Container = guestHolder_;
    mc_Container->removeChildren();
    mc_Container->addChild(image_);
}

void GuestSitFrontMC::seatGuest(std::int32_t type) {
    imageType_ = type;
    image_posY = guest_offsets::at(guest_offsets::FRONT, type);
    // The first pose at once, so the seat never shows the guest before.
    const auto& picture = pictures().guest(type, FloorPictures::SIT_1);
    image_->setPicture(picture);
    image_->setPosition(picture ? -picture->width() / 2.0 : 0, image_posY);
}

void GuestSitFrontMC::eatStep(std::int32_t magnification) {
    // Poses cover counts 0-3, 4-7 and 8-11 and are drawn before the count moves. At speed 3 the
    // counts 0, 3, 6, 9 give poses 0, 0, 1, 2, and 12 wraps to 0.
    const int pose = animCount <= 3 ? 0 : animCount <= 7 ? 1 : 2;
    const auto& picture = pictures().guest(imageType_, FloorPictures::SIT_1 + pose);
    image_->setPicture(picture);
    image_->setPosition(picture ? -picture->width() / 2.0 : 0, image_posY);
    animCount += magnification;
    if (animCount >= 12) animCount = 0;
}

} // namespace game
