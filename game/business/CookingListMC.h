#pragma once
// One dish row of the day preparation: row number, name, portions, picture, price with its
// coin and the recipe strip; a new-dish mark, a side-story icon and a recipe button that
// reports the dish. A cleared row shows nothing and reports nothing.
//
// Children: the holders `mc_foodNumber`, `mc_foodImage`, `mc_moneyContainer`, `mc_itemALL`;
// the texts `text_foodName`, `text_cookingNum`, `text_getMoney`; `mc_foodFrame`, `mc_newUI`,
// `mc_storyIcon` and the button `mc_recipeButton`.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/business/DishPrice.h"
#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class CookingListMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "CookingListMC";
    static constexpr double PRESS_SCALE = 0.9;

    CookingListMC();

    // Dish `num` in row `listNum` with `cnt` portions; 0 clears the row. The flag changes nothing.
    void SetFoodData(std::int32_t listNum, std::int32_t num, std::int32_t cnt, bool flag = false);
    std::int32_t GetFoodSubScenarioData() const { return dish_; }
    // Until the next SetFoodData.
    void setSubScenarioIcon();

    std::int32_t notifyParentRecipe() const { return notifyParentRecipe_; }
    void setNotifyParentRecipe(std::int32_t v) { notifyParentRecipe_ = v; }

    // What the holders show, for checks: the dish picture and the strip's pictures.
    const std::shared_ptr<rt::PictureNode>& foodPicture() const { return food_; }
    const std::array<std::shared_ptr<rt::PictureNode>, DishPrice::STRIP_MAX>& stripPictures() const { return strip_; }

private:
    void clear();
    void fillPicture(rt::PictureNode& node, const std::string& name, bool centred);
    std::shared_ptr<rt::TextField> text(std::string_view name) const;
    void show(std::string_view name, bool on);

    std::shared_ptr<rt::Clip> foodImageHolder_;
    std::shared_ptr<rt::PictureNode> number_;
    std::shared_ptr<rt::PictureNode> food_;
    std::shared_ptr<rt::PictureNode> coin_;
    std::array<std::shared_ptr<rt::PictureNode>, DishPrice::STRIP_MAX> strip_{};
    std::int32_t dish_ = 0;
    std::int32_t notifyParentRecipe_ = 0;
    // Held weakly by the recipe button's handler.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
