#pragma once
// One row of the ingredient book: frame, picture, name and stock of one ingredient. A tap
// reports the ingredient for the tab to judge; the tab plays the sound.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class IllustratedMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "IllustratedMC";
    static constexpr double NAME_SPACING = -5;

    IllustratedMC();

    void ListContainerDataSet(std::int32_t classifying, std::int32_t _itemNo);
    void play_loop() {}

    std::int32_t notifyParentDetailOpen = 0;

    std::int32_t itemNo() const { return itemNo_; }
    const std::shared_ptr<rt::TextField>& nameText() const { return name_; }
    const std::shared_ptr<rt::TextField>& stockText() const { return stock_; }
    const std::shared_ptr<rt::PictureNode>& framePicture() const { return framePicture_; }
    const std::shared_ptr<rt::PictureNode>& itemPicture() const { return itemPicture_; }

private:
    std::shared_ptr<rt::Container> frame_, icon_;
    std::shared_ptr<rt::TextField> name_, stock_;
    std::shared_ptr<rt::PictureNode> framePicture_, itemPicture_;
    std::int32_t itemNo_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
