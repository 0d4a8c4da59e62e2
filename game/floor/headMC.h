#pragma once
// The seated guest's head: one picture, type + "_Sit_Head", horizontally centred with its top at the type's head offset.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
}

namespace game {

class FloorPictures;

class headMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "headMC";

    headMC();

    void setPictures(std::shared_ptr<FloorPictures> pictures);
    // The picture of a guest type by name; an unknown name shows nothing.
    void setImage(std::string_view name);
    // The same by the type's position in Pro::CHARA_TYPE_ARR.
    void setImageType(std::int32_t type);
    const std::shared_ptr<rt::PictureNode>& image() const { return image_; }

private:
    std::shared_ptr<FloorPictures> pictures_;
    std::shared_ptr<rt::PictureNode> image_;
};

} // namespace game
