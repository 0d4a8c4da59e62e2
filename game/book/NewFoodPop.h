#pragma once
// The new-dish announcement: the dishes whose ingredients have all been found and that were
// never announced, one after another, each with its picture, name, ingredients and price and a
// button asking for its detail page. The selection marks them announced in the save at once,
// so a dish selected in a scene that never opens the pop-up is not announced again.
//
// A skip tap while a dish is still being revealed completes its reveal; the next one moves to
// the next dish. The close button comes with the last dish. While it is shown the medium
// rectangle stands in `adDummy` and the banner footer is down.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class NewFoodPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "NewFoodPop";
    // The dish the picture book never announces.
    static constexpr std::int32_t UNLISTED_DISH = 110;
    static constexpr std::int32_t DISH_MAX = 110;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr std::int32_t BUTTON_SKIP = 1;
    static constexpr std::int32_t BUTTON_ZUKAN = 2;
    static constexpr std::size_t SLOTS = 5;
    static constexpr double PICTURE_MAX_WIDTH = 240;

    NewFoodPop();

    // Settles which dishes are new and marks them announced (a flush for each).
    void newCookingSort();
    void popOpen();
    void openEnd() override;
    void play_loop() override;
    void popClose();
    // The rectangle in `adDummy`, when one is ready and none is shown.
    void RectanOpen();
    void RectanClose();

    std::int32_t newFoodNumMax = 0;
    std::int32_t zukanNumber = 0;

    // The different ingredients a recipe cell shows, in order: "│", repeats and entries that
    // are not ingredient numbers are skipped, at most five (more are logged).
    static std::vector<std::int32_t> shownIngredients(const std::string& recipe);
    // The dish picture's scale: its own size up to 240 px wide, shrunk to 240 px beyond.
    static double pictureScale(double width) { return width > PICTURE_MAX_WIDTH ? PICTURE_MAX_WIDTH / width : 1.0; }

    const std::vector<std::int32_t>& sortList() const { return sortList_; }
    std::int32_t newFoodNum() const { return newFoodNum_; }
    // The dish on screen, 0 before the first.
    std::int32_t dishOnScreen() const;

    struct Parts {
        std::shared_ptr<rt::Container> skipButton, zukanButton, adDummy, newfood, foodImageContainer, coin;
        std::shared_ptr<rt::Clip> newfoodUI, food, foodName, light, lightAnim;
        std::shared_ptr<rt::TextField> foodname, count, foodNum;
        std::array<std::shared_ptr<rt::TextField>, SLOTS> items{};
        std::array<std::shared_ptr<rt::Container>, SLOTS> icons{};
        std::array<std::shared_ptr<rt::PictureNode>, SLOTS> itemPictures{};
        std::shared_ptr<rt::PictureNode> foodPicture, coinPicture;
    };
    const Parts& parts() const { return p_; }
    const std::shared_ptr<rt::Container>& closeButtonClip() const { return closeButton; }

private:
    void putOnScreen(std::int32_t dish);
    void revealStep();
    void skipJump();
    void showCount(std::int32_t k);
    // The ingredient numbers of each dish's recipe, read once; none for a recipe that names
    // anything but ingredients 1..53 (logged then).
    const std::vector<std::optional<std::vector<std::int32_t>>>& recipes();

    Parts p_;
    std::vector<std::int32_t> sortList_;
    std::int32_t newFoodNum_ = 0;
    bool advance_ = false;
    std::vector<std::optional<std::vector<std::int32_t>>> recipes_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
