#pragma once
// Two faces in one pop-up: the grid of every dish whose recipe takes Pro::selectItemNo (when
// Pro::selectCooking is set; it wins), or the monster Pro::selectEnemyNo with its locked look
// until defeated. A grid tap leaves the dish in itemNo for the owner; the grid has no drag
// test. The close clears both choices and empties the grid, also while the opening plays.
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

class MyScroll;
class cookingContainer;

class DetailALLPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "DetailALLPop";
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 19;
    // From this many dishes the grid scrolls and shows its strip.
    static constexpr std::size_t SCROLL_FROM = 9;
    static constexpr double MONSTER_MAX_SIDE = 650;

    DetailALLPop();
    ~DetailALLPop() override;

    void popOpen();
    void popClose();
    void play_loop() override;
    // Builds the grid for Pro::selectItemNo.
    void tabInit();

    std::int32_t itemNo = 0;

    const std::shared_ptr<rt::Container>& cookingFace() const { return cookingFace_; }
    const std::shared_ptr<rt::Container>& enemyFace() const { return enemyFace_; }
    const std::vector<std::shared_ptr<cookingContainer>>& cells() const { return cells_; }
    const std::vector<std::int32_t>& dishes() const { return dishes_; }
    const std::shared_ptr<MyScroll>& scroller() const { return scroll_; }
    const std::shared_ptr<rt::Node>& gradation() const { return gradation_; }
    const std::shared_ptr<rt::Container>& gridContainer() const { return grid_; }
    const std::shared_ptr<rt::Container>& closeCooking() const { return closeCooking_; }
    const std::shared_ptr<rt::Container>& closeEnemy() const { return closeEnemy_; }
    std::shared_ptr<rt::TextField> enemyText(std::string_view name) const;
    const std::shared_ptr<rt::Container>& enemyImage() const { return enemyImage_; }
    const std::shared_ptr<rt::PictureNode>& dropPicture() const { return dropPicture_; }

private:
    void fillGridFace();
    void fillEnemyFace();
    void dropGrid();

    std::shared_ptr<rt::Container> cookingFace_, enemyFace_, grid_, cookingIcon_, closeCooking_;
    std::shared_ptr<rt::Container> enemyImage_, enemyIcon_, closeEnemy_;
    std::shared_ptr<rt::Node> mask_, gradation_;
    std::shared_ptr<rt::TextField> itemName_, itemStock_;
    std::shared_ptr<rt::PictureNode> cookingPicture_, enemyPicture_, dropPicture_;
    std::vector<std::int32_t> dishes_;
    std::vector<std::shared_ptr<cookingContainer>> cells_;
    std::shared_ptr<MyScroll> scroll_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
