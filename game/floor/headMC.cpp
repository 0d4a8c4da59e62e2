#include "game/floor/headMC.h"

#include <string>
#include <utility>

#include "game/floor/FloorPictures.h"
#include "game/floor/GuestOffsets.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

headMC::headMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}), image_(std::make_shared<rt::PictureNode>(nullptr, true)) {
    removeChildren();
    addChild(image_);
}

void headMC::setPictures(std::shared_ptr<FloorPictures> pictures) { pictures_ = std::move(pictures); }

void headMC::setImage(std::string_view name) { setImageType(FloorPictures::typeIndex(name)); }

void headMC::setImageType(std::int32_t type) {
    if (!pictures_) pictures_ = std::make_shared<FloorPictures>();
    const auto& picture = pictures_->guest(type, FloorPictures::SIT_HEAD);
    image_->setPicture(picture);
    image_->setPosition(picture ? -picture->width() / 2.0 : 0, guest_offsets::at(guest_offsets::HEAD, type));
}

} // namespace game
