#pragma once
// The dish detail: picture, name, book text, price figure with its coin, times cooked, up to
// five ingredient rows "name × units" with their stock, and a still view for dishes that have
// one. A dish not yet announced shows its locked look. Requests while it is shown are dropped
// (the close resets the dish); the still view stays as its buttons left it across openings.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shell/BasePop.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class CookingDetailPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "CookingDetailPop";
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 19;
    static constexpr std::int32_t BUTTON_STILL = 1;
    static constexpr std::int32_t BUTTON_STILL_CLOSE = 2;
    static constexpr std::size_t ROWS = 5;
    static constexpr double PICTURE_WIDTH = 400;
    static constexpr double PICTURE_HEIGHT = 200;

    CookingDetailPop();

    void SetCookingNo(std::int32_t no) { cookingNo = no; }
    void popOpen();
    void popClose();
    void play_loop() override;

    // A recipe cell as (ingredient, units) rows in order of first appearance; "│" and entries
    // that are not numbers are skipped (logged), rows past five are left out (logged).
    static std::vector<std::pair<std::int32_t, std::int32_t>> recipeRows(const std::string& recipe);

    std::int32_t cookingNo = 0;

    const std::shared_ptr<rt::TextField>& text(std::string_view name) const;
    std::shared_ptr<rt::TextField> itemText(std::size_t k) const { return k >= 1 && k <= ROWS ? items_[k - 1] : nullptr; }
    std::shared_ptr<rt::TextField> itemNumText(std::size_t k) const {
        return k >= 1 && k <= ROWS ? itemNums_[k - 1] : nullptr;
    }
    std::shared_ptr<rt::PictureNode> itemPicture(std::size_t k) const {
        return k >= 1 && k <= ROWS ? itemPictures_[k - 1] : nullptr;
    }
    const std::shared_ptr<rt::PictureNode>& coinPicture() const { return coinPicture_; }
    const std::shared_ptr<rt::PictureNode>& dishPicture() const { return dishPicture_; }
    const std::shared_ptr<rt::PictureNode>& stillPicture() const { return stillPicture_; }
    const std::shared_ptr<rt::Container>& cookingImage() const { return image_; }
    const std::shared_ptr<rt::Container>& stillButton() const { return stillButton_; }
    const std::shared_ptr<rt::Container>& stillView() const { return stillPop_; }
    const std::shared_ptr<rt::Container>& stillCloseButton() const { return stillClose_; }
    const std::shared_ptr<rt::Container>& closeButtonClip() const { return closeButton; }

private:
    void fill();

    std::shared_ptr<rt::Container> image_, coin_, stillButton_, stillPop_, stillClose_, stillHolder_;
    std::shared_ptr<rt::TextField> name_, explanation_, cookCount_, price_;
    std::array<std::shared_ptr<rt::TextField>, ROWS> items_{}, itemNums_{};
    std::array<std::shared_ptr<rt::Container>, ROWS> icons_{};
    std::array<std::shared_ptr<rt::PictureNode>, ROWS> itemPictures_{};
    std::array<std::int32_t, ROWS> units_{};
    std::shared_ptr<rt::PictureNode> coinPicture_, dishPicture_, stillPicture_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
