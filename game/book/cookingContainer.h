#pragma once
// One cell of the dishes-by-ingredient grid: the dish's picture (dark while not announced) and
// how many units of the chosen ingredient its recipe takes.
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

class cookingContainer : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "cookingContainer";
    static constexpr double MAX_SIDE = 290;

    cookingContainer();

    void Init(std::int32_t _cookingNo);
    void remove();

    // How often `item` stands in a recipe cell ("1,1,3": 1 twice).
    static std::int32_t unitsOf(const std::string& recipe, std::int32_t item);

    std::int32_t cookingNo() const { return cookingNo_; }
    const std::shared_ptr<rt::Container>& image() const { return container_; }
    const std::shared_ptr<rt::PictureNode>& picture() const { return picture_; }
    const std::shared_ptr<rt::TextField>& unitsText() const { return units_; }

private:
    std::shared_ptr<rt::Container> container_;
    std::shared_ptr<rt::TextField> units_;
    std::shared_ptr<rt::PictureNode> picture_;
    std::int32_t cookingNo_ = 0;
};

} // namespace game
