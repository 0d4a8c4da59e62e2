#pragma once
// The ingredient detail: picture, name, description and stock of Pro::selectItemNo, a button
// naming the lowest-numbered monster that drops it and a button for the dishes that use it.
// The buttons only write Pro::selectEnemyNo or Pro::selectCooking for the owner; the close
// clears Pro::selectItemNo. An ingredient no monster drops gets an empty, dimmed button.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/shell/BasePop.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class IngredientDetailsPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "IngredientDetailsPop";
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 19;
    static constexpr std::int32_t BUTTON_ENEMY = 1;
    static constexpr std::int32_t BUTTON_COOKING = 2;

    IngredientDetailsPop();

    void popOpen();
    void popClose();
    void play_loop() override;

    // The monsters that drop the ingredient, ascending.
    const std::vector<std::int32_t>& droppers() const { return droppers_; }
    std::int32_t enemyKey() const { return enemyKey_; }
    const std::shared_ptr<rt::Container>& enemyButton() const { return enemyButton_; }
    const std::shared_ptr<rt::Container>& cookingButton() const { return cookingButton_; }
    const std::shared_ptr<rt::Container>& closeButtonClip() const { return closeButton; }
    const std::shared_ptr<rt::TextField>& enemyName() const { return enemyName_; }
    const std::shared_ptr<rt::TextField>& nameText() const { return name_; }
    const std::shared_ptr<rt::TextField>& stockText() const { return stock_; }
    const std::shared_ptr<rt::TextField>& explanationText() const { return explanation_; }

private:
    std::shared_ptr<rt::Container> enemyButton_, cookingButton_, icon_;
    std::shared_ptr<rt::TextField> name_, stock_, explanation_, enemyName_;
    std::shared_ptr<rt::PictureNode> picture_;
    std::vector<std::int32_t> droppers_;
    std::int32_t enemyKey_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
