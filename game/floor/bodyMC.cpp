#include "game/floor/bodyMC.h"

#include <string>
#include <utility>

#include "game/floor/FloorPictures.h"
#include "game/floor/GuestOffsets.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

bodyMC::bodyMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}), image_(std::make_shared<rt::PictureNode>(nullptr, true)) {
    removeChildren();
    addChild(image_);
}

void bodyMC::setPictures(std::shared_ptr<FloorPictures> pictures) { pictures_ = std::move(pictures); }

void bodyMC::setImage(std::string_view name) { setImageType(FloorPictures::typeIndex(name)); }

void bodyMC::setImageType(std::int32_t type) {
    if (!pictures_) pictures_ = std::make_shared<FloorPictures>();
    const auto& picture = pictures_->guest(type, FloorPictures::SIT_BODY);
    image_->setPicture(picture);
    const double height = picture ? picture->height() : 0;
    const auto top = guest_offsets::bodyTop(type);
    image_->setPosition(picture ? -picture->width() / 2.0 : 0, top ? *top : -height);
}

} // namespace game
