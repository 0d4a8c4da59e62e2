#pragma once
// A part of the seated guest: one picture of the guest's type in the part's pose, horizontally
// centred; each part places its top.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
}

namespace game {

class FloorPictures;

class SeatedGuestPart : public rt::Clip {
public:
    void setPictures(std::shared_ptr<FloorPictures> pictures);
    // The picture of a guest type by name; an unknown name shows nothing.
    void setImage(std::string_view name);
    // The same by the type's position in Pro::CHARA_TYPE_ARR.
    void setImageType(std::int32_t type);
    const std::shared_ptr<rt::PictureNode>& image() const { return image_; }

protected:
    // `pose`: the part's pose among FloorPictures' guest pictures.
    SeatedGuestPart(std::string_view className, int pose);
    // Where the picture's top sits for `type`; `height` is the picture's (0 without one).
    virtual double topOf(std::int32_t type, double height) const = 0;

private:
    const int pose_;
    std::shared_ptr<FloorPictures> pictures_;
    std::shared_ptr<rt::PictureNode> image_;
};

} // namespace game
