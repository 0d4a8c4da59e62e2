/*
 * Shows one picture, chosen by guest type and the part's fixed pose, on a single node that is
 * placed again at each change, with the subclass supplying the top through topOf.
 */
#include "game/floor/SeatedGuestPart.h"

#include <utility>

#include "game/floor/FloorPictures.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

SeatedGuestPart::SeatedGuestPart(std::string_view className, int pose)
    : rt::Clip(rt::Clip::ForClass{className}), pose_(pose), image_(std::make_shared<rt::PictureNode>(nullptr, true)) {
    removeChildren();
    addChild(image_);
}

void SeatedGuestPart::setPictures(std::shared_ptr<FloorPictures> pictures) { pictures_ = std::move(pictures); }

void SeatedGuestPart::setImage(std::string_view name) { setImageType(FloorPictures::typeIndex(name)); }

void SeatedGuestPart::setImageType(std::int32_t type) {
    // A part that was given no store creates its own on first use.
    if (!pictures_) pictures_ = std::make_shared<FloorPictures>();
    const auto& picture = pictures_->guest(type, pose_);
    image_->setPicture(picture);
    // A picture 51 wide sits at x -25.5.
    image_->setPosition(picture ? -picture->width() / 2.0 : 0, topOf(type, picture ? picture->height() : 0));
}

} // namespace game
