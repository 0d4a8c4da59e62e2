#pragma once
// One portrait of the picture book's character tab: a silhouette without its shadow until one
// of the character's stories is cleared (the player's character always shows). Locked or not,
// a tap reports the character. A tab may fill a cell first and draw its portrait on a later
// frame: until then the holder is empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
}

namespace game {

class SubStoryMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "SubStoryMC";
    static constexpr std::int32_t PLAYER = 1;
    static constexpr std::int32_t BLACK_CAT = 2;
    static constexpr double MAX_WIDTH = 101;
    static constexpr double MAX_HEIGHT = 161;
    static constexpr double CAT_SHRINK = 1.6;

    SubStoryMC();

    enum class Drawing { Now, Later };
    void ListContainerDataSet(std::int32_t _classifying, std::int32_t _itemNo, Drawing drawing = Drawing::Now);
    // Draws the filled character's portrait, once, at the size the cell shows it.
    void drawPicture();
    bool pictureDrawn() const { return drawn_; }
    bool isRelease() const { return release_ > 0; }
    void remove();

    // Whether a related-story cell ("│", or "MAIN8,SUB_21") names a cleared story.
    static bool storiesReleased(const std::string& cell);

    std::int32_t notifyParentDetailOpen = 0;

    std::int32_t charaNo() const { return charaNo_; }
    const std::shared_ptr<rt::Container>& image() const { return image_; }
    const std::shared_ptr<rt::PictureNode>& picture() const { return picture_; }
    const std::shared_ptr<rt::Node>& shadow() const { return shadow_; }
    const std::string& pictureName() const { return pictureName_; }

private:
    std::shared_ptr<rt::Container> image_;
    std::shared_ptr<rt::Node> shadow_;
    std::shared_ptr<rt::PictureNode> picture_;
    std::string pictureName_;
    std::int32_t charaNo_ = 0, release_ = 0;
    bool drawn_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
