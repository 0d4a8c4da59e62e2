#pragma once
// One cell of the picture book's dish and monster grids: the entry's picture (a silhouette
// until it is found) and, for a dish, its price beside a coin. A tap, on a locked cell too,
// reports the entry's number for the tab to judge. A tab may fill a cell first and draw its
// picture on a later frame: until then the holder is empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class IconCookingMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "IconCookingMC";
    static constexpr std::int32_t KIND_DISH = 1;
    static constexpr std::int32_t KIND_MONSTER = 2;
    // The book's first dish, always shown as found and without a price.
    static constexpr std::int32_t OPEN_DISH = 110;
    static constexpr double MAX_SIDE = 100;

    IconCookingMC();
    ~IconCookingMC() override;

    enum class Drawing { Now, Later };
    void ListContainerDataSet(std::int32_t _classifying, std::int32_t _itemNo, Drawing drawing = Drawing::Now);
    // Draws the filled entry's picture, once; the picture drawn at the size the cell shows it.
    void drawPicture();
    bool pictureDrawn() const { return drawn_; }
    bool isRelease() const { return release_ > 0; }
    // Whether an entry counts as found, from the save alone (no cell needed).
    static bool released(std::int32_t _classifying, std::int32_t _itemNo);
    void remove();

    std::int32_t notifyParentDetailOpen = 0;

    std::int32_t itemNo() const { return itemNo_; }
    const std::string& pictureName() const { return pictureName_; }
    const std::shared_ptr<rt::Container>& image() const { return image_; }
    const std::shared_ptr<rt::PictureNode>& picture() const { return picture_; }
    const std::shared_ptr<rt::Container>& priceGroup() const { return foodNumUI_; }
    const std::shared_ptr<rt::TextField>& priceText() const { return foodNum_; }
    const std::shared_ptr<rt::PictureNode>& coinPicture() const { return coinPicture_; }

private:
    std::shared_ptr<rt::Container> image_, foodNumUI_, coin_;
    std::shared_ptr<rt::TextField> foodNum_;
    std::shared_ptr<rt::PictureNode> picture_, coinPicture_;
    std::int32_t kind_ = 0, itemNo_ = 0, release_ = 0;
    std::string pictureName_;
    bool drawn_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
